#include "model/gear_pair_state.h"
#include "pair/backlash.h"
#include "support/guarded.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trovana {
namespace {

struct ThinningCase {
    const char* name;
    bool direct, extraAmc, shift;
    bool both, pinionOnly, wheelOnly;
    double z2;
    double betaDeg;
    // Normal arcs on the reference circles, in units of jn, that the angles stand for.
    double arc1, arc2;
};

class ComputeThinning : public ::testing::TestWithParam<ThinningCase> {};

// An angle turns back into the normal backlash it makes: the arc angle * d/2
// on the reference circle, taken into the normal section by cos alfan cos beta.
TEST_P(ComputeThinning, AnglesGiveTheirShareOfTheNormalBacklash)
{
    const ThinningCase& c = GetParam();
    GearPairState s;
    s.mn = 4;
    s.z1 = 25;
    s.z2 = c.z2;
    s.beta = c.betaDeg * kPi / 180;
    s.alfan = 20 * kPi / 180;
    s.d1 = s.z1 * s.mn / std::cos(s.beta);
    s.d2 = s.z2 * s.mn / std::cos(s.beta);
    s.jn = 0.2;
    s.backlashDirect = c.direct;
    s.backlashExtraAmc = c.extraAmc;
    s.backlashShift = c.shift;
    s.weakenBoth = c.both;
    s.weakenPinion = c.pinionOnly;
    s.weakenWheel = c.wheelOnly;
    ASSERT_NO_FP_FAULT(computeThinning(s));

    const double normal = std::cos(s.alfan) * std::cos(s.beta);
    EXPECT_NEAR(s.backlashAngle1 * s.d1 / 2 * normal, c.arc1 * s.jn, 1e-12);
    EXPECT_NEAR(s.backlashAngle2 * s.d2 / 2 * normal, c.arc2 * s.jn, 1e-12);
    // An internal wheel's angle has the sign of its diameter.
    if (c.arc2 != 0) {
        EXPECT_EQ(std::signbit(s.backlashAngle2), c.z2 < 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, ComputeThinning,
    ::testing::Values(ThinningCase{"bothGears", true, false, false, true, false, false, 47, 0, 1, 1},
                      ThinningCase{"pinionOnly", true, false, false, false, true, false, 47, 0, 2, 0},
                      ThinningCase{"wheelOnly", true, false, false, false, false, true, 47, 0, 0, 2},
                      ThinningCase{"helicalBoth", true, false, false, true, false, false, 47, 15, 1, 1},
                      ThinningCase{"internalBoth", true, false, false, true, false, false, -47, 0, 1, 1},
                      ThinningCase{"internalWheelOnly", true, false, false, false, false, true, -47, 0, 0, 2},
                      ThinningCase{"extraAmc", false, true, false, false, true, false, 47, 0, 1, 1},
                      ThinningCase{"shifting", false, false, true, false, false, true, 47, 10, 1, 1}),
    [](const ::testing::TestParamInfo<ThinningCase>& info) { return info.param.name; });

}  // namespace
}  // namespace trovana
