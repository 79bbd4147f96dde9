// One tick of the navigation timer while a key is held: the view step, the
// guard on x1 + x2, the recompute of the pair and the paint of the whole
// picture into the paint box's bitmap. Holding a key runs this 20 times a
// second, so it has to stay a small part of the 50 ms period.

#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "ui/main_window.h"
#include "ui/paint_box.h"
#include "support/silent_reporter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace trovana;

using trovana::bench::SilentReporter;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "navigation_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: a QApplication torn down among the static objects at
    // exit outlives parts of Qt it needs and crashes the run.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

void holdKey(QWindow* window, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
}

// The default pair at its initial view. Right and Left are held together,
// so every tick recomputes and repaints the same picture.
void BM_HeldKeyTick(benchmark::State& state)
{
    application();
    GearPairState s;
    SilentReporter reporter;
    MainWindow window(s, &reporter);
    window.navigationTimer()->stop();
    window.show();
    window.activatePicture();
    QCoreApplication::processEvents();
    holdKey(window.windowHandle(), Qt::Key_Right);
    holdKey(window.windowHandle(), Qt::Key_Left);
    if (!window.navKeyHeld().any())
        std::abort();
    const ViewState start = window.view();
    for (auto _ : state) {
        window.navigationTimerTick();
        benchmark::DoNotOptimize(window.paintBox()->renderPicture().constBits());
    }
    if (window.view().originX != start.originX || s.results.mesh.aw == 0)
        std::abort();
}
BENCHMARK(BM_HeldKeyTick)->Unit(benchmark::kMillisecond);

}  // namespace
