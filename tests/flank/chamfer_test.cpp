#include "flank/chamfer.h"

#include "flank_support.h"
#include "model/gear_pair_state.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kDegree = kPi / 180;

double involute(double alpha) { return std::tan(alpha) - alpha; }

// Arc thickness on the diameter D of the tooth cut by a rack of normal flank
// angle alfaN shifted by x: D (sn / z + inv alfa at d - inv alfa at D).
double rackCutThickness(const GearPairState& s, double z, double x, double alfaN, double D)
{
    const double d = s.design.mn * z / std::cos(s.design.beta);
    const double alfaT = std::atan(std::tan(alfaN) / std::cos(s.design.beta));
    const double sn = kPi / 2 + 2 * x * std::tan(alfaN);
    return D * involuteHalfAngle(sn / z, alfaT, d * std::cos(alfaT), D);
}

TEST(Chamfer, DefaultToolOnTheDefaultPinion)
{
    RecordingReporter r;
    GearPairState s = solvedDefaultPair(r);
    s.design.gear(Gear::Pinion).tool.chamferOn = true;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_TRUE(s.design.gear(Gear::Pinion).tool.chamferOn);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).chamfer.xK, 0.47702, 5e-6);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).chamfer.dbK, 70.7107, 5e-5);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).chamfer.alfaKt, kPi / 4, 1e-15);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).dFa, 106.445, 5e-4);
    EXPECT_FALSE(s.results.gear(Gear::Pinion).chamfer.beyondTip);
    EXPECT_EQ(s.results.gear(Gear::Wheel).dFa, s.design.gear(Gear::Wheel).da);
}

// The chamfering edge and the main flank of the tool meet hFfP above its
// datum line; the tip form circle is where the two involutes they cut are
// equally thick, and above it the chamfer involute is the thinner one.
TEST(Chamfer, TipFormDiameterIsWhereBothInvolutesAreEquallyThick)
{
    struct Case {
        const char* name;
        Gear gear;
        double z, x, betaDeg, hFfP, edgeDeg;
    };
    const Case cases[] = {
        {"pinionDefault", Gear::Pinion, 25, 0, 0, 0.75, 45},
        {"pinionHelical", Gear::Pinion, 19, 0.3, 18, 0.6, 40},
        {"pinionSteepEdge", Gear::Pinion, 40, -0.2, 0, 0.6, 70},
        {"pinionShallowEdge", Gear::Pinion, 30, 0.4, 10, 0.5, 25},
        {"pinionEdgeBarelySteeper", Gear::Pinion, 25, 0, 0, 0.75, 20.2},
        {"wheelDefault", Gear::Wheel, 47, 0, 0, 0.75, 45},
        {"wheelShifted", Gear::Wheel, 83, 0.5, 12, 0.7, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        GearPairState s = defaultPair();
        s.design.betaDeg = c.betaDeg;
        s.design.beta = c.betaDeg * kDegree;
        GearDesign& gear = s.design.gear(c.gear);
        const GearResult& result = s.results.gear(c.gear);
        gear.z = c.z;
        gear.x = c.x;
        // A first recompute of the new pair, as before the chamfer is switched on.
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        gear.tool.hFfP0 = c.hFfP;
        gear.tool.alfaKP0 = c.edgeDeg * kDegree;
        gear.tool.chamferOn = true;
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        EXPECT_TRUE(r.messages.empty());
        ASSERT_FALSE(result.chamfer.beyondTip);
        ASSERT_LT(result.dFa, gear.da);
        ASSERT_GT(result.dFa, result.db);

        // Both flank lines of the tool pass through the point hFfP above the
        // datum line (half tooth widths in modules).
        const double xK = result.chamfer.xK;
        const double alfaKP = gear.tool.alfaKP0;
        EXPECT_NEAR(std::tan(s.design.alfan) * c.hFfP, (c.hFfP - (xK - gear.x)) * std::tan(alfaKP), 1e-12);

        const auto chamfer = [&](double D) { return rackCutThickness(s, gear.z, xK, alfaKP, D); };
        const auto main = [&](double D) { return rackCutThickness(s, gear.z, gear.x, s.design.alfan, D); };
        EXPECT_NEAR(chamfer(result.dFa), main(result.dFa), 1e-8);
        const double above = (result.dFa + gear.da) / 2;
        EXPECT_LT(chamfer(above), main(above));
        EXPECT_NEAR(chamferThickness(s.design, s.results, c.gear, r, above), chamfer(above), 1e-12);
    }
}

TEST(Chamfer, EdgeAtTheFlankAngleCoincidesWithTheInvolute)
{
    RecordingReporter r;
    GearPairState s = solvedDefaultPair(r);
    s.design.gear(Gear::Pinion).tool.chamferOn = true;
    s.design.gear(Gear::Pinion).tool.alfaKP0 = s.design.alfan;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.results.gear(Gear::Pinion).chamfer.xK, s.design.gear(Gear::Pinion).x, 1e-15);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).dFa, s.results.gear(Gear::Pinion).db, 1e-9);
    EXPECT_FALSE(s.results.gear(Gear::Pinion).chamfer.beyondTip);
}

TEST(Chamfer, StartAtTheTipIsNotCut)
{
    RecordingReporter r;
    GearPairState s = solvedDefaultPair(r);
    s.design.gear(Gear::Pinion).tool.chamferOn = true;
    s.design.gear(Gear::Pinion).tool.hFfP0 = 1.0;  // as high as the pinion's addendum
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(s.results.gear(Gear::Pinion).dFa, s.design.gear(Gear::Pinion).da);
    EXPECT_TRUE(s.results.gear(Gear::Pinion).chamfer.beyondTip);

    s.design.gear(Gear::Pinion).tool.hFfP0 = 0.75;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_LT(s.results.gear(Gear::Pinion).dFa, s.design.gear(Gear::Pinion).da);
    EXPECT_FALSE(s.results.gear(Gear::Pinion).chamfer.beyondTip);
}

// Direct backlash: a widened cutter thins chamfer and involute alike, so the
// tip form circle stays; regrinding thins only the involute, by the same
// angle at every diameter, and the crossing moves.
TEST(Chamfer, BacklashShareOfEachGear)
{
    struct Case {
        const char* name;
        bool regrind, both, pinionOnly, wheelOnly;
        double pinionShare, wheelShare;  // of the angular backlash jn / (cos alfan (d/2) cos beta)
    };
    const Case cases[] = {
        {"regrindPinionOnly", true, false, true, false, 0.5, 0},
        {"regrindBoth", true, true, false, false, 0.25, 0.25},
        {"regrindWheelOnly", true, false, false, true, 0, 0.5},
        {"widenPinionOnly", false, false, true, false, 0.5, 0},
        {"widenBoth", false, true, false, false, 0.25, 0.25},
    };
    RecordingReporter r;
    GearPairState plain = solvedDefaultPair(r);
    plain.design.gear(Gear::Pinion).tool.chamferOn = true;
    plain.design.gear(Gear::Wheel).tool.chamferOn = true;
    ASSERT_NO_FP_FAULT(runFlankSteps(plain, r));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = plain;
        s.design.backlash.jn = 0.3;
        s.design.backlash.technology = (c.regrind) ? ThinningTechnology::Regrinding : ThinningTechnology::WidenedCutter;
        s.design.backlash.thinned = (c.pinionOnly) ? ThinnedGear::Pinion
            : (c.wheelOnly) ? ThinnedGear::Wheel : ThinnedGear::Both;
        ASSERT_NO_FP_FAULT(prepareChamfer(s.design, s.results, s.results.gears, r));
        EXPECT_TRUE(r.messages.empty());
        for (Gear g : kBothGears) {
            const GearDesign& gear = s.design.gear(g);
            const double dFa = s.results.gear(g).dFa;
            const double share = g == Gear::Pinion ? c.pinionShare : c.wheelShare;
            const double plainDFa = plain.results.gear(g).dFa;
            if (share == 0 || !c.regrind) {
                EXPECT_NEAR(dFa, plainDFa, 1e-9);
                continue;
            }
            EXPECT_GT(dFa, plainDFa);  // the chamfer now meets a thinner involute higher up
            const double d = s.design.mn * gear.z / std::cos(s.design.beta);
            const double angle = s.design.backlash.jn / (std::cos(s.design.alfan) * (d / 2) * std::cos(s.design.beta)) * share;
            EXPECT_NEAR(rackCutThickness(s, gear.z, s.results.gear(g).chamfer.xK, gear.tool.alfaKP0, dFa),
                rackCutThickness(s, gear.z, gear.x, s.design.alfan, dFa) - angle * dFa, 1e-9);
        }
    }
}

TEST(Chamfer, InternalPairHasNoWheelChamfer)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.design.gear(Gear::Wheel).z = -47;
    s.design.gear(Gear::Wheel).da = -188;
    s.design.kind = GearKind::Internal;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    s.design.gear(Gear::Pinion).tool.chamferOn = true;
    s.design.gear(Gear::Wheel).tool.chamferOn = true;
    ASSERT_NO_FP_FAULT(prepareChamfer(s.design, s.results, s.results.gears, r));
    EXPECT_EQ(s.results.gear(Gear::Wheel).dFa, s.design.gear(Gear::Wheel).da);
    EXPECT_FALSE(s.results.gear(Gear::Wheel).chamfer.beyondTip);
    EXPECT_LT(s.results.gear(Gear::Pinion).dFa, s.design.gear(Gear::Pinion).da);
}

// Built from a chosen crossing radius: the offset of the two involutes there
// must give that radius back.
TEST(InvoluteIntersection, ReturnsTheChosenCrossing)
{
    struct Case {
        const char* name;
        double dbA, dbB, diameter;
    };
    const Case cases[] = {
        {"chamferLike", 70.7107, 93.9693, 106.4},
        {"protuberanceLike", 93.9693, 95.548, 96.1},
        {"farOut", 40, 50, 120},
        {"closeBaseCircles", 100, 100.5, 100.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double alfaA = std::acos(c.dbA / c.diameter);
        const double alfaB = std::acos(c.dbB / c.diameter);
        const double offset = involute(alfaA) - involute(alfaB);
        double found = 0;
        ASSERT_NO_FP_FAULT(found = involuteIntersection(c.dbA, c.dbB, offset));
        // The inverse involute settles the angle to 1e-11 rad.
        EXPECT_NEAR(found, c.diameter, 1e-8);
    }
}

// A negative offset: the outline of A is the thinner one wherever both
// exist, so they meet no higher than the start of A. A chamfer so thin cuts
// the whole involute, and the recompute switches it off; no message.
TEST(InvoluteIntersection, NegativeOffsetMeetsAtTheStartOfTheThinnerInvolute)
{
    double found = -1;
    ASSERT_NO_FP_FAULT(found = involuteIntersection(70, 94, -0.5));
    EXPECT_EQ(found, 70);

    // As a chamfering edge that leaves the flank far below the datum line.
    RecordingReporter r;
    GearPairState chamfered = solvedDefaultPair(r);
    chamfered.design.gear(Gear::Pinion).tool.chamferOn = true;
    chamfered.design.gear(Gear::Pinion).tool.hFfP0 = -2;
    ASSERT_NO_FP_FAULT(runFlankSteps(chamfered, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_FALSE(chamfered.design.gear(Gear::Pinion).tool.chamferOn);
    EXPECT_EQ(chamfered.results.gear(Gear::Pinion).dFa, chamfered.design.gear(Gear::Pinion).da);
}

}  // namespace

namespace {

// Nearly parallel involutes: a chamfering edge barely steeper than the
// flank meets the main involute at a flat angle, where the crossing moves
// a long way for a small change of either involute. The crossing found
// must still be the root of its equation.
TEST(InvoluteIntersection, AgreesWithALongDoubleBisectionForNearlyParallelInvolutes)
{
    struct Case {
        const char* name;
        double edgeAboveFlank;  // rad
    };
    const Case cases[] = {
        {"edge 1e-7 above", 1e-7},
        {"edge 1e-6 above", 1e-6},
        {"edge 1e-5 above", 1e-5},
        {"edge 1e-3 above", 1e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        GearPairState s = solvedDefaultPair(r);
        s.design.gear(Gear::Pinion).tool.chamferOn = true;
        s.design.gear(Gear::Pinion).tool.alfaKP0 = s.design.alfan + c.edgeAboveFlank;
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        EXPECT_TRUE(r.messages.empty());

        // The two involutes are equally thick where their half angles
        // psi + inv alfa(reference) - inv alfa(r) agree: the offset c is the
        // difference of psi + inv alfa(reference), worked out in long double
        // from the inputs.
        const Real alfan = s.design.alfan;
        const Real alfaKP = s.design.gear(Gear::Pinion).tool.alfaKP0;
        const Real cosBeta = std::cos(Real(s.design.beta));
        const Real alfat = std::atan(std::tan(alfan) / cosBeta);
        const Real alfaKt = std::atan(std::tan(alfaKP) / cosBeta);
        const Real d = Real(s.design.mn) * s.design.gear(Gear::Pinion).z / cosBeta;
        const Real xK = (1 - std::tan(alfan) / std::tan(alfaKP)) * Real(s.design.gear(Gear::Pinion).tool.hFfP0) + s.design.gear(Gear::Pinion).x;
        const Real psiK = (std::acos(Real(-1)) + 4 * xK * std::tan(alfaKP)) / (2 * Real(s.design.gear(Gear::Pinion).z));
        const Real psiM = (std::acos(Real(-1)) + 4 * Real(s.design.gear(Gear::Pinion).x) * std::tan(alfan)) / (2 * Real(s.design.gear(Gear::Pinion).z));
        const Real offset = (psiK + involuteL(alfaKt)) - (psiM + involuteL(alfat));
        const Real rbK = d * std::cos(alfaKt) / 2;
        const Real rb = d * std::cos(alfat) / 2;

        // The solve itself, on the same double inputs, to the reference's own accuracy.
        const double rounded = static_cast<double>(offset);
        double found = 0;
        ASSERT_NO_FP_FAULT(found = involuteIntersection(2 * double(rbK), 2 * double(rb), rounded));
        const Real reference = 2 * crossingByBisection(double(rbK), double(rb), rounded);
        ASSERT_GT(reference, 2 * double(rb));  // the involutes do cross
        EXPECT_NEAR(found, reference, 1e-9);

        // The tip form circle of the chain, whose offset is formed in doubles.
        const Real chain = 2 * crossingByBisection(rbK, rb, offset);
        if (chain < s.design.gear(Gear::Pinion).da) {
            EXPECT_FALSE(s.results.gear(Gear::Pinion).chamfer.beyondTip);
            EXPECT_NEAR(s.results.gear(Gear::Pinion).dFa, chain, 1e-6);
        } else {
            EXPECT_TRUE(s.results.gear(Gear::Pinion).chamfer.beyondTip);
            EXPECT_EQ(s.results.gear(Gear::Pinion).dFa, s.design.gear(Gear::Pinion).da);
        }
    }
}

// The smallest edge angle the tool dialog accepts, on the default pinion.
TEST(Chamfer, EdgeBarelySteeperThanTheFlankStillCutsTheTip)
{
    RecordingReporter r;
    GearPairState s = solvedDefaultPair(r);
    s.design.gear(Gear::Pinion).tool.chamferOn = true;
    s.design.gear(Gear::Pinion).tool.alfaKP0 = s.design.alfan + 1.01e-7;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_NEAR(s.results.gear(Gear::Pinion).dFa, 107.274, 5e-4);
    EXPECT_FALSE(s.results.gear(Gear::Pinion).chamfer.beyondTip);
}

}  // namespace
