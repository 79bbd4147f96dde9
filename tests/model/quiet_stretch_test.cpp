// Crossing the quiet stretch of a scan in jumps must end where the plain
// scan, visiting every step, ends.

#include "model/quiet_stretch.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

using namespace trovana;

namespace {

struct Sample {
    std::array<double, 2> margins;
};

struct Case {
    const char* name;
    std::function<double(long)> first, second;  // the margins at a step
    long lastStep;
};

// Where the plain scan stops: the first step after 1 that is not quiet.
long plainEnd(const Case& c)
{
    for (long k = 2; k <= c.lastStep; ++k)
        if (!(c.first(k) >= 0 && c.second(k) >= 0))
            return k;
    return c.lastStep + 1;
}

TEST(QuietStretch, EndsWhereThePlainScanEnds)
{
    const Case cases[] = {
        {"straightDown", [](long k) { return 1000.0 - 0.7 * k; }, [](long) { return 1.0; }, 100000},
        {"grazing", [](long k) { return (5000.5 - k) * std::sqrt(std::abs(5000.5 - k)) * 1e-6 - 1e-9; },
         [](long) { return 1.0; }, 100000},
        {"secondMarginEnds", [](long) { return 5.0; }, [](long k) { return std::cos(k * 1e-4) - 0.3; }, 100000},
        {"neverEnds", [](long k) { return 2 + std::sin(k * 1e-3); }, [](long) { return 1.0; }, 30000},
        // A dip below 0 in the middle of the stretch, which bends the
        // margin from the start on, as the margins of a curve do (a dip
        // hidden in a flat stretch, narrower than the jumps, is leapt over).
        {"dipOnTheWay", [](long k) { return 1 - 1.2 * std::exp(-std::pow((k - 7000) / 3000.0, 2)); },
         [](long) { return 1.0; }, 100000},
        {"endsAtOnce", [](long k) { return 2.5 - k; }, [](long) { return 1.0; }, 1000},
        {"tenPointsWithADip", [](long k) { return std::array{3.96, 3.81, 3.55, 3.15, 2.55, 1.62, 0.11, -2.48, -6.51, 6.24}[k]; },
         [](long) { return 1.0; }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int looked = 0;
        const auto at = [&](long k) {
            ++looked;
            return Sample{{c.first(k), c.second(k)}};
        };
        const QuietStretch<Sample> stretch = quietStretch<Sample>({0, at(0)}, {1, at(1)}, c.lastStep, 1e-12, 1, at);
        const long end = plainEnd(c);
        if (stretch.ended) {
            EXPECT_EQ(stretch.next.step, end);
            EXPECT_EQ(stretch.last.step, end - 1);
        } else {
            EXPECT_EQ(end, c.lastStep + 1);
            EXPECT_EQ(stretch.last.step, c.lastStep);
        }
        // A long stretch is crossed with few of its points.
        if (end > 1000) {
            EXPECT_LT(looked, 200);
        }
    }
}

// A point ahead of the scan that cannot be computed ends the jumps: the
// plain scan goes on from the last point known to be quiet and meets the
// fault itself, where it is the plain scan's.
TEST(QuietStretch, AFaultAheadLeavesTheRestToThePlainScan)
{
    volatile double zero = 0;
    const auto at = [&](long k) {
        const double m = k < 5000 ? 1.0 : 1 / zero;  // a division by zero from step 5000 on
        return Sample{{m - k * 1e-6, 1.0}};
    };
    const QuietStretch<Sample> stretch = quietStretch<Sample>({0, at(0)}, {1, at(1)}, 100000, 1e-12, 1, at);
    EXPECT_FALSE(stretch.ended);
    EXPECT_LT(stretch.last.step, 5000);
    EXPECT_GE(stretch.last.step, 1);
}

}  // namespace
