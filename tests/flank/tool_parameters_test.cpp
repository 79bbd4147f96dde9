/*
 * Checks the size limits of a rack tool's tooth and the two-way link between tool and gear inputs.
 * Each test starts from the default pair, changes some inputs and calls one or more of the tool
 * functions, which write into the design or results passed to them. The link is crosswise: a
 * gear's tool depth equals the mating gear's addendum plus clearance, while its crest radius goes
 * with the gear's own root rounding. The limits follow from the tool tooth narrowing towards its
 * tip.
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
    // Half the tool tooth is pi/4 wide at the datum line and loses tan(alfan) per module of depth,
    // so at 20 degrees it closes at 0.785398 / 0.363970 = 2.15786. The value is both returned and
    // stored, and both are checked.
    EXPECT_NEAR(computeToolHaMax(s.design, s.results.pair, r), 2.15786, 5e-6);
    EXPECT_NEAR(s.results.pair.toolHaMax, 2.15786, 5e-6);
    computeToolRhoMax(s.design, s.results.gears);
    // With a depth of 1.25 the limit is (pi/4 - 1.25 tan 20) / (1 / cos 20 - tan 20) = 0.330435 /
    // 0.700208 = 0.47191.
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
        // A positive radius needs flanks still apart at the tip. The tightest case, 30 degrees
        // with depth 1.1, leaves a half width of 0.785 - 0.635 = 0.150.
        ASSERT_GT(rho, 0);
        const double centreDepth = c.toolHa - rho;
        // The centre lies rho from the flank measured square to it, which is rho / cos(alfan)
        // measured across the tooth.
        const double centreAbscissa = kPi / 4 - centreDepth * tanAlfan - rho / std::cos(s.design.alfan);
        EXPECT_NEAR(centreAbscissa, 0, 1e-14);
    }
}

TEST(ToolParameters, ClearRestoresTheStartValuesOnly)
{
    GearPairState s = defaultPair();
    // Every value differs from its start value and between the two gears, so a field that the
    // reset skipped would show up below.
    s.design.gear(Gear::Pinion).tool = { .haP0 = 1.1,
        .rhoaP0 = 0.2,
        .chamferOn = true,
        .hFfP0 = 0.5,
        .alfaKP0Deg = 50,
        .alfaKP0 = 50 * kDegree,
        .protuberanceOn = true,
        .hFaP0 = 0.4,
        .prP0 = 0.02 };
    s.design.gear(Gear::Wheel).tool = { .haP0 = 1.3,
        .rhoaP0 = 0.3,
        .chamferOn = true,
        .hFfP0 = 0.6,
        .alfaKP0Deg = 55,
        .alfaKP0 = 55 * kDegree,
        .protuberanceOn = true,
        .hFaP0 = 0.45,
        .prP0 = 0.03 };
    s.results.gear(Gear::Pinion).protuberance.alfaprP0 = 0.3;
    s.results.gear(Gear::Wheel).protuberance.alfaprP0 = 0.31;
    s.design.gear(Gear::Wheel).ha = 0.85;
    s.design.gear(Gear::Pinion).rof = 0.2;

    resetToolParameters(s.design, s.results);
    for (Gear g : kBothGears) {
        SCOPED_TRACE(gearNumber(g));
        const RackTool& tool = s.design.gear(g).tool;
        EXPECT_EQ(tool.haP0, 1.25);
        EXPECT_EQ(tool.rhoaP0, 0.38);
        EXPECT_EQ(tool.hFfP0, 0.75);
        EXPECT_EQ(tool.hFaP0, 0.75);
        EXPECT_EQ(tool.alfaKP0Deg, 45);
        EXPECT_EQ(tool.alfaKP0, kPi / 4);
        EXPECT_EQ(tool.prP0, 0.05);
        EXPECT_EQ(s.results.gear(g).protuberance.alfaprP0, 0.10564477962321676);
        EXPECT_FALSE(tool.chamferOn);
        EXPECT_FALSE(tool.protuberanceOn);
    }
    // These belong to the gear, not to its tool, and survive the reset. The pinion's rof of 0.2
    // therefore differs from its tool's 0.38 until the two are synchronised again.
    EXPECT_EQ(s.design.gear(Gear::Wheel).ha, 0.85);
    EXPECT_EQ(s.design.gear(Gear::Pinion).rof, 0.2);
    EXPECT_EQ(GearPairState {}.design.gear(Gear::Pinion).tool.haP0, 1.25);
}

TEST(ToolParameters, ToolsFollowTheGearInputs)
{
    GearPairState s = defaultPair();
    // At start-up both tools are as deep as the mating addendum plus clearance.
    for (Gear g : kBothGears) {
        const GearDesign& gear = s.design.gear(g);
        const GearDesign& mating = s.design.gear(mate(g));
        EXPECT_EQ(gear.tool.haP0, mating.ha + mating.c);
        EXPECT_EQ(gear.tool.rhoaP0, gear.rof);
    }

    GearDesign& pinion = s.design.gear(Gear::Pinion);
    GearDesign& wheel = s.design.gear(Gear::Wheel);
    wheel.ha = 1.1;
    wheel.c = 0.3;
    pinion.rof = 0.3;
    pinion.ha = 0.9;
    pinion.c = 0.2;
    wheel.rof = 0.25;
    // Takes the depth from the wheel, 1.1 + 0.3 = 1.4, but the radius from the pinion's own rof.
    syncToolFromInputs(s.design, Gear::Pinion);
    EXPECT_DOUBLE_EQ(pinion.tool.haP0, 1.4);
    EXPECT_EQ(pinion.haP0, pinion.tool.haP0);
    EXPECT_EQ(pinion.tool.rhoaP0, 0.3);
    EXPECT_EQ(wheel.tool.haP0, 1.25);  // the wheel's tool waits for its own inputs
    syncToolFromInputs(s.design, Gear::Wheel);
    EXPECT_DOUBLE_EQ(wheel.tool.haP0, 1.1);
    EXPECT_EQ(wheel.haP0, wheel.tool.haP0);
    EXPECT_EQ(wheel.tool.rhoaP0, 0.25);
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
        GearDesign& cut = s.design.gear(c.gear);
        const GearDesign& mating = s.design.gear(mate(c.gear));
        cut.tool.rhoaP0 = c.toolRho;
        applyToolAddendum(s.design, c.gear, c.addendum);
        EXPECT_EQ(cut.tool.haP0, c.addendum);
        EXPECT_EQ(cut.haP0, c.addendum);
        // Only the sum is checked, because the tool depth does not fix how it divides into
        // addendum and clearance.
        EXPECT_DOUBLE_EQ(mating.ha + mating.c, c.addendum);
        // At 20 degrees a depth of 1.5 allows 0.342 and 1.6 allows 0.290, both below the starting
        // rof of 0.38, so rof drops to the limit. Depths of 1.0 and 1.25 allow more and leave it
        // unchanged.
        const double limit = toolRhoMax(c.addendum, s.design.alfan);
        EXPECT_EQ(cut.rof, c.rofLimited ? limit : 0.38);
        // The tool radius is capped by rof, not just by the geometric limit: 0.45 would fit at
        // depth 1.25, yet it comes down to 0.38.
        EXPECT_EQ(cut.tool.rhoaP0, std::min(c.toolRho, cut.rof));
        EXPECT_EQ(mating.rof, 0.38);  // the other gear is left alone
    }

    GearPairState s = defaultPair();
    // A negative radius is replaced by the largest allowed one, not by zero, and the return value
    // tells that rof was changed.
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
    // Dividing by the huge tangent of a rounded pi/2 would leave a tiny positive number, so the
    // exact zero shows that the refused tangent has its own result.
    EXPECT_EQ(computeToolHaMax(s.design, s.results.pair, r), 0);
    EXPECT_EQ(s.results.pair.toolHaMax, 0);
    EXPECT_EQ(r.count("Invalid argument for tangent, impossible gearing parameters"), 1);
}

}  // namespace
