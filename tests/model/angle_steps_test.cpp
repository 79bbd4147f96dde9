// Evenly spaced angles by recurrence: the scans that use them must find the
// same points as with the library's sine and cosine of every angle.

#include "model/angle_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace trovana;

namespace {

struct Scan {
    const char* name;
    double start, step;
    int steps;
};

// The scans of the undercut search and of the protuberance trochoid, all
// within a right angle: from a right angle down in small steps, from near
// zero up, and a step that shrinks to nothing near a helix of 90 degrees.
TEST(AngleSteps, FollowTheLibraryToTheLastPlaces)
{
    constexpr double pi = std::numbers::pi;
    const Scan scans[] = {
        {"downFromARightAngle", pi / 2, -(pi / 2 - 0.349) / 20, 20},
        {"fineDownFromARightAngle", pi / 2, -1e-4, 10000},
        {"upFromNearZero", 1e-6, 0.1, 15},
        {"longUp", 0.01, 1e-4, 15000},
        {"vanishingStep", pi / 2, -1e-12, 5000},
    };
    for (const Scan& c : scans) {
        SCOPED_TRACE(c.name);
        AngleSteps a(c.start, c.step);
        double worst = 0;
        for (int k = 0; k <= c.steps; ++k) {
            const double angle = c.start + k * c.step;
            EXPECT_EQ(a.angle(), angle);
            worst = std::max({worst, std::abs(a.sin() - std::sin(angle)), std::abs(a.cos() - std::cos(angle))});
            a.next();
        }
        // A few units in the last place of a value up to 1: on a gear of
        // 10 m diameter that is far below a nanometre.
        EXPECT_LT(worst, 2e-15);
    }
}

}  // namespace
