// The backlash each method makes, measured on the tooth outlines the tools
// generate: both gears placed at the centre distance the pair is built
// with, the teeth in contact on one flank, the gap between the other two
// flanks along the line of action in the transverse section is jn / cos betab.

#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/backlash.h"
#include "pair/contact_ratio.h"
#include "pair/gear_profiles.h"
#include "pair/recompute.h"
#include "meshed_pair.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace trovana {
namespace {

using trovana::testing::RecordingReporter;

double involuteOf(double alpha) { return std::tan(alpha) - alpha; }

// The generated flank of one tooth, read from its involute points as the
// constant of an involute of the base circle rb: a point at radius r and
// polar angle theta from the tooth centre line lies on it when
// theta + sign inv(arccos(rb / r)) is the same for every point. sign = +1
// for a tooth of an external gear (the flank closes towards the tip), -1
// for an internal wheel, whose tooth widens towards its root. The spread
// over the points shows that they lie on that involute.
struct FlankConstant {
    double value;
    double spread;
};

FlankConstant flankConstant(const ToothProfile& p, std::size_t count, double rb, double sign)
{
    double low = 1e9;
    double high = -1e9;
    double sum = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const ProfilePoint q = p.involute.point(k);
        const double r = std::hypot(q.x, q.y);
        const double alpha = std::acos(std::min(1.0, rb / r));
        const double c = std::atan2(q.x, q.y) + sign * involuteOf(alpha);
        low = std::min(low, c);
        high = std::max(high, c);
        sum += c;
    }
    return {sum / static_cast<double>(count), high - low};
}

// Base-circle half angles of the pinion's tooth and of the wheel's tooth
// (external) or tooth space (internal), from the generated outlines.
struct MeasuredTeeth {
    double pinion;
    double wheel;
};

MeasuredTeeth measureTeeth(GearPairState& s)
{
    RecordingReporter reporter;
    ToothProfile p;
    const std::size_t n = segmentPointCount(s.design.drawing.involutePoints, p.involute.capacity);
    const bool internal = s.design.kind == GearKind::Internal;
    MeasuredTeeth m{};
    s.results.backlash.backlashAngle = thinningAngles(s.design, s.results.gears);
    EXPECT_NO_FP_FAULT(generateToothProfile(s.design, s.results, Gear::Wheel, reporter, p));
    const FlankConstant wheel = flankConstant(p, n, std::abs(s.results.gear(Gear::Wheel).db) / 2, internal ? -1 : 1);
    // The internal wheel's tooth space is centred half a pitch off its tooth.
    m.wheel = internal ? kPi / std::abs(s.design.gear(Gear::Wheel).z) - wheel.value : wheel.value;
    EXPECT_NO_FP_FAULT(generateToothProfile(s.design, s.results, Gear::Pinion, reporter, p));
    const FlankConstant pinion = flankConstant(p, n, s.results.gear(Gear::Pinion).db / 2, 1);
    m.pinion = pinion.value;
    EXPECT_LT(wheel.spread, 1e-12);
    EXPECT_LT(pinion.spread, 1e-12);
    EXPECT_TRUE(reporter.messages.empty());
    return m;
}

// The gap between the coast flanks, along their line of action, when the
// driving flanks touch. Placing the pinion tooth and the wheel tooth (or
// space) so that they touch on one line of action, each flank meets its
// line of action at the roll length rb (half angle - inv alfaw) from where
// that line touches the base circle; the other line of action carries the
// other pair of flanks, and what is left of the transverse base pitch
// between them is the gap. External pair:
//   pbt - db1 (psi1 - inv alfaw) - db2 (psi2 - inv alfaw),
// internal pair (the pinion's tooth in the wheel's space):
//   |db2| (eta2 - inv alfaw) - db1 (psi1 - inv alfaw),
// where alfaw is the working pressure angle of centre distance a.
double coastFlankGap(const GearPairState& s, const MeasuredTeeth& m)
{
    const double rb1 = s.results.gear(Gear::Pinion).db / 2;
    const double rb2 = std::abs(s.results.gear(Gear::Wheel).db) / 2;
    if (s.design.kind == GearKind::Internal) {
        const double invAlfaw = involuteOf(std::acos((rb2 - rb1) / std::abs(s.results.mesh.a)));
        return 2 * rb2 * (m.wheel - invAlfaw) - 2 * rb1 * (m.pinion - invAlfaw);
    }
    const double invAlfaw = involuteOf(std::acos((rb1 + rb2) / s.results.mesh.a));
    const double basePitch = 2 * kPi * rb1 / s.design.gear(Gear::Pinion).z;
    return basePitch - 2 * rb1 * (m.pinion - invAlfaw) - 2 * rb2 * (m.wheel - invAlfaw);
}

enum class Method { Direct, ExtraAmc, Shift };
enum class Share { Both, Pinion, Wheel };
enum class Technology { WidenedCutter, Regrinding };

struct OutlineCase {
    const char* name;
    double z2;
    double betaDeg;
    double x1, x2;
    Method method;
    Share share;
    Technology technology;
    double jn;
};

// The pair solved without backlash, then the backlash made by the method
// as the backlash dialog's "Ok" leaves it: the recompute, the centre
// distance a and working pressure angle the pair is built with.
GearPairState zeroBacklashPair(const OutlineCase& c)
{
    RecordingReporter reporter;
    GearPairState s = meshedPair({c.name, 25, c.z2, c.x1, c.x2, c.betaDeg}, reporter);
    EXPECT_TRUE(reporter.messages.empty()) << c.name;
    return s;
}

void makeBacklash(GearPairState& s, const OutlineCase& c)
{
    RecordingReporter reporter;
    saveNoBacklashBase(s.design, s.results, s.results.backlash);
    s.results.backlash.noBacklashBase = false;
    s.design.backlash.jn = c.jn;
    s.design.backlash.method = (c.method == Method::ExtraAmc) ? BacklashMethod::ExtraAmc
        : (c.method == Method::Shift) ? BacklashMethod::Shift : BacklashMethod::Direct;
    s.design.backlash.thinned = (c.share == Share::Pinion) ? ThinnedGear::Pinion
        : (c.share == Share::Wheel) ? ThinnedGear::Wheel : ThinnedGear::Both;
    s.design.backlash.technology = (c.technology == Technology::Regrinding) ? ThinningTechnology::Regrinding : ThinningTechnology::WidenedCutter;
    EXPECT_NO_FP_FAULT({
        if (c.method == Method::ExtraAmc) {
            s.design.backlash.xsumBacklash = sumFromBacklash(s.design, s.results);
            s.results.backlash.xBacklash[Gear::Pinion] = s.results.backlash.xBacklash[Gear::Wheel] = s.design.backlash.xsumBacklash / 2;
            s.design.gear(Gear::Pinion).x = s.results.backlash.xBacklash[Gear::Pinion];
            s.design.gear(Gear::Wheel).x = s.results.backlash.xBacklash[Gear::Wheel];
        }
        if (c.method == Method::Shift) {
            EXPECT_TRUE(shiftFromBacklash(s.design, s.results, reporter));
        }
        recomputePair(s.design, s.results, reporter);
        s.results.mesh.a = c.method == Method::Shift ? s.design.backlash.aShift : s.results.mesh.aw;
        s.results.mesh.alfawtActual = c.method == Method::Shift ? s.results.backlash.alfawtShift : s.results.mesh.alfawt;
    });
    EXPECT_TRUE(reporter.messages.empty());
}

class BacklashOnTheOutlines : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(BacklashOnTheOutlines, GapAlongTheLineOfActionIsTheBacklash)
{
    const OutlineCase& c = GetParam();
    GearPairState s = zeroBacklashPair(c);
    const MeasuredTeeth before = measureTeeth(s);
    // The measurement itself: without backlash the flanks close up.
    EXPECT_NEAR(coastFlankGap(s, before), 0, 1e-6);

    makeBacklash(s, c);
    const MeasuredTeeth after = measureTeeth(s);
    const double transverse = c.jn / std::cos(s.results.pair.betab);
    EXPECT_NEAR(coastFlankGap(s, after), transverse, 1e-6);

    if (c.method == Method::Direct) {
        // The thinning goes to the gear the distribution names: each tooth
        // (the internal wheel's space, widened) changes along the line of
        // action by its share.
        const double pinionShare = c.share == Share::Both ? 0.5 : c.share == Share::Pinion ? 1 : 0;
        const double wheelSign = s.design.kind == GearKind::Internal ? -1 : 1;
        EXPECT_NEAR(s.results.gear(Gear::Pinion).db * (before.pinion - after.pinion), pinionShare * transverse, 1e-6);
        EXPECT_NEAR(std::abs(s.results.gear(Gear::Wheel).db) * wheelSign * (before.wheel - after.wheel), (1 - pinionShare) * transverse,
                    1e-6);
    }
}

constexpr auto D = Method::Direct;
constexpr auto A = Method::ExtraAmc;
constexpr auto S = Method::Shift;
constexpr auto Both = Share::Both;
constexpr auto PinionOnly = Share::Pinion;
constexpr auto WheelOnly = Share::Wheel;
constexpr auto Cutter = Technology::WidenedCutter;
constexpr auto Regrind = Technology::Regrinding;

INSTANTIATE_TEST_SUITE_P(
    Methods, BacklashOnTheOutlines,
    ::testing::Values(OutlineCase{"directBothCutter", 47, 0, 0, 0, D, Both, Cutter, 0.1},
                      OutlineCase{"directBothRegrind", 47, 0, 0, 0, D, Both, Regrind, 0.1},
                      OutlineCase{"directPinionCutter", 47, 0, 0, 0, D, PinionOnly, Cutter, 0.25},
                      OutlineCase{"directPinionRegrind", 47, 0, 0, 0, D, PinionOnly, Regrind, 0.25},
                      OutlineCase{"directWheelCutter", 47, 0, 0, 0, D, WheelOnly, Cutter, 0.4},
                      OutlineCase{"directWheelRegrind", 47, 0, 0, 0, D, WheelOnly, Regrind, 0.4},
                      OutlineCase{"directHelicalShifted", 47, 18, 0.3, -0.2, D, Both, Cutter, 0.15},
                      OutlineCase{"directInternalBoth", -47, 0, 0, 0, D, Both, Cutter, 0.1},
                      OutlineCase{"directInternalWheelRegrind", -47, 10, 0, 0, D, WheelOnly, Regrind, 0.2},
                      OutlineCase{"extraAmc", 47, 0, 0, 0, A, Both, Cutter, 0.1},
                      OutlineCase{"extraAmcHelicalShifted", 47, 22, 0.4, 0.1, A, Both, Cutter, 0.3},
                      OutlineCase{"extraAmcInternal", -47, 0, 0, 0, A, Both, Cutter, 0.1},
                      OutlineCase{"shift", 47, 0, 0, 0, S, Both, Cutter, 0.1},
                      OutlineCase{"shiftHelicalShifted", 47, 15, 0.2, 0.3, S, Both, Cutter, 0.6},
                      OutlineCase{"shiftInternal", -47, 0, 0, 0, S, Both, Cutter, 0.1},
                      OutlineCase{"shiftInternalHelical", -47, 12, 0, 0, S, Both, Cutter, 0.05}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return info.param.name; });

}  // namespace
}  // namespace trovana
