#include "model/gear_pair_state.h"
#include "pair/backlash.h"
#include "pair/contact_ratio.h"
#include "pair/recompute.h"
#include "meshed_pair.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace trovana {
namespace {

struct ThinningCase {
    const char* name;
    BacklashMethod method;
    ThinnedGear thinned;
    double z2;
    double betaDeg;
    // Normal arcs on the reference circles, in units of jn, that the angles stand for.
    double arc1, arc2;
};

class ComputeThinning : public ::testing::TestWithParam<ThinningCase> {};

// An angle turns back into the normal backlash it makes: the arc angle * d/2
// on the reference circle, taken into the normal section by cos alfan cos beta.
TEST_P(ComputeThinning, AnglesGiveTheirShareOfTheNormalBacklash)
{
    const ThinningCase& c = GetParam();
    PairDesign design;
    design.mn = 4;
    design.gear(Gear::Pinion).z = 25;
    design.gear(Gear::Wheel).z = c.z2;
    design.beta = c.betaDeg * kPi / 180;
    design.alfan = 20 * kPi / 180;
    PerGear<GearResult> gears;
    for (Gear g : kBothGears)
        gears[g].d = design.gear(g).z * design.mn / std::cos(design.beta);
    design.backlash.jn = 0.2;
    design.backlash.method = c.method;
    design.backlash.thinned = c.thinned;
    PerGear<double> angles;
    ASSERT_NO_FP_FAULT(angles = thinningAngles(design, gears));

    const double normal = std::cos(design.alfan) * std::cos(design.beta);
    EXPECT_NEAR(angles[Gear::Pinion] * gears[Gear::Pinion].d / 2 * normal, c.arc1 * design.backlash.jn, 1e-12);
    EXPECT_NEAR(angles[Gear::Wheel] * gears[Gear::Wheel].d / 2 * normal, c.arc2 * design.backlash.jn, 1e-12);
    // An internal wheel's angle has the sign of its diameter.
    if (c.arc2 != 0) {
        EXPECT_EQ(std::signbit(angles[Gear::Wheel]), c.z2 < 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, ComputeThinning,
    ::testing::Values(ThinningCase { "bothGears", BacklashMethod::Direct, ThinnedGear::Both, 47, 0, 1, 1 },
        ThinningCase { "pinionOnly", BacklashMethod::Direct, ThinnedGear::Pinion, 47, 0, 2, 0 },
        ThinningCase { "wheelOnly", BacklashMethod::Direct, ThinnedGear::Wheel, 47, 0, 0, 2 },
        ThinningCase { "helicalBoth", BacklashMethod::Direct, ThinnedGear::Both, 47, 15, 1, 1 },
        ThinningCase { "internalBoth", BacklashMethod::Direct, ThinnedGear::Both, -47, 0, 1, 1 },
        ThinningCase { "internalWheelOnly", BacklashMethod::Direct, ThinnedGear::Wheel, -47, 0, 0, 2 },
        // The other methods thin nothing, whichever gear the dialog names.
        ThinningCase { "extraAmc", BacklashMethod::ExtraAmc, ThinnedGear::Pinion, 47, 0, 1, 1 },
        ThinningCase { "shifting", BacklashMethod::Shift, ThinnedGear::Wheel, 47, 10, 1, 1 }),
    [](const ::testing::TestParamInfo<ThinningCase>& info) { return info.param.name; });

using trovana::testing::RecordingReporter;

constexpr double kDegree = kPi / 180;

struct PairCase {
    const char* name;
    double z1, z2;
    double betaDeg;
    double x1, x2;
};

// The pair solved without backlash as the main window leaves it after an
// accepted input, with the zero-backlash base saved as a backlash typed in
// field 21 saves it.
GearPairState solvedPair(const PairCase& c)
{
    RecordingReporter reporter;
    GearPairState s = meshedPair({c.name, c.z1, c.z2, c.x1, c.x2, c.betaDeg}, reporter);
    EXPECT_TRUE(reporter.messages.empty()) << c.name << ": " << reporter.messages.front().text;
    saveNoBacklashBase(s.design, s.results, s.results.backlash);
    s.results.backlash.noBacklashBase = false;
    return s;
}

const PairCase kPairs[] = {
    {"spur", 25, 47, 0, 0, 0},
    {"spurShifted", 17, 60, 0, 0.4, -0.1},
    {"helical", 25, 47, 15, 0, 0},
    {"helicalShifted", 19, 83, 28, 0.3, 0.25},
    // An internal pair moves its pinion towards the wheel centre to open a
    // backlash; a negative sum leaves room for a whole module of it.
    {"internal", 25, -60, 0, -0.5, -0.5},
    {"internalHelical", 21, -70, 12, -0.6, -0.4},
    {"degenerate", 25, -25, 0, 0.3, 0.2},
};

class BacklashRelations : public ::testing::TestWithParam<PairCase> {};

// Backlashes from none up to a whole module come back through each method's
// relation and its inverse.
TEST_P(BacklashRelations, InvertEachOtherFromNoBacklashToAModule)
{
    const PairCase& c = GetParam();
    GearPairState s = solvedPair(c);
    const double backlashes[] = {0, 1e-7, 0.01, 0.1, 0.5, 1, 2, s.design.mn};
    for (const double jn : backlashes) {
        SCOPED_TRACE("jn = " + std::to_string(jn));
        RecordingReporter reporter;

        s.design.backlash.jn = jn;
        bool shifted = false;
        ASSERT_NO_FP_FAULT(shifted = shiftFromBacklash(s.design, s.results, reporter));
        ASSERT_TRUE(shifted);
        const double aShift = s.design.backlash.aShift;
        const double alfawtShift = s.results.backlash.alfawtShift;
        s.design.backlash.jn = -99;
        s.results.backlash.alfawtShift = 0;
        ASSERT_NO_FP_FAULT(shifted = backlashFromShift(s.design, s.results, reporter, s.design.backlash.jn));
        ASSERT_TRUE(shifted);
        EXPECT_NEAR(s.design.backlash.jn, jn, 1e-9);
        EXPECT_NEAR(s.results.backlash.alfawtShift, alfawtShift, 1e-12);
        EXPECT_EQ(s.design.backlash.aShift, aShift);
        // Shifting opens the backlash: an external pair moves apart, an
        // internal pinion moves towards the wheel centre.
        if (jn > 0 && c.z2 < 0 && c.z1 != -c.z2) {
            EXPECT_LT(std::abs(aShift), std::abs(s.results.mesh.aw));
        } else if (jn > 0) {
            EXPECT_GT(aShift, s.results.mesh.aw);
        }

        s.design.backlash.jn = jn;
        ASSERT_NO_FP_FAULT(s.design.backlash.xsumBacklash = sumFromBacklash(s.design, s.results));
        const double sum = s.design.backlash.xsumBacklash;
        s.design.backlash.jn = -99;
        ASSERT_NO_FP_FAULT(s.design.backlash.jn = backlashFromSum(s.design, s.results));
        EXPECT_NEAR(s.design.backlash.jn, jn, 1e-9);
        if (jn > 0) {
            EXPECT_LT(sum, s.results.pair.xsum);
        }

        EXPECT_TRUE(reporter.messages.empty());
    }
}

// A zero-backlash pair with the pair's own sum lies at the pair's own
// centre distance, whatever the helix and the kind of wheel.
TEST_P(BacklashRelations, CentreDistanceForTheOwnSumIsTheMeshed)
{
    const PairCase& c = GetParam();
    GearPairState s = solvedPair(c);
    RecordingReporter reporter;
    bool solved = false;
    ASSERT_NO_FP_FAULT(solved = centreDistanceForSum(s.design, s.results, reporter,
                           s.design.gear(Gear::Pinion).x + s.design.gear(Gear::Wheel).x));
    EXPECT_TRUE(solved);
    EXPECT_NEAR(s.results.backlash.aNoBacklash, s.results.mesh.aw, 1e-9);
    if (c.z1 != -c.z2) {
        EXPECT_NEAR(s.results.backlash.alfawtNoBacklash, s.results.mesh.alfawt, 1e-10);
    }
    EXPECT_TRUE(reporter.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Pairs, BacklashRelations, ::testing::ValuesIn(kPairs),
                         [](const ::testing::TestParamInfo<PairCase>& info) { return info.param.name; });

// The default pair (z1 25, z2 47, mn 4, 20 deg, x 0) with jn = 0.1 mm.
TEST(BacklashWorkedNumbers, DefaultPairWithATenthOfAMillimetre)
{
    GearPairState s = solvedPair(kPairs[0]);
    RecordingReporter reporter;
    s.design.backlash.jn = 0.1;
    ASSERT_NO_FP_FAULT(shiftFromBacklash(s.design, s.results, reporter));
    EXPECT_NEAR(s.design.backlash.aShift, 144.1456, 5e-5);
    EXPECT_NEAR(s.results.backlash.alfawtShift / kDegree, 20.1584, 5e-5);
    ASSERT_NO_FP_FAULT(s.design.backlash.xsumBacklash = sumFromBacklash(s.design, s.results));
    EXPECT_NEAR(s.design.backlash.xsumBacklash, -0.0365, 5e-5);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(BacklashDegeneratePair, WorksAtRightAngles)
{
    GearPairState s = solvedPair(kPairs[6]);
    RecordingReporter reporter;
    s.results.mesh.alfawt = 0.3;
    ASSERT_NO_FP_FAULT(setDegenerateAngles(s.design, s.results.mesh, s.results.backlash));
    EXPECT_EQ(s.results.mesh.alfawt, kPi / 2);
    EXPECT_EQ(s.results.backlash.alfawtShift, kPi / 2);
    s.design.backlash.jn = 0.4;
    ASSERT_NO_FP_FAULT(shiftFromBacklash(s.design, s.results, reporter));
    EXPECT_EQ(s.results.backlash.alfawtShift, kPi / 2);
    // The reference circles coincide: the wheels move apart by half the backlash.
    EXPECT_NEAR(s.design.backlash.aShift - s.results.mesh.aw, 0.2, 1e-12);

    GearPairState external = solvedPair(kPairs[0]);
    external.results.mesh.alfawt = 0.3;
    setDegenerateAngles(external.design, external.results.mesh, external.results.backlash);
    EXPECT_EQ(external.results.mesh.alfawt, 0.3);
}

struct UnreachableCase {
    const char* name;
    double z2;
    double aShift;
    const char* message;
};

class UnreachableCentreDistance : public ::testing::TestWithParam<UnreachableCase> {};

// A centre distance at which the line of action cannot touch both base
// circles is refused once, and the shifted pair stays as it was.
TEST_P(UnreachableCentreDistance, IsRefusedOnceAndChangesNothing)
{
    const UnreachableCase& c = GetParam();
    GearPairState s = solvedPair({"pair", 25, c.z2, 0, 0, 0});
    RecordingReporter reporter;
    s.design.backlash.jn = 0.1;
    ASSERT_NO_FP_FAULT(shiftFromBacklash(s.design, s.results, reporter));
    const GearPairState before = s;
    s.design.backlash.aShift = c.aShift;
    bool reached = true;
    ASSERT_NO_FP_FAULT(reached = backlashFromShift(s.design, s.results, reporter, s.design.backlash.jn));
    EXPECT_FALSE(reached);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
    EXPECT_EQ(reporter.messages[0].text, c.message);
    EXPECT_EQ(s.design.backlash.jn, before.design.backlash.jn);
    EXPECT_EQ(s.results.backlash.alfawtShift, before.results.backlash.alfawtShift);
}

// Base radii of the default pair: (25 + 47) 4 cos 20 deg / 2 = 135.3157...;
// of the internal default pair, (25 - 47) 4 cos 20 deg / 2 = -41.3465...
INSTANTIATE_TEST_SUITE_P(
    CentreDistances, UnreachableCentreDistance,
    ::testing::Values(
        UnreachableCase{"insideTheBaseCircles", 47, 135,
                        "Impossible centre distance: the base circles of pinion and wheel need a >= 135.315737 [mm]"},
        UnreachableCase{"negative", 47, -144,
                        "Impossible centre distance: the base circles of pinion and wheel need a >= 135.315737 [mm]"},
        UnreachableCase{"almostZero", 47, 1e-10,
                        "Impossible centre distance: the base circles of pinion and wheel need a >= 135.315737 [mm]"},
        UnreachableCase{"internalPositive", -47, 44,
                        "Impossible centre distance: the base circles of pinion and internal wheel need a <= "
                        "-41.346475 [mm]"},
        UnreachableCase{"internalTooClose", -47, -41,
                        "Impossible centre distance: the base circles of pinion and internal wheel need a <= "
                        "-41.346475 [mm]"}),
    [](const ::testing::TestParamInfo<UnreachableCase>& info) { return info.param.name; });

TEST(BacklashFromShift, TakesTheMeshedCentreDistanceWhenNoneIsGiven)
{
    GearPairState s = solvedPair(kPairs[2]);
    RecordingReporter reporter;
    s.design.backlash.aShift = 0;
    s.design.backlash.jn = 0.3;
    ASSERT_NO_FP_FAULT(backlashFromShift(s.design, s.results, reporter, s.design.backlash.jn));
    EXPECT_EQ(s.design.backlash.aShift, s.results.mesh.aw);
    // Zero to the precision of the solved working pressure angle.
    EXPECT_NEAR(s.design.backlash.jn, 0, 1e-9);
    EXPECT_NEAR(s.results.backlash.alfawtShift, s.results.mesh.alfawt, 1e-12);
}

// An internal pinion can only come so close to the wheel centre: beyond a
// working pressure angle of 0 no mesh gives the backlash.
TEST(ShiftFromBacklash, BacklashBeyondReachOfAnInternalPairChangesNothing)
{
    GearPairState s = solvedPair({"internalDefault", 25, -47, 0, 0, 0});
    RecordingReporter reporter;
    s.design.backlash.jn = 0.1;
    ASSERT_NO_FP_FAULT(shiftFromBacklash(s.design, s.results, reporter));
    const GearPairState before = s;
    s.design.backlash.jn = s.design.mn;
    bool shifted = true;
    ASSERT_NO_FP_FAULT(shifted = shiftFromBacklash(s.design, s.results, reporter));
    EXPECT_FALSE(shifted);
    EXPECT_EQ(reporter.count("Impossible gearing parameters"), 1);
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(s.design.backlash.aShift, before.design.backlash.aShift);
    EXPECT_EQ(s.results.backlash.alfawtShift, before.results.backlash.alfawtShift);
}

// Every value a backlash method changed goes back to the saved base.
TEST(ResetBacklash, RestoresTheZeroBacklashBase)
{
    for (const PairCase& c : kPairs) {
        SCOPED_TRACE(c.name);
        GearPairState s = solvedPair(c);
        const GearPairState base = s;
        RecordingReporter reporter;
        s.design.backlash.jn = 0.3;
        s.design.backlash.xsumBacklash = sumFromBacklash(s.design, s.results);
        s.design.gear(Gear::Pinion).x = s.results.backlash.xBacklash[Gear::Pinion] = s.design.backlash.xsumBacklash / 2;
        s.design.gear(Gear::Wheel).x = s.results.backlash.xBacklash[Gear::Wheel] = s.results.backlash.xBacklash[Gear::Pinion];
        ASSERT_NO_FP_FAULT(shiftFromBacklash(s.design, s.results, reporter));
        s.results.mesh.aw += 1;
        s.results.mesh.alfawt += 0.01;
        s.results.pair.xsum = s.design.backlash.xsumBacklash;
        s.results.backlash.backlashAngle[Gear::Pinion] = s.results.backlash.backlashAngle[Gear::Wheel] = 0.01;

        ASSERT_NO_FP_FAULT(resetBacklash(s.design, s.results, reporter));
        EXPECT_EQ(s.design.backlash.jn, 0);
        EXPECT_EQ(s.results.backlash.backlashAngle[Gear::Pinion], 0);
        EXPECT_EQ(s.results.backlash.backlashAngle[Gear::Wheel], 0);
        EXPECT_EQ(s.design.backlash.xsumBacklash, 0);
        EXPECT_EQ(s.results.pair.xsum, base.results.pair.xsum);
        EXPECT_EQ(s.design.gear(Gear::Pinion).x, base.design.gear(Gear::Pinion).x);
        EXPECT_EQ(s.design.gear(Gear::Wheel).x, base.design.gear(Gear::Wheel).x);
        EXPECT_EQ(s.results.mesh.aw, base.results.mesh.aw);
        EXPECT_EQ(s.design.backlash.aShift, base.results.mesh.aw);
        EXPECT_NEAR(s.results.backlash.aNoBacklash, base.results.mesh.aw, 1e-9);
        EXPECT_NEAR(s.results.mesh.alfawt, base.results.mesh.alfawt, 1e-10);
        EXPECT_TRUE(reporter.messages.empty());
    }
}

// Whatever method was in force, the pair is again the one solved without
// backlash, and the next backlash saves a new base.
TEST(ReturnToZeroBacklash, LeavesThePairAsSolvedWithoutBacklash)
{
    GearPairState s = solvedPair(kPairs[3]);
    const GearPairState base = s;
    RecordingReporter reporter;
    s.design.backlash.jn = 0.2;
    s.design.backlash.method = BacklashMethod::Shift;
    s.design.backlash.thinned = ThinnedGear::Wheel;
    s.design.backlash.technology = ThinningTechnology::Regrinding;
    ASSERT_NO_FP_FAULT(shiftFromBacklash(s.design, s.results, reporter));
    s.results.mesh.a = s.design.backlash.aShift;
    s.design.gear(Gear::Pinion).x = 0.9;
    s.results.backlash.backlashAngle[Gear::Pinion] = 0.02;
    ASSERT_NO_FP_FAULT(recomputePair(s.design, s.results, reporter));

    ASSERT_NO_FP_FAULT(returnToZeroBacklash(s.design, s.results, reporter));
    EXPECT_EQ(s.design.backlash.jn, 0);
    EXPECT_EQ(s.results.backlash.backlashAngle[Gear::Pinion], 0);
    EXPECT_EQ(s.design.gear(Gear::Pinion).x, base.design.gear(Gear::Pinion).x);
    EXPECT_EQ(s.design.gear(Gear::Wheel).x, base.design.gear(Gear::Wheel).x);
    EXPECT_EQ(s.design.backlash.method, BacklashMethod::Direct);
    EXPECT_EQ(s.design.backlash.thinned, ThinnedGear::Both);
    EXPECT_EQ(s.design.backlash.technology, ThinningTechnology::WidenedCutter);
    EXPECT_TRUE(s.results.backlash.noBacklashBase);
    EXPECT_NEAR(s.results.mesh.aw, base.results.mesh.aw, 1e-9);
    EXPECT_EQ(s.results.mesh.a, s.results.mesh.aw);
    EXPECT_EQ(s.design.backlash.aShift, s.results.mesh.aw);
    EXPECT_EQ(s.results.backlash.aNoBacklash, s.results.mesh.aw);
    EXPECT_EQ(s.results.backlash.awNoBacklash, s.results.mesh.aw);
    EXPECT_EQ(s.results.backlash.alfawtNoBacklash, s.results.mesh.alfawt);
    EXPECT_NEAR(s.results.pair.ad, base.results.pair.ad, 1e-12);
    EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
}  // namespace trovana
