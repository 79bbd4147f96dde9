/*
 * Checks the limits on a rack tool's addendum and crest radius, the reset of the tool values, and
 * the coupling between tools and gear inputs. The limits are compared with worked numbers and with
 * the tool tooth's geometry. The coupling runs both ways through GearPairState: the sync functions
 * carry gear inputs to a tool, the apply functions carry tool entries back. A pinion tool's depth
 * pairs with the wheel's addendum and clearance, and the reverse, while its crest radius pairs
 * with its own gear's rof.
 */
#include "flank/tool_parameters.h"

#include "flank_support.h"
#include "model/gear_pair_state.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kDegree = kPi / 180;

TEST(ToolParameters, LimitsAtTwentyDegrees)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    // The half width pi/4 shrinks by tan(alfan) per unit of depth, so the limit is 0.785398 /
    // 0.363970 = 2.15786. The function both returns and stores it.
    EXPECT_NEAR(computeToolHaMax(s, r), 2.15786, 5e-6);
    EXPECT_NEAR(s.toolHaMax, 2.15786, 5e-6);
    computeToolRhoMax(s);
    // With a tool addendum of 1.25 this is (pi/4 - 1.25 tan 20) / (1/cos 20 - tan 20) = 0.330435 /
    // 0.700208 = 0.47191.
    EXPECT_NEAR(s.toolRhoMax1, 0.47191, 5e-6);
    EXPECT_NEAR(s.toolRhoMax2, 0.47191, 5e-6);
    EXPECT_TRUE(r.messages.empty());
}

// At toolHaMax the two flanks of the tool tooth meet on its tip line; at
// toolRhoMax the crest rounding, tangent to the flank and the tip line, has
// its centre on the centre line of the tool tooth.
TEST(ToolParameters, LimitsAreWhereTheToolToothCloses)
{
    struct Case {
        const char* name;
        double alfanDeg, toolHa;
    };
    const Case cases[] = {
        {"standard", 20, 1.25},
        {"shallow", 14.5, 1.0},
        {"steep", 25, 1.4},
        {"steeper", 30, 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingReporter r;
        GearPairState s = defaultPair();
        s.alfan = c.alfanDeg * kDegree;
        const double tanAlfan = std::tan(s.alfan);
        EXPECT_NEAR(kPi / 4 - computeToolHaMax(s, r) * tanAlfan, 0, 1e-14);

        const double rho = toolRhoMax(c.toolHa, s.alfan);
        ASSERT_GT(rho, 0);
        const double centreDepth = c.toolHa - rho;
        // The radius is measured square to the flank, so along the tip line the centre lies rho /
        // cos(alfan) inside it.
        const double centreAbscissa = kPi / 4 - centreDepth * tanAlfan - rho / std::cos(s.alfan);
        EXPECT_NEAR(centreAbscissa, 0, 1e-14);
    }
}

TEST(ToolParameters, ClearRestoresTheStartValuesOnly)
{
    // Tool values are moved off their start values first, so a field that the reset skipped would
    // show.
    GearPairState s = defaultPair();
    s.toolHaP01 = 1.1;
    s.toolHaP02 = 1.3;
    s.toolRhoaP01 = 0.2;
    s.toolRhoaP02 = 0.3;
    s.hFfP01 = 0.5;
    s.hFfP02 = 0.6;
    s.alfaKP01Deg = 50;
    s.alfaKP02Deg = 55;
    s.alfaKP01 = 50 * kDegree;
    s.alfaKP02 = 55 * kDegree;
    s.hFaP01 = 0.4;
    s.hFaP02 = 0.45;
    s.prP01 = 0.02;
    s.prP02 = 0.03;
    s.alfaprP01 = 0.3;
    s.alfaprP02 = 0.31;
    s.chamferOn1 = s.chamferOn2 = s.protuberanceOn1 = s.protuberanceOn2 = true;
    s.ha2 = 0.85;
    s.rof1 = 0.2;

    resetToolParameters(s);
    const GearPairState start;
    for (double v : {s.toolHaP01, s.toolHaP02})
        EXPECT_EQ(v, 1.25);
    for (double v : {s.toolRhoaP01, s.toolRhoaP02})
        EXPECT_EQ(v, 0.38);
    for (double v : {s.hFfP01, s.hFfP02, s.hFaP01, s.hFaP02})
        EXPECT_EQ(v, 0.75);
    for (double v : {s.alfaKP01Deg, s.alfaKP02Deg})
        EXPECT_EQ(v, 45);
    for (double v : {s.alfaKP01, s.alfaKP02})
        EXPECT_EQ(v, kPi / 4);
    for (double v : {s.prP01, s.prP02})
        EXPECT_EQ(v, 0.05);
    // The reset stores this fixed start angle; protuberanceGeometry replaces it with the angle
    // computed from the tool, about 0.29951 for the default pair.
    for (double v : {s.alfaprP01, s.alfaprP02})
        EXPECT_EQ(v, 0.10564477962321676);
    EXPECT_FALSE(s.chamferOn1 || s.chamferOn2 || s.protuberanceOn1 || s.protuberanceOn2);
    // These two are gear inputs, not tool values, so the reset must leave them as entered.
    EXPECT_EQ(s.ha2, 0.85);
    EXPECT_EQ(s.rof1, 0.2);
    EXPECT_EQ(start.toolHaP01, 1.25);
}

TEST(ToolParameters, ToolsFollowTheGearInputs)
{
    GearPairState s = defaultPair();
    // At start-up both tools are as deep as the mating addendum plus clearance.
    EXPECT_EQ(s.toolHaP01, s.ha2 + s.c2);
    EXPECT_EQ(s.toolHaP02, s.ha1 + s.c1);
    EXPECT_EQ(s.toolRhoaP01, s.rof1);
    EXPECT_EQ(s.toolRhoaP02, s.rof2);

    s.ha2 = 1.1;
    s.c2 = 0.3;
    s.rof1 = 0.3;
    s.ha1 = 0.9;
    s.c1 = 0.2;
    s.rof2 = 0.25;
    syncPinionToolFromInputs(s);
    // The pinion's tool takes the wheel's values, 1.1 + 0.3; the pinion's own ha1 and c1 go to the
    // wheel's tool below, 0.9 + 0.2.
    EXPECT_DOUBLE_EQ(s.toolHaP01, 1.4);
    EXPECT_EQ(s.haP01, s.toolHaP01);
    EXPECT_EQ(s.toolRhoaP01, 0.3);
    EXPECT_EQ(s.toolHaP02, 1.25);  // the wheel's tool waits for its own inputs
    syncWheelToolFromInputs(s);
    EXPECT_DOUBLE_EQ(s.toolHaP02, 1.1);
    EXPECT_EQ(s.haP02, s.toolHaP02);
    EXPECT_EQ(s.toolRhoaP02, 0.25);
}

// A tool addendum typed in the tool dialog moves the mating gear's
// addendum, and the crest radius stays within what the new depth allows.
TEST(ToolParameters, GearInputsFollowTheTool)
{
    struct Case {
        const char* name;
        Gear gear;
        double addendum, toolRho;
        bool rofLimited;
    };
    // At 20 degrees the crest radius limit falls with depth: about 0.602 at 1.0, 0.472 at 1.25,
    // 0.342 at 1.5 and 0.290 at 1.6. A rof of 0.38 is therefore cut back only in the two deeper
    // cases.
    const Case cases[] = {
        {"shallowerPinionTool", Gear::Pinion, 1.0, 0.38, false},
        {"deeperPinionTool", Gear::Pinion, 1.5, 0.38, true},
        {"pinionToolRoundedBeyondRof", Gear::Pinion, 1.25, 0.45, false},
        {"deeperWheelTool", Gear::Wheel, 1.6, 0.38, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = defaultPair();
        const bool pinion = c.gear == Gear::Pinion;
        (pinion ? s.toolRhoaP01 : s.toolRhoaP02) = c.toolRho;
        applyToolAddendum(s, c.gear, c.addendum);
        EXPECT_EQ(pinion ? s.toolHaP01 : s.toolHaP02, c.addendum);
        EXPECT_EQ(pinion ? s.haP01 : s.haP02, c.addendum);
        EXPECT_DOUBLE_EQ(pinion ? s.ha2 + s.c2 : s.ha1 + s.c1, c.addendum);
        const double rof = pinion ? s.rof1 : s.rof2;
        const double limit = toolRhoMax(c.addendum, s.alfan);
        EXPECT_EQ(rof, c.rofLimited ? limit : 0.38);
        // The tool's radius is also held to rof: 0.45 is below the limit of 0.472 at depth 1.25,
        // yet it comes down to 0.38.
        EXPECT_EQ(pinion ? s.toolRhoaP01 : s.toolRhoaP02, std::min(c.toolRho, rof));
        EXPECT_EQ(pinion ? s.rof2 : s.rof1, 0.38);  // the other gear is left alone
    }

    GearPairState s = defaultPair();
    s.rof2 = -0.1;
    // A negative radius is replaced by the largest one allowed, not by zero. The result tells
    // whether rof was changed, so the pinion, already within its limit, gives false.
    EXPECT_TRUE(applyRootRoundingLimit(s, Gear::Wheel));
    EXPECT_EQ(s.rof2, toolRhoMax(s.haP02, s.alfan));
    EXPECT_FALSE(applyRootRoundingLimit(s, Gear::Pinion));

    applyToolCrestRadius(s, Gear::Pinion, 0.3);
    EXPECT_EQ(s.rof1, 0.3);
    EXPECT_EQ(s.toolRhoaP01, 0.3);
}

TEST(ToolParameters, RefusedTangentAdmitsNoAddendum)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.alfan = kPi / 2;
    // In doubles the tangent of pi/2 is huge but finite, and dividing by it would leave a tiny
    // positive addendum. The exact 0 shows that the angle was refused, with one message.
    EXPECT_EQ(computeToolHaMax(s, r), 0);
    EXPECT_EQ(s.toolHaMax, 0);
    EXPECT_EQ(r.count("Invalid argument for tangent, impossible gearing parameters"), 1);
}

}  // namespace
