/*
 * The test fills a GearPairState with values that differ from the defaults, in its design, its
 * results and its view, then calls applyDefaultPair once and compares field by field. A checked
 * field that the call forgot would keep its odd value and fail. The tools are split: haP0 must
 * survive the call, while chamferOn in the same tool must be cleared.
 */
#include "model/gear_pair_state.h"

#include <gtest/gtest.h>

using namespace trovana;

namespace {

TEST(GearPairState, DefaultPairRestoresTheInputsAndKeepsTheTools)
{
    GearPairState s;
    s.design.gear(Gear::Pinion).z = 17;
    s.design.gear(Gear::Wheel).z = -60;
    s.design.kind = GearKind::Internal;
    s.design.gear(Gear::Pinion).x = 0.4;
    s.design.alfan = 0.3;
    // 0.3 rad is about 17.19 degrees, so the radians and the degrees are separate fields and each
    // needs its own reset.
    s.design.alfanDeg = 17;
    s.design.gear(Gear::Pinion).daGiven = true;
    // Left set, this flag would keep the next refusal of a critical sum silent for the new pair.
    s.results.mesh.xlimWarned = true;
    s.design.backlash.method = BacklashMethod::Shift;
    s.design.gear(Gear::Pinion).teethDrawn = 9;
    s.design.cutter.z0 = 20;
    s.design.gear(Gear::Pinion).tool.haP0 = 1.4;
    s.design.gear(Gear::Pinion).tool.chamferOn = true;
    s.design.start.showZone = true;
    s.design.faceWidth = 12;
    s.design.pinionHand = HelixHand::Left;
    s.view.turnedSinceStart = true;
    s.view.turnedLeft = false;

    applyDefaultPair(s);

    EXPECT_EQ(s.design.gear(Gear::Pinion).z, 25);
    EXPECT_EQ(s.design.gear(Gear::Wheel).z, 47);
    EXPECT_EQ(s.design.kind, GearKind::External);
    EXPECT_EQ(s.design.gear(Gear::Pinion).x, 0);
    EXPECT_EQ(s.design.alfan, kPi / 9);
    EXPECT_EQ(s.design.alfanDeg, 20);
    EXPECT_FALSE(s.design.gear(Gear::Pinion).daGiven);
    EXPECT_FALSE(s.results.mesh.xlimWarned);
    EXPECT_TRUE((s.design.backlash.method == BacklashMethod::Direct));
    EXPECT_FALSE((s.design.backlash.method == BacklashMethod::Shift));
    EXPECT_EQ(s.design.gear(Gear::Pinion).teethDrawn, 3);
    EXPECT_EQ(s.design.cutter.z0, 35);
    EXPECT_EQ(s.design.drawing.omegaPitches, 25.0 / 360.0);
    // 4 (25 + 47) / 2 = 144 for the default module of 4 mm.
    EXPECT_EQ(s.results.mesh.a, 144);
    EXPECT_EQ(s.results.mesh.alfawtActual, kPi / 9);
    EXPECT_FALSE(s.design.gear(Gear::Pinion).tool.chamferOn);
    EXPECT_FALSE(s.design.start.showZone);
    EXPECT_EQ(s.design.faceWidth, 40);
    EXPECT_EQ(s.design.pinionHand, HelixHand::Right);
    EXPECT_FALSE(s.view.turnedSinceStart);
    EXPECT_TRUE(s.view.turnedLeft);
    // The tools' own parameters belong to the tools and are left alone.
    EXPECT_EQ(s.design.gear(Gear::Pinion).tool.haP0, 1.4);
}

}  // namespace
