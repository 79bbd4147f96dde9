#include "cutter/shaper_cutter.h"
#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "model/tooth_points.h"
#include "flank/tool_parameters.h"
#include "pair/gear_profiles.h"
#include "pair/recompute.h"
#include "support/silent_reporter.h"
#include "support/slow_pairs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace trovana;

namespace {

using trovana::bench::SilentReporter;
using trovana::bench::slowestFourTeethBothProtuberances;
using trovana::bench::slowestHelicalProtuberance;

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
    s.design.gear(Gear::Pinion).z = 10;
    for (Gear g : kBothGears)
        s.design.gear(g).tool.chamferOn = s.design.gear(g).tool.protuberanceOn = true;
    return s;
}

// The default pair with an internal wheel of 47 teeth, cut by a shaper
// cutter of 35 teeth with the tip radius 0.38 mn.
GearPairState internalRoundedPair()
{
    GearPairState s = defaultPair();
    s.design.gear(Gear::Wheel).z = -47;
    s.design.kind = GearKind::Internal;
    s.design.gear(Gear::Wheel).rof = 0;
    SilentReporter r;
    recomputePair(s.design, s.results, r);
    s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0 = s.design.cutter.rhoA0Saved = 0.38;
    s.results.cutter.rhoA0mm = s.design.cutter.rhoA0 * s.design.mn;
    computeTipRounding(s.design, s.results, r);
    return s;
}

// The recompute as a held key runs it on every tick of the 50 ms timer:
// under the floating-point guard, on a pair that was recomputed before.
void runRecompute(benchmark::State& state, GearPairState s)
{
    SilentReporter r;
    if (fp::runGuarded([&] { recomputePair(s.design, s.results, r); }) != fp::Fault::None)
        state.SkipWithError("the pair does not recompute");
    for (auto _ : state) {
        const fp::Fault fault = fp::runGuarded([&] { recomputePair(s.design, s.results, r); });
        benchmark::DoNotOptimize(fault);
        benchmark::DoNotOptimize(s.results.pair.toothDepth);
    }
}

// A case whose recompute reports, every time, that the pair has no
// working pressure angle: the messages are counted, not shown.
class CountingReporter : public Reporter {
public:
    int messages = 0;

protected:
    void showMessage(Caption, std::string_view) override { ++messages; }
    void handleRequest(const Request&) override {}
};

template <class R = SilentReporter>
void runRecomputeAndPointSets(benchmark::State& state, GearPairState s)
{
    R r;
    ToothProfile profile;
    const auto once = [&] {
        recomputePair(s.design, s.results, r);
        generateToothProfile(s.design, s.results, Gear::Wheel, r, profile);
        generateToothProfile(s.design, s.results, Gear::Pinion, r, profile);
    };
    if (fp::runGuarded(once) != fp::Fault::None)
        state.SkipWithError("the pair does not recompute");
    for (auto _ : state) {
        const fp::Fault fault = fp::runGuarded(once);
        benchmark::DoNotOptimize(fault);
        benchmark::DoNotOptimize(profile.fillet.xRight[0]);
    }
}

// Four teeth against four, both protuberances and the wheel's chamfer, a
// tiny module.
void BM_SlowestFoundFourTeethBothProtuberances(benchmark::State& state)
{
    runRecomputeAndPointSets(state, slowestFourTeethBothProtuberances());
}

// A helical pair of 4.5 teeth with the pinion's protuberance and the
// wheel's chamfer.
void BM_SlowestFoundHelicalProtuberance(benchmark::State& state)
{
    runRecomputeAndPointSets(state, slowestHelicalProtuberance());
}

// Once the slowest of all: the undercut search of a module of 1e-9 mm on an
// internal pair of 1000 teeth, and a helix of 89.999 degrees with both
// protuberances and a chamfer, whose scans had no bound but their step.
void BM_TinyModuleThousandTeethInternal(benchmark::State& state)
{
    GearPairState s = defaultPair();
    s.design.mn = 1e-9;
    s.design.gear(Gear::Pinion).z = 8;
    s.design.gear(Gear::Wheel).z = -1000;
    s.design.kind = GearKind::Internal;
    s.design.gear(Gear::Wheel).rof = 0;
    runRecomputeAndPointSets(state, s);
}

// So steep a helix puts the transverse angle beyond any working angle the
// mesh can have ("Impossible gearing parameters" each time).
void BM_HelixOf89Point999Degrees(benchmark::State& state)
{
    GearPairState s = defaultPair();
    s.design.betaDeg = 89.999;
    s.design.beta = s.design.betaDeg * kPi / 180;
    for (Gear g : kBothGears)
        s.design.gear(g).tool.protuberanceOn = true;
    s.design.gear(Gear::Pinion).tool.chamferOn = true;
    runRecomputeAndPointSets<CountingReporter>(state, s);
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
BENCHMARK(BM_SlowestFoundFourTeethBothProtuberances)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SlowestFoundHelicalProtuberance)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TinyModuleThousandTeethInternal)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelixOf89Point999Degrees)->Unit(benchmark::kMicrosecond);
