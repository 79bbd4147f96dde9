// Generating the point sets of both gears runs on every repaint, 20 times a
// second while a view key is held: it has to stay far below a millisecond.

#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "model/tooth_points.h"
#include "pair/gear_profiles.h"
#include "pair/recompute.h"
#include "support/silent_reporter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace trovana;

using trovana::bench::SilentReporter;

void mostPoints(GearPairState& s)
{
    s.involutePoints = 200;
    s.filletPoints = 200;
    s.involutePointsReduced = 25;
    s.filletPointsReduced = 25;
}

void generateBothGears(benchmark::State& state, GearPairState& s)
{
    SilentReporter reporter;
    ToothProfile profile;
    for (auto _ : state) {
        generateWheelProfile(s, reporter, profile);
        generatePinionProfile(s, reporter, profile);
        benchmark::DoNotOptimize(profile);
    }
}

void externalPairWithChamferAndProtuberance(benchmark::State& state)
{
    GearPairState s;
    applyDefaultPair(s);
    mostPoints(s);
    SilentReporter reporter;
    recomputePair(s, reporter);
    // Switched on after start-up, when the tip form diameters are known.
    s.chamferOn1 = s.chamferOn2 = true;
    s.protuberanceOn1 = s.protuberanceOn2 = true;
    recomputePair(s, reporter);
    if (!s.chamferOn1 || s.chamferBeyondTip1 || !s.protuberanceInvolute1 || !s.chamferOn2 || s.chamferBeyondTip2
        || !s.protuberanceInvolute2) {
        state.SkipWithError("the chamfer or the protuberance involute is missing");
        return;
    }
    generateBothGears(state, s);
}
BENCHMARK(externalPairWithChamferAndProtuberance)->Unit(benchmark::kMicrosecond);

void internalPairWithRoundedCutterTip(benchmark::State& state)
{
    GearPairState s;
    applyDefaultPair(s);
    mostPoints(s);
    s.z2 = -47;
    s.gearKind = 2;
    SilentReporter reporter;
    recomputePair(s, reporter);
    s.rhoA0 = s.rof2;
    s.rhoA0mm = s.rhoA0 * s.mn;
    recomputePair(s, reporter);
    generateBothGears(state, s);
}
BENCHMARK(internalPairWithRoundedCutterTip)->Unit(benchmark::kMicrosecond);

}  // namespace
