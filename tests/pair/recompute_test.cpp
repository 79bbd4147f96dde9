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
    s.design.gear(Gear::Wheel).z = -47;
    s.design.kind = GearKind::Internal;
    s.design.gear(Gear::Wheel).rof = rof2;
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
    const GearResult& pinion = s.results.gear(Gear::Pinion);
    const GearResult& wheel = s.results.gear(Gear::Wheel);
    const double rb1 = pinion.db / 2;
    const double rb2 = std::abs(wheel.db) / 2;
    const double t1t2 = std::abs(s.results.mesh.a) * std::sin(s.results.mesh.alfawtActual);
    const auto onPinion = [&](double d) { return std::sqrt(d * d / 4 - rb1 * rb1); };
    const auto onWheel = [&](double d) {
        const double fromT2 = std::sqrt(d * d / 4 - rb2 * rb2);
        return s.design.internal() ? fromT2 - t1t2 : t1t2 - fromT2;
    };
    const double start = std::max(
        onWheel(std::min(std::abs(s.design.gear(Gear::Wheel).da), std::abs(wheel.dFa))), onPinion(pinion.dFf));
    const double end
        = std::min(onPinion(std::min(s.design.gear(Gear::Pinion).da, pinion.dFa)), onWheel(std::abs(wheel.dFf)));
    return (end - start) / s.results.pair.pbt;
}

TEST(RecomputePair, DefaultPair)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(s.design.kind, GearKind::External);
    const PairGeometry& pair = s.results.pair;
    EXPECT_NEAR(pair.mt, 4, 1e-15);
    EXPECT_NEAR(pair.pt, 12.566, 5e-4);
    EXPECT_NEAR(pair.pbt, 11.8085, 5e-5);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).tau, 0.25133, 5e-6);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).tau, 0.13368, 5e-6);
    EXPECT_NEAR(pair.toothDepth, 9, 1e-9);
    for (Gear g : kBothGears) {
        const GearResult& gear = s.results.gear(g);
        EXPECT_NEAR(gear.rackTipCentre.u, 1.5064, 5e-5);
        EXPECT_NEAR(gear.rackTipCentre.v, -0.87, 1e-15);
        EXPECT_EQ(gear.dFa, s.design.gear(g).da);
        EXPECT_FALSE(gear.undercut);
        // Base pitch on the base circles of both gears.
        EXPECT_NEAR(pair.pbt, kPiValue * gear.db / s.design.gear(g).z, 1e-12);
    }

    ASSERT_NO_FP_FAULT(computeContactRatio(s.design, s.results));
    EXPECT_GT(s.results.mesh.epsilonAlfa, 1);
    EXPECT_NEAR(s.results.mesh.epsilonAlfa, contactRatioOnLineOfAction(s), 1e-9);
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
        GearDesign& pinion = s.design.gear(Gear::Pinion);
        GearDesign& wheel = s.design.gear(Gear::Wheel);
        wheel.ha = c.ha2;
        wheel.c = c.c2;
        pinion.haP0 = pinion.tool.haP0 = c.ha2 + c.c2;
        pinion.rof = pinion.tool.rhoaP0 = c.rof1;
        pinion.x = c.x1;
        wheel.rof = wheel.tool.rhoaP0 = c.rof2;
        wheel.x = c.x2;
        pinion.tool.protuberanceOn = c.protuberance;
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
        EXPECT_TRUE(r.messages.empty());

        struct Tool {
            double u, v, angle, addendum, rho, shift;
        };
        const GearResult& pinionOut = s.results.gear(Gear::Pinion);
        const GearResult& wheelOut = s.results.gear(Gear::Wheel);
        const ProtuberanceResult& protuberance = pinionOut.protuberance;
        const Tool tools[] = {
            { pinionOut.rackTipCentre.u, pinionOut.rackTipCentre.v, s.design.alfan, pinion.haP0, pinion.rof, pinion.x },
            { wheelOut.rackTipCentre.u, wheelOut.rackTipCentre.v, s.design.alfan, wheel.haP0, wheel.rof, wheel.x },
            { pinionOut.protuberanceTipCentre.u, pinionOut.protuberanceTipCentre.v, protuberance.alfaprP0,
                protuberance.haPpr, pinion.tool.rhoaP0, protuberance.xpr + pinion.x },
        };
        for (const Tool& t : tools) {
            EXPECT_NEAR(t.v - (t.shift - t.addendum), t.rho, 1e-12);
            const double depth = t.shift - t.v;
            EXPECT_NEAR((t.u - kPiValue / 4 - depth * std::tan(t.angle)) * std::cos(t.angle), t.rho, 1e-12);
        }
        if (c.protuberance) {
            EXPECT_NEAR(protuberance.haPpr, pinion.tool.haP0 + protuberance.xpr, 1e-15);
            // The protuberance changes the flank, not the depth of the tip.
            EXPECT_NEAR(pinionOut.protuberanceTipCentre.v, pinionOut.rackTipCentre.v, 1e-12);
        }
    }
}

// Typing z2 = -47 into the default pair: the wheel is internal before the
// geometry runs, so its root is the circle cut by the shaper cutter.
TEST(RecomputePair, InternalDefaultPair)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.design.gear(Gear::Wheel).z = -47;
    s.design.gear(Gear::Wheel).rof = 0;
    s.design.gear(Gear::Wheel).x = 0.1;
    ASSERT_EQ(s.design.kind, GearKind::External);
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    EXPECT_EQ(s.design.kind, GearKind::Internal);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).df, 2 * s.results.cutter.a0 - s.results.cutter.da0, 1e-12);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).sn, kPiValue / 2 - 2 * 0.1 * std::tan(s.design.alfan), 1e-15);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).stmm, s.results.gear(Gear::Wheel).sn * s.design.mn, 1e-15);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).tau, 2 * kPiValue / 47, 1e-15);
    EXPECT_TRUE(r.messages.empty());

    GearPairState sharp = internalDefaultPair(r);
    EXPECT_NEAR(sharp.results.cutter.alfaw0, sharp.results.pair.alfat, 1e-10);
    EXPECT_NEAR(sharp.results.cutter.a0, -24, 1e-8);
    EXPECT_NEAR(sharp.results.cutter.da0, 150, 1e-12);
    EXPECT_NEAR(sharp.results.gear(Gear::Wheel).df, -198, 1e-8);
    EXPECT_NEAR(sharp.results.cutter.sat0, 1.972, 5e-4);
    EXPECT_NEAR(sharp.results.mesh.aw, -44, 1e-8);
    EXPECT_NEAR(sharp.design.gear(Gear::Pinion).da, 108, 1e-8);
    EXPECT_NEAR(sharp.design.gear(Gear::Wheel).da, -180, 1e-8);
    EXPECT_NEAR(sharp.results.pair.toothDepth, (sharp.results.gear(Gear::Wheel).db - sharp.results.gear(Gear::Wheel).df) / 2, 1e-12);
    EXPECT_NEAR(sharp.results.gear(Gear::Wheel).sn, kPiValue / 2, 1e-15);

    GearPairState full = sharp;
    ASSERT_NO_FP_FAULT(computeFullRounding(full.design, full.results, r));
    EXPECT_NEAR(full.design.cutter.rhoA0, 0.4022, 5e-5);

    GearPairState rounded = internalDefaultPair(r, 0.38);
    EXPECT_NEAR(rounded.results.cutter.dF0, 148.340, 5e-4);
    EXPECT_NEAR(rounded.results.cutter.ca0, 0.830, 5e-4);
    EXPECT_NEAR(rounded.results.gear(Gear::Wheel).dFf, -196.028, 5e-4);
    EXPECT_NEAR(std::cos(rounded.results.gear(Gear::Wheel).alfaFfGen), rounded.results.gear(Gear::Wheel).db / rounded.results.gear(Gear::Wheel).dFf, 1e-12);
    EXPECT_TRUE(r.messages.empty());

    ASSERT_NO_FP_FAULT(computeContactRatio(rounded.design, rounded.results));
    EXPECT_GT(rounded.results.mesh.epsilonAlfa, 1);
    EXPECT_NEAR(rounded.results.mesh.epsilonAlfa, contactRatioOnLineOfAction(rounded), 1e-9);
}

// x0 + x2 above x0lim: the manufacturing mesh has no positive working
// pressure angle. a0 is not updated, the tip rounding keeps its results,
// and the message comes once however often the pair is recomputed.
TEST(RecomputePair, ManufacturingSumAboveCritical)
{
    RecordingReporter r;
    GearPairState s = internalDefaultPair(r, 0.38);
    const GearPairState before = s;
    s.design.cutter.x0 = s.results.mesh.x0lim + 0.1;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
        EXPECT_EQ(s.results.cutter.a0, before.results.cutter.a0);
        EXPECT_NEAR(s.results.gear(Gear::Wheel).df, before.results.gear(Gear::Wheel).df - (s.results.cutter.da0 - before.results.cutter.da0), 1e-12);
    }
    s.design.cutter.rhoA0 = 0.2;
    ASSERT_NO_FP_FAULT(computeTipRounding(s.design, s.results, r));
    ASSERT_NO_FP_FAULT(computeFullRounding(s.design, s.results, r));
    EXPECT_EQ(s.results.cutter.dF0, before.results.cutter.dF0);
    EXPECT_EQ(s.results.cutter.ca0, before.results.cutter.ca0);
    EXPECT_EQ(s.design.cutter.rhoA0, 0.2);
    EXPECT_EQ(r.countStartingWith(kManufacturingAboveCritical), 1);
    EXPECT_TRUE(s.results.mesh.x0limWarned);

    // Back inside: the mesh is solved again.
    s.design.cutter.x0 = 0;
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    EXPECT_FALSE(s.results.mesh.x0limWarned);
    EXPECT_NEAR(s.results.cutter.a0, -24, 1e-8);
}

// A chamfer whose involute would start inside the base circle is switched
// off by the recompute that finds it so, and the tip form circle returns
// to the tip.
TEST(RecomputePair, ChamferStartingInsideTheBaseCircleIsSwitchedOff)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    s.design.gear(Gear::Pinion).tool.chamferOn = true;
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    EXPECT_NEAR(s.results.gear(Gear::Pinion).dFa, 106.445, 5e-4);
    EXPECT_TRUE(s.design.gear(Gear::Pinion).tool.chamferOn);

    // A small pinion with a strong negative shift and the chamfering edge
    // just above the tool datum line: the chamfer would begin below the
    // base circle.
    s.design.gear(Gear::Pinion).z = 12;
    s.design.gear(Gear::Pinion).x = -0.6;
    s.design.gear(Gear::Pinion).tool.hFfP0 = 0.05;
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    EXPECT_FALSE(s.design.gear(Gear::Pinion).tool.chamferOn);
    EXPECT_EQ(s.results.gear(Gear::Pinion).dFa, s.design.gear(Gear::Pinion).da);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).alfaFa, std::acos(s.results.gear(Gear::Pinion).db / s.design.gear(Gear::Pinion).da), 1e-12);
    GearPairState chamfered = s;
    chamfered.design.gear(Gear::Pinion).tool.chamferOn = true;
    ASSERT_NO_FP_FAULT(prepareChamfer(chamfered.design, chamfered.results, chamfered.results.gears, r));
    EXPECT_LT(chamfered.results.gear(Gear::Pinion).dFa, chamfered.results.gear(Gear::Pinion).db);
    // The next recompute has nothing more to switch.
    GearPairState again = s;
    ASSERT_NO_FP_FAULT(recomputePair(again.design, again.results, r));
    EXPECT_TRUE(again == s);
}

// An impossible protuberance stops the recompute after the protuberance
// geometry: the crest centres, the tooth depth and the internal wheel's
// results keep the values of the previous run.
TEST(RecomputePair, ImpossibleProtuberanceStopsBeforeTheCrestCentres)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    const GearPairState before = s;

    s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
    s.design.gear(Gear::Pinion).tool.prP0 = -0.5;  // the rounding centre beyond the tool tooth's centre line
    s.design.gear(Gear::Pinion).rof = s.design.gear(Gear::Pinion).tool.rhoaP0 = 0.3;
    s.design.gear(Gear::Pinion).ha = 1.2;
    s.design.gear(Gear::Wheel).haP0 = 1.45;
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    ASSERT_TRUE(s.results.gear(Gear::Pinion).protuberance.impossible);
    EXPECT_EQ(s.results.gear(Gear::Pinion).rackTipCentre.u, before.results.gear(Gear::Pinion).rackTipCentre.u);
    EXPECT_EQ(s.results.gear(Gear::Wheel).rackTipCentre.u, before.results.gear(Gear::Wheel).rackTipCentre.u);
    EXPECT_EQ(s.results.gear(Gear::Wheel).rackTipCentre.v, before.results.gear(Gear::Wheel).rackTipCentre.v);
    EXPECT_EQ(s.results.pair.toothDepth, before.results.pair.toothDepth);
    // The steps before it did run.
    EXPECT_NE(s.design.gear(Gear::Pinion).da, before.design.gear(Gear::Pinion).da);
    EXPECT_EQ(s.results.gear(Gear::Pinion).dFa, s.design.gear(Gear::Pinion).da);
}

// After an input that changes the protuberance angle (here the module:
// the protuberance is given in mm), one recompute leaves the thickness factors of the
// protuberance flank formed with the angle of that run.
TEST(RecomputePair, ProtuberanceFlankThicknessFollowsTheNewAngle)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.design.gear(Gear::Pinion).tool.protuberanceOn = s.design.gear(Gear::Wheel).tool.protuberanceOn = true;
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    const double angleAt20 = s.results.gear(Gear::Pinion).protuberance.alfaprP0;
    s.design.mn = 6;
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    ASSERT_FALSE(s.results.gear(Gear::Pinion).protuberance.impossible);
    ASSERT_NE(s.results.gear(Gear::Pinion).protuberance.alfaprP0, angleAt20);
    for (Gear g : kBothGears) {
        const GearResult& gear = s.results.gear(g);
        const double shift = s.design.gear(g).x + gear.protuberance.xpr;
        EXPECT_NEAR(gear.snP, kPiValue / 2 + 2 * shift * std::tan(gear.protuberance.alfaprP0), 1e-15);
        EXPECT_NEAR(gear.stP, gear.snP / std::cos(s.design.beta), 1e-15);
        EXPECT_NEAR(gear.stPmm, gear.stP * s.design.mn, 1e-14);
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
        const PairDesign& design = first.design;
        const auto anyTool
            = [&](auto on) { return on(design.gear(Gear::Pinion).tool) || on(design.gear(Gear::Wheel).tool); };
        internal += design.internal();
        helical += design.beta > 0;
        chamfered += anyTool([](const RackTool& tool) { return tool.chamferOn; });
        protuberant += anyTool([](const RackTool& tool) { return tool.protuberanceOn; });
        rounded += design.internal() && design.cutter.rhoA0 > 0;
        bool stoppedHere = false;
        for (Gear g : kBothGears)
            stoppedHere
                = stoppedHere || (design.gear(g).tool.protuberanceOn && first.results.gear(g).protuberance.impossible);
        stopped += stoppedHere;

        GearPairState second = first;
        ASSERT_NO_FP_FAULT(recomputePair(second.design, second.results, r)) << i;
        EXPECT_TRUE(second == first) << i << ": " << differingFields(first, second);
        EXPECT_TRUE(second == second) << i;
        EXPECT_TRUE(std::isfinite(second.results.pair.toothDepth) && std::isfinite(second.results.gear(Gear::Pinion).dFf) && std::isfinite(second.results.gear(Gear::Wheel).dFf))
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
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    s.design.gear(Gear::Wheel).tool.protuberanceOn = true;
    s.design.gear(Gear::Wheel).tool.prP0 = -0.5;  // the rounding centre beyond the tool tooth: no solution
    s.design.gear(Gear::Wheel).z = -47;
    s.design.gear(Gear::Pinion).x = s.design.gear(Gear::Wheel).x = 0;
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    EXPECT_FALSE(s.results.gear(Gear::Wheel).protuberance.impossible);
    EXPECT_EQ(r.countRequests(RequestKind::SetProtuberanceAngle), 0);
    // The cutter's limits ran: the wheel's involute begins where the
    // sharp-cornered cutter's ends, inside the root circle.
    EXPECT_LT(s.results.gear(Gear::Wheel).dFf, 0);
    EXPECT_GT(s.results.gear(Gear::Wheel).dFf, s.results.gear(Gear::Wheel).df);
}

// A rounded cutter tip set before the tip rounding was ever computed, on a
// pair whose sums the stored critical values refuse: the cutter is taken
// with its sharp corner until the rounding can be computed.
TEST(RecomputePair, RoundedCutterTipNeverComputedIsNoFault)
{
    GearPairState s = defaultPair();
    s.design.gear(Gear::Wheel).z = -47;
    s.design.gear(Gear::Wheel).x = 0.2;
    s.design.cutter.x0 = -0.3;
    s.design.cutter.rhoA0 = 0.38;
    s.results.cutter.rhoA0mm = 0.38 * s.design.mn;
    RecordingReporter r;
    EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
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
        {"undercutPinion", [](GearPairState& s) { s.design.gear(Gear::Pinion).z = 8; }},
        {"undercutNearTheLimit",
         [](GearPairState& s) {
             s.design.gear(Gear::Pinion).z = 14;
             s.design.gear(Gear::Pinion).x = 0.1711;  // 0.01 below the undercut limit
         }},
        {"chamfersProtuberancesUndercutPinion",
         [](GearPairState& s) {
             s.design.gear(Gear::Pinion).z = 10;
             s.design.gear(Gear::Pinion).tool.chamferOn = s.design.gear(Gear::Wheel).tool.chamferOn = true;
             s.design.gear(Gear::Pinion).tool.protuberanceOn = s.design.gear(Gear::Wheel).tool.protuberanceOn = true;
         }},
        {"undercutProtuberanceInvolute",
         [](GearPairState& s) {
             s.design.gear(Gear::Pinion).z = 8;
             s.design.gear(Gear::Wheel).x = 0.5;
             s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
         }},
        {"helicalChamferedProtuberance",
         [](GearPairState& s) {
             s.design.gear(Gear::Pinion).z = 17;
             setBeta(s, 23);
             s.design.gear(Gear::Pinion).tool.chamferOn = true;
             s.design.gear(Gear::Pinion).tool.protuberanceOn = s.design.gear(Gear::Wheel).tool.protuberanceOn = true;
         }},
    };
    // The form diameters of each gear over the module.
    struct InModules {
        double dFf, dFa, dFfpr;
    };
    const auto solve = [](const Case& c, double mn, RecordingReporter& r) {
        GearPairState s = defaultPair();
        c.set(s);
        s.design.mn = mn;
        for (Gear g : kBothGears)
            s.design.gear(g).tool.prP0 = 0.05 / 4 * mn;
        EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
        PerGear<InModules> inModules;
        for (Gear g : kBothGears) {
            const GearResult& gear = s.results.gear(g);
            inModules[g] = { gear.dFf / mn, gear.dFa / mn, gear.protuberance.dFfpr / mn };
        }
        return inModules;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        const PerGear<InModules> reference = solve(c, 1, r);
        for (double mn : {1e-4, 1e-2, 4.0, 100.0, 1e4}) {
            SCOPED_TRACE(mn);
            const PerGear<InModules> scaled = solve(c, mn, r);
            for (Gear g : kBothGears) {
                SCOPED_TRACE(gearNumber(g));
                EXPECT_NEAR(scaled[g].dFf, reference[g].dFf, 1e-9);
                EXPECT_NEAR(scaled[g].dFa, reference[g].dFa, 1e-9);
                EXPECT_NEAR(scaled[g].dFfpr, reference[g].dFfpr, 1e-9);
            }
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
        s.design.mn = mn;
        setBeta(s, betaDeg);
        s.design.gear(Gear::Wheel).z = -47;
        s.design.kind = GearKind::Internal;
        s.design.gear(Gear::Wheel).rof = 0;
        EXPECT_NO_FP_FAULT(applyInternal(s, r));
        EXPECT_NO_FP_FAULT(computeFullRounding(s.design, s.results, r));
        EXPECT_TRUE(r.messages.empty());
        return s.design.cutter.rhoA0;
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
    s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    ASSERT_FALSE(s.results.gear(Gear::Pinion).protuberance.impossible);
    const GearPairState possible = s;
    EXPECT_NEAR(s.results.gear(Gear::Pinion).protuberance.alfaprt, 0.29951, 5e-6);

    setAlfan(s, 5);
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    ASSERT_TRUE(s.results.gear(Gear::Pinion).protuberance.impossible);
    EXPECT_EQ(r.countRequests(RequestKind::SetProtuberanceAngle), 2);
    EXPECT_EQ(r.requests.back().text, "No solution");
    EXPECT_EQ(s.results.gear(Gear::Pinion).protuberance.alfaprt, possible.results.gear(Gear::Pinion).protuberance.alfaprt);
    EXPECT_EQ(s.results.gear(Gear::Pinion).protuberance.dbpr, possible.results.gear(Gear::Pinion).protuberance.dbpr);
    EXPECT_EQ(s.results.gear(Gear::Pinion).protuberance.dFfpr, possible.results.gear(Gear::Pinion).protuberance.dFfpr);
    GearPairState again = s;
    ASSERT_NO_FP_FAULT(recomputePair(again.design, again.results, r));
    EXPECT_TRUE(again == s) << differingFields(s, again);
}

}  // namespace
