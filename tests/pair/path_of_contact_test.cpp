#include "pair/path_of_contact.h"

#include "meshed_pair.h"
#include "model/gear_pair_state.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kDegree = kPi / 180;

TEST(PathOfContact, DefaultPair)
{
    RecordingReporter r;
    GearPairState s = meshedPair({"default", 25, 47, 0, 0, 0}, r);
    PathOfContactLimits limits;
    ASSERT_NO_FP_FAULT(limits = computePathOfContact(s.design, s.results, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(limits.start, ContactStart::WheelTip);
    EXPECT_EQ(limits.end, ContactEnd::PinionTip);
    EXPECT_NEAR(s.results.path.gApproach, 10.2955, 5e-5);
    EXPECT_NEAR(s.results.path.gRecess, 9.5156, 5e-5);
    EXPECT_NEAR(s.results.path.dA1, 94.950, 5e-4);
    EXPECT_NEAR(s.results.path.dE1, 108, 1e-9);
    EXPECT_NEAR(s.results.path.alfaA / kDegree, 11.7583, 5e-5);
    EXPECT_NEAR(s.results.path.alfaE / kDegree, 9.5314, 5e-5);
    EXPECT_TRUE(s.results.path.startBeforePitch);
    EXPECT_FALSE(s.results.path.endBeforePitch);
}

struct PathCase {
    PairInputs pair;
    ContactStart start;
    ContactEnd end;
};

class PathOfContactEnds : public ::testing::TestWithParam<PathCase> {};

// A and E as the angle and the diameter give them lie on the line of action
// at gApproach before and gRecess after the pitch point, on the circle that
// decides them and on the active flanks of both gears; the path is as long
// as the transverse contact ratio says.
TEST_P(PathOfContactEnds, LieOnTheLineOfActionAndTheDecidingCircle)
{
    const PathCase& c = GetParam();
    RecordingReporter r;
    GearPairState s = meshedPair(c.pair, r);
    PathOfContactLimits limits;
    ASSERT_NO_FP_FAULT(limits = computePathOfContact(s.design, s.results, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(limits.start, c.start);
    EXPECT_EQ(limits.end, c.end);

    const LineOfAction line = lineOfAction(s);
    const Vec a = pinionPoint(s.results.path.dA1, s.results.path.alfaA);
    const Vec e = pinionPoint(s.results.path.dE1, -s.results.path.alfaE);
    EXPECT_NEAR(dot(a - line.c, line.n), 0, 1e-9);
    EXPECT_NEAR(dot(e - line.c, line.n), 0, 1e-9);
    EXPECT_NEAR(dot(a - line.c, line.t), -s.results.path.gApproach, 1e-9);
    EXPECT_NEAR(dot(e - line.c, line.t), s.results.path.gRecess, 1e-9);

    const Vec o2 = wheelCentre(s);
    if (c.start == ContactStart::WheelTip)
        EXPECT_NEAR(length(a - o2), std::abs(s.results.gear(Gear::Wheel).dFa) / 2, 1e-9);
    else
        EXPECT_NEAR(s.results.path.dA1, s.results.gear(Gear::Pinion).dFf, 1e-9);
    if (c.end == ContactEnd::PinionTip)
        EXPECT_NEAR(s.results.path.dE1, s.results.gear(Gear::Pinion).dFa, 1e-9);
    else
        EXPECT_NEAR(length(e - o2), std::abs(s.results.gear(Gear::Wheel).dFf) / 2, 1e-9);

    // Both ends on the involutes of both gears, between form and tip circles.
    for (const Vec p : {a, e}) {
        EXPECT_GE(length(p), s.results.gear(Gear::Pinion).dFf / 2 - 1e-9);
        EXPECT_LE(length(p), s.results.gear(Gear::Pinion).dFa / 2 + 1e-9);
        const double onWheel = length(p - o2);
        const double low = std::min(std::abs(s.results.gear(Gear::Wheel).dFf), std::abs(s.results.gear(Gear::Wheel).dFa)) / 2;
        const double high = std::max(std::abs(s.results.gear(Gear::Wheel).dFf), std::abs(s.results.gear(Gear::Wheel).dFa)) / 2;
        EXPECT_GE(onWheel, std::max(low, std::abs(s.results.gear(Gear::Wheel).db) / 2) - 1e-9);
        EXPECT_LE(onWheel, high + 1e-9);
    }

    EXPECT_GT(s.results.mesh.epsilonAlfa, 0);
    EXPECT_NEAR((s.results.path.gApproach + s.results.path.gRecess) / s.results.pair.pbt, s.results.mesh.epsilonAlfa, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PathOfContactEnds,
    ::testing::Values(
        PathCase{{"externalSpur", 25, 47, 0, 0, 0}, ContactStart::WheelTip, ContactEnd::PinionTip},
        PathCase{{"externalHelical", 25, 47, 0.3, -0.1, 15}, ContactStart::WheelTip, ContactEnd::PinionTip},
        PathCase{{"undercutPinion", 10, 47, 0, 0, 0}, ContactStart::PinionRootForm, ContactEnd::PinionTip},
        PathCase{{"undercutHelicalPinion", 8, 30, 0, 0, 12}, ContactStart::PinionRootForm, ContactEnd::PinionTip},
        PathCase{{"undercutWheel", 40, 9, 0, 0, 0}, ContactStart::WheelTip, ContactEnd::WheelRootForm},
        PathCase{{"internalSpur", 25, -47, 0, 0, 0}, ContactStart::PinionRootForm, ContactEnd::PinionTip},
        PathCase{{"internalHelical", 25, -47, 0, 0, 15}, ContactStart::PinionRootForm, ContactEnd::PinionTip},
        PathCase{{"internalShifted", 25, -60, -0.3, -0.5, 0}, ContactStart::WheelTip, ContactEnd::PinionTip},
        PathCase{{"internalUndercutPinion", 10, -47, 0, 0, 0}, ContactStart::PinionRootForm, ContactEnd::PinionTip},
        // The wheel's tip circle lies inside its base circle.
        PathCase{{"internalTipInsideBase", 10, -30, 0, 0, 0}, ContactStart::PinionRootForm, ContactEnd::PinionTip}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.pair.name; });

// The wheel with as many internal teeth as the pinion: the path runs up the
// vertical tangent X = -rb1 from the later of the wheel's tip and the
// pinion's root form circle to the earlier of the pinion's tip and the
// wheel's root form circle.
TEST(PathOfContact, WheelWithAsManyTeethAsThePinion)
{
    for (const PairInputs& in : {PairInputs{"unshifted", 25, -25, 0, -0.5, 0},
                                 PairInputs{"shifted", 25, -25, 0.2, -0.5, 0},
                                 PairInputs{"helical", 30, -30, 0, -0.4, 10}}) {
        SCOPED_TRACE(in.name);
        RecordingReporter r;
        GearPairState s = meshedPair(in, r);
        ASSERT_TRUE(degeneratePair(s));
        ASSERT_NO_FP_FAULT(computePathOfContact(s.design, s.results, r));
        EXPECT_TRUE(r.messages.empty());

        const double rb1 = s.results.gear(Gear::Pinion).db / 2;
        // A circle inside the base circle meets the line at the tangency point.
        const auto heightOn = [&](double d, double centre) {
            return centre + std::sqrt(std::max(0.0, d * d / 4 - rb1 * rb1));
        };
        const double start = std::max(heightOn(std::abs(s.results.gear(Gear::Wheel).dFa), s.results.mesh.a), heightOn(s.results.gear(Gear::Pinion).dFf, 0));
        const double end = std::min(heightOn(s.results.gear(Gear::Pinion).dFa, 0), heightOn(std::abs(s.results.gear(Gear::Wheel).dFf), s.results.mesh.a));
        const Vec a = pinionPoint(s.results.path.dA1, s.results.path.alfaA);
        const Vec e = pinionPoint(s.results.path.dE1, s.results.path.alfaE);
        EXPECT_NEAR(a.x, -rb1, 1e-9);
        EXPECT_NEAR(e.x, -rb1, 1e-9);
        EXPECT_NEAR(a.y, start, 1e-9);
        EXPECT_NEAR(e.y, end, 1e-9);
        EXPECT_NEAR(s.results.path.gAlphaSame, end - start, 1e-9);
        // The contact ratio the main window shows is that path over the base pitch.
        EXPECT_NEAR(s.results.mesh.epsilonAlfa, s.results.path.gAlphaSame / s.results.pair.pbt, 1e-9);
    }
}

// Thickness on a diameter: on the reference circle it is the rack's
// (pi/2 + 2 x tan alfan) mn / cos beta; on the base circle the angular
// thickness grows by inv alfat; both flanks meet at the pointed tip where
// the thickness is zero.
TEST(PathOfContact, ToothThicknessOnADiameter)
{
    RecordingReporter r;
    GearPairState s = meshedPair({"helical", 25, 47, 0.3, -0.2, 15}, r);
    const double reference1 = (kPi / 2 + 2 * s.design.gear(Gear::Pinion).x * std::tan(s.design.alfan)) * s.design.mn / std::cos(s.design.beta);
    const double reference2 = (kPi / 2 + 2 * s.design.gear(Gear::Wheel).x * std::tan(s.design.alfan)) * s.design.mn / std::cos(s.design.beta);
    EXPECT_NEAR(
        toothThicknessAt(s.design, s.results, Gear::Pinion, s.results.gear(Gear::Pinion).d, r), reference1, 1e-12);
    EXPECT_NEAR(
        toothThicknessAt(s.design, s.results, Gear::Wheel, s.results.gear(Gear::Wheel).d, r), reference2, 1e-12);
    EXPECT_NEAR(toothThicknessAt(s.design, s.results, Gear::Pinion, s.results.gear(Gear::Pinion).db, r)
            / s.results.gear(Gear::Pinion).db,
        reference1 / s.results.gear(Gear::Pinion).d + s.results.pair.invAlfat, 1e-12);
    EXPECT_NEAR(pinionThicknessAtPlain(s.design, s.results, 1.2 * s.results.gear(Gear::Pinion).d),
        toothThicknessAt(s.design, s.results, Gear::Pinion, 1.2 * s.results.gear(Gear::Pinion).d, r), 1e-12);
    EXPECT_TRUE(r.messages.empty());

    // Inside the base circle there is no involute.
    EXPECT_NO_FP_FAULT(toothThicknessAt(s.design, s.results, Gear::Pinion, 0.9 * s.results.gear(Gear::Pinion).db, r));
    EXPECT_EQ(r.count("Invalid argument for arccos, impossible gearing parameters"), 1);

    // On the working pitch circles the two thicknesses fill one working
    // circular pitch exactly, as the zero-backlash mesh demands; an internal
    // wheel's tooth is the pitch less the space the pinion's tooth fills.
    for (const PairInputs& in : {PairInputs{"external", 25, 47, 0.3, -0.2, 15}, PairInputs{"internal", 25, -47, 0.2, 0.1, 0}}) {
        SCOPED_TRACE(in.name);
        GearPairState p = meshedPair(in, r);
        ASSERT_NO_FP_FAULT(thicknessesOnPath(p.design, p.results, p.results.path, r));
        EXPECT_NEAR(p.results.path.sw[Gear::Pinion] + p.results.path.sw[Gear::Wheel], kPi * p.results.gear(Gear::Pinion).dw / p.design.gear(Gear::Pinion).z, 1e-9);
    }
}

}  // namespace
