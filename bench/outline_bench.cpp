// The exact outline of a whole gear at the default tolerance of 1 micrometre,
// built and written as DXF text: the default pinion and a 200-tooth wheel,
// each followed by chords and by tangent arcs. The counters report the
// points of the outline and, for arcs, the arcs and straight pieces.

#include "model/gear_pair_state.h"
#include "pair/outline.h"
#include "pair/outline_files.h"
#include "pair/recompute.h"
#include "support/silent_reporter.h"

#include <benchmark/benchmark.h>

namespace {

using namespace trovana;

void exportGear(benchmark::State& state, GearPairState& s, OutlineSelection selection, OutlineForm form)
{
    OutlineResult outline;
    for (auto _ : state) {
        outline = buildOutline(s.design, s.results, s.view, selection, kDefaultOutlineTolerance, form);
        if (!outline.ok()) {
            state.SkipWithError(outline.error.c_str());
            return;
        }
        const std::string dxf = dxfText(outline, pairDescription(s.design), "bench");
        benchmark::DoNotOptimize(dxf.data());
    }
    state.counters["points"] = static_cast<double>(outline.gears[0].points.size());
    if (form == OutlineForm::Arcs) {
        const ArcCount count = arcCount(outline.gears[0]);
        state.counters["arcs"] = static_cast<double>(count.arcs);
        state.counters["lines"] = static_cast<double>(count.lines);
    }
}

GearPairState defaultPair()
{
    bench::SilentReporter reporter;
    GearPairState s;
    applyDefaultPair(s);
    recomputePair(s.design, s.results, reporter);
    return s;
}

GearPairState pairWithAWheelOf200Teeth()
{
    bench::SilentReporter reporter;
    GearPairState s = defaultPair();
    s.design.gear(Gear::Wheel).z = 200;
    s.design.gear(Gear::Wheel).daGiven = false;
    recomputePair(s.design, s.results, reporter);
    return s;
}

// One outline case: the pair, the gear and the curves.
void exportCase(benchmark::State& state, GearPairState (*pair)(), OutlineSelection selection, OutlineForm form)
{
    GearPairState s = pair();
    exportGear(state, s, selection, form);
}

BENCHMARK_CAPTURE(exportCase, defaultPinionByChords, defaultPair, OutlineSelection::Pinion, OutlineForm::Chords)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportCase, defaultPinionByArcs, defaultPair, OutlineSelection::Pinion, OutlineForm::Arcs)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportCase, wheelOf200TeethByChords, pairWithAWheelOf200Teeth, OutlineSelection::Wheel,
                  OutlineForm::Chords)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(exportCase, wheelOf200TeethByArcs, pairWithAWheelOf200Teeth, OutlineSelection::Wheel,
                  OutlineForm::Arcs)
    ->Unit(benchmark::kMillisecond);

}  // namespace
