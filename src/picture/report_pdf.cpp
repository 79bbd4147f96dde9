#include "picture/report_pdf.h"

#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QTextDocument>

namespace trovana {

namespace {

// Printed at 1200 dots per inch, the PDF's text and rules stay sharp at any
// zoom. The document keeps a margin of 2 cm of its own on the sheet, room
// enough for any printer.
constexpr int kResolution = 1200;
constexpr double kFontPoints = 9;

}  // namespace

std::string writeReportPdf(const ReportTable& table, const std::string& path)
{
    const QString file = QString::fromStdString(path);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return "Cannot write " + path + ": " + out.errorString().toStdString();
    {
        QPdfWriter writer(&out);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        writer.setResolution(kResolution);
        writer.setTitle(QString::fromStdString(table.title + ": " + table.pair));
        writer.setCreator(QString::fromStdString(table.title));

        QTextDocument document;
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(kFontPoints);
        document.setDefaultFont(font);
        document.setHtml(QString::fromStdString(reportHtml(table, HtmlUse::Print)));
        // The document breaks itself into the writer's pages and numbers them.
        document.print(&writer);
    }
    if (!out.commit())
        return "Cannot write " + path + ": " + out.errorString().toStdString();
    return {};
}

}  // namespace trovana
