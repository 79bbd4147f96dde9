#include "command_line.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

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

CommandLine parsed(std::vector<const char*> args)
{
    args.insert(args.begin(), "trovana");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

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

    const CommandLine c = parsed({"--export-outline", "a.dxf", "--z1=8", "--gear", "both", "--mn", "3",
                                  "--tolerance=0.5"});
    EXPECT_EQ(c.kind, CommandLine::Kind::Run);
    EXPECT_EQ(c.file, "a.dxf");
    EXPECT_EQ(c.gear, "both");
    EXPECT_EQ(c.tolerance, "0.5");
    ASSERT_EQ(c.inputs.size(), 2u);
    EXPECT_EQ(c.inputs[0].first, (PairInput{PairInputKind::Field, Field::PinionTeeth, Gear::Pinion}));
    EXPECT_EQ(c.inputs[0].second, "8");
    EXPECT_EQ(c.inputs[1].first, (PairInput{PairInputKind::Field, Field::NormalModule, Gear::Pinion}));
    EXPECT_EQ(c.inputs[1].second, "3");
}

TEST(CommandLine, RefusesInOneLineWithStatusTwo)
{
    struct Case {
        const char* name;
        std::vector<const char*> args;
        const char* line;
    };
    const Case cases[] = {
        {"unknownOption", {"--bogus"}, "trovana: unknown option --bogus (trovana --help lists the options)\n"},
        {"unknownShortOption", {"-bogus"}, "trovana: unknown option -bogus (trovana --help lists the options)\n"},
        {"strayArgument", {"pinion.dxf"}, "trovana: unexpected argument pinion.dxf (trovana --help lists the options)\n"},
        {"missingValue", {"--export-outline", "a.svg", "--z1"}, "trovana: --z1 needs a value\n"},
        {"inputsWithoutExport", {"--z1", "8"}, "trovana: the inputs go with --export-outline FILE or --save-pair FILE\n"},
        {"gearWithoutExport", {"--save-pair", "a.rexsj", "--gear", "both"},
         "trovana: --gear and --tolerance go with --export-outline FILE\n"},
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
    for (const char* line : {"--export-outline FILE", "--gear G", "--tolerance MICRONS",
                             "--z1 V                  pinion teeth (25)", "--beta V                helix angle [deg] (0.0000)",
                             "--jn V", "--version", "--help"})
        EXPECT_NE(help.out.find(line), std::string::npos) << line;
    // It fits a terminal of 80 columns.
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 79u) << line;
}

TEST_F(CommandLineExport, DefaultPairIsWrittenInTheFormatOfTheExtension)
{
    for (const char* name : {"pinion.dxf", "PINION.SVG", "pinion.csv"}) {
        const std::string file = path(name);
        const Outcome r = run({"--export-outline", file.c_str()});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::ifstream in(file);
        std::string first;
        std::getline(in, first);
        const std::string expected = std::string(name) == "pinion.dxf" ? "999"
            : std::string(name) == "PINION.SVG"                        ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                                       : "pair;z1 = 25, z2 = 47, mn = 4 mm, alfan = 20 deg, beta = 0 deg, x1 = 0, x2 = 0, da1 = 108 mm, da2 = 196 mm, jn = 0 mm";
        EXPECT_EQ(first, expected) << name;
    }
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
    EXPECT_EQ(pair, "pair;z1 = 8, z2 = 47, mn = 4 mm, alfan = 20 deg, beta = 0 deg, x1 = 0, x2 = 0, da1 = 40 mm, "
                    "da2 = 196 mm, jn = 0 mm");
    EXPECT_EQ(gear.rfind("gear;Pinion tooth;1 tooth;open;", 0), 0u) << gear;

    const std::string refused = path("refused.svg");
    struct Case {
        const char* option;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"--mn", "-2", "trovana: --mn -2: Invalid input of normal module mn.\n"},
        {"--z1", "3", "trovana: --z1 3: Pinion teeth number must be greater than 3.\n"},
        {"--fillet-points", "201", "trovana: --fillet-points 201: Invalid input of number of elements for fillet design\n"},
        {"--jn", "-1", "trovana: --jn -1: Invalid input of normal backlash\n"},
        {"--jn", "10", "trovana: --jn 10: Backlash must be smaller than normal module.\n"},
    };
    for (const Case& c : cases) {
        r = run({"--export-outline", refused.c_str(), c.option, c.value});
        EXPECT_EQ(r.status, 2) << c.option;
        EXPECT_EQ(r.err, c.message) << c.option;
    }
    EXPECT_TRUE(files().size() == 1) << "only undercut.csv";
}

TEST_F(CommandLineExport, FailedWriteSaysWhyAndLeavesNothing)
{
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
    EXPECT_EQ(files(), std::vector<std::string>{"taken.dxf"});
    EXPECT_TRUE(fs::is_empty(taken));

    // A pair that has no closed outline.
    r = run({"--export-outline", path("half.dxf").c_str(), "--z1", "25.5"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "trovana: The pinion has 25.5 teeth: only a whole number of teeth closes its outline.\n");
    EXPECT_EQ(files(), std::vector<std::string>{"taken.dxf"});
}

}  // namespace
