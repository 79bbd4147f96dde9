#include "cutter/shaper_cutter.h"
#include "model/gear_pair_state.h"
#include "model/numeric.h"
#include "pair/pair_geometry.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace trovana;
using trovana::testing::RecordingReporter;

namespace {

constexpr double kPiValue = std::numbers::pi;
const std::string kArccosError = "Invalid argument for arccos, impossible gearing parameters";

struct Cutter {
    double z0, x0, rhoA0;
};

// The cutter's share of a recompute of an internal pair: the transverse
// module, the cutter basics, the pair geometry (which runs the basics
// again) and the cutter limits.
void runCutterSteps(GearPairState& s, Reporter& r)
{
    s.results.pair.alfat = std::atan(std::tan(s.design.alfan) / std::cos(s.design.beta));
    s.results.pair.mt = s.design.mn / std::cos(s.design.beta);
    computeCutterBasics(s.design, s.results, r);
    computePairGeometry(s.design, s.results, r);
    computeCutterLimits(s.design, s.results, r);
}

// The default pair made internal (z2 = -47) with the cutter given, brought
// there as the main window does: the pair is recomputed with a sharp
// cutter, then the tip radius is given (its rounding computed) and the
// pair is recomputed again.
GearPairState internalPair(Cutter cutter = {35, 0, 0}, double x2 = 0, double betaDeg = 0)
{
    GearPairState s;
    applyDefaultPair(s);
    s.design.gear(Gear::Wheel).z = -47;
    s.design.gear(Gear::Wheel).x = x2;
    s.design.betaDeg = betaDeg;
    s.design.beta = betaDeg * kPiValue / 180;
    s.design.kind = GearKind::Internal;
    s.design.cutter.z0 = cutter.z0;
    s.design.cutter.x0 = cutter.x0;
    s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0 = s.results.cutter.rhoA0mm = 0;
    RecordingReporter r;
    EXPECT_NO_FP_FAULT(runCutterSteps(s, r));
    s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0 = s.design.cutter.rhoA0Saved = cutter.rhoA0;
    s.results.cutter.rhoA0mm = cutter.rhoA0 * s.design.mn;
    EXPECT_NO_FP_FAULT(computeTipRounding(s.design, s.results, r));
    return s;
}

struct Point {
    double x, y;
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The right flank of a cutter tooth in the transverse section (tooth axis
// = y axis), written as the involute unwound from the base circle by the
// roll angle u: radius rb sqrt(1 + u^2), polar angle from the axis
// thetaB - (u - atan u), with thetaB the half angle of the tooth on the
// base circle, taken from the normal thickness on the reference circle,
// mn (pi/2 + 2 x0 tan alfan).
struct CutterFlank {
    double rb, thetaB;

    explicit CutterFlank(const GearPairState& s)
    {
        const double alfat = std::atan(std::tan(s.design.alfan) / std::cos(s.design.beta));
        const double r0 = s.design.mn * s.design.cutter.z0 / std::cos(s.design.beta) / 2;
        rb = r0 * std::cos(alfat);
        const double transverseThickness = s.design.mn * (kPiValue / 2 + 2 * s.design.cutter.x0 * std::tan(s.design.alfan)) / std::cos(s.design.beta);
        thetaB = transverseThickness / (2 * r0) + std::tan(alfat) - alfat;
    }

    Point at(double u) const
    {
        const double radius = rb * std::sqrt(1 + u * u);
        const double theta = thetaB - (u - std::atan(u));
        return {radius * std::sin(theta), radius * std::cos(theta)};
    }

    // The roll angle of the flank point nearest to c, below the radius rMax.
    double nearestRoll(Point c, double rMax) const
    {
        const double uMax = std::sqrt(rMax * rMax / (rb * rb) - 1);
        double best = 0;
        constexpr int kSamples = 4000;
        for (int i = 0; i <= kSamples; ++i) {
            const double u = uMax * i / kSamples;
            if (distance(at(u), c) < distance(at(best), c))
                best = u;
        }
        double lo = std::max(0.0, best - uMax / kSamples);
        double hi = std::min(uMax, best + uMax / kSamples);
        for (int i = 0; i < 200; ++i) {
            const double m1 = lo + (hi - lo) / 3;
            const double m2 = hi - (hi - lo) / 3;
            if (distance(at(m1), c) < distance(at(m2), c))
                hi = m2;
            else
                lo = m1;
        }
        return (lo + hi) / 2;
    }
};

// Worked example: the default pair with an internal wheel of 47 teeth cut
// by a cutter of 35 teeth, all modification coefficients 0.
TEST(ShaperCutter, InternalDefaultPair)
{
    RecordingReporter r;
    GearPairState sharp = internalPair();
    ASSERT_NO_FP_FAULT(runCutterSteps(sharp, r));
    EXPECT_NEAR(sharp.results.cutter.alfaw0, sharp.results.pair.alfat, 1e-10);
    EXPECT_NEAR(sharp.results.cutter.a0, -24, 1e-8);
    EXPECT_NEAR(sharp.results.cutter.da0, 150, 1e-12);
    EXPECT_NEAR(sharp.results.gear(Gear::Wheel).df, -198, 1e-8);
    EXPECT_NEAR(sharp.results.cutter.sat0, 1.972, 5e-4);
    EXPECT_NEAR(sharp.results.cutter.sa0, sharp.results.cutter.sat0, 1e-15);
    EXPECT_NEAR(sharp.results.cutter.thetaGen0, kPiValue / 35 - sharp.results.cutter.sat0 / 150, 1e-15);

    GearPairState full = sharp;
    ASSERT_NO_FP_FAULT(computeFullRounding(full.design, full.results, r));
    EXPECT_NEAR(full.design.cutter.rhoA0, 0.4022, 5e-5);
    EXPECT_TRUE(full.design.cutter.fullRoundTip);
    EXPECT_EQ(full.results.cutter.sat0, 0);
    EXPECT_EQ(full.results.cutter.sa0, 0);

    GearPairState rounded = internalPair({35, 0, 0.38});
    ASSERT_NO_FP_FAULT(runCutterSteps(rounded, r));
    EXPECT_NEAR(rounded.results.cutter.dF0, 148.340, 5e-4);
    EXPECT_NEAR(rounded.results.cutter.ca0, 0.830, 5e-4);
    EXPECT_NEAR(rounded.results.gear(Gear::Wheel).dFf, -196.028, 5e-4);
    EXPECT_TRUE(r.messages.empty());
}

// Internal pairs with sharp and rounded, shifted and helical cutters.
struct PairCase {
    const char* name;
    Cutter cutter;
    double x2, betaDeg;
};

const PairCase kPairCases[] = {
    {"sharpDefault", {35, 0, 0}, 0, 0},
    {"roundedDefault", {35, 0, 0.38}, 0, 0},
    {"shiftedCutter", {30, 0.3, 0}, -0.3, 0},
    {"shiftedRounded", {30, 0.3, 0.25}, -0.2, 0},
    {"positiveWheelShift", {25, -0.4, 0}, 0.2, 0},
    {"helicalRounded", {33, -0.2, 0.3}, 0.1, 20},
    {"helicalSharp", {40, 0.1, 0}, 0, 12},
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class InternalPairCase : public ::testing::TestWithParam<PairCase> {
protected:
    void SetUp() override
    {
        s = internalPair(GetParam().cutter, GetParam().x2, GetParam().betaDeg);
        ASSERT_NO_FP_FAULT(runCutterSteps(s, r));
        EXPECT_TRUE(r.messages.empty());
    }

    GearPairState s;
    RecordingReporter r;
};

INSTANTIATE_TEST_SUITE_P(ShaperCutter, InternalPairCase, ::testing::ValuesIn(kPairCases),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return std::string(info.param.name); });

// The manufacturing mesh is the mesh of a pinion with z0 teeth and the
// shift x0 with the wheel: the solved angle satisfies the involute
// equation and the centre distance spans the two base radii.
TEST_P(InternalPairCase, ManufacturingMeshSolvesTheInvoluteEquation)
{
    const Cutter& cutter = GetParam().cutter;
    const double inv = std::tan(s.results.cutter.alfaw0) - s.results.cutter.alfaw0;
    const double expected = std::tan(s.results.pair.alfat) - s.results.pair.alfat
        + 2 * std::tan(s.design.alfan) * (cutter.x0 + GetParam().x2) / (cutter.z0 - 47);
    EXPECT_NEAR(inv, expected, 1e-11);
    EXPECT_NEAR(s.results.cutter.a0 * std::cos(s.results.cutter.alfaw0), (s.results.cutter.db0 + s.results.gear(Gear::Wheel).db) / 2, 1e-9);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).df, 2 * s.results.cutter.a0 - s.results.cutter.da0, 1e-12);
    // The cutter's circles in the transverse section.
    EXPECT_NEAR(s.results.cutter.d0, s.design.mn * cutter.z0 / std::cos(s.design.beta), 1e-12);
    EXPECT_NEAR(s.results.cutter.da0, s.results.cutter.d0 + 2 * s.design.mn * (1.25 + cutter.x0), 1e-12);
}

// The wheel's involute begins where the last point of the cutter's
// involute (its tip corner, or where the rounding begins) meets the wheel
// on the manufacturing line of action. Placed in the transverse plane with
// the cutter centre at the origin and the pitch point on the +y axis, the
// wheel centre lies at -|a0| and the line of action touches the cutter's
// base circle at rb0 (sin alfaw0, cos alfaw0).
TEST_P(InternalPairCase, RootFormDiameterLiesOnTheLineOfAction)
{
    const double alpha = s.results.cutter.alfaw0;
    const double rb0 = s.results.cutter.db0 / 2;
    const Point tangency{rb0 * std::sin(alpha), rb0 * std::cos(alpha)};
    const Point direction{-std::cos(alpha), std::sin(alpha)};
    const double rEnd = GetParam().cutter.rhoA0 > 0 ? s.results.cutter.dF0 / 2 : s.results.cutter.da0 / 2;
    const double t = std::sqrt(rEnd * rEnd - rb0 * rb0);
    const Point end{tangency.x + t * direction.x, tangency.y + t * direction.y};
    const Point wheelCentre{0, -std::abs(s.results.cutter.a0)};
    EXPECT_NEAR(s.results.gear(Gear::Wheel).dFf, -2 * distance(end, wheelCentre), 1e-9);
    EXPECT_NEAR(std::cos(s.results.gear(Gear::Wheel).alfaFfGen), s.results.gear(Gear::Wheel).db / s.results.gear(Gear::Wheel).dFf, 1e-12);
    // The form circle lies between the root and the reference circle.
    EXPECT_LT(std::abs(s.results.gear(Gear::Wheel).dFf), std::abs(s.results.gear(Gear::Wheel).df));
    EXPECT_GT(std::abs(s.results.gear(Gear::Wheel).dFf), std::abs(s.results.gear(Gear::Wheel).d));
}

// A fully rounded tip is one arc centred on the tooth axis that touches
// the tip circle and both flanks: its radius is the distance from its
// centre to the involute flank.
TEST(ShaperCutter, FullyRoundedTipTouchesBothFlanks)
{
    const Cutter cutters[] = {{35, 0, 0}, {20, -0.5, 0}, {30, 0.3, 0}, {12, 0.2, 0}};
    for (const Cutter& cutter : cutters) {
        SCOPED_TRACE(::testing::Message() << "z0 = " << cutter.z0 << ", x0 = " << cutter.x0);
        GearPairState s = internalPair(cutter);
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(runCutterSteps(s, r));
        ASSERT_NO_FP_FAULT(computeFullRounding(s.design, s.results, r));
        EXPECT_TRUE(r.messages.empty());
        const double rho = s.results.cutter.rhoA0mm;
        ASSERT_GT(rho, 0);
        ASSERT_LT(rho, s.design.mn);
        EXPECT_NEAR(s.design.cutter.rhoA0, rho / s.design.mn, 1e-15);

        const Point centre{0, s.results.cutter.da0 / 2 - rho};
        const CutterFlank flank(s);
        const double u = flank.nearestRoll(centre, s.results.cutter.da0 / 2);
        EXPECT_NEAR(distance(flank.at(u), centre), rho, 1e-7);
        // The arc meets the involute at dF0.
        EXPECT_NEAR(2 * std::hypot(flank.at(u).x, flank.at(u).y), s.results.cutter.dF0, 1e-5);
        EXPECT_NEAR(s.results.cutter.ca0, (s.results.cutter.da0 - s.results.cutter.dF0) / 2, 1e-12);

        // With that radius as a given rounding the tip land vanishes.
        GearPairState given = s;
        given.design.cutter.fullRoundTip = false;
        ASSERT_NO_FP_FAULT(computeCutterTipThickness(given.design, given.results, r));
        EXPECT_NEAR(given.results.cutter.sat0, 0, 1e-8);
    }
}

// The full rounding given back as an ordinary tip radius (as the Fellow
// cutter dialog does when it reduces a radius that no longer fits) leaves no
// land at all, not one of a rounding error below zero, which would be
// reported as a negative tip thickness. A radius a millionth of a module
// off either way still leaves a land, or an overlap, of its true sign.
TEST(ShaperCutter, FullRoundingAsAGivenRadiusLeavesNoLand)
{
    // Cutters whose full rounding the search finds a little above its root.
    const Cutter cutters[] = {{25, 0, 0}, {35, 0.175, 0}, {30, 0.2, 0}, {14, 0, 0}, {35, 0.193, 0}};
    for (const Cutter& cutter : cutters) {
        SCOPED_TRACE(::testing::Message() << "z0 = " << cutter.z0 << ", x0 = " << cutter.x0);
        RecordingReporter r;
        GearPairState full = internalPair(cutter);
        ASSERT_NO_FP_FAULT(computeFullRounding(full.design, full.results, r));
        const double rho = full.design.cutter.rhoA0;
        const auto landWith = [&](double rhoA0) {
            GearPairState given = internalPair({cutter.z0, cutter.x0, rhoA0});
            EXPECT_NO_FP_FAULT(runCutterSteps(given, r));
            EXPECT_FALSE(given.design.cutter.fullRoundTip);
            return given.results.cutter.sa0;
        };
        EXPECT_EQ(landWith(rho), 0);
        EXPECT_GT(landWith(rho - 1e-6), 0);
        EXPECT_LT(landWith(rho + 1e-6), 0);
        EXPECT_TRUE(r.messages.empty());
    }
}

// A given tip rounding: its centre lies on the circle dC0 at the half
// angle of the tip land, it touches the flank where the involute ends
// (dF0), and its top touches the tip circle. Across the helix the normal
// radius rho appears in the transverse section as rho / cos betab along
// the flank normal.
TEST(ShaperCutter, GivenTipRoundingTouchesFlankAndTipCircle)
{
    struct Case {
        const char* name;
        Cutter cutter;
        double betaDeg;
    };
    const Case cases[] = {
        {"default", {35, 0, 0.38}, 0},
        {"small", {35, 0, 0.1}, 0},
        {"negativeShift", {24, -0.3, 0.3}, 0},
        {"positiveShift", {30, 0.3, 0.2}, 0},
        {"helical", {35, 0, 0.38}, 20},
        {"helicalShifted", {28, 0.2, 0.25}, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = internalPair(c.cutter, 0, c.betaDeg);
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(runCutterSteps(s, r));
        EXPECT_TRUE(r.messages.empty());
        const double rho = c.cutter.rhoA0 * s.design.mn;
        EXPECT_NEAR(s.results.cutter.dC0, s.results.cutter.da0 - 2 * rho, 1e-12);
        const double halfLand = s.results.cutter.sat0 / s.results.cutter.da0;
        const Point centre{s.results.cutter.dC0 / 2 * std::sin(halfLand), s.results.cutter.dC0 / 2 * std::cos(halfLand)};
        const CutterFlank flank(s);
        const double u = flank.nearestRoll(centre, s.results.cutter.da0 / 2);
        EXPECT_NEAR(distance(flank.at(u), centre), rho / std::cos(s.results.pair.betab), 1e-7);
        EXPECT_NEAR(2 * std::hypot(flank.at(u).x, flank.at(u).y), s.results.cutter.dF0, 1e-5);
        EXPECT_NEAR(s.results.cutter.ca0, (s.results.cutter.da0 - s.results.cutter.dF0) / 2, 1e-12);
        EXPECT_NEAR(s.results.cutter.sa0, std::cos(std::atan(std::tan(s.design.beta) * s.results.cutter.da0 / s.results.cutter.d0)) * s.results.cutter.sat0, 1e-12);
        EXPECT_NEAR(s.results.cutter.thetaGen0, kPiValue / c.cutter.z0 - s.results.cutter.sF0 / s.results.cutter.dF0, 1e-15);
    }
}

// The limit point of the cutter's own involute: tan alfaLim0 =
// tan alfat - 4 (haFlank0 - x0) cos beta / (z0 sin 2 alfat), negative below
// the smallest shift without undercut, haFlank0 - z0 sin^2 alfat / (2 cos beta).
TEST(ShaperCutter, CutterUndercutBeginsBelowTheSmallestShift)
{
    struct Case {
        const char* name;
        double z0, betaDeg;
    };
    const Case cases[] = {{"small", 10, 0}, {"medium", 14, 0}, {"helical", 12, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = internalPair({c.z0, 0, 0}, 0, c.betaDeg);
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(runCutterSteps(s, r));
        const double xmin = s.results.cutter.haFlank0 - c.z0 * std::pow(std::sin(s.results.pair.alfat), 2) / (2 * std::cos(s.design.beta));
        for (const double offset : {-0.02, 0.02}) {
            GearPairState shifted = internalPair({c.z0, xmin + offset, 0}, 0, c.betaDeg);
            ASSERT_NO_FP_FAULT(runCutterSteps(shifted, r));
            EXPECT_EQ(shifted.results.cutter.alfaLim0 < 0, offset < 0) << offset;
        }
    }
}

TEST(ShaperCutter, FlankEndOfTheGeneratingRackSnapsToOneModule)
{
    struct Case {
        const char* name;
        double c2, rhoRack0, expected;
    };
    const double sin20 = std::sin(kPiValue / 9);
    const Case cases[] = {
        {"defaultRack", 0.25, 0.38, 1.0},
        {"exactRack", 0.25, 0.25 / (1 - sin20), 1.0},
        {"deeperRack", 0.3, 0.38, 1.3 - (1 - sin20) * 0.38},
        {"smallRounding", 0.25, 0.2, 1.25 - (1 - sin20) * 0.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = internalPair();
        s.design.gear(Gear::Wheel).c = c.c2;
        s.results.cutter.rhoRack0 = c.rhoRack0;
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(computeCutterGeometry(s.design, s.results, r));
        EXPECT_EQ(s.results.cutter.haFlank0, c.expected);
        ASSERT_NO_FP_FAULT(runCutterSteps(s, r));
        EXPECT_EQ(s.results.cutter.haFlank0, c.expected);
    }
}

// While x0 + x2 lies above x0lim the manufacturing mesh has a negative
// working pressure angle: a0 stays, and the tip rounding operations keep
// their results.
TEST(ShaperCutter, ManufacturingSumAboveCriticalKeepsTheResults)
{
    GearPairState s = internalPair({35, 0, 0.38});
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(runCutterSteps(s, r));
    ASSERT_GT(s.results.mesh.x0lim, 0);
    const GearPairState before = s;
    s.design.cutter.x0 = s.results.mesh.x0lim + 0.05;
    s.design.cutter.rhoA0 = 0.2;
    ASSERT_NO_FP_FAULT(computeManufacturingMesh(s.design, s.results.pair, s.results.mesh, s.results.cutter, r));
    ASSERT_NO_FP_FAULT(computeTipRounding(s.design, s.results, r));
    ASSERT_NO_FP_FAULT(computeFullRounding(s.design, s.results, r));
    EXPECT_LT(s.results.cutter.invAlfaw0, 0);
    EXPECT_EQ(s.results.cutter.a0, before.results.cutter.a0);
    EXPECT_EQ(s.results.cutter.alfaw0, before.results.cutter.alfaw0);
    EXPECT_EQ(s.results.cutter.dC0, before.results.cutter.dC0);
    EXPECT_EQ(s.results.cutter.dF0, before.results.cutter.dF0);
    EXPECT_EQ(s.results.cutter.ca0, before.results.cutter.ca0);
    EXPECT_EQ(s.design.cutter.rhoA0, 0.2);
    EXPECT_FALSE(s.design.cutter.fullRoundTip);
    EXPECT_TRUE(r.messages.empty());

    // Exactly at x0lim the rounding runs, but the manufacturing mesh has
    // the working pressure angle 0 and a0 is still not updated.
    s.design.cutter.x0 = s.results.mesh.x0lim;
    ASSERT_NO_FP_FAULT(computeTipRounding(s.design, s.results, r));
    EXPECT_LE(s.results.cutter.invAlfaw0, 0);
    EXPECT_EQ(s.results.cutter.a0, before.results.cutter.a0);
    EXPECT_NEAR(s.results.cutter.dC0, s.results.cutter.da0 - 2 * 0.2 * s.design.mn, 1e-12);
    EXPECT_TRUE(r.messages.empty());
}

// Edge cases of the full-rounding search.
TEST(ShaperCutter, FullRoundingSearchLimits)
{
    RecordingReporter r;

    // A pointed cutter tooth: no rounding fits below one module.
    GearPairState pointed = internalPair({4, 0, 0});
    ASSERT_NO_FP_FAULT(runCutterSteps(pointed, r));
    ASSERT_LT(pointed.results.cutter.sat0, 0);
    ASSERT_NO_FP_FAULT(computeFullRounding(pointed.design, pointed.results, r));
    EXPECT_EQ(pointed.results.cutter.rhoA0mm, pointed.design.mn);
    EXPECT_EQ(pointed.design.cutter.rhoA0, 1);
    EXPECT_TRUE(r.messages.empty());

    // A cutter with a tip circle close to its base circle: trial centres
    // fall inside the base circle; the arc cosine's error is told once.
    GearPairState low = internalPair({20, -1.5, 0});
    ASSERT_NO_FP_FAULT(runCutterSteps(low, r));
    ASSERT_LT(low.results.cutter.da0 - 2 * 0.4 * low.design.mn, low.results.cutter.db0);
    double radius = 0;
    ASSERT_NO_FP_FAULT(radius = findFullRoundingRadius(low.design, low.results, r));
    EXPECT_EQ(r.count(kArccosError), 1);
    ASSERT_NO_FP_FAULT(computeFullRounding(low.design, low.results, r));
    EXPECT_EQ(low.results.cutter.rhoA0mm, radius);
    EXPECT_TRUE(low.design.cutter.fullRoundTip);
    EXPECT_GT(low.design.cutter.rhoA0, 0.3);
    EXPECT_LT(low.design.cutter.rhoA0, 0.5);
}

// The helical residual works on the virtual spur gears; at a vanishing
// helix angle it gives the spur radius.
TEST(ShaperCutter, HelicalFullRoundingTendsToTheSpurOne)
{
    RecordingReporter r;
    GearPairState spur = internalPair();
    ASSERT_NO_FP_FAULT(runCutterSteps(spur, r));
    ASSERT_NO_FP_FAULT(computeFullRounding(spur.design, spur.results, r));

    GearPairState helical = internalPair({35, 0, 0}, 0, 1e-6);
    ASSERT_NO_FP_FAULT(runCutterSteps(helical, r));
    const VirtualSpurGears v = virtualSpurGears(helical.design, helical.results);
    EXPECT_NEAR(v.zn0, 35, 1e-9);
    EXPECT_NEAR(v.dbn2, helical.results.gear(Gear::Wheel).db, 1e-9);
    ASSERT_NO_FP_FAULT(computeFullRounding(helical.design, helical.results, r));
    EXPECT_NEAR(helical.design.cutter.rhoA0, spur.design.cutter.rhoA0, 1e-8);

    // A real helix: the virtual cutter has more teeth, so its tooth is
    // thicker at the tip in the normal section and takes a larger rounding.
    GearPairState steep = internalPair({35, 0, 0}, 0, 30);
    ASSERT_NO_FP_FAULT(runCutterSteps(steep, r));
    ASSERT_NO_FP_FAULT(computeFullRounding(steep.design, steep.results, r));
    EXPECT_GT(steep.design.cutter.rhoA0, spur.design.cutter.rhoA0);
    EXPECT_LT(steep.design.cutter.rhoA0, 1);
    EXPECT_TRUE(r.messages.empty());
}

// The fully rounded tip scales with the module: its radius factor is the
// same for a module of 0.5 mm and of 5 m, where the residual in mm^2 can
// no longer fall below its tolerance and the bound on the halvings ends the
// search.
TEST(ShaperCutter, FullRoundingFactorDoesNotDependOnTheModule)
{
    for (const double mn : {0.5, 4.0, 200.0, 5000.0}) {
        SCOPED_TRACE(mn);
        GearPairState s = internalPair();
        s.design.mn = mn;
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(runCutterSteps(s, r));
        ASSERT_NO_FP_FAULT(computeFullRounding(s.design, s.results, r));
        EXPECT_NEAR(s.design.cutter.rhoA0, 0.40217, 5e-6);
        EXPECT_NEAR(s.results.cutter.rhoA0mm, s.design.cutter.rhoA0 * mn, 1e-12 * mn);
        EXPECT_NEAR(s.results.cutter.ca0 / mn, (150 - s.results.cutter.dF0 * 4 / mn) / 8, 1e-9);
        EXPECT_TRUE(r.messages.empty());
    }
}

// A cutter whose tip circle lies inside its base circle has no involute:
// the arc cosine of its tip reports the error, and the wheel's involute is
// taken to begin where the cutter's base circle meets the line of action.
TEST(ShaperCutter, TipCircleInsideTheBaseCircle)
{
    GearPairState s = internalPair({4, -1.5, 0});
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(runCutterSteps(s, r));
    ASSERT_LT(s.results.cutter.da0, s.results.cutter.db0);
    EXPECT_GE(r.count(kArccosError), 1);
    EXPECT_LT(s.results.cutter.alfaLim0, 0);
    const double along = s.results.cutter.a0 * std::sin(s.results.cutter.alfaw0);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).dFf, -2 * std::sqrt(along * along + s.results.gear(Gear::Wheel).db * s.results.gear(Gear::Wheel).db / 4), 1e-9);
}

// A zero module met by the cutter geometry becomes 1 (with z2 = -80)
// before any circle is formed, so the cutter's circles agree.
TEST(ShaperCutter, ZeroModuleIsReplaced)
{
    GearPairState s = internalPair();
    s.design.mn = 0;
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computeCutterGeometry(s.design, s.results, r));
    EXPECT_EQ(s.design.mn, 1);
    EXPECT_EQ(s.design.gear(Gear::Wheel).z, -80);
    EXPECT_NEAR(s.results.cutter.d0, 35, 1e-12);
    EXPECT_NEAR(s.results.cutter.da0, 37.5, 1e-12);
    EXPECT_NEAR(s.results.cutter.a0, (35 - 80) / 2.0, 1e-8);
    ASSERT_NO_FP_FAULT(computeFullRounding(s.design, s.results, r));
    EXPECT_GT(s.design.cutter.rhoA0, 0.3);
}

}  // namespace
