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

// The default pair's critical sum is -inv(20 deg) (25 + 47) / (2 tan 20 deg) = -0.0149044 * 72 /
// 0.72794 = -1.47418. Two coefficients of -0.75 add up to -1.5, just below it.
TEST(SolveInvolute, SumBelowCriticalIsReportedOnceUntilAValidSumIsSolved)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
    const double solved = s.results.mesh.alfawt;
    s.design.gear(Gear::Pinion).x = s.design.gear(Gear::Wheel).x = -0.75;
    ASSERT_NO_FP_FAULT(solveMesh(s.design, s.results, r));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, kBelowCritical + "-1.47418");
    EXPECT_EQ(r.messages[0].caption, Caption::Error);
    EXPECT_EQ(s.results.mesh.alfawt, solved) << "the angle keeps its previous value";

    ASSERT_NO_FP_FAULT(solveMesh(s.design, s.results, r));
    ASSERT_NO_FP_FAULT(solveMesh(s.design, s.results, r));
    EXPECT_EQ(r.messages.size(), 1u);

    // A sum of 0 is valid and arms the message again without showing one. With no modification the
    // working angle is the 20 degree pressure angle.
    s.design.gear(Gear::Pinion).x = s.design.gear(Gear::Wheel).x = 0;
    ASSERT_NO_FP_FAULT(solveMesh(s.design, s.results, r));
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_NEAR(s.results.mesh.alfawt, kTwentyDegrees, 1e-11);

    s.design.gear(Gear::Pinion).x = s.design.gear(Gear::Wheel).x = -0.75;
    ASSERT_NO_FP_FAULT(solveMesh(s.design, s.results, r));
    EXPECT_EQ(r.count(kBelowCritical + "-1.47418"), 2);
}

// The critical check lets a sum 0.5e-5 below the limit pass, so the refusal comes from the root
// search. The target is then about 2 tan(20 deg) * -0.5e-5 / 72 = -5e-8, and tan a - a is not
// negative between 0 and pi/2, so no root exists.
TEST(SolveInvolute, SumJustInsideTheToleranceHasNoSolution)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
    const double previous = s.results.mesh.alfawt;
    s.design.gear(Gear::Pinion).x = s.results.mesh.xlim - 0.5e-5;
    s.design.gear(Gear::Wheel).x = 0;
    ASSERT_NO_FP_FAULT(solveMesh(s.design, s.results, r));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "Impossible gearing parameters");
    EXPECT_EQ(s.results.mesh.alfawt, previous);
}

// The angle 1.52 lies below pi/2 and its involute is finite, but the search ends at 1.5 rad. The
// starting values true and 0.3 show that the result is set to false and the angle is not touched.
TEST(SolveInvolute, TargetBeyondTheSearchIntervalHasNoSolution)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
    double angle = 0.3;
    bool found = true;
    ASSERT_NO_FP_FAULT(found = solveInvolute(s.design, s.results.pair, s.results.mesh, r, inv(1.52), angle));
    EXPECT_FALSE(found);
    EXPECT_EQ(angle, 0.3);
    EXPECT_EQ(r.count("Impossible gearing parameters"), 1);
}

// Near 0 the involute is very flat: its slope is tan^2 a, about 1e-4 at 0.01 rad, so 1e-10 in the
// angle means 1e-14 in the target. At 1.5 rad the slope is about 200.
TEST(SolveInvolute, FindsRootsAcrossTheInterval)
{
    GearPairState s = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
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

// With an internal wheel the tooth sum is negative, 25 - 47 = -22, so the critical sum turns
// positive, 0.0149044 * 22 / 0.72794 = 0.45044, and becomes an upper bound instead of a lower one.
TEST(SolveInvolute, InternalSumAboveCriticalIsRefused)
{
    GearPairState s = internalPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
    s.design.gear(Gear::Pinion).x = 0.46;
    ASSERT_NO_FP_FAULT(solveMesh(s.design, s.results, r));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, kAboveCritical + "0.45044");
    ASSERT_NO_FP_FAULT(solveMesh(s.design, s.results, r));
    EXPECT_EQ(r.messages.size(), 1u);
}

// Cutter and wheel have a critical sum of their own. The first refusal shows the message and sets
// x0limWarned; the second finds the flag set and asks for the focus on the sum field instead.
TEST(SolveInvolute, ManufacturingSumAboveCriticalIsReportedThenSendsTheFocus)
{
    GearPairState s = internalPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
    // x0lim for z0 = 35 and z2 = -47 is positive and small.
    s.design.cutter.x0 = s.results.mesh.x0lim + 0.1;
    ASSERT_NO_FP_FAULT(solveMesh(s.design, s.results, r));
    ASSERT_EQ(r.messages.size(), 1u);
    // rfind with start 0 returns 0 exactly when the text begins with this string, so the limit
    // printed after it is left unchecked.
    EXPECT_EQ(r.messages[0].text.rfind("Sum of Addendum Modification Coefficients (manufacturing) x0+x2 is greater "
                                       "than critical - negative manufacturing pressure angle ",
                                       0),
              0u);
    EXPECT_TRUE(s.results.mesh.x0limWarned);
    ASSERT_NO_FP_FAULT(solveMesh(s.design, s.results, r));
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.countRequests(RequestKind::FocusSumField), 1);
}

// The solve of a step that keeps no record (the wheel fillet's virtual
// mesh) refuses the same sums with the same messages, shown once as long as
// the record says so, and writes nothing but the angle.
TEST(SolveInvoluteUnrecorded, RefusesAsTheRecordedSolveAndKeepsTheRecord)
{
    struct Case {
        const char* name;
        bool internal;
        double x1, x0;
        bool warned;  // the record has shown the refusal already
        std::string message;  // empty: no message
        bool focusRequested;
        bool solved;
    };
    const std::string manufacturing = "Sum of Addendum Modification Coefficients (manufacturing) x0+x2 is greater "
                                      "than critical - negative manufacturing pressure angle ";
    // The two rows with the flag already set differ: the pair's own sum is refused in silence,
    // while the manufacturing sum also asks for the focus.
    const Case cases[] = {
        { "validExternal", false, 0, 0, false, "", false, true },
        { "belowCritical", false, -1.5, 0, false, kBelowCritical + "-1.47418", false, false },
        { "belowCriticalShownBefore", false, -1.5, 0, true, "", false, false },
        { "aboveCriticalInternal", true, 0.46, 0, false, kAboveCritical + "0.45044", false, false },
        { "manufacturingAboveCritical", true, 0, 1, false, manufacturing, false, false },
        { "manufacturingShownBefore", true, 0, 1, true, "", true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = c.internal ? internalPair() : defaultPair();
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(computePairGeometry(s.design, s.results, r));
        s.design.gear(Gear::Pinion).x = c.x1;
        s.design.cutter.x0 = c.x0;
        // The three flags are set alike so that whichever check refuses the sum finds its flag in
        // the state the row asks for.
        s.results.mesh.xlimWarned = s.results.mesh.xlimWarnedInternal = s.results.mesh.x0limWarned = c.warned;
        r.clear();
        const MeshResult before = s.results.mesh;
        double angle = 0.3;
        bool found = false;
        // inv(0.35) has a root inside the search interval, so a refusal here comes from the sums
        // and not from the target.
        ASSERT_NO_FP_FAULT(
            found = solveInvoluteUnrecorded(s.design, s.results.pair, s.results.mesh, r, inv(0.35), angle));
        EXPECT_EQ(found, c.solved);
        if (c.solved)
            EXPECT_NEAR(angle, 0.35, 1e-10);
        else
            EXPECT_EQ(angle, 0.3);
        // The comparison covers the warned flags too: unlike solveMesh, a refusal here must not
        // set them.
        EXPECT_EQ(s.results.mesh, before);
        if (c.message.empty()) {
            EXPECT_TRUE(r.messages.empty());
        } else {
            ASSERT_EQ(r.messages.size(), 1u);
            EXPECT_EQ(r.messages[0].text.rfind(c.message, 0), 0u) << r.messages[0].text;
        }
        EXPECT_EQ(r.countRequests(RequestKind::FocusSumField), c.focusRequested ? 1 : 0);
    }
}

}  // namespace
