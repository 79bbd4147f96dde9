/*
 * Checks how angles are turned into degree, minute and second texts and how typed numbers are read
 * back. splitDms takes decimal degrees, while parseDmsNumber takes a packed number whose decimals
 * are digits of minutes and seconds, so 0.5 means 30 minutes to the first and 50 to the second.
 * Both give a DmsAngle, which dmsFieldText and dmsLabelText turn into display text. The last test
 * runs a default gear pair through the decimal and the DMS displays.
 */
#include "model/angles.h"

#include "model/gear_pair_state.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <numbers>
#include <optional>
#include <string>

using namespace trovana;
using trovana::testing::RecordingReporter;

namespace {

TEST(SplitDms, CarriesRoundedSecondsIntoMinutesAndDegrees)
{
    // This is 20°59' 59.9964", whose seconds round to 60.0. The carry passes through the minutes
    // into the degrees, so neither 60 seconds nor 60 minutes is ever shown.
    const DmsAngle a = splitDms(20.999999);
    EXPECT_EQ(a.degText, "21");
    EXPECT_EQ(a.minText, "0");
    EXPECT_EQ(a.secText, "0.0");
    EXPECT_EQ(dmsFieldText(a), "21° 0'");
}

TEST(SplitDms, AnglesBeyondTheRangeOfAWholeNumberKeepTheirDegrees)
{
    DmsAngle a;
    // The angle is declared outside the macro so that the texts can be checked after the guarded
    // assignment. A degree count of 1e12 does not fit a 32-bit integer.
    ASSERT_NO_FP_FAULT(a = splitDms(1e12 + 0.5));
    EXPECT_EQ(a.degText, "1000000000000");
    EXPECT_EQ(a.minText, "30");
}

TEST(SplitDms, TextsOfFieldAndLabel)
{
    struct Case {
        const char* name;
        double degrees;
        const char* field;
        const char* label;
    };
    // The field and the label differ in spacing and in when they show seconds. In the last row
    // 10.99999 is 10°59' 59.964", which rounds up to 11°: the field then drops the seconds, but
    // the label keeps 0.0.
    const Case cases[] = {
        {"wholeDegrees", 20, "20°0' 0\"", "= 20° 0' "},
        {"minutesAndSeconds", 25.50354166666667, "25°30' 12.8\"", "= 25°30' 12.8\""},
        {"secondsRoundUpToSixty", 10.99999, "11° 0'", "= 11°0' 0.0\""},
    };
    for (const Case& c : cases) {
        const DmsAngle a = splitDms(c.degrees);
        EXPECT_EQ(dmsFieldText(a), c.field) << c.name;
        EXPECT_EQ(dmsLabelText(a), c.label) << c.name;
    }
}

TEST(ParseDmsNumber, ReadsDegreesMinutesAndSeconds)
{
    RecordingReporter r;
    // The decimals read as 30 minutes and 12.75 seconds. The text rounds the seconds to 12.8,
    // while the stored degrees keep 12.75.
    const std::optional<DmsAngle> a = parseDmsNumber(r, 120.301275);
    EXPECT_TRUE(r.messages.empty());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->degText, "120");
    EXPECT_EQ(a->minText, "30");
    EXPECT_EQ(a->secText, "12.8");
    EXPECT_NEAR(a->degrees, 120 + 30 / 60.0 + 12.75 / 3600.0, 1e-12);
}

TEST(ParseDmsNumber, ReadsDegreesBeyondTheRangeOfAnInteger)
{
    RecordingReporter r;
    const std::optional<DmsAngle> a = parseDmsNumber(r, 1e12 + 0.5);
    EXPECT_TRUE(r.messages.empty());
    ASSERT_TRUE(a);
    EXPECT_EQ(a->degText, "1000000000000");
    EXPECT_EQ(a->minText, "50");
    // Doubles near 1e12 lie about 1.2e-4 apart, so a tighter tolerance such as 1e-12 could not be
    // met here.
    EXPECT_NEAR(a->degrees, 1e12 + 50 / 60.0, 1e-3);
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
    // Rounding to 8 decimals has to come before the digits are split: 25.999999999 becomes
    // 26.00000000, whereas its unrounded digits would give 99 minutes, which is out of range.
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
        RecordingReporter r;
        const std::optional<DmsAngle> read = parseDmsNumber(r, c.typed);
        ASSERT_TRUE(r.messages.empty());
        ASSERT_TRUE(read);
        EXPECT_NEAR(read->degrees, c.degrees, 1e-12);
        // The parse's own texts name the same angle.
        EXPECT_NEAR(read->degrees,
            std::stod(read->degText) + std::stod(read->minText) / 60 + std::stod(read->secText) / 3600, 0.05 / 3600);
        const DmsAngle split = splitDms(read->degrees);
        EXPECT_EQ(dmsFieldText(split), c.shown);
        // The stored angle is the shown one to the tenth of a second shown.
        const double shown = std::stod(split.degText) + std::stod(split.minText) / 60 + std::stod(split.secText) / 3600;
        // Half of the last shown digit, 0.05 seconds, expressed in degrees.
        EXPECT_NEAR(read->degrees, shown, 0.05 / 3600);
    }
}

TEST(ParseDmsNumber, RefusesMinutesAndSecondsOutOfRange)
{
    struct Case {
        const char* name;
        double value;
        const char* message;
    };
    // 25.6 reads as 60 minutes and 25.3060 as 30 minutes and 60 seconds, each the first value past
    // its limit.
    const Case cases[] = {
        {"sixtyMinutes", 25.6, "Select minutes from 0 to 59."},
        {"sixtySeconds", 25.3060, "Select seconds from 0 do 59.99"},
    };
    for (const Case& c : cases) {
        RecordingReporter r;
        const std::optional<DmsAngle> read = parseDmsNumber(r, c.value);
        // Refused: no angle comes back.
        EXPECT_FALSE(read) << c.name;
        ASSERT_EQ(r.messages.size(), 1u) << c.name;
        EXPECT_EQ(r.messages[0].text, c.message) << c.name;
        EXPECT_EQ(r.messages[0].caption, Caption::Error) << c.name;
        // readDmsNumber takes no reporter and hands the same message back in its result.
        EXPECT_EQ(readDmsNumber(c.value).refusal, c.message) << c.name;
    }
}

TEST(AngleDisplays, DecimalAndDmsTextsOfTheDefaultPair)
{
    GearPairState s;
    // The start angles are in radians: pi / 18 is the 10 degrees expected in gammaShown.
    StartPositionAngles start{std::numbers::pi / 18, 0, 0};
    const AngleDisplays dec = showAnglesDecimal(s.design, s.results, start);
    EXPECT_EQ(dec.helixAngle, "0.0000°");
    EXPECT_EQ(dec.flankAngle, "20.0000°");
    EXPECT_EQ(dec.rotationStep, "1.0000°");
    EXPECT_EQ(dec.workingPressureAngle, "= 20.0000 [°]");
    EXPECT_EQ(dec.pinionChamferAngle, "45.0000°");
    EXPECT_EQ(dec.pinionProtuberanceAngle, "6.0530°");
    EXPECT_EQ(dec.gammaShown, "10.0000°");

    const AngleDisplays dms = showAnglesDms(s.design, s.results, start);
    EXPECT_EQ(dms.flankAngle, "20°0' 0\"");
    EXPECT_EQ(dms.workingPressureAngle, "= 20° 0' ");
    // 0.053 of a degree is 3.18 minutes, and 0.18 of a minute is 10.8 seconds.
    EXPECT_EQ(dms.pinionProtuberanceAngle, "6°3' 10.8\"");
    EXPECT_EQ(dms.gammaShown, "10°0' 0\"");
}

}  // namespace
