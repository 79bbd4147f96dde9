#include "flank/protuberance.h"

#include "flank_support.h"
#include "model/gear_pair_state.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kDegree = kPi / 180;
const std::string kNoSolution = "No solution";

struct ToolCase {
    const char* name;
    double toolHa, rho, hFaP, prP;
};

void setPinionTool(GearPairState& s, const ToolCase& c)
{
    s.design.gear(Gear::Pinion).tool.haP0 = c.toolHa;
    s.design.gear(Gear::Pinion).tool.rhoaP0 = c.rho;
    s.design.gear(Gear::Pinion).tool.hFaP0 = c.hFaP;
    s.design.gear(Gear::Pinion).tool.prP0 = c.prP;
}

// Arc thickness on D of the pinion tooth cut by a rack flank of normal angle
// alfaN whose datum line lies x modules above the rolling line.
double pinionThickness(const GearPairState& s, double x, double alfaN, double D)
{
    const double alfaT = std::atan(std::tan(alfaN) / std::cos(s.design.beta));
    const double sn = kPi / 2 + 2 * x * std::tan(alfaN);
    return D * involuteHalfAngle(sn / s.design.gear(Gear::Pinion).z, alfaT, s.results.gear(Gear::Pinion).d * std::cos(alfaT), D);
}

// How far the pinion's main-involute point on D lies from the fillet cut
// by the crest rounding of its protuberance tool.
double offProtuberanceFillet(const GearPairState& s, double D)
{
    const double cosBeta = std::cos(s.design.beta);
    const double rho = s.design.gear(Gear::Pinion).tool.rhoaP0;
    const double uc = (std::tan(s.results.gear(Gear::Pinion).protuberance.alfaprP0) * (s.results.gear(Gear::Pinion).protuberance.haPpr - rho) + kPi / 4 + rho / std::cos(s.results.gear(Gear::Pinion).protuberance.alfaprP0)) * s.design.mn / cosBeta;
    const double vc = -(s.results.gear(Gear::Pinion).protuberance.haPpr - s.results.gear(Gear::Pinion).protuberance.xpr - s.design.gear(Gear::Pinion).x - rho) * s.design.mn;
    const double sn = kPi / 2 + 2 * s.design.gear(Gear::Pinion).x * std::tan(s.design.alfan);
    const Point p = involutePoint(sn / s.design.gear(Gear::Pinion).z, s.results.pair.alfat, s.results.gear(Gear::Pinion).db, D);
    return distanceToRounding(p, s.results.gear(Gear::Pinion).d / 2, uc, vc, cosBeta) - rho * s.design.mn;
}

// The pinion after two recomputes with its protuberance on: the first
// brings the protuberance angle, the second the limits that depend on it.
GearPairState pinionWithProtuberance(double z1, double x1, RecordingReporter& r)
{
    GearPairState s = defaultPair();
    s.design.gear(Gear::Pinion).z = z1;
    s.design.gear(Gear::Pinion).x = x1;
    s.design.gear(Gear::Wheel).x = 0.5;
    s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
    runFlankSteps(s, r);
    runFlankSteps(s, r);
    return s;
}

TEST(ProtuberanceGeometry, WorkedExample)
{
    for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
        SCOPED_TRACE(static_cast<int>(gear));
        RecordingReporter r;
        const PairDesign design = defaultPair().design;
        ProtuberanceResult protuberance;
        EXPECT_NEAR(protuberanceCentreAbscissa(design, gear, r), 0.07766, 5e-6);
        ASSERT_NO_FP_FAULT(protuberanceGeometry(design, gear, protuberance, r));
        EXPECT_TRUE(r.messages.empty());
        EXPECT_NEAR(protuberance.alfaprP0, 0.29951, 5e-6);
        EXPECT_NEAR(protuberance.xpr, 0.13399, 5e-6);
        EXPECT_NEAR(protuberance.haPpr, 1.38399, 5e-6);
        EXPECT_FALSE(protuberance.impossible);
        ASSERT_EQ(r.requests.size(), 2u);
        EXPECT_EQ(r.requests[0].kind, RequestKind::SetProtuberanceAngle);
        EXPECT_EQ(r.requests[0].gear, gearNumber(gear));
        EXPECT_EQ(r.requests[0].text, "17.1608");
        EXPECT_EQ(r.requests[1].kind, RequestKind::RefreshAngleDisplays);
    }
}

// The tool tooth behind the numbers: the rounding stands prP out of the
// main flank line; the protuberance flank runs from P1 tangent to the
// rounding; its own datum line is where its half width is pi/4.
TEST(ProtuberanceGeometry, FlankIsTangentToTheRounding)
{
    const ToolCase cases[] = {
        {"default", 1.25, 0.38, 0.75, 0.05},
        {"largeProtuberance", 1.25, 0.3, 0.6, 0.12},
        {"smallRounding", 1.4, 0.15, 0.9, 0.03},
        {"shallowStart", 1.25, 0.38, 0.3, 0.2},
    };
    for (double alfanDeg : {20.0, 15.0, 22.5}) {
        for (const ToolCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(alfanDeg));
            RecordingReporter r;
            GearPairState s = defaultPair();
            s.design.alfan = alfanDeg * kDegree;
            setPinionTool(s, c);
            ASSERT_NO_FP_FAULT(
                protuberanceGeometry(s.design, Gear::Pinion, s.results.gear(Gear::Pinion).protuberance, r));
            ASSERT_FALSE(s.results.gear(Gear::Pinion).protuberance.impossible);
            const double uC = protuberanceCentreAbscissa(s.design, Gear::Pinion, r);
            const double hC = c.toolHa - c.rho;
            const double tanAlfan = std::tan(s.design.alfan);
            // Distance of the centre from the main flank line u = pi/4 - h tan alfan.
            EXPECT_NEAR((kPi / 4 - hC * tanAlfan - uC) * std::cos(s.design.alfan), c.rho - c.prP / s.design.mn, 1e-12);
            // Distance of the centre from the protuberance flank through P1.
            const double uP = kPi / 4 - c.hFaP * tanAlfan;
            const double tanPr = std::tan(s.results.gear(Gear::Pinion).protuberance.alfaprP0);
            EXPECT_NEAR((uP - (hC - c.hFaP) * tanPr - uC) * std::cos(s.results.gear(Gear::Pinion).protuberance.alfaprP0), c.rho, 1e-12);
            // Half width pi/4 on the protuberance datum line, xpr1 above the tool's.
            EXPECT_NEAR(uP + (c.hFaP + s.results.gear(Gear::Pinion).protuberance.xpr) * tanPr, kPi / 4, 1e-12);
            EXPECT_DOUBLE_EQ(s.results.gear(Gear::Pinion).protuberance.haPpr, c.toolHa + s.results.gear(Gear::Pinion).protuberance.xpr);
            EXPECT_LT(s.results.gear(Gear::Pinion).protuberance.alfaprP0, s.design.alfan);
            EXPECT_TRUE(r.messages.empty());
        }
    }
}

TEST(ProtuberanceGeometry, ImpossibleParameters)
{
    struct Case {
        ToolCase tool;
        const char* label;  // the angle label's text
        bool angleStored;
    };
    const Case cases[] = {
        {{"centreBeyondTheCentreLine", 1.25, 0.47, 0.75, -0.5}, "No solution", false},
        {{"startInsideTheRounding", 1.25, 0.38, 1.0, 0.05}, "No solution", false},
        {{"negativeAngle", 1.25, 0.47, 1.2, 0.05}, "No solution", true},
        {{"angleNotBelowAlfan", 1.25, 0.38, 0.75, -0.01}, "20.5331", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool.name);
        RecordingReporter r;
        GearPairState s = defaultPair();
        setPinionTool(s, c.tool);
        const double startAngle = s.results.gear(Gear::Pinion).protuberance.alfaprP0;
        ASSERT_NO_FP_FAULT(protuberanceGeometry(s.design, Gear::Pinion, s.results.gear(Gear::Pinion).protuberance, r));
        EXPECT_TRUE(s.results.gear(Gear::Pinion).protuberance.impossible);
        ASSERT_FALSE(r.requests.empty());
        EXPECT_EQ(r.requests[0].kind, RequestKind::SetProtuberanceAngle);
        EXPECT_EQ(r.requests[0].text, c.label);
        // "No solution" stays in the label: no refresh of the angle texts after it.
        EXPECT_EQ(r.countRequests(RequestKind::RefreshAngleDisplays), c.label == kNoSolution ? 0 : 1);
        EXPECT_EQ(s.results.gear(Gear::Pinion).protuberance.alfaprP0 != startAngle, c.angleStored);
        EXPECT_EQ(s.results.gear(Gear::Pinion).protuberance.xpr, 0);
        EXPECT_TRUE(r.messages.empty());

        // The recompute stops before the root form diameter.
        s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
        s.results.gear(Gear::Pinion).dFf = -1;
        bool completed = true;
        ASSERT_NO_FP_FAULT(completed = runFlankSteps(s, r));
        EXPECT_FALSE(completed);
        EXPECT_NE(s.results.gear(Gear::Pinion).dFf, -1);  // the undercut step ran
        EXPECT_EQ(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).dFfRack);

        // Possible parameters clear the flag again.
        setPinionTool(s, {"default", 1.25, 0.38, 0.75, 0.05});
        protuberanceGeometry(s.design, Gear::Pinion, s.results.gear(Gear::Pinion).protuberance, r);
        EXPECT_FALSE(s.results.gear(Gear::Pinion).protuberance.impossible);
    }
}

// How far the point of the pinion's protuberance involute on the diameter D
// lies from the envelope of the protuberance tool's crest rounding, found by
// rolling the tool past it: 0 on the envelope.
double offProtuberanceEnvelope(const GearPairState& s, double D)
{
    const double cosBeta = std::cos(s.design.beta);
    const double rho = s.design.gear(Gear::Pinion).tool.rhoaP0;
    const double shift = s.design.gear(Gear::Pinion).x + s.results.gear(Gear::Pinion).protuberance.xpr;
    const double uc = (std::tan(s.results.gear(Gear::Pinion).protuberance.alfaprP0) * (s.results.gear(Gear::Pinion).protuberance.haPpr - rho) + kPi / 4 + rho / std::cos(s.results.gear(Gear::Pinion).protuberance.alfaprP0)) * s.design.mn
        / cosBeta;
    const double vc = -(s.results.gear(Gear::Pinion).protuberance.haPpr - shift - rho) * s.design.mn;
    const double snP = kPi / 2 + 2 * shift * std::tan(s.results.gear(Gear::Pinion).protuberance.alfaprP0);
    const Point p = involutePoint(snP / s.design.gear(Gear::Pinion).z, s.results.gear(Gear::Pinion).protuberance.alfaprt, s.results.gear(Gear::Pinion).protuberance.dbpr, D);
    return distanceToRounding(p, s.results.gear(Gear::Pinion).d / 2, uc, vc, cosBeta) - rho * s.design.mn;
}

// Where the protuberance involute begins: its point that the crest rounding
// of the protuberance tool just reaches as the tool rolls past. When the
// protuberance involute is not undercut that is the point the end of the
// straight protuberance flank generates (closed form); when it is, the
// envelope of the rounding cuts the involute there (the Newton solve).
TEST(ProtuberanceLimits, InvoluteStartLiesOnTheEnvelopeOfTheRounding)
{
    struct Case {
        const char* name;
        double z1, x1;
        bool undercut;
    };
    const Case cases[] = {
        {"sixTeeth", 6, 0, true},     {"deeplyUndercut", 8, -0.3, true}, {"twelveTeeth", 12, 0, true},
        {"nearTheLimit", 17, 0, true}, {"defaultPinion", 25, 0, false}, {"largePinion", 40, 0.3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        GearPairState s;
        ASSERT_NO_FP_FAULT(s = pinionWithProtuberance(c.z1, c.x1, r));
        ASSERT_NO_FP_FAULT(protuberanceLimits(s.design, s.results, r));
        EXPECT_TRUE(r.messages.empty());
        EXPECT_EQ(s.design.gear(Gear::Pinion).x + s.results.gear(Gear::Pinion).protuberance.xpr < s.results.gear(Gear::Pinion).xmin, c.undercut);
        EXPECT_GT(s.results.gear(Gear::Pinion).protuberance.dFfpr, s.results.gear(Gear::Pinion).protuberance.dbpr);
        EXPECT_NEAR(s.results.gear(Gear::Pinion).protuberance.dbpr, s.results.gear(Gear::Pinion).d * std::cos(s.results.gear(Gear::Pinion).protuberance.alfaprt), 1e-12);
        EXPECT_NEAR(offProtuberanceEnvelope(s, s.results.gear(Gear::Pinion).protuberance.dFfpr), 0, 1e-9);
        // Just above it the involute stands clear of the rounding; when it
        // is undercut, the rounding cuts into it just below.
        EXPECT_GT(offProtuberanceEnvelope(s, s.results.gear(Gear::Pinion).protuberance.dFfpr + 1e-3), 0);
        if (c.undercut) {
            EXPECT_LT(offProtuberanceEnvelope(s, s.results.gear(Gear::Pinion).protuberance.dFfpr - 1e-3), 0);
        }
    }
}

// A worked example of an undercut protuberance involute on a helical pinion.
TEST(ProtuberanceLimits, UndercutHelicalPinion)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.design.gear(Gear::Pinion).z = 13;
    s.design.mn = 3;
    s.design.alfan = 17.5 * kDegree;
    s.design.beta = 21 * kDegree;
    s.design.gear(Gear::Pinion).x = 0.4;
    s.design.gear(Gear::Wheel).x = 0.5;
    s.design.gear(Gear::Pinion).rof = s.design.gear(Gear::Pinion).tool.rhoaP0 = 0.25;
    s.design.gear(Gear::Pinion).tool.hFaP0 = 0.6;
    s.design.gear(Gear::Pinion).tool.prP0 = 0.1;
    s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.results.gear(Gear::Pinion).protuberance.dFfpr, 40.5221, 5e-5);
    // Its own limits show the protuberance flank's undercut.
    ASSERT_NO_FP_FAULT(protuberanceLimits(s.design, s.results, r));
    ASSERT_LT(s.design.gear(Gear::Pinion).x + s.results.gear(Gear::Pinion).protuberance.xpr, s.results.gear(Gear::Pinion).xmin);
    EXPECT_NEAR(offProtuberanceEnvelope(s, s.results.gear(Gear::Pinion).protuberance.dFfpr), 0, 1e-9);
}

TEST(ProtuberanceLimits, FailedSolveStaysOnTheBaseCircle)
{
    RecordingReporter r;
    GearPairState s = pinionWithProtuberance(25, 0, r);
    s.results.gear(Gear::Pinion).protuberance.haPpr = 400;  // a flank end far below anything the solve can reach
    ASSERT_NO_FP_FAULT(protuberanceLimits(s.design, s.results, r));
    EXPECT_LT(s.design.gear(Gear::Pinion).x + s.results.gear(Gear::Pinion).protuberance.xpr, s.results.gear(Gear::Pinion).xmin);
    EXPECT_EQ(s.results.gear(Gear::Pinion).protuberance.dFfpr, s.results.gear(Gear::Pinion).protuberance.dbpr);
}

// The root form diameter of the main involute: its crossing with the
// protuberance involute (equal thickness of the two) when that lies above
// the protuberance involute's start, otherwise its crossing with the fillet
// of the protuberance tool's rounding.
TEST(ProtuberanceFormDiameter, CrossingWithTheProtuberanceInvoluteOrTheFillet)
{
    struct Case {
        const char* name;
        double z1, x1;
        bool protuberanceInvolute;
    };
    const Case cases[] = {
        {"defaultPinion", 25, 0, true},  {"shiftedPinion", 25, 0.5, true}, {"largePinion", 60, 0, true},
        {"undercutPinion", 8, 0, false}, {"twelveTeeth", 12, 0, false},    {"seventeenTeeth", 17, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        GearPairState s;
        ASSERT_NO_FP_FAULT(s = pinionWithProtuberance(c.z1, c.x1, r));
        EXPECT_TRUE(r.messages.empty());
        EXPECT_EQ(s.results.gear(Gear::Pinion).protuberance.involute, c.protuberanceInvolute);
        EXPECT_GT(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).db);
        EXPECT_NEAR(s.results.gear(Gear::Pinion).alfaFfGen, std::acos(s.results.gear(Gear::Pinion).db / s.results.gear(Gear::Pinion).dFf), 1e-12);
        if (!s.results.gear(Gear::Pinion).undercut) {
            EXPECT_GE(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).dFfRack);
        }
        if (c.protuberanceInvolute) {
            EXPECT_GT(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).protuberance.dFfpr);
            EXPECT_NEAR(pinionThickness(s, s.design.gear(Gear::Pinion).x, s.design.alfan, s.results.gear(Gear::Pinion).dFf), pinionThickness(s, s.design.gear(Gear::Pinion).x + s.results.gear(Gear::Pinion).protuberance.xpr, s.results.gear(Gear::Pinion).protuberance.alfaprP0, s.results.gear(Gear::Pinion).dFf),
                        1e-8);
        } else {
            EXPECT_LT(std::abs(offProtuberanceFillet(s, s.results.gear(Gear::Pinion).dFf)), 1e-6);
        }
    }
}

TEST(ProtuberanceFormDiameter, WheelHalf)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.design.gear(Gear::Wheel).z = 60;
    s.design.gear(Gear::Wheel).tool.protuberanceOn = true;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.results.gear(Gear::Wheel).protuberance.alfaprP0, 0.29951, 5e-6);
    EXPECT_TRUE(s.results.gear(Gear::Wheel).protuberance.involute);
    EXPECT_GT(s.results.gear(Gear::Wheel).dFf, s.results.gear(Gear::Wheel).protuberance.dFfpr);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).alfaFfGen, std::acos(s.results.gear(Gear::Wheel).db / s.results.gear(Gear::Wheel).dFf), 1e-12);
    // The pinion, without a protuberance, keeps the plain tool's root form circle.
    EXPECT_EQ(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).dFfRack);
}

TEST(ProtuberanceFormDiameter, BacklashOfTheOtherGearLeavesThePinionAlone)
{
    RecordingReporter r;
    const GearPairState plain = pinionWithProtuberance(25, 0, r);
    struct Case {
        const char* name;
        bool regrind, pinionOnly, wheelOnly;
        bool pinionChanges;
    };
    const Case cases[] = {
        {"regrindWheelOnly", true, false, true, false},
        {"widenWheelOnly", false, false, true, false},
        {"regrindPinionOnly", true, true, false, true},
        {"widenPinionOnly", false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = plain;
        s.design.backlash.jn = 0.1;
        s.design.backlash.thinned = (c.pinionOnly) ? ThinnedGear::Pinion
            : (c.wheelOnly) ? ThinnedGear::Wheel : ThinnedGear::Both;
        s.design.backlash.technology = (c.regrind) ? ThinningTechnology::Regrinding : ThinningTechnology::WidenedCutter;
        ASSERT_NO_FP_FAULT(protuberanceFormDiameter(s.design, s.results, r));
        EXPECT_TRUE(r.messages.empty());
        if (!c.pinionChanges) {
            EXPECT_EQ(s.results.gear(Gear::Pinion).dFf, plain.results.gear(Gear::Pinion).dFf);
            continue;
        }
        // Both thinned by the same angle the crossing stays; a reground
        // main involute alone meets the protuberance involute lower down.
        if (c.regrind)
            EXPECT_LT(s.results.gear(Gear::Pinion).dFf, plain.results.gear(Gear::Pinion).dFf);
        else
            EXPECT_NEAR(s.results.gear(Gear::Pinion).dFf, plain.results.gear(Gear::Pinion).dFf, 1e-8);
    }
}

// Both ways round: with the lower diameter on the base circle of a large
// pinion the gap is negative at the deepest point of the rounding.
TEST(ProtuberanceTrochoidDiameter, FindsTheCrossingInEitherOrientation)
{
    for (double lowerAtBase : {0.0, 1.0}) {
        SCOPED_TRACE(lowerAtBase);
        RecordingReporter r;
        GearPairState s = pinionWithProtuberance(60, 0.5, r);
        const double lower = lowerAtBase != 0 ? s.results.gear(Gear::Pinion).db : s.results.gear(Gear::Pinion).dFfRack;
        const ProtuberanceTrochoid t = protuberanceTrochoid(s.design, s.results, Gear::Pinion, lower);
        const ProtuberanceGap deepest = protuberanceTrochoidGap(t, r, kPi / 2);
        EXPECT_NEAR(deepest.diameter, s.results.gear(Gear::Pinion).df, 1e-9);
        double found = 0;
        ASSERT_NO_FP_FAULT(found = protuberanceTrochoidDiameter(s.design, s.results, r, Gear::Pinion, lower));
        ASSERT_GT(found, lower);
        EXPECT_LT(std::abs(offProtuberanceFillet(s, found)), 1e-6);
        EXPECT_TRUE(r.messages.empty());
    }
}

// Near a helix of 90 degrees the scan's step shrinks to nothing; the scan
// gives up after its count of steps as it does below its smallest angle.
TEST(ProtuberanceTrochoidDiameter, HelixNearlyAtRightAnglesEndsTheScan)
{
    for (double betaDeg : {89.999, 89.9999999}) {
        SCOPED_TRACE(betaDeg);
        RecordingReporter r;
        GearPairState s = pinionWithProtuberance(60, 0.5, r);
        s.design.beta = betaDeg * kPi / 180;
        double found = -1;
        ASSERT_NO_FP_FAULT(found
            = protuberanceTrochoidDiameter(s.design, s.results, r, Gear::Pinion, s.results.gear(Gear::Pinion).dFfRack));
        EXPECT_EQ(found, 0);
    }
}

TEST(ProtuberanceFormDiameter, InternalWheelIsLeftToTheShaperCutter)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.design.gear(Gear::Wheel).z = -47;
    s.design.gear(Gear::Wheel).da = -188;
    s.design.kind = GearKind::Internal;
    s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
    s.design.gear(Gear::Wheel).tool.protuberanceOn = true;  // left on from an external wheel
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    s.results.gear(Gear::Wheel).dFf = -200;
    s.results.gear(Gear::Wheel).protuberance.involute = false;
    ASSERT_NO_FP_FAULT(protuberanceFormDiameter(s.design, s.results, r));
    EXPECT_EQ(s.results.gear(Gear::Wheel).dFf, -200);
    EXPECT_FALSE(s.results.gear(Gear::Wheel).protuberance.involute);
    EXPECT_GT(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).db);
}

}  // namespace

namespace {

// A small protuberance turns its flank only a little against the main one:
// the main involute and the protuberance involute run nearly parallel, and
// the root form circle where they cross must still be their crossing.
TEST(ProtuberanceFormDiameter, SmallProtuberancesCrossWhereALongDoubleBisectionDoes)
{
    struct Case {
        double pr, hFaP;  // mm; a protuberance of 1 mm needs room below a higher start
    };
    const Case cases[] = {{1e-8, 0.75}, {1e-7, 0.75}, {1e-6, 0.75}, {1e-5, 0.75}, {1e-4, 0.75},
                          {1e-3, 0.75}, {1e-2, 0.75}, {0.1, 0.75},  {0.2, 0.75},  {0.5, 0.1},  {1, 0.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pr);
        RecordingReporter r;
        GearPairState s = defaultPair();
        s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
        s.design.gear(Gear::Pinion).tool.prP0 = c.pr;
        s.design.gear(Gear::Pinion).tool.hFaP0 = c.hFaP;
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        ASSERT_FALSE(s.results.gear(Gear::Pinion).protuberance.impossible);
        EXPECT_TRUE(r.messages.empty());

        // Equal thickness where the half angles psi + inv alfa(reference) -
        // inv alfa(r) of the two involutes agree, from the protuberance angle
        // and datum line that the tool geometry found.
        const Real pi = std::acos(Real(-1));
        const Real alfan = s.design.alfan;
        const Real alfaprP = s.results.gear(Gear::Pinion).protuberance.alfaprP0;
        const Real cosBeta = std::cos(Real(s.design.beta));
        const Real alfat = std::atan(std::tan(alfan) / cosBeta);
        const Real alfaprt = std::atan(std::tan(alfaprP) / cosBeta);
        const Real d = Real(s.design.mn) * s.design.gear(Gear::Pinion).z / cosBeta;
        const Real psiM = (pi + 4 * Real(s.design.gear(Gear::Pinion).x) * std::tan(alfan)) / (2 * Real(s.design.gear(Gear::Pinion).z));
        const Real psiP = (pi + 4 * (Real(s.design.gear(Gear::Pinion).x) + s.results.gear(Gear::Pinion).protuberance.xpr) * std::tan(alfaprP)) / (2 * Real(s.design.gear(Gear::Pinion).z));
        const Real offset = (psiM + involuteL(alfat)) - (psiP + involuteL(alfaprt));
        const Real crossing = 2 * crossingByBisection(d * std::cos(alfat) / 2, d * std::cos(alfaprt) / 2, offset);
        // Below the start of the protuberance involute the main involute
        // meets the fillet instead.
        EXPECT_EQ(s.results.gear(Gear::Pinion).protuberance.involute, crossing > s.results.gear(Gear::Pinion).protuberance.dFfpr);
        if (crossing > s.results.gear(Gear::Pinion).protuberance.dFfpr) {
            EXPECT_NEAR(s.results.gear(Gear::Pinion).dFf, crossing, 1e-7);
        }
    }
}

}  // namespace
