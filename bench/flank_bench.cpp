// The iterative solves of the rack-tool flanks run inside every recompute,
// 20 times a second while a view key is held: each has to stay far below a
// millisecond.

#include "flank/chamfer.h"
#include "flank/newton.h"
#include "flank/protuberance.h"
#include "flank/undercut.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "pair/recompute.h"
#include "support/silent_reporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

using namespace trovana;

using trovana::bench::SilentReporter;

// The default pair with the pinion's teeth changed and the pinion tool's
// chamfer and protuberance switched as asked, recomputed.
GearPairState preparedPair(double z1, double x1, bool chamfer, bool protuberance)
{
    GearPairState s;
    applyDefaultPair(s);
    s.design.gear(Gear::Pinion).z = z1;
    s.design.gear(Gear::Pinion).x = x1;
    s.design.gear(Gear::Wheel).x = 0.5;
    s.design.gear(Gear::Pinion).tool.chamferOn = chamfer;
    s.design.gear(Gear::Pinion).tool.protuberanceOn = protuberance;
    SilentReporter r;
    recomputePair(s.design, s.results, r);
    return s;
}

// The trochoid search of an undercut pinion: the standard rack on 8 teeth.
void undercutSearch(benchmark::State& state)
{
    GearPairState s = preparedPair(8, 0, false, false);
    SilentReporter r;
    for (auto _ : state)
        benchmark::DoNotOptimize(undercutFormDiameter(s.design, s.results, Gear::Pinion));
}
BENCHMARK(undercutSearch)->Unit(benchmark::kMicrosecond);

// The same search a hundredth of a module inside the undercut limit, where
// trochoid and involute meet at a flat angle and the scan refines its step.
void undercutSearchNearTheLimit(benchmark::State& state)
{
    GearPairState s = preparedPair(14, 0, false, false);
    s.design.gear(Gear::Pinion).x = s.results.gear(Gear::Pinion).xmin - 0.01;
    SilentReporter r;
    for (auto _ : state)
        benchmark::DoNotOptimize(undercutFormDiameter(s.design, s.results, Gear::Pinion));
}
BENCHMARK(undercutSearchNearTheLimit)->Unit(benchmark::kMicrosecond);

// The default chamfering edge on the default pinion: the tip form circle by
// the intersection of the two involutes.
void chamferIntersection(benchmark::State& state)
{
    GearPairState s = preparedPair(25, 0, true, false);
    SilentReporter r;
    for (auto _ : state) {
        chamferTipForm(s.design, s.results, s.results.gears, r);
        benchmark::DoNotOptimize(s.results.gear(Gear::Pinion).dFa);
    }
}
BENCHMARK(chamferIntersection)->Unit(benchmark::kMicrosecond);

// An edge only 0.2 degree steeper than the flank: nearly parallel involutes.
void chamferIntersectionShallowEdge(benchmark::State& state)
{
    GearPairState s = preparedPair(25, 0, true, false);
    s.design.gear(Gear::Pinion).tool.alfaKP0 = s.design.alfan + 0.2 * kPi / 180;
    SilentReporter r;
    prepareChamfer(s.design, s.results, s.results.gears, r);
    for (auto _ : state) {
        chamferTipForm(s.design, s.results, s.results.gears, r);
        benchmark::DoNotOptimize(s.results.gear(Gear::Pinion).dFa);
    }
}
BENCHMARK(chamferIntersectionShallowEdge)->Unit(benchmark::kMicrosecond);

// The Newton solve for the start of the undercut protuberance involute of a
// pinion of 8 teeth.
void protuberanceNewtonSolve(benchmark::State& state)
{
    GearPairState s = preparedPair(8, 0, false, true);
    SilentReporter r;
    protuberanceLimits(s.design, s.results, r);
    const NewtonVector start = newtonStartValues(s.results.gear(Gear::Pinion).xmin - (s.design.gear(Gear::Pinion).x + s.results.gear(Gear::Pinion).protuberance.xpr));
    for (auto _ : state) {
        NewtonVector u = start;
        benchmark::DoNotOptimize(newtonSolve(s.design, s.results, r, Gear::Pinion, u));
        benchmark::DoNotOptimize(u);
    }
}
BENCHMARK(protuberanceNewtonSolve)->Unit(benchmark::kMicrosecond);

// The protuberance's form diameter step of a recompute for the default
// pinion: limits, and the root form circle from the two involutes.
void protuberanceFormDiameterDefault(benchmark::State& state)
{
    GearPairState s = preparedPair(25, 0, false, true);
    SilentReporter r;
    for (auto _ : state) {
        protuberanceFormDiameter(s.design, s.results, r);
        benchmark::DoNotOptimize(s.results.gear(Gear::Pinion).dFf);
    }
}
BENCHMARK(protuberanceFormDiameterDefault)->Unit(benchmark::kMicrosecond);

// The same on 8 teeth, where the root form circle comes from the trochoid
// of the protuberance tool's rounding.
void protuberanceFormDiameterTrochoid(benchmark::State& state)
{
    GearPairState s = preparedPair(8, 0, false, true);
    SilentReporter r;
    for (auto _ : state) {
        protuberanceFormDiameter(s.design, s.results, r);
        benchmark::DoNotOptimize(s.results.gear(Gear::Pinion).dFf);
    }
}
BENCHMARK(protuberanceFormDiameterTrochoid)->Unit(benchmark::kMicrosecond);

}  // namespace
