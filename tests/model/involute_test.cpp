// The inverse involute as the mesh solutions use it: the critical sums
// checked first, then the root of tan a - a = target.

#include "model/involute.h"

#include "model/gear_pair_state.h"
#include "model/numeric.h"
#include "pair/pair_geometry.h"
#include "support/default_pairs.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <numbers>

using namespace trovana;
using namespace trovana::testing;

namespace {

TEST(SolveInvolute, SumBelowCriticalIsReportedOnceUntilAValidSumIsSolved)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    const double solved = s.results.mesh.alfawt;
    s.design.gear(Gear::Pinion).x = s.design.gear(Gear::Wheel).x = -0.75;
    ASSERT_NO_FP_FAULT(solveMesh(s, r));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, kBelowCritical + "-1.47418");
    EXPECT_EQ(r.messages[0].caption, Caption::Error);
    EXPECT_EQ(s.results.mesh.alfawt, solved) << "the angle keeps its previous value";

    ASSERT_NO_FP_FAULT(solveMesh(s, r));
    ASSERT_NO_FP_FAULT(solveMesh(s, r));
    EXPECT_EQ(r.messages.size(), 1u);

    s.design.gear(Gear::Pinion).x = s.design.gear(Gear::Wheel).x = 0;
    ASSERT_NO_FP_FAULT(solveMesh(s, r));
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_NEAR(s.results.mesh.alfawt, kTwentyDegrees, 1e-11);

    s.design.gear(Gear::Pinion).x = s.design.gear(Gear::Wheel).x = -0.75;
    ASSERT_NO_FP_FAULT(solveMesh(s, r));
    EXPECT_EQ(r.count(kBelowCritical + "-1.47418"), 2);
}

TEST(SolveInvolute, SumJustInsideTheToleranceHasNoSolution)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    const double previous = s.results.mesh.alfawt;
    s.design.gear(Gear::Pinion).x = s.results.mesh.xlim - 0.5e-5;
    s.design.gear(Gear::Wheel).x = 0;
    ASSERT_NO_FP_FAULT(solveMesh(s, r));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "Impossible gearing parameters");
    EXPECT_EQ(s.results.mesh.alfawt, previous);
}

TEST(SolveInvolute, TargetBeyondTheSearchIntervalHasNoSolution)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    double angle = 0.3;
    bool found = true;
    ASSERT_NO_FP_FAULT(found = solveInvolute(s.design, s.results.pair, s.results.mesh, r, inv(1.52), angle));
    EXPECT_FALSE(found);
    EXPECT_EQ(angle, 0.3);
    EXPECT_EQ(r.count("Impossible gearing parameters"), 1);
}

TEST(SolveInvolute, FindsRootsAcrossTheInterval)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    // Roots in the last bracket: the scan that goes on after a root ends
    // at 1.5 rad, short of the pole of the tangent at pi/2.
    for (double alpha : {0.01, 0.1, 0.35, 0.7, 1.0, 1.3, 1.45, 1.47, 1.49, 1.4999}) {
        double angle = 0;
        bool found = false;
        ASSERT_NO_FP_FAULT(found = solveInvolute(s.design, s.results.pair, s.results.mesh, r, inv(alpha), angle));
        EXPECT_TRUE(found) << alpha;
        EXPECT_NEAR(angle, alpha, 1e-10) << alpha;
    }
    EXPECT_TRUE(r.messages.empty());
}

TEST(SolveInvolute, InternalSumAboveCriticalIsRefused)
{
    GearPairState s = internalPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    s.design.gear(Gear::Pinion).x = 0.46;
    ASSERT_NO_FP_FAULT(solveMesh(s, r));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, kAboveCritical + "0.45044");
    ASSERT_NO_FP_FAULT(solveMesh(s, r));
    EXPECT_EQ(r.messages.size(), 1u);
}

TEST(SolveInvolute, ManufacturingSumAboveCriticalIsReportedThenSendsTheFocus)
{
    GearPairState s = internalPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s, r));
    // x0lim for z0 = 35 and z2 = -47 is positive and small.
    s.design.cutter.x0 = s.results.mesh.x0lim + 0.1;
    ASSERT_NO_FP_FAULT(solveMesh(s, r));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text.rfind("Sum of Addendum Modification Coefficients (manufacturing) x0+x2 is greater "
                                       "than critical - negative manufacturing pressure angle ",
                                       0),
              0u);
    EXPECT_TRUE(s.results.mesh.x0limWarned);
    ASSERT_NO_FP_FAULT(solveMesh(s, r));
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.countRequests(RequestKind::FocusSumField), 1);
}

}  // namespace
