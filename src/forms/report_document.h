#pragma once

// The geometry report as people read it and as programs read it: a table
// of symbol, value, unit and description under a title with the pair and
// the date, written as plain text, tab-separated text (the clipboard),
// HTML (a file of its own, and what the PDF is printed from) and JSON.

#include "model/pair_design.h"
#include "pair/geometry_report.h"

#include <optional>
#include <string>
#include <vector>

namespace trovana {

// One line of the table.
struct ReportRow {
    std::string symbol;  // as the report names it: "d_a", "α_wt"
    std::string value;   // "108.0000", "3", "yes", "direct"
    std::string unit;    // "mm", "°" or nothing
    std::string description;
    bool outsideActiveFlank = false;
    // A row of the design checks: its verdict.
    std::optional<CheckVerdict> verdict;
};

struct ReportTableSection {
    std::string title;
    std::vector<ReportRow> rows;
    // Said under the rows: why a quantity the reader looks for is not there.
    std::vector<std::string> notes;
};

struct ReportTable {
    std::string title;  // "Trovana 0.1.0 geometry report"
    std::string pair;   // "z1 = 25, z2 = 47, mn = 4 mm, αn = 20°, β = 0°, x1 = 0, x2 = 0"
    std::string date;   // "2027-01-04"
    std::vector<ReportTableSection> sections;
    // Said under the title, when something keeps the report from being the
    // pair's own (a refused input).
    std::string note;
};

// The pair in one line, as the title names it.
std::string reportPairTitle(const PairDesign& design);

// Today's local date, "yyyy-mm-dd".
std::string todaysDate();

// The table of the report, values with each quantity's decimals. A
// dimension off the active flank says so in its description.
ReportTable reportTable(const GeometryReport& report, const PairDesign& design, const std::string& program,
                        const std::string& date);

// The table as lines of aligned columns.
std::string reportPlainText(const ReportTable& table);
// The table as lines of tab-separated fields, a section's title alone on
// its line: for a spreadsheet or a text editor.
std::string reportTabSeparated(const ReportTable& table);
// The table as an HTML document (UTF-8) whose symbols carry their
// subscripts. Print sets it in the sizes of a printed A4 page; a printed
// page after the first (PrintContinued) heads its table with the title, the
// pair and the date in one line.
enum class HtmlUse { Screen, Print, PrintContinued };
std::string reportHtml(const ReportTable& table, HtmlUse use = HtmlUse::Screen);
// A symbol as HTML: "h_aP0*" becomes h*<sub>aP0</sub>, Latin letters in italics.
std::string symbolHtml(const std::string& symbol);

// {"trovana": "<version>", "pair": {...}, "gear_1": {...}, "gear_2": {...},
// "tool_1": {...}, "tool_2": {...}, "checks": [...]}: each quantity as
// "<id>": {"symbol": ..., "value": ..., "unit": ...}, numbers in their
// shortest form that reads back to the same double, unitless quantities
// without a unit, a dimension off the active flank with
// "outside_active_flank": true. The gears' inspection dimensions are in
// their gear's object. Each design check as {"id": ..., "verdict": "ok",
// "warning" or "fails", "value": ..., "limit": ..., "unit": ..., "text": ...}.
std::string reportJson(const GeometryReport& report, const std::string& version);

// The shortest decimal text that reads back to v (JSON's number form).
std::string shortestNumber(double v);

enum class ReportFormat { Text, Html, Pdf, Json };

// The format a file name's extension names (.txt, .html or .htm, .pdf,
// .json; any case); none for another.
std::optional<ReportFormat> reportFormatFor(const std::string& path);

// Writes the report into `path` in the text format its name gives
// (.txt, .html, .json), atomically: a failure leaves an earlier file as it
// was. Returns why nothing was written, empty when it was. A PDF is printed
// by the picture layer (writeReportPdf).
std::string writeReportFile(const std::string& path, const GeometryReport& report, const ReportTable& table,
                            const std::string& version);

}  // namespace trovana
