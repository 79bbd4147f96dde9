#include "model/gear_pair_state.h"
#include "model/involute.h"
#include "model/numeric.h"
#include "pair/pair_geometry.h"
#include "support/default_pairs.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace trovana;
using namespace trovana::testing;

namespace {

TEST(PairGeometry, DefaultPair)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.d1, 100, 1e-12);
    EXPECT_NEAR(s.d2, 188, 1e-12);
    EXPECT_NEAR(s.ad, 144, 1e-12);
    EXPECT_NEAR(s.aw, 144, 1e-9);
    EXPECT_NEAR(s.alfawt, kTwentyDegrees, 1e-11);
    EXPECT_NEAR(s.db1, 93.9693, 5e-5);
    EXPECT_NEAR(s.db2, 188 * std::cos(kTwentyDegrees), 1e-12);
    EXPECT_NEAR(s.dw1, 100, 1e-8);
    EXPECT_NEAR(s.df1, 90, 1e-12);
    EXPECT_NEAR(s.df2, 178, 1e-12);
    EXPECT_NEAR(s.da1, 108, 1e-8);
    EXPECT_NEAR(s.da2, 196, 1e-8);
    EXPECT_NEAR(s.xlim, -1.47418, 5e-6);
    EXPECT_NEAR(s.sn1, std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(s.haFlank01, 1.25 - (1 - std::sin(kTwentyDegrees)) * 0.38, 1e-15);
}

// Involute equation check: whatever the sum, the solved angle satisfies
// inv alfawt = inv alfat + 2 tan alfan (x1 + x2) / (z1 + z2), and the
// centre distance follows from it.
TEST(PairGeometry, WorkingPressureAngleSolvesTheInvoluteEquation)
{
    struct Case {
        const char* name;
        double z1, z2, x1, x2, betaDeg;
    };
    const Case cases[] = {
        {"positiveShift", 25, 47, 0.5, 0.3, 0},
        {"negativeShift", 17, 60, -0.2, -0.5, 0},
        {"helical", 21, 83, 0.4, -0.1, 15},
        {"largeSum", 12, 13, 1.5, 1.2, 30},
        // A working angle in the last bracket of the search, short of 1.5 rad.
        {"steepHelix", 25, 47, 0, 0, 88.5},
        {"steepHelixShifted", 25, 47, -0.2, 0.1, 88},
    };
    for (const Case& c : cases) {
        GearPairState s = defaultPair();
        s.z1 = c.z1;
        s.z2 = c.z2;
        s.x1 = c.x1;
        s.x2 = c.x2;
        s.betaDeg = c.betaDeg;
        s.beta = c.betaDeg * std::numbers::pi / 180;
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
        EXPECT_TRUE(r.messages.empty()) << c.name;
        const double expected = inv(s.alfat) + 2 * std::tan(s.alfan) * (c.x1 + c.x2) / (c.z1 + c.z2);
        EXPECT_NEAR(inv(s.alfawt), expected, 1e-11) << c.name;
        EXPECT_NEAR(s.aw * std::cos(s.alfawt), s.ad * std::cos(s.alfat), 1e-9) << c.name;
        // Equal base pitch on both gears, and both working pitch circles meet at aw.
        EXPECT_NEAR(s.db1 / c.z1, s.db2 / c.z2, 1e-12) << c.name;
        EXPECT_NEAR((s.dw1 + s.dw2) / 2, s.aw, 1e-9) << c.name;
        // The clearance under each tip is its factor times mn.
        EXPECT_NEAR(s.aw - s.da1 / 2 - s.df2 / 2, s.c1 * s.mn, 1e-9) << c.name;
        EXPECT_NEAR(s.aw - s.da2 / 2 - s.df1 / 2, s.c2 * s.mn, 1e-9) << c.name;
    }
}

TEST(PairGeometry, WheelWithAsManyInternalTeethAsThePinion)
{
    GearPairState s = defaultPair();
    s.z2 = -25;
    s.z0 = 20;
    s.x1 = 0.2;
    s.x2 = 0.1;
    s.gearKind = 2;
    s.mt = s.mn;
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    EXPECT_EQ(s.alfawt, std::numbers::pi / 2);
    EXPECT_NEAR(s.aw, std::sin(s.alfat) * 0.3 * 4, 1e-15);
    EXPECT_EQ(s.dw1, 1e20);
    EXPECT_EQ(s.dw2, -1e20);
}

// Teeth numbers that differ from z1 = -z2 only by rounding are the same pair;
// a real difference, however small, goes to the general formulas, which
// meet the pair's own ones continuously.
TEST(PairGeometry, WheelWithAsManyTeethIsRecognisedToABillionth)
{
    struct Case {
        const char* name;
        double z2, sum;
        bool degenerate;
    };
    const Case cases[] = {
        {"exactly", -25, -0.3, true},
        {"halfABillionthMore", -25 * (1 + 5e-10), -0.3, true},
        {"halfABillionthLess", -25 * (1 - 5e-10), -0.3, true},
        {"twoBillionthsMore", -25 * (1 + 2e-9), -1e-9, false},
        {"aMillionthMore", -25 * (1 + 1e-6), -1e-6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = defaultPair();
        s.z2 = c.z2;
        s.z0 = 20;
        s.x1 = c.sum;
        s.x2 = 0;
        s.gearKind = 2;
        s.mt = s.mn;
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
        EXPECT_TRUE(r.messages.empty());
        const double ownAw = std::sin(s.alfat) * c.sum * s.mn;
        if (c.degenerate) {
            EXPECT_EQ(s.alfawt, std::numbers::pi / 2);
            EXPECT_NEAR(s.aw, ownAw, 1e-15);
            EXPECT_EQ(s.dw1, 1e20);
            EXPECT_EQ(s.dw2, -1e20);
        } else {
            const double expected = inv(s.alfat) + 2 * std::tan(s.alfan) * c.sum / (s.z1 + c.z2);
            EXPECT_NEAR(inv(s.alfawt), expected, 1e-11);
            EXPECT_LT(s.alfawt, std::numbers::pi / 2);
            EXPECT_NEAR(s.aw * std::cos(s.alfawt), s.ad * std::cos(s.alfat), 1e-12);
            EXPECT_NEAR((s.dw1 + s.dw2) / 2, s.aw, 1e-9);
            // Next to the pair's own formulas: the centre distance differs by
            // (z1 + z2) mn (inv alfat + pi/2) cos alfat / (2 cos beta) from theirs.
            EXPECT_NEAR(s.aw, ownAw, std::abs(s.z1 + c.z2) * s.mn);
        }
    }
}

// The mesh solved on its own, right after the helix angle changed (the
// main window's return to zero backlash does so before the recompute),
// uses the transverse angle of that helix angle.
TEST(PairGeometry, MeshSolvedOnItsOwnFollowsTheHelixAngle)
{
    GearPairState s = defaultPair();
    s.beta = 89.9 * std::numbers::pi / 180;
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    // So steep a helix puts the transverse angle beyond the solver's 1.5 rad.
    EXPECT_EQ(r.count("Impossible gearing parameters"), 1);
    r.clear();
    s.beta = 0;
    ASSERT_NO_FP_FAULT(solveMesh(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.alfat, kTwentyDegrees, 1e-15);
    EXPECT_NEAR(s.alfawt, kTwentyDegrees, 1e-11);
    EXPECT_NEAR(s.aw, 144, 1e-9);
}

// A mesh that finds no working pressure angle says so: the angle it keeps
// belongs to the pair solved before, and so does everything formed from it.
TEST(PairGeometry, RefusedMeshIsMarkedUnsolved)
{
    struct Case {
        const char* name;
        double z2, x1, x2, betaDeg;
        std::string message;
    };
    const Case cases[] = {
        {"manufacturingSumOfAnInternalPair", -43, -0.038, 0.164, 0,
         "Sum of Addendum Modification Coefficients (manufacturing) x0+x2 is greater than critical - negative "
         "manufacturing pressure angle "},
        {"sumOfAnInternalPair", -43, 0.3, 0.1, 0, kAboveCritical},
        {"sumOfAnExternalPair", 47, -0.8, -0.8, 0, kBelowCritical},
        {"noAngleForSoSteepAHelix", 47, 0, 0, 89, "Impossible gearing parameters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        GearPairState s = defaultPair();
        s.mt = s.mn;
        ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
        ASSERT_FALSE(s.meshUnsolved);
        const double before = s.alfawt;
        s.z2 = c.z2;
        s.gearKind = c.z2 < 0 ? 2 : 1;
        s.x1 = c.x1;
        s.x2 = c.x2;
        s.beta = c.betaDeg * std::numbers::pi / 180;
        s.mt = s.mn / std::cos(s.beta);
        ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
        EXPECT_TRUE(s.meshUnsolved);
        EXPECT_EQ(s.alfawt, before);
        EXPECT_EQ(r.countStartingWith(c.message), 1);
        // A sound pair again.
        s.x1 = s.x2 = 0;
        s.beta = 0;
        s.mt = s.mn;
        ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
        EXPECT_FALSE(s.meshUnsolved);
    }
}

// The guard of the main window on x1 + x2 judges the sum by the rack and
// helix angles as they are, before any recompute forms the new transverse
// angle.
TEST(PairGeometry, CriticalSumFollowsTheRackAngleBeforeTheRecompute)
{
    RecordingReporter r;
    GearPairState s = internalPair();
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    s.alfan = 10 * std::numbers::pi / 180;
    criticalAmcSum(s);
    const double alfat = s.alfan;
    EXPECT_NEAR(s.xlim, 22.0 / 2 * (std::tan(alfat) - alfat) / std::tan(s.alfan), 1e-15);
}

TEST(PairGeometry, InternalPairHasNegativeWheelDiameters)
{
    GearPairState s = internalPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.d2, -188, 1e-12);
    EXPECT_LT(s.db2, 0);
    EXPECT_NEAR(s.ad, -44, 1e-12);
    EXPECT_NEAR(s.aw, -44, 1e-9);
    EXPECT_NEAR(s.xlim, 0.45044, 5e-6);
}

TEST(PairGeometry, TypedTipDiametersSurvive)
{
    GearPairState s = defaultPair();
    s.da1 = 110;
    s.da1Given = true;
    s.x1 = 0.3;
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    EXPECT_EQ(s.da1, 110);
    EXPECT_NE(s.da2, 196);
}

}  // namespace
