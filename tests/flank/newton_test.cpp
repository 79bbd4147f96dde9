/*
 * Checks the Newton solve for the point where a protuberance involute starts, from its parts up to
 * the whole. The table of start values and the 3x3 inversion are tested alone, then the solve runs
 * on real pinions and on starts that must fail. The unknowns travel in one vector that the solve
 * updates in place: the radius as a ratio to the base circle, the envelope angle on the tool
 * rounding, and the involute polar angle. The system reads the pair's results, so a recompute has
 * to come first.
 */
#include "flank/newton.h"

#include "flank/protuberance.h"
#include "flank_support.h"
#include "model/gear_pair_state.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trovana;
using namespace trovana::testing;

namespace {

TEST(NewtonStartValues, DeeperUndercutStartsFartherOut)
{
    struct Case {
        const char* name;
        double deficit;
        NewtonVector u;
    };
    // The table is a step function without interpolation, and an edge value belongs to the row it
    // closes: 0.2 gives the same start as 0.31, while 0.72 already leaves the 0.71 row.
    const Case cases[] = {
        {"aboveTheFirstRow", 0.72, {1.05, 0.6, 0.08}},
        {"firstRowEdge", 0.71, {1.02, 0.2, 0.0001}},
        {"secondRowEdge", 0.31, {1.0007, 0.07, 2e-05}},
        {"betweenThirdAndSecond", 0.2, {1.0007, 0.07, 2e-05}},
        {"thirdRowEdge", 0.12, {1.00007, 0.02, 7e-07}},
        {"fourthRowEdge", 0.008, {1.0000007, 0.002, 4e-10}},
        {"lastRowEdge", 0.001, {1.000000007, 0.0002, 4e-14}},
        {"zero", 0, {1.000000007, 0.0002, 4e-14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact comparison works because the values are returned as tabulated, not computed.
        EXPECT_EQ(newtonStartValues(c.deficit), c.u);
    }
}

TEST(InvertMatrix, InverseTimesMatrixIsTheIdentity)
{
    // Zero pivots on the diagonal force row exchanges.
    const NewtonMatrix cases[] = {
        {{{0, 2, 1}, {1, 0, 3}, {4, -1, 0}}},
        {{{1e-3, 5, -2}, {3, 1e-4, 7}, {-6, 2, 1e-5}}},
        {{{2, 0, 0}, {0, 3, 0}, {0, 0, 0.5}}},
    };
    for (const NewtonMatrix& m : cases) {
        NewtonMatrix inverse{};
        ASSERT_TRUE(invertMatrix(m, inverse));
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k) {
                double product = 0;
                for (int j = 0; j < 3; ++j)
                    product += inverse[i][j] * m[j][k];
                EXPECT_NEAR(product, i == k ? 1 : 0, 1e-12) << i << "," << k;
            }
    }
    NewtonMatrix inverse{};
    // The second row is twice the first, so no inverse exists and the function must report that by
    // its return value.
    EXPECT_FALSE(invertMatrix({{{1, 2, 3}, {2, 4, 6}, {0, 0, 1}}}, inverse));
}

// A pinion whose protuberance involute is undercut: the solve from the
// tabulated start converges to a point that satisfies all three equations.
TEST(NewtonSolve, ConvergesFromTheTabulatedStart)
{
    for (double z1 : {6.0, 8.0, 12.0, 17.0}) {
        SCOPED_TRACE(z1);
        RecordingReporter r;
        GearPairState s = defaultPair();
        s.design.gear(Gear::Pinion).z = z1;
        s.design.gear(Gear::Wheel).x = 0.5;
        s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        ASSERT_NO_FP_FAULT(protuberanceLimits(s.design, s.results, r));
        // How far the shift, including the protuberance's share, falls short of the undercut
        // limit: xmin = 0.3, x = 0 and xpr = 0.1 give 0.2, which selects the start {1.0007, 0.07,
        // 2e-05}.
        const double deficit = s.results.gear(Gear::Pinion).xmin - (s.design.gear(Gear::Pinion).x + s.results.gear(Gear::Pinion).protuberance.xpr);
        ASSERT_GT(deficit, 0);
        NewtonVector u = newtonStartValues(deficit);
        // The table knows only the deficit, so its angle is replaced by the one that fits this
        // gear at the start radius.
        u[1] = envelopeAngleAtRadius(s.design, s.results, Gear::Pinion, u[0]);
        NewtonOutcome outcome{};
        ASSERT_NO_FP_FAULT(outcome = newtonSolve(s.design, s.results, r, Gear::Pinion, u));
        EXPECT_EQ(outcome, NewtonOutcome::Converged);
        EXPECT_GT(u[0], 1);
        // The envelope point lies on the rounding, not on the flank.
        EXPECT_GT(u[1], s.results.gear(Gear::Pinion).protuberance.alfaprt);
        EXPECT_LT(u[1], kPi / 2);
        // u2 is the involute polar angle at the radius ratio u0.
        const double pressureAngle = std::acos(1 / u[0]);
        // At u0 = 1.02, for example, the pressure angle is about 0.198 rad and u2 about 0.0026.
        EXPECT_NEAR(u[2], std::tan(pressureAngle) - pressureAngle, 1e-12);
        // Evaluated on a copy, because the system may correct the vector it is given.
        NewtonVector atSolution = u;
        const NewtonSystem sys = protuberanceStartSystem(s.design, s.results, r, Gear::Pinion, atSolution);
        for (double f : sys.residual)
            EXPECT_NEAR(f, 0, 1e-12);
        EXPECT_TRUE(r.messages.empty());
    }
}

TEST(NewtonSolve, FailsOnASingularOrRunawaySystem)
{
    RecordingReporter r;
    GearPairState s = defaultPair();
    s.design.gear(Gear::Pinion).tool.protuberanceOn = true;
    ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
    struct Case {
        const char* name;
        NewtonVector start;
        NewtonOutcome outcome;
    };
    const Case cases[] = {
        {"noAngle", {1, 0, 0}, NewtonOutcome::Singular},       // sin(u1 + u2) = 0
        {"farAway", {5, 3, 3}, NewtonOutcome::NoConvergence},  // runs off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The solve overwrites its start, so each case works on a copy.
        NewtonVector u = c.start;
        NewtonOutcome outcome{};
        ASSERT_NO_FP_FAULT(outcome = newtonSolve(s.design, s.results, r, Gear::Pinion, u));
        EXPECT_EQ(outcome, c.outcome);
    }
    // A start inside the base circle is taken from the base circle.
    NewtonVector inside{0.9, 0.2, 0.001};
    protuberanceStartSystem(s.design, s.results, r, Gear::Pinion, inside);
    // The correction is written back to the caller's vector, and it matters because acos(1 / u0)
    // has no real value below a ratio of 1.
    EXPECT_EQ(inside[0], 1);
}

}  // namespace
