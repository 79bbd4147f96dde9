#include "cutter/shaper_cutter.h"
#include "cutter/wheel_fillet.h"
#include "flank/tooth_profile.h"
#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/gear_profiles.h"
#include "pair/recompute.h"
#include "support/guarded.h"
#include "support/profile_geometry.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kLengthTolerance = 1e-9;  // mm

enum class Tip { Sharp, Rounded, FullyRounded };

struct InternalCase {
    const char* name;
    Tip tip;
    double betaDeg;
    double x2;
    double x0;
};

// The default pair made internal (z2 = -47), cut by the default shaper
// cutter (z0 = 35) with the tip of the case, as the recompute pipeline
// leaves it.
GearPairState internalPair(const InternalCase& c, std::uint16_t involutePoints = 30, std::uint16_t filletPoints = 30)
{
    GearPairState s;
    applyDefaultPair(s);
    s.design.gear(Gear::Wheel).z = -47;
    s.design.kind = GearKind::Internal;
    s.design.betaDeg = c.betaDeg;
    s.design.beta = c.betaDeg * kPi / 180;
    s.design.gear(Gear::Wheel).x = c.x2;
    s.design.cutter.x0 = c.x0;
    s.design.drawing.involutePoints = involutePoints;
    s.design.drawing.filletPoints = filletPoints;
    RecordingReporter r;
    EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    // The tip is rounded (in the cutter dialog) once the pair is internal.
    if (c.tip == Tip::Rounded) {
        s.design.cutter.rhoA0 = s.design.gear(Gear::Wheel).rof;
        s.results.cutter.rhoA0mm = s.design.cutter.rhoA0 * s.design.mn;
        EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    }
    if (c.tip == Tip::FullyRounded) {
        EXPECT_NO_FP_FAULT(computeFullRounding(s.design, s.results, r));
        EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    }
    EXPECT_TRUE(r.messages.empty()) << c.name << ": " << r.messages.front().text;
    return s;
}

ToothProfile wheelProfileOf(GearPairState& s)
{
    ToothProfile p;
    RecordingReporter r;
    EXPECT_NO_FP_FAULT(generateToothProfile(s.design, s.results, Gear::Wheel, r, p));
    EXPECT_TRUE(r.messages.empty());
    return p;
}

const InternalCase kCases[] = {
    {"sharpSpur", Tip::Sharp, 0, 0, 0},
    {"sharpHelical", Tip::Sharp, 15, 0, 0},
    {"sharpShifted", Tip::Sharp, 0, 0.2, -0.3},
    {"roundedSpur", Tip::Rounded, 0, 0, 0},
    {"roundedHelical", Tip::Rounded, 15, 0, 0},
    {"roundedShifted", Tip::Rounded, 10, 0.2, -0.3},
    // The rounding centre inside the cutter's working pitch circle.
    {"roundedCentreInsidePitch", Tip::Rounded, 0, 0, -1},
    {"roundedCentreInsidePitchHelical", Tip::Rounded, 12, 0.1, -1},
    {"fullyRoundedSpur", Tip::FullyRounded, 0, 0, 0},
    {"fullyRoundedHelical", Tip::FullyRounded, 20, 0, 0},
};

const InternalCase& caseNamed(const std::string& name)
{
    for (const InternalCase& c : kCases)
        if (name == c.name)
            return c;
    ADD_FAILURE() << "no case " << name;
    return kCases[0];
}

TEST(InternalWheel, DefaultInternalPairHasTheWorkedCutterNumbers)
{
    GearPairState sharp = internalPair(caseNamed("sharpSpur"));
    EXPECT_NEAR(sharp.results.cutter.a0, -24, 1e-9);
    EXPECT_NEAR(sharp.results.cutter.da0, 150, 1e-9);
    EXPECT_NEAR(sharp.results.gear(Gear::Wheel).df, -198, 1e-9);
    GearPairState rounded = internalPair(caseNamed("roundedSpur"));
    EXPECT_NEAR(rounded.results.cutter.dF0, 148.340, 5e-4);
    EXPECT_NEAR(rounded.results.gear(Gear::Wheel).dFf, -196.028, 5e-4);
    GearPairState full = internalPair(caseNamed("fullyRoundedSpur"));
    EXPECT_NEAR(full.design.cutter.rhoA0, 0.4022, 5e-5);
}

// The internal wheel's involute: the flank of a tooth whose space is the
// involute tooth of thickness sn2 on |z2| teeth, from the tip form circle
// (point 1) out to the root form circle.
TEST(InternalWheel, InvolutePointsLieOnTheInvoluteFromTipFormToRootForm)
{
    for (const InternalCase& c : kCases) {
        for (std::uint16_t n : {std::uint16_t{2}, std::uint16_t{15}, std::uint16_t{200}}) {
            GearPairState s = internalPair(c, n);
            ToothProfile p;
            ASSERT_NO_FP_FAULT(generateInternalInvolute(s.design, s.results, p));
            const std::string what = std::string(c.name) + " " + std::to_string(n);
            EXPECT_NEAR(radius(p.involute.point(0)), std::abs(s.results.gear(Gear::Wheel).dFa) / 2, kLengthTolerance) << what;
            EXPECT_NEAR(radius(p.involute.point(n - 1)), std::abs(s.results.gear(Gear::Wheel).dFf) / 2, kLengthTolerance) << what;
            const double halfSpace = s.results.gear(Gear::Wheel).sn / std::abs(s.design.gear(Gear::Wheel).z) + involuteFunction(s.results.pair.alfat);
            for (std::size_t k = 0; k < n; ++k) {
                const ProfilePoint q = p.involute.point(k);
                const double alpha = std::acos(std::abs(s.results.gear(Gear::Wheel).db) / (2 * radius(q)));
                EXPECT_GT(q.x, 0) << what;
                EXPECT_NEAR(polarAngle(q), kPi / std::abs(s.design.gear(Gear::Wheel).z) - halfSpace + involuteFunction(alpha), 1e-9)
                    << what << " point " << k + 1;
                EXPECT_EQ(p.involute.xLeft[k], -q.x);
                EXPECT_EQ(p.involute.yLeft[k], q.y);
            }
        }
    }
}

// Whatever the cutter tip, the fillet starts on the root circle cut by the
// cutter tip and ends on the start of the involute on dFf2.
TEST(InternalWheel, FilletRunsFromTheRootCircleIntoTheInvoluteStart)
{
    for (const InternalCase& c : kCases) {
        for (std::uint16_t n : {std::uint16_t{2}, std::uint16_t{12}, std::uint16_t{200}}) {
            GearPairState s = internalPair(c, 30, n);
            const ToothProfile p = wheelProfileOf(s);
            const std::string what = std::string(c.name) + " " + std::to_string(n);
            EXPECT_NEAR(radius(p.fillet.point(0)), std::abs(s.results.gear(Gear::Wheel).df) / 2, kLengthTolerance) << what;
            expectSamePoint(p.fillet.point(n - 1), p.involute.point(s.design.drawing.involutePoints - 1), 1e-9, what);
            // Between the two circles; the virtual spur gears of a helical
            // wheel leave the points next to the root within a micrometre.
            for (std::size_t k = 0; k < n; ++k) {
                const ProfilePoint q = p.fillet.point(k);
                EXPECT_LE(radius(q), std::abs(s.results.gear(Gear::Wheel).df) / 2 + 1e-3) << what << " point " << k + 1;
                EXPECT_GE(radius(q), std::abs(s.results.gear(Gear::Wheel).dFf) / 2 - 1e-9) << what << " point " << k + 1;
                EXPECT_LE(polarAngle(q), kPi / std::abs(s.design.gear(Gear::Wheel).z) + 1e-12) << what << " point " << k + 1;
                EXPECT_EQ(p.fillet.xLeft[k], -q.x);
                EXPECT_EQ(p.fillet.yLeft[k], q.y);
            }
        }
    }
}

// The deepest point of the cutter's tip: the sharp corner lies on the line of
// centres there, at thetaGen0 from the axis of a cutter tooth space, which is
// thetaGen0 / |u0| on the wheel; a fully rounded tip reaches the middle of the
// tooth space.
TEST(InternalWheel, FilletStartsWhereTheCutterTipIsDeepest)
{
    for (const InternalCase& c : kCases) {
        if (c.tip == Tip::Rounded)
            continue;
        GearPairState s = internalPair(c);
        const ToothProfile p = wheelProfileOf(s);
        const double expected = c.tip == Tip::Sharp ? s.results.cutter.thetaGen0 / std::abs(s.results.cutter.u0) : kPi / std::abs(s.design.gear(Gear::Wheel).z);
        EXPECT_NEAR(polarAngle(p.fillet.point(0)), expected, 1e-12) << c.name;
        if (c.tip == Tip::FullyRounded) {
            EXPECT_EQ(s.results.cutter.sat0, 0) << c.name;
            // The rolled envelope itself starts there too: point 1 is one
            // step of the roll before point 2.
            const double firstStep = polarAngle(p.fillet.point(0)) - polarAngle(p.fillet.point(1));
            const double secondStep = polarAngle(p.fillet.point(1)) - polarAngle(p.fillet.point(2));
            EXPECT_NEAR(firstStep / secondStep, 1, 0.05) << c.name;
        }
    }
}

// Thinning angles of "Direct input of backlash", both gears weakened: for
// the internal wheel d2 and so backlashAngle2 are negative.
void directBacklash(GearPairState& s, double jn, bool regrind)
{
    s.design.backlash.jn = jn;
    s.design.backlash.method = BacklashMethod::Direct;
    s.design.backlash.technology = (regrind) ? ThinningTechnology::Regrinding : ThinningTechnology::WidenedCutter;
    const double k = std::cos(s.design.alfan) * std::cos(s.design.beta);
    s.results.backlash.backlashAngle[Gear::Pinion] = jn / (k * s.results.gear(Gear::Pinion).d / 2);
    s.results.backlash.backlashAngle[Gear::Wheel] = jn / (k * s.results.gear(Gear::Wheel).d / 2);
}

// The wheel of the case thinned for a backlash of 0.2 mm, the same wheel
// without backlash, and the turning angle of its share (positive).
struct ThinnedWheel {
    GearPairState s;
    ToothProfile thinned;
    ToothProfile plain;
    double e;
};

ThinnedWheel thinnedWheel(const InternalCase& c, bool regrind)
{
    ThinnedWheel w{internalPair(c), {}, {}, 0};
    GearPairState plain = w.s;
    w.plain = wheelProfileOf(plain);
    directBacklash(w.s, 0.2, regrind);
    w.thinned = wheelProfileOf(w.s);
    w.e = std::abs(w.s.results.backlash.backlashAngle[Gear::Wheel]) / 4;
    EXPECT_GT(w.e, 0);
    return w;
}

// A widened cutter makes the internal teeth thinner: involute and fillet turn
// together towards the tooth axis by a quarter of |backlashAngle2| and stay
// joined.
TEST(InternalWheel, WidenedCutterTurnsInvoluteAndFilletTogether)
{
    for (const InternalCase& c : kCases) {
        const auto [s, thinned, plain, e] = thinnedWheel(c, false);
        expectTurned(thinned.involute, plain.involute, s.design.drawing.involutePoints, e, std::string(c.name) + " involute");
        expectTurned(thinned.fillet, plain.fillet, s.design.drawing.filletPoints, e, std::string(c.name) + " fillet");
        expectSamePoint(thinned.fillet.point(s.design.drawing.filletPoints - 1), thinned.involute.point(s.design.drawing.involutePoints - 1), 1e-9,
                        c.name);
    }
}

// Regrinding thins only the involute. The path of a sharp tip corner is cut
// off where it reaches the height of the thinned involute start, on the
// chord between two of its points, and every later point collapses onto
// that cut; the envelope of a rounded tip is left as it is.
TEST(InternalWheel, RegrindingCutsTheSharpTipPathAtTheThinnedInvoluteStart)
{
    for (const InternalCase& c : kCases) {
        const auto [s, thinned, plain, e] = thinnedWheel(c, true);
        expectTurned(thinned.involute, plain.involute, s.design.drawing.involutePoints, e, std::string(c.name) + " involute");

        const std::size_t n = s.design.drawing.filletPoints;
        if (c.tip != Tip::Sharp) {
            for (std::size_t k = 0; k < n; ++k)
                expectSamePoint(thinned.fillet.point(k), plain.fillet.point(k), 0, c.name);
            continue;
        }
        const ProfilePoint start = thinned.involute.point(s.design.drawing.involutePoints - 1);
        std::size_t k = 0;
        while (k < n && std::abs(plain.fillet.point(k).y) >= std::abs(start.y)) {
            expectSamePoint(thinned.fillet.point(k), plain.fillet.point(k), 0, c.name);
            ++k;
        }
        ASSERT_GT(k, 0u) << c.name;
        ASSERT_LT(k, n) << c.name << ": the corner's path passes the thinned involute start";
        const ProfilePoint cut = thinned.fillet.point(k);
        EXPECT_EQ(cut.y, start.y) << c.name;
        const ProfilePoint before = plain.fillet.point(k - 1);
        const ProfilePoint after = plain.fillet.point(k);
        const double cross = (cut.x - before.x) * (after.y - before.y) - (cut.y - before.y) * (after.x - before.x);
        EXPECT_NEAR(cross, 0, 1e-12) << c.name;
        // The step to the thinned involute stays small: about the thinning
        // itself, far less than a tooth.
        EXPECT_LT(std::abs(cut.x - start.x), 2 * e * radius(start)) << c.name;
        for (std::size_t j = k; j < n; ++j)
            expectSamePoint(thinned.fillet.point(j), cut, 0, c.name);
    }
}

// Beyond a critical sum the rounded tip cannot be rolled: the wheel keeps
// the fillet it had, even after the pinion's fillet has been generated into
// the same record; with no fillet kept yet it collapses onto the involute
// start instead of showing another gear's points.
TEST(InternalWheel, RoundedTipBeyondTheCriticalSumKeepsTheWheelsFillet)
{
    GearPairState s = internalPair(caseNamed("roundedSpur"));
    ToothProfile p;
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(generateToothProfile(s.design, s.results, Gear::Wheel, r, p));
    const ToothProfile wheel = p;
    ASSERT_NO_FP_FAULT(generateToothProfile(s.design, s.results, Gear::Pinion, r, p));

    GearPairState beyond = s;
    beyond.design.cutter.x0 = s.results.mesh.x0lim - s.design.gear(Gear::Wheel).x + 0.01;
    ASSERT_NO_FP_FAULT(generateToothProfile(beyond.design, beyond.results, Gear::Wheel, r, p));
    for (std::size_t k = 0; k < s.design.drawing.filletPoints; ++k)
        expectSamePoint(p.fillet.point(k), wheel.fillet.point(k), 0, "kept");

    ToothProfile fresh;
    ASSERT_NO_FP_FAULT(generateToothProfile(beyond.design, beyond.results, Gear::Wheel, r, fresh));
    for (std::size_t k = 0; k < s.design.drawing.filletPoints; ++k)
        expectSamePoint(fresh.fillet.point(k), fresh.involute.point(s.design.drawing.involutePoints - 1), 0, "collapsed");
    EXPECT_TRUE(r.messages.empty());
}

}  // namespace
