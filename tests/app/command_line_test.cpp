/*
 * Drives the command line inside the test process: a list of arguments goes through
 * parseCommandLine, the result through runCommandLine, and the tests compare the status, the two
 * text streams and the files written. Status 2 is expected for options or inputs that are refused,
 * status 1 for a run that was understood but could not produce its file, and 0 for success. Tests
 * that write use a scratch folder, so that its listing also shows which files a failed run left
 * behind. Expected numbers belong to the default pair (z1 = 25, z2 = 47, mn = 4 mm) unless a test
 * changes an input.
 */
#include "command_line.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace trovana;
using trovana::testing::ScratchFolderTest;

namespace {

namespace fs = std::filesystem;

// The list is taken by value because the program name is put in front of it. It has no null
// pointer at its end, unlike the argv of main, so the parser has to go by the count. The list is
// gone when this returns: the CommandLine may not keep a pointer into it.
CommandLine parsed(std::vector<const char*> args)
{
    // The first entry stands where argv holds the program's name; without it the first real option
    // would sit in that place.
    args.insert(args.begin(), "trovana");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

// What one run leaves behind. The two streams are kept apart so that a test can demand that a
// refusal prints nothing on the output, or a success nothing on the error stream.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Parses and runs in one step, with fresh streams for each call, so texts of earlier runs never
// mix in. No PDF printer is handed over, which the report test relies on. Texts passed as
// path(...).c_str() stay valid, since such a temporary lives until the whole statement with the
// call has ended.
Outcome run(std::vector<const char*> args)
{
    std::ostringstream out, err;
    const int status = runCommandLine(parsed(std::move(args)), out, err);
    return {status, out.str(), err.str()};
}

// A folder of its own for each test, removed afterwards.
class CommandLineExport : public ScratchFolderTest {
protected:
    CommandLineExport()
        : ScratchFolderTest("trovana-cli-")
    {
    }
};

TEST(CommandLine, ReadsTheProgramsOwnOptionsAndLeavesTheRestToTheWindowSystem)
{
    EXPECT_EQ(parsed({}).kind, CommandLine::Kind::Window);
    EXPECT_EQ(parsed({"-platform", "offscreen"}).kind, CommandLine::Kind::Window);
    EXPECT_EQ(parsed({"-style", "fusion", "-reverse", "-qwindowgeometry", "800x600"}).kind, CommandLine::Kind::Window);
    // A window-system option's value is not read as an argument of ours.
    EXPECT_EQ(parsed({"-platform", "--version"}).kind, CommandLine::Kind::Window);
    EXPECT_EQ(parsed({"--version"}).kind, CommandLine::Kind::Version);
    EXPECT_EQ(parsed({"--help", "--version"}).kind, CommandLine::Kind::Help);

    // Mixes both spellings, "--z1=8" and "--mn 3", which must give the same kind of entry. Options
    // of the export go to members of their own; only the gear data land in inputs.
    const CommandLine c = parsed({"--export-outline", "a.dxf", "--z1=8", "--gear", "both", "--mn", "3",
                                  "--tolerance=0.5", "--curves=chords"});
    EXPECT_EQ(c.kind, CommandLine::Kind::Run);
    EXPECT_EQ(c.file, "a.dxf");
    EXPECT_EQ(c.gear, "both");
    EXPECT_EQ(c.curves, "chords");
    EXPECT_EQ(c.tolerance, "0.5");
    // Stops the test here if the count is wrong, since the lines below index both entries. They
    // are expected in the order typed, --z1 before --mn, although other options stand between
    // them.
    ASSERT_EQ(c.inputs.size(), 2u);
    EXPECT_EQ(c.inputs[0].first, (PairInput{PairInputKind::Field, Field::PinionTeeth, Gear::Pinion}));
    EXPECT_EQ(c.inputs[0].second, "8");
    // The module belongs to the pair and not to one gear, yet its key carries Gear::Pinion; the
    // comparison includes that member.
    EXPECT_EQ(c.inputs[1].first, (PairInput{PairInputKind::Field, Field::NormalModule, Gear::Pinion}));
    EXPECT_EQ(c.inputs[1].second, "3");
}

TEST(CommandLine, RefusesInOneLineWithStatusTwo)
{
    // The name only labels a failure; line is the complete error text with its line end, so a
    // changed word or a second line fails the case.
    struct Case {
        const char* name;
        std::vector<const char*> args;
        const char* line;
    };
    // The ball diameter limit follows the module in force: "big" is refused with 10 x 4 = 40.0000
    // mm for the default module, while --mn 2 lowers the limit to 20.0000 mm, so 21 is refused.
    // The inputs therefore have to be applied before the ball diameters are checked. The file
    // names are relative, so a case that was accepted by mistake would write into the working
    // folder.
    const Case cases[] = {
        {"unknownOption", {"--bogus"}, "trovana: unknown option --bogus (trovana --help lists the options)\n"},
        {"unknownShortOption", {"-bogus"}, "trovana: unknown option -bogus (trovana --help lists the options)\n"},
        {"strayArgument", {"pinion.dxf"}, "trovana: unexpected argument pinion.dxf (trovana --help lists the options)\n"},
        {"missingValue", {"--export-outline", "a.svg", "--z1"}, "trovana: --z1 needs a value\n"},
        {"inputsWithoutExport", {"--z1", "8"},
         "trovana: the inputs go with --export-outline FILE, --report FILE or --save-pair FILE\n"},
        {"curvesWithoutExport", {"--save-pair", "a.rexsj", "--curves", "arcs"},
         "trovana: --gear, --curves and --tolerance go with --export-outline FILE\n"},
        {"unknownCurves", {"--export-outline", "a.dxf", "--curves", "splines"},
         "trovana: --curves takes arcs or chords, not \"splines\"\n"},
        {"arcsInPoints", {"--export-outline", "a.csv", "--curves", "arcs"},
         "trovana: --curves arcs needs a .dxf or .svg file: a .csv file holds points\n"},
        {"ballWithoutReport", {"--ball-diameter1", "7"},
         "trovana: --ball-diameter1 and --ball-diameter2 go with --report FILE\n"},
        {"ballWithExport", {"--export-outline", "a.svg", "--ball-diameter2", "7"},
         "trovana: --ball-diameter1 and --ball-diameter2 go with --report FILE\n"},
        {"gearWithReport", {"--report", "-", "--gear", "wheel"},
         "trovana: --gear, --curves and --tolerance go with --export-outline FILE\n"},
        {"reportFormat", {"--report", "a.doc"}, "trovana: the report file must end in .txt, .html, .pdf or .json: a.doc\n"},
        {"reportNeedsFile", {"--report"}, "trovana: --report needs a value\n"},
        {"ballDiameterWord", {"--report", "-", "--ball-diameter2", "big"},
         "trovana: --ball-diameter2 big: The ball diameter must be a number above 0 and at most 10 mn (40.0000 mm), "
         "or empty for the ball that touches halfway up the teeth (on d + 2 x mn).\n"},
        {"ballDiameterLarge", {"--report", "-", "--mn", "2", "--ball-diameter1", "21"},
         "trovana: --ball-diameter1 21: The ball diameter must be a number above 0 and at most 10 mn (20.0000 mm), "
         "or empty for the ball that touches halfway up the teeth (on d + 2 x mn).\n"},
        {"ballDiameterEmpty", {"--report", "-", "--ball-diameter1", ""},
         "trovana: --ball-diameter1 : a ball diameter is needed\n"},
        {"gearWithoutExport", {"--save-pair", "a.rexsj", "--gear", "both"},
         "trovana: --gear, --curves and --tolerance go with --export-outline FILE\n"},
        {"versionWithValue", {"--version=2"}, "trovana: --version takes no value\n"},
        {"unknownGear", {"--export-outline", "a.svg", "--gear", "rack"},
         "trovana: --gear takes pinion, wheel, both, tooth1 or tooth2, not \"rack\"\n"},
        {"toleranceOutOfRange", {"--export-outline", "a.svg", "--tolerance", "0.05"},
         "trovana: --tolerance takes micrometres from 0.1 to 100, not \"0.05\"\n"},
        {"toleranceNotANumber", {"--export-outline", "a.svg", "--tolerance", "fine"},
         "trovana: --tolerance takes micrometres from 0.1 to 100, not \"fine\"\n"},
        {"unknownFormat", {"--export-outline", "a.png"},
         "trovana: the outline file must end in .dxf, .svg or .csv: a.png\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.name;
        EXPECT_EQ(r.err, c.line) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
    }
}

TEST(CommandLine, VersionAndHelp)
{
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Trovana " TROVANA_VERSION "\n");
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    // The longer entries also pin the column of the explanation and the default value in brackets,
    // so a changed default or a shifted column shows up here.
    for (const char* line : {"--export-outline FILE", "--gear G", "--curves C", "--tolerance MICRONS", "--report FILE",
                             "--ball-diameter1 MM", "--ball-diameter2 MM",
                             "--z1 V                  pinion teeth (25)", "--beta V                helix angle [deg] (0.0000)",
                             "--jn V", "--version", "--help"})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    // It fits a terminal of 80 columns.
    std::istringstream lines(help.out);
    // The size counts bytes, so a character outside ASCII counts more than once. The limit of 79
    // leaves the last of the 80 columns free.
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << line;
}

TEST_F(CommandLineExport, DefaultPairIsWrittenInTheFormatOfTheExtension)
{
    // The upper case name checks that the extension is recognised whatever its case.
    for (const char* name : {"pinion.dxf", "PINION.SVG", "pinion.csv"}) {
        const std::string file = path(name);
        const Outcome r = run({"--export-outline", file.c_str()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::ifstream in(file);
        std::string first;
        std::getline(in, first);
        // Only the first line is compared: the comment group code 999 for DXF, the XML declaration
        // for SVG and the pair's data for CSV. The tip circles there follow from mn (z + 2): 4 x
        // 27 = 108 mm and 4 x 49 = 196 mm.
        const std::string expected = std::string(name) == "pinion.dxf" ? "999"
            : std::string(name) == "PINION.SVG"                        ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                                       : "pair;z1 = 25, z2 = 47, mn = 4 mm, alfan = 20 deg, beta = 0 deg, x1 = 0, x2 = 0, da1 = 108 mm, da2 = 196 mm, jn = 0 mm";
        EXPECT_EQ(first, expected) << name;
    }
}

// DXF and SVG hold arcs unless chords are asked for; CSV holds points. The
// vertices with a bulge (group 42) and the arc commands of the path count
// the arcs.
TEST_F(CommandLineExport, CurvesAreArcsForDxfAndSvgAndPointsForCsv)
{
    const auto text = [](const std::string& file) {
        std::ifstream in(file);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    };
    // Bulges are the groups of code 42, read as pairs of lines; arc
    // commands the " A" of the path.
    const auto count = [](const std::string& text, const std::string& what) {
        // DXF alternates a line with a group code and a line with its value. Reading two lines at
        // a time keeps a value that happens to be 42 from being counted as a bulge; a plain search
        // could not tell them apart.
        std::size_t n = 0;
        if (what == "42") {
            std::istringstream lines(text);
            for (std::string code, value; std::getline(lines, code) && std::getline(lines, value);)
                n += code == "42";
            return n;
        }
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    // A null curves leaves the option out, so that the default of the format is tested as well as
    // the explicit choice.
    struct Case {
        const char* name;
        const char* curves;  // nullptr: not given
        const char* arc;     // how an arc shows in the file
        bool arcs;
    };
    const Case cases[] = {
        {"arcs.dxf", nullptr, "42", true},            {"chords.dxf", "chords", "42", false},
        {"arcs.svg", "arcs", " A", true},             {"chords.svg", "chords", " A", false},
        {"points.csv", nullptr, "nothing", false},
    };
    for (const Case& c : cases) {
        const std::string file = path(c.name);
        std::vector<const char*> args{"--export-outline", file.c_str()};
        if (c.curves) {
            args.push_back("--curves");
            args.push_back(c.curves);
        }
        const Outcome r = run(args);
        ASSERT_EQ(r.status, 0) << c.name << ": " << r.err;
        const std::size_t arcs = count(text(file), c.arc);
        // For 25 teeth the count has to lie above 25 x 4 = 100 and may reach 25 x 26 = 650. The
        // lower bound catches a file in which only a few curves were kept as arcs.
        if (c.arcs) {
            // The default pinion: 25 teeth, 26 arcs each at most.
            EXPECT_GT(arcs, 25u * 4) << c.name;
            EXPECT_LE(arcs, 25u * 26) << c.name;
        } else {
            EXPECT_EQ(arcs, 0u) << c.name;
        }
    }
}

// A tip circle below the start of the involute is where the tooth ends; one
// on the root circle leaves no tooth, and the export says so.
TEST_F(CommandLineExport, TheToothEndsOnTheTipCircleTyped)
{
    // The reference circle is 25 x 4 = 100 mm, the base circle 100 cos 20° = 93.97 mm and the root
    // circle 100 - 2 x 1.25 x 4 = 90 mm. A tip of 92 mm thus lies below the involute but still
    // above the root.
    const std::string file = path("low.csv");
    Outcome r = run({"--export-outline", file.c_str(), "--z1", "25", "--da1", "92"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(file);
    double farthest = 0;
    for (std::string line; std::getline(in, line);) {
        double x = 0, y = 0;
        // Lines that do not start with two numbers, such as the "pair;" header, fail the scan and
        // are skipped.
        if (std::sscanf(line.c_str(), "%lf;%lf", &x, &y) == 2)
            farthest = std::max(farthest, std::hypot(x, y));
    }
    // Half of the 92 mm typed: the points are measured from the gear's centre, so the farthest one
    // lies on the tip radius.
    EXPECT_NEAR(farthest, 46, 1e-9);

    // The wheel's root circle is 47 x 4 - 2 x 1.25 x 4 = 178 mm, so this tip lies exactly on it.
    // Equality already counts as no tooth left.
    r = run({"--export-outline", path("none.dxf").c_str(), "--gear", "wheel", "--da2", "178"});
    // Status 1 and not 2: the value itself passes as an input, and only the outline cannot be made
    // from it.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "trovana: The wheel's tip circle (da2 = 178 mm) lies on or inside its root circle (df2 = 178 mm): "
                     "no tooth is left.\n");
    // With 10 teeth the base circle is 40 cos 20° = 37.59 mm and the root circle 30 mm, so a tip
    // of 36 mm again ends the tooth below the involute and is still exported.
    r = run({"--export-outline", path("undercut.dxf").c_str(), "--z1", "10", "--da1", "36"});
    EXPECT_EQ(r.status, 0) << r.err;
    // low.csv and undercut.dxf; the run without a tooth must not have left none.dxf.
    EXPECT_EQ(files().size(), 2u);
}

// The inputs go through the window's rules: an accepted one changes the
// pair (its tip follows the clearance rule), a refused one prints the
// window's message and writes nothing.
TEST_F(CommandLineExport, InputsAreCheckedByTheWindowsRules)
{
    const std::string file = path("undercut.csv");
    Outcome r = run({"--export-outline", file.c_str(), "--z1", "8", "--gear", "tooth1"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::ifstream in(file);
    std::string pair, gear;
    std::getline(in, pair);
    std::getline(in, gear);
    // The tip circle was not typed, yet it moved with the teeth number: 4 x (8 + 2) = 40 mm
    // instead of 108 mm. The wheel keeps its 196 mm.
    EXPECT_EQ(pair, "pair;z1 = 8, z2 = 47, mn = 4 mm, alfan = 20 deg, beta = 0 deg, x1 = 0, x2 = 0, da1 = 40 mm, "
                    "da2 = 196 mm, jn = 0 mm");
    // Finding the text at position 0 means that the line starts with it; the rest of the line is
    // left open. A single tooth is an open curve, unlike a whole gear.
    EXPECT_EQ(gear.rfind("gear;Pinion tooth;1 tooth;open;", 0), 0u) << gear;

    const std::string refused = path("refused.svg");
    struct Case {
        const char* option;
        const char* value;
        const char* message;
    };
    // Negative values such as "-2" begin with a dash and still have to be read as the value of the
    // option before them. The backlash has two limits with different messages: -1 is below zero,
    // and 10 exceeds the module of 4 mm.
    const Case cases[] = {
        {"--mn", "-2", "trovana: --mn -2: Invalid input of normal module mn.\n"},
        {"--z1", "3", "trovana: --z1 3: Pinion teeth number must be greater than 3.\n"},
        {"--fillet-points", "201", "trovana: --fillet-points 201: Invalid input of number of elements for fillet design\n"},
        {"--jn", "-1", "trovana: --jn -1: Invalid input of normal backlash\n"},
        {"--jn", "10", "trovana: --jn 10: Backlash must be smaller than normal module.\n"},
    };
    // The cases share one target file, so a single look at the folder afterwards shows whether any
    // of them wrote something.
    for (const Case& c : cases) {
        r = run({"--export-outline", refused.c_str(), c.option, c.value});
        EXPECT_EQ(r.status, 2) << c.option;
        EXPECT_EQ(r.err, c.message) << c.option;
    }
    EXPECT_TRUE(files().size() == 1) << "only undercut.csv";
}

TEST_F(CommandLineExport, FailedWriteSaysWhyAndLeavesNothing)
{
    // The parent folders do not exist and the export is not expected to create them. The end of
    // the message is the system's own text for the error.
    const std::string missing = path("no/such/folder/pinion.dxf");
    Outcome r = run({"--export-outline", missing.c_str()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "trovana: Cannot write " + missing + ": No such file or directory\n");

    // A folder in the way of the file: the temporary file is removed again.
    fs::create_directory(path("taken.dxf"));
    const std::string taken = path("taken.dxf");
    r = run({"--export-outline", taken.c_str()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "trovana: Cannot write " + taken + ": Is a directory\n");
    // The listing names the folder itself, so exactly one entry means that no temporary file
    // stayed beside it; the next check looks for one inside it.
    EXPECT_EQ(files(), std::vector<std::string>{"taken.dxf"});
    EXPECT_TRUE(fs::is_empty(taken));

    // A pair that has no closed outline.
    r = run({"--export-outline", path("half.dxf").c_str(), "--z1", "25.5"});
    // 25.5 teeth pass the rules for inputs, and the refusal comes from the outline, hence status
    // 1.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "trovana: The pinion has 25.5 teeth: only a whole number of teeth closes its outline.\n");
    EXPECT_EQ(files(), std::vector<std::string>{"taken.dxf"});
}

}  // namespace

namespace {

class CommandLineReport : public ScratchFolderTest {
protected:
    CommandLineReport()
        : ScratchFolderTest("trovana-cli-report-")
    {
    }
};

// A file that cannot be opened gives an empty text, so a search for expected content fails instead
// of passing unnoticed.
std::string contentsOf(const std::string& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line of the plain text that holds both texts.
bool hasLineWith(const std::string& text, const std::string& a, const std::string& b)
{
    // The two texts may stand in either order and at any distance, which keeps the checks
    // independent of the column layout. Both must be on the same line, so a value cannot be
    // matched with the label of another row.
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        if (line.find(a) != std::string::npos && line.find(b) != std::string::npos)
            return true;
    return false;
}

}  // namespace

// --report - writes the plain text of the default pair; the inputs and the
// ball diameters given change it.
TEST(CommandLineReportText, DefaultPairOnStandardOutput)
{
    // The 2 in the option's name selects the wheel. The diameter is still text after parsing,
    // because its limit depends on the module and can only be checked once the inputs are applied.
    const CommandLine c = parsed({"--report", "-", "--z1", "26", "--ball-diameter2=7.5"});
    EXPECT_EQ(c.kind, CommandLine::Kind::Run);
    EXPECT_EQ(c.reportFile, "-");
    ASSERT_EQ(c.ballDiameters.size(), 1u);
    EXPECT_EQ(c.ballDiameters[0], (std::pair<Gear, std::string>{Gear::Wheel, "7.5"}));

    const Outcome r = run({"--report", "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.rfind("Trovana " TROVANA_VERSION " geometry report\n"
                          "z1 = 25, z2 = 47, mn = 4 mm, αn = 20°, β = 0°, x1 = 0, x2 = 0\n",
                          0),
              0u);
    // The centre distance is 4 x (25 + 47) / 2 = 144 mm. The spans follow from mn cos 20° (pi (k -
    // 0.5) + z inv 20°): k = 3 gives 30.9219 mm for the pinion, k = 6 gives 67.5799 mm for the
    // wheel.
    EXPECT_TRUE(hasLineWith(r.out, "144.0000 mm", "centre distance as built"));
    EXPECT_TRUE(hasLineWith(r.out, "30.9219 mm", "span over k teeth"));
    EXPECT_TRUE(hasLineWith(r.out, "67.5799 mm", "span over k teeth"));
    EXPECT_NE(r.out.find("\nPinion: inspection\n"), std::string::npos);

    const Outcome changed = run({"--report", "-", "--z1", "26", "--ball-diameter2", "7.5"});
    EXPECT_EQ(changed.status, 0) << changed.err;
    // 26 x 4 = 104 mm shows that the changed teeth number reached the report.
    EXPECT_TRUE(hasLineWith(changed.out, "104.0000 mm", "reference diameter"));
    EXPECT_TRUE(hasLineWith(changed.out, "7.5000 mm", "as given"));
}

// A refused input ends the command with the window's message and status 2.
TEST(CommandLineReportText, ARefusedInputExitsTwo)
{
    const Outcome r = run({"--report", "-", "--mn", "abc"});
    EXPECT_EQ(r.status, 2);
    // Nothing may be printed before the inputs are accepted, or a reader of the output would
    // receive part of a report.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("trovana: --mn abc: ", 0), 0u) << r.err;
}

TEST_F(CommandLineReport, WritesEachFormatByItsExtension)
{
    // A negative teeth number makes the wheel internal. The texts are searched for that word, the
    // JSON for the reference diameter, which stays positive: 47 x 4 = 188.
    for (const char* name : {"r.txt", "r.html", "r.json"}) {
        const std::string file = path(name);
        const Outcome r = run({"--report", file.c_str(), "--z2", "-47"});
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string text = contentsOf(file);
        EXPECT_NE(text.find(std::string(name) == "r.json" ? "\"reference_circle_diameter\": {\"symbol\": \"d\", \"value\": 188,"
                                                   : "Internal wheel"), std::string::npos)
            << name;
    }
    // Reads the file that the last pass of the loop above wrote, so r.json has to stay in that
    // list.
    const std::string json = contentsOf(path("r.json"));
    EXPECT_EQ(json.rfind("{\n  \"trovana\": \"" TROVANA_VERSION "\",\n  \"pair\": {", 0), 0u);
    for (const char* id : {"\"center_distance\"", "\"gear_1\"", "\"gear_2\"", "\"span_measurement\"",
                           "\"size_over_balls\"", "\"usable_root_circle_diameter\""})
        EXPECT_NE(json.find(id), std::string::npos) << id;

    // A PDF needs the window system's fonts: the program hands its printer in.
    const Outcome pdf = run({"--report", path("r.pdf").c_str()});
    EXPECT_EQ(pdf.status, 1);
    EXPECT_EQ(pdf.err, "trovana: this program cannot print a PDF file\n");
    std::ostringstream out, err;
    // Calls runCommandLine directly, since run has no parameter for a printer. The one given here
    // writes just the table's title to the file.
    const int printed = runCommandLine(parsed({"--report", path("p.pdf").c_str()}), out, err,
                                       [](const ReportTable& table, const std::string& file) {
                                           std::ofstream(file) << table.title;
                                           // An empty text reports success, as the status of 0
                                           // below confirms.
                                           return std::string();
                                       });
    EXPECT_EQ(printed, 0) << err.str();
    // The title in the file proves that the printer received both the finished table and the path
    // typed.
    EXPECT_EQ(contentsOf(path("p.pdf")), "Trovana " TROVANA_VERSION " geometry report");

    // With the outline and the pair file in one run: every file is written.
    const Outcome all = run({"--report", path("all.txt").c_str(), "--export-outline", path("all.dxf").c_str(),
                             "--save-pair", path("all.rexsj").c_str(), "--z1", "19"});
    EXPECT_EQ(all.status, 0) << all.err;
    for (const char* name : {"all.txt", "all.dxf", "all.rexsj"})
        EXPECT_TRUE(fs::exists(path(name))) << name;
    EXPECT_TRUE(hasLineWith(contentsOf(path("all.txt")), "76.0000 mm", "reference diameter"));

    const Outcome missing = run({"--report", path("no/r.txt").c_str()});
    EXPECT_EQ(missing.status, 1);
    // Only the path is looked for, so the wording of the reason may change.
    EXPECT_NE(missing.err.find("no/r.txt"), std::string::npos) << missing.err;
}
