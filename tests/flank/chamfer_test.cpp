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
    const double d = s.mn * z / std::cos(s.beta);
    const double alfaT = std::atan(std::tan(alfaN) / std::cos(s.beta));
    const double sn = kPi / 2 + 2 * x * std::tan(alfaN);
    return D * involuteHalfAngle(sn / z, alfaT, d * std::cos(alfaT), D);
}

struct GearView {
    double z, x, db, da, dFa, xK, alfaKP, hFfP;
    bool beyondTip;
};

GearView view(const GearPairState& s, Gear gear)
{
    if (gear == Gear::Pinion)
        return {s.z1, s.x1, s.db1, s.da1, s.dFa1, s.xK1, s.alfaKP01, s.hFfP01, s.chamferBeyondTip1};
    return {s.z2, s.x2, s.db2, s.da2, s.dFa2, s.xK2, s.alfaKP02, s.hFfP02, s.chamferBeyondTip2};
}

TEST(Chamfer, DefaultToolOnTheDefaultPinion)
{
    RecordingReporter r;
    GearPairState s = solvedDefaultPair(r);
    s.chamferOn1 = true;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_TRUE(s.chamferOn1);
    EXPECT_NEAR(s.xK1, 0.47702, 5e-6);
    EXPECT_NEAR(s.dbK1, 70.7107, 5e-5);
    EXPECT_NEAR(s.alfaKt1, kPi / 4, 1e-15);
    EXPECT_NEAR(s.dFa1, 106.445, 5e-4);
    EXPECT_FALSE(s.chamferBeyondTip1);
    EXPECT_EQ(s.dFa2, s.da2);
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
        s.betaDeg = c.betaDeg;
        s.beta = c.betaDeg * kDegree;
        (c.gear == Gear::Pinion ? s.z1 : s.z2) = c.z;
        (c.gear == Gear::Pinion ? s.x1 : s.x2) = c.x;
        // A first recompute of the new pair, as before the chamfer is switched on.
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        if (c.gear == Gear::Pinion) {
            s.hFfP01 = c.hFfP;
            s.alfaKP01 = c.edgeDeg * kDegree;
            s.chamferOn1 = true;
        } else {
            s.hFfP02 = c.hFfP;
            s.alfaKP02 = c.edgeDeg * kDegree;
            s.chamferOn2 = true;
        }
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        EXPECT_TRUE(r.messages.empty());
        const GearView g = view(s, c.gear);
        ASSERT_FALSE(g.beyondTip);
        ASSERT_LT(g.dFa, g.da);
        ASSERT_GT(g.dFa, g.db);

        // Both flank lines of the tool pass through the point hFfP above the
        // datum line (half tooth widths in modules).
        EXPECT_NEAR(std::tan(s.alfan) * g.hFfP, (g.hFfP - (g.xK - g.x)) * std::tan(g.alfaKP), 1e-12);

        const auto chamfer = [&](double D) { return rackCutThickness(s, g.z, g.xK, g.alfaKP, D); };
        const auto main = [&](double D) { return rackCutThickness(s, g.z, g.x, s.alfan, D); };
        EXPECT_NEAR(chamfer(g.dFa), main(g.dFa), 1e-8);
        const double above = (g.dFa + g.da) / 2;
        EXPECT_LT(chamfer(above), main(above));
        const double ownThickness =
            c.gear == Gear::Pinion ? chamferThickness1(s, r, above) : chamferThickness2(s, r, above);
        EXPECT_NEAR(ownThickness, chamfer(above), 1e-12);
    }
}

TEST(Chamfer, EdgeAtTheFlankAngleCoincidesWithTheInvolute)
{
    RecordingReporter r;
    GearPairState s = solvedDefaultPair(r);
    s.chamferOn1 = true;
    s.alfaKP01 = s.alfan;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.xK1, s.x1, 1e-15);
    EXPECT_NEAR(s.dFa1, s.db1, 1e-9);
    EXPECT_FALSE(s.chamferBeyondTip1);
}

TEST(Chamfer, StartAtTheTipIsNotCut)
{
    RecordingReporter r;
    GearPairState s = solvedDefaultPair(r);
    s.chamferOn1 = true;
    s.hFfP01 = 1.0;  // as high as the pinion's addendum
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(s.dFa1, s.da1);
    EXPECT_TRUE(s.chamferBeyondTip1);

    s.hFfP01 = 0.75;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_LT(s.dFa1, s.da1);
    EXPECT_FALSE(s.chamferBeyondTip1);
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
    plain.chamferOn1 = true;
    plain.chamferOn2 = true;
    ASSERT_NO_FP_FAULT(runFlankSteps(plain, r));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = plain;
        s.jn = 0.3;
        s.regrindInvolute = c.regrind;
        s.weakenBoth = c.both;
        s.weakenPinion = c.pinionOnly;
        s.weakenWheel = c.wheelOnly;
        ASSERT_NO_FP_FAULT(prepareChamfer(s, r));
        EXPECT_TRUE(r.messages.empty());
        for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
            const GearView g = view(s, gear);
            const double share = gear == Gear::Pinion ? c.pinionShare : c.wheelShare;
            const double plainDFa = view(plain, gear).dFa;
            if (share == 0 || !c.regrind) {
                EXPECT_NEAR(g.dFa, plainDFa, 1e-9);
                continue;
            }
            EXPECT_GT(g.dFa, plainDFa);  // the chamfer now meets a thinner involute higher up
            const double d = s.mn * g.z / std::cos(s.beta);
            const double angle = s.jn / (std::cos(s.alfan) * (d / 2) * std::cos(s.beta)) * share;
            EXPECT_NEAR(rackCutThickness(s, g.z, g.xK, g.alfaKP, g.dFa),
                        rackCutThickness(s, g.z, g.x, s.alfan, g.dFa) - angle * g.dFa, 1e-9);
        }
    }
}

TEST(Chamfer, InternalPairHasNoWheelChamfer)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.z2 = -47;
    s.da2 = -188;
    s.gearKind = 2;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    s.chamferOn1 = true;
    s.chamferOn2 = true;
    ASSERT_NO_FP_FAULT(prepareChamfer(s, r));
    EXPECT_EQ(s.dFa2, s.da2);
    EXPECT_FALSE(s.chamferBeyondTip2);
    EXPECT_LT(s.dFa1, s.da1);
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
        RecordingReporter r;
        GearPairState s = defaultPair();
        s.alfat = s.alfan;
        const double alfaA = std::acos(c.dbA / c.diameter);
        const double alfaB = std::acos(c.dbB / c.diameter);
        const double offset = involute(alfaA) - involute(alfaB);
        double found = 0;
        ASSERT_NO_FP_FAULT(found = involuteIntersection(s, r, c.dbA, c.dbB, offset));
        EXPECT_TRUE(r.messages.empty());
        // The inverse involute settles the angle to 1e-11 rad.
        EXPECT_NEAR(found, c.diameter, 1e-8);
    }
}

// A negative offset: the outline of A is the thinner one wherever both
// exist, so they meet no higher than the start of A. A chamfer so thin cuts
// the whole involute, and the recompute switches it off; no message.
TEST(InvoluteIntersection, NegativeOffsetMeetsAtTheStartOfTheThinnerInvolute)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.alfat = s.alfan;
    double found = -1;
    ASSERT_NO_FP_FAULT(found = involuteIntersection(s, r, 70, 94, -0.5));
    EXPECT_EQ(found, 70);
    EXPECT_TRUE(r.messages.empty());

    // As a chamfering edge that leaves the flank far below the datum line.
    GearPairState chamfered = solvedDefaultPair(r);
    chamfered.chamferOn1 = true;
    chamfered.hFfP01 = -2;
    ASSERT_NO_FP_FAULT(runFlankSteps(chamfered, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_FALSE(chamfered.chamferOn1);
    EXPECT_EQ(chamfered.dFa1, chamfered.da1);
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
        s.chamferOn1 = true;
        s.alfaKP01 = s.alfan + c.edgeAboveFlank;
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        EXPECT_TRUE(r.messages.empty());

        // The two involutes are equally thick where their half angles
        // psi + inv alfa(reference) - inv alfa(r) agree: the offset c is the
        // difference of psi + inv alfa(reference), worked out in long double
        // from the inputs.
        const Real alfan = s.alfan;
        const Real alfaKP = s.alfaKP01;
        const Real cosBeta = std::cos(Real(s.beta));
        const Real alfat = std::atan(std::tan(alfan) / cosBeta);
        const Real alfaKt = std::atan(std::tan(alfaKP) / cosBeta);
        const Real d = Real(s.mn) * s.z1 / cosBeta;
        const Real xK = (1 - std::tan(alfan) / std::tan(alfaKP)) * Real(s.hFfP01) + s.x1;
        const Real psiK = (std::acos(Real(-1)) + 4 * xK * std::tan(alfaKP)) / (2 * Real(s.z1));
        const Real psiM = (std::acos(Real(-1)) + 4 * Real(s.x1) * std::tan(alfan)) / (2 * Real(s.z1));
        const Real offset = (psiK + involuteL(alfaKt)) - (psiM + involuteL(alfat));
        const Real rbK = d * std::cos(alfaKt) / 2;
        const Real rb = d * std::cos(alfat) / 2;

        // The solve itself, on the same double inputs, to the reference's own accuracy.
        const double rounded = static_cast<double>(offset);
        double found = 0;
        ASSERT_NO_FP_FAULT(found = involuteIntersection(s, r, 2 * double(rbK), 2 * double(rb), rounded));
        const Real reference = 2 * crossingByBisection(double(rbK), double(rb), rounded);
        ASSERT_GT(reference, 2 * double(rb));  // the involutes do cross
        EXPECT_NEAR(found, reference, 1e-9);

        // The tip form circle of the chain, whose offset is formed in doubles.
        const Real chain = 2 * crossingByBisection(rbK, rb, offset);
        if (chain < s.da1) {
            EXPECT_FALSE(s.chamferBeyondTip1);
            EXPECT_NEAR(s.dFa1, chain, 1e-6);
        } else {
            EXPECT_TRUE(s.chamferBeyondTip1);
            EXPECT_EQ(s.dFa1, s.da1);
        }
    }
}

// The smallest edge angle the tool dialog accepts, on the default pinion.
TEST(Chamfer, EdgeBarelySteeperThanTheFlankStillCutsTheTip)
{
    RecordingReporter r;
    GearPairState s = solvedDefaultPair(r);
    s.chamferOn1 = true;
    s.alfaKP01 = s.alfan + 1.01e-7;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_NEAR(s.dFa1, 107.274, 5e-4);
    EXPECT_FALSE(s.chamferBeyondTip1);
}

}  // namespace
