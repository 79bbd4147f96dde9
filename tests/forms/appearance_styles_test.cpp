// The standard appearance and the 16 standard colours.

#include "forms/appearance_styles.h"

#include <gtest/gtest.h>

using namespace trovana;

namespace {

// The element table of the picture: rows 1 to 11 with their colour, line
// type and switch; every row 1 pixel thick.
TEST(StandardAppearance, IsTheElementTable)
{
    struct Row {
        Rgb colour;
        LineType type;
        bool drawn;
    };
    const Row table[] = {
        {{0, 0, 255}, LineType::Solid, true},         // base circle
        {{255, 255, 255}, LineType::Solid, false},    // root circle
        {{128, 128, 128}, LineType::DashDot, true},   // reference circle
        {{255, 0, 0}, LineType::Solid, true},         // pitch circle
        {{128, 128, 128}, LineType::Solid, true},     // tip circle
        {{255, 255, 255}, LineType::Solid, true},     // involute
        {{255, 255, 255}, LineType::Solid, true},     // root rounding
        {{255, 255, 0}, LineType::Solid, true},       // meshing line
        {{255, 255, 255}, LineType::Dash, true},      // axes
        {{255, 255, 255}, LineType::Solid, true},     // involute beginning
        {{255, 255, 255}, LineType::Solid, true},     // root rounding beginning
    };
    const AppearanceStyles a = standardAppearance();
    for (int row = 1; row <= kElementCount; ++row) {
        const Row& expected = table[row - 1];
        EXPECT_EQ(a.rows[row], (StyleRow{expected.colour, expected.type, 1, expected.drawn})) << "row " << row;
    }
    EXPECT_EQ(a.background, (Rgb{0, 0, 0}));
    EXPECT_EQ(a.zone, (Rgb{0, 255, 255}));
}

TEST(StandardColours, AreTheSixteenOfTheGridInItsOrder)
{
    const Rgb expected[] = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0}, {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
        {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
    };
    for (int i = 0; i < kStandardColourCount; ++i) {
        EXPECT_EQ(standardColours()[i], expected[i]) << "colour " << i;
        EXPECT_EQ(standardColourIndex(expected[i]), i);
        EXPECT_EQ(nearestStandardColour(expected[i]), i);
    }
    EXPECT_EQ(standardColourIndex({1, 0, 0}), std::nullopt);
}

// The nearest colour is one no other standard colour beats, for colours
// all over the cube; exactly between two, the first of them.
TEST(StandardColours, NearestIsNeverBeaten)
{
    auto distance = [](Rgb a, Rgb b) {
        const int dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
        return dr * dr + dg * dg + db * db;
    };
    for (int r = 0; r <= 255; r += 17)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 51) {
                const Rgb c{r, g, b};
                const int n = nearestStandardColour(c);
                for (int i = 0; i < kStandardColourCount; ++i) {
                    const int other = distance(c, standardColours()[i]);
                    const int chosen = distance(c, standardColours()[n]);
                    ASSERT_LE(chosen, other) << r << "," << g << "," << b;
                    if (other == chosen) {
                        ASSERT_LE(n, i) << r << "," << g << "," << b;
                    }
                }
            }
    // Half way from black to maroon: black comes first.
    EXPECT_EQ(nearestStandardColour({64, 0, 0}), 0);
    EXPECT_EQ(nearestStandardColour({65, 0, 0}), 1);
}

}  // namespace
