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

// Raises the point counts to 200 per curve, with reduced counts of an eighth of that (200 / 8 =
// 25).
void mostPoints(GearPairState& s)
{
    s.design.drawing.involutePoints = 200;
    s.design.drawing.filletPoints = 200;
    s.design.drawing.involutePointsReduced = 25;
    s.design.drawing.filletPointsReduced = 25;
}

// Times point generation alone, so the caller has to recompute the pair first. Both gears write
// into one profile created outside the loop, which keeps its setup out of the measured time.
void generateBothGears(benchmark::State& state, GearPairState& s)
{
    SilentReporter reporter;
    ToothProfile profile;
    for (auto _ : state) {
        generateToothProfile(s.design, s.results, Gear::Wheel, reporter, profile);
        generateToothProfile(s.design, s.results, Gear::Pinion, reporter, profile);
        benchmark::DoNotOptimize(profile);
    }
}

void externalPairWithChamferAndProtuberance(benchmark::State& state)
{
    GearPairState s;
    applyDefaultPair(s);
    mostPoints(s);
    SilentReporter reporter;
    recomputePair(s.design, s.results, reporter);
    // Switched on after start-up, when the tip form diameters are known.
    s.design.gear(Gear::Pinion).tool.chamferOn = s.design.gear(Gear::Wheel).tool.chamferOn = true;
    s.design.gear(Gear::Pinion).tool.protuberanceOn = s.design.gear(Gear::Wheel).tool.protuberanceOn = true;
    // Brings the results in line with the tools just switched on; the check below reads them.
    recomputePair(s.design, s.results, reporter);
    if (!s.design.gear(Gear::Pinion).tool.chamferOn || s.results.gear(Gear::Pinion).chamfer.beyondTip || !s.results.gear(Gear::Pinion).protuberance.involute || !s.design.gear(Gear::Wheel).tool.chamferOn || s.results.gear(Gear::Wheel).chamfer.beyondTip
        || !s.results.gear(Gear::Wheel).protuberance.involute) {
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // return.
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
    // The negative tooth count and the kind go together: the manufacturing mesh adds z0 + z with
    // its sign, so a cutter of 35 teeth gives 35 - 47 = -12.
    s.design.gear(Gear::Wheel).z = -47;
    s.design.kind = GearKind::Internal;
    SilentReporter reporter;
    recomputePair(s.design, s.results, reporter);
    // The radius is held twice, as a factor of the module and in mm. A positive rhoA0mm selects
    // the rounded tip, while computeTipRounding works from rhoA0 * mn, so both have to agree.
    s.design.cutter.rhoA0 = s.design.gear(Gear::Wheel).rof;
    s.results.cutter.rhoA0mm = s.design.cutter.rhoA0 * s.design.mn;
    recomputePair(s.design, s.results, reporter);
    generateBothGears(state, s);
}
BENCHMARK(internalPairWithRoundedCutterTip)->Unit(benchmark::kMicrosecond);

}  // namespace
