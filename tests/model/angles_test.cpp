#include "model/angles.h"

#include "model/gear_pair_state.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

using namespace trovana;
using trovana::testing::RecordingReporter;

namespace {

TEST(SplitDms, CarriesRoundedSecondsIntoMinutesAndDegrees)
{
    GearPairState s;
    splitDms(s.dms, 20.999999);
    EXPECT_EQ(s.dms.dmsDegText, "21");
    EXPECT_EQ(s.dms.dmsMinText, "0");
    EXPECT_EQ(s.dms.dmsSecText, "0.0");
    EXPECT_EQ(dmsFieldText(s.dms), "21° 0'");
}

TEST(SplitDms, AnglesBeyondTheRangeOfAWholeNumberKeepTheirDegrees)
{
    GearPairState s;
    ASSERT_NO_FP_FAULT(splitDms(s.dms, 1e12 + 0.5));
    EXPECT_EQ(s.dms.dmsDegText, "1000000000000");
    EXPECT_EQ(s.dms.dmsMinText, "30");
}

TEST(SplitDms, TextsOfFieldAndLabel)
{
    struct Case {
        const char* name;
        double degrees;
        const char* field;
        const char* label;
    };
    const Case cases[] = {
        {"wholeDegrees", 20, "20°0' 0\"", "= 20° 0' "},
        {"minutesAndSeconds", 25.50354166666667, "25°30' 12.8\"", "= 25°30' 12.8\""},
        {"secondsRoundUpToSixty", 10.99999, "11° 0'", "= 11°0' 0.0\""},
    };
    for (const Case& c : cases) {
        GearPairState s;
        splitDms(s.dms, c.degrees);
        EXPECT_EQ(dmsFieldText(s.dms), c.field) << c.name;
        EXPECT_EQ(dmsLabelText(s.dms), c.label) << c.name;
    }
}

TEST(ParseDmsNumber, ReadsDegreesMinutesAndSeconds)
{
    GearPairState s;
    RecordingReporter r;
    parseDmsNumber(s.dms, r, 120.301275);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_FALSE(s.dms.dmsError);
    EXPECT_EQ(s.dms.dmsDegText, "120");
    EXPECT_EQ(s.dms.dmsMinText, "30");
    EXPECT_EQ(s.dms.dmsSecText, "12.8");
    EXPECT_NEAR(s.dms.dmsDegrees, 120 + 30 / 60.0 + 12.75 / 3600.0, 1e-12);
}

TEST(ParseDmsNumber, ReadsDegreesBeyondTheRangeOfAnInteger)
{
    GearPairState s;
    RecordingReporter r;
    parseDmsNumber(s.dms, r, 1e12 + 0.5);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(s.dms.dmsDegText, "1000000000000");
    EXPECT_EQ(s.dms.dmsMinText, "50");
    EXPECT_NEAR(s.dms.dmsDegrees, 1e12 + 50 / 60.0, 1e-3);
}

// A typed number is read from its text with 8 decimals, and the degrees
// stored are those of that text: the angle shown afterwards (split again
// from the stored degrees) is the one typed, also where the 8 decimals
// carry into the next second, minute or degree.
TEST(ParseDmsNumber, StoresTheAngleItShows)
{
    struct Case {
        const char* name;
        double typed;
        const char* shown;
        double degrees;
    };
    const Case cases[] = {
        {"carryIntoTheDegree", 25.999999999, "26°0' 0\"", 26},
        {"carryIntoTheFirstDegree", 0.999999999, "1°0' 0\"", 1},
        {"carryIntoTheFullCircle", 359.999999996, "360°0' 0\"", 360},
        {"nothingLeftOfATinyAngle", 0.000000004, "0°0' 0\"", 0},
        {"lastTenthOfAMinute", 25.30599000, "25°30' 59.9\"", 25 + 30 / 60.0 + 59.9 / 3600},
        {"secondsRoundedToTheNextMinute", 25.30599990, "25° 31'", 25 + 30 / 60.0 + 59.999 / 3600},
        {"lastMinuteOfADegree", 25.5959999, "26° 0'", 25 + 59 / 60.0 + 59.999 / 3600},
        {"plainAngle", 120.30127, "120°30' 12.7\"", 120 + 30 / 60.0 + 12.7 / 3600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s;
        RecordingReporter r;
        parseDmsNumber(s.dms, r, c.typed);
        ASSERT_TRUE(r.messages.empty());
        EXPECT_NEAR(s.dms.dmsDegrees, c.degrees, 1e-12);
        // The parse's own texts name the same angle.
        EXPECT_NEAR(s.dms.dmsDegrees,
                    std::stod(s.dms.dmsDegText) + std::stod(s.dms.dmsMinText) / 60 + std::stod(s.dms.dmsSecText) / 3600,
                    0.05 / 3600);
        splitDms(s.dms, s.dms.dmsDegrees);
        EXPECT_EQ(dmsFieldText(s.dms), c.shown);
        // The stored angle is the shown one to the tenth of a second shown.
        const double shown = std::stod(s.dms.dmsDegText) + std::stod(s.dms.dmsMinText) / 60 + std::stod(s.dms.dmsSecText) / 3600;
        EXPECT_NEAR(s.dms.dmsDegrees, shown, 0.05 / 3600);
    }
}

TEST(ParseDmsNumber, RefusesMinutesAndSecondsOutOfRange)
{
    struct Case {
        const char* name;
        double value;
        const char* message;
    };
    const Case cases[] = {
        {"sixtyMinutes", 25.6, "Select minutes from 0 to 59."},
        {"sixtySeconds", 25.3060, "Select seconds from 0 do 59.99"},
    };
    for (const Case& c : cases) {
        GearPairState s;
        s.dms.dmsDegrees = 7;
        s.dms.dmsDegText = "7";
        RecordingReporter r;
        parseDmsNumber(s.dms, r, c.value);
        EXPECT_TRUE(s.dms.dmsError) << c.name;
        ASSERT_EQ(r.messages.size(), 1u) << c.name;
        EXPECT_EQ(r.messages[0].text, c.message) << c.name;
        EXPECT_EQ(r.messages[0].caption, Caption::Error) << c.name;
        EXPECT_EQ(s.dms.dmsDegrees, 7) << c.name;
        EXPECT_EQ(s.dms.dmsDegText, "7") << c.name;
    }
}

TEST(AngleDisplays, DecimalAndDmsTextsOfTheDefaultPair)
{
    GearPairState s;
    StartPositionAngles start{std::numbers::pi / 18, 0, 0};
    const AngleDisplays dec = showAnglesDecimal(s.design, s.results, start);
    EXPECT_EQ(dec.helixAngle, "0.0000°");
    EXPECT_EQ(dec.flankAngle, "20.0000°");
    EXPECT_EQ(dec.rotationStep, "1.0000°");
    EXPECT_EQ(dec.workingPressureAngle, "= 20.0000 [°]");
    EXPECT_EQ(dec.pinionChamferAngle, "45.0000°");
    EXPECT_EQ(dec.pinionProtuberanceAngle, "6.0530°");
    EXPECT_EQ(dec.gammaShown, "10.0000°");

    const AngleDisplays dms = showAnglesDms(s.design, s.results, s.dms, start);
    EXPECT_EQ(dms.flankAngle, "20°0' 0\"");
    EXPECT_EQ(dms.workingPressureAngle, "= 20° 0' ");
    EXPECT_EQ(dms.pinionProtuberanceAngle, "6°3' 10.8\"");
    EXPECT_EQ(dms.gammaShown, "10°0' 0\"");
}

}  // namespace
