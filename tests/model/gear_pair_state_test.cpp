/*
 * Checks that applyDefaultPair puts a changed state back to the default pair, covering inputs,
 * warning marks, display switches and turning state, while a parameter owned by a tool keeps its
 * changed value.
 */
#include "model/gear_pair_state.h"

#include <gtest/gtest.h>

using namespace trovana;

namespace {

TEST(GearPairState, DefaultPairRestoresTheInputsAndKeepsTheTools)
{
    // The values set here differ from those expected after the reset, so a field that
    // applyDefaultPair skips fails its check.
    GearPairState s;
    s.z1 = 17;
    s.z2 = -60;
    s.gearKind = 2;
    s.x1 = 0.4;
    s.alfan = 0.3;
    s.alfanDeg = 17;
    s.da1Given = true;
    s.xlimWarned = true;
    s.backlashDirect = false;
    s.backlashShift = true;
    s.pinionTeethDrawn = 9;
    s.z0 = 20;
    s.toolHaP01 = 1.4;
    s.chamferOn1 = true;
    s.showZone = true;
    s.faceWidth = 12;
    s.pinionHand = HelixHand::Left;
    s.turnedSinceStart = true;
    s.turnedLeft = false;

    applyDefaultPair(s);

    EXPECT_EQ(s.z1, 25);
    EXPECT_EQ(s.z2, 47);
    EXPECT_EQ(s.gearKind, 1);
    EXPECT_EQ(s.x1, 0);
    EXPECT_EQ(s.alfan, kPi / 9);
    EXPECT_EQ(s.alfanDeg, 20);
    EXPECT_FALSE(s.da1Given);
    EXPECT_FALSE(s.xlimWarned);
    EXPECT_TRUE(s.backlashDirect);
    EXPECT_FALSE(s.backlashShift);
    EXPECT_EQ(s.pinionTeethDrawn, 3);
    EXPECT_EQ(s.z0, 35);
    // The 25 is the restored z1, not the 17 set above. This field and the next two are not changed
    // beforehand; only their final values are checked.
    EXPECT_EQ(s.omegaPitches, 25.0 / 360.0);
    EXPECT_EQ(s.a, 144);
    EXPECT_EQ(s.alfawtActual, kPi / 9);
    EXPECT_FALSE(s.chamferOn1);
    EXPECT_FALSE(s.showZone);
    EXPECT_EQ(s.faceWidth, 40);
    EXPECT_EQ(s.pinionHand, HelixHand::Right);
    EXPECT_FALSE(s.turnedSinceStart);
    EXPECT_TRUE(s.turnedLeft);
    // The tools' own parameters belong to the tools and are left alone.
    EXPECT_EQ(s.toolHaP01, 1.4);
}

}  // namespace
