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
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.results.gear(Gear::Pinion).d, 100, 1e-12);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).d, 188, 1e-12);
    EXPECT_NEAR(s.results.pair.ad, 144, 1e-12);
    EXPECT_NEAR(s.results.mesh.aw, 144, 1e-9);
    EXPECT_NEAR(s.results.mesh.alfawt, kTwentyDegrees, 1e-11);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).db, 93.9693, 5e-5);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).db, 188 * std::cos(kTwentyDegrees), 1e-12);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).dw, 100, 1e-8);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).df, 90, 1e-12);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).df, 178, 1e-12);
    EXPECT_NEAR(s.design.gear(Gear::Pinion).da, 108, 1e-8);
    EXPECT_NEAR(s.design.gear(Gear::Wheel).da, 196, 1e-8);
    EXPECT_NEAR(s.results.mesh.xlim, -1.47418, 5e-6);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).sn, std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).haFlank0, 1.25 - (1 - std::sin(kTwentyDegrees)) * 0.38, 1e-15);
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
        s.design.gear(Gear::Pinion).z = c.z1;
        s.design.gear(Gear::Wheel).z = c.z2;
        s.design.gear(Gear::Pinion).x = c.x1;
        s.design.gear(Gear::Wheel).x = c.x2;
        setBeta(s, c.betaDeg);
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
        EXPECT_TRUE(r.messages.empty()) << c.name;
        const double expected = inv(s.results.pair.alfat) + 2 * std::tan(s.design.alfan) * (c.x1 + c.x2) / (c.z1 + c.z2);
        EXPECT_NEAR(inv(s.results.mesh.alfawt), expected, 1e-11) << c.name;
        EXPECT_NEAR(s.results.mesh.aw * std::cos(s.results.mesh.alfawt), s.results.pair.ad * std::cos(s.results.pair.alfat), 1e-9) << c.name;
        const GearResult& pinion = s.results.gear(Gear::Pinion);
        const GearResult& wheel = s.results.gear(Gear::Wheel);
        // Equal base pitch on both gears, and both working pitch circles meet at aw.
        EXPECT_NEAR(pinion.db / c.z1, wheel.db / c.z2, 1e-12) << c.name;
        EXPECT_NEAR((pinion.dw + wheel.dw) / 2, s.results.mesh.aw, 1e-9) << c.name;
        // The clearance under each tip is its factor times mn.
        for (Gear g : kBothGears) {
            const double clearance = s.results.mesh.aw - s.design.gear(g).da / 2 - s.results.gear(mate(g)).df / 2;
            EXPECT_NEAR(clearance, s.design.gear(g).c * s.design.mn, 1e-9) << c.name << " " << gearNumber(g);
        }
    }
}

TEST(PairGeometry, WheelWithAsManyInternalTeethAsThePinion)
{
    GearPairState s = defaultPair();
    s.design.gear(Gear::Wheel).z = -25;
    s.design.cutter.z0 = 20;
    s.design.gear(Gear::Pinion).x = 0.2;
    s.design.gear(Gear::Wheel).x = 0.1;
    s.design.kind = GearKind::Internal;
    s.results.pair.mt = s.design.mn;
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
    EXPECT_EQ(s.results.mesh.alfawt, std::numbers::pi / 2);
    EXPECT_NEAR(s.results.mesh.aw, std::sin(s.results.pair.alfat) * 0.3 * 4, 1e-15);
    EXPECT_EQ(s.results.gear(Gear::Pinion).dw, 1e20);
    EXPECT_EQ(s.results.gear(Gear::Wheel).dw, -1e20);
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
        s.design.gear(Gear::Wheel).z = c.z2;
        s.design.cutter.z0 = 20;
        s.design.gear(Gear::Pinion).x = c.sum;
        s.design.gear(Gear::Wheel).x = 0;
        s.design.kind = GearKind::Internal;
        s.results.pair.mt = s.design.mn;
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
        EXPECT_TRUE(r.messages.empty());
        const double ownAw = std::sin(s.results.pair.alfat) * c.sum * s.design.mn;
        if (c.degenerate) {
            EXPECT_EQ(s.results.mesh.alfawt, std::numbers::pi / 2);
            EXPECT_NEAR(s.results.mesh.aw, ownAw, 1e-15);
            EXPECT_EQ(s.results.gear(Gear::Pinion).dw, 1e20);
            EXPECT_EQ(s.results.gear(Gear::Wheel).dw, -1e20);
        } else {
            const double expected = inv(s.results.pair.alfat) + 2 * std::tan(s.design.alfan) * c.sum / (s.design.gear(Gear::Pinion).z + c.z2);
            EXPECT_NEAR(inv(s.results.mesh.alfawt), expected, 1e-11);
            EXPECT_LT(s.results.mesh.alfawt, std::numbers::pi / 2);
            EXPECT_NEAR(s.results.mesh.aw * std::cos(s.results.mesh.alfawt), s.results.pair.ad * std::cos(s.results.pair.alfat), 1e-12);
            EXPECT_NEAR((s.results.gear(Gear::Pinion).dw + s.results.gear(Gear::Wheel).dw) / 2, s.results.mesh.aw, 1e-9);
            // Next to the pair's own formulas: the centre distance differs by
            // (z1 + z2) mn (inv alfat + pi/2) cos alfat / (2 cos beta) from theirs.
            EXPECT_NEAR(s.results.mesh.aw, ownAw, std::abs(s.design.gear(Gear::Pinion).z + c.z2) * s.design.mn);
        }
    }
}

// The mesh solved on its own, right after the helix angle changed (the
// main window's return to zero backlash does so before the recompute),
// uses the transverse angle of that helix angle.
TEST(PairGeometry, MeshSolvedOnItsOwnFollowsTheHelixAngle)
{
    GearPairState s = defaultPair();
    s.design.beta = 89.9 * std::numbers::pi / 180;
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
    // So steep a helix puts the transverse angle beyond the solver's 1.5 rad.
    EXPECT_EQ(r.count("Impossible gearing parameters"), 1);
    r.clear();
    s.design.beta = 0;
    ASSERT_NO_FP_FAULT(solveMesh(s.design, s.results, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.results.pair.alfat, kTwentyDegrees, 1e-15);
    EXPECT_NEAR(s.results.mesh.alfawt, kTwentyDegrees, 1e-11);
    EXPECT_NEAR(s.results.mesh.aw, 144, 1e-9);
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
        s.results.pair.mt = s.design.mn;
        ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
        ASSERT_FALSE(s.results.mesh.meshUnsolved);
        const double before = s.results.mesh.alfawt;
        s.design.gear(Gear::Wheel).z = c.z2;
        s.design.kind = c.z2 < 0 ? GearKind::Internal : GearKind::External;
        s.design.gear(Gear::Pinion).x = c.x1;
        s.design.gear(Gear::Wheel).x = c.x2;
        s.design.beta = c.betaDeg * std::numbers::pi / 180;
        s.results.pair.mt = s.design.mn / std::cos(s.design.beta);
        ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
        EXPECT_TRUE(s.results.mesh.meshUnsolved);
        EXPECT_EQ(s.results.mesh.alfawt, before);
        EXPECT_EQ(r.countStartingWith(c.message), 1);
        // A sound pair again.
        s.design.gear(Gear::Pinion).x = s.design.gear(Gear::Wheel).x = 0;
        s.design.beta = 0;
        s.results.pair.mt = s.design.mn;
        ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
        EXPECT_FALSE(s.results.mesh.meshUnsolved);
    }
}

// The guard of the main window on x1 + x2 judges the sum by the rack and
// helix angles as they are, before any recompute forms the new transverse
// angle.
TEST(PairGeometry, CriticalSumFollowsTheRackAngleBeforeTheRecompute)
{
    RecordingReporter r;
    GearPairState s = internalPair();
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
    s.design.alfan = 10 * std::numbers::pi / 180;
    s.results.mesh.xlim = criticalAmcSum(s.design);
    const double alfat = s.design.alfan;
    EXPECT_NEAR(s.results.mesh.xlim, 22.0 / 2 * (std::tan(alfat) - alfat) / std::tan(s.design.alfan), 1e-15);
}

TEST(PairGeometry, InternalPairHasNegativeWheelDiameters)
{
    GearPairState s = internalPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.results.gear(Gear::Wheel).d, -188, 1e-12);
    EXPECT_LT(s.results.gear(Gear::Wheel).db, 0);
    EXPECT_NEAR(s.results.pair.ad, -44, 1e-12);
    EXPECT_NEAR(s.results.mesh.aw, -44, 1e-9);
    EXPECT_NEAR(s.results.mesh.xlim, 0.45044, 5e-6);
}

TEST(PairGeometry, TypedTipDiametersSurvive)
{
    GearPairState s = defaultPair();
    s.design.gear(Gear::Pinion).da = 110;
    s.design.gear(Gear::Pinion).daGiven = true;
    s.design.gear(Gear::Pinion).x = 0.3;
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
    EXPECT_EQ(s.design.gear(Gear::Pinion).da, 110);
    EXPECT_NE(s.design.gear(Gear::Wheel).da, 196);
}

}  // namespace
