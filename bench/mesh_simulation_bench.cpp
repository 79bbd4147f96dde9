// The meshing of the exact outlines behind the design checks: the outlines
// of one tooth of each gear at 1 micrometre, turned through one pitch in
// 200 steps, for the default pair, a wheel of 200 teeth and an internal
// pair (which also tries its radial assembly).

#include "model/gear_pair_state.h"
#include "pair/contact_ratio.h"
#include "pair/mesh_simulation.h"
#include "pair/recompute.h"
#include "support/silent_reporter.h"

#include <benchmark/benchmark.h>


namespace {

using namespace trovana;

// The pair with the given teeth at its zero-backlash centre distance.
GearPairState pairOf(double z1, double z2)
{
    GearPairState s;
    applyDefaultPair(s);
    s.design.gear(Gear::Pinion).z = z1;
    s.design.gear(Gear::Wheel).z = z2;
    s.design.gear(Gear::Wheel).daGiven = false;
    if (z2 < 0) {
        s.design.kind = GearKind::Internal;
        s.design.gear(Gear::Wheel).rof = 0;
    }
    bench::SilentReporter silent;
    recomputePair(s.design, s.results, silent);
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    computeContactRatio(s.design, s.results);
    return s;
}

void meshOf(benchmark::State& state, double z1, double z2)
{
    const GearPairState s = pairOf(z1, z2);
    for (auto _ : state)
        benchmark::DoNotOptimize(simulateMesh(s.design, s.results));
}

void BM_MeshDefaultPair(benchmark::State& state) { meshOf(state, 25, 47); }
void BM_MeshWheelOf200Teeth(benchmark::State& state) { meshOf(state, 25, 200); }
void BM_MeshInternalPair(benchmark::State& state) { meshOf(state, 25, -47); }

BENCHMARK(BM_MeshDefaultPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshWheelOf200Teeth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeshInternalPair)->Unit(benchmark::kMillisecond);

}  // namespace
