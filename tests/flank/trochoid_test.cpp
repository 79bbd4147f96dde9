/*
 * Each case builds a crest rounding and its trochoid, walks the stretch in 100001 evenly spaced
 * points and keeps the largest distance from the origin. That sampled maximum is then held against
 * what largestRadius returns for the same two angles.
 */
#include "flank/trochoid.h"

#include "model/pair_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace trovana;

namespace {

// The radius bound of a crest trochoid against the radii of its points,
// measured densely: no point lies beyond it, and it lies close to the
// farthest of them.
TEST(CrestTrochoid, LargestRadiusBoundsEveryPointClosely)
{
    struct Case {
        const char* name;
        double flankAngleDeg, addendum, rho, shift, mn, betaDeg, d, lowDeg, highDeg;
    };
    const Case cases[] = {
        {"defaultTool", 20, 1.25, 0.38, 0, 2, 0, 100, 20, 90},
        {"undercutTenTeeth", 20, 1.25, 0.38, 0, 2, 0, 20, 20, 90},
        {"shiftedFourTeeth", 18, 1.4, 0.25, 1.2, 1, 0, 4, 10, 90},
        {"helical", 20, 1.25, 0.3, -0.3, 3, 30, 80, 20, 90},
        {"sharpCrest", 15, 1.25, 0, 0.2, 1, 10, 50, 15, 90},
        {"shortStretch", 20, 1.25, 0.38, 0, 2, 0, 100, 40, 50},
    };
    for (const Case& c : cases) {
        const double alfa = c.flankAngleDeg * kPi / 180;
        const CrestRounding crest = crestRoundingCentre(alfa, c.addendum, c.rho, c.shift);
        const CrestTrochoid trochoid(crest, c.mn, std::cos(c.betaDeg * kPi / 180), c.d);
        // Keeps a 90 degree limit from passing kPi / 2 through rounding in the conversion.
        const double low = c.lowDeg * kPi / 180, high = std::min(c.highDeg * kPi / 180, kPi / 2);
        double farthest = 0;
        constexpr int kPoints = 100000;
        for (int k = 0; k <= kPoints; ++k) {
            const CrestPoint p = trochoid.at(low + (high - low) * k / kPoints);
            farthest = std::max(farthest, std::hypot(p.x, p.y));
        }
        const double bound = trochoid.largestRadius(low, high);
        EXPECT_GE(bound, farthest) << c.name;
        // The slack scales with the module: at mn = 2 the bound may exceed the sampled maximum by
        // less than 0.1, at mn = 1 by less than 0.05.
        EXPECT_LT(bound - farthest, 0.05 * c.mn) << c.name;
    }
}

}  // namespace
