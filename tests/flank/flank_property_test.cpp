// The flank operations over a wide seeded sample of pairs and tools: every
// one returns (its loops are bounded), no floating-point fault is raised (so
// no NaN or infinity reaches the state), any report is one of the program's
// own messages, and the form circles keep their order.

#include "flank/newton.h"
#include "flank/protuberance.h"
#include "flank/tool_parameters.h"
#include "flank/undercut.h"
#include "flank_support.h"
#include "model/gear_pair_state.h"
#include "model/involute.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <sstream>
#include <string>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kDegree = kPi / 180;

class Sampler {
public:
    explicit Sampler(unsigned seed)
        : m_engine(seed)
    {
    }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_engine); }
    // Strictly inside (lo, hi].
    double above(double lo, double hi) { return hi - uniform(0, 1) * (hi - lo) * (1 - 1e-9); }
    bool chance(double p) { return uniform(0, 1) < p; }

private:
    std::mt19937_64 m_engine;
};

struct Sample {
    GearPairState state;
    std::string description;
};

Sample samplePair(Sampler& g)
{
    GearPairState s = defaultPair();
    std::ostringstream d;
    s.alfanDeg = g.uniform(14.5, 30);
    s.alfan = s.alfanDeg * kDegree;
    s.betaDeg = g.chance(0.4) ? 0 : g.uniform(0, 35);
    s.beta = s.betaDeg * kDegree;
    s.mn = g.uniform(0.5, 12);
    s.z1 = std::round(g.uniform(4, 300));
    const bool internal = g.chance(0.15);
    if (internal) {
        s.z2 = -std::round(g.uniform(s.z1 + 8, s.z1 + 300));
        s.gearKind = 2;
        s.z0 = std::min(35.0, -s.z2 - 1);
    } else {
        s.z2 = std::round(g.uniform(4, 300));
    }
    s.ha1 = g.uniform(0.8, 1.2);
    s.ha2 = g.uniform(0.8, 1.2);
    s.c1 = g.uniform(0.1, 0.4);
    s.c2 = g.uniform(0.1, 0.4);
    s.haP01 = s.ha2 + s.c2;
    s.haP02 = s.ha1 + s.c1;
    s.rof1 = g.uniform(0, toolRhoMax(s.haP01, s.alfan));
    s.rof2 = internal ? 0 : g.uniform(0, toolRhoMax(s.haP02, s.alfan));
    syncPinionToolFromInputs(s);
    syncWheelToolFromInputs(s);

    // Shifts from the critical sum (on its admissible side) up to +2 each.
    const double alfat = std::atan(std::tan(s.alfan) / std::cos(s.beta));
    const double xlim = criticalAmcSum(s.z1 + s.z2, alfat, s.alfan);
    for (;;) {
        s.x1 = g.uniform(-1.5, 2);
        s.x2 = internal ? g.uniform(-2, 1.5) : g.uniform(-1.5, 2);
        const double sum = s.x1 + s.x2;
        if (internal ? sum < xlim - 1e-4 : sum > xlim + 1e-4)
            break;
    }

    const bool wheelTool = !internal;
    s.chamferOn1 = g.chance(0.5);
    s.chamferOn2 = wheelTool && g.chance(0.5);
    s.hFfP01 = g.above(0, s.ha1);
    s.hFfP02 = g.above(0, s.ha2);
    s.alfaKP01 = g.uniform(s.alfan + 1e-7, kPi / 2 - 1e-7);
    s.alfaKP02 = g.uniform(s.alfan + 1e-7, kPi / 2 - 1e-7);
    s.protuberanceOn1 = g.chance(0.4);
    s.protuberanceOn2 = wheelTool && g.chance(0.4);
    s.hFaP01 = g.uniform(0.01, 0.99) * s.toolHaP01;
    s.hFaP02 = g.uniform(0.01, 0.99) * s.toolHaP02;
    s.prP01 = g.above(0, std::sin(s.alfan) * (s.toolHaP01 - s.hFaP01) * s.mn);
    s.prP02 = g.above(0, std::sin(s.alfan) * (s.toolHaP02 - s.hFaP02) * s.mn);

    s.jn = g.chance(0.5) ? 0 : g.uniform(0, 0.3);
    const int weaken = static_cast<int>(g.uniform(0, 3));
    s.weakenBoth = weaken == 0;
    s.weakenPinion = weaken == 1;
    s.weakenWheel = weaken == 2;
    s.regrindInvolute = g.chance(0.5);

    d << "z1=" << s.z1 << " z2=" << s.z2 << " mn=" << s.mn << " alfan=" << s.alfanDeg << " beta=" << s.betaDeg
      << " x1=" << s.x1 << " x2=" << s.x2 << " ha=" << s.ha1 << "," << s.ha2 << " c=" << s.c1 << "," << s.c2
      << " rof=" << s.rof1 << "," << s.rof2 << " chamfer=" << s.chamferOn1 << s.chamferOn2
      << " protuberance=" << s.protuberanceOn1 << s.protuberanceOn2 << " jn=" << s.jn;
    return {s, d.str()};
}

// What the geometry may say about parameters it cannot handle.
bool isOwnMessage(const std::string& text)
{
    static const std::set<std::string> known = {
        "Invalid argument for arccos, impossible gearing parameters",
        "Invalid argument for arcsin, impossible gearing parameters",
        "Invalid argument for tangent, impossible gearing parameters",
        "Impossible gearing parameters",
    };
    return known.count(text) == 1 || text.rfind("Sum of Addendum Modification Coefficients", 0) == 0;
}

TEST(FlankProperty, EveryOperationReturnsWithAFiniteState)
{
    Sampler g(0x7a0e5eedu);
    int undercutPinions = 0;
    int protuberanceInvolutes = 0;
    int chamfersCut = 0;
    for (int i = 0; i < 500; ++i) {
        Sample sample = samplePair(g);
        SCOPED_TRACE(sample.description);
        GearPairState& s = sample.state;
        RecordingReporter r;
        // The tip form limits read the previous recompute's tip form
        // circles: first a recompute of the pair as it was before the
        // chamfers were switched on.
        const bool chamferOn1 = s.chamferOn1;
        const bool chamferOn2 = s.chamferOn2;
        s.chamferOn1 = s.chamferOn2 = false;
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        s.chamferOn1 = chamferOn1;
        s.chamferOn2 = chamferOn2;
        bool complete = false;
        ASSERT_NO_FP_FAULT(complete = runFlankSteps(s, r));
        // The searches also where the flags would not call them (a search
        // without a crossing runs to its bounds, so only every fifth pair).
        if (i % 5 == 0) {
            ASSERT_NO_FP_FAULT(undercutFormDiameter(s, r, Gear::Pinion));
            ASSERT_NO_FP_FAULT(protuberanceTrochoidDiameter(s, r, Gear::Pinion, s.db1));
        }
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        for (const RecordedMessage& m : r.messages)
            EXPECT_TRUE(isOwnMessage(m.text)) << m.text;

        // Root form circle on or above the base circle, tip form circle on
        // or below the tip circle.
        if (complete) {
            EXPECT_GE(s.dFf1, s.db1);
            EXPECT_LE(s.dFa1, s.da1);
            if (s.gearKind == 1) {
                EXPECT_GE(s.dFf2, s.db2);
                EXPECT_LE(s.dFa2, s.da2);
            }
        }
        undercutPinions += s.undercut1;
        protuberanceInvolutes += s.protuberanceInvolute1;
        chamfersCut += s.chamferOn1 && !s.chamferBeyondTip1;
    }
    // The sample reaches every branch.
    EXPECT_GT(undercutPinions, 20);
    EXPECT_GT(protuberanceInvolutes, 20);
    EXPECT_GT(chamfersCut, 20);
}

}  // namespace
