// The flood fill of the colouring mode on a 1920 x 1080 picture: one click
// that fills the whole of a picture of one colour, and one that fills the
// background around the gears of the default pair drawn with all their
// teeth. Either has to take a few milliseconds, so that a click answers at
// once.

#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/contact_ratio.h"
#include "pair/recompute.h"
#include "picture/flood_fill.h"
#include "picture/gear_picture.h"
#include "picture/view_state.h"
#include "support/silent_reporter.h"

#include <QImage>

#include <benchmark/benchmark.h>

namespace {

using namespace trovana;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
const QRgb kBackground = qRgb(0, 0, 0);
const QRgb kFill = qRgb(255, 0, 255);

void BM_FloodFillWholePicture(benchmark::State& state)
{
    QImage blank(kWidth, kHeight, QImage::Format_RGB32);
    blank.fill(kBackground);
    QImage image;
    for (auto _ : state) {
        state.PauseTiming();
        image = blank.copy();
        state.ResumeTiming();
        benchmark::DoNotOptimize(floodFill(image, QPoint(kWidth / 2, kHeight / 2), kBackground, kFill));
    }
    state.counters["pixels"] = double(kWidth) * kHeight;
}
BENCHMARK(BM_FloodFillWholePicture)->Unit(benchmark::kMillisecond);

// Both gears with all their teeth: the background around and between them
// is one area with many small bays.
QImage gearPicture()
{
    GearPairState s;
    applyDefaultPair(s);
    s.design.gear(Gear::Pinion).teethDrawn = 25;
    s.design.gear(Gear::Wheel).teethDrawn = 47;
    trovana::bench::SilentReporter reporter;
    recomputePair(s.design, s.results, reporter);
    computeContactRatio(s.design, s.results);
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    ToothProfile profile;
    GearPicture picture(s, profile, reporter);
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    ViewState view = initialView(s.design, s.results, kWidth, kHeight);
    view.scale /= 2;  // both gears whole in the picture
    view.originY = kHeight / 2 + roundHalfEven(view.scale * s.results.mesh.a / 2);
    picture.paint(image, view, 0);
    return image;
}

void BM_FloodFillAroundTheGears(benchmark::State& state)
{
    const QImage drawn = gearPicture();
    QImage image;
    qsizetype filled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        image = drawn.copy();
        state.ResumeTiming();
        filled = floodFill(image, QPoint(2, 2), kBackground, kFill);
        benchmark::DoNotOptimize(filled);
    }
    state.counters["pixels"] = double(filled);
}
BENCHMARK(BM_FloodFillAroundTheGears)->Unit(benchmark::kMillisecond);

}  // namespace
