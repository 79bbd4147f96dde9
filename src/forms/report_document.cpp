/*
 * Turns a calculated geometry report into plain text, tab separated text, HTML or JSON, and writes
 * it to a file. reportTable first formats every quantity and check into rows of strings; the two
 * text writers and the HTML writer only lay out those rows, so they agree on every value.
 * reportJson bypasses the table and reads the report itself, giving identifiers, raw units and
 * unrounded reals for other programs. writeReportFile chooses between them by the ending of the
 * path. The functions keep no state between calls.
 */
#include "forms/report_document.h"

#include "model/markup.h"
#include "model/number_format.h"
#include "pair/outline_files.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cctype>
#include <ctime>
#include <utility>

namespace trovana {

namespace {

// A number as a person reads it in a title: up to six significant digits,
// no trailing zeros.
std::string compact(double v)
{
    // Minus zero compares equal to 0 and is replaced by plain 0.0, so a title never shows "-0".
    // The general format turns 2.50 into "2.5" and 1234567 into "1.23457e+06". Unlike printf,
    // to_chars ignores the locale, so the decimal point stays a point.
    std::array<char, 32> buffer{};
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), v == 0 ? 0.0 : v, std::chars_format::general, 6);
    if (error != std::errc())
        return "?";
    return std::string(buffer.data(), end);
}

std::string unitText(const std::string& unit)
{
    if (unit == "deg")
        return "°";
    // "none" is the report's word for a quantity without a unit; it must not reach the reader,
    // while units other than this and "deg" pass through unchanged.
    if (unit == "none")
        return "";
    return unit;
}

std::string enumerationText(const std::string& literal)
{
    // Replacing underscores alone would give "extra amc", so the one literal with an abbreviation
    // is handled first.
    if (literal == "extra_amc")
        return "extra AMC";
    std::string text = literal;
    std::replace(text.begin(), text.end(), '_', ' ');
    return text;
}

std::string valueText(const ReportQuantity& q)
{
    switch (q.kind) {
    // lround goes to the nearest whole number, so a count held as 16.9999999 prints as 17, where a
    // plain cast would cut it to 16.
    case QuantityKind::Integer: return std::to_string(std::lround(q.value));
    case QuantityKind::Boolean: return q.value != 0 ? "yes" : "no";
    case QuantityKind::Enumeration: return enumerationText(q.enumeration);
    case QuantityKind::Real: break;
    }
    // Only reals get here: the other kinds have returned from the switch. They are rounded to the
    // decimals the quantity itself asks for.
    return formatFixed(q.value, 0, q.decimals);
}

// Characters, not bytes, of a UTF-8 text: for aligning columns.
std::size_t displayWidth(const std::string& text)
{
    // In UTF-8 every byte after the first of a character has the bit pattern 10xxxxxx, so counting
    // the other bytes counts characters. "αn" is three bytes but counts as 2. A combining mark
    // would count as a character of its own.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padRight(const std::string& text, std::size_t width)
{
    const std::size_t w = displayWidth(text);
    // The comparison also guards the subtraction: both numbers are unsigned, and a text wider than
    // the column would otherwise ask for an enormous run of spaces. Such a text is returned whole,
    // never cut.
    return w >= width ? text : text + std::string(width - w, ' ');
}

std::string padLeft(const std::string& text, std::size_t width)
{
    const std::size_t w = displayWidth(text);
    return w >= width ? text : std::string(width - w, ' ') + text;
}

std::string htmlEscaped(const std::string& text) { return markupEscaped(text); }

std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, the bytes of a UTF-8 character are negative and would pass for
        // control characters below; as unsigned they are 0x80 or more and are copied as they
        // stand.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            constexpr char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string jsonValue(const ReportQuantity& q)
{
    switch (q.kind) {
    case QuantityKind::Integer: return std::to_string(std::lround(q.value));
    case QuantityKind::Boolean: return q.value != 0 ? "true" : "false";
    // The literal goes out as stored, underscores included, not in the readable form of
    // enumerationText, so that a program can compare it.
    case QuantityKind::Enumeration: return jsonString(q.enumeration);
    case QuantityKind::Real: break;
    }
    return shortestNumber(q.value);
}

// The JSON object a section's quantities belong to.
std::string jsonGroup(const ReportSection& section)
{
    const std::string n = section.gear ? std::to_string(gearNumber(*section.gear)) : "";
    switch (section.group) {
    case ReportGroup::Pair: return "pair";
    case ReportGroup::Gear:
    // A gear's geometry and its inspection sections share one key, so reportJson gathers both into
    // a single object for that gear.
    case ReportGroup::Inspection: return "gear_" + n;
    case ReportGroup::Tool: return "tool_" + n;
    // The empty key tells reportJson to leave the section out of the objects; the checks get an
    // array of their own there, taken from report.checks.
    case ReportGroup::Checks: return "";
    }
    return "";
}

}  // namespace

std::string reportPairTitle(const PairDesign& design)
{
    const GearDesign& pinion = design.gear(Gear::Pinion);
    const GearDesign& wheel = design.gear(Gear::Wheel);
    // Backlash is named only when it is above zero, and "(internal)" only for an internal pair, so
    // a plain external pair starts like "z1 = 17, z2 = 43, mn = 2.5 mm".
    return "z1 = " + compact(pinion.z) + ", z2 = " + compact(wheel.z) + (design.internal() ? " (internal)" : "")
        + ", mn = " + compact(design.mn) + " mm, αn = " + compact(design.alfanDeg) + "°, β = "
        + compact(design.betaDeg) + "°, x1 = " + compact(pinion.x) + ", x2 = " + compact(wheel.x)
        + (design.backlash.jn > 0 ? ", jn = " + compact(design.backlash.jn) + " mm" : "");
}

std::string todaysDate()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own structure, while localtime would return a shared one that
    // another call can overwrite. The date is that of the local time zone, and its ten characters
    // and the closing zero fit the 16 bytes.
    localtime_r(&now, &local);
    std::array<char, 16> text{};
    std::strftime(text.data(), text.size(), "%Y-%m-%d", &local);
    return text.data();
}

ReportTable reportTable(const GeometryReport& report, const PairDesign& design, const std::string& program,
                        const std::string& date)
{
    // The sections keep the report's order and the checks come last. The note is not set here; the
    // writers print it only when it is not empty.
    ReportTable table;
    table.title = program + " geometry report";
    table.pair = reportPairTitle(design);
    table.date = date;
    for (const ReportSection& section : report.sections) {
        ReportTableSection out;
        out.title = section.title;
        for (const ReportQuantity& q : section.quantities) {
            ReportRow row{q.symbol, valueText(q), unitText(q.unit), q.description, q.outsideActiveFlank, {}};
            // The warning is put into the words as well as the flag, because the plain and tab
            // separated texts have no colour to show it with.
            if (q.outsideActiveFlank)
                row.description += "; OUTSIDE THE ACTIVE FLANK: " + q.outsideNote;
            out.rows.push_back(std::move(row));
        }
        out.notes = section.notes;
        table.sections.push_back(std::move(out));
    }
    // Without checks no section is added, so no heading stands over an empty list.
    if (!report.checks.empty()) {
        ReportTableSection out;
        out.title = "Checks";
        for (const DesignCheck& c : report.checks) {
            std::string verdict = verdictName(c.verdict);
            // Any verdict but Ok is put in capitals to stand out without colour. The lambda takes
            // unsigned char because toupper is undefined for negative values.
            if (c.verdict != CheckVerdict::Ok)
                std::transform(verdict.begin(), verdict.end(), verdict.begin(),
                               [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
            // The description carries verdict, title, limit and explanation in that order. A limit
            // of 0.25 mm with two decimals adds " (limit 0.25 mm)"; a limit in another unit is
            // given as a bare number, and an informative check names none. The value and its limit
            // use the same decimals, so they can be compared by eye.
            ReportRow row{c.symbol, formatFixed(c.value, 0, c.decimals), unitText(c.unit),
                          "[" + verdict + "] " + c.title
                              + (c.informative ? ""
                                               : " (limit " + formatFixed(c.limit, 0, c.decimals)
                                                     + (c.unit == "mm" ? " mm" : "") + ")")
                              + ": " + c.text,
                          false, c.verdict};
            out.rows.push_back(std::move(row));
        }
        table.sections.push_back(std::move(out));
    }
    return table;
}

std::string reportPlainText(const ReportTable& table)
{
    // The widths are measured over all sections before anything is written, so the columns line up
    // through the whole document. The starting numbers are the least widths, kept when every text
    // is shorter.
    std::size_t symbolWidth = 6;
    std::size_t valueWidth = 5;
    std::size_t unitWidth = 4;
    for (const ReportTableSection& section : table.sections)
        for (const ReportRow& row : section.rows) {
            symbolWidth = std::max(symbolWidth, displayWidth(row.symbol));
            valueWidth = std::max(valueWidth, displayWidth(row.value));
            unitWidth = std::max(unitWidth, displayWidth(row.unit));
        }
    std::string out = table.title + "\n" + table.pair + "\n" + table.date + "\n";
    if (!table.note.empty())
        out += table.note + "\n";
    for (const ReportTableSection& section : table.sections) {
        out += "\n" + section.title + "\n";
        for (const ReportRow& row : section.rows) {
            // Values are padded on the left so that numbers with equal decimals line up at the
            // right edge, symbols and units on the right.
            std::string line = "  " + padRight(row.symbol, symbolWidth) + "  " + padLeft(row.value, valueWidth) + " "
                + padRight(row.unit, unitWidth) + "  " + row.description;
            // A row with an empty description would end in the padding of its unit column; these
            // spaces are removed.
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            out += line + "\n";
        }
        for (const std::string& note : section.notes)
            out += "  Note: " + note + "\n";
    }
    return out;
}

std::string reportTabSeparated(const ReportTable& table)
{
    std::string out = table.title + "\n" + table.pair + "\n" + table.date + "\n";
    if (!table.note.empty())
        out += table.note + "\n";
    // The column names come once, before the first section. Fields are joined as they are, without
    // quoting, so they must hold no tab or line break, or the columns would shift. Titles and
    // notes fill only the first column.
    out += "Symbol\tValue\tUnit\tDescription\n";
    for (const ReportTableSection& section : table.sections) {
        out += section.title + "\n";
        for (const ReportRow& row : section.rows)
            out += row.symbol + "\t" + row.value + "\t" + row.unit + "\t" + row.description + "\n";
        for (const std::string& note : section.notes)
            out += "Note: " + note + "\n";
    }
    return out;
}

std::string symbolHtml(const std::string& symbol)
{
    std::string base = symbol;
    std::string subscript;
    // The first underscore divides base and subscript; a later one stays in the subscript.
    // "h_aP0*" becomes base "h" and subscript "aP0*", whose star is then moved, giving an italic
    // h, a raised star and a lowered aP0.
    if (const std::size_t underscore = symbol.find('_'); underscore != std::string::npos) {
        base = symbol.substr(0, underscore);
        subscript = symbol.substr(underscore + 1);
    }
    bool starred = false;
    // The star may end either part and is shown once, right after the base. It must go before the
    // tags are built, or it would be set inside the subscript.
    for (std::string* part : {&base, &subscript})
        if (!part->empty() && part->back() == '*') {
            part->pop_back();
            starred = true;
        }
    // Only a base that starts with a Latin letter is set in italics. A Greek letter starts with a
    // byte above 0x7F, which isalpha rejects in the default "C" locale, so it stays upright.
    const bool latin = !base.empty() && std::isalpha(static_cast<unsigned char>(base.front()));
    std::string out = latin ? "<i>" + htmlEscaped(base) + "</i>" : htmlEscaped(base);
    if (starred)
        out += "<sup>*</sup>";
    if (!subscript.empty())
        out += "<sub>" + htmlEscaped(subscript) + "</sub>";
    return out;
}

std::string reportHtml(const ReportTable& table, HtmlUse use)
{
    const bool print = use != HtmlUse::Screen;
    const std::string body = print ? "font-family: 'Liberation Sans', sans-serif; font-size: 9pt;"
                                   : "font-family: 'Liberation Sans', sans-serif; font-size: 10pt;";
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + htmlEscaped(table.title)
        + "</title>\n<style>\nbody { " + body
        + " }\nh1 { font-size: " + (print ? "14pt" : "16pt")
        + "; margin-bottom: 2pt; }\np.pair { font-size: " + (print ? "10pt" : "11pt")
        + "; margin: 0; }\np.date { margin-top: 0; color: #404040; }\np.note { color: #b00000; }\n"
          "table { border-collapse: collapse; }\nth, td { padding: 1pt 6pt; }\n"
          "th.section { text-align: left; background-color: #dde4ee; padding-top: 5pt; }\n"
          "td.value { text-align: right; }\ntr.outside td { color: #b00000; }\n"
        + (use == HtmlUse::PrintContinued ? "p.running { font-size: 8pt; color: #404040; margin: 0 0 4pt 0; }\n" : "")
        + "</style>\n</head>\n<body>\n";
    // A continued print replaces the heading, pair and date by one small line holding all three,
    // and leaves the note out. Its style rule is added above on the same condition.
    if (use == HtmlUse::PrintContinued) {
        out += "<p class=\"running\">" + htmlEscaped(table.title + " — " + table.pair + " — " + table.date) + "</p>\n";
    } else {
        out += "<h1>" + htmlEscaped(table.title) + "</h1>\n";
        out += "<p class=\"pair\">" + htmlEscaped(table.pair) + "</p>\n";
        out += "<p class=\"date\">" + htmlEscaped(table.date) + "</p>\n";
        if (!table.note.empty())
            out += "<p class=\"note\">" + htmlEscaped(table.note) + "</p>\n";
    }
    // Header cells stand in a thead, which paginating renderers can repeat on every page. Widths
    // and alignment are given as attributes too, so they hold where the style sheet is not
    // applied.
    out += "<table border=\"0\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n<thead>\n"
           "<tr><th align=\"left\" width=\"9%\">Symbol</th><th align=\"right\" width=\"13%\">Value</th>"
           "<th align=\"left\" width=\"6%\">&nbsp;Unit</th><th align=\"left\">Description</th></tr>\n</thead>\n<tbody>\n";
    for (const ReportTableSection& section : table.sections) {
        out += "<tr><th class=\"section\" colspan=\"4\" align=\"left\" bgcolor=\"#dde4ee\">" + htmlEscaped(section.title)
            + "</th></tr>\n";
        for (const ReportRow& row : section.rows) {
            // Red wins over the warning's colour: a row outside the active flank is red whatever
            // its verdict. The colour is repeated on each cell, so it does not depend on the class
            // of the row.
            const bool fails = row.outsideActiveFlank || row.verdict == CheckVerdict::Fails;
            const std::string colour = fails ? " style=\"color: #b00000;\""
                : row.verdict == CheckVerdict::Warning ? " style=\"color: #a05000;\""
                                                       : "";
            // The explicit std::string is needed because two character literals cannot be added.
            // The degree sign follows its number directly, while other units, and an empty one,
            // get a space that does not break.
            out += std::string("<tr") + (row.outsideActiveFlank ? " class=\"outside\"" : "") + "><td" + colour + ">"
                + symbolHtml(row.symbol) + "</td><td class=\"value\" align=\"right\"" + colour + ">"
                + htmlEscaped(row.value) + "</td><td" + colour + ">" + (row.unit == "°" ? "" : "&nbsp;")
                + htmlEscaped(row.unit) + "</td><td" + colour
                + ">" + htmlEscaped(row.description) + "</td></tr>\n";
        }
        // An empty cell and one spanning three columns keep the note within the table's four
        // columns, starting under the values.
        for (const std::string& note : section.notes)
            out += "<tr><td></td><td colspan=\"3\"><i>Note: " + htmlEscaped(note) + "</i></td></tr>\n";
    }
    out += "</tbody>\n</table>\n</body>\n</html>\n";
    return out;
}

std::string shortestNumber(double v)
{
    std::array<char, 40> buffer{};
    // Without a format or precision, to_chars writes the fewest digits that read back as exactly
    // the same double: 0.1 gives "0.1", not a long tail of digits. Minus zero is again written as
    // 0.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v == 0 ? 0.0 : v);
    if (error != std::errc())
        return "0";
    return std::string(buffer.data(), end);
}

std::string reportJson(const GeometryReport& report, const std::string& version)
{
    // The objects in the order their first quantity comes.
    std::vector<std::pair<std::string, std::vector<const ReportQuantity*>>> groups;
    for (const ReportSection& section : report.sections) {
        const std::string key = jsonGroup(section);
        if (key.empty())
            continue;
        // Sections with the same key are merged even when others stand between them. A linear
        // search is enough for the few keys jsonGroup can return, and a vector keeps the order a
        // map would lose.
        auto found = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
        if (found == groups.end()) {
            groups.emplace_back(key, std::vector<const ReportQuantity*>{});
            // Adding an element may move the vector's storage and invalidate the iterator, so it
            // is set afresh to the new last element.
            found = groups.end() - 1;
        }
        // The pointers refer to quantities inside the report, which the caller keeps alive until
        // the text is built; q must stay a reference, as a copy would be gone after each pass.
        for (const ReportQuantity& q : section.quantities)
            found->second.push_back(&q);
    }
    std::string out = "{\n  \"trovana\": " + jsonString(version);
    for (const auto& [key, quantities] : groups) {
        out += ",\n  " + jsonString(key) + ": {";
        // The first entry is preceded by a line break only and each later one by a comma as well,
        // since JSON allows no comma after the last.
        const char* separator = "\n";
        for (const ReportQuantity* q : quantities) {
            out += separator;
            separator = ",\n";
            out += "    " + jsonString(q->id) + ": {";
            std::string fields;
            if (!q->symbol.empty())
                fields += "\"symbol\": " + jsonString(q->symbol) + ", ";
            // The value is the one field written for every quantity, so the optional symbol before
            // it brings its own trailing comma and the fields after it a leading one.
            fields += "\"value\": " + jsonValue(*q);
            if (q->unit != "none")
                fields += ", \"unit\": " + jsonString(q->unit);
            if (q->outsideActiveFlank)
                fields += ", \"outside_active_flank\": true";
            out += fields + "}";
        }
        out += "\n  }";
    }
    if (!report.checks.empty()) {
        out += ",\n  \"checks\": [";
        const char* separator = "\n";
        for (const DesignCheck& c : report.checks) {
            out += separator;
            separator = ",\n";
            // The verdict keeps the spelling of verdictName here, not the capitals of the table.
            out += "    {\"id\": " + jsonString(c.id) + ", \"verdict\": " + jsonString(verdictName(c.verdict))
                + ", \"value\": " + shortestNumber(c.value) + ", \"limit\": " + shortestNumber(c.limit);
            if (c.unit != "none")
                out += ", \"unit\": " + jsonString(c.unit);
            out += ", \"text\": " + jsonString(c.text) + "}";
        }
        out += "\n  ]";
    }
    out += "\n}\n";
    return out;
}

std::optional<ReportFormat> reportFormatFor(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a folder: "out.d/report" has no
    // extension. A name ending in a dot has an empty one, which matches nothing below.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return std::nullopt;
    // Lower case is made first, so "REPORT.HTM" is taken as HTML.
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "txt")
        return ReportFormat::Text;
    if (extension == "html" || extension == "htm")
        return ReportFormat::Html;
    if (extension == "pdf")
        return ReportFormat::Pdf;
    if (extension == "json")
        return ReportFormat::Json;
    return std::nullopt;
}

std::string writeReportFile(const std::string& path, const GeometryReport& report, const ReportTable& table,
                            const std::string& version)
{
    const std::optional<ReportFormat> format = reportFormatFor(path);
    // PDF is a known format but is refused here together with unknown endings, before any file is
    // touched.
    if (!format || *format == ReportFormat::Pdf)
        return "Cannot write " + path + ": the report file must end in .txt, .html or .json.";
    switch (*format) {
    case ReportFormat::Text: return writeFileAtomically(path, reportPlainText(table));
    case ReportFormat::Html: return writeFileAtomically(path, reportHtml(table));
    // JSON is made from the report, not the table, so the table's title, date and note do not
    // appear in it.
    case ReportFormat::Json: return writeFileAtomically(path, reportJson(report, version));
    case ReportFormat::Pdf: break;
    }
    return {};
}

}  // namespace trovana
