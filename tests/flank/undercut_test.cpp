#include "flank/undercut.h"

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

// The pinion's point on its involute at the diameter D, for a normal
// thickness factor sn on the reference circle.
Point pinionInvolutePoint(const GearPairState& s, double sn, double D)
{
    return involutePoint(sn / s.design.gear(Gear::Pinion).z, s.results.pair.alfat, s.results.gear(Gear::Pinion).db, D);
}

// How far the pinion point p lies from the fillet cut by the crest rounding
// of its rack tool: 0 on the fillet.
double offPinionFillet(const GearPairState& s, Point p)
{
    const double cosBeta = std::cos(s.design.beta);
    const double uc = (kPi / 4 + std::tan(s.design.alfan) * (s.design.gear(Gear::Pinion).haP0 - s.design.gear(Gear::Pinion).rof) + s.design.gear(Gear::Pinion).rof / std::cos(s.design.alfan)) * s.design.mn / cosBeta;
    const double vc = -(s.design.gear(Gear::Pinion).haP0 - s.design.gear(Gear::Pinion).x - s.design.gear(Gear::Pinion).rof) * s.design.mn;
    return distanceToRounding(p, s.results.gear(Gear::Pinion).d / 2, uc, vc, cosBeta) - s.design.gear(Gear::Pinion).rof * s.design.mn;
}

GearPairState pinionWith(double z1, double x1, double betaDeg, double rof1, RecordingReporter& r)
{
    GearPairState s = defaultPair();
    s.design.gear(Gear::Pinion).z = z1;
    s.design.gear(Gear::Pinion).x = x1;
    s.design.gear(Gear::Wheel).x = 0.5;  // keeps the sum clear of the critical one for the smallest pinions
    s.design.betaDeg = betaDeg;
    s.design.beta = betaDeg * kDegree;
    s.design.gear(Gear::Pinion).rof = rof1;
    runFlankSteps(s, r);
    return s;
}

// At x1 = xmin1 the straight flank ends right at the interference point of
// the line of action: no undercut, and the involute starts on the base circle.
// Above it the flank ends higher, on the line of action; below it the
// rounding cuts into the involute.
TEST(Undercut, LimitShiftSeparatesTheTwoBranches)
{
    struct Case {
        const char* name;
        double z1, betaDeg, shiftAboveLimit;
    };
    const Case cases[] = {
        {"atXmin", 25, 0, 0},
        {"atXminHelical", 14, 25, 0},
        {"aboveXmin", 25, 0, 0.2},
        {"aboveXminHelical", 9, 30, 0.6},
        {"belowXmin", 25, 0, -0.2},
        {"belowXminHelical", 9, 30, -0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        GearPairState s = pinionWith(c.z1, 0, c.betaDeg, 0.38, r);
        const double xmin1 = s.results.gear(Gear::Pinion).xmin;
        s.design.gear(Gear::Pinion).x = xmin1 + c.shiftAboveLimit;
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        EXPECT_TRUE(r.messages.empty());
        EXPECT_EQ(s.results.gear(Gear::Pinion).xmin, xmin1);
        EXPECT_EQ(s.results.gear(Gear::Pinion).undercut, c.shiftAboveLimit < 0);
        if (c.shiftAboveLimit == 0) {
            EXPECT_NEAR(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).db, 1e-9);
            EXPECT_NEAR(s.results.gear(Gear::Pinion).alfaFfGen, 0, 1e-6);
        }
        if (c.shiftAboveLimit >= 0) {
            EXPECT_EQ(s.results.gear(Gear::Pinion).dFfRack, s.results.gear(Gear::Pinion).dFf);
            EXPECT_NEAR(s.results.gear(Gear::Pinion).alfaFfGen, std::acos(s.results.gear(Gear::Pinion).db / s.results.gear(Gear::Pinion).dFf), 1e-12);
            // The contact point that generates dFf1 lies on the line of
            // action as deep below the rolling line as the end of the flank.
            const double fromTangency = std::sqrt(s.results.gear(Gear::Pinion).dFf * s.results.gear(Gear::Pinion).dFf - s.results.gear(Gear::Pinion).db * s.results.gear(Gear::Pinion).db) / 2;
            const double depth = (s.results.gear(Gear::Pinion).d / 2 * std::sin(s.results.pair.alfat) - fromTangency) * std::sin(s.results.pair.alfat);
            EXPECT_NEAR(depth, (s.results.gear(Gear::Pinion).haFlank0 - s.design.gear(Gear::Pinion).x) * s.design.mn, 1e-9);
        } else {
            EXPECT_GT(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).db);
            EXPECT_NEAR(s.results.gear(Gear::Pinion).alfaFf, std::acos(s.results.gear(Gear::Pinion).db / s.results.gear(Gear::Pinion).dFf), 1e-12);
            EXPECT_LT(std::abs(offPinionFillet(s, pinionInvolutePoint(s, s.results.gear(Gear::Pinion).sn, s.results.gear(Gear::Pinion).dFf))), 1e-6);
        }
    }
}

// The root form point of an undercut pinion is where the fillet cut by the
// crest rounding meets the involute: the involute point on dFf1 lies on the
// envelope of the rounding, which the check finds by rolling the tool.
TEST(Undercut, RootFormPointLiesOnFilletAndInvolute)
{
    struct Case {
        const char* name;
        double z1, x1, betaDeg, rof1;
    };
    const Case cases[] = {
        {"standardRackZ8", 8, 0, 0, 0.38},
        {"fourTeeth", 4, 0, 0, 0.38},
        {"negativeShift", 12, -0.3, 0, 0.38},
        {"nearlyAtTheLimit", 16, 0, 0, 0.38},
        {"helical", 10, 0, 20, 0.38},
        {"sharpCrest", 6, 0, 0, 0},
        {"largeRounding", 14, 0, 0, 0.45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        GearPairState s;
        ASSERT_NO_FP_FAULT(s = pinionWith(c.z1, c.x1, c.betaDeg, c.rof1, r));
        EXPECT_TRUE(r.messages.empty());
        ASSERT_TRUE(s.results.gear(Gear::Pinion).undercut);
        EXPECT_GT(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).db);
        EXPECT_GE(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).df + 1e-5);
        EXPECT_NEAR(s.results.gear(Gear::Pinion).alfaFf, std::acos(s.results.gear(Gear::Pinion).db / s.results.gear(Gear::Pinion).dFf), 1e-12);
        const double sn = kPi / 2 + 2 * c.x1 * std::tan(s.design.alfan);
        EXPECT_LT(std::abs(offPinionFillet(s, pinionInvolutePoint(s, sn, s.results.gear(Gear::Pinion).dFf))), 1e-6);
    }
}

TEST(Undercut, TrochoidPointsAreCutByTheRounding)
{
    RecordingReporter r;
    GearPairState s = pinionWith(8, 0, 0, 0.38, r);
    // Rounding normals from the end of the straight flank (a = alfat) down
    // to where this fillet enters the base circle.
    for (double a : {s.results.pair.alfat, 0.37, 0.39, 0.41}) {
        SCOPED_TRACE(a);
        TrochoidPoint p;
        ASSERT_NO_FP_FAULT(p = trochoidGap(s.design, s.results, r, Gear::Pinion, a));
        ASSERT_FALSE(p.insideBaseCircle);
        EXPECT_NEAR(offPinionFillet(s, {p.x, p.y}), 0, 1e-9);
        EXPECT_NEAR(p.radius, std::hypot(p.x, p.y), 1e-12);
        // The gap is measured across the tooth at the same radius.
        const Point inv = pinionInvolutePoint(s, s.results.gear(Gear::Pinion).sn, 2 * p.radius);
        EXPECT_NEAR(p.gap, p.x - inv.x, 1e-9);
    }
    // The deepest part of the rounding cuts the root circle, far inside the
    // base circle of so small a pinion.
    const TrochoidPoint deep = trochoidGap(s.design, s.results, r, Gear::Pinion, 1.5);
    EXPECT_TRUE(deep.insideBaseCircle);
    EXPECT_EQ(deep.gap, 0);
    EXPECT_LT(deep.radius, s.results.gear(Gear::Pinion).db / 2);
    EXPECT_TRUE(r.messages.empty());
}

// A pinion whose fillet reaches inside the base circle before it meets the
// involute: the search ends there, just above the base circle.
TEST(Undercut, FilletInsideTheBaseCircleEndsTheSearch)
{
    RecordingReporter r;
    GearPairState s = pinionWith(100, 0, 0, 0.38, r);
    s.design.gear(Gear::Pinion).x = s.results.gear(Gear::Pinion).xmin - 0.3;
    s.design.gear(Gear::Wheel).x = 6;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    EXPECT_TRUE(r.messages.empty());
    ASSERT_TRUE(s.results.gear(Gear::Pinion).undercut);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).db + 0.001, 1e-9);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).alfaFf, std::acos(s.results.gear(Gear::Pinion).db / s.results.gear(Gear::Pinion).dFf), 1e-12);
}

// Backlash by thinning: only a reground involute loses thickness against
// the tool; a widened cutter moves the fillet with the flank.
TEST(Undercut, BacklashShareOfTheSearch)
{
    struct Case {
        const char* name;
        bool regrind, both, pinionOnly, wheelOnly;
        double pinionThinning, wheelThinning;  // normal thickness lost, in units of jn / cos alfan
    };
    const Case cases[] = {
        {"regrindPinionOnly", true, false, true, false, 1, 0},
        {"regrindBoth", true, true, false, false, 0.5, 0.5},
        {"regrindWheelOnly", true, false, false, true, 0, 1},
        {"widenPinionOnly", false, false, true, false, 0, 0},
        {"widenBoth", false, true, false, false, 0, 0},
    };
    RecordingReporter r;
    GearPairState plain = defaultPair();
    plain.design.gear(Gear::Pinion).z = 8;
    plain.design.gear(Gear::Wheel).z = 10;
    plain.design.gear(Gear::Wheel).x = 0;
    ASSERT_NO_FP_FAULT(runFlankSteps(plain, r));
    ASSERT_TRUE(plain.results.gear(Gear::Pinion).undercut);
    ASSERT_TRUE(plain.results.gear(Gear::Wheel).undercut);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = plain;
        s.design.backlash.jn = 0.02;
        s.design.backlash.technology = (c.regrind) ? ThinningTechnology::Regrinding : ThinningTechnology::WidenedCutter;
        s.design.backlash.thinned = (c.pinionOnly) ? ThinnedGear::Pinion
            : (c.wheelOnly) ? ThinnedGear::Wheel : ThinnedGear::Both;
        ASSERT_NO_FP_FAULT(computeUndercut(s.design, s.results, s.results.gears, r));
        EXPECT_TRUE(r.messages.empty());
        const double thinning = s.design.backlash.jn / std::cos(s.design.alfan) / s.design.mn;
        if (c.pinionThinning == 0) {
            EXPECT_EQ(s.results.gear(Gear::Pinion).dFf, plain.results.gear(Gear::Pinion).dFf);
        } else {
            EXPECT_LT(s.results.gear(Gear::Pinion).dFf, plain.results.gear(Gear::Pinion).dFf);  // a thinner involute meets the fillet lower
            const double sn = plain.results.gear(Gear::Pinion).sn - c.pinionThinning * thinning;
            EXPECT_LT(std::abs(offPinionFillet(s, pinionInvolutePoint(s, sn, s.results.gear(Gear::Pinion).dFf))), 1e-6);
        }
        if (c.wheelThinning == 0)
            EXPECT_EQ(s.results.gear(Gear::Wheel).dFf, plain.results.gear(Gear::Wheel).dFf);
        else
            EXPECT_LT(s.results.gear(Gear::Wheel).dFf, plain.results.gear(Gear::Wheel).dFf);
    }
}

TEST(Undercut, InternalPairLeavesTheWheelAlone)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.design.gear(Gear::Pinion).z = 8;
    s.design.gear(Gear::Wheel).z = -47;
    s.design.gear(Gear::Wheel).da = -188;
    s.design.kind = GearKind::Internal;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    s.results.gear(Gear::Wheel).dFf = -123;
    s.results.gear(Gear::Wheel).alfaFf = 0.123;
    s.results.gear(Gear::Wheel).dFfRack = -321;
    s.results.gear(Gear::Wheel).alfaFfGen = 0.321;
    ASSERT_NO_FP_FAULT(computeUndercut(s.design, s.results, s.results.gears, r));
    // The rack formulas would call an internal wheel undercut (xmin2 > x2).
    EXPECT_GT(s.results.gear(Gear::Wheel).xmin, s.design.gear(Gear::Wheel).x);
    EXPECT_FALSE(s.results.gear(Gear::Wheel).undercut);
    EXPECT_EQ(s.results.gear(Gear::Wheel).dFf, -123);
    EXPECT_EQ(s.results.gear(Gear::Wheel).alfaFf, 0.123);
    EXPECT_EQ(s.results.gear(Gear::Wheel).dFfRack, -321);
    EXPECT_EQ(s.results.gear(Gear::Wheel).alfaFfGen, 0.321);
    EXPECT_TRUE(s.results.gear(Gear::Pinion).undercut);
    EXPECT_GT(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).db);
}

}  // namespace

namespace {

// Every derived field of the undercut follows the pair of this recompute,
// whatever pair came before: an undercut pinion's straight flank reaches
// the base circle, and its involute begins at the form circle found.
TEST(Undercut, UndercutPinionKeepsNoFieldOfThePairBefore)
{
    RecordingReporter r;
    GearPairState afterOther = defaultPair();
    ASSERT_NO_FP_FAULT(runFlankSteps(afterOther, r));
    ASSERT_FALSE(afterOther.results.gear(Gear::Pinion).undercut);
    afterOther.design.gear(Gear::Pinion).z = 8;
    ASSERT_NO_FP_FAULT(runFlankSteps(afterOther, r));
    GearPairState fresh = defaultPair();
    fresh.design.gear(Gear::Pinion).z = 8;
    ASSERT_NO_FP_FAULT(runFlankSteps(fresh, r));
    ASSERT_TRUE(afterOther.results.gear(Gear::Pinion).undercut);
    EXPECT_EQ(afterOther.results.gear(Gear::Pinion).dFfRack, afterOther.results.gear(Gear::Pinion).db);
    EXPECT_NEAR(afterOther.results.gear(Gear::Pinion).alfaFfGen, std::acos(afterOther.results.gear(Gear::Pinion).db / afterOther.results.gear(Gear::Pinion).dFf), 1e-12);
    EXPECT_EQ(afterOther.results.gear(Gear::Pinion).alfaFfGen, afterOther.results.gear(Gear::Pinion).alfaFf);
    EXPECT_EQ(afterOther.results.gear(Gear::Pinion).dFfRack, fresh.results.gear(Gear::Pinion).dFfRack);
    EXPECT_EQ(afterOther.results.gear(Gear::Pinion).alfaFfGen, fresh.results.gear(Gear::Pinion).alfaFfGen);
    EXPECT_EQ(afterOther.results.gear(Gear::Pinion).dFf, fresh.results.gear(Gear::Pinion).dFf);
}

}  // namespace

namespace {

// A gear a hair below xmin: its trochoid meets the involute near the base
// circle at a grazing angle, where the scan refines its step again and
// again. Crossing the quiet stretches in jumps must end on the very point
// that visiting every point of the scan ends on.
TEST(Undercut, JumpingOverQuietStretchesEndsWhereEveryStepEnds)
{
    struct Case {
        const char* name;
        double z1, betaDeg, rof1, alfanDeg;
    };
    const Case cases[] = {
        {"standard", 17, 0, 0.38, 20},
        {"fewTeeth", 5, 0, 0.25, 20},
        {"helical", 12, 25, 0.38, 20},
        {"sharpCrest", 9, 0, 0, 20},
        {"smallPressureAngle", 30, 0, 0.3, 15},
        {"steepHelix", 7, 60, 0.2, 25},
    };
    int grazing = 0;
    for (const Case& c : cases) {
        for (double below : {1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(below));
            RecordingReporter r;
            GearPairState s = pinionWith(c.z1, 0, c.betaDeg, c.rof1, r);
            setAlfan(s, c.alfanDeg);
            ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
            s.design.gear(Gear::Pinion).x = s.results.gear(Gear::Pinion).xmin - below;
            ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
            ASSERT_TRUE(s.results.gear(Gear::Pinion).undercut);
            double jumping = 0;
            double everyStep = 0;
            ASSERT_NO_FP_FAULT(jumping = undercutFormDiameter(s.design, s.results, Gear::Pinion, UndercutScan::Jumping));
            ASSERT_NO_FP_FAULT(everyStep
                               = undercutFormDiameter(s.design, s.results, Gear::Pinion, UndercutScan::EveryStep));
            EXPECT_EQ(jumping, everyStep);  // exact: the same point of the same scan
            // So close to xmin the form circle lies just above the base circle.
            const double db = s.results.gear(Gear::Pinion).db;
            EXPECT_GE(jumping, db);
            if (below <= 1e-4 && jumping < db * (1 + 1e-3))
                ++grazing;
        }
    }
    // Most of the cases graze the base circle, where the scan crawls.
    EXPECT_GE(grazing, 20);
}


// A tool searched before takes the form diameter found then, bit for bit,
// and a gear whose shift changed is searched again: the diameters kept
// across the pinions of a sweep, met twice and in another order, are those
// of a search run on its own.
TEST(Undercut, SearchesKeptForToolsMetBeforeGiveTheirOwnDiameters)
{
    RecordingReporter r;
    UndercutSearches searches;
    const double shifts[] = {-0.6, -0.45, -0.3, -0.15, -0.6, -0.3, 0.2, -0.45};
    for (const double x1 : shifts) {
        GearPairState s = pinionWith(8, x1, 12, 0.38, r);
        ASSERT_TRUE(s.results.gear(Gear::Pinion).undercut) << x1;
        PerGear<GearResult> kept = s.results.gears;
        EXPECT_NO_FP_FAULT(computeUndercut(s.design, s.results, kept, r, &searches));
        EXPECT_EQ(kept[Gear::Pinion].dFf, s.results.gear(Gear::Pinion).dFf) << x1;
        EXPECT_EQ(kept[Gear::Pinion].dFf, undercutFormDiameter(s.design, s.results, Gear::Pinion)) << x1;
    }
}

}  // namespace
