#pragma once

// The geometry report printed into a PDF file: A4 pages, the title with the
// pair and the date, the table with its heading on every page, and the page
// numbers. Each page after the first names the pair and the date in its
// head line, and a section that runs on from the page before is headed
// again, "(continued)"; a section's title never ends a page.

#include "forms/report_document.h"

#include <string>

namespace trovana {

// Writes the table into `path` through Qt's PDF writer, atomically: a
// failure leaves an earlier file as it was. Returns why nothing was
// written, empty when it was. Needs the application's font database (a
// QGuiApplication).
std::string writeReportPdf(const ReportTable& table, const std::string& path);

}  // namespace trovana
