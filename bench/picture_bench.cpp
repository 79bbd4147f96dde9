// One whole paint of the picture: the point sets of both gears generated,
// every tooth that can reach the picture placed and drawn into the
// off-screen bitmap, the bitmap copied to the screen. While a view key is
// held this runs 20 times a second; the default view has to stay under 2 ms
// and the heaviest pictures under one frame at 60 Hz, 16 ms: all teeth of
// z1 = 100 and z2 = 200 with 200 points per flank on a 1920 x 1080 box, and
// a billion teeth drawn, whatever the count, of either gear or both. The
// zone of contact, drawn on every such paint while it is shown, has to stay
// well under 1 ms of it.

#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "model/tooth_points.h"
#include "pair/contact_ratio.h"
#include "pair/recompute.h"
#include "pair/starting_position.h"
#include "picture/canvas.h"
#include "picture/gear_picture.h"
#include "picture/navigation.h"
#include "picture/zone_drawing.h"
#include "picture/view_state.h"
#include "support/silent_reporter.h"
#include "ui/paint_box.h"

#include <QApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using namespace trovana;

using trovana::bench::SilentReporter;

GearPairState pair(double z1, double z2, int points, bool allTeeth)
{
    GearPairState s;
    applyDefaultPair(s);
    s.design.gear(Gear::Pinion).z = z1;
    s.design.gear(Gear::Wheel).z = z2;
    if (z2 < 0) {
        // An internal wheel, cut by the shaper cutter with its sharp tip.
        s.design.kind = GearKind::Internal;
        s.design.gear(Gear::Wheel).rof = 0;
    }
    s.design.drawing.involutePoints = static_cast<std::uint16_t>(points);
    s.design.drawing.filletPoints = static_cast<std::uint16_t>(points);
    s.design.drawing.involutePointsReduced = s.design.drawing.filletPointsReduced = static_cast<std::uint16_t>(std::max(2, points / 8));
    if (allTeeth) {
        s.design.gear(Gear::Pinion).teethDrawn = static_cast<int>(z1);
        s.design.gear(Gear::Wheel).teethDrawn = static_cast<int>(std::fabs(z2));
    }
    SilentReporter reporter;
    if (fp::runGuarded([&] {
            recomputePair(s.design, s.results, reporter);
            computeContactRatio(s.design, s.results);
        }) != fp::Fault::None)
        std::abort();
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    return s;
}

// The paint box's own work on a paint: the bitmap of its size recomposed,
// then copied in one step onto the window's surface (here an image of the
// same size; the window system's flush to the display is not ours).
void paint(benchmark::State& state, GearPairState s, int width, int height)
{
    SilentReporter reporter;
    ToothProfile profile;
    GearPicture picture(s, profile, reporter);
    PaintBox box;
    box.resize(width, height);
    const ViewState view = initialView(s.design, s.results, width, height);
    box.setComposer([&](QImage& bitmap) {
        if (picture.paint(bitmap, view, 0) != fp::Fault::None)
            std::abort();
    });
    QImage surface(width, height, QImage::Format_RGB32);
    for (auto _ : state) {
        const QImage& bitmap = box.renderPicture();
        QPainter painter(&surface);
        painter.drawImage(0, 0, bitmap);
    }
}

void BM_PaintDefaultView(benchmark::State& state)
{
    paint(state, pair(25, 47, 15, false), 662, 545);
}
BENCHMARK(BM_PaintDefaultView)->Unit(benchmark::kMillisecond);

// The pair with its zone of contact shown for b = 40 mm, in the starting
// position "Basic position 1" (face width `faceWidth`, helix `betaDeg`).
GearPairState withZone(GearPairState s, double faceWidth)
{
    SilentReporter reporter;
    s.design.start.showZone = true;
    s.design.faceWidth = faceWidth;
    if (fp::runGuarded([&] {
            startingPositionAngles(s.design, s.results, s.view, reporter);
            countContactLines(s.design, s.results, reporter);
        }) != fp::Fault::None)
        std::abort();
    return s;
}

void BM_PaintDefaultViewWithZone(benchmark::State& state)
{
    paint(state, withZone(pair(25, 47, 15, false), 40), 662, 545);
}
BENCHMARK(BM_PaintDefaultViewWithZone)->Unit(benchmark::kMillisecond);

// The zone alone, as a paint of the default view draws it after the
// pinion's circles: the main line placed, the outline, the clip region and
// the contact lines. Spur and helical; the helical one with a face width
// of a metre, whose lines are drawn only where they cross the picture.
void zone(benchmark::State& state, GearPairState s)
{
    QImage bitmap(662, 545, QImage::Format_RGB32);
    Appearance appearance;
    const ViewState view = initialView(s.design, s.results, bitmap.width(), bitmap.height());
    QPainter painter(&bitmap);
    Canvas canvas{painter, appearance, view};
    for (auto _ : state) {
        if (drawZoneOfContact(canvas, s.design, s.results, s.view) != fp::Fault::None)
            std::abort();
    }
}

GearPairState helicalPair()
{
    GearPairState s = pair(25, 47, 15, false);
    s.design.betaDeg = 15;
    s.design.beta = 15 * kPi / 180;
    SilentReporter reporter;
    if (fp::runGuarded([&] { recomputePair(s.design, s.results, reporter); }) != fp::Fault::None)
        std::abort();
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    return s;
}

void BM_ZoneOfContactDefaultView(benchmark::State& state) { zone(state, withZone(pair(25, 47, 15, false), 40)); }
BENCHMARK(BM_ZoneOfContactDefaultView)->Unit(benchmark::kMicrosecond);

void BM_ZoneOfContactHelicalMetreWide(benchmark::State& state) { zone(state, withZone(helicalPair(), 1000)); }
BENCHMARK(BM_ZoneOfContactHelicalMetreWide)->Unit(benchmark::kMicrosecond);

void BM_PaintAllTeethOfLargePair(benchmark::State& state)
{
    paint(state, pair(100, 200, 200, true), 1920, 1080);
}
BENCHMARK(BM_PaintAllTeethOfLargePair)->Unit(benchmark::kMillisecond);

// A billion wheel teeth drawn, of which a handful reach the picture: only
// those are placed, so the paint costs what the few visible teeth cost.
void BM_PaintBillionWheelTeeth(benchmark::State& state)
{
    paint(state, pair(25, 1e9, 200, true), 1920, 1080);
}
BENCHMARK(BM_PaintBillionWheelTeeth)->Unit(benchmark::kMillisecond);

// Pinions this large open on the smallest scale: their teeth, finer than
// a pixel, are drawn one per pixel along the gear.
void BM_PaintBillionTeethOfBothGears(benchmark::State& state)
{
    paint(state, pair(1e9, 1e9, 200, true), 1920, 1080);
}
BENCHMARK(BM_PaintBillionTeethOfBothGears)->Unit(benchmark::kMillisecond);

void BM_PaintBillionTeethOfAnInternalWheel(benchmark::State& state)
{
    paint(state, pair(25, -1e9, 200, true), 1920, 1080);
}
BENCHMARK(BM_PaintBillionTeethOfAnInternalWheel)->Unit(benchmark::kMillisecond);

// States the windows accept that once made a paint run for seconds: each is
// painted in the view the default pair opened with, which the windows keep
// while the pair changes under it. Each has to paint in the time of an
// ordinary paint: the outlines are clipped to the picture before they reach
// the painter, and the teeth and points of a paint are bounded by what the
// picture can show.
struct ExtremeState {
    const char* name;
    void (*change)(GearPairState&);
    double scale = 0;  // of the view [px/mm], 0: the default pair's initial view
};

void recomputed(GearPairState& s)
{
    SilentReporter reporter;
    // A recompute that faults leaves what it got to, as the window does.
    fp::runGuarded([&] { recomputePair(s.design, s.results, reporter); });
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;
}

const ExtremeState kExtremeStates[] = {
    {"Module1e20", [](GearPairState& s) { s.design.mn = 1e20; }},
    {"TurnedByStep1e20Degrees",
     [](GearPairState& s) {
         s.design.drawing.omegaDeg = 1e20;
         s.design.drawing.omegaPitches = 1e20 * 25 / 360;
         turnPair(s.view, s.design, Turn::Left);
     }},
    {"TurnedBackByStep1e20Degrees",
     [](GearPairState& s) {
         s.design.drawing.omegaDeg = 1e20;
         s.design.drawing.omegaPitches = 1e20 * 25 / 360;
         turnPair(s.view, s.design, Turn::Right);
     }},
    {"Wheel1e11Teeth", [](GearPairState& s) { s.design.gear(Gear::Wheel).z = 1.06e11; }},
    {"Wheel9e307Teeth", [](GearPairState& s) { s.design.gear(Gear::Wheel).z = 9e307; }},
    {"BillionWheelTeethDrawnOf1e11",
     [](GearPairState& s) {
         s.design.gear(Gear::Wheel).z = 1.06e11;
         s.design.gear(Gear::Wheel).teethDrawn = 1100000000;
         s.view.pinionPosition = 1100000000 / 2.0 + 0.5;
     }},
    {"PinionAddendum1e20",
     [](GearPairState& s) {
         s.design.gear(Gear::Pinion).ha = 1e20;
         s.design.gear(Gear::Wheel).haP0 = 1e20 + s.design.gear(Gear::Pinion).c;
     }},
    {"WheelAddendum1e20",
     [](GearPairState& s) {
         s.design.gear(Gear::Wheel).ha = 1e20;
         s.design.gear(Gear::Pinion).haP0 = 1e20 + s.design.gear(Gear::Wheel).c;
     }},
    {"WheelRootRadius1e20",
     [](GearPairState& s) {
         s.design.gear(Gear::Wheel).rof = 1e20;
         s.design.gear(Gear::Wheel).tool.rhoaP0 = 1e20;
     }},
    // A count refused in its field stays stored: the largest a count holds.
    {"InvolutePoints65535", [](GearPairState& s) { s.design.drawing.involutePoints = 65535; }},
    {"FilletPoints65535", [](GearPairState& s) { s.design.drawing.filletPoints = 65535; }},
    // A state a random session reached: a wheel of 1e20 teeth, all of the
    // 2^31 - 1 teeth drawn that the field holds, with a negative wheel
    // addendum and root radius and a pinion tip typed far inside out.
    {"WheelOf1e20TeethAllDrawn",
     [](GearPairState& s) {
         PairDesign& d = s.design;
         d.gear(Gear::Pinion).z = 40;
         d.gear(Gear::Wheel).z = 1e20;
         d.betaDeg = 15;
         d.beta = 15 * kPi / 180;
         d.alfanDeg = 30;
         d.alfan = kPi / 6;
         d.gear(Gear::Pinion).ha = 1.25;
         d.gear(Gear::Wheel).ha = -0.25;
         d.gear(Gear::Pinion).c = 0.167;
         d.gear(Gear::Wheel).haP0 = 1.25 + 0.167;
         d.gear(Gear::Pinion).haP0 = -0.25 + 0.25;
         d.gear(Gear::Pinion).rof = d.gear(Gear::Pinion).tool.rhoaP0 = 0.3603;
         d.gear(Gear::Wheel).rof = d.gear(Gear::Wheel).tool.rhoaP0 = -0.0567;
         d.gear(Gear::Pinion).da = -501219328;
         d.gear(Gear::Pinion).daGiven = true;
         d.gear(Gear::Wheel).da = 414110472163532013568.0;
         d.gear(Gear::Wheel).daGiven = true;
         d.drawing.filletPoints = 5;
         d.drawing.involutePoints = 30;
         d.gear(Gear::Pinion).teethDrawn = 10;
         d.gear(Gear::Wheel).teethDrawn = 2147483647;
         s.view.pinionPosition = 2147483647 / 2.0 + 0.5;
     }},
    // Zoomed in as far as PgUp goes, about the pitch point.
    {"Module1e20AtTheLargestScale", [](GearPairState& s) { s.design.mn = 1e20; }, kMaxScale},
    {"DefaultPairAtTheLargestScale", [](GearPairState&) {}, kMaxScale},
    {"PinionRootRadius1e20",
     [](GearPairState& s) {
         s.design.gear(Gear::Pinion).rof = 1e20;
         s.design.gear(Gear::Pinion).tool.rhoaP0 = 1e20;
     }},
};

void paintExtreme(benchmark::State& state, const ExtremeState& extreme)
{
    GearPairState s = pair(25, 47, 15, false);
    ViewState view = initialView(s.design, s.results, 662, 545);
    if (extreme.scale > 0) {
        // The pitch point stays in the middle of the box.
        view.originY = 545 / 2 + static_cast<int>(s.results.gear(Gear::Pinion).dw / 2 * extreme.scale);
        view.scale = extreme.scale;
    }
    extreme.change(s);
    recomputed(s);
    SilentReporter reporter;
    ToothProfile profile;
    GearPicture picture(s, profile, reporter);
    PaintBox box;
    box.resize(662, 545);
    box.setComposer([&](QImage& bitmap) { picture.paint(bitmap, view, 0); });
    for (auto _ : state)
        benchmark::DoNotOptimize(box.renderPicture());
}

const bool kExtremeRegistered = [] {
    for (const ExtremeState& extreme : kExtremeStates)
        benchmark::RegisterBenchmark((std::string("BM_PaintExtreme/") + extreme.name).c_str(),
            [&extreme](benchmark::State& state) { paintExtreme(state, extreme); })
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
