#include "cutter/shaper_cutter.h"
#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "pair/recompute.h"
#include "support/silent_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace trovana;

namespace {

using trovana::bench::SilentReporter;

GearPairState defaultPair()
{
    GearPairState s;
    applyDefaultPair(s);
    return s;
}

// Both rack tools with a chamfering edge and a protuberance, on a pinion of
// 10 teeth that its tool undercuts.
GearPairState chamferedUndercutPair()
{
    GearPairState s = defaultPair();
    s.z1 = 10;
    s.chamferOn1 = s.chamferOn2 = true;
    s.protuberanceOn1 = s.protuberanceOn2 = true;
    return s;
}

// The default pair with an internal wheel of 47 teeth, cut by a shaper
// cutter of 35 teeth with the tip radius 0.38 mn.
GearPairState internalRoundedPair()
{
    GearPairState s = defaultPair();
    s.z2 = -47;
    s.gearKind = 2;
    s.rof2 = 0;
    SilentReporter r;
    recomputePair(s, r);
    s.rof2 = s.rhoA0 = s.rhoA0Saved = 0.38;
    s.rhoA0mm = s.rhoA0 * s.mn;
    computeTipRounding(s, r);
    return s;
}

// The recompute as a held key runs it on every tick of the 50 ms timer:
// under the floating-point guard, on a pair that was recomputed before.
void runRecompute(benchmark::State& state, GearPairState s)
{
    SilentReporter r;
    if (fp::runGuarded([&] { recomputePair(s, r); }) != fp::Fault::None)
        state.SkipWithError("the pair does not recompute");
    for (auto _ : state) {
        const fp::Fault fault = fp::runGuarded([&] { recomputePair(s, r); });
        benchmark::DoNotOptimize(fault);
        benchmark::DoNotOptimize(s.toothDepth);
    }
}

void BM_RecomputeDefaultPair(benchmark::State& state) { runRecompute(state, defaultPair()); }
void BM_RecomputeChamfersProtuberancesUndercutPinion(benchmark::State& state)
{
    runRecompute(state, chamferedUndercutPair());
}
void BM_RecomputeInternalRoundedCutter(benchmark::State& state) { runRecompute(state, internalRoundedPair()); }

}  // namespace

BENCHMARK(BM_RecomputeDefaultPair)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeChamfersProtuberancesUndercutPinion)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeInternalRoundedCutter)->Unit(benchmark::kMicrosecond);
