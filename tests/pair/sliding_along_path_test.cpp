#include "pair/sliding_along_path.h"

#include "meshed_pair.h"
#include "model/gear_pair_state.h"
#include "pair/path_of_contact.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace trovana;
using namespace trovana::testing;

namespace {

GearPairState pairWithPath(const PairInputs& in, RecordingReporter& r)
{
    GearPairState s = meshedPair(in, r);
    EXPECT_NO_FP_FAULT(computePathOfContact(s.design, s.results, r));
    return s;
}

// The parameter s (along the line's direction t from C) of the crossings of
// the line of action with the circle of radius `radius` about `centre`; the
// foot of the perpendicular when the circle does not reach the line.
struct Crossings {
    double first, second;
};
Crossings crossings(const LineOfAction& line, Vec centre, double radius)
{
    const Vec w = line.c - centre;
    const double b = dot(w, line.t);
    const double disc = std::max(0.0, b * b - (dot(w, w) - radius * radius));
    return {-b - std::sqrt(disc), -b + std::sqrt(disc)};
}

// The specific sliding of both flanks at the point P from the velocities of
// the two material points there: each gear turns about its centre (the
// pinion at 1 rad/s counter-clockwise, an external wheel the other way, an
// internal one the same way, at z1/|z2| of it), the velocities are taken
// across the line of action, along the common tangent of the flanks, and
// zeta = (own - mate) / own.
PerGear<double> slidingByVelocities(const GearPairState& s, const LineOfAction& line, Vec p)
{
    const double omega1 = 1;
    const double ratio = s.design.gear(Gear::Pinion).z / std::abs(s.design.gear(Gear::Wheel).z);
    const double omega2 = s.design.internal() ? omega1 * ratio : -omega1 * ratio;
    auto tangential = [&](Vec centre, double omega) {
        const Vec r = p - centre;
        return dot({-omega * r.y, omega * r.x}, line.n);
    };
    const double v1 = tangential({0, 0}, omega1);
    const double v2 = tangential(wheelCentre(s), omega2);
    return {(v1 - v2) / v1, (v2 - v1) / v2};
}

class SpecificSlidingAtEnds : public ::testing::TestWithParam<PairInputs> {};

// At A and E (found here as the crossings of the line of action with the
// circles that decide them: the later of the wheel's tip and the pinion's
// root form circle, the earlier of the pinion's tip and the wheel's root
// form circle) the sliding equals the one the two gears' velocities give,
// and each flank end gets the value of its own end of the path.
TEST_P(SpecificSlidingAtEnds, EqualsTheSlidingOfTheVelocities)
{
    RecordingReporter r;
    const GearPairState s = pairWithPath(GetParam(), r);
    const std::optional<ContactPathPoints> points = contactPathPoints(s.design, s.results);
    ASSERT_TRUE(points);
    const LineOfAction line = lineOfAction(s);
    const GearResult& pinion = s.results.gear(Gear::Pinion);
    const GearResult& wheel = s.results.gear(Gear::Wheel);
    const bool internal = s.design.internal();
    const Vec o1{0, 0};
    const Vec o2 = wheelCentre(s);
    // The crossing on the working side of each circle: for the pinion beyond
    // T1 toward C, for an external wheel between T1 and T2, for an internal
    // one beyond T2 toward C.
    auto wheelSide = [&](double radius) {
        const Crossings c = crossings(line, o2, radius);
        return internal ? c.second : c.first;
    };
    const double sA = std::max(wheelSide(std::abs(wheel.dFa) / 2), crossings(line, o1, pinion.dFf / 2).second);
    const double sE = std::min(crossings(line, o1, pinion.dFa / 2).second, wheelSide(std::abs(wheel.dFf) / 2));
    const double t1c = std::sin(s.results.mesh.alfawtActual) * pinion.dw / 2;
    EXPECT_NEAR(points->a, t1c + sA, 1e-9);
    EXPECT_NEAR(points->e, t1c + sE, 1e-9);
    EXPECT_NEAR(points->c, t1c, 1e-12);

    const PerGear<double> atA = slidingByVelocities(s, line, line.c + sA * line.t);
    const PerGear<double> atE = slidingByVelocities(s, line, line.c + sE * line.t);
    const FlankEndSliding ends = specificSlidingAtFlankEnds(*points);
    for (const auto& v : {ends.atActiveRoot[Gear::Pinion], ends.atActiveTip[Gear::Pinion],
                          ends.atActiveRoot[Gear::Wheel], ends.atActiveTip[Gear::Wheel]})
        ASSERT_TRUE(v);
    const auto near = [](double expected) { return std::max(1e-9, 1e-9 * std::abs(expected)); };
    EXPECT_NEAR(*ends.atActiveRoot[Gear::Pinion], atA[Gear::Pinion], near(atA[Gear::Pinion]));
    EXPECT_NEAR(*ends.atActiveTip[Gear::Wheel], atA[Gear::Wheel], near(atA[Gear::Wheel]));
    EXPECT_NEAR(*ends.atActiveTip[Gear::Pinion], atE[Gear::Pinion], near(atE[Gear::Pinion]));
    EXPECT_NEAR(*ends.atActiveRoot[Gear::Wheel], atE[Gear::Wheel], near(atE[Gear::Wheel]));
    // Contact that starts before the pitch point slides backwards on the
    // pinion's root; a path through C ends with the pinion's tip ahead.
    if (points->a < points->c) {
        EXPECT_LT(*ends.atActiveRoot[Gear::Pinion], 0);
    }
    if (points->e > points->c) {
        EXPECT_GT(*ends.atActiveTip[Gear::Pinion], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, SpecificSlidingAtEnds,
    ::testing::Values(PairInputs{"externalSpur", 25, 47, 0, 0, 0}, PairInputs{"externalHelical", 25, 47, 0.3, -0.1, 15},
                      PairInputs{"undercutPinion", 8, 47, 0, 0, 0}, PairInputs{"undercutHelicalPinion", 8, 30, 0, 0, 12},
                      PairInputs{"undercutWheel", 40, 9, 0, 0, 0}, PairInputs{"largeRatio", 17, 120, 0.5, 0, 0},
                      PairInputs{"internalSpur", 25, -47, 0, 0, 0}, PairInputs{"internalHelical", 25, -47, 0, 0, 15},
                      PairInputs{"internalShifted", 25, -60, -0.3, -0.5, 0},
                      PairInputs{"internalTipInsideBase", 10, -30, 0, 0, 0}),
    [](const ::testing::TestParamInfo<PairInputs>& info) { return info.param.name; });

// Along the whole path: no sliding at the pitch point, (1 - zeta1)(1 - zeta2)
// = 1 everywhere (the two quotients of rolling speeds are each other's
// inverse), and zeta of each gear rising from its root side to its tip side.
TEST(SpecificSliding, AlongThePath)
{
    for (const PairInputs& in :
         {PairInputs{"externalSpur", 25, 47, 0, 0, 0}, PairInputs{"internalSpur", 25, -47, 0, 0, 0},
          PairInputs{"undercutPinion", 8, 47, 0, 0, 0}}) {
        SCOPED_TRACE(in.name);
        RecordingReporter r;
        const GearPairState s = pairWithPath(in, r);
        const std::optional<ContactPathPoints> points = contactPathPoints(s.design, s.results);
        ASSERT_TRUE(points);
        const SlidingAtPoint atC = specificSlidingAt(*points, points->c);
        EXPECT_NEAR(*atC.zeta[Gear::Pinion], 0, 1e-12);
        EXPECT_NEAR(*atC.zeta[Gear::Wheel], 0, 1e-12);
        const std::vector<SlidingAtPoint> curve = specificSlidingCurve(*points, 101);
        ASSERT_EQ(curve.size(), 101u);
        EXPECT_EQ(curve.front().fromT1, points->a);
        EXPECT_EQ(curve.back().fromT1, points->e);
        for (std::size_t i = 0; i < curve.size(); ++i) {
            const PerGear<std::optional<double>>& z = curve[i].zeta;
            ASSERT_TRUE(z[Gear::Pinion] && z[Gear::Wheel]);
            EXPECT_NEAR((1 - *z[Gear::Pinion]) * (1 - *z[Gear::Wheel]), 1, 1e-9);
            if (i > 0) {
                EXPECT_GT(*z[Gear::Pinion], *curve[i - 1].zeta[Gear::Pinion]);
                EXPECT_LT(*z[Gear::Wheel], *curve[i - 1].zeta[Gear::Wheel]);
            }
        }
        EXPECT_EQ(specificSlidingCurve(*points, 1).size(), 2u);
        EXPECT_EQ(specificSlidingCurve(*points, 1 << 30).size(), 10000u);
    }
}

// At a gear's own base tangency point the sliding is unbounded: no value
// rather than an infinity; and the pair z1 = -z2 has no path of sliding.
TEST(SpecificSliding, NoValueWhereItIsUnbounded)
{
    RecordingReporter r;
    const GearPairState s = pairWithPath({"externalSpur", 25, 47, 0, 0, 0}, r);
    const std::optional<ContactPathPoints> points = contactPathPoints(s.design, s.results);
    ASSERT_TRUE(points);
    const SlidingAtPoint atT1 = specificSlidingAt(*points, 0);
    EXPECT_FALSE(atT1.zeta[Gear::Pinion]);
    ASSERT_TRUE(atT1.zeta[Gear::Wheel]);
    EXPECT_EQ(*atT1.zeta[Gear::Wheel], 1);
    const SlidingAtPoint atT2 = specificSlidingAt(*points, points->t2);
    EXPECT_FALSE(atT2.zeta[Gear::Wheel]);

    const GearPairState same = pairWithPath({"sameTeeth", 25, -25, 0, -0.5, 0}, r);
    EXPECT_FALSE(contactPathPoints(same.design, same.results));
}

}  // namespace
