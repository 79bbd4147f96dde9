#pragma once

// The appearance of the picture as the rules of its windows see it: the
// style of each of the eleven drawn elements (colour, line type, thickness,
// on or off), the background colour and the colour of the zone of contact,
// and the 16 standard colours the colour grids offer.

#include <array>
#include <optional>

namespace trovana {

// A 24-bit colour, each channel 0 to 255.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

enum class LineType { Solid = 0, Dash = 1, Dot = 2, DashDot = 3 };

// Rows 1 to 11 of the style table; the row number is the element's
// identity in the appearance window and the picture.
inline constexpr int kElementCount = 11;

// The style of one drawn element, a row of the appearance window.
struct StyleRow {
    Rgb colour;
    LineType lineType = LineType::Solid;
    int thickness = 1;  // pixels
    bool drawn = true;
    friend bool operator==(const StyleRow&, const StyleRow&) = default;
};

// The styles of the picture: every element's row, the background and the
// zone of contact; the picture keeps them, the appearance window edits them.
struct AppearanceStyles {
    std::array<StyleRow, kElementCount + 1> rows{};  // index 0 unused
    Rgb background;
    Rgb zone;
    friend bool operator==(const AppearanceStyles&, const AppearanceStyles&) = default;
};

// "Standard appearance", also the appearance at start: every row solid, 1
// pixel and drawn, except the root circle (off), the reference circle
// (dash-dot) and the axes (dash); black background, aqua zone.
AppearanceStyles standardAppearance();

// The 16 standard colours in the order of the colour grids, which is also
// the palette of a 16-colour bitmap: black, maroon, green, olive, navy,
// purple, teal, silver, grey, red, lime, yellow, blue, fuchsia, aqua, white.
inline constexpr int kStandardColourCount = 16;
const std::array<Rgb, kStandardColourCount>& standardColours();

// The standard colour of a cell of the grid (0 to 15); none outside.
std::optional<Rgb> standardColourAt(int cell);

// The place of `colour` among the standard colours; none when it is not one.
std::optional<int> standardColourIndex(Rgb colour);

// The standard colour nearest to `colour` (least sum of squared channel
// differences; of two equally near, the first).
int nearestStandardColour(Rgb colour);

}  // namespace trovana
