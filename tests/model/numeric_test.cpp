/*
 * Checks the arc functions and tangent that report a bad argument, their plain counterparts arccos
 * and arcsin, and the involute function. A RecordingReporter collects the messages: it must stay
 * empty inside the domain, while a refused argument gives the result 0 and a single error.
 */
#include "model/numeric.h"

#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace trovana;
using trovana::testing::RecordingReporter;

namespace {

const std::string kArccosMessage = "Invalid argument for arccos, impossible gearing parameters";
const std::string kArcsinMessage = "Invalid argument for arcsin, impossible gearing parameters";
const std::string kTanMessage = "Invalid argument for tangent, impossible gearing parameters";

TEST(CheckedFunctions, EndsOfTheDomainGiveExactAngles)
{
    RecordingReporter r;
    // Compared exactly, since the ends of the domain belong to it and must give neither a message
    // nor a rounded angle.
    EXPECT_EQ(arccosChecked(1, r), 0);
    EXPECT_EQ(arccosChecked(-1, r), std::numbers::pi);
    EXPECT_EQ(arcsinChecked(-1, r), -std::numbers::pi / 2);
    EXPECT_EQ(arcsinChecked(1, r), std::numbers::pi / 2);
    EXPECT_TRUE(r.messages.empty());
}

TEST(CheckedFunctions, InsideTheDomainTheyAgreeWithTheLibrary)
{
    RecordingReporter r;
    for (double x : {-0.999, -0.5, 0.0, 0.3, 0.93969262078590843}) {
        EXPECT_NEAR(arccosChecked(x, r), std::acos(x), 1e-15) << x;
        EXPECT_NEAR(arcsinChecked(x, r), std::asin(x), 1e-15) << x;
        EXPECT_NEAR(arccos(x), std::acos(x), 1e-15) << x;
        EXPECT_NEAR(arcsin(x), std::asin(x), 1e-15) << x;
    }
    EXPECT_NEAR(tanChecked(std::numbers::pi / 9, r), std::tan(std::numbers::pi / 9), 1e-15);
    EXPECT_TRUE(r.messages.empty());
}

TEST(CheckedFunctions, ArgumentsOutsideTheDomainAreRefusedOnceWithTheirMessage)
{
    struct Case {
        const char* name;
        // The three checked functions share this signature, so one table can drive them.
        double (*function)(double, Reporter&);
        double argument;
        const std::string* message;
    };
    // nextafter gives the smallest double above 1, so even an excess of one rounding step is
    // refused. The double nearest pi / 2 has a huge but finite tangent, so the refusal cannot rely
    // on an infinite result.
    const Case cases[] = {
        {"arccosJustAboveOne", arccosChecked, 1.0000001, &kArccosMessage},
        {"arccosBelowMinusOne", arccosChecked, -1.5, &kArccosMessage},
        {"arccosOneByRounding", arccosChecked, std::nextafter(1.0, 2.0), &kArccosMessage},
        {"arcsinAboveOne", arcsinChecked, 2, &kArcsinMessage},
        {"tanOfHalfPi", tanChecked, std::numbers::pi / 2, &kTanMessage},
    };
    for (const Case& c : cases) {
        // A fresh reporter for each row keeps the message count to that row alone.
        RecordingReporter r;
        EXPECT_EQ(c.function(c.argument, r), 0) << c.name;
        // ASSERT, because the next lines read messages[0].
        ASSERT_EQ(r.messages.size(), 1u) << c.name;
        EXPECT_EQ(r.messages[0].text, *c.message) << c.name;
        EXPECT_EQ(r.messages[0].caption, Caption::Error) << c.name;
    }
}

TEST(Involute, OfTwentyDegrees)
{
    // tan 20 deg less the angle in radians: 0.363970 - 0.349066 = 0.014904. Doubles of this size
    // lie about 1.7e-18 apart, so the tolerance leaves only a few rounding steps.
    EXPECT_NEAR(inv(std::numbers::pi / 9), 0.014904383867336446, 1e-17);
    EXPECT_EQ(inv(0), 0);
}

}  // namespace
