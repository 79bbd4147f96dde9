#include "pair/starting_position.h"

#include "meshed_pair.h"
#include "model/gear_pair_state.h"
#include "pair/gear_profiles.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kDegree = kPi / 180;

struct PositionCase {
    const char* name;
    TeethPosition position;
    double firstToothAxisDeg;  // as shown
    double pinionPosition;
    const char* firstToothText;
};

class DefaultPairPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(DefaultPairPosition, AnglesAndPinionPosition)
{
    const PositionCase& c = GetParam();
    RecordingReporter r;
    GearPairState s = meshedPair({"default", 25, 47, 0, 0, 0}, r);
    s.design.start.teethPosition = static_cast<int>(c.position);
    PathOfContactLimits limits;
    ASSERT_NO_FP_FAULT(limits = startingPositionAngles(s.design, s.results, s.view, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_NEAR(s.results.path.gammaShown / kDegree, c.firstToothAxisDeg, 5e-5);
    EXPECT_NEAR(s.view.pinionPosition, c.pinionPosition, 5e-5);
    // The start of contact left of the vertical axis, the end right of it,
    // whatever the position.
    EXPECT_NEAR(s.results.path.alfaA / kDegree, -11.7583, 5e-5);
    EXPECT_NEAR(s.results.path.alfaE / kDegree, 9.5314, 5e-5);
    // The shown axis is the first tooth's in the picture, clockwise positive.
    EXPECT_NEAR(-s.results.path.gammaShown, (s.view.pinionPosition - 0.5) * s.results.gear(Gear::Pinion).tau, 1e-12);

    StartingLabelTexts labels;
    ASSERT_NO_FP_FAULT(labels = startingLabelTexts(s.design, s.results));
    EXPECT_EQ(labels.firstToothAxis, c.firstToothText);
    EXPECT_EQ(labels.startingPoint, "-11.7583°");
    EXPECT_EQ(labels.endPoint, " 9.5314°");
}

INSTANTIATE_TEST_SUITE_P(
    Positions, DefaultPairPosition,
    ::testing::Values(PositionCase{"basicPosition1", TeethPosition::BasicPosition1, -14.4, 1.5, "-14.4000°"},
                      PositionCase{"basicPosition2", TeethPosition::BasicPosition2, -21.6, 2.0, "-21.6000°"},
                      PositionCase{"startingPoint", TeethPosition::StartingPoint, -16.1550, 1.6219, "-16.1550°"},
                      PositionCase{"pitchPoint", TeethPosition::PitchPoint, -18.0, 1.75, "-18.0000°"},
                      PositionCase{"endPoint", TeethPosition::EndPoint, -20.7961, 1.9442, "-20.7961°"}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

TEST(StartingPosition, LabelsInDegreesMinutesAndSeconds)
{
    RecordingReporter r;
    GearPairState s = meshedPair({"default", 25, 47, 0, 0, 0}, r);
    s.design.drawing.notation = AngleNotation::Dms;
    StartingLabelTexts labels;
    ASSERT_NO_FP_FAULT(startingPositionAngles(s.design, s.results, s.view, r));
    ASSERT_NO_FP_FAULT(labels = startingLabelTexts(s.design, s.results));
    // 14.4 deg is 14 deg 24'; the seconds of the other two read back to
    // their angles.
    EXPECT_EQ(labels.firstToothAxis, "-14°24' 0\"");
    const auto secondsOf = [](const std::string& text, const std::string& degreesAndMinutes) {
        EXPECT_EQ(text.rfind(degreesAndMinutes, 0), 0u) << text;
        EXPECT_EQ(text.back(), '"') << text;
        return std::stod(text.substr(degreesAndMinutes.size()));
    };
    const double startDeg = std::fabs(s.results.path.alfaA) / kDegree;
    const double endDeg = s.results.path.alfaE / kDegree;
    EXPECT_NEAR(secondsOf(labels.startingPoint, "-11°45' "), (startDeg - 11 - 45.0 / 60) * 3600, 0.05);
    EXPECT_NEAR(secondsOf(labels.endPoint, "9°31' "), (endDeg - 9 - 31.0 / 60) * 3600, 0.05);
}

// Computing the angles again starts from the unsigned angles: the signs of
// the labels do not flip from one call to the next.
TEST(StartingPosition, RepeatedComputationKeepsTheSigns)
{
    RecordingReporter r;
    GearPairState s = meshedPair({"default", 25, 47, 0, 0, 0}, r);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NO_FP_FAULT(startingPositionAngles(s.design, s.results, s.view, r));
        EXPECT_LT(s.results.path.alfaA, 0);
        EXPECT_GT(s.results.path.alfaE, 0);
        EXPECT_LT(s.results.path.gammaShown, 0);
    }
}

// An end of contact before the pitch point is shown left of the axis too.
TEST(StartingPosition, EndOfContactBeforeThePitchPoint)
{
    RecordingReporter r;
    GearPairState s = meshedPair({"internalNegativeShifts", 25, -47, -0.5, -0.5, 0}, r);
    ASSERT_NO_FP_FAULT(startingPositionAngles(s.design, s.results, s.view, r));
    ASSERT_LT(s.results.path.gRecess, 0);
    EXPECT_LT(s.results.path.alfaA, 0);
    EXPECT_LT(s.results.path.alfaE, 0);
}

struct TouchCase {
    const char* name;
    PairInputs pair;
    TeethPosition position;
};

class TeethTouch : public ::testing::TestWithParam<TouchCase> {};

// Measured on the generated outlines placed as the picture places them: in
// "Starting point" the first pinion tooth and a wheel tooth touch at A, in
// "Pitch point" the second tooth's flank passes through the pitch point, in
// "End point" the third tooth and a wheel tooth touch at E.
TEST_P(TeethTouch, WhereThePositionSays)
{
    const TouchCase& c = GetParam();
    RecordingReporter r;
    GearPairState s = meshedPair(c.pair, r);
    s.design.start.teethPosition = static_cast<int>(c.position);
    ASSERT_NO_FP_FAULT(startingPositionAngles(s.design, s.results, s.view, r));

    ToothProfile wheel;
    ToothProfile pinion;
    ASSERT_NO_FP_FAULT(generateToothProfile(s.design, s.results, Gear::Wheel, r, wheel));
    ASSERT_NO_FP_FAULT(generateToothProfile(s.design, s.results, Gear::Pinion, r, pinion));
    EXPECT_TRUE(r.messages.empty());

    const LineOfAction line = lineOfAction(s);
    Vec point;
    int tooth = 0;
    switch (c.position) {
    case TeethPosition::StartingPoint:
        point = line.c - s.results.path.gApproach * line.t;
        tooth = 1;
        break;
    case TeethPosition::PitchPoint:
        point = line.c;
        tooth = 2;
        break;
    default:
        point = line.c + s.results.path.gRecess * line.t;
        tooth = 3;
        break;
    }
    constexpr double kOnOutline = 2e-4;  // [mm] chord of 200 involute points
    EXPECT_LT(distanceToPolyline(point, pinionFlank(s, pinion, tooth)), kOnOutline);
    EXPECT_LT(distanceToAny(point, wheelFlanks(s, wheel)), kOnOutline);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TeethTouch,
    ::testing::Values(TouchCase{"spurStart", {"", 25, 47, 0, 0, 0}, TeethPosition::StartingPoint},
                      TouchCase{"spurPitch", {"", 25, 47, 0, 0, 0}, TeethPosition::PitchPoint},
                      TouchCase{"spurEnd", {"", 25, 47, 0, 0, 0}, TeethPosition::EndPoint},
                      TouchCase{"helicalStart", {"", 25, 47, 0.3, -0.1, 15}, TeethPosition::StartingPoint},
                      TouchCase{"helicalPitch", {"", 25, 47, 0.3, -0.1, 15}, TeethPosition::PitchPoint},
                      TouchCase{"helicalEnd", {"", 25, 47, 0.3, -0.1, 15}, TeethPosition::EndPoint},
                      TouchCase{"undercutStart", {"", 10, 47, 0, 0, 0}, TeethPosition::StartingPoint},
                      TouchCase{"wheelUndercutEnd", {"", 40, 9, 0, 0, 0}, TeethPosition::EndPoint},
                      TouchCase{"internalStart", {"", 25, -60, -0.3, -0.5, 0}, TeethPosition::StartingPoint},
                      TouchCase{"internalPitch", {"", 25, -47, 0, 0, 0}, TeethPosition::PitchPoint},
                      TouchCase{"internalEnd", {"", 25, -47, 0, 0, 0}, TeethPosition::EndPoint}),
    [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

TEST(StartingPosition, PitchPointOnTheActiveFlanks)
{
    struct Case {
        PairInputs pair;
        bool onActiveFlanks;
    };
    const Case cases[] = {
        { { "default", 25, 47, 0, 0, 0 }, true },
        { { "internal", 25, -47, 0, 0, 0 }, true },
        // A large positive shift lifts the pinion's form circle above its
        // working pitch circle.
        { { "shiftedPinion", 25, 47, 1.2, -1.1, 0 }, false },
        { { "sameTeeth", 25, -25, 0, -0.5, 0 }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pair.name);
        RecordingReporter r;
        const GearPairState s = meshedPair(c.pair, r);
        EXPECT_EQ(pitchPointOnActiveFlanks(s.design, s.results.gears), c.onActiveFlanks);
    }
}

// The wheel with as many internal teeth as the pinion: its path lies left
// of the vertical axis, so all three shown angles are zero or negative.
TEST(StartingPosition, WheelWithAsManyTeethAsThePinion)
{
    RecordingReporter r;
    GearPairState s = meshedPair({"sameTeeth", 25, -25, 0.2, -0.5, 0}, r);
    for (int position = 0; position <= 4; ++position) {
        SCOPED_TRACE(position);
        s.design.start.teethPosition = position;
        ASSERT_NO_FP_FAULT(startingPositionAngles(s.design, s.results, s.view, r));
        EXPECT_LE(s.results.path.gammaShown, 0);
        EXPECT_LE(s.results.path.alfaA, 0);
        EXPECT_LE(s.results.path.alfaE, 0);
        EXPECT_NEAR(-s.results.path.gammaShown, (s.view.pinionPosition - 0.5) * s.results.gear(Gear::Pinion).tau, 1e-12);
    }
    EXPECT_TRUE(r.messages.empty());
}

TEST(CountContactLines, FaceWidthAndPathOfContact)
{
    struct Case {
        const char* name;
        PairInputs pair;
        double faceWidth;
    };
    for (const Case& c : {Case{"spur", {"", 25, 47, 0, 0, 0}, 40}, Case{"spurWide", {"", 25, 47, 0, 0, 0}, 400},
                          Case{"helical", {"", 25, 47, 0, 0, 15}, 100},
                          Case{"helicalShorterThanAnAxialPitch", {"", 25, 47, 0, 0, 15}, 40},
                          Case{"internalHelical", {"", 25, -47, 0, 0, 20}, 250}}) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        GearPairState s = meshedPair(c.pair, r);
        s.design.faceWidth = c.faceWidth;
        ASSERT_NO_FP_FAULT(startingPositionAngles(s.design, s.results, s.view, r));
        ASSERT_NO_FP_FAULT(countContactLines(s.design, s.results, r));
        // A helical tooth's contact line moves one transverse base pitch
        // along the path per axial pitch pi mn / sin beta of face width.
        const double helixLines = s.design.beta > 0 ? std::trunc(c.faceWidth * std::sin(s.design.beta) / (kPi * s.design.mn)) : 1;
        EXPECT_EQ(s.results.path.contactLineCount, helixLines + std::nearbyint(s.results.mesh.epsilonAlfa));
        if (s.design.beta > 0) {
            EXPECT_NEAR(s.results.pair.axialPitch, kPi * s.design.mn / std::sin(s.design.beta), 1e-9);
        }
    }
}

TEST(CountContactLines, DefaultPairHasThree)
{
    RecordingReporter r;
    GearPairState s = meshedPair({"default", 25, 47, 0, 0, 0}, r);
    ASSERT_NO_FP_FAULT(startingPositionAngles(s.design, s.results, s.view, r));
    ASSERT_NO_FP_FAULT(countContactLines(s.design, s.results, r));
    EXPECT_EQ(s.results.path.contactLineCount, 3);  // 1 + round(19.8112 / 11.8085)
}

// A face width far beyond any picture still gives a count, not an overflow.
TEST(CountContactLines, HugeFaceWidth)
{
    RecordingReporter r;
    GearPairState s = meshedPair({"helical", 25, 47, 0, 0, 15}, r);
    s.design.faceWidth = 1e300;
    ASSERT_NO_FP_FAULT(startingPositionAngles(s.design, s.results, s.view, r));
    ASSERT_NO_FP_FAULT(countContactLines(s.design, s.results, r));
    EXPECT_GT(s.results.path.contactLineCount, 1000000);
}

}  // namespace
