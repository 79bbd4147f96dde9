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

// All draws come from one engine in call order, so adding, removing or reordering a draw changes
// every later pair of the run. The distribution is built anew for each call and carries nothing
// over. The standard does not fix how it maps engine output to doubles, so the same seed can give
// other pairs with another standard library.
class Sampler {
public:
    explicit Sampler(unsigned seed)
        : m_engine(seed)
    {
    }
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_engine); }
    // Strictly inside (lo, hi].
    double above(double lo, double hi) { return hi - uniform(0, 1) * (hi - lo) * (1 - 1e-9); }
    // Uses up one draw whatever the outcome. Where it guards a further draw, as for betaDeg, the
    // number of draws per pair varies.
    bool chance(double p) { return uniform(0, 1) < p; }

private:
    std::mt19937_64 m_engine;
};

struct Sample {
    GearPairState state;
    std::string description;
};

// Fills a default pair with drawn values, each range depending on values set before it: the rof
// limit needs haP0, the shift limit needs the tooth counts and angles, and the prP0 limit needs
// hFaP0. Keep that order when adding a parameter. Fields not drawn keep their defaults.
Sample samplePair(Sampler& g)
{
    GearPairState s = defaultPair();
    std::ostringstream d;
    s.design.alfanDeg = g.uniform(14.5, 30);
    s.design.alfan = s.design.alfanDeg * kDegree;
    s.design.betaDeg = g.chance(0.4) ? 0 : g.uniform(0, 35);
    s.design.beta = s.design.betaDeg * kDegree;
    s.design.mn = g.uniform(0.5, 12);
    s.design.gear(Gear::Pinion).z = std::round(g.uniform(4, 300));
    const bool internal = g.chance(0.15);
    if (internal) {
        // An internal wheel has a negative tooth count, at least 8 teeth larger in magnitude than
        // the pinion: a pinion of 20 gives a wheel from -28 to -320.
        s.design.gear(Gear::Wheel).z = -std::round(g.uniform(s.design.gear(Gear::Pinion).z + 8, s.design.gear(Gear::Pinion).z + 300));
        s.design.kind = GearKind::Internal;
        // The cutter keeps at least one tooth fewer than the ring it works in: a wheel of -28
        // gives 27, a wheel of -60 gives 35.
        s.design.cutter.z0 = std::min(35.0, -s.design.gear(Gear::Wheel).z - 1);
    } else {
        s.design.gear(Gear::Wheel).z = std::round(g.uniform(4, 300));
    }
    s.design.gear(Gear::Pinion).ha = g.uniform(0.8, 1.2);
    s.design.gear(Gear::Wheel).ha = g.uniform(0.8, 1.2);
    s.design.gear(Gear::Pinion).c = g.uniform(0.1, 0.4);
    s.design.gear(Gear::Wheel).c = g.uniform(0.1, 0.4);
    // Each tool addendum comes from the mating gear, since it cuts the room for the mate's tip
    // plus clearance: ha = 1.0 and c = 0.25 on the wheel give haP0 = 1.25 on the pinion.
    s.design.gear(Gear::Pinion).haP0 = s.design.gear(Gear::Wheel).ha + s.design.gear(Gear::Wheel).c;
    s.design.gear(Gear::Wheel).haP0 = s.design.gear(Gear::Pinion).ha + s.design.gear(Gear::Pinion).c;
    s.design.gear(Gear::Pinion).rof = g.uniform(0, toolRhoMax(s.design.gear(Gear::Pinion).haP0, s.design.alfan));
    s.design.gear(Gear::Wheel).rof = internal ? 0 : g.uniform(0, toolRhoMax(s.design.gear(Gear::Wheel).haP0, s.design.alfan));
    syncToolFromInputs(s.design, Gear::Pinion);
    syncToolFromInputs(s.design, Gear::Wheel);

    // Shifts from the critical sum (on its admissible side) up to +2 each.
    const double alfat = std::atan(std::tan(s.design.alfan) / std::cos(s.design.beta));
    // The tooth sum is signed, so an internal pair of 20 and -60 passes -40.
    const double xlim = criticalAmcSum(s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z, alfat, s.design.alfan);
    // Draws both shifts again until their sum clears the limit by 1e-4. There is no cap on the
    // tries: the loop ends only if the ranges reach past xlim, whose sums go up to 4 for external
    // pairs and down to -3.5 for internal ones.
    for (;;) {
        s.design.gear(Gear::Pinion).x = g.uniform(-1.5, 2);
        s.design.gear(Gear::Wheel).x = internal ? g.uniform(-2, 1.5) : g.uniform(-1.5, 2);
        const double sum = s.design.gear(Gear::Pinion).x + s.design.gear(Gear::Wheel).x;
        if (internal ? sum < xlim - 1e-4 : sum > xlim + 1e-4)
            break;
    }

    // For an internal pair the && skips the wheel's chance draws as well, so its chamfer and
    // protuberance stay off.
    const bool wheelTool = !internal;
    s.design.gear(Gear::Pinion).tool.chamferOn = g.chance(0.5);
    s.design.gear(Gear::Wheel).tool.chamferOn = wheelTool && g.chance(0.5);
    // The upper end is included: an edge starting at height ha begins at the tip and cuts nothing.
    s.design.gear(Gear::Pinion).tool.hFfP0 = g.above(0, s.design.gear(Gear::Pinion).ha);
    s.design.gear(Gear::Wheel).tool.hFfP0 = g.above(0, s.design.gear(Gear::Wheel).ha);
    // The margins keep the edge off both ends of its range: at alfan it coincides with the flank,
    // and towards 90 degrees its tangent grows without bound.
    s.design.gear(Gear::Pinion).tool.alfaKP0 = g.uniform(s.design.alfan + 1e-7, kPi / 2 - 1e-7);
    s.design.gear(Gear::Wheel).tool.alfaKP0 = g.uniform(s.design.alfan + 1e-7, kPi / 2 - 1e-7);
    s.design.gear(Gear::Pinion).tool.protuberanceOn = g.chance(0.4);
    s.design.gear(Gear::Wheel).tool.protuberanceOn = wheelTool && g.chance(0.4);
    // Staying below 99 percent of haP0 leaves haP0 - hFaP0 positive, which the prP0 range below
    // needs.
    s.design.gear(Gear::Pinion).tool.hFaP0 = g.uniform(0.01, 0.99) * s.design.gear(Gear::Pinion).tool.haP0;
    s.design.gear(Gear::Wheel).tool.hFaP0 = g.uniform(0.01, 0.99) * s.design.gear(Gear::Wheel).tool.haP0;
    // The limit is in mm, hence the factor mn: alfan = 30 degrees, a height difference of 0.5 and
    // mn = 4 allow up to 0.5 * 0.5 * 4 = 1 mm.
    s.design.gear(Gear::Pinion).tool.prP0 = g.above(0, std::sin(s.design.alfan) * (s.design.gear(Gear::Pinion).tool.haP0 - s.design.gear(Gear::Pinion).tool.hFaP0) * s.design.mn);
    s.design.gear(Gear::Wheel).tool.prP0 = g.above(0, std::sin(s.design.alfan) * (s.design.gear(Gear::Wheel).tool.haP0 - s.design.gear(Gear::Wheel).tool.hFaP0) * s.design.mn);

    s.design.backlash.jn = g.chance(0.5) ? 0 : g.uniform(0, 0.3);
    // The cast truncates, so 0, 1 and 2 are equally likely, and 0 falls through to Both.
    const int weaken = static_cast<int>(g.uniform(0, 3));
    s.design.backlash.thinned = (weaken == 1) ? ThinnedGear::Pinion
        : (weaken == 2) ? ThinnedGear::Wheel : ThinnedGear::Both;
    s.design.backlash.technology = (g.chance(0.5)) ? ThinningTechnology::Regrinding : ThinningTechnology::WidenedCutter;

    // Streams print six significant digits by default, so this text identifies a failing pair but
    // does not restore its exact inputs; rerunning the seed does.
    d << "z1=" << s.design.gear(Gear::Pinion).z << " z2=" << s.design.gear(Gear::Wheel).z << " mn=" << s.design.mn << " alfan=" << s.design.alfanDeg << " beta=" << s.design.betaDeg
      << " x1=" << s.design.gear(Gear::Pinion).x << " x2=" << s.design.gear(Gear::Wheel).x << " ha=" << s.design.gear(Gear::Pinion).ha << "," << s.design.gear(Gear::Wheel).ha << " c=" << s.design.gear(Gear::Pinion).c << "," << s.design.gear(Gear::Wheel).c
      << " rof=" << s.design.gear(Gear::Pinion).rof << "," << s.design.gear(Gear::Wheel).rof << " chamfer=" << s.design.gear(Gear::Pinion).tool.chamferOn << s.design.gear(Gear::Wheel).tool.chamferOn
      << " protuberance=" << s.design.gear(Gear::Pinion).tool.protuberanceOn << s.design.gear(Gear::Wheel).tool.protuberanceOn << " jn=" << s.design.backlash.jn;
    return {s, d.str()};
}

// What the geometry may say about parameters it cannot handle.
bool isOwnMessage(const std::string& text)
{
    // These texts are compared whole, so rewording a message in the program fails the test until
    // it is changed here too.
    static const std::set<std::string> known = {
        "Invalid argument for arccos, impossible gearing parameters",
        "Invalid argument for arcsin, impossible gearing parameters",
        "Invalid argument for tangent, impossible gearing parameters",
        "Impossible gearing parameters",
    };
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; what follows the prefix is not checked.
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
        const bool chamferOn1 = s.design.gear(Gear::Pinion).tool.chamferOn;
        const bool chamferOn2 = s.design.gear(Gear::Wheel).tool.chamferOn;
        // The drawn flags are saved first because this overwrites them in the sample itself.
        s.design.gear(Gear::Pinion).tool.chamferOn = s.design.gear(Gear::Wheel).tool.chamferOn = false;
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        s.design.gear(Gear::Pinion).tool.chamferOn = chamferOn1;
        s.design.gear(Gear::Wheel).tool.chamferOn = chamferOn2;
        bool complete = false;
        ASSERT_NO_FP_FAULT(complete = runFlankSteps(s, r));
        // The searches also where the flags would not call them (a search
        // without a crossing runs to its bounds, so only every fifth pair).
        if (i % 5 == 0) {
            ASSERT_NO_FP_FAULT(undercutFormDiameter(s.design, s.results, Gear::Pinion));
            ASSERT_NO_FP_FAULT(
                protuberanceTrochoidDiameter(s.design, s.results, r, Gear::Pinion, s.results.gear(Gear::Pinion).db));
        }
        // Recomputes once more from an already solved state. The reporter is shared, so the check
        // below covers the messages of all three recomputes.
        ASSERT_NO_FP_FAULT(runFlankSteps(s, r));
        for (const RecordedMessage& m : r.messages)
            EXPECT_TRUE(isOwnMessage(m.text)) << m.text;

        // Root form circle on or above the base circle, tip form circle on
        // or below the tip circle.
        if (complete) {
            // Only checked for a complete recompute, because one that stops at an impossible
            // protuberance need not have set these diameters.
            EXPECT_GE(s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).db);
            EXPECT_LE(s.results.gear(Gear::Pinion).dFa, s.design.gear(Gear::Pinion).da);
            if (s.design.kind == GearKind::External) {
                EXPECT_GE(s.results.gear(Gear::Wheel).dFf, s.results.gear(Gear::Wheel).db);
                EXPECT_LE(s.results.gear(Gear::Wheel).dFa, s.design.gear(Gear::Wheel).da);
            }
        }
        undercutPinions += s.results.gear(Gear::Pinion).undercut;
        protuberanceInvolutes += s.results.gear(Gear::Pinion).protuberance.involute;
        // The flag is read after the recomputes, which can switch a chamfer off when it would cut
        // the whole involute; such a pair is not counted.
        chamfersCut += s.design.gear(Gear::Pinion).tool.chamferOn && !s.results.gear(Gear::Pinion).chamfer.beyondTip;
    }
    // The sample reaches every branch.
    EXPECT_GT(undercutPinions, 20);
    // Guards against a sample that passes without testing much: if a change to the ranges made
    // these cases rare, the loop above would still succeed.
    EXPECT_GT(protuberanceInvolutes, 20);
    EXPECT_GT(chamfersCut, 20);
}

}  // namespace
