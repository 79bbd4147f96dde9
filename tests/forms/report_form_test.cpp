// The report window's rules and the report's texts: the report follows
// every accepted input of the main window and stays as last accepted while
// an input is refused; the ball diameters typed are read and refused as
// their field says; the tab-separated, plain, HTML and JSON texts.

#include "forms/report_document.h"
#include "forms/report_form.h"
#include "main_window_form_fixture.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace trovana {
namespace {

using testing::MainWindowFormTest;

// Stands in for the window. showTable appends, so the size of shown counts how often the form
// redrew and back() is its latest table; ballTexts holds the text the form reads, and focused logs
// each field the form sends the user back to.
class RecordingReportView : public ReportView {
public:
    std::vector<ReportTable> shown;
    PerGear<std::string> ballTexts;
    std::vector<Gear> focused;

    void showTable(const ReportTable& table) override { shown.push_back(table); }
    std::string ballDiameterText(Gear g) const override { return ballTexts[g]; }
    void setBallDiameterText(Gear g, const std::string& text) override { ballTexts[g] = text; }
    void focusBallDiameter(Gear g) override { focused.push_back(g); }
};

// Returns the first match as a pointer into the given table, so it lives no longer than that
// table. Null means that no section of that title holds the symbol.
const ReportRow* rowOf(const ReportTable& table, const std::string& section, const std::string& symbol)
{
    for (const ReportTableSection& s : table.sections)
        if (s.title == section)
            for (const ReportRow& r : s.rows)
                if (r.symbol == symbol)
                    return &r;
    return nullptr;
}

std::string valueShown(const ReportTable& table, const std::string& section, const std::string& symbol)
{
    const ReportRow* r = rowOf(table, section, symbol);
    // A missing row becomes a text no value equals, so a comparison with a number fails with a
    // readable message instead of dereferencing null.
    return r ? r->value : "(none)";
}

class ReportFormTest : public MainWindowFormTest {
protected:
    RecordingReportView reportView;
    // Members are built in the order declared: reportView has to stand before this line, because
    // attachReport takes it while the fixture is still being constructed. The forms it is called
    // on come from the base class, which is complete by then.
    ReportForm& report = forms.attachReport(reportView);

    // A fixed date keeps the heading comparable from run to run.
    ReportFormTest() { report.setDate("2027-01-04"); }
};

TEST_F(ReportFormTest, FollowsEveryAcceptedInputAndNothingElse)
{
    report.refresh();
    ASSERT_EQ(reportView.shown.size(), 1u);
    // The reference points into the vector and holds only until the next table is pushed, which
    // may move the elements. Its last use comes before the pinion's teeth change; later checks
    // call back() afresh.
    const ReportTable& first = reportView.shown.back();
    EXPECT_EQ(first.title, "Trovana " TROVANA_VERSION " geometry report");
    EXPECT_EQ(first.pair, "z1 = 25, z2 = 47, mn = 4 mm, αn = 20°, β = 0°, x1 = 0, x2 = 0");
    EXPECT_EQ(first.date, "2027-01-04");
    // 25 teeth of 4 mm give d = 100, and an addendum of one module on each side gives 108. The
    // centre distance is (25 + 47) * 4 / 2 = 144.
    EXPECT_EQ(valueShown(first, "Pinion", "d_a"), "108.0000");
    EXPECT_EQ(valueShown(first, "Pair", "a"), "144.0000");

    // Nothing changed: nothing is shown again.
    report.refresh();
    EXPECT_EQ(reportView.shown.size(), 1u);

    enter(Field::PinionTeeth, "26");
    report.refresh();
    ASSERT_EQ(reportView.shown.size(), 2u);
    // d = 26 * 4 = 104, and a = (26 + 47) * 4 / 2 = 146.
    EXPECT_EQ(valueShown(reportView.shown.back(), "Pinion", "d"), "104.0000");
    EXPECT_EQ(valueShown(reportView.shown.back(), "Pair", "a"), "146.0000");
    EXPECT_TRUE(reportView.shown.back().note.empty());

    // A refused value: the pair as last accepted, with a note.
    enter(Field::NormalModule, "abc");
    // Makes sure the form really refused the text; without that, the note expected below would
    // have no cause.
    ASSERT_NE(form.inputError(), 0);
    report.refresh();
    // The pair is the same as before, yet a table is shown because the note is new. The next
    // refresh finds both pair and note unchanged and adds nothing.
    ASSERT_EQ(reportView.shown.size(), 3u);
    EXPECT_EQ(valueShown(reportView.shown.back(), "Pinion", "d"), "104.0000");
    EXPECT_NE(reportView.shown.back().note.find("refused"), std::string::npos);
    report.refresh();
    EXPECT_EQ(reportView.shown.size(), 3u);

    enter(Field::NormalModule, "5");
    report.refresh();
    ASSERT_EQ(reportView.shown.size(), 4u);
    // 26 * 5 = 130: the 26 teeth accepted earlier are still in force, only the module is replaced,
    // and the note goes once the input is accepted.
    EXPECT_EQ(valueShown(reportView.shown.back(), "Pinion", "d"), "130.0000");
    EXPECT_TRUE(reportView.shown.back().note.empty());
}

TEST_F(ReportFormTest, BallDiametersAreReadAsTheirFieldsSay)
{
    report.refresh();
    // Kept for the end of the test, where emptying the field has to bring this same diameter back.
    const std::string automatic = valueShown(reportView.shown.back(), "Wheel: inspection", "D_M");

    reportView.ballTexts[Gear::Wheel] = "7.5";
    // Typing is played in two steps: the view's text is set, then the form is told to read it. No
    // refresh() follows, so the new table checked below comes from this call itself.
    report.ballDiameterEntered(Gear::Wheel);
    EXPECT_EQ(report.options().ballDiameter[Gear::Wheel], 7.5);
    EXPECT_EQ(valueShown(reportView.shown.back(), "Wheel: inspection", "D_M"), "7.5000");
    EXPECT_TRUE(reporter.messages.empty());

    const std::string refusal = "The ball diameter must be a number above 0 and at most 10 mn (40.0000 mm), or "
                                "empty for the ball that touches halfway up the teeth (on d + 2 x mn).";
    // One text for each way to fail: no number, the excluded zero, a negative, just above 10 * 4 =
    // 40 mm, too large for a double, and a decimal comma, which would pass as 7 if the text after
    // the number were ignored.
    for (const char* wrong : {"abc", "0", "-3", "40.5", "1e400", "7,5"}) {
        SCOPED_TRACE(wrong);
        // Messages and focus are emptied on each turn, so the single message and single focus
        // counted below belong to this text alone.
        reporter.clear();
        reportView.focused.clear();
        reportView.ballTexts[Gear::Wheel] = wrong;
        report.ballDiameterEntered(Gear::Wheel);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].text, refusal);
        EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
        EXPECT_EQ(reportView.focused, std::vector<Gear>{Gear::Wheel});
        // A refused text leaves the last accepted diameter in the options.
        EXPECT_EQ(report.options().ballDiameter[Gear::Wheel], 7.5);
    }

    reporter.clear();
    reportView.ballTexts[Gear::Wheel] = "";
    report.ballDiameterEntered(Gear::Wheel);
    // Zero in the options stands for an empty field. It can't be confused with a typed value,
    // since a typed 0 is refused.
    EXPECT_EQ(report.options().ballDiameter[Gear::Wheel], 0);
    EXPECT_EQ(valueShown(reportView.shown.back(), "Wheel: inspection", "D_M"), automatic);
    EXPECT_TRUE(reporter.messages.empty());
}

// The clipboard's text: a heading of four fields, each section's title
// alone on a line, every quantity as symbol, value, unit and description
// separated by tabs.
TEST_F(ReportFormTest, TheClipboardGetsTabSeparatedRows)
{
    report.refresh();
    std::istringstream lines(report.clipboardText());
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line))
        all.push_back(line);
    ASSERT_GT(all.size(), 60u);
    // Three lines come before the column names, so the sections start at index 4, where the count
    // below begins too.
    EXPECT_EQ(all[3], "Symbol\tValue\tUnit\tDescription");
    EXPECT_EQ(all[4], "Pair");
    // 47 / 25 = 1.88. The empty unit still keeps its place, hence the two tabs in a row; dropping
    // it would shift the description into the unit's column.
    EXPECT_EQ(all[5], "u\t1.8800\t\tgear ratio |z2| / z1");
    int quantities = 0;
    for (std::size_t i = 4; i < all.size(); ++i) {
        const auto tabs = std::count(all[i].begin(), all[i].end(), '\t');
        // Lines without tabs are titles or notes, and a quantity has exactly three. A tab inside a
        // description would break the columns of a spreadsheet and show up here.
        EXPECT_TRUE(tabs == 0 || tabs == 3) << all[i];
        quantities += tabs == 3;
    }
    int expected = 0;
    for (const ReportTableSection& s : report.table().sections)
        expected += static_cast<int>(s.rows.size());
    // Compares the text with the table it was written from, so a row lost or written twice is
    // noticed.
    EXPECT_EQ(quantities, expected);
}

TEST(ReportDocument, PlainTextLinesUpItsColumns)
{
    // Two hand-made quantities, unlike in length of symbol, sign, decimals and unit, keep the text
    // short enough to compare whole. The first leaves decimals at its default, which prints 20.5
    // as 20.5000.
    GeometryReport report;
    report.sections.push_back({ReportGroup::Pair, std::nullopt, "Pair", {}, {}});
    ReportQuantity a;
    a.id = "operating_pressure_angle_in_the_transverse_section";
    a.symbol = "α_wt";
    a.unit = "deg";
    a.value = 20.5;
    a.description = "working transverse pressure angle";
    ReportQuantity b;
    b.id = "custom_trovana_xlim";
    b.symbol = "x_lim";
    b.unit = "none";
    b.value = -1.474180493;
    b.decimals = 5;
    b.description = "critical sum";
    report.sections[0].quantities = {a, b};
    const std::string text = reportPlainText(reportTable(report, PairDesign{}, "Trovana", "2027-01-04"));
    // Values are aligned at their right end, not at the decimal point: both end in the same
    // column. Widths have to count characters, not bytes, because α and ° take two bytes each in
    // UTF-8. The unit "none" prints as blanks.
    EXPECT_EQ(text, "Trovana geometry report\n"
                    "z1 = 25, z2 = 47, mn = 4 mm, αn = 20°, β = 0°, x1 = 0, x2 = 0\n"
                    "2027-01-04\n"
                    "\n"
                    "Pair\n"
                    "  α_wt     20.5000 °     working transverse pressure angle\n"
                    "  x_lim   -1.47418       critical sum\n");

    // A note under the rows, in each form the table is written in.
    report.sections[0].notes = {"No ball touches <both> flanks."};
    // The table is built anew, since the one used above was made before the note was added.
    const ReportTable table = reportTable(report, PairDesign{}, "Trovana", "2027-01-04");
    const auto endsWith = [](const std::string& text, const std::string& end) {
        // The size is compared first; with a shorter text the unsigned subtraction would wrap
        // round.
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    EXPECT_TRUE(endsWith(reportPlainText(table), "critical sum\n  Note: No ball touches <both> flanks.\n"));
    EXPECT_TRUE(endsWith(reportTabSeparated(table), "\tcritical sum\nNote: No ball touches <both> flanks.\n"));
    // Only HTML escapes the angle brackets; the two plain forms above keep them as they are.
    EXPECT_NE(reportHtml(table).find("<i>Note: No ball touches &lt;both&gt; flanks.</i></td></tr>\n</tbody>"),
              std::string::npos);
}

TEST(ReportDocument, SymbolsGetTheirSubscriptsInHtml)
{
    // What follows the underscore becomes the subscript. Latin letters are set in italics and
    // Greek ones upright, and a star at the end of the symbol moves ahead of the subscript as a
    // superscript.
    EXPECT_EQ(symbolHtml("d_a"), "<i>d</i><sub>a</sub>");
    EXPECT_EQ(symbolHtml("α_wt"), "α<sub>wt</sub>");
    EXPECT_EQ(symbolHtml("h_aP0*"), "<i>h</i><sup>*</sup><sub>aP0</sub>");
    EXPECT_EQ(symbolHtml("c*"), "<i>c</i><sup>*</sup>");
    EXPECT_EQ(symbolHtml("u"), "<i>u</i>");
    EXPECT_EQ(symbolHtml("Σx"), "Σx");
    EXPECT_EQ(symbolHtml(""), "");
}

TEST(ReportDocument, FormatsFollowTheExtension)
{
    EXPECT_EQ(reportFormatFor("a.txt"), ReportFormat::Text);
    // Upper and lower case count alike, and only the last part of the path matters: a dot in a
    // folder's name is no extension, as the last case below shows too.
    EXPECT_EQ(reportFormatFor("dir.v2/A.HTML"), ReportFormat::Html);
    EXPECT_EQ(reportFormatFor("a.htm"), ReportFormat::Html);
    EXPECT_EQ(reportFormatFor("a.pdf"), ReportFormat::Pdf);
    EXPECT_EQ(reportFormatFor("a.Json"), ReportFormat::Json);
    EXPECT_FALSE(reportFormatFor("a.dxf"));
    EXPECT_FALSE(reportFormatFor("report"));
    EXPECT_FALSE(reportFormatFor("dir.pdf/report"));
}

// Random doubles of every size come back from their text exactly.
TEST(ReportDocument, NumbersReadBackToTheSameDouble)
{
    // The fixed seed draws the same numbers on each run of a given library, so a failure can be
    // repeated.
    std::mt19937_64 rng(20270104);
    std::uniform_int_distribution<int> exponent(-30, 30);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int i = 0; i < 20000; ++i) {
        const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        const std::string text = shortestNumber(v);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
        // Admits digits, point, sign and exponent only, which rules out a decimal comma or words
        // such as inf and nan that JSON has no place for.
        EXPECT_EQ(text.find_first_not_of("0123456789.e+-"), std::string::npos) << text;
    }
    EXPECT_EQ(shortestNumber(108), "108");
    EXPECT_EQ(shortestNumber(0.1), "0.1");
    // Compared as text, because -0.0 == 0.0 holds for doubles and reading the number back would
    // not tell them apart.
    EXPECT_EQ(shortestNumber(-0.0), "0");
}

// The JSON of a report: its objects, each quantity's fields, a unitless
// quantity without a unit, a mark beside a dimension off the active flank,
// a text with quotes escaped.
TEST(ReportDocument, JsonHoldsEachQuantityUnderItsId)
{
    GeometryReport report;
    ReportQuantity da;
    da.id = "tip_diameter";
    da.symbol = "d_a";
    da.unit = "mm";
    // The next double above 108 or so: it needs all 17 digits, so the JSON shows whether values
    // are written in full rather than with the table's decimals.
    da.value = 108.00000000000001;
    ReportQuantity k;
    k.id = "number_of_teeth_for_span_measurement";
    k.symbol = "k";
    k.unit = "none";
    k.kind = QuantityKind::Integer;
    k.value = 3;
    ReportQuantity wk;
    wk.id = "span_measurement";
    wk.symbol = "W_k";
    wk.unit = "mm";
    wk.value = 30.5;
    wk.outsideActiveFlank = true;
    ReportQuantity method;
    method.id = "custom_trovana_backlash_method";
    // No symbol is set, and the JSON then leaves the symbol out instead of writing an empty one.
    method.unit = "none";
    method.kind = QuantityKind::Enumeration;
    method.enumeration = "extra_amc";
    ReportQuantity under;
    under.id = "custom_trovana_undercut";
    under.unit = "none";
    under.kind = QuantityKind::Boolean;
    // A Boolean is carried in the numeric value; 1 comes out as true.
    under.value = 1;
    report.sections.push_back({ReportGroup::Pair, std::nullopt, "Pair", {method}, {}});
    report.sections.push_back({ReportGroup::Gear, Gear::Pinion, "Pinion", {da, under}, {}});
    report.sections.push_back({ReportGroup::Gear, Gear::Wheel, "Wheel", {da}, {}});
    report.sections.push_back({ReportGroup::Tool, Gear::Pinion, "Pinion: rack tool", {}, {}});
    // Inspection quantities get no object of their own but join gear_1, after the gear's
    // quantities, although the tool's section stands between the two. The tool, without
    // quantities, still gets its empty object.
    report.sections.push_back({ReportGroup::Inspection, Gear::Pinion, "Pinion: inspection", {k, wk}, {}});
    report.sections.push_back({ReportGroup::Checks, std::nullopt, "Checks", {}, {}});
    EXPECT_EQ(reportJson(report, "1.2 \"beta\""),
              "{\n"
              "  \"trovana\": \"1.2 \\\"beta\\\"\",\n"
              "  \"pair\": {\n"
              "    \"custom_trovana_backlash_method\": {\"value\": \"extra_amc\"}\n"
              "  },\n"
              "  \"gear_1\": {\n"
              "    \"tip_diameter\": {\"symbol\": \"d_a\", \"value\": 108.00000000000001, \"unit\": \"mm\"},\n"
              "    \"custom_trovana_undercut\": {\"value\": true},\n"
              "    \"number_of_teeth_for_span_measurement\": {\"symbol\": \"k\", \"value\": 3},\n"
              "    \"span_measurement\": {\"symbol\": \"W_k\", \"value\": 30.5, \"unit\": \"mm\", "
              "\"outside_active_flank\": true}\n"
              "  },\n"
              "  \"gear_2\": {\n"
              "    \"tip_diameter\": {\"symbol\": \"d_a\", \"value\": 108.00000000000001, \"unit\": \"mm\"}\n"
              "  },\n"
              "  \"tool_1\": {\n"
              "  }\n"
              "}\n");
}

class ReportFiles : public testing::ScratchFolderTest {
protected:
    ReportFiles()
        : ScratchFolderTest("trovana-report-")
    {
    }
};

TEST_F(ReportFiles, SavesTextHtmlAndJsonAndRefusesOtherNames)
{
    GearPairState s;
    applyDefaultPair(s);
    GeometryReport report;
    report.sections.push_back({ReportGroup::Pair, std::nullopt, "Pair", {}, {}});
    const ReportTable table = reportTable(report, s.design, "Trovana", "2027-01-04");
    for (const char* name : {"r.txt", "r.html", "r.json"}) {
        const std::string file = path(name);
        EXPECT_EQ(writeReportFile(file, report, table, "0.1"), "") << name;
        std::ifstream in(file);
        std::stringstream read;
        read << in.rdbuf();
        EXPECT_FALSE(read.str().empty()) << name;
    }
    // An empty return means the file was written, otherwise the text says why not. PDF is a known
    // format by its extension, yet this writer refuses it as it does an unknown one.
    EXPECT_NE(writeReportFile(path("r.pdf"), report, table, "0.1"), "");
    EXPECT_NE(writeReportFile(path("r.doc"), report, table, "0.1"), "");
    // The folder "no" was not created, so the file can't be opened, and the message has to name
    // the file.
    const std::string missing = writeReportFile(path("no/r.txt"), report, table, "0.1");
    EXPECT_NE(missing.find("r.txt"), std::string::npos) << missing;
}

}  // namespace
}  // namespace trovana
