#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "pair/blocking_contour.h"
#include "pair/pair_of_design.h"
#include "pair/recompute.h"
#include "support/slow_pairs.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace trovana;

namespace {

// The slow pairs report (a protuberance that does not fit, a sum beyond the
// critical one) at some points of the plane: nothing is shown (QuietReporter).

// One recompute of the pair as it stands [s], the mean of many.
double oneRecompute(GearPairState s)
{
    QuietReporter r;
    constexpr int kRuns = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i) {
        const fp::Fault fault = fp::runGuarded([&] { recomputePair(s.design, s.results, r); });
        benchmark::DoNotOptimize(fault);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

// The blocking contour of the pair, with the pair's own recompute for
// scale: "recomputes" is the contour's time as a multiple of one recompute
// of the same pair, "evaluations" the pairs it recomputed.
void runContour(benchmark::State& state, const GearPairState& given)
{
    QuietReporter r;
    GearPairState s;
    if (fp::runGuarded([&] { s = pairOfDesign(given.design, r); }) != fp::Fault::None) {
        state.SkipWithError("the pair does not recompute");
        return;
    }
    const double recompute = oneRecompute(s);
    double spent = 0;
    long evaluations = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const BlockingContour contour = traceBlockingContour(s.design, s.results);
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        evaluations = contour.evaluations;
        benchmark::DoNotOptimize(contour.curves.data());
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["evaluations"] = static_cast<double>(evaluations);
    state.counters["recompute_us"] = recompute * 1e6;
    if (iterations > 0 && recompute > 0)
        state.counters["recomputes"] = spent / iterations / recompute;
}

void BM_BlockingContourDefaultPair(benchmark::State& state)
{
    GearPairState s;
    applyDefaultPair(s);
    runContour(state, s);
}

// The slowest pair of the recompute benchmark.
void BM_BlockingContourFourTeethBothProtuberances(benchmark::State& state)
{
    runContour(state, bench::slowestFourTeethBothProtuberances());
}

void BM_BlockingContourHelicalProtuberance(benchmark::State& state)
{
    runContour(state, bench::slowestHelicalProtuberance());
}

}  // namespace

BENCHMARK(BM_BlockingContourDefaultPair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockingContourFourTeethBothProtuberances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockingContourHelicalProtuberance)->Unit(benchmark::kMillisecond);
