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
    EXPECT_NEAR(computeToolHaMax(s.design, s.results.pair, r), 2.15786, 5e-6);
    EXPECT_NEAR(s.results.pair.toolHaMax, 2.15786, 5e-6);
    computeToolRhoMax(s.design, s.results.gears);
    EXPECT_NEAR(s.results.gear(Gear::Pinion).toolRhoMax, 0.47191, 5e-6);
    EXPECT_NEAR(s.results.gear(Gear::Wheel).toolRhoMax, 0.47191, 5e-6);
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
        s.design.alfan = c.alfanDeg * kDegree;
        const double tanAlfan = std::tan(s.design.alfan);
        EXPECT_NEAR(kPi / 4 - computeToolHaMax(s.design, s.results.pair, r) * tanAlfan, 0, 1e-14);

        const double rho = toolRhoMax(c.toolHa, s.design.alfan);
        ASSERT_GT(rho, 0);
        const double centreDepth = c.toolHa - rho;
        const double centreAbscissa = kPi / 4 - centreDepth * tanAlfan - rho / std::cos(s.design.alfan);
        EXPECT_NEAR(centreAbscissa, 0, 1e-14);
    }
}

TEST(ToolParameters, ClearRestoresTheStartValuesOnly)
{
    GearPairState s = defaultPair();
    s.design.gear(Gear::Pinion).tool.haP0 = 1.1;
    s.design.gear(Gear::Wheel).tool.haP0 = 1.3;
    s.design.gear(Gear::Pinion).tool.rhoaP0 = 0.2;
    s.design.gear(Gear::Wheel).tool.rhoaP0 = 0.3;
    s.design.gear(Gear::Pinion).tool.hFfP0 = 0.5;
    s.design.gear(Gear::Wheel).tool.hFfP0 = 0.6;
    s.design.gear(Gear::Pinion).tool.alfaKP0Deg = 50;
    s.design.gear(Gear::Wheel).tool.alfaKP0Deg = 55;
    s.design.gear(Gear::Pinion).tool.alfaKP0 = 50 * kDegree;
    s.design.gear(Gear::Wheel).tool.alfaKP0 = 55 * kDegree;
    s.design.gear(Gear::Pinion).tool.hFaP0 = 0.4;
    s.design.gear(Gear::Wheel).tool.hFaP0 = 0.45;
    s.design.gear(Gear::Pinion).tool.prP0 = 0.02;
    s.design.gear(Gear::Wheel).tool.prP0 = 0.03;
    s.results.gear(Gear::Pinion).protuberance.alfaprP0 = 0.3;
    s.results.gear(Gear::Wheel).protuberance.alfaprP0 = 0.31;
    s.design.gear(Gear::Pinion).tool.chamferOn = s.design.gear(Gear::Wheel).tool.chamferOn = s.design.gear(Gear::Pinion).tool.protuberanceOn = s.design.gear(Gear::Wheel).tool.protuberanceOn = true;
    s.design.gear(Gear::Wheel).ha = 0.85;
    s.design.gear(Gear::Pinion).rof = 0.2;

    resetToolParameters(s.design, s.results);
    const GearPairState start;
    for (double v : {s.design.gear(Gear::Pinion).tool.haP0, s.design.gear(Gear::Wheel).tool.haP0})
        EXPECT_EQ(v, 1.25);
    for (double v : {s.design.gear(Gear::Pinion).tool.rhoaP0, s.design.gear(Gear::Wheel).tool.rhoaP0})
        EXPECT_EQ(v, 0.38);
    for (double v : {s.design.gear(Gear::Pinion).tool.hFfP0, s.design.gear(Gear::Wheel).tool.hFfP0, s.design.gear(Gear::Pinion).tool.hFaP0, s.design.gear(Gear::Wheel).tool.hFaP0})
        EXPECT_EQ(v, 0.75);
    for (double v : {s.design.gear(Gear::Pinion).tool.alfaKP0Deg, s.design.gear(Gear::Wheel).tool.alfaKP0Deg})
        EXPECT_EQ(v, 45);
    for (double v : {s.design.gear(Gear::Pinion).tool.alfaKP0, s.design.gear(Gear::Wheel).tool.alfaKP0})
        EXPECT_EQ(v, kPi / 4);
    for (double v : {s.design.gear(Gear::Pinion).tool.prP0, s.design.gear(Gear::Wheel).tool.prP0})
        EXPECT_EQ(v, 0.05);
    for (double v : {s.results.gear(Gear::Pinion).protuberance.alfaprP0, s.results.gear(Gear::Wheel).protuberance.alfaprP0})
        EXPECT_EQ(v, 0.10564477962321676);
    EXPECT_FALSE(s.design.gear(Gear::Pinion).tool.chamferOn || s.design.gear(Gear::Wheel).tool.chamferOn || s.design.gear(Gear::Pinion).tool.protuberanceOn || s.design.gear(Gear::Wheel).tool.protuberanceOn);
    EXPECT_EQ(s.design.gear(Gear::Wheel).ha, 0.85);
    EXPECT_EQ(s.design.gear(Gear::Pinion).rof, 0.2);
    EXPECT_EQ(start.design.gear(Gear::Pinion).tool.haP0, 1.25);
}

TEST(ToolParameters, ToolsFollowTheGearInputs)
{
    GearPairState s = defaultPair();
    // At start-up both tools are as deep as the mating addendum plus clearance.
    EXPECT_EQ(s.design.gear(Gear::Pinion).tool.haP0, s.design.gear(Gear::Wheel).ha + s.design.gear(Gear::Wheel).c);
    EXPECT_EQ(s.design.gear(Gear::Wheel).tool.haP0, s.design.gear(Gear::Pinion).ha + s.design.gear(Gear::Pinion).c);
    EXPECT_EQ(s.design.gear(Gear::Pinion).tool.rhoaP0, s.design.gear(Gear::Pinion).rof);
    EXPECT_EQ(s.design.gear(Gear::Wheel).tool.rhoaP0, s.design.gear(Gear::Wheel).rof);

    s.design.gear(Gear::Wheel).ha = 1.1;
    s.design.gear(Gear::Wheel).c = 0.3;
    s.design.gear(Gear::Pinion).rof = 0.3;
    s.design.gear(Gear::Pinion).ha = 0.9;
    s.design.gear(Gear::Pinion).c = 0.2;
    s.design.gear(Gear::Wheel).rof = 0.25;
    syncToolFromInputs(s.design, Gear::Pinion);
    EXPECT_DOUBLE_EQ(s.design.gear(Gear::Pinion).tool.haP0, 1.4);
    EXPECT_EQ(s.design.gear(Gear::Pinion).haP0, s.design.gear(Gear::Pinion).tool.haP0);
    EXPECT_EQ(s.design.gear(Gear::Pinion).tool.rhoaP0, 0.3);
    EXPECT_EQ(s.design.gear(Gear::Wheel).tool.haP0, 1.25);  // the wheel's tool waits for its own inputs
    syncToolFromInputs(s.design, Gear::Wheel);
    EXPECT_DOUBLE_EQ(s.design.gear(Gear::Wheel).tool.haP0, 1.1);
    EXPECT_EQ(s.design.gear(Gear::Wheel).haP0, s.design.gear(Gear::Wheel).tool.haP0);
    EXPECT_EQ(s.design.gear(Gear::Wheel).tool.rhoaP0, 0.25);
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
        (pinion ? s.design.gear(Gear::Pinion).tool.rhoaP0 : s.design.gear(Gear::Wheel).tool.rhoaP0) = c.toolRho;
        applyToolAddendum(s.design, c.gear, c.addendum);
        EXPECT_EQ(pinion ? s.design.gear(Gear::Pinion).tool.haP0 : s.design.gear(Gear::Wheel).tool.haP0, c.addendum);
        EXPECT_EQ(pinion ? s.design.gear(Gear::Pinion).haP0 : s.design.gear(Gear::Wheel).haP0, c.addendum);
        EXPECT_DOUBLE_EQ(pinion ? s.design.gear(Gear::Wheel).ha + s.design.gear(Gear::Wheel).c : s.design.gear(Gear::Pinion).ha + s.design.gear(Gear::Pinion).c, c.addendum);
        const double rof = pinion ? s.design.gear(Gear::Pinion).rof : s.design.gear(Gear::Wheel).rof;
        const double limit = toolRhoMax(c.addendum, s.design.alfan);
        EXPECT_EQ(rof, c.rofLimited ? limit : 0.38);
        EXPECT_EQ(pinion ? s.design.gear(Gear::Pinion).tool.rhoaP0 : s.design.gear(Gear::Wheel).tool.rhoaP0, std::min(c.toolRho, rof));
        EXPECT_EQ(pinion ? s.design.gear(Gear::Wheel).rof : s.design.gear(Gear::Pinion).rof, 0.38);  // the other gear is left alone
    }

    GearPairState s = defaultPair();
    s.design.gear(Gear::Wheel).rof = -0.1;
    EXPECT_TRUE(applyRootRoundingLimit(s.design, Gear::Wheel));
    EXPECT_EQ(s.design.gear(Gear::Wheel).rof, toolRhoMax(s.design.gear(Gear::Wheel).haP0, s.design.alfan));
    EXPECT_FALSE(applyRootRoundingLimit(s.design, Gear::Pinion));

    applyToolCrestRadius(s.design, Gear::Pinion, 0.3);
    EXPECT_EQ(s.design.gear(Gear::Pinion).rof, 0.3);
    EXPECT_EQ(s.design.gear(Gear::Pinion).tool.rhoaP0, 0.3);
}

TEST(ToolParameters, RefusedTangentAdmitsNoAddendum)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.design.alfan = kPi / 2;
    EXPECT_EQ(computeToolHaMax(s.design, s.results.pair, r), 0);
    EXPECT_EQ(s.results.pair.toolHaMax, 0);
    EXPECT_EQ(r.count("Invalid argument for tangent, impossible gearing parameters"), 1);
}

}  // namespace
