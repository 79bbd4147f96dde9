// Evenly spaced angles by recurrence: the scans that use them must find the
// same points as with the library's sine and cosine of every angle.

#include "model/angle_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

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

// A search that looks at the scan's angles out of order goes to each with
// seek: it must find the sine and cosine that stepping there gives, to the
// last bit, wherever it comes from.
TEST(AngleSteps, SeekingAnAngleGivesWhatSteppingThereGives)
{
    const Scan scans[] = {
        {"undercutScan", 0.15, 0.001, 1400},
        {"refinedStep", 0.3312, 1.28e-8, 5000},
        {"down", std::numbers::pi / 2, -1e-4, 3000},
    };
    std::mt19937 rng(28);
    for (const Scan& c : scans) {
        SCOPED_TRACE(c.name);
        std::vector<double> sines, cosines;
        AngleSteps stepping(c.start, c.step);
        for (int k = 0; k <= c.steps; ++k) {
            sines.push_back(stepping.sin());
            cosines.push_back(stepping.cos());
            stepping.next();
        }
        AngleSteps seeking(c.start, c.step);
        std::uniform_int_distribution<long> anywhere(0, c.steps);
        for (int probe = 0; probe < 2000; ++probe) {
            // Far jumps, and short ones on within the same anchor's steps.
            const long to = probe % 3 == 0 ? anywhere(rng)
                                           : std::min<long>(c.steps, seeking.count() + probe % 5);
            seeking.seek(to);
            ASSERT_EQ(seeking.count(), to);
            EXPECT_EQ(seeking.angle(), c.start + to * c.step);
            EXPECT_EQ(seeking.sin(), sines[to]) << "step " << to;
            EXPECT_EQ(seeking.cos(), cosines[to]) << "step " << to;
        }
    }
}

}  // namespace
