// The pair files and the design's inputs on the command line: a saved pair
// read back with --pair exports the same outline as the same inputs given
// as options, every input option refuses a bad value with its window's
// message, and the files are read and written as the statuses say.

#include "command_line.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace trovana;
using trovana::testing::ScratchFolderTest;

namespace {

namespace fs = std::filesystem;

// What one run of the command line leaves behind: its exit status and the text it wrote to each of
// the two streams.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the command line inside the test process, from parsing to the written files. The arguments
// come without the program's name, which is put in front here.
Outcome run(std::vector<std::string> args)
{
    std::vector<const char*> argv{"trovana"};
    // The pointers refer to the strings in args, which must stay unchanged until the run is over.
    // No null pointer closes the list, so the parser has the count alone to go by.
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int status = runCommandLine(parseCommandLine(static_cast<int>(argv.size()), argv.data()), out, err);
    return {status, out.str(), err.str()};
}

// Reads the file byte for byte, with no conversion of line ends. A file that cannot be opened
// gives an empty string, so two missing files would compare as equal.
std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Joins two argument lists in order. The first is taken by value, so the inputs of a shared test
// case stay as they are.
std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PairOptions : public ScratchFolderTest {
protected:
    PairOptions()
        : ScratchFolderTest("trovana-pair-options-")
    {
    }
};

// Pairs given by options: external and internal, helical, with the tools'
// chamfer and protuberance, the shaper cutter, and each backlash method.
struct InputCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::string> inputs;
};

// A negative --z2 makes the wheel internal, which the cutter options need; the two cases with a
// cutter therefore give it before them.
const InputCase kInputCases[] = {
    {"shiftedSpur", {"--z1", "18", "--z2", "41", "--x1", "0.35", "--x2", "-0.1", "--mn", "2.5"}},
    {"helicalLeftHand", {"--beta", "17.5", "--hand", "left", "--face-width", "25", "--alfan", "22.5"}},
    {"toolFeatures",
     {"--chamfer1", "55", "--chamfer-height1", "0.6", "--protuberance2", "0.1", "--protuberance-height2", "0.5",
      "--tool-addendum1", "1.3", "--tool-tip-radius2", "0.3"}},
    {"internalWithCutter",
     {"--z2", "-71", "--cutter-teeth", "28", "--cutter-shift", "0.2", "--cutter-tip-radius", "0.15", "--beta", "8"}},
    {"internalFullyRounded", {"--z2", "-60", "--cutter-teeth", "31", "--cutter-full-rounding", "on"}},
    {"thinningThePinion", {"--thinning", "pinion", "--technology", "reground", "--jn", "0.15"}},
    {"extraAddendumModification", {"--x1", "0.2", "--jn", "0.12", "--backlash-method", "extra-amc"}},
    {"wheelsShifted", {"--backlash-method", "shift", "--beta", "12", "--jn", "0.2"}},
    {"drawingSettings", {"--angles", "dms", "--omega", "2.3", "--pinion-teeth", "5", "--teeth-position", "start"}},
};

// Takes its parameter through WithParamInterface because PairOptions already brings the test base
// class; TestWithParam would add that base a second time.
class PairRoundTrip : public PairOptions, public ::testing::WithParamInterface<InputCase> {};

// --pair of a saved pair, then --export-outline, writes the same file as
// the inputs given as options; in either form of the file.
TEST_P(PairRoundTrip, SavedPairExportsTheSameOutlineAsTheOptions)
{
    const InputCase& c = GetParam();
    // The two rounds differ in the extension alone, which chooses the form of the saved file.
    for (const char* form : {".rexsj", ".rexs"}) {
        SCOPED_TRACE(form);
        const std::string saved = path(std::string("pair") + form);
        Outcome r = run(plus(c.inputs, {"--save-pair", saved}));
        ASSERT_EQ(r.status, 0) << r.err;
        // Even with status 0 the error stream has to be empty, so a warning while saving fails the
        // test too.
        ASSERT_EQ(r.err, "");
        for (const char* gear : {"pinion", "wheel", "both"}) {
            SCOPED_TRACE(gear);
            // Both names are used again for each gear and each form. A run that fails would leave
            // the file of the round before, so the status is asserted before the contents are
            // compared.
            const std::string fromFile = path("from-file.dxf");
            const std::string fromOptions = path("from-options.dxf");
            r = run({"--pair", saved, "--export-outline", fromFile, "--gear", gear, "--tolerance", "5"});
            ASSERT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(r.err, "");
            // Gear and tolerance are the same as in the run above, so a difference between the two
            // drawings can come only from the pair.
            r = run(plus(c.inputs, {"--export-outline", fromOptions, "--gear", gear, "--tolerance", "5"}));
            ASSERT_EQ(r.status, 0) << r.err;
            const std::string expected = contents(fromOptions);
            // Without this, two empty or unreadable files would pass the comparison below.
            EXPECT_GT(expected.size(), 1000u);
            // Compared inside EXPECT_TRUE, so a mismatch does not print two whole drawings into
            // the log.
            EXPECT_TRUE(contents(fromFile) == expected);
        }
        // The report of the pair read from the file is the report of the options.
        r = run({"--pair", saved, "--report", path("from-file.json")});
        ASSERT_EQ(r.status, 0) << r.err;
        r = run(plus(c.inputs, {"--report", path("from-options.json")}));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_GT(contents(path("from-options.json")).size(), 1000u);
        EXPECT_TRUE(contents(path("from-file.json")) == contents(path("from-options.json")));
        // Saved again from the file, the pair is the same file but for its date.
        const std::string again = path(std::string("again") + form);
        r = run({"--pair", saved, "--save-pair", again});
        ASSERT_EQ(r.status, 0) << r.err;
        std::string first = contents(saved), second = contents(again);
        // Cuts 40 characters from the start of the date, enough for the key and a full time stamp:
        // "date": "2026-05-01T08:30:00+02:00" takes 35. The quoted key is looked for first and
        // marks the JSON form; otherwise the date is an XML attribute. With neither present,
        // erase() throws, so a file without a date fails the test.
        const auto undated = [](std::string text) {
            const std::size_t at = text.find("\"date\"") != std::string::npos ? text.find("\"date\"") : text.find("date=");
            return text.erase(at, 40);
        };
        EXPECT_EQ(undated(first), undated(second));
    }
}

// The generator puts the case's name in place of its index, so a failure reads as .../shiftedSpur
// and not as .../0.
INSTANTIATE_TEST_SUITE_P(Pairs, PairRoundTrip, ::testing::ValuesIn(kInputCases),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// Inputs given after --pair act on the pair of the file.
TEST_F(PairOptions, InputsAfterThePairChangeIt)
{
    const std::string saved = path("base.rexsj");
    ASSERT_EQ(run({"--z1", "21", "--save-pair", saved}).status, 0);
    // The 21 teeth come from the file and the shift from the option. If the file were applied
    // last, --x1 0.4 would be lost and the two outlines would differ.
    const Outcome r = run({"--pair", saved, "--x1", "0.4", "--export-outline", path("a.csv"), "--gear", "tooth1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Outcome same = run({"--z1", "21", "--x1", "0.4", "--export-outline", path("b.csv"), "--gear", "tooth1"});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(contents(path("a.csv")), contents(path("b.csv")));
}

// --stage picks a stage of a file of several, counted from 1 in the order
// the file lists them; another program's file is read as the same values
// typed as options.
TEST_F(PairOptions, StageOfAFileOfSeveral)
{
    {
        // The inner block closes the stream at its end, so the whole text is on disk before the
        // first run reads it.
        std::ofstream out(path("two.rexsj"));
        // The relations name stage 4 before stage 1, while the components list stage 1 first, so
        // the two orders would number the stages differently. Each module stands on the first gear
        // of its stage only, and the ring gear gives its 60 teeth as a positive number.
        out << R"({"model": {"version": "1.4", "applicationId": "Other", "applicationVersion": "1",
 "date": "2026-05-01T08:30:00+02:00",
 "relations": [
  {"id": 1, "type": "stage", "refs": [{"id": 4, "role": "stage"}, {"id": 5, "role": "gear_1"}, {"id": 6, "role": "gear_2"}]},
  {"id": 2, "type": "stage", "refs": [{"id": 1, "role": "stage"}, {"id": 2, "role": "gear_1"}, {"id": 3, "role": "gear_2"}]}],
 "components": [
  {"id": 1, "type": "cylindrical_stage", "name": "Output", "attributes": []},
  {"id": 2, "type": "cylindrical_gear", "name": "S", "attributes": [{"id": "number_of_teeth", "integer": 18},
     {"id": "normal_module", "unit": "mm", "floating_point": 3}]},
  {"id": 3, "type": "ring_gear", "name": "R", "attributes": [{"id": "number_of_teeth", "integer": 60}]},
  {"id": 4, "type": "cylindrical_stage", "name": "Input", "attributes": []},
  {"id": 5, "type": "cylindrical_gear", "name": "P", "attributes": [{"id": "number_of_teeth", "integer": 21},
     {"id": "normal_module", "unit": "mm", "floating_point": 2}]},
  {"id": 6, "type": "cylindrical_gear", "name": "W", "attributes": [{"id": "number_of_teeth", "integer": 55}]}]}})";
    }
    // The number passed to --stage and the options that must give the same drawing. Stage 1 joins
    // gears 2 and 3: 18 teeth, module 3 and a ring gear of 60 teeth, typed as --z2 -60. Stage 2
    // joins gears 5 and 6: 21 and 55 teeth, module 2.
    struct Case {
        const char* stage;
        std::vector<std::string> inputs;
    };
    // The stages in the order of the components: "Output" first.
    const Case cases[] = {{"1", {"--z1", "18", "--z2", "-60", "--mn", "3"}}, {"2", {"--z1", "21", "--z2", "55", "--mn", "2"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Outcome r = run({"--pair", path("two.rexsj"), "--stage", c.stage, "--export-outline", path("file.dxf"), "--gear",
                         "both", "--tolerance", "5"});
        ASSERT_EQ(r.status, 0) << r.err;
        r = run(plus(c.inputs, {"--export-outline", path("options.dxf"), "--gear", "both", "--tolerance", "5"}));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_GT(contents(path("options.dxf")).size(), 1000u);
        EXPECT_TRUE(contents(path("file.dxf")) == contents(path("options.dxf")));
    }
}

// Arguments with one bad value, and the start of the message they must give.
struct RefusalCase {
    std::vector<std::string> args;
    // Compared as a prefix after "trovana: ". Some lines stop at "from 0 to " because a computed
    // limit follows; two of those limits are checked separately after the loop.
    const char* line;
};

// A bad value of each input option: its window's message (a refusal
// that the window shows as a warning is no warning here), status 2, and no
// file.
TEST_F(PairOptions, EveryInputRefusesABadValueWithItsWindowsMessage)
{
    // The limits in the messages, for the default pair: a tool tooth is
    // pointed at the addendum (pi/4) / tan 20 deg; a protuberance of a sharp
    // tool at most sin 20 deg (h*aP0 - h*FaP0) mn.
    const std::string pointed = [] {
        char text[32];
        // Gives 2.15786, so the addendum factor 5 in the cases below lies well beyond it. Five
        // decimals are needed because the number is searched for as text in the message.
        std::snprintf(text, sizeof text, "%.5f", (std::acos(-1.0) / 4) / std::tan(20 * std::acos(-1.0) / 180));
        return std::string(text);
    }();
    const std::string protuberance = [] {
        char text[32];
        // With the addendum 1.25, the cutting edge height 0.75 and the module 4 this is 0.34202 *
        // 0.5 * 4 = 0.68404 mm, so a protuberance of 1 is too large.
        std::snprintf(text, sizeof text, "%.5f", std::sin(20 * std::acos(-1.0) / 180) * (1.25 - 0.75) * 4);
        return std::string(text);
    }();
    // Several values sit exactly on a limit, which is itself refused: an addendum or protuberance
    // of 0, a chamfer of 90 degrees, 3 or 47 cutter teeth for a wheel of 47. The cutter cases
    // first make the wheel internal with --z2 -47; without it the refusal is the one about
    // external wheels, as the case with 30 teeth shows.
    const RefusalCase cases[] = {
        {{"--tool-addendum1", "5"}, "--tool-addendum1 5: Addendum factor of a tool for the pinion must be from 0 to "},
        {{"--tool-addendum2", "0"}, "--tool-addendum2 0: Addendum factor of a tool for the wheel must lay from 0 to "},
        {{"--tool-tip-radius1", "abc"}, "--tool-tip-radius1 abc: Invalid format of the number"},
        {{"--tool-tip-radius2", "1,5"}, "--tool-tip-radius2 1,5: Invalid format of the number"},
        {{"--chamfer1", "10"}, "--chamfer1 10: Angle of a chamfering edge must be from 20.0000° (alfan) to 90°."},
        {{"--chamfer2", "90"}, "--chamfer2 90: Angle of a chamfering edge must lay from 20.0000° (alfan) to 90°."},
        {{"--chamfer-height1", "2"}, "--chamfer-height1 2: Height to a chamfering factor must be from 0 to 1.00000 (ha1*)."},
        {{"--chamfer-height2", "-1"}, "--chamfer-height2 -1: Height to a chamfering factor must be from 0 to 1.00000 (ha2*)."},
        {{"--protuberance1", "1"}, "--protuberance1 1: Protuberance size of the tool for the pinion must be from 0 to "},
        {{"--protuberance2", "0"}, "--protuberance2 0: Protuberance size of the tool for the wheel must be from 0 to "},
        {{"--protuberance-height1", "2"},
         "--protuberance-height1 2: Addendum factor of a tool cutting edge for making of the pinion operating involute "
         "must lay from 0 to  1.2500 (haP01*)"},
        {{"--protuberance-height2", "0"},
         "--protuberance-height2 0: Addendum factor of a tool cutting edge for making of the wheel operating involute "
         "must be from 0 to  1.2500 (haP02*)"},
        {{"--cutter-teeth", "30"},
         "--cutter-teeth 30: the shaper cutter cuts an internal wheel only (a negative number of wheel teeth)"},
        {{"--z2", "-47", "--cutter-teeth", "3"}, "--cutter-teeth 3: Teeth number for Fellow cutter must be greater than 3."},
        {{"--z2", "-47", "--cutter-teeth", "47"},
         "--cutter-teeth 47: Teeth number for Fellow cutter must be less than teeth number of wheel (at least about 1)."},
        {{"--z2", "-47", "--cutter-shift", "5"},
         "--cutter-shift 5: Addendum modification coefficient of Fellow cutter must lay from -2 to 3."},
        {{"--z2", "-47", "--cutter-tip-radius", "5"},
         "--cutter-tip-radius 5: Fellow cutter tip rounding radius(proportion size) must be from 0 to "},
        {{"--z2", "-47", "--cutter-full-rounding", "maybe"},
         "--cutter-full-rounding maybe: the fully rounded tip is on or off, not \"maybe\""},
        {{"--backlash-method", "cut"}, "--backlash-method cut: the backlash method is thinning, extra-amc or shift, not \"cut\""},
        {{"--thinning", "all"}, "--thinning all: the gears thinned are both, pinion or wheel, not \"all\""},
        {{"--technology", "milled"}, "--technology milled: the technology of thinning is widened or reground, not \"milled\""},
        {{"--face-width", "0"}, "--face-width 0: Invalid input of the facewidth"},
        {{"--face-width", "abc"}, "--face-width abc: Invalid input of the facewidth"},
        {{"--hand", "up"}, "--hand up: the hand of the pinion's helix is right or left, not \"up\""},
        {{"--teeth-position", "middle"},
         "--teeth-position middle: the position of teeth is basic-1, basic-2, start, pitch-point or end, not \"middle\""},
        {{"--zone", "yes"}, "--zone yes: the zone of contact is on or off, not \"yes\""},
        {{"--angles", "rad"}, "--angles rad: the angles are dec or dms, not \"rad\""},
        // In DMS, a helix angle with 75 minutes is no angle.
        {{"--angles", "dms", "--beta", "10.75"}, "--beta 10.75: "},
    };
    for (const RefusalCase& c : cases) {
        // A save is requested after each bad value, so the run has a file to write if the value
        // slips through.
        const Outcome r = run(plus(c.args, {"--save-pair", path("refused.rexsj")}));
        const std::string expected = std::string("trovana: ") + c.line;
        EXPECT_EQ(r.status, 2) << expected;
        // rfind() from position 0 can match only at the start, which makes this a test for the
        // prefix.
        EXPECT_EQ(r.err.rfind(expected, 0), 0u) << r.err;
        // One newline means one message: a refused value must not set off further ones.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // The loop checked these two messages only up to their limit; here the limit itself has to
    // appear.
    EXPECT_NE(run({"--tool-addendum1", "5", "--save-pair", path("x.rexsj")}).err.find(pointed), std::string::npos);
    EXPECT_NE(run({"--protuberance1", "1", "--save-pair", path("x.rexsj")}).err.find(protuberance), std::string::npos);
    // The test writes nothing itself, so a file found here would come from a refused run.
    EXPECT_TRUE(files().empty());
}

// Status 1 stands for a file that cannot be read or written, status 2 for a request that is wrong
// in itself, such as a stage number the file does not have.
TEST_F(PairOptions, FilesThatCannotBeReadOrWrittenSayWhy)
{
    const std::string good = path("good.rexsj");
    // No input is given, so this saves the default pair, a file with exactly one stage. The cases
    // with --stage rely on that count.
    ASSERT_EQ(run({"--save-pair", good}).status, 0);
    {
        std::ofstream out(path("two.rexsj"));
        // Readable, but its one stage is a worm stage, so the refusal concerns what the file holds
        // and has to name the type it found.
        out << R"({"model": {"version": "1.4", "applicationId": "x", "applicationVersion": "1", "date": "",
 "relations": [], "components": [{"id": 1, "type": "worm_stage", "attributes": []}]}})";
    }
    struct Case {
        std::vector<std::string> args;
        int status;
        // The complete message without its newline, unlike the prefixes used for refused values.
        std::string line;
    };
    // This file is not created at any point in the test.
    const std::string missing = path("missing.rexsj");
    const Case cases[] = {
        {{"--pair", missing, "--save-pair", path("a.rexsj")}, 1,
         "trovana: " + missing + ": The file " + missing + " cannot be read: No such file or directory."},
        {{"--pair", path("two.rexsj"), "--save-pair", path("a.rexsj")}, 1,
         "trovana: " + path("two.rexsj")
             + ": The file holds no cylindrical stage (cylindrical_stage), so there is no gear pair in it the program "
               "can read (its stages: worm_stage)."},
        {{"--pair", good, "--stage", "2", "--save-pair", path("a.rexsj")}, 2,
         "trovana: " + good + ": --stage 2: the file has 1 cylindrical stage"},
        {{"--pair", good, "--stage", "first", "--save-pair", path("a.rexsj")}, 2,
         "trovana: --stage takes the number of a stage, from 1, not \"first\""},
        {{"--stage", "1", "--save-pair", path("a.rexsj")}, 2, "trovana: --stage goes with --pair FILE"},
        {{"--save-pair", path("a.txt")}, 2, "trovana: the pair file must end in .rexsj or .rexs: " + path("a.txt")},
        {{"--save-pair", path("no/such/a.rexsj")}, 1,
         "trovana: the pair could not be saved to " + path("no/such/a.rexsj") + ": the folder " + path("no/such")
             + " does not exist"},
        {{"--save-pair", path("dir.rexsj")}, 1, "trovana: the pair could not be saved to " + path("dir.rexsj") + ": "
                                                     + path("dir.rexsj") + " is a folder"},
    };
    // A folder that bears the name of a pair file: the extension is accepted and only the writing
    // can fail. It has to exist before the loop; the cases above hold nothing but its path.
    fs::create_directory(path("dir.rexsj"));
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.line;
        // The whole error stream is compared, so text before or after the message fails the test
        // too.
        EXPECT_EQ(r.err, c.line + "\n");
    }
    // Five cases name this file as their target and are refused for another reason, so none of
    // them may have started to write it.
    EXPECT_FALSE(fs::exists(path("a.rexsj")));
    // The failed save must not leave anything inside the folder either.
    EXPECT_TRUE(fs::is_empty(path("dir.rexsj")));
}

// Only parses in its first half: without an export or a save, a pair file leads to the window,
// whether it stands alone or follows --pair. The second half runs --help and searches the printed
// text.
TEST(PairCommandLine, AFileAloneIsTheWindowsPairAndTheHelpListsEveryInput)
{
    std::vector<const char*> args{"trovana", "gears/pair.rexsj"};
    // The count is written out by hand and must match the list, the program's name included.
    CommandLine c = parseCommandLine(2, args.data());
    EXPECT_EQ(c.kind, CommandLine::Kind::Window);
    EXPECT_EQ(c.pairFile, "gears/pair.rexsj");
    args = {"trovana", "--pair", "stages.rexs", "--stage", "2"};
    c = parseCommandLine(5, args.data());
    EXPECT_EQ(c.kind, CommandLine::Kind::Window);
    EXPECT_EQ(c.pairFile, "stages.rexs");
    // The stage is still the text that was typed, not a number.
    EXPECT_EQ(c.stage, "2");

    // The help is run with its own streams, as the lists here already start with the program's
    // name, which run() would add again.
    std::ostringstream out, err;
    args = {"trovana", "--help"};
    EXPECT_EQ(runCommandLine(parseCommandLine(2, args.data()), out, err), 0);
    // The two blanks in front tie each match to an indented row of the list, so a mention of the
    // option inside a sentence does not count. The name of the value belongs to the text looked
    // for, so a changed placeholder fails as well.
    for (const char* option :
         {"--pair FILE", "--stage N", "--save-pair FILE", "--tool-addendum1 V", "--tool-addendum2 V",
          "--tool-tip-radius1 V", "--tool-tip-radius2 V", "--chamfer1 DEG", "--chamfer2 DEG", "--chamfer-height1 V",
          "--chamfer-height2 V", "--protuberance1 MM", "--protuberance2 MM", "--protuberance-height1 V",
          "--protuberance-height2 V", "--cutter-teeth V", "--cutter-shift V", "--cutter-tip-radius V",
          "--cutter-full-rounding SWITCH", "--backlash-method METHOD", "--thinning GEARS", "--technology HOW",
          "--face-width MM", "--hand HAND", "--teeth-position POSITION", "--zone SWITCH", "--angles NOTATION"})
        EXPECT_NE(out.str().find(std::string("  ") + option), std::string::npos) << option;
}

}  // namespace
