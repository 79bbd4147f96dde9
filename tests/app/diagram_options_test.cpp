// --specific-sliding FILE and --blocking-contour FILE: each diagram in the
// format its file's name gives, its numbers checked against the textbook
// formulas of the default pair; names and places that cannot be written are
// refused.

#include "command_line.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace trovana;
using trovana::testing::ScratchFolderTest;

namespace {

constexpr double kAlfa = 20 * std::numbers::pi / 180;

struct Outcome {
    int status;
    std::string err;
};

Outcome run(std::vector<const char*> args)
{
    args.insert(args.begin(), "trovana");
    std::ostringstream out, err;
    const int status = runCommandLine(parseCommandLine(static_cast<int>(args.size()), args.data()), out, err);
    return {status, err.str()};
}

std::string contentsOf(const std::string& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The blocks of a blocking contour's CSV: limit id -> the rows of each block.
using Blocks = std::multimap<std::string, std::vector<std::pair<double, double>>>;
Blocks blocksOf(const std::string& csv)
{
    Blocks blocks;
    std::istringstream lines(csv);
    std::string line;
    std::vector<std::pair<double, double>>* rows = nullptr;
    while (std::getline(lines, line)) {
        if (line.rfind("# ", 0) == 0 && line.find(':') != std::string::npos && line.find("current pair") == std::string::npos) {
            rows = &blocks.emplace(line.substr(2, line.find(':') - 2), std::vector<std::pair<double, double>>{})->second;
            continue;
        }
        if (!rows || line.empty() || line == "x1,x2")
            continue;
        const std::size_t comma = line.find(',');
        rows->emplace_back(std::stod(line.substr(0, comma)), std::stod(line.substr(comma + 1)));
    }
    return blocks;
}

class DiagramOptions : public ScratchFolderTest {
protected:
    DiagramOptions()
        : ScratchFolderTest("trovana-cli-diagrams-")
    {
    }
};

// One block per traced curve: the pinion's undercut limit at the textbook
// x1min = h*aP0 - rho*aP0 (1 - sin alfan) - z1 sin^2 alfan / 2, the critical
// sum at xlim = -(z1 + z2) / 2 (tan alfan - alfan) / tan alfan, every point
// within the plane shown.
TEST_F(DiagramOptions, BlockingContourCsvHasABlockPerCurve)
{
    for (const auto& [z1, option] : {std::pair{25.0, "25"}, std::pair{8.0, "8"}}) {
        SCOPED_TRACE(option);
        const std::string file = path("contour.csv");
        const Outcome o = run({"--z1", option, "--blocking-contour", file.c_str()});
        ASSERT_EQ(o.status, 0) << o.err;
        const std::string csv = contentsOf(file);
        const Blocks blocks = blocksOf(csv);
        std::size_t headers = 0;
        for (std::size_t at = csv.find("\n# "); at != std::string::npos; at = csv.find("\n# ", at + 1))
            ++headers;
        EXPECT_EQ(blocks.size(), headers);
        EXPECT_GE(blocks.size(), 6u);
        const double xmin = 1.25 - 0.38 * (1 - std::sin(kAlfa)) - z1 * std::pow(std::sin(kAlfa), 2) / 2;
        const double xlim = -(z1 + 47) / 2 * (std::tan(kAlfa) - kAlfa) / std::tan(kAlfa);
        ASSERT_EQ(blocks.count("pinion_undercut"), 1u);
        ASSERT_EQ(blocks.count("critical_sum"), 1u);
        for (const auto& [id, rows] : blocks) {
            SCOPED_TRACE(id);
            EXPECT_GE(rows.size(), 2u);
            for (const auto& [x1, x2] : rows) {
                EXPECT_TRUE(x1 >= -1 - 1e-6 && x1 <= 1.5 + 1e-6 && x2 >= -1 - 1e-6 && x2 <= 1.5 + 1e-6);
                if (id == "pinion_undercut") {
                    EXPECT_NEAR(x1, xmin, 1e-4);
                }
                if (id == "critical_sum") {
                    EXPECT_NEAR(x1 + x2, xlim, 1e-5);
                }
            }
        }
    }
}

// The sliding of the default pair at A from the tip circle of the wheel
// (98 mm) on the line of action a sin(alfa) = 144 sin 20 deg long: rho2 =
// sqrt(ra2^2 - rb2^2), rho1 = a sin alfa - rho2, zeta1 = 1 - rho2 z1 / (rho1 z2).
TEST_F(DiagramOptions, SpecificSlidingCsvStartsAtA)
{
    const std::string file = path("sliding.csv");
    const Outcome o = run({"--specific-sliding", file.c_str()});
    ASSERT_EQ(o.status, 0) << o.err;
    std::istringstream lines(contentsOf(file));
    std::string line;
    std::getline(lines, line);
    std::getline(lines, line);
    EXPECT_EQ(line, "distance_from_A,zeta1,zeta2");
    std::getline(lines, line);
    const double rb2 = 94 * std::cos(kAlfa);
    const double rho2 = std::sqrt(98.0 * 98.0 - rb2 * rb2);
    const double rho1 = 144 * std::sin(kAlfa) - rho2;
    const double zeta1 = 1 - rho2 * 25 / (rho1 * 47);
    const double zeta2 = 1 - rho1 * 47 / (rho2 * 25);
    double d = 0, z1 = 0, z2 = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf,%lf,%lf", &d, &z1, &z2), 3);
    EXPECT_EQ(d, 0);
    EXPECT_NEAR(z1, zeta1, 1e-6);
    EXPECT_NEAR(z2, zeta2, 1e-6);
    EXPECT_NE(contentsOf(file).find("\nC,"), std::string::npos);
}

TEST_F(DiagramOptions, SvgAndPngByTheirNames)
{
    const std::string svg = path("contour.svg");
    const std::string png = path("sliding.png");
    const Outcome o = run({"--blocking-contour", svg.c_str(), "--specific-sliding", png.c_str()});
    ASSERT_EQ(o.status, 0) << o.err;
    const std::string text = contentsOf(svg);
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(text.find("<polyline"), std::string::npos);
    EXPECT_NE(text.find("Blocking contour"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n");
    const QImage image(QString::fromStdString(png));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(900, 640));
    // White at the corners, as every diagram has.
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 255, 255));
}

TEST_F(DiagramOptions, NamesAndPlacesThatCannotBeWrittenAreRefused)
{
    Outcome o = run({"--blocking-contour", "contour.pdf"});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "trovana: the diagram file must end in .svg, .png or .csv: contour.pdf\n");
    const std::string nowhere = path("missing/folder/sliding.csv");
    o = run({"--specific-sliding", nowhere.c_str()});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err, "trovana: could not write " + nowhere + "\n");
    o = run({"--z1", "abc", "--blocking-contour", path("c.csv").c_str()});
    EXPECT_EQ(o.status, 2);
}

}  // namespace
