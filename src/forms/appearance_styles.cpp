/*
 * Supplies the default look of the picture and the lookups in its fixed grid of 16 colours. The
 * lookups by cell, by exact colour and by nearest colour read the one table behind
 * standardColours(), so a position found by one of them is a valid cell for the others.
 */
#include "forms/appearance_styles.h"

namespace trovana {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kAqua{0, 255, 255};

}  // namespace

AppearanceStyles standardAppearance()
{
    AppearanceStyles a;
    // Gives the rows their common style first; the lines below override single fields and would be
    // lost if they ran before this loop.
    for (int row = 1; row <= kElementCount; ++row)
        a.rows[row] = {kWhite, LineType::Solid, 1, true};
    a.rows[1].colour = kBlue;     // base circle
    a.rows[2].drawn = false;      // root circle
    a.rows[3].colour = kGrey;     // reference circle
    a.rows[3].lineType = LineType::DashDot;
    a.rows[4].colour = kRed;      // pitch circle
    a.rows[5].colour = kGrey;     // tip circle
    a.rows[8].colour = kYellow;   // meshing line
    a.rows[9].lineType = LineType::Dash;  // axes
    a.background = kBlack;
    a.zone = kAqua;
    return a;
}

const std::array<Rgb, kStandardColourCount>& standardColours()
{
    static constexpr std::array<Rgb, kStandardColourCount> colours{{
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    }};
    return colours;
}

std::optional<Rgb> standardColourAt(int cell)
{
    // The array's operator[] does not check its index, so -1 or 16 has to be stopped here.
    if (cell < 0 || cell >= kStandardColourCount)
        return std::nullopt;
    return standardColours()[cell];
}

std::optional<int> standardColourIndex(Rgb colour)
{
    const auto& colours = standardColours();
    for (int i = 0; i < kStandardColourCount; ++i)
        if (colours[i] == colour)
            return i;
    return std::nullopt;
}

int nearestStandardColour(Rgb colour)
{
    const auto& colours = standardColours();
    int best = 0;
    // A squared distance is never negative, so -1 marks that no colour has been compared yet.
    int bestDistance = -1;
    for (int i = 0; i < kStandardColourCount; ++i) {
        const int dr = colour.red - colours[i].red;
        const int dg = colour.green - colours[i].green;
        const int db = colour.blue - colours[i].blue;
        const int distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the earlier cell on a tie: {64, 0, 0} is 4096 away from both
        // cell 0 and cell 1, and 0 is returned.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace trovana
