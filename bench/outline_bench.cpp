// The exact outline of a whole gear at the default tolerance of 1 micrometre,
// built and written as DXF text: the default pinion and a 200-tooth wheel.
// The counters report the points of the outline.

#include "model/gear_pair_state.h"
#include "pair/outline.h"
#include "pair/outline_files.h"
#include "pair/recompute.h"
#include "support/silent_reporter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace trovana;

void exportGear(benchmark::State& state, GearPairState& s, OutlineSelection selection)
{
    std::size_t points = 0;
    for (auto _ : state) {
        const OutlineResult outline = buildOutline(s.design, s.results, s.view, selection, kDefaultOutlineTolerance);
        if (!outline.ok()) {
            state.SkipWithError(outline.error.c_str());
            return;
        }
        const std::string dxf = dxfText(outline, pairDescription(s.design), "bench");
        points = outline.gears[0].points.size();
        benchmark::DoNotOptimize(dxf.data());
    }
    state.counters["points"] = static_cast<double>(points);
}

void defaultPinion(benchmark::State& state)
{
    bench::SilentReporter reporter;
    GearPairState s;
    applyDefaultPair(s);
    recomputePair(s.design, s.results, reporter);
    exportGear(state, s, OutlineSelection::Pinion);
}

void wheelOf200Teeth(benchmark::State& state)
{
    bench::SilentReporter reporter;
    GearPairState s;
    applyDefaultPair(s);
    recomputePair(s.design, s.results, reporter);
    s.design.gear(Gear::Wheel).z = 200;
    s.design.gear(Gear::Wheel).daGiven = false;
    recomputePair(s.design, s.results, reporter);
    exportGear(state, s, OutlineSelection::Wheel);
}

BENCHMARK(defaultPinion)->Unit(benchmark::kMillisecond);
BENCHMARK(wheelOf200Teeth)->Unit(benchmark::kMillisecond);

}  // namespace
