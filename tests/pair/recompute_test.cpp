#include "cutter/shaper_cutter.h"
#include "flank/chamfer.h"
#include "flank/tool_parameters.h"
#include "model/gear_pair_state.h"
#include "model/involute.h"
#include "pair/contact_ratio.h"
#include "pair/random_pairs.h"
#include "pair/recompute.h"
#include "support/default_pairs.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"
#include "support/state_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <tuple>

using namespace trovana;
using trovana::testing::RecordingReporter;
using trovana::testing::differingFields;
using namespace trovana::testing;

namespace {

constexpr double kPiValue = std::numbers::pi;
const std::string kManufacturingAboveCritical
    = "Sum of Addendum Modification Coefficients (manufacturing) x0+x2 is greater than critical - negative "
      "manufacturing pressure angle ";


// The default pair made internal as typing z2 = -47 makes it: the shifts
// are cleared and the wheel root radius becomes 0.
GearPairState internalDefaultPair(Reporter& r, double rof2 = 0)
{
    GearPairState s = defaultPair();
    s.z2 = -47;
    s.gearKind = 2;
    s.rof2 = rof2;
    EXPECT_NO_FP_FAULT(applyInternal(s, r));
    return s;
}

// The transverse contact ratio read off the line of action: t is the
// distance from the pinion's base tangency point T1. A pinion point at
// radius r lies at t = sqrt(r^2 - rb1^2); a wheel point at
// t = |a| sin alfa -/+ sqrt(r^2 - rb2^2) (external / internal wheel).
// Contact runs from the later of the wheel tip and the pinion's root form
// circle to the earlier of the pinion tip and the wheel's root form circle.
double contactRatioOnLineOfAction(const GearPairState& s)
{
    const double rb1 = s.db1 / 2;
    const double rb2 = std::abs(s.db2) / 2;
    const double t1t2 = std::abs(s.a) * std::sin(s.alfawtActual);
    const auto onPinion = [&](double d) { return std::sqrt(d * d / 4 - rb1 * rb1); };
    const auto onWheel = [&](double d) {
        const double fromT2 = std::sqrt(d * d / 4 - rb2 * rb2);
        return s.gearKind == 2 ? fromT2 - t1t2 : t1t2 - fromT2;
    };
    const double start = std::max(onWheel(std::min(std::abs(s.da2), std::abs(s.dFa2))), onPinion(s.dFf1));
    const double end = std::min(onPinion(std::min(s.da1, s.dFa1)), onWheel(std::abs(s.dFf2)));
    return (end - start) / s.pbt;
}

TEST(RecomputePair, DefaultPair)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(s.gearKind, 1);
    EXPECT_NEAR(s.mt, 4, 1e-15);
    EXPECT_NEAR(s.pt, 12.566, 5e-4);
    EXPECT_NEAR(s.pbt, 11.8085, 5e-5);
    EXPECT_NEAR(s.tau1, 0.25133, 5e-6);
    EXPECT_NEAR(s.tau2, 0.13368, 5e-6);
    EXPECT_NEAR(s.toothDepth, 9, 1e-9);
    EXPECT_NEAR(s.rackTipCentreU1, 1.5064, 5e-5);
    EXPECT_NEAR(s.rackTipCentreU2, 1.5064, 5e-5);
    EXPECT_NEAR(s.rackTipCentreV1, -0.87, 1e-15);
    EXPECT_NEAR(s.rackTipCentreV2, -0.87, 1e-15);
    EXPECT_EQ(s.dFa1, s.da1);
    EXPECT_EQ(s.dFa2, s.da2);
    EXPECT_FALSE(s.undercut1);
    EXPECT_FALSE(s.undercut2);
    // Base pitch on the base circles of both gears.
    EXPECT_NEAR(s.pbt, kPiValue * s.db1 / s.z1, 1e-12);
    EXPECT_NEAR(s.pbt, kPiValue * s.db2 / s.z2, 1e-12);

    ASSERT_NO_FP_FAULT(computeContactRatio(s));
    EXPECT_GT(s.epsilonAlfa, 1);
    EXPECT_NEAR(s.epsilonAlfa, contactRatioOnLineOfAction(s), 1e-9);
}

// The crest rounding of a rack tool touches its tip line and its straight
// flank. In the rolling-line frame the flank's datum line lies `shift`
// above the rolling line, the tip line `addendum` below the datum, and the
// flank runs at u = pi/4 + h tan(flank angle) at the depth h below the datum.
TEST(RecomputePair, CrestCentresTouchTipAndFlank)
{
    struct Case {
        const char* name;
        double ha2, c2, rof1, x1, rof2, x2;
        bool protuberance;
    };
    const Case cases[] = {
        {"default", 1, 0.25, 0.38, 0, 0.38, 0, false},
        {"sharpTools", 1, 0.25, 0, 0.2, 0, -0.1, false},
        {"deepTool", 1.2, 0.3, 0.2, 0.4, 0.3, 0.1, false},
        {"protuberance", 1, 0.25, 0.38, 0.1, 0.38, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = defaultPair();
        s.ha2 = c.ha2;
        s.c2 = c.c2;
        s.haP01 = s.toolHaP01 = c.ha2 + c.c2;
        s.rof1 = s.toolRhoaP01 = c.rof1;
        s.x1 = c.x1;
        s.rof2 = s.toolRhoaP02 = c.rof2;
        s.x2 = c.x2;
        s.protuberanceOn1 = c.protuberance;
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(recomputePair(s, r));
        EXPECT_TRUE(r.messages.empty());

        struct Tool {
            double u, v, angle, addendum, rho, shift;
        };
        const Tool tools[] = {
            {s.rackTipCentreU1, s.rackTipCentreV1, s.alfan, s.haP01, s.rof1, s.x1},
            {s.rackTipCentreU2, s.rackTipCentreV2, s.alfan, s.haP02, s.rof2, s.x2},
            {s.protTipCentreU1, s.protTipCentreV1, s.alfaprP01, s.haPpr01, s.toolRhoaP01, s.xpr1 + s.x1},
        };
        for (const Tool& t : tools) {
            EXPECT_NEAR(t.v - (t.shift - t.addendum), t.rho, 1e-12);
            const double depth = t.shift - t.v;
            EXPECT_NEAR((t.u - kPiValue / 4 - depth * std::tan(t.angle)) * std::cos(t.angle), t.rho, 1e-12);
        }
        if (c.protuberance) {
            EXPECT_NEAR(s.haPpr01, s.toolHaP01 + s.xpr1, 1e-15);
            // The protuberance changes the flank, not the depth of the tip.
            EXPECT_NEAR(s.protTipCentreV1, s.rackTipCentreV1, 1e-12);
        }
    }
}

// Typing z2 = -47 into the default pair: the wheel is internal before the
// geometry runs, so its root is the circle cut by the shaper cutter.
TEST(RecomputePair, InternalDefaultPair)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.z2 = -47;
    s.rof2 = 0;
    s.x2 = 0.1;
    ASSERT_EQ(s.gearKind, 1);
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    EXPECT_EQ(s.gearKind, 2);
    EXPECT_NEAR(s.df2, 2 * s.a0 - s.da0, 1e-12);
    EXPECT_NEAR(s.sn2, kPiValue / 2 - 2 * 0.1 * std::tan(s.alfan), 1e-15);
    EXPECT_NEAR(s.st2mm, s.sn2 * s.mn, 1e-15);
    EXPECT_NEAR(s.tau2, 2 * kPiValue / 47, 1e-15);
    EXPECT_TRUE(r.messages.empty());

    GearPairState sharp = internalDefaultPair(r);
    EXPECT_NEAR(sharp.alfaw0, sharp.alfat, 1e-10);
    EXPECT_NEAR(sharp.a0, -24, 1e-8);
    EXPECT_NEAR(sharp.da0, 150, 1e-12);
    EXPECT_NEAR(sharp.df2, -198, 1e-8);
    EXPECT_NEAR(sharp.sat0, 1.972, 5e-4);
    EXPECT_NEAR(sharp.aw, -44, 1e-8);
    EXPECT_NEAR(sharp.da1, 108, 1e-8);
    EXPECT_NEAR(sharp.da2, -180, 1e-8);
    EXPECT_NEAR(sharp.toothDepth, (sharp.db2 - sharp.df2) / 2, 1e-12);
    EXPECT_NEAR(sharp.sn2, kPiValue / 2, 1e-15);

    GearPairState full = sharp;
    ASSERT_NO_FP_FAULT(computeFullRounding(full, r));
    EXPECT_NEAR(full.rhoA0, 0.4022, 5e-5);

    GearPairState rounded = internalDefaultPair(r, 0.38);
    EXPECT_NEAR(rounded.dF0, 148.340, 5e-4);
    EXPECT_NEAR(rounded.ca0, 0.830, 5e-4);
    EXPECT_NEAR(rounded.dFf2, -196.028, 5e-4);
    EXPECT_NEAR(std::cos(rounded.alfaFfGen2), rounded.db2 / rounded.dFf2, 1e-12);
    EXPECT_TRUE(r.messages.empty());

    ASSERT_NO_FP_FAULT(computeContactRatio(rounded));
    EXPECT_GT(rounded.epsilonAlfa, 1);
    EXPECT_NEAR(rounded.epsilonAlfa, contactRatioOnLineOfAction(rounded), 1e-9);
}

// x0 + x2 above x0lim: the manufacturing mesh has no positive working
// pressure angle. a0 is not updated, the tip rounding keeps its results,
// and the message comes once however often the pair is recomputed.
TEST(RecomputePair, ManufacturingSumAboveCritical)
{
    RecordingReporter r;
    GearPairState s = internalDefaultPair(r, 0.38);
    const GearPairState before = s;
    s.x0 = s.x0lim + 0.1;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FP_FAULT(recomputePair(s, r));
        EXPECT_EQ(s.a0, before.a0);
        EXPECT_NEAR(s.df2, before.df2 - (s.da0 - before.da0), 1e-12);
    }
    s.rhoA0 = 0.2;
    ASSERT_NO_FP_FAULT(computeTipRounding(s, r));
    ASSERT_NO_FP_FAULT(computeFullRounding(s, r));
    EXPECT_EQ(s.dF0, before.dF0);
    EXPECT_EQ(s.ca0, before.ca0);
    EXPECT_EQ(s.rhoA0, 0.2);
    EXPECT_EQ(r.countStartingWith(kManufacturingAboveCritical), 1);
    EXPECT_TRUE(s.x0limWarned);

    // Back inside: the mesh is solved again.
    s.x0 = 0;
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    EXPECT_FALSE(s.x0limWarned);
    EXPECT_NEAR(s.a0, -24, 1e-8);
}

// A chamfer whose involute would start inside the base circle is switched
// off by the recompute that finds it so, and the tip form circle returns
// to the tip.
TEST(RecomputePair, ChamferStartingInsideTheBaseCircleIsSwitchedOff)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    s.chamferOn1 = true;
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    EXPECT_NEAR(s.dFa1, 106.445, 5e-4);
    EXPECT_TRUE(s.chamferOn1);

    // A small pinion with a strong negative shift and the chamfering edge
    // just above the tool datum line: the chamfer would begin below the
    // base circle.
    s.z1 = 12;
    s.x1 = -0.6;
    s.hFfP01 = 0.05;
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    EXPECT_FALSE(s.chamferOn1);
    EXPECT_EQ(s.dFa1, s.da1);
    EXPECT_NEAR(s.alfaFa1, std::acos(s.db1 / s.da1), 1e-12);
    GearPairState chamfered = s;
    chamfered.chamferOn1 = true;
    ASSERT_NO_FP_FAULT(prepareChamfer(chamfered, r));
    EXPECT_LT(chamfered.dFa1, chamfered.db1);
    // The next recompute has nothing more to switch.
    GearPairState again = s;
    ASSERT_NO_FP_FAULT(recomputePair(again, r));
    EXPECT_TRUE(again == s);
}

// An impossible protuberance stops the recompute after the protuberance
// geometry: the crest centres, the tooth depth and the internal wheel's
// results keep the values of the previous run.
TEST(RecomputePair, ImpossibleProtuberanceStopsBeforeTheCrestCentres)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    const GearPairState before = s;

    s.protuberanceOn1 = true;
    s.prP01 = -0.5;  // the rounding centre beyond the tool tooth's centre line
    s.rof1 = s.toolRhoaP01 = 0.3;
    s.ha1 = 1.2;
    s.haP02 = 1.45;
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    ASSERT_TRUE(s.protuberanceImpossible1);
    EXPECT_EQ(s.rackTipCentreU1, before.rackTipCentreU1);
    EXPECT_EQ(s.rackTipCentreU2, before.rackTipCentreU2);
    EXPECT_EQ(s.rackTipCentreV2, before.rackTipCentreV2);
    EXPECT_EQ(s.toothDepth, before.toothDepth);
    // The steps before it did run.
    EXPECT_NE(s.da1, before.da1);
    EXPECT_EQ(s.dFa1, s.da1);
}

// After an input that changes the protuberance angle (here the module:
// the protuberance is given in mm), one recompute leaves the thickness factors of the
// protuberance flank formed with the angle of that run.
TEST(RecomputePair, ProtuberanceFlankThicknessFollowsTheNewAngle)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.protuberanceOn1 = s.protuberanceOn2 = true;
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    const double angleAt20 = s.alfaprP01;
    s.mn = 6;
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    ASSERT_FALSE(s.protuberanceImpossible1);
    ASSERT_NE(s.alfaprP01, angleAt20);
    for (const auto& [sn, st, stmm, x, xpr, angle] :
         {std::tuple{s.snP1, s.stP1, s.stP1mm, s.x1, s.xpr1, s.alfaprP01},
          std::tuple{s.snP2, s.stP2, s.stP2mm, s.x2, s.xpr2, s.alfaprP02}}) {
        EXPECT_NEAR(sn, kPiValue / 2 + 2 * (x + xpr) * std::tan(angle), 1e-15);
        EXPECT_NEAR(st, sn / std::cos(s.beta), 1e-15);
        EXPECT_NEAR(stmm, st * s.mn, 1e-14);
    }
    EXPECT_TRUE(r.messages.empty());
}


// Over a wide sample of accepted inputs the recompute always returns, no
// floating-point fault occurs (so no NaN or infinity can be stored), and a
// second call in a row changes nothing at all: every step reads what its
// own run computed, also when the run stops at an impossible protuberance.
TEST(RecomputePair, PropertyOverAcceptedInputs)
{
    PairSampler sampler(20240611);
    constexpr int kSamples = 3000;
    int internal = 0, helical = 0, chamfered = 0, protuberant = 0, rounded = 0, stopped = 0;
    for (int i = 0; i < kSamples; ++i) {
        RecordingReporter r;
        const RandomPair pair = sampler.draw();
        SCOPED_TRACE(pair.description);
        GearPairState first;
        ASSERT_NO_FP_FAULT(first = applyAsTheWindowsDo(pair, r)) << i;
        internal += first.gearKind == 2;
        helical += first.beta > 0;
        chamfered += first.chamferOn1 || first.chamferOn2;
        protuberant += first.protuberanceOn1 || first.protuberanceOn2;
        rounded += first.gearKind == 2 && first.rhoA0 > 0;
        stopped += (first.protuberanceOn1 && first.protuberanceImpossible1)
            || (first.protuberanceOn2 && first.protuberanceImpossible2);

        GearPairState second = first;
        ASSERT_NO_FP_FAULT(recomputePair(second, r)) << i;
        EXPECT_TRUE(second == first) << i << ": " << differingFields(first, second);
        EXPECT_TRUE(second == second) << i;
        EXPECT_TRUE(std::isfinite(second.toothDepth) && std::isfinite(second.dFf1) && std::isfinite(second.dFf2))
            << i;
    }
    // The sample covers every kind of pair and tool.
    EXPECT_GT(internal, kSamples / 4);
    EXPECT_GT(helical, kSamples / 4);
    EXPECT_GT(chamfered, kSamples / 4);
    EXPECT_GT(protuberant, kSamples / 4);
    EXPECT_GT(rounded, kSamples / 8);
    EXPECT_GT(stopped, 0);
}

}  // namespace

namespace {

// A wheel protuberance left switched on from an external pair takes no
// part once the wheel is internal: even an impossible one does not stop
// the recompute before the cutter's limits.
TEST(RecomputePair, InternalWheelIgnoresTheRackToolsProtuberance)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    s.protuberanceOn2 = true;
    s.prP02 = -0.5;  // the rounding centre beyond the tool tooth: no solution
    s.z2 = -47;
    s.x1 = s.x2 = 0;
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    EXPECT_FALSE(s.protuberanceImpossible2);
    EXPECT_EQ(r.countRequests(RequestKind::SetProtuberanceAngle), 0);
    // The cutter's limits ran: the wheel's involute begins where the
    // sharp-cornered cutter's ends, inside the root circle.
    EXPECT_LT(s.dFf2, 0);
    EXPECT_GT(s.dFf2, s.df2);
}

// A rounded cutter tip set before the tip rounding was ever computed, on a
// pair whose sums the stored critical values refuse: the cutter is taken
// with its sharp corner until the rounding can be computed.
TEST(RecomputePair, RoundedCutterTipNeverComputedIsNoFault)
{
    GearPairState s = defaultPair();
    s.z2 = -47;
    s.x2 = 0.2;
    s.x0 = -0.3;
    s.rhoA0 = 0.38;
    s.rhoA0mm = 0.38 * s.mn;
    RecordingReporter r;
    EXPECT_NO_FP_FAULT(recomputePair(s, r));
    EXPECT_NO_FP_FAULT(recomputePair(s, r));
}

}  // namespace

namespace {

// A pair and its copy scaled by the module are the same gears: every length
// divided by mn, and every factor, comes out the same whatever the module.
// The protuberance is given in mm and scales with the module too.
TEST(RecomputePair, ResultsInModulesDoNotDependOnTheModule)
{
    struct Case {
        const char* name;
        void (*set)(GearPairState&);
    };
    const Case cases[] = {
        {"undercutPinion", [](GearPairState& s) { s.z1 = 8; }},
        {"undercutNearTheLimit",
         [](GearPairState& s) {
             s.z1 = 14;
             s.x1 = 0.1711;  // 0.01 below the undercut limit
         }},
        {"chamfersProtuberancesUndercutPinion",
         [](GearPairState& s) {
             s.z1 = 10;
             s.chamferOn1 = s.chamferOn2 = true;
             s.protuberanceOn1 = s.protuberanceOn2 = true;
         }},
        {"undercutProtuberanceInvolute",
         [](GearPairState& s) {
             s.z1 = 8;
             s.x2 = 0.5;
             s.protuberanceOn1 = true;
         }},
        {"helicalChamferedProtuberance",
         [](GearPairState& s) {
             s.z1 = 17;
             setBeta(s, 23);
             s.chamferOn1 = true;
             s.protuberanceOn1 = s.protuberanceOn2 = true;
         }},
    };
    struct InModules {
        double dFf1, dFf2, dFa1, dFa2, dFfpr1, dFfpr2;
    };
    const auto solve = [](const Case& c, double mn, RecordingReporter& r) {
        GearPairState s = defaultPair();
        c.set(s);
        s.mn = mn;
        s.prP01 = s.prP02 = 0.05 / 4 * mn;
        EXPECT_NO_FP_FAULT(recomputePair(s, r));
        return InModules{s.dFf1 / mn, s.dFf2 / mn, s.dFa1 / mn, s.dFa2 / mn, s.dFfpr1 / mn, s.dFfpr2 / mn};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        const InModules reference = solve(c, 1, r);
        for (double mn : {1e-4, 1e-2, 4.0, 100.0, 1e4}) {
            SCOPED_TRACE(mn);
            const InModules scaled = solve(c, mn, r);
            EXPECT_NEAR(scaled.dFf1, reference.dFf1, 1e-9);
            EXPECT_NEAR(scaled.dFf2, reference.dFf2, 1e-9);
            EXPECT_NEAR(scaled.dFa1, reference.dFa1, 1e-9);
            EXPECT_NEAR(scaled.dFa2, reference.dFa2, 1e-9);
            EXPECT_NEAR(scaled.dFfpr1, reference.dFfpr1, 1e-9);
            EXPECT_NEAR(scaled.dFfpr2, reference.dFfpr2, 1e-9);
        }
        EXPECT_TRUE(r.messages.empty());
    }
}

// The fully rounded tip of the shaper cutter, as a factor of the module.
TEST(RecomputePair, FullRoundingFactorDoesNotDependOnTheModule)
{
    const auto factor = [](double mn, double betaDeg) {
        RecordingReporter r;
        GearPairState s = defaultPair();
        s.mn = mn;
        setBeta(s, betaDeg);
        s.z2 = -47;
        s.gearKind = 2;
        s.rof2 = 0;
        EXPECT_NO_FP_FAULT(applyInternal(s, r));
        EXPECT_NO_FP_FAULT(computeFullRounding(s, r));
        EXPECT_TRUE(r.messages.empty());
        return s.rhoA0;
    };
    for (double betaDeg : {0.0, 15.0}) {
        SCOPED_TRACE(betaDeg);
        const double reference = factor(1, betaDeg);
        for (double mn : {1e-4, 1e-2, 4.0, 100.0, 1e4})
            EXPECT_NEAR(factor(mn, betaDeg), reference, 1e-9) << mn;
    }
}

}  // namespace

namespace {

// A rack angle that makes the protuberance impossible stops the recompute
// at the protuberance; its limits are not formed from the angle that has no
// solution, so a second recompute finds the state as the first left it.
TEST(RecomputePair, ImpossibleProtuberanceIsAFixedPoint)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.protuberanceOn1 = true;
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    ASSERT_FALSE(s.protuberanceImpossible1);
    const GearPairState possible = s;
    EXPECT_NEAR(s.alfaprt1, 0.29951, 5e-6);

    setAlfan(s, 5);
    ASSERT_NO_FP_FAULT(recomputePair(s, r));
    ASSERT_TRUE(s.protuberanceImpossible1);
    EXPECT_EQ(r.countRequests(RequestKind::SetProtuberanceAngle), 2);
    EXPECT_EQ(r.requests.back().text, "No solution");
    EXPECT_EQ(s.alfaprt1, possible.alfaprt1);
    EXPECT_EQ(s.dbpr1, possible.dbpr1);
    EXPECT_EQ(s.dFfpr1, possible.dFfpr1);
    GearPairState again = s;
    ASSERT_NO_FP_FAULT(recomputePair(again, r));
    EXPECT_TRUE(again == s) << differingFields(s, again);
}

}  // namespace
