#include "cutter/shaper_cutter.h"
#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "model/tooth_points.h"
#include "flank/tool_parameters.h"
#include "pair/gear_profiles.h"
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

// The pairs found slowest by a long random run over accepted inputs: the
// recompute and every point set of both gears at 200 points, as one paint of
// a held key needs them. Each must stay far below a frame.
struct SlowPair {
    double z1, z2, mn, betaDeg, alfanDeg, x1, x2, ha1, ha2, c1, c2, rof1, rof2;
    bool chamfer1, chamfer2, protuberance1, protuberance2;
    double hFfP01, hFfP02, alfaKP01, alfaKP02, hFaP01, hFaP02, prP01, prP02;
};

GearPairState slowPair(const SlowPair& p)
{
    GearPairState s = defaultPair();
    s.design.kind = p.z2 < 0 ? GearKind::Internal : GearKind::External;
    s.design.mn = p.mn;
    s.design.betaDeg = p.betaDeg;
    s.design.beta = p.betaDeg * kPi / 180;
    s.design.alfanDeg = p.alfanDeg;
    s.design.alfan = p.alfanDeg * kPi / 180;
    const PerGear<double> z { p.z1, p.z2 }, x { p.x1, p.x2 }, ha { p.ha1, p.ha2 }, c { p.c1, p.c2 },
        rof { p.rof1, p.rof2 };
    for (Gear g : kBothGears) {
        GearDesign& gear = s.design.gear(g);
        gear.z = z[g];
        gear.x = x[g];
        gear.ha = ha[g];
        gear.c = c[g];
        gear.rof = rof[g];
    }
    for (Gear g : kBothGears)
        syncToolFromInputs(s.design, g);
    const PerGear<bool> chamfer { p.chamfer1, p.chamfer2 }, protuberance { p.protuberance1, p.protuberance2 };
    const PerGear<double> hFfP0 { p.hFfP01, p.hFfP02 }, alfaKP0 { p.alfaKP01, p.alfaKP02 },
        hFaP0 { p.hFaP01, p.hFaP02 }, prP0 { p.prP01, p.prP02 };
    for (Gear g : kBothGears) {
        RackTool& tool = s.design.gear(g).tool;
        tool.chamferOn = chamfer[g];
        tool.protuberanceOn = protuberance[g];
        tool.hFfP0 = hFfP0[g];
        tool.alfaKP0 = alfaKP0[g];
        tool.hFaP0 = hFaP0[g];
        tool.prP0 = prP0[g];
    }
    s.design.drawing.filletPoints = s.design.drawing.involutePoints = 200;
    s.design.drawing.filletPointsReduced = s.design.drawing.involutePointsReduced = 25;
    return s;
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
    runRecomputeAndPointSets(state, slowPair({4, 4.027532712207428, 0.00091114069500823646, 0, 18.981633321868038,
                                              1.6430268000647383, 1.2490469468062351, 1.2513989979779097,
                                              0.81116427052642393, 0.29019184378429541, 0.59322804536654461,
                                              0.38138883134231744, 0.11748788816596147, false, true, true, true,
                                              0.68156592957002049, 0.25473021314117267, 1.1889925039868687,
                                              1.3413191277301455, 0.19081401633214284, 0.5303431629748977,
                                              0.00020981034505888568, 3.1101146242556916e-05}));
}

// A helical pair of 4.5 teeth with the pinion's protuberance and the
// wheel's chamfer.
void BM_SlowestFoundHelicalProtuberance(benchmark::State& state)
{
    runRecomputeAndPointSets(state, slowPair({4.4947930627345389, 4.5844611838120537, 8.7273049046994889e-05,
                                              26.62446259834546, 15.125152107746352, 1.0352242003827485,
                                              -1.0941171835875547, 1.1691280431862885, 0.8114132313356841,
                                              0.27807474284747202, 0.57812303193474968, 0.19420572434760208,
                                              0.15208470647159225, false, true, true, false, 0.40775646420817707,
                                              0.14255250094776314, 1.5360282342963802, 0.27534423342685316,
                                              1.2847304587598067, 0.31958140764920989, 1.6348553905480792e-06,
                                              1.20001884390938e-05}));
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
