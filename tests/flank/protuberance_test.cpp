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
    s.toolHaP01 = c.toolHa;
    s.toolRhoaP01 = c.rho;
    s.hFaP01 = c.hFaP;
    s.prP01 = c.prP;
}

// Arc thickness on D of the pinion tooth cut by a rack flank of normal angle
// alfaN whose datum line lies x modules above the rolling line.
double pinionThickness(const GearPairState& s, double x, double alfaN, double D)
{
    const double alfaT = std::atan(std::tan(alfaN) / std::cos(s.beta));
    const double sn = kPi / 2 + 2 * x * std::tan(alfaN);
    return D * involuteHalfAngle(sn / s.z1, alfaT, s.d1 * std::cos(alfaT), D);
}

// How far the pinion's main-involute point on D lies from the fillet cut
// by the crest rounding of its protuberance tool.
double offProtuberanceFillet(const GearPairState& s, double D)
{
    const double cosBeta = std::cos(s.beta);
    const double rho = s.toolRhoaP01;
    const double uc = (std::tan(s.alfaprP01) * (s.haPpr01 - rho) + kPi / 4 + rho / std::cos(s.alfaprP01)) * s.mn / cosBeta;
    const double vc = -(s.haPpr01 - s.xpr1 - s.x1 - rho) * s.mn;
    const double sn = kPi / 2 + 2 * s.x1 * std::tan(s.alfan);
    const Point p = involutePoint(sn / s.z1, s.alfat, s.db1, D);
    return distanceToRounding(p, s.d1 / 2, uc, vc, cosBeta) - rho * s.mn;
}

// The pinion after two recomputes with its protuberance on: the first
// brings the protuberance angle, the second the limits that depend on it.
GearPairState pinionWithProtuberance(double z1, double x1, RecordingReporter& r)
{
    GearPairState s = defaultPair();
    s.z1 = z1;
    s.x1 = x1;
    s.x2 = 0.5;
    s.protuberanceOn1 = true;
    runFlankSteps(s, r);
    runFlankSteps(s, r);
    return s;
}

TEST(ProtuberanceGeometry, WorkedExample)
{
    for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
        SCOPED_TRACE(static_cast<int>(gear));
        RecordingReporter r;
        GearPairState s = defaultPair();
        const bool pinion = gear == Gear::Pinion;
        EXPECT_NEAR(protuberanceCentreAbscissa(s, r, gear), 0.07766, 5e-6);
        ASSERT_NO_FP_FAULT(protuberanceGeometry(s, r, gear));
        EXPECT_TRUE(r.messages.empty());
        EXPECT_NEAR(pinion ? s.alfaprP01 : s.alfaprP02, 0.29951, 5e-6);
        EXPECT_NEAR(pinion ? s.xpr1 : s.xpr2, 0.13399, 5e-6);
        EXPECT_NEAR(pinion ? s.haPpr01 : s.haPpr02, 1.38399, 5e-6);
        EXPECT_FALSE(pinion ? s.protuberanceImpossible1 : s.protuberanceImpossible2);
        ASSERT_EQ(r.requests.size(), 2u);
        EXPECT_EQ(r.requests[0].kind, RequestKind::SetProtuberanceAngle);
        EXPECT_EQ(r.requests[0].gear, static_cast<int>(gear));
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
            s.alfan = alfanDeg * kDegree;
            setPinionTool(s, c);
            ASSERT_NO_FP_FAULT(protuberanceGeometry(s, r, Gear::Pinion));
            ASSERT_FALSE(s.protuberanceImpossible1);
            const double uC = protuberanceCentreAbscissa(s, r, Gear::Pinion);
            const double hC = c.toolHa - c.rho;
            const double tanAlfan = std::tan(s.alfan);
            // Distance of the centre from the main flank line u = pi/4 - h tan alfan.
            EXPECT_NEAR((kPi / 4 - hC * tanAlfan - uC) * std::cos(s.alfan), c.rho - c.prP / s.mn, 1e-12);
            // Distance of the centre from the protuberance flank through P1.
            const double uP = kPi / 4 - c.hFaP * tanAlfan;
            const double tanPr = std::tan(s.alfaprP01);
            EXPECT_NEAR((uP - (hC - c.hFaP) * tanPr - uC) * std::cos(s.alfaprP01), c.rho, 1e-12);
            // Half width pi/4 on the protuberance datum line, xpr1 above the tool's.
            EXPECT_NEAR(uP + (c.hFaP + s.xpr1) * tanPr, kPi / 4, 1e-12);
            EXPECT_DOUBLE_EQ(s.haPpr01, c.toolHa + s.xpr1);
            EXPECT_LT(s.alfaprP01, s.alfan);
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
        const double startAngle = s.alfaprP01;
        ASSERT_NO_FP_FAULT(protuberanceGeometry(s, r, Gear::Pinion));
        EXPECT_TRUE(s.protuberanceImpossible1);
        ASSERT_FALSE(r.requests.empty());
        EXPECT_EQ(r.requests[0].kind, RequestKind::SetProtuberanceAngle);
        EXPECT_EQ(r.requests[0].text, c.label);
        // "No solution" stays in the label: no refresh of the angle texts after it.
        EXPECT_EQ(r.countRequests(RequestKind::RefreshAngleDisplays), c.label == kNoSolution ? 0 : 1);
        EXPECT_EQ(s.alfaprP01 != startAngle, c.angleStored);
        EXPECT_EQ(s.xpr1, 0);
        EXPECT_TRUE(r.messages.empty());

        // The recompute stops before the root form diameter.
        s.protuberanceOn1 = true;
        s.dFf1 = -1;
        bool completed = true;
        ASSERT_NO_FP_FAULT(completed = runFlankSteps(s, r));
        EXPECT_FALSE(completed);
        EXPECT_NE(s.dFf1, -1);  // the undercut step ran
        EXPECT_EQ(s.dFf1, s.dFfRack1);

        // Possible parameters clear the flag again.
        setPinionTool(s, {"default", 1.25, 0.38, 0.75, 0.05});
        protuberanceGeometry(s, r, Gear::Pinion);
        EXPECT_FALSE(s.protuberanceImpossible1);
    }
}

// How far the point of the pinion's protuberance involute on the diameter D
// lies from the envelope of the protuberance tool's crest rounding, found by
// rolling the tool past it: 0 on the envelope.
double offProtuberanceEnvelope(const GearPairState& s, double D)
{
    const double cosBeta = std::cos(s.beta);
    const double rho = s.toolRhoaP01;
    const double shift = s.x1 + s.xpr1;
    const double uc = (std::tan(s.alfaprP01) * (s.haPpr01 - rho) + kPi / 4 + rho / std::cos(s.alfaprP01)) * s.mn
        / cosBeta;
    const double vc = -(s.haPpr01 - shift - rho) * s.mn;
    const double snP = kPi / 2 + 2 * shift * std::tan(s.alfaprP01);
    const Point p = involutePoint(snP / s.z1, s.alfaprt1, s.dbpr1, D);
    return distanceToRounding(p, s.d1 / 2, uc, vc, cosBeta) - rho * s.mn;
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
        ASSERT_NO_FP_FAULT(protuberanceLimits(s, r));
        EXPECT_TRUE(r.messages.empty());
        EXPECT_EQ(s.x1 + s.xpr1 < s.xmin1, c.undercut);
        EXPECT_GT(s.dFfpr1, s.dbpr1);
        EXPECT_NEAR(s.dbpr1, s.d1 * std::cos(s.alfaprt1), 1e-12);
        EXPECT_NEAR(offProtuberanceEnvelope(s, s.dFfpr1), 0, 1e-9);
        // Just above it the involute stands clear of the rounding; when it
        // is undercut, the rounding cuts into it just below.
        EXPECT_GT(offProtuberanceEnvelope(s, s.dFfpr1 + 1e-3), 0);
        if (c.undercut) {
            EXPECT_LT(offProtuberanceEnvelope(s, s.dFfpr1 - 1e-3), 0);
        }
    }
}

// A worked example of an undercut protuberance involute on a helical pinion.
TEST(ProtuberanceLimits, UndercutHelicalPinion)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.z1 = 13;
    s.mn = 3;
    s.alfan = 17.5 * kDegree;
    s.beta = 21 * kDegree;
    s.x1 = 0.4;
    s.x2 = 0.5;
    s.rof1 = s.toolRhoaP01 = 0.25;
    s.hFaP01 = 0.6;
    s.prP01 = 0.1;
    s.protuberanceOn1 = true;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.dFfpr1, 40.5221, 5e-5);
    // Its own limits show the protuberance flank's undercut.
    ASSERT_NO_FP_FAULT(protuberanceLimits(s, r));
    ASSERT_LT(s.x1 + s.xpr1, s.xmin1);
    EXPECT_NEAR(offProtuberanceEnvelope(s, s.dFfpr1), 0, 1e-9);
}

TEST(ProtuberanceLimits, FailedSolveStaysOnTheBaseCircle)
{
    RecordingReporter r;
    GearPairState s = pinionWithProtuberance(25, 0, r);
    s.haPpr01 = 400;  // a flank end far below anything the solve can reach
    ASSERT_NO_FP_FAULT(protuberanceLimits(s, r));
    EXPECT_LT(s.x1 + s.xpr1, s.xmin1);
    EXPECT_EQ(s.dFfpr1, s.dbpr1);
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
        EXPECT_EQ(s.protuberanceInvolute1, c.protuberanceInvolute);
        EXPECT_GT(s.dFf1, s.db1);
        EXPECT_NEAR(s.alfaFfGen1, std::acos(s.db1 / s.dFf1), 1e-12);
        if (!s.undercut1) {
            EXPECT_GE(s.dFf1, s.dFfRack1);
        }
        if (c.protuberanceInvolute) {
            EXPECT_GT(s.dFf1, s.dFfpr1);
            EXPECT_NEAR(pinionThickness(s, s.x1, s.alfan, s.dFf1), pinionThickness(s, s.x1 + s.xpr1, s.alfaprP01, s.dFf1),
                        1e-8);
        } else {
            EXPECT_LT(std::abs(offProtuberanceFillet(s, s.dFf1)), 1e-6);
        }
    }
}

TEST(ProtuberanceFormDiameter, WheelHalf)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.z2 = 60;
    s.protuberanceOn2 = true;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.alfaprP02, 0.29951, 5e-6);
    EXPECT_TRUE(s.protuberanceInvolute2);
    EXPECT_GT(s.dFf2, s.dFfpr2);
    EXPECT_NEAR(s.alfaFfGen2, std::acos(s.db2 / s.dFf2), 1e-12);
    // The pinion, without a protuberance, keeps the plain tool's root form circle.
    EXPECT_EQ(s.dFf1, s.dFfRack1);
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
        s.jn = 0.1;
        s.weakenBoth = false;
        s.regrindInvolute = c.regrind;
        s.weakenPinion = c.pinionOnly;
        s.weakenWheel = c.wheelOnly;
        ASSERT_NO_FP_FAULT(protuberanceFormDiameter(s, r));
        EXPECT_TRUE(r.messages.empty());
        if (!c.pinionChanges) {
            EXPECT_EQ(s.dFf1, plain.dFf1);
            continue;
        }
        // Both thinned by the same angle the crossing stays; a reground
        // main involute alone meets the protuberance involute lower down.
        if (c.regrind)
            EXPECT_LT(s.dFf1, plain.dFf1);
        else
            EXPECT_NEAR(s.dFf1, plain.dFf1, 1e-8);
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
        const double lower = lowerAtBase != 0 ? s.db1 : s.dFfRack1;
        const ProtuberanceTrochoid t = protuberanceTrochoid(s, Gear::Pinion, lower);
        const ProtuberanceGap deepest = protuberanceTrochoidGap(t, r, kPi / 2);
        EXPECT_NEAR(deepest.diameter, s.df1, 1e-9);
        double found = 0;
        ASSERT_NO_FP_FAULT(found = protuberanceTrochoidDiameter(s, r, Gear::Pinion, lower));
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
        s.beta = betaDeg * kPi / 180;
        double found = -1;
        ASSERT_NO_FP_FAULT(found = protuberanceTrochoidDiameter(s, r, Gear::Pinion, s.dFfRack1));
        EXPECT_EQ(found, 0);
    }
}

TEST(ProtuberanceFormDiameter, InternalWheelIsLeftToTheShaperCutter)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.z2 = -47;
    s.da2 = -188;
    s.gearKind = 2;
    s.protuberanceOn1 = true;
    s.protuberanceOn2 = true;  // left on from an external wheel
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    s.dFf2 = -200;
    s.protuberanceInvolute2 = false;
    ASSERT_NO_FP_FAULT(protuberanceFormDiameter(s, r));
    EXPECT_EQ(s.dFf2, -200);
    EXPECT_FALSE(s.protuberanceInvolute2);
    EXPECT_GT(s.dFf1, s.db1);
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
        s.protuberanceOn1 = true;
        s.prP01 = c.pr;
        s.hFaP01 = c.hFaP;
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        ASSERT_FALSE(s.protuberanceImpossible1);
        EXPECT_TRUE(r.messages.empty());

        // Equal thickness where the half angles psi + inv alfa(reference) -
        // inv alfa(r) of the two involutes agree, from the protuberance angle
        // and datum line that the tool geometry found.
        const Real pi = std::acos(Real(-1));
        const Real alfan = s.alfan;
        const Real alfaprP = s.alfaprP01;
        const Real cosBeta = std::cos(Real(s.beta));
        const Real alfat = std::atan(std::tan(alfan) / cosBeta);
        const Real alfaprt = std::atan(std::tan(alfaprP) / cosBeta);
        const Real d = Real(s.mn) * s.z1 / cosBeta;
        const Real psiM = (pi + 4 * Real(s.x1) * std::tan(alfan)) / (2 * Real(s.z1));
        const Real psiP = (pi + 4 * (Real(s.x1) + s.xpr1) * std::tan(alfaprP)) / (2 * Real(s.z1));
        const Real offset = (psiM + involuteL(alfat)) - (psiP + involuteL(alfaprt));
        const Real crossing = 2 * crossingByBisection(d * std::cos(alfat) / 2, d * std::cos(alfaprt) / 2, offset);
        // Below the start of the protuberance involute the main involute
        // meets the fillet instead.
        EXPECT_EQ(s.protuberanceInvolute1, crossing > s.dFfpr1);
        if (crossing > s.dFfpr1) {
            EXPECT_NEAR(s.dFf1, crossing, 1e-7);
        }
    }
}

}  // namespace
