/*
 * Builds gear outlines from named cases and checks them once they are written as DXF, SVG or CSV.
 * The in-process tests take the text from the writers, parse it again and compare it with the
 * points and bulges of the outline it came from. The tests on OutlineFileTest write into a scratch
 * folder and check either the file handling itself or what a separate program makes of the file.
 * Those programs run through shell(), whose exit status decides first whether a test is skipped
 * and later whether the output can be read. Reader scripts print plain words and numbers in a
 * fixed order, so a change to a script's output needs the same change here.
 */
#include "pair/outline_files.h"

#include "pair/outline.h"
#include "support/curve_distance.h"
#include "support/scratch_folder.h"
#include "support/outline_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

using namespace trovana;
using namespace trovana::testing;

namespace {

namespace fs = std::filesystem;

// Debian's interpreter, the one python3-ezdxf installs into.
const std::string kPython = "/usr/bin/python3";

// Passed to the DXF, SVG and file writers as the name of the writing program; csvText takes no
// such argument.
const std::string kProgram = "Trovana test";

// Builds the outline of a named case at the default tolerance, of chords unless the caller asks
// for arcs.
OutlineResult outlineOf(const char* name, OutlineSelection selection, OutlineForm form = OutlineForm::Chords)
{
    const GearPairState s = pairOf(outlineCase(name));
    OutlineResult result = buildOutline(s.design, s.results, s.view, selection, kDefaultOutlineTolerance, form);
    // A function that returns a value cannot use ASSERT, so a failed build is recorded here and
    // the result is still handed back to the caller.
    EXPECT_TRUE(result.ok()) << result.error;
    return result;
}

// Splits at line feeds. A line feed at the end adds no empty line, but an empty line in between is
// kept: "a\n\nb\n" gives "a", "" and "b". The line counts and fixed indexes in the tests below
// rest on this.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The output of a shell command and its exit status.
struct Shell {
    // The command's own exit code, or -1 when it could not be started or did not end by exiting,
    // for example on a signal.
    int status;
    // Standard output and standard error together, in the order they arrived.
    std::string out;
};

// Runs the command through the system shell and waits for it to end. The text goes to the shell as
// it stands, so a path put into it must hold no spaces or other characters the shell acts on.
Shell shell(const std::string& command)
{
    Shell r{-1, {}};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return r;
    // A line longer than the buffer arrives in pieces that the appending joins again. The output
    // is read to its end before pclose, since a child with a full pipe would otherwise be stuck or
    // cut off.
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe))
        r.out += buffer;
    const int status = ::pclose(pipe);
    // pclose gives a wait status, not an exit code, so it has to be unpacked. A program that is
    // not installed makes the shell exit with 127, which the callers see as non-zero and turn into
    // a skipped test.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Gives a test its scratch folder: path() turns a bare name into one inside the folder, and
// files() lists the names found there, which shows whether a write left anything behind.
class OutlineFileTest : public ScratchFolderTest {
protected:
    OutlineFileTest()
        : ScratchFolderTest("trovana-files-")
    {
    }
};

TEST(OutlineFiles, FormatFollowsTheExtension)
{
    // No format at all is a result of its own, kept apart from the three formats by the empty
    // optional.
    struct Case {
        const char* path;
        std::optional<OutlineFormat> format;
    };
    // Case does not matter, and only the last extension of the last path component counts. So
    // "p.dxf.tmp" has no format, nor has "/a.dxf/b", where the dot belongs to a folder, nor "dxf",
    // which has no dot.
    const Case cases[] = {
        {"a.dxf", OutlineFormat::Dxf},   {"/x/B.DXF", OutlineFormat::Dxf}, {"gear.Svg", OutlineFormat::Svg},
        {"p.csv", OutlineFormat::Csv},   {"p.png", std::nullopt},          {"dxf", std::nullopt},
        {"/a.dxf/b", std::nullopt},      {"p.dxf.tmp", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outlineFormatFor(c.path), c.format) << c.path;
}

// The DXF read back group by group: millimetres in the header, one
// POLYLINE per gear on its layer, closed, every vertex exactly the point
// and, in an outline of arcs, its bulge exactly the arc's; every table, table
// record and entity has a handle of its own.
TEST(OutlineFiles, DxfHoldsOneClosedPolylinePerGearInMillimetres)
{
    for (OutlineForm form : {OutlineForm::Chords, OutlineForm::Arcs}) {
        const std::string what = form == OutlineForm::Arcs ? "arcs" : "chords";
        const OutlineResult both = outlineOf("defaultPair", OutlineSelection::BothInMesh, form);
        const std::vector<std::string> lines = linesOf(dxfText(both, "the pair", kProgram));
        // DXF text alternates a line with a group code and a line with its value. The loop below
        // reads lines[i + 1] without a check, so an odd count has to stop the test here.
        ASSERT_EQ(lines.size() % 2, 0u);
        std::vector<std::pair<int, std::string>> groups;
        for (std::size_t i = 0; i < lines.size(); i += 2)
            groups.emplace_back(std::stoi(lines[i]), lines[i + 1]);
        // Finds a header variable, a group of code 9, and gives the group after it, which holds
        // its value. A missing variable gives {0, ""}, which equals none of the expected pairs and
        // so fails the comparison.
        const auto after = [&](const std::string& variable) {
            for (std::size_t i = 0; i + 1 < groups.size(); ++i)
                if (groups[i].first == 9 && groups[i].second == variable)
                    return groups[i + 1];
            return std::pair<int, std::string>{};
        };
        // Codes are compared as numbers but values as text, so a value padded with blanks, such as
        // "     4", would not match.
        EXPECT_EQ(after("$ACADVER"), (std::pair<int, std::string>{1, "AC1009"}));
        EXPECT_EQ(after("$INSUNITS"), (std::pair<int, std::string>{70, "4"}));
        EXPECT_EQ(groups.back(), (std::pair<int, std::string>{0, "EOF"}));

        // The groups of the record that starts at groups[i], up to the next 0.
        const auto recordGroup = [&](std::size_t i, int code) -> std::optional<std::string> {
            // Stopping at the next code 0 keeps the search inside one record: a VERTEX without a
            // bulge must not pick up the bulge of the vertex after it. The first group with the
            // code wins.
            for (std::size_t j = i + 1; j < groups.size() && groups[j].first != 0; ++j)
                if (groups[j].first == code)
                    return groups[j].second;
            return std::nullopt;
        };
        // One entry per record in file order. For polylines, bulges, layers and closedFlags the
        // same index means the same POLYLINE, which is later matched with the gear at that index.
        std::vector<std::string> layers, layerRecords, handles;
        std::vector<std::vector<ProfilePoint>> polylines;
        std::vector<std::vector<double>> bulges;
        std::vector<std::string> closedFlags;
        bool inEntities = false;
        for (std::size_t i = 0; i < groups.size(); ++i) {
            // The section name is a group of code 2, so this has to come before the line that
            // skips every group but those of code 0.
            if (groups[i] == std::pair<int, std::string>{2, "ENTITIES"})
                inEntities = true;
            if (groups[i].first != 0)
                continue;
            const std::string& kind = groups[i].second;
            if (kind == "TABLE" || kind == "LTYPE" || kind == "LAYER" || kind == "POLYLINE" || kind == "VERTEX"
                || kind == "SEQEND") {
                const std::optional<std::string> handle = recordGroup(i, 5);
                EXPECT_TRUE(handle) << what << ": " << kind << " without a handle";
                if (handle)
                    handles.push_back(*handle);
            }
            if (kind == "LAYER" && !inEntities)
                layerRecords.push_back(recordGroup(i, 2).value_or(""));
            if (kind == "POLYLINE") {
                // Opens the lists that the following VERTEX records fill through back(), so a
                // POLYLINE has to come before its vertices.
                polylines.emplace_back();
                bulges.emplace_back();
                layers.push_back(recordGroup(i, 8).value_or(""));
                closedFlags.push_back(recordGroup(i, 70).value_or(""));
            }
            if (kind == "VERTEX") {
                // A missing coordinate becomes NaN, which equals nothing and so fails the
                // comparison below, where a default of 0 could pass for a real point.
                polylines.back().push_back(
                    {std::stod(recordGroup(i, 10).value_or("nan")), std::stod(recordGroup(i, 20).value_or("nan"))});
                // A vertex without a bulge group starts a straight segment, the same as a bulge of
                // 0.
                bulges.back().push_back(std::stod(recordGroup(i, 42).value_or("0")));
            }
        }
        // Sorting a copy brings equal handles next to each other, where adjacent_find sees them.
        std::vector<std::string> sorted = handles;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << what << ": a handle twice";
        EXPECT_EQ(layerRecords, (std::vector<std::string>{"PINION", "WHEEL"})) << what;
        EXPECT_EQ(layers, (std::vector<std::string>{"PINION", "WHEEL"})) << what;
        EXPECT_EQ(closedFlags, (std::vector<std::string>{"1", "1"})) << what;
        ASSERT_EQ(polylines.size(), 2u);
        for (std::size_t g = 0; g < 2; ++g) {
            const GearOutline& gear = both.gears[g];
            ASSERT_EQ(polylines[g].size(), gear.points.size()) << what;
            for (std::size_t i = 0; i < polylines[g].size(); ++i) {
                // Compared without a tolerance: the decimal text must carry enough digits to give
                // back the same double.
                EXPECT_EQ(polylines[g][i].x, gear.points[i].x);
                EXPECT_EQ(polylines[g][i].y, gear.points[i].y);
                // An outline without bulges is one of straight segments, so every vertex read must
                // then have the bulge 0.
                EXPECT_EQ(bulges[g][i], gear.bulges.empty() ? 0 : gear.bulges[i]) << what << " " << i;
            }
            if (form == OutlineForm::Arcs) {
                // Without this, an outline of arcs that came without bulges would pass the
                // comparison above as if it were made of chords.
                EXPECT_EQ(gear.bulges.size(), gear.points.size());
            }
        }
    }
}

TEST(OutlineFiles, SvgIsMillimetresWithYUpwards)
{
    const OutlineResult pinion = outlineOf("defaultPair", OutlineSelection::Pinion);
    const std::string svg = svgText(pinion, false, "the pair", kProgram);
    // Width and height in millimetres, the view box the same size in user
    // units, holding every point with a margin of 1 mm.
    double width = 0, height = 0, minX = 0, minY = 0, boxWidth = 0, boxHeight = 0;
    // sscanf stops at the first mismatch, so all six numbers are read only if "mm" follows both
    // width and height and the attributes stand in this order. A width without its unit would give
    // 1 instead of 6.
    ASSERT_EQ(std::sscanf(svg.substr(svg.find("width=")).c_str(), "width=\"%lfmm\" height=\"%lfmm\" viewBox=\"%lf %lf %lf %lf\"",
                          &width, &height, &minX, &minY, &boxWidth, &boxHeight),
              6)
        << svg.substr(0, 300);
    EXPECT_EQ(width, boxWidth);
    EXPECT_EQ(height, boxHeight);
    // SVG's y runs downwards, so a point at p.y is drawn at -p.y and the lower two checks use the
    // negated value. The 1e-9 allows for rounding in the differences.
    for (const ProfilePoint& p : pinion.gears[0].points) {
        EXPECT_GE(p.x - minX, 1 - 1e-9);
        EXPECT_GE(minX + boxWidth - p.x, 1 - 1e-9);
        EXPECT_GE(-p.y - minY, 1 - 1e-9);
        EXPECT_GE(minY + boxHeight + p.y, 1 - 1e-9);
    }
    EXPECT_NEAR(width, 110, 0.1);  // the tip circle of 108 mm
    // The blank in front keeps an attribute whose name merely ends in d from matching. The pattern
    // is five characters long, so d + 5 is where the first coordinate starts.
    const std::size_t d = svg.find(" d=\"M");
    ASSERT_NE(d, std::string::npos);
    std::istringstream path(svg.substr(d + 5));
    double x = 0, y = 0;
    char comma = 0;
    path >> x >> comma >> y;
    EXPECT_EQ(x, pinion.gears[0].points[0].x);
    EXPECT_EQ(y, -pinion.gears[0].points[0].y);
    EXPECT_NE(svg.find(" Z\"/>"), std::string::npos);

    // A single tooth is an open line, so its path has no closing command and must not be filled.
    const OutlineResult tooth = outlineOf("defaultPair", OutlineSelection::PinionTooth);
    const std::string open = svgText(tooth, false, "the pair", kProgram);
    EXPECT_EQ(open.find(" Z\""), std::string::npos);
    EXPECT_NE(open.find("fill=\"none\""), std::string::npos);
}

TEST(OutlineFiles, CsvNamesThePairAndTheGearAndKeepsEveryPointExactly)
{
    const OutlineResult both = outlineOf("undercutPinion", OutlineSelection::BothInMesh);
    const std::vector<std::string> lines = linesOf(csvText(both, "z1 = 8"));
    EXPECT_EQ(lines[0], "pair;z1 = 8");
    EXPECT_EQ(lines[1], "gear;Pinion;8 teeth;closed;" + std::to_string(both.gears[0].points.size()) + " points");
    EXPECT_EQ(lines[2], "x [mm];y [mm]");
    const std::size_t wheelHeader = 3 + both.gears[0].points.size();
    EXPECT_EQ(lines[wheelHeader], "");
    EXPECT_EQ(lines[wheelHeader + 1], "gear;Wheel;47 teeth;closed;" + std::to_string(both.gears[1].points.size()) + " points");
    for (std::size_t i = 0; i < both.gears[0].points.size(); ++i) {
        const std::string& line = lines[3 + i];
        const std::size_t semicolon = line.find(';');
        // The semicolon separates the columns, leaving the point as the decimal sign, and both
        // numbers must read back as the same double.
        EXPECT_EQ(std::stod(line.substr(0, semicolon)), both.gears[0].points[i].x);
        EXPECT_EQ(std::stod(line.substr(semicolon + 1)), both.gears[0].points[i].y);
    }
    EXPECT_EQ(lines.size(), wheelHeader + 3 + both.gears[1].points.size());
}

TEST_F(OutlineFileTest, WritingReplacesTheFileWhole)
{
    const std::string file = path("gear.csv");
    // The first text is longer than the second, so writing over it in place without cutting the
    // file would leave its tail behind.
    ASSERT_EQ(writeFileAtomically(file, "old text that is longer\n"), "");
    ASSERT_EQ(writeFileAtomically(file, "new\n"), "");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "new\n");
    // The finished file is alone in the folder, so no temporary file has stayed beside it.
    EXPECT_EQ(files(), std::vector<std::string>{"gear.csv"});
    const fs::perms perms = fs::status(file).permissions();
    EXPECT_NE(perms & fs::perms::owner_read, fs::perms::none);
    EXPECT_NE(perms & fs::perms::others_read, fs::perms::none) << "not the temporary file's 0600";
}

TEST_F(OutlineFileTest, AFailedWriteSaysWhyAndLeavesNothing)
{
    const std::string missing = path("none/gear.dxf");
    // An empty string means success, anything else is the whole message. The part after the path
    // is the system's own wording, here for a missing folder and below for a target that is a
    // directory.
    EXPECT_EQ(writeFileAtomically(missing, "x"), "Cannot write " + missing + ": No such file or directory");
    fs::create_directory(path("taken.svg"));
    EXPECT_EQ(writeFileAtomically(path("taken.svg"), "x"), "Cannot write " + path("taken.svg") + ": Is a directory");
    // The directory in the way is still there, and the failed write has left no temporary file
    // next to it.
    EXPECT_EQ(files(), std::vector<std::string>{"taken.svg"});
    const OutlineResult pinion = outlineOf("defaultPair", OutlineSelection::Pinion);
    const GearPairState s = pairOf(outlineCase("defaultPair"));
    // An unknown extension is refused with a message of its own, and the listing after it shows
    // that no file was made.
    EXPECT_EQ(writeOutlineFile(path("gear.png"), pinion, s.design, kProgram),
        "Cannot write " + path("gear.png") + ": the file name must end in .dxf, .svg or .csv.");
    EXPECT_EQ(files(), std::vector<std::string>{"taken.svg"});
}

// A real DXF reader opens the file, of chords and of arcs: its audit finds
// nothing to mend, each layer record has its handle, the polyline is closed
// on the gear's layer and has as many vertices as the outline has points,
// which for chords of the default pinion at 1 micrometre lies between 1000
// and 20000.
TEST_F(OutlineFileTest, EzdxfReadsTheDxf)
{
    // The import runs in the same interpreter as the reader script, so a module installed for
    // another Python does not count. Without it the test is skipped, not failed.
    if (shell(kPython + " -c 'import ezdxf'").status != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed (./test.sh installs it)";
    for (const char* name : {"defaultPair", "undercutPinion"}) {
        for (OutlineForm form : {OutlineForm::Chords, OutlineForm::Arcs}) {
            const GearPairState s = pairOf(outlineCase(name));
            const OutlineResult both = buildOutline(s.design, s.results, s.view, OutlineSelection::BothInMesh,
                                                    kDefaultOutlineTolerance, form);
            ASSERT_TRUE(both.ok()) << both.error;
            const std::string file
                = path(std::string(name) + (form == OutlineForm::Arcs ? "-arcs" : "-chords") + ".dxf");
            ASSERT_EQ(writeOutlineFile(file, both, s.design, kProgram), "");
            // TROVANA_TESTS_DIR has to expand to a string literal, because it is joined with its
            // neighbours at compile time.
            const Shell read = shell(kPython + " " TROVANA_TESTS_DIR "/pair/outline_readers.py dxf " + file);
            ASSERT_EQ(read.status, 0) << read.out;
            const std::vector<std::string> lines = linesOf(read.out);
            // One line of units, one of the audit, then two of layers and two of polylines, pinion
            // first. The loops below index them as g + 2 and g + 4.
            ASSERT_EQ(lines.size(), 6u) << read.out;
            EXPECT_EQ(lines[0], "units 4");
            // Nothing for ezdxf's audit to mend, and a handle on each layer.
            EXPECT_EQ(lines[1], "audit 0 0");
            for (std::size_t g = 0; g < 2; ++g) {
                std::istringstream line(lines[g + 2]);
                std::string word, layer, handle;
                line >> word >> layer >> handle;
                EXPECT_EQ(word, "layer");
                EXPECT_EQ(layer, g == 0 ? "PINION" : "WHEEL");
                // A layer line with only two words leaves the handle empty.
                EXPECT_FALSE(handle.empty()) << lines[g + 2];
            }
            for (std::size_t g = 0; g < 2; ++g) {
                std::istringstream line(lines[g + 4]);
                std::string layer, closed;
                std::size_t vertices = 0;
                line >> layer >> closed >> vertices;
                EXPECT_EQ(layer, g == 0 ? "PINION" : "WHEEL");
                EXPECT_EQ(closed, "closed");
                EXPECT_EQ(vertices, both.gears[g].points.size());
                // The bounds are applied to both gears of both cases, but not to outlines of arcs.
                if (form == OutlineForm::Chords) {
                    EXPECT_GT(vertices, 1000u);
                    EXPECT_LT(vertices, 20000u);
                }
            }
        }
    }
}

// ezdxf reads the arcs: one polyline per gear with a bulge on every vertex
// whose segment is an arc, the path it makes of them enclosing the
// outline's area, and the middle of every segment as ezdxf draws it lying
// on the curve of its span within the tolerance.
TEST_F(OutlineFileTest, EzdxfReadsTheArcsAsTheCurves)
{
    if (shell(kPython + " -c 'import ezdxf'").status != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed (./test.sh installs it)";
    for (const char* name : {"defaultPair", "internalRoundedTip"}) {
        const GearPairState s = pairOf(outlineCase(name));
        const OutlineResult both = buildOutline(
            s.design, s.results, s.view, OutlineSelection::BothInMesh, kDefaultOutlineTolerance, OutlineForm::Arcs);
        ASSERT_TRUE(both.ok()) << both.error;
        const std::string file = path(std::string(name) + ".dxf");
        ASSERT_EQ(writeOutlineFile(file, both, s.design, kProgram), "");
        const Shell read = shell(kPython + " " TROVANA_TESTS_DIR "/pair/outline_readers.py arcs " + file);
        ASSERT_EQ(read.status, 0) << read.out;
        // The output is read as one stream of words: for each gear a summary of four values, then
        // a "mid" entry for each segment. Every entry has to be read, even one that is not
        // measured, or the next gear's summary would start in the wrong place.
        std::istringstream lines(read.out);
        for (const GearOutline& gear : both.gears) {
            std::string layer;
            std::size_t vertices = 0, bulged = 0;
            double area = 0;
            lines >> layer >> vertices >> bulged >> area;
            EXPECT_EQ(layer, gear.gear == Gear::Pinion ? "PINION" : "WHEEL") << name;
            EXPECT_EQ(vertices, gear.points.size()) << name;
            EXPECT_EQ(bulged, arcCount(gear).arcs) << name;
            // ezdxf flattens the arcs to 1e-4 mm.
            EXPECT_NEAR(area, enclosedArea(gear), 1e-4 * polygonPerimeter(gear.points)) << name;
            // Every segment is read; those of the first tooth are measured
            // (the others are the same turned).
            std::size_t segment = 0;
            for (std::size_t k = 0; k < gear.spans.size(); ++k) {
                const OutlineSpan& span = gear.spans[k];
                // A span of n points has n - 1 segments. The segment number runs on from span to
                // span, as the entries in the output do.
                for (std::size_t i = 1; i < span.points.size(); ++i, ++segment) {
                    std::string mid;
                    ProfilePoint m{};
                    lines >> mid >> m.x >> m.y;
                    ASSERT_EQ(mid, "mid") << name << " segment " << segment;
                    // The quotient is the number of spans per tooth: of 120 spans on 20 teeth, the
                    // first 6 are measured.
                    if (k < gear.spans.size() / gear.teeth) {
                        // The distance is taken to the part of the curve between the segment's two
                        // end parameters, so a middle that lies near some other part of the span
                        // does not pass.
                        EXPECT_LT(distanceFromCurve(span, m, span.parameters[i - 1], span.parameters[i]),
                                  kDefaultOutlineTolerance)
                            << name << " segment " << segment;
                    }
                }
            }
            // A closed polyline has as many segments as points, the last one leading back to the
            // first point. Together the spans must therefore cover the outline without a gap or a
            // repeat.
            EXPECT_EQ(segment, gear.points.size()) << name;
        }
    }
}

// FreeCAD's own DXF importer (Debian's freecad; freecadcmd needs no
// display) makes one object of each arc or line of the default pinion's
// polyline, an arc a circle's arc and a chord a line, and one object of the
// whole gear with its "group layers" preference; every layer record is read,
// so the importer has no layer to complain about.
TEST_F(OutlineFileTest, FreecadImportsEveryArcAsAnArc)
{
    // This only looks the program up and does not start it.
    if (shell("command -v freecadcmd").status != 0)
        GTEST_SKIP() << "freecadcmd (Debian's freecad) is not installed";
    const GearPairState s = pairOf(outlineCase("defaultPair"));
    std::string files;
    std::vector<GearOutline> pinions;
    // Arcs come first, in the file list as in pinions, and the expected lines at the end of the
    // test rely on that order.
    for (OutlineForm form : {OutlineForm::Arcs, OutlineForm::Chords}) {
        const OutlineResult pinion
            = buildOutline(s.design, s.results, s.view, OutlineSelection::Pinion, kDefaultOutlineTolerance, form);
        ASSERT_TRUE(pinion.ok()) << pinion.error;
        const std::string file = path(form == OutlineForm::Arcs ? "arcs.dxf" : "chords.dxf");
        ASSERT_EQ(writeOutlineFile(file, pinion, s.design, kProgram), "");
        // The script gets both paths in one variable, with a colon between them and none in front.
        files += (files.empty() ? "" : ":") + file;
        pinions.push_back(pinion.gears[0]);
    }
    fs::create_directories(path("home"));
    // Both variables are set for this one command: HOME names the empty folder just made, and
    // TROVANA_DXF the files to import.
    const Shell read = shell("HOME=" + path("home") + " TROVANA_DXF=" + files + " freecadcmd " TROVANA_TESTS_DIR
                             "/pair/freecad_import.py");
    ASSERT_EQ(read.status, 0) << read.out;
    // Standard error is part of the output, so a complaint about a layer shows up wherever the
    // importer prints it. The check looks for the bare word, so a file path that is echoed must
    // not contain it either.
    EXPECT_EQ(read.out.find("layer"), std::string::npos) << read.out;
    std::vector<std::string> counts;
    // Other output from the program is passed over, and anything printed in front of the word on
    // the same line is cut off.
    for (const std::string& line : linesOf(read.out))
        for (const char* word : {"objects ", "grouped "})
            if (const std::size_t at = line.find(word); at != std::string::npos)
                counts.push_back(line.substr(at));
    const ArcCount arcs = arcCount(pinions[0]);
    // Without a single arc, the counts expected below would say nothing about how arcs are
    // imported.
    ASSERT_GT(arcs.arcs, 0u);
    const std::size_t points = pinions[1].points.size();
    EXPECT_EQ(counts, (std::vector<std::string>{
                          "objects " + std::to_string(arcs.arcs + arcs.lines) + " lines "
                              + std::to_string(arcs.lines) + " arcs " + std::to_string(arcs.arcs) + " other 0",
                          "grouped 1 edges " + std::to_string(arcs.arcs + arcs.lines),
                          "objects " + std::to_string(points) + " lines " + std::to_string(points) + " arcs 0 other 0",
                          "grouped 1 edges " + std::to_string(points)}));
}

// librsvg renders the SVG: the area it fills matches the outline's, and
// that of the arcs matches that of the chords within 0.1 %.
TEST_F(OutlineFileTest, RsvgFillsTheOutlinesArea)
{
    if (shell("rsvg-convert --version").status != 0)
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed (./test.sh installs it)";
    for (const char* name : {"defaultPair", "undercutPinion"}) {
        const GearPairState s = pairOf(outlineCase(name));
        // Writes the SVG, renders it and returns the filled area in square millimetres. It returns
        // a value, so its checks are EXPECTs; if the script prints no number, std::stod throws and
        // ends the test.
        const auto rendered = [&](const OutlineResult& outline, const std::string& file) {
            const std::string svg = path(file + ".svg");
            const std::string png = path(file + ".png");
            EXPECT_EQ(writeOutlineFile(svg, outline, s.design, kProgram), "");
            // 127 dots per inch: 5 pixels per millimetre.
            const Shell render = shell("rsvg-convert -d 127 -p 127 -o " + png + " " + svg);
            EXPECT_EQ(render.status, 0) << render.out;
            const Shell measured = shell(kPython + " " TROVANA_TESTS_DIR "/pair/outline_readers.py area " + png);
            EXPECT_EQ(measured.status, 0) << measured.out;
            // At 5 pixels per millimetre a square millimetre has 25 pixels, so 2500 pixels are 100
            // square millimetres.
            return std::stod(measured.out) / 25;
        };
        const OutlineResult chords
            = buildOutline(s.design, s.results, s.view, OutlineSelection::Pinion, kDefaultOutlineTolerance);
        const OutlineResult arcs = buildOutline(
            s.design, s.results, s.view, OutlineSelection::Pinion, kDefaultOutlineTolerance, OutlineForm::Arcs);
        ASSERT_TRUE(chords.ok() && arcs.ok()) << chords.error << arcs.error;
        // The polygon through the points is the whole area only for chords. For arcs the parts
        // between arc and chord count too, so enclosedArea is used for them below.
        const double area = polygonArea(chords.gears[0].points);
        // The 0.05 mm line adds half its width along the perimeter.
        const double line = polygonPerimeter(chords.gears[0].points) * 0.025;
        const double chordPixels = rendered(chords, std::string(name) + "-chords");
        const double arcPixels = rendered(arcs, std::string(name) + "-arcs");
        EXPECT_NEAR(chordPixels, area + line, 0.005 * area) << name;
        EXPECT_NEAR(arcPixels, chordPixels, 0.001 * chordPixels) << name;
        EXPECT_NEAR(arcPixels, enclosedArea(arcs.gears[0]) + line, 0.005 * area) << name;
    }
}

// The SVG path of an outline of arcs has an arc command for every arc: its
// radius and flags give the arc back, turned the other way as y is negated.
TEST(OutlineFiles, SvgPathHoldsTheArcs)
{
    const OutlineResult pinion = outlineOf("defaultPair", OutlineSelection::PinionTooth, OutlineForm::Arcs);
    const GearOutline& tooth = pinion.gears[0];
    const std::string svg = svgText(pinion, false, "the pair", kProgram);
    const std::size_t d = svg.find(" d=\"M");
    ASSERT_NE(d, std::string::npos);
    // The stream ends at the quote that closes the attribute, so nothing after the path can be
    // read as a command.
    std::istringstream path(svg.substr(d + 5, svg.find('"', d + 5) - d - 5));
    double x = 0, y = 0;
    char comma = 0;
    path >> x >> comma >> y;
    EXPECT_EQ(x, tooth.points[0].x);
    EXPECT_EQ(y, -tooth.points[0].y);
    for (std::size_t i = 1; i < tooth.points.size(); ++i) {
        std::string command;
        // Commands are separated by blanks and the letter is joined to its first numbers, as in
        // "L12,5" or "A54,54 0 0,1 12,5". A line is therefore one word, while an arc leaves its
        // flags and end point to be read.
        path >> command;
        // A bulge belongs to the segment that starts at its point, so the one leading to point i
        // is stored at i - 1.
        const double bulge = tooth.bulges[i - 1];
        if (bulge == 0) {
            EXPECT_EQ(command.substr(0, 1), "L") << i;
            continue;
        }
        ASSERT_EQ(command.substr(0, 1), "A") << i;
        std::istringstream arc(command.substr(1));
        double rx = 0, ry = 0;
        arc >> rx >> comma >> ry;
        int rotation = 1, large = 1, sweep = 0;
        path >> rotation >> large >> comma >> sweep;
        const ProfilePoint a = tooth.points[i - 1], b = tooth.points[i];
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        // The bulge is the tangent of a quarter of the arc's angle, and the radius follows from
        // chord and angle. A bulge of 1 is a half circle: the turn is pi, and a chord of 10 mm
        // gives 10 / (2 sin(pi / 2)) = 5 mm.
        const double turn = 4 * std::atan(bulge);
        EXPECT_NEAR(rx, chord / (2 * std::sin(std::fabs(turn) / 2)), 1e-9 * rx) << i;
        EXPECT_EQ(rx, ry);
        EXPECT_EQ(rotation, 0);
        // The flag picks the longer of the two arcs with this radius, which is right only beyond a
        // half circle, that is for a bulge above 1 or below -1.
        EXPECT_EQ(large, std::fabs(turn) > kPi ? 1 : 0);
        // A positive bulge turns counter-clockwise with y upwards. SVG's sweep flag 1 means
        // clockwise as seen on the screen, so that arc needs 0.
        EXPECT_EQ(sweep, turn > 0 ? 0 : 1) << i;
        path >> x >> comma >> y;
        // The end point must match exactly, as the next segment starts from it.
        EXPECT_EQ(x, b.x);
        EXPECT_EQ(y, -b.y);
    }
    EXPECT_EQ(svg.find(" Z\""), std::string::npos);
}

}  // namespace
