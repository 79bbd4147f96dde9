#include "flank/chamfer.h"
#include "flank/tooth_profile.h"
#include "flank_support.h"
#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/gear_profiles.h"
#include "pair/recompute.h"
#include "support/guarded.h"
#include "support/profile_geometry.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kAngleTolerance = 1e-9;   // rad
constexpr double kLengthTolerance = 1e-9;  // mm

double degrees(double deg) { return deg * kPi / 180; }

// Half the angle that an involute tooth of transverse half-thickness angle
// `referenceAngle` at the reference circle (pressure angle `alfa`) spans on
// the radius r of an involute of base diameter db.
double halfToothAngle(double referenceAngle, double alfa, double db, double r)
{
    return referenceAngle + involuteFunction(alfa) - involuteFunction(std::acos(db / (2 * r)));
}

using Setup = std::function<void(GearPairState&)>;

// A pair as the main window leaves it: the default pair recomputed at
// start-up, then the inputs of `setup` and the recompute pipeline. (A
// chamfer switched on needs the tip form diameter of an earlier recompute.)
GearPairState pairWith(const Setup& setup)
{
    GearPairState s;
    applyDefaultPair(s);
    RecordingReporter r;
    EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    setup(s);
    EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    EXPECT_TRUE(r.messages.empty()) << r.messages.front().text;
    return s;
}

void pointCounts(GearPairState& s, std::uint16_t involute, std::uint16_t fillet)
{
    s.design.drawing.involutePoints = involute;
    s.design.drawing.filletPoints = fillet;
    // A eighth, rounded half to even (the default rounding mode), at least 2.
    s.design.drawing.involutePointsReduced = static_cast<std::uint16_t>(std::max(2.0, std::nearbyint(involute / 8.0)));
    s.design.drawing.filletPointsReduced = static_cast<std::uint16_t>(std::max(2.0, std::nearbyint(fillet / 8.0)));
}

void helicalShifted(GearPairState& s)
{
    s.design.gear(Gear::Pinion).z = 19;
    s.design.gear(Gear::Wheel).z = 61;
    s.design.gear(Gear::Pinion).x = 0.4;
    s.design.gear(Gear::Wheel).x = -0.2;
    s.design.betaDeg = 18;
    s.design.beta = degrees(18);
}

void undercutPinion(GearPairState& s) { s.design.gear(Gear::Pinion).z = 8; }

void chamferOnBoth(GearPairState& s)
{
    s.design.gear(Gear::Pinion).tool.chamferOn = true;
    s.design.gear(Gear::Wheel).tool.chamferOn = true;
}

void protuberanceOnBoth(GearPairState& s)
{
    s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
    s.design.gear(Gear::Wheel).tool.protuberanceOn = true;
}

// The chamfer is cut (and its set generated): switched on, not switched off
// by the recompute, and starting below the tip.
bool chamferInEffect(const GearPairState& s, Gear gear)
{
    return s.design.gear(gear).tool.chamferOn && !s.results.gear(gear).chamfer.beyondTip;
}

std::string nameOf(Gear gear) { return gear == Gear::Pinion ? "pinion" : "wheel"; }

// Every point of an involute segment lies on the involute of its base circle
// with the given tooth thickness, the points run from diameter `from` to
// `to`, and they are spaced evenly in the roll angle tan(alpha).
template <std::size_t C>
void expectInvolute(const ProfileSegment<C>& segment, std::size_t n, double referenceAngle, double alfa, double db,
                    double from, double to, const std::string& what)
{
    EXPECT_NEAR(radius(segment.point(0)), from / 2, kLengthTolerance) << what << " starts on " << from;
    EXPECT_NEAR(radius(segment.point(n - 1)), to / 2, kLengthTolerance) << what << " ends on " << to;
    const auto roll = [&](std::size_t k) { return std::tan(std::acos(db / (2 * radius(segment.point(k))))); };
    const double rollStep = (roll(n - 1) - roll(0)) / static_cast<double>(n - 1);
    for (std::size_t k = 0; k < n; ++k) {
        const ProfilePoint q = segment.point(k);
        EXPECT_NEAR(polarAngle(q), halfToothAngle(referenceAngle, alfa, db, radius(q)), kAngleTolerance)
            << what << " point " << k + 1;
        EXPECT_NEAR(roll(k) - roll(0), static_cast<double>(k) * rollStep, 1e-9) << what << " point " << k + 1;
    }
    expectMirrored(segment, n, what);
}

struct PairCase {
    const char* name;
    void (*setup)(GearPairState&);
};

const PairCase kPairs[] = {
    {"defaultPair", [](GearPairState&) {}},
    {"helicalShifted", helicalShifted},
    {"undercutPinion", undercutPinion},
    {"twoPoints", [](GearPairState& s) { pointCounts(s, 2, 2); }},
    {"mostPoints", [](GearPairState& s) { pointCounts(s, 200, 200); }},
    {"helicalMostPoints",
     [](GearPairState& s) {
         helicalShifted(s);
         pointCounts(s, 200, 200);
     }},
};

// Runs `check` on each gear of every pair of kPairs, with the gear's
// involute and, when `withFillet` is set, its fillet generated.
template <class Check>
void forEachGear(bool withFillet, Check check)
{
    for (const PairCase& c : kPairs) {
        for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
            GearPairState s = pairWith(c.setup);
            ToothProfile p;
            ASSERT_NO_FP_FAULT(generateInvolute(s.design, s.results, gear, p));
            if (withFillet) {
                ASSERT_NO_FP_FAULT(generateFillet(s.design, s.results, gear, p));
            }
            check(s, s.results.gear(gear), p, std::string(c.name) + " " + nameOf(gear));
        }
    }
}

TEST(ToothProfileInvolute, PointsLieOnTheInvoluteFromRootFormToTipForm)
{
    forEachGear(false, [](const GearPairState& s, const GearResult& g, const ToothProfile& p, const std::string& what) {
        expectInvolute(
            p.involute, s.design.drawing.involutePoints, g.stmm / g.d, s.results.pair.alfat, g.db, g.dFf, g.dFa, what);
        EXPECT_NEAR(g.dFa * std::cos(g.alfaFa), g.db, 1e-9) << what;
        EXPECT_NEAR(g.dFf * std::cos(g.alfaFfGen), g.db, 1e-9) << what;
        // Nothing is written past the points in use.
        if (s.design.drawing.involutePoints < p.involute.capacity) {
            EXPECT_EQ(p.involute.xRight[s.design.drawing.involutePoints], 0) << what;
        }
    });
}

TEST(ToothProfileInvolute, TwoPointsAreExactlyTheEndPoints)
{
    GearPairState s = pairWith([](GearPairState& s) { pointCounts(s, 2, 10); });
    ToothProfile p;
    ASSERT_NO_FP_FAULT(generateInvolute(s.design, s.results, Gear::Pinion, p));
    EXPECT_NEAR(radius(p.involute.point(0)), s.results.gear(Gear::Pinion).dFf / 2, 1e-12);
    EXPECT_NEAR(radius(p.involute.point(1)), s.design.gear(Gear::Pinion).da / 2, 1e-12);
    EXPECT_EQ(radius(p.involute.point(2)), 0);
}

// A tooth whose tip circle lies inside its base circle (few teeth and a
// strong negative shift) has no involute up to its tip: the points stay on
// the base circle and nothing faults.
TEST(ToothProfileInvolute, TipInsideTheBaseCircleLeavesNoInvolute)
{
    GearPairState s = pairWith([](GearPairState& s) {
        s.design.gear(Gear::Pinion).z = 4.5;
        s.design.gear(Gear::Wheel).z = 4.6;
        s.design.gear(Gear::Pinion).x = 1.0;
        s.design.gear(Gear::Wheel).x = -1.1;
        s.design.alfan = 15 * kPi / 180;
        s.design.gear(Gear::Wheel).ha = 0.8;
        s.design.gear(Gear::Wheel).c = 0.6;
        s.design.gear(Gear::Pinion).haP0 = s.design.gear(Gear::Wheel).ha + s.design.gear(Gear::Wheel).c;
    });
    ASSERT_LT(s.design.gear(Gear::Wheel).da, s.results.gear(Gear::Wheel).db);
    ToothProfile p;
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(generateToothProfile(s.design, s.results, Gear::Wheel, r, p));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(s.results.gear(Gear::Wheel).alfaFa, 0);
}

// The chamfer is the involute of the chamfering edge (the tooth thickness of
// the tip chamfer module) from the tip form diameter, where it leaves the
// main involute, to the tip.
TEST(ToothProfileChamfer, ChamferInvoluteLeavesTheMainInvoluteAtTheTipForm)
{
    struct Case {
        const char* name;
        Gear gear;
        std::uint16_t involutePoints;
    };
    const Case cases[] = {
        {"pinionFewPoints", Gear::Pinion, 15},
        {"pinionMostPoints", Gear::Pinion, 200},
        {"wheel", Gear::Wheel, 40},
    };
    for (const Case& c : cases) {
        GearPairState s = pairWith([&](GearPairState& s) {
            chamferOnBoth(s);
            pointCounts(s, c.involutePoints, 10);
        });
        const GearResult& g = s.results.gear(c.gear);
        const double da = s.design.gear(c.gear).da;
        ASSERT_TRUE(chamferInEffect(s, c.gear)) << c.name;
        ToothProfile p;
        ASSERT_NO_FP_FAULT(generateInvolute(s.design, s.results, c.gear, p));
        ASSERT_NO_FP_FAULT(generateChamfer(s.design, s.results, c.gear, p));

        const std::size_t n = s.design.drawing.involutePointsReduced;
        EXPECT_NEAR(radius(p.chamfer.point(0)), g.dFa / 2, kLengthTolerance) << c.name;
        EXPECT_NEAR(radius(p.chamfer.point(n - 1)), da / 2, kLengthTolerance) << c.name;
        expectSamePoint(p.chamfer.point(0), p.involute.point(s.design.drawing.involutePoints - 1), 1e-9, c.name);
        RecordingReporter r;
        for (std::size_t k = 0; k < n; ++k) {
            const ProfilePoint q = p.chamfer.point(k);
            const double D = 2 * radius(q);
            const double thickness = chamferThickness(s.design, s.results, c.gear, r, D);
            EXPECT_NEAR(polarAngle(q), thickness / D, kAngleTolerance) << c.name << " point " << k + 1;
        }
        expectMirrored(p.chamfer, n, c.name);
        // The chamfer is steeper than the flank: the tip is thinner than the
        // main involute would make it.
        const double mainAtTip = halfToothAngle(g.stmm / g.d, s.results.pair.alfat, g.db, da / 2);
        EXPECT_LT(polarAngle(p.chamfer.point(n - 1)), mainAtTip) << c.name;
    }
}

TEST(ToothProfileChamfer, DefaultPinionChamfersFromTheWorkedTipForm)
{
    GearPairState s = pairWith(chamferOnBoth);
    ASSERT_NEAR(s.results.gear(Gear::Pinion).dFa, 106.445, 5e-4);
    ToothProfile p;
    ASSERT_NO_FP_FAULT(generateInvolute(s.design, s.results, Gear::Pinion, p));
    ASSERT_NO_FP_FAULT(generateChamfer(s.design, s.results, Gear::Pinion, p));
    const std::size_t n = s.design.drawing.involutePointsReduced;
    EXPECT_NEAR(2 * radius(p.chamfer.point(0)), 106.445, 5e-4);
    EXPECT_NEAR(2 * radius(p.chamfer.point(n - 1)), 108, 1e-9);
}

// The protuberance flank generates an involute of its own (pressure angle
// alfaprt, thickness snP) from dFfpr up to dFf, where the main involute
// begins.
TEST(ToothProfileProtuberance, ProtuberanceInvoluteRunsFromItsFormDiameterIntoTheMainInvolute)
{
    for (std::uint16_t fillet : {std::uint16_t{10}, std::uint16_t{200}}) {
        GearPairState s = pairWith([&](GearPairState& s) {
            protuberanceOnBoth(s);
            pointCounts(s, 15, fillet);
        });
        ASSERT_NEAR(s.results.gear(Gear::Pinion).protuberance.alfaprP0, 0.29951, 5e-6);
        for (Gear gear : kBothGears) {
            const std::string what = nameOf(gear) + " " + std::to_string(fillet);
            const GearResult& g = s.results.gear(gear);
            const ProtuberanceResult& protuberance = g.protuberance;
            ASSERT_TRUE(protuberance.involute) << what;
            ToothProfile p;
            ASSERT_NO_FP_FAULT(generateProtuberanceInvolute(s.design, s.results, gear, p));
            ASSERT_NO_FP_FAULT(generateInvolute(s.design, s.results, gear, p));
            const std::size_t n = s.design.drawing.filletPointsReduced;
            expectInvolute(p.protuberance, n, g.stPmm / g.d, protuberance.alfaprt, protuberance.dbpr,
                protuberance.dFfpr, g.dFf, what);
            expectSamePoint(p.protuberance.point(n - 1), p.involute.point(0), 1e-9, what);
        }
    }
}

// The fillet is the trochoid of the tool's crest rounding: it starts on the
// root circle at the deepest point of the tool and runs outwards into the
// start of the involute.
TEST(ToothProfileFillet, FilletRunsFromTheRootCircleIntoTheInvoluteStart)
{
    forEachGear(true, [](const GearPairState& s, const GearResult& g, const ToothProfile& p, const std::string& what) {
        const std::size_t n = s.design.drawing.filletPoints;
        EXPECT_NEAR(radius(p.fillet.point(0)), g.df / 2, kLengthTolerance) << what;
        expectSamePoint(p.fillet.point(n - 1), p.involute.point(0), kLengthTolerance, what);
        for (std::size_t k = 1; k < n; ++k) {
            EXPECT_GE(radius(p.fillet.point(k)), radius(p.fillet.point(k - 1)) - 1e-12) << what << " point " << k + 1;
            EXPECT_LE(std::abs(p.fillet.point(k).y), std::abs(p.involute.point(0).y)) << what << " point " << k + 1;
        }
        // Without undercut the crest rounding reaches the straight flank of
        // the tool exactly at the involute start: the point before lies below.
        if (!g.undercut && n > 2) {
            EXPECT_LT(radius(p.fillet.point(n - 2)), g.dFf / 2 - 1e-6) << what;
        }
        expectMirrored(p.fillet, n, what);
        if (n < p.fillet.capacity) {
            EXPECT_EQ(p.fillet.xRight[n], 0) << what;
        }
    });
}

// With undercut the crest rounding cuts into the involute: the trochoid
// crosses it. The fillet is the part of the trochoid below the crossing,
// spread over all its points, and ends on the involute start; no point is
// a copy of another.
TEST(ToothProfileFillet, UndercutFilletRunsUpToTheInvoluteStartWithoutRepeatingAPoint)
{
    for (const std::uint16_t filletPoints : {std::uint16_t{10}, std::uint16_t{40}, std::uint16_t{200}}) {
        SCOPED_TRACE(filletPoints);
        GearPairState s = pairWith([&](GearPairState& s) {
            undercutPinion(s);
            pointCounts(s, 15, filletPoints);
        });
        ASSERT_TRUE(s.results.gear(Gear::Pinion).undercut);
        ToothProfile p;
        ASSERT_NO_FP_FAULT(generateInvolute(s.design, s.results, Gear::Pinion, p));
        ASSERT_NO_FP_FAULT(generateFillet(s.design, s.results, Gear::Pinion, p));
        const std::size_t n = s.design.drawing.filletPoints;
        const ProfilePoint start = p.involute.point(0);
        EXPECT_EQ(p.fillet.point(n - 1).x, start.x);
        EXPECT_EQ(p.fillet.point(n - 1).y, start.y);
        for (std::size_t k = 1; k < n; ++k) {
            const ProfilePoint q = p.fillet.point(k);
            const ProfilePoint before = p.fillet.point(k - 1);
            EXPECT_GT(std::hypot(q.x - before.x, q.y - before.y), 1e-9) << "point " << k + 1;
            EXPECT_LE(std::abs(q.y), std::abs(start.y) + 1e-12) << "point " << k + 1;
        }
        // The points lie on the trochoid of the crest rounding, the start
        // too: the trochoid crosses the involute there. The point before
        // lies inside the tooth space beyond the involute: undercut.
        const GearResult& pinion = s.results.gear(Gear::Pinion);
        const double mn = s.design.mn;
        const double cosBeta = std::cos(s.design.beta);
        const auto fromRounding = [&](ProfilePoint q) {
            return distanceToRounding({ q.x, q.y }, pinion.d / 2, pinion.rackTipCentre.u * mn / cosBeta,
                pinion.rackTipCentre.v * mn, cosBeta);
        };
        const double crestRadius = s.design.gear(Gear::Pinion).rof * mn;
        for (std::size_t k = 0; k < n; k += std::max<std::size_t>(1, n / 5))
            EXPECT_NEAR(fromRounding(p.fillet.point(k)), crestRadius, 1e-9) << "point " << k + 1;
        EXPECT_NEAR(fromRounding(start), crestRadius, 1e-7);
        const ProfilePoint last = p.fillet.point(n - 2);
        EXPECT_GT(last.x, 0);
        EXPECT_LT(polarAngle(last),
            halfToothAngle(
                pinion.stmm / pinion.d, s.results.pair.alfat, pinion.db, std::max(radius(last), pinion.db / 2)));
    }
}

// With a protuberance tool the fillet is the trochoid of the protuberance
// tool's rounding; it ends on the protuberance involute when there is one,
// else on the main involute.
TEST(ToothProfileFillet, ProtuberanceFilletEndsOnTheFlankItMeets)
{
    struct Case {
        const char* name;
        double prP0;  // protuberance size [mm]
        bool protuberanceInvolute;
    };
    const Case cases[] = {
        {"protuberanceInvolute", 0.05, true},
        {"largeProtuberance", 0.2, false},  // the protuberance cuts into the main involute
    };
    for (const Case& c : cases) {
        GearPairState s = pairWith([&](GearPairState& s) {
            protuberanceOnBoth(s);
            s.design.gear(Gear::Pinion).tool.prP0 = c.prP0;
            s.design.gear(Gear::Wheel).tool.prP0 = c.prP0;
            pointCounts(s, 15, 30);
        });
        for (Gear gear : kBothGears) {
            const std::string what = std::string(c.name) + " " + nameOf(gear);
            const GearResult& g = s.results.gear(gear);
            ASSERT_EQ(g.protuberance.involute, c.protuberanceInvolute) << what;
            ToothProfile p;
            RecordingReporter r;
            ASSERT_NO_FP_FAULT(generateToothProfile(s.design, s.results, gear, r, p));
            const std::size_t n = s.design.drawing.filletPoints;
            EXPECT_NEAR(radius(p.fillet.point(0)), g.df / 2, kLengthTolerance) << what;
            const ProfilePoint end = c.protuberanceInvolute ? p.protuberance.point(0) : p.involute.point(0);
            expectSamePoint(p.fillet.point(n - 1), end, kLengthTolerance, what);
            for (std::size_t k = 1; k < n; ++k)
                EXPECT_GE(radius(p.fillet.point(k)), radius(p.fillet.point(k - 1)) - 1e-12) << what << " point " << k + 1;
        }
    }
}

// Every set of one gear as the picture generates it.
ToothProfile profileOf(GearPairState& s, Gear gear)
{
    ToothProfile p;
    RecordingReporter r;
    EXPECT_NO_FP_FAULT(generateToothProfile(s.design, s.results, gear, r, p));
    EXPECT_TRUE(r.messages.empty());
    return p;
}

// The whole outline of each gear is one closed line from the root circle to
// the tip: fillet, protuberance involute, main involute, chamfer.
TEST(ToothProfileOutline, SegmentsOfOneGearJoinInTheirCallingOrder)
{
    GearPairState s = pairWith([](GearPairState& s) {
        chamferOnBoth(s);
        protuberanceOnBoth(s);
        pointCounts(s, 60, 60);
    });
    for (Gear gear : {Gear::Wheel, Gear::Pinion}) {
        const std::string what = nameOf(gear);
        const ToothProfile p = profileOf(s, gear);
        const GearResult& g = s.results.gear(gear);
        EXPECT_NEAR(radius(p.fillet.point(0)), g.df / 2, kLengthTolerance) << what;
        expectSamePoint(p.fillet.point(s.design.drawing.filletPoints - 1), p.protuberance.point(0), kLengthTolerance, what);
        expectSamePoint(p.protuberance.point(s.design.drawing.filletPointsReduced - 1), p.involute.point(0), 1e-9, what);
        expectSamePoint(p.involute.point(s.design.drawing.involutePoints - 1), p.chamfer.point(0), 1e-9, what);
        EXPECT_NEAR(radius(p.chamfer.point(s.design.drawing.involutePointsReduced - 1)), s.design.gear(gear).da / 2,
            kLengthTolerance)
            << what;
    }
}

// A set that the gear does not have is not generated: it keeps what the
// other gear (or an earlier repaint) left there.
TEST(ToothProfileOutline, SetsTheGearLacksKeepTheirPoints)
{
    GearPairState s = pairWith([](GearPairState& s) {
        chamferOnBoth(s);
        s.design.gear(Gear::Pinion).tool.hFfP0 = 1.2;  // the chamfer would start beyond the tip
    });
    ASSERT_TRUE(s.results.gear(Gear::Pinion).chamfer.beyondTip);
    ToothProfile p;
    p.chamfer.setPoint(0, 1, 2);
    p.protuberance.setPoint(0, 3, 4);
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(generateToothProfile(s.design, s.results, Gear::Pinion, r, p));
    EXPECT_EQ(p.chamfer.xRight[0], 1);
    EXPECT_EQ(p.protuberance.yRight[0], 4);
    expectSamePoint(p.fillet.point(s.design.drawing.filletPoints - 1), p.involute.point(0), kLengthTolerance, "pinion");
}

// "Direct input of backlash" of jn, before the recompute.
void directBacklash(GearPairState& s, double jn, bool regrind)
{
    s.design.backlash.jn = jn;
    s.design.backlash.method = BacklashMethod::Direct;
    s.design.backlash.technology = (regrind) ? ThinningTechnology::Regrinding : ThinningTechnology::WidenedCutter;
}

// The thinning angles as the backlash methods derive them from jn for each
// share (both gears 1 and 1, one gear alone 2 and 0), after the recompute.
void thinningAngles(GearPairState& s, double pinionShare, double wheelShare)
{
    const double k = std::cos(s.design.alfan) * std::cos(s.design.beta);
    s.results.backlash.backlashAngle[Gear::Pinion] = pinionShare * s.design.backlash.jn / (k * s.results.gear(Gear::Pinion).d / 2);
    s.results.backlash.backlashAngle[Gear::Wheel] = wheelShare * s.design.backlash.jn / (k * s.results.gear(Gear::Wheel).d / 2);
}

// The same pair generated without any thinning.
ToothProfile unthinnedProfileOf(const GearPairState& s, Gear gear)
{
    GearPairState plain = s;
    plain.design.backlash.method = BacklashMethod::ExtraAmc;  // a method that does not thin the teeth
    return profileOf(plain, gear);
}

// The whole trochoid of the tool's crest rounding: the unthinned fillet of
// a tooth whose involute would start far above it.
ProfileSegment<200> trochoidOf(const GearPairState& s, Gear gear)
{
    GearPairState plain = s;
    plain.design.backlash.method = BacklashMethod::ExtraAmc;  // a method that does not thin the teeth
    ToothProfile p;
    p.involute.setPoint(0, 0, 1e9);
    EXPECT_NO_FP_FAULT(generateFillet(plain.design, plain.results, gear, p));
    return p.fillet;
}

// A widened cutter cuts the whole tooth thinner: every set of a gear turns
// towards the tooth centre line by a quarter of its thinning angle, and the
// outline stays joined.
TEST(ToothProfileThinning, WidenedCutterTurnsTheWholeOutlineByItsShare)
{
    struct Case {
        const char* name;
        void (*setup)(GearPairState&);
        double pinionShare, wheelShare;
    };
    const Case cases[] = {
        {"bothGears", [](GearPairState&) {}, 1, 1},
        {"pinionOnly", [](GearPairState&) {}, 2, 0},
        {"wheelOnlyHelical", helicalShifted, 0, 2},
        {"undercutPinion", undercutPinion, 1, 1},
    };
    for (const Case& c : cases) {
        GearPairState s = pairWith([&](GearPairState& s) {
            c.setup(s);
            chamferOnBoth(s);
            protuberanceOnBoth(s);
            pointCounts(s, 40, 40);
            directBacklash(s, 0.2, false);
        });
        thinningAngles(s, c.pinionShare, c.wheelShare);
        for (Gear gear : {Gear::Wheel, Gear::Pinion}) {
            const std::string what = std::string(c.name) + " " + nameOf(gear);
            const double e = s.results.backlash.backlashAngle[gear] / 4;
            const ToothProfile thinned = profileOf(s, gear);
            const ToothProfile plain = unthinnedProfileOf(s, gear);
            expectTurned(thinned.involute, plain.involute, s.design.drawing.involutePoints, e, what + " involute");
            expectTurned(thinned.fillet, plain.fillet, s.design.drawing.filletPoints, e, what + " fillet");
            if (chamferInEffect(s, gear))
                expectTurned(thinned.chamfer, plain.chamfer, s.design.drawing.involutePointsReduced, e, what + " chamfer");
            const bool protuberanceInvolute = s.results.gear(gear).protuberance.involute;
            if (protuberanceInvolute)
                expectTurned(thinned.protuberance, plain.protuberance, s.design.drawing.filletPointsReduced, e, what + " protuberance");
            const ProfilePoint flankStart = protuberanceInvolute ? thinned.protuberance.point(0) : thinned.involute.point(0);
            expectSamePoint(thinned.fillet.point(s.design.drawing.filletPoints - 1), flankStart, kLengthTolerance, what);
        }
    }
}

// Regrinding thins only the involute. Where the trochoid rises above the
// thinned involute start (an undercut gear) the fillet is cut off at that
// height on the chord between two trochoid points; elsewhere it is the fillet
// of the unthinned tooth, with a small step to the involute.
TEST(ToothProfileThinning, RegrindingTurnsOnlyTheInvoluteAndCutsTheFilletAtItsStart)
{
    struct Case {
        const char* name;
        void (*setup)(GearPairState&);
        Gear gear;
        bool cut;
    };
    const Case cases[] = {
        {"defaultPinion", [](GearPairState&) {}, Gear::Pinion, false},
        {"defaultWheel", [](GearPairState&) {}, Gear::Wheel, false},
        {"undercutPinion", undercutPinion, Gear::Pinion, true},
        {"undercutWheel", [](GearPairState& s) { s.design.gear(Gear::Wheel).z = 9; }, Gear::Wheel, true},
    };
    for (const Case& c : cases) {
        GearPairState s = pairWith([&](GearPairState& s) {
            c.setup(s);
            chamferOnBoth(s);
            pointCounts(s, 40, 40);
            directBacklash(s, 0.2, true);
        });
        thinningAngles(s, 1, 1);
        ASSERT_EQ(s.results.gear(c.gear).undercut, c.cut) << c.name;
        const double e = s.results.backlash.backlashAngle[c.gear] / 4;
        const ToothProfile thinned = profileOf(s, c.gear);
        const ToothProfile plain = unthinnedProfileOf(s, c.gear);
        expectTurned(thinned.involute, plain.involute, s.design.drawing.involutePoints, e, std::string(c.name) + " involute");
        if (chamferInEffect(s, c.gear))
            expectTurned(thinned.chamfer, plain.chamfer, s.design.drawing.involutePointsReduced, 0, std::string(c.name) + " chamfer");

        const ProfileSegment<200> trochoid = trochoidOf(s, c.gear);
        const ProfilePoint start = thinned.involute.point(0);
        const std::size_t n = s.design.drawing.filletPoints;
        std::size_t k = 0;
        while (k < n && std::abs(trochoid.point(k).y) <= std::abs(start.y)) {
            expectSamePoint(thinned.fillet.point(k), trochoid.point(k), 0, c.name);
            ++k;
        }
        if (!c.cut) {
            EXPECT_EQ(k, n) << c.name << ": the trochoid stays below the thinned involute start";
            EXPECT_GT(std::abs(thinned.fillet.point(n - 1).x - start.x), 0) << c.name << ": a step is left";
            continue;
        }
        ASSERT_GT(k, 0u) << c.name;
        ASSERT_LT(k, n) << c.name << ": the trochoid crosses the thinned involute start";
        const ProfilePoint cut = thinned.fillet.point(k);
        EXPECT_EQ(cut.y, start.y) << c.name;
        // On the chord from the last trochoid point below to the first above.
        const ProfilePoint below = trochoid.point(k - 1);
        const ProfilePoint above = trochoid.point(k);
        const double cross = (cut.x - below.x) * (above.y - below.y) - (cut.y - below.y) * (above.x - below.x);
        EXPECT_NEAR(cross, 0, 1e-12) << c.name;
        for (std::size_t j = k; j < n; ++j)
            expectSamePoint(thinned.fillet.point(j), cut, 0, c.name);
    }
}

// Under the other backlash methods the teeth keep their thickness, whatever
// the thinning angles are.
TEST(ToothProfileThinning, OtherBacklashMethodsThinNothing)
{
    GearPairState s = pairWith([](GearPairState& s) { chamferOnBoth(s); });
    directBacklash(s, 0.2, false);
    thinningAngles(s, 1, 1);
    s.design.backlash.method = BacklashMethod::Shift;
    for (Gear gear : {Gear::Wheel, Gear::Pinion}) {
        GearPairState none = s;
        none.design.backlash.jn = 0;
        const ToothProfile withAngles = profileOf(s, gear);
        const ToothProfile plain = profileOf(none, gear);
        expectTurned(withAngles.involute, plain.involute, s.design.drawing.involutePoints, 0, "involute");
        expectTurned(withAngles.fillet, plain.fillet, s.design.drawing.filletPoints, 0, "fillet");
        expectTurned(withAngles.chamfer, plain.chamfer, s.design.drawing.involutePointsReduced, 0, "chamfer");
    }
}

}  // namespace
