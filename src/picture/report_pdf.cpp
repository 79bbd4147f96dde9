#include "picture/report_pdf.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QString>
#include <QTextDocument>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace trovana {

namespace {

// Printed at 1200 dots per inch, the PDF's text and rules stay sharp at any
// zoom. A margin of 2 cm on every side, room enough for any printer; the
// page number stands in the lower margin.
constexpr int kResolution = 1200;
constexpr double kFontPoints = 9;
constexpr double kMarginMm = 20;
constexpr double kFooterPoints = 8;

// One line of the table as it is laid on the pages: a section's title, one
// of its rows or one of its notes.
struct Line {
    std::size_t section = 0;
    std::optional<std::size_t> row;
    std::optional<std::size_t> note;

    bool title() const { return !row && !note; }
};

std::vector<Line> linesOf(const ReportTable& table)
{
    std::vector<Line> lines;
    for (std::size_t s = 0; s < table.sections.size(); ++s) {
        lines.push_back({s, std::nullopt, std::nullopt});
        for (std::size_t r = 0; r < table.sections[s].rows.size(); ++r)
            lines.push_back({s, r, std::nullopt});
        for (std::size_t n = 0; n < table.sections[s].notes.size(); ++n)
            lines.push_back({s, std::nullopt, n});
    }
    return lines;
}

// The part of the table on one page: `count` lines from `first`. A section
// that began on an earlier page is headed again, "(continued)".
ReportTable pageTable(const ReportTable& table, const std::vector<Line>& lines, std::size_t first, std::size_t count)
{
    ReportTable page = table;
    page.sections.clear();
    for (std::size_t i = first; i < first + count; ++i) {
        const Line& line = lines[i];
        const ReportTableSection& section = table.sections[line.section];
        if (line.title() || i == first) {
            ReportTableSection part;
            part.title = line.title() ? section.title : section.title + " (continued)";
            page.sections.push_back(std::move(part));
            if (line.title())
                continue;
        }
        if (line.row)
            page.sections.back().rows.push_back(section.rows[*line.row]);
        else
            page.sections.back().notes.push_back(section.notes[*line.note]);
    }
    return page;
}

class PageDocument {
public:
    PageDocument(QPaintDevice* device, double width)
    {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(kFontPoints);
        m_document.setDefaultFont(font);
        m_document.documentLayout()->setPaintDevice(device);
        m_document.setDocumentMargin(0);
        m_document.setTextWidth(width);
    }

    double heightOf(const ReportTable& page, HtmlUse use)
    {
        m_document.setHtml(QString::fromStdString(reportHtml(page, use)));
        return m_document.documentLayout()->documentSize().height();
    }
    void draw(QPainter& painter, const ReportTable& page, HtmlUse use)
    {
        m_document.setHtml(QString::fromStdString(reportHtml(page, use)));
        m_document.drawContents(&painter);
    }

private:
    QTextDocument m_document;
};

struct Page {
    std::size_t first = 0;
    std::size_t count = 0;
};

// Lays the lines on pages of `height`: as many as fit on each, but a
// section's title never last on a page while rows follow it. A line too
// tall for any page gets a page of its own.
std::vector<Page> pagesOf(const ReportTable& table, const std::vector<Line>& lines, PageDocument& document,
                          double height)
{
    std::vector<Page> pages;
    std::size_t first = 0;
    // Each page takes one line at least, so the lines bound the pages.
    while (first < lines.size() && pages.size() <= lines.size()) {
        const HtmlUse use = pages.empty() ? HtmlUse::Print : HtmlUse::PrintContinued;
        const std::size_t left = lines.size() - first;
        // The most lines that fit, by halving: the height grows with them.
        std::size_t fits = 1;
        std::size_t tooMany = left + 1;
        if (document.heightOf(pageTable(table, lines, first, left), use) <= height)
            fits = left;
        else
            while (tooMany - fits > 1) {
                const std::size_t middle = fits + (tooMany - fits) / 2;
                if (document.heightOf(pageTable(table, lines, first, middle), use) <= height)
                    fits = middle;
                else
                    tooMany = middle;
            }
        if (fits > 1 && fits < left && lines[first + fits - 1].title())
            --fits;
        pages.push_back({first, fits});
        first += fits;
    }
    return pages;
}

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
        writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
        writer.setResolution(kResolution);
        writer.setTitle(QString::fromStdString(table.title + ": " + table.pair));
        writer.setCreator(QString::fromStdString(table.title));

        // The painter's origin is the corner of the area inside the margins.
        const QRectF area(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
        PageDocument document(&writer, area.width());
        const std::vector<Line> lines = linesOf(table);
        std::vector<Page> pages = pagesOf(table, lines, document, area.height());
        if (pages.empty())
            pages.push_back({});

        QPainter painter(&writer);
        QFont footer(QStringLiteral("Liberation Sans"));
        footer.setPointSizeF(kFooterPoints);
        const double below = kMarginMm / 2 / 25.4 * kResolution;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            const HtmlUse use = i == 0 ? HtmlUse::Print : HtmlUse::PrintContinued;
            document.draw(painter, pageTable(table, lines, pages[i].first, pages[i].count), use);
            painter.setFont(footer);
            painter.setPen(Qt::black);
            const QRectF line(0, area.height(), area.width(), below);
            painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("page %1 of %2").arg(i + 1).arg(pages.size()));
        }
        painter.end();
    }
    if (!out.commit())
        return "Cannot write " + path + ": " + out.errorString().toStdString();
    return {};
}

}  // namespace trovana
