// The picture of the main window moved, zoomed and turned as a user does
// it: keys pressed and released on the window, clicks and drags on the paint
// box, the "Window " and "Rule" buttons, and resizing the window; and the
// picture held still while it is coloured.

#include "ui/main_window.h"

#include "model/gear_pair_state.h"
#include "support/recording_reporter.h"
#include "ui/appearance_window.h"
#include "ui/colouring_window.h"
#include "ui/cross_cursor.h"
#include "ui/help_book.h"
#include "ui/paint_box.h"
#include "ui/program_windows.h"
#include "program_windows_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace trovana;
using trovana::testing::RecordingReporter;

namespace {

// Counts the paints of the paint box.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The sum x1 + x2 at which the working pressure angle of the pair becomes
// zero: inv alfawt = inv alfat + 2 tan alfan (x1 + x2) / (z1 + z2) = 0.
double zeroPressureAngleSum(const GearPairState& s)
{
    return -(s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z) * (std::tan(s.results.pair.alfat) - s.results.pair.alfat) / (2 * std::tan(s.design.alfan));
}

// The picture point (mm) under a paint-box pixel.
QPointF pictureAt(const ViewState& v, QPoint p)
{
    return {(p.x() - v.originX) / v.scale, (v.originY - p.y()) / v.scale};
}

// The rule's text for a length in mm, three decimals.
QString ruleOf(double mm)
{
    return QStringLiteral(" %1 mm ").arg(mm, 0, 'f', 3);
}

}  // namespace

class MainWindowNavigationTest : public trovana::testing::ProgramTest {
    Q_OBJECT

private:
    PaintCounter m_counter;

    QWidget* control(const char* name) const { return m_window->findChild<QWidget*>(name); }
    QWidget* box() const { return m_window->paintBox(); }
    QWindow* window() const { return m_window->windowHandle(); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyPress(window(), key, modifiers); }
    void release(Qt::Key key) { QTest::keyRelease(window(), key); }
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(window(), key, modifiers); }
    void clickZoom() { QTest::mouseClick(control("Button2"), Qt::LeftButton); }
    void click(const char* name) { QTest::mouseClick(control(name), Qt::LeftButton); }

    // The ticks of the timer, one after the other, each followed by the
    // paints it asked for.
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            m_window->navigationTimerTick();
            QCoreApplication::processEvents();
        }
    }

    // Repaints since the last call, after the pending ones are done.
    int repaints()
    {
        QCoreApplication::processEvents();
        const int n = m_counter.paints;
        m_counter.paints = 0;
        return n;
    }

    // Clicks into field n and types over its text.
    void typeInto(Field n, const QString& text)
    {
        QLineEdit* field = m_window->field(n);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    void enterInto(Field n, const QString& text)
    {
        typeInto(n, text);
        QTest::keyClick(m_window->field(n), Qt::Key_Return);
    }

    // No recompute of a pair with x1 = 1300 can solve its mesh: each one
    // says so in a message. Typed into field 4 the value would be refused
    // (the picture would hold back); left in the state of an accepted pair,
    // it makes every recompute that moving the picture causes fail.
    void makeEveryRecomputeFail()
    {
        clickZoom();
        QCOMPARE(m_window->form().inputError(), 0);
        m_state->design.gear(Gear::Pinion).x = 1300;
        m_reporter->clear();
        UserAction action(m_window->form().actions());
        m_window->form().recomputeAndRepaint(action);
        QCOMPARE(m_reporter->count("Impossible gearing parameters"), 1);
        m_reporter->clear();
    }

    // A key held on: the window system repeats it as releases and presses.
    void repeatKey(Qt::Key key, const QString& text = {})
    {
        QTest::simulateEvent(window(), false, key, {}, text, true);
        QTest::simulateEvent(window(), true, key, {}, text, true);
    }

    // recomputePair writes aw afresh: a zero left in it shows that no
    // recompute happened.
    void markRecompute() { m_state->results.mesh.aw = 0; }
    bool recomputed() const { return m_state->results.mesh.aw != 0; }

    // The colouring mode as a user starts it: "Colouring mode" in the
    // appearance window, then a click on the frozen picture, which gives
    // the picture the keys.
    void startColouring()
    {
        click("Button4");
        QVERIFY(QTest::qWaitForWindowExposed(m_windows->appearance()));
        QTest::mouseClick(m_windows->appearance()->colouringToggle(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(m_windows->colouring()));
        QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(m_window->picture().colouringMode());
        QCOMPARE(m_window->focusWidget(), static_cast<QWidget*>(m_window));
    }
    void endColouring()
    {
        QTest::mouseClick(m_windows->colouring()->endButton(), Qt::LeftButton);
        QVERIFY(!m_window->picture().colouringMode());
    }

    // A turn with L or R, a key held for two ticks, or a drag of the
    // picture with the left button.
    void navigate(const QString& input)
    {
        if (input == "L" || input == "R") {
            type(input == "L" ? Qt::Key_L : Qt::Key_R);
        } else if (input == "drag") {
            QTest::mousePress(box(), Qt::LeftButton, {}, QPoint(100, 100));
            QTest::mouseMove(box(), QPoint(130, 80));
            QTest::mouseMove(box(), QPoint(135, 90));
            QTest::mouseRelease(box(), Qt::LeftButton, {}, QPoint(135, 90));
        } else {
            const Qt::Key key = input == "PgUp" ? Qt::Key_PageUp : Qt::Key_Right;
            press(key);
            tick(2);
            release(key);
        }
    }

private slots:
    void init()
    {
        // The ticks are driven by the test, one at a time.
        startProgram([](MainWindow& window) { window.navigationTimer()->stop(); });
        box()->installEventFilter(&m_counter);
        repaints();
    }
    void cleanup()
    {
        endProgram();
    }

    void timerTicksEvery50Milliseconds();
    void heldKeysActOnEveryTick_data();
    void heldKeysActOnEveryTick();
    void keysWaitWhileAControlHasTheFocus();
    void criticalSumStopsTheRedrawAndFocusesX2_data();
    void criticalSumStopsTheRedrawAndFocusesX2();
    void lAndRTurnThePairInMesh();
    void dragMovesThePicture_data();
    void dragMovesThePicture();
    void colouringModeHoldsThePictureStill_data();
    void colouringModeHoldsThePictureStill();
    void dragEndsWithAMessageOrAMoveWithoutButton_data();
    void dragEndsWithAMessageOrAMoveWithoutButton();
    void heldKeyWithAFailingRecomputeShowsOneMessage_data();
    void heldKeyWithAFailingRecomputeShowsOneMessage();
    void keyHeldThroughARealMessageBoxShowsOneBox_data();
    void keyHeldThroughARealMessageBoxShowsOneBox();
    void tapOfANavigationKeyActsOnce_data();
    void tapOfANavigationKeyActsOnce();
    void onlyALeftClickOnThePictureActsAsZoom_data();
    void onlyALeftClickOnThePictureActsAsZoom();
    void windowZoomIsDoneBeforeTheClickLeavesAField();
    void largeModuleKeepsEveryNumberFinite_data();
    void largeModuleKeepsEveryNumberFinite();
    void speedButtonsAreOneGroupThatMayHaveNoneDown();
    void ruleMeasuresBetweenClicks();
    void windowZoomOntoADraggedBand();
    void resizeIsHeldAtTheMinimum();
    void helpWindowShowsWithoutWaiting();
    void f1OpensTheHelpBookAtThePicture();
    void smallPinionOutOfViewIsSaidUntilHome();
};

// The timer runs from the start, every 50 ms, and a key held long enough
// moves the picture by whole steps.
void MainWindowNavigationTest::timerTicksEvery50Milliseconds()
{
    m_window->navigationTimer()->start();
    QVERIFY(m_window->navigationTimer()->isActive());
    QCOMPARE(m_window->navigationTimer()->interval(), 50);
    clickZoom();
    const int start = m_window->view().originX;
    press(Qt::Key_Right);
    QTRY_VERIFY_WITH_TIMEOUT(m_window->view().originX >= start + 80, 2000);
    release(Qt::Key_Right);
    const int stopped = m_window->view().originX;
    QCOMPARE((stopped - start) % 40, 0);
    QTest::qWait(120);
    QCOMPARE(m_window->view().originX, stopped);
}

void MainWindowNavigationTest::heldKeysActOnEveryTick_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<double>("scale");  // 0: the initial view
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<double>("scaleFactor");
    QTest::newRow("rightThreeTicks") << QList<int>{Qt::Key_Right} << 3 << 0.0 << 120 << 0 << 1.0;
    QTest::newRow("rightAndUpDiagonally") << QList<int>{Qt::Key_Right, Qt::Key_Up} << 2 << 0.0 << 80 << -80 << 1.0;
    QTest::newRow("downAndLeft") << QList<int>{Qt::Key_Down, Qt::Key_Left} << 1 << 0.0 << -40 << 40 << 1.0;
    QTest::newRow("pgUpAboveTheLimit") << QList<int>{Qt::Key_PageUp} << 2 << 200000 / 1.1 * 1.001 << 0 << 0 << 1.0;
    QTest::newRow("pgDnAtScaleOne") << QList<int>{Qt::Key_PageDown} << 2 << 1.0 << 0 << 0 << 1.0;
    QTest::newRow("pgUpAndPgDnTogether") << QList<int>{Qt::Key_PageUp, Qt::Key_PageDown} << 3 << 0.0 << 0 << 0 << 1.0;
    // 555 px from the middle: 555 x 1.1 = 610.5 rounds to the even 610, then 610 x 1.1 = 671.
    QTest::newRow("pgUpTwice") << QList<int>{Qt::Key_PageUp} << 2 << 0.0 << 0 << 116 << 1.21;
}

// Held keys act on every tick, several at once; each tick recomputes the
// pair and repaints it, even when the keys change nothing (the scale
// limits, PgUp with PgDn). Released, they stop.
void MainWindowNavigationTest::heldKeysActOnEveryTick()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, ticks);
    QFETCH(double, scale);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(double, scaleFactor);
    clickZoom();
    if (scale > 0)
        m_window->view().scale = scale;
    const ViewState start = m_window->view();
    repaints();

    for (int k : keys)
        press(Qt::Key(k));
    for (int i = 0; i < ticks; ++i) {
        markRecompute();
        tick();
        QVERIFY(recomputed());
        QVERIFY(repaints() > 0);
    }
    QCOMPARE(m_window->view().originX, start.originX + dx);
    QCOMPARE(m_window->view().originY, start.originY + dy);
    QVERIFY(std::abs(m_window->view().scale - start.scale * scaleFactor) <= 1e-12 * start.scale);

    for (int k : keys)
        release(Qt::Key(k));
    QVERIFY(!m_window->navKeyHeld().any());
    markRecompute();
    tick();
    QVERIFY(!recomputed());
    QCOMPARE(repaints(), 0);
    QVERIFY(m_reporter->messages.empty());
}

// The window sees the keys before its controls and passes them on: with the
// focus in a field the keys are typed into it and the picture stays, until
// "&Zoom" takes the focus away. The window coming up gives the focus to
// "Fa&ce", so the keys wait for "&Zoom" from the start.
void MainWindowNavigationTest::keysWaitWhileAControlHasTheFocus()
{
    const ViewState start = m_window->view();
    press(Qt::Key_Right);
    QVERIFY(m_window->navKeyHeld()[NavKey::Right]);
    tick(2);
    QCOMPARE(m_window->view().originX, start.originX);
    release(Qt::Key_Right);
    QVERIFY(!m_window->navKeyHeld()[NavKey::Right]);

    QTest::mouseClick(m_window->field(Field::PinionTeethDrawn), Qt::LeftButton);
    type(Qt::Key_A, Qt::ControlModifier);
    type(Qt::Key_L);
    QCOMPARE(m_window->field(Field::PinionTeethDrawn)->text(), QStringLiteral("l"));
    QCOMPARE(m_state->view.pinionPosition, 1.5);
    type(Qt::Key_A, Qt::ControlModifier);
    type(Qt::Key_2);
    QCOMPARE(m_window->field(Field::PinionTeethDrawn)->text(), QStringLiteral("2"));
    press(Qt::Key_Left);
    tick(2);
    QCOMPARE(m_window->view().originX, start.originX);

    clickZoom();
    // Leaving the field read what was typed into it through the window.
    QCOMPARE(m_state->design.gear(Gear::Pinion).teethDrawn, 2);
    tick();
    QCOMPARE(m_window->view().originX, start.originX - 40);
    release(Qt::Key_Left);
    QVERIFY(m_reporter->messages.empty());
}

void MainWindowNavigationTest::criticalSumStopsTheRedrawAndFocusesX2_data()
{
    QTest::addColumn<int>("key");  // 0: a drag with the mouse
    QTest::newRow("right") << int(Qt::Key_Right);
    QTest::newRow("pgUp") << int(Qt::Key_PageUp);
    QTest::newRow("home") << int(Qt::Key_Home);
    QTest::newRow("drag") << 0;
}

// An external pair with x1 + x2 below the zero-angle sum less 1e-5 is not
// recomputed nor redrawn by navigation; the focus goes to x2 and the keys
// wait there.
void MainWindowNavigationTest::criticalSumStopsTheRedrawAndFocusesX2()
{
    QFETCH(int, key);
    clickZoom();
    m_state->design.gear(Gear::Wheel).x = zeroPressureAngleSum(*m_state) - 1e-5 - 1e-7;
    markRecompute();
    repaints();

    if (key != 0) {
        press(Qt::Key(key));
        tick();
    } else {
        QTest::mousePress(box(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseMove(box(), QPoint(150, 120));
    }
    QVERIFY(!recomputed());
    QCOMPARE(repaints(), 0);
    QCOMPARE(QApplication::focusWidget(), m_window->field(Field::WheelShift));
    QCOMPARE(m_window->form().activeInput(), Field::WheelShift);
    QVERIFY(m_reporter->messages.empty());

    const ViewState after = m_window->view();
    if (key != 0) {
        tick();
        release(Qt::Key(key));
    } else {
        QTest::mouseMove(box(), QPoint(190, 120));
    }
    QCOMPARE(m_window->view().originX, key == 0 ? after.originX + 40 : after.originX);
    QVERIFY(!recomputed());
    if (key == 0) {
        // The field is left for the paint box: x2 is read from its text again.
        m_window->field(Field::WheelShift)->setText(QStringLiteral("0"));
        QTest::mouseRelease(box(), Qt::LeftButton, {}, QPoint(190, 120));
    }
}

// L turns the pair by one rotation step, R back by one; any other character
// only recomputes and repaints. Upper and lower case act alike.
void MainWindowNavigationTest::lAndRTurnThePairInMesh()
{
    clickZoom();
    const double step = m_state->design.drawing.omegaDeg * m_state->design.gear(Gear::Pinion).z / 360;
    QCOMPARE(m_state->design.drawing.omegaPitches, step);
    const double start = m_state->view.pinionPosition;
    const QImage before = m_window->paintBox()->grab().toImage();

    markRecompute();
    type(Qt::Key_L);
    QCOMPARE(m_state->view.pinionPosition, start + step);
    QVERIFY(m_state->view.turnedLeft && m_state->view.turnedSinceStart && m_state->view.zoneStepPending);
    QVERIFY(recomputed());
    QVERIFY(repaints() > 0);
    QVERIFY(m_window->paintBox()->grab().toImage() != before);

    m_state->view.zoneStepPending = false;
    type(Qt::Key_R, Qt::ShiftModifier);
    QVERIFY(std::abs(m_state->view.pinionPosition - start) < 1e-12);
    QVERIFY(!m_state->view.turnedLeft && m_state->view.turnedSinceStart && m_state->view.zoneStepPending);

    type(Qt::Key_R);
    type(Qt::Key_L, Qt::ShiftModifier);
    QVERIFY(std::abs(m_state->view.pinionPosition - start) < 1e-12);

    markRecompute();
    type(Qt::Key_X);
    QVERIFY(recomputed());
    QVERIFY(repaints() > 0);
    QVERIFY(std::abs(m_state->view.pinionPosition - start) < 1e-12);

    // Arrows are no characters: they wait for the tick.
    markRecompute();
    type(Qt::Key_Right);
    QVERIFY(!recomputed());
    QVERIFY(m_reporter->messages.empty());
}

void MainWindowNavigationTest::dragMovesThePicture_data()
{
    QTest::addColumn<int>("inputError");
    QTest::addColumn<bool>("moves");
    QTest::newRow("accepted") << 0 << true;
    QTest::newRow("refusedInput") << 1 << false;
}

// A drag moves the picture with the mouse, through every position it
// passes; while the last input is refused a drag does not start.
void MainWindowNavigationTest::dragMovesThePicture()
{
    QFETCH(int, inputError);
    QFETCH(bool, moves);
    clickZoom();
    m_window->form().setInputError(inputError);
    const ViewState start = m_window->view();
    QTest::mousePress(box(), Qt::RightButton, {}, QPoint(100, 100));
    QCOMPARE(m_window->dragging(), moves);
    markRecompute();
    QTest::mouseMove(box(), QPoint(130, 80));
    QTest::mouseMove(box(), QPoint(135, 90));
    QCOMPARE(recomputed(), moves);
    QCOMPARE(repaints() > 0, moves);
    QTest::mouseRelease(box(), Qt::RightButton, {}, QPoint(135, 90));
    QVERIFY(!m_window->dragging());
    QCOMPARE(m_window->view().originX, start.originX + (moves ? 35 : 0));
    QCOMPARE(m_window->view().originY, start.originY + (moves ? -10 : 0));

    // Moving without a button afterwards moves nothing.
    QTest::mouseMove(box(), QPoint(300, 300));
    QCOMPARE(m_window->view().originX, start.originX + (moves ? 35 : 0));
}

void MainWindowNavigationTest::colouringModeHoldsThePictureStill_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("turns");  // rotation steps to the left
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<double>("scaleFactor");
    QTest::newRow("turnLeft") << "L" << 1 << 0 << 0 << 1.0;
    QTest::newRow("turnRight") << "R" << -1 << 0 << 0 << 1.0;
    QTest::newRow("heldRight") << "Right" << 0 << 80 << 0 << 1.0;
    // Zoomed about the middle of the box, as in heldKeysActOnEveryTick.
    QTest::newRow("heldPgUp") << "PgUp" << 0 << 0 << 116 << 1.21;
    QTest::newRow("drag") << "drag" << 0 << 35 << -10 << 1.0;
}

// The colours are filled into a picture that stays where it is: while the
// colouring mode is on, L and R turn nothing, held keys move and zoom
// nothing on the ticks and a drag moves nothing. Once it ends, the same
// input acts again.
void MainWindowNavigationTest::colouringModeHoldsThePictureStill()
{
    QFETCH(QString, input);
    QFETCH(int, turns);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(double, scaleFactor);
    clickZoom();
    const double step = m_state->design.drawing.omegaPitches;
    startColouring();
    const ViewState start = m_window->view();
    const double position = m_state->view.pinionPosition;

    markRecompute();
    navigate(input);
    QCOMPARE(m_state->view.pinionPosition, position);
    QCOMPARE(m_window->view().originX, start.originX);
    QCOMPARE(m_window->view().originY, start.originY);
    QCOMPARE(m_window->view().scale, start.scale);
    QVERIFY(!recomputed());

    endColouring();
    navigate(input);
    QVERIFY(std::abs(m_state->view.pinionPosition - (position + turns * step)) < 1e-12);
    QCOMPARE(m_window->view().originX, start.originX + dx);
    QCOMPARE(m_window->view().originY, start.originY + dy);
    QVERIFY(std::abs(m_window->view().scale - start.scale * scaleFactor) <= 1e-12 * start.scale);
    QVERIFY(m_reporter->messages.empty());
}

void MainWindowNavigationTest::dragEndsWithAMessageOrAMoveWithoutButton_data()
{
    QTest::addColumn<bool>("failingRecompute");
    QTest::newRow("message during the drag") << true;
    QTest::newRow("release seen elsewhere") << false;
}

// A drag whose move shows a message ends there: the box takes the mouse and
// its release. A drag whose release went to another window ends with the
// first move without a button. Either way the mouse moved on afterwards
// neither moves the picture nor shows anything.
void MainWindowNavigationTest::dragEndsWithAMessageOrAMoveWithoutButton()
{
    QFETCH(bool, failingRecompute);
    if (failingRecompute)
        makeEveryRecomputeFail();
    else
        clickZoom();
    const ViewState start = m_window->view();

    QTest::mousePress(box(), Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(m_window->dragging());
    QTest::mouseMove(box(), QPoint(120, 110));
    QCOMPARE(int(m_reporter->messages.size()), failingRecompute ? 1 : 0);
    QCOMPARE(m_window->dragging(), !failingRecompute);
    QCOMPARE(m_window->view().originX, start.originX + 20);
    if (failingRecompute) {
        // The button is still down, the release has not come yet.
        QTest::mouseMove(box(), QPoint(140, 120));
        QTest::mouseRelease(m_window->field(Field::NormalModule), Qt::LeftButton);
    } else {
        QTest::mouseRelease(m_window->field(Field::NormalModule), Qt::LeftButton);
        QTest::mouseMove(box(), QPoint(140, 120));
    }
    QVERIFY(!m_window->dragging());
    for (QPoint p : {QPoint(200, 200), QPoint(300, 250)})
        QTest::mouseMove(box(), p);
    QCOMPARE(m_window->view().originX, start.originX + 20);
    QCOMPARE(m_window->view().originY, start.originY + 10);
    QCOMPARE(int(m_reporter->messages.size()), failingRecompute ? 1 : 0);
}

void MainWindowNavigationTest::heldKeyWithAFailingRecomputeShowsOneMessage_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("right") << int(Qt::Key_Right) << QString();
    QTest::newRow("pgUp") << int(Qt::Key_PageUp) << QString();
    QTest::newRow("turnLeft") << int(Qt::Key_L) << QStringLiteral("l");
}

// A key held over a pair that no recompute can solve shows its message
// once: the held key is let go, and its repeats neither act nor show the
// message again. Pressed anew, the key acts again.
void MainWindowNavigationTest::heldKeyWithAFailingRecomputeShowsOneMessage()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    makeEveryRecomputeFail();
    const bool character = !text.isEmpty();
    auto act = [&] {
        if (!character)
            tick();
    };

    QTest::simulateEvent(window(), true, key, {}, text, false);
    act();
    QCOMPARE(m_reporter->count("Impossible gearing parameters"), 1);
    QVERIFY(!m_window->navKeyHeld().any());
    const ViewState afterMessage = m_window->view();
    const double position = m_state->view.pinionPosition;

    for (int i = 0; i < 5; ++i) {
        repeatKey(Qt::Key(key), text);
        markRecompute();
        act();
        QVERIFY(!recomputed());
    }
    QCOMPARE(m_reporter->count("Impossible gearing parameters"), 1);
    QVERIFY(!m_window->navKeyHeld().any());
    QCOMPARE(m_window->view().originX, afterMessage.originX);
    QCOMPARE(m_window->view().scale, afterMessage.scale);
    QCOMPARE(m_state->view.pinionPosition, position);

    QTest::simulateEvent(window(), false, key, {}, text, false);
    QTest::simulateEvent(window(), true, key, {}, text, false);
    act();
    QCOMPARE(m_reporter->count("Impossible gearing parameters"), 2);
    QTest::simulateEvent(window(), false, key, {}, text, false);
    QCOMPARE(int(m_reporter->messages.size()), 2);
}

void MainWindowNavigationTest::keyHeldThroughARealMessageBoxShowsOneBox_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("mouse") << QStringLiteral("mouse");
    QTest::newRow("enter") << QStringLiteral("enter");
    QTest::newRow("esc") << QStringLiteral("esc");
}

// The message of a held key in a real box, which takes the focus (and
// with it the window's held keys) while the key stays down: the window
// system repeats the key into the box, the box is answered, the main
// window becomes active again and gets the repeats. However the box is
// answered, no second box comes while the key is down; pressed anew, it
// acts again.
void MainWindowNavigationTest::keyHeldThroughARealMessageBoxShowsOneBox()
{
    QFETCH(QString, answer);
    makeEveryRecomputeFail();
    int boxes = 0;
    bool focusLeftTheWindow = false;
    m_reporter->whileShown = [&](const trovana::testing::RecordedMessage& m) {
        ++boxes;
        QMessageBox box(QMessageBox::Critical, QStringLiteral("  Error !"), QString::fromStdString(m.text),
            QMessageBox::Ok, m_window);
        QTimer::singleShot(0, &box, [&] {
            // As the window manager gives a new window the focus.
            box.activateWindow();
            QTRY_COMPARE(QGuiApplication::focusWindow(), box.windowHandle());
            focusLeftTheWindow = !m_window->navKeyHeld().any();
            QWindow* boxWindow = box.windowHandle();
            for (int i = 0; i < 3; ++i) {
                QTest::simulateEvent(boxWindow, false, Qt::Key_Right, {}, {}, true);
                QTest::simulateEvent(boxWindow, true, Qt::Key_Right, {}, {}, true);
            }
            QAbstractButton* ok = box.button(QMessageBox::Ok);
            if (answer == QLatin1String("mouse"))
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                QTest::keyPress(boxWindow, answer == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Escape);
        });
        box.exec();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    };

    press(Qt::Key_Right);
    tick();
    QCOMPARE(boxes, 1);
    QVERIFY(focusLeftTheWindow);
    // The key of the answer comes up over the main window.
    if (answer != QLatin1String("mouse"))
        release(answer == QLatin1String("enter") ? Qt::Key_Return : Qt::Key_Escape);
    for (int i = 0; i < 20; ++i) {
        repeatKey(Qt::Key_Right);
        tick();
    }
    QCOMPARE(boxes, 1);
    QCOMPARE(m_reporter->count("Impossible gearing parameters"), 1);

    release(Qt::Key_Right);
    press(Qt::Key_Right);
    tick();
    QCOMPARE(boxes, 2);
    release(Qt::Key_Right);
    m_reporter->whileShown = nullptr;
}

void MainWindowNavigationTest::tapOfANavigationKeyActsOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("home") << int(Qt::Key_Home);
    QTest::newRow("right") << int(Qt::Key_Right);
    QTest::newRow("pgUp") << int(Qt::Key_PageUp);
}

// A key pressed and released between two ticks acts once, at the next
// tick, however short the tap; the tick after it does nothing.
void MainWindowNavigationTest::tapOfANavigationKeyActsOnce()
{
    QFETCH(int, key);
    clickZoom();
    ViewState& view = m_window->view();
    // Out of the initial view, so that Home shows.
    view.originX += 400;
    view.scale *= 2;
    const ViewState before = view;
    ViewState once = before;
    navigationTick(once, [&] {
        NavKeys keys;
        keys[*navKeyFor(key)] = true;
        return keys;
    }(), m_state->design, m_state->results, box()->width(), box()->height());
    QVERIFY(once.originX != before.originX || once.scale != before.scale);

    type(Qt::Key(key));
    QCOMPARE(view.originX, before.originX);
    markRecompute();
    tick();
    QVERIFY(recomputed());
    QCOMPARE(view.originX, once.originX);
    QCOMPARE(view.originY, once.originY);
    QCOMPARE(view.scale, once.scale);
    markRecompute();
    tick();
    QVERIFY(!recomputed());
    QCOMPARE(view.originX, once.originX);
}

void MainWindowNavigationTest::onlyALeftClickOnThePictureActsAsZoom_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("zooms");
    QTest::newRow("left") << int(Qt::LeftButton) << true;
    QTest::newRow("right") << int(Qt::RightButton) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false;
}

// A left click on the picture does what "&Zoom" does: the field is left
// and read, the speed buttons appear, the keys reach the picture. Another
// button only drags.
void MainWindowNavigationTest::onlyALeftClickOnThePictureActsAsZoom()
{
    QFETCH(int, button);
    QFETCH(bool, zooms);
    QLineEdit* module = m_window->field(Field::NormalModule);
    typeInto(Field::NormalModule, QStringLiteral("5"));
    QTest::mouseClick(box(), Qt::MouseButton(button), {}, QPoint(200, 200));
    QCOMPARE(control("SpeedButton1")->isVisible(), zooms);
    QCOMPARE(control("SpeedButton2")->isVisible(), zooms);
    QCOMPARE(QApplication::focusWidget(), zooms ? static_cast<QWidget*>(m_window) : module);
    QCOMPARE(m_state->design.mn, zooms ? 5.0 : 4.0);
    QVERIFY(!m_window->dragging());
    QVERIFY(m_reporter->messages.empty());
}

// In window mode a band dragged on the picture is zoomed onto by its
// release; only then does the click take the focus from the field that
// had it, which ends the window mode.
void MainWindowNavigationTest::windowZoomIsDoneBeforeTheClickLeavesAField()
{
    clickZoom();
    click("SpeedButton1");
    QTest::mouseClick(m_window->field(Field::NormalModule), Qt::LeftButton);
    QVERIFY(m_window->windowMode());
    const double scale = m_window->view().scale;

    QTest::mousePress(box(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(box(), QPoint(231, 200));
    QTest::mouseRelease(box(), Qt::LeftButton, {}, QPoint(231, 200));
    QVERIFY(std::abs(m_window->view().scale / scale * 131 - 662) < 1e-3);
    QVERIFY(!m_window->windowMode());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_window));
    QVERIFY(m_reporter->messages.empty());
}

void MainWindowNavigationTest::largeModuleKeepsEveryNumberFinite_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<double>("homeScale");
    // A tooth depth of 2250 mm: 100 pixels.
    QTest::newRow("module1000") << QStringLiteral("1000") << 100 / 2250.0;
    QTest::newRow("module1e6") << QStringLiteral("1e6") << kMinScale;
}

// A module so large that the initial view's tenths of a pixel per mm would
// be 0: Home gives a scale that PgUp can enlarge, and the rule, the labels
// and the fields show finite numbers.
void MainWindowNavigationTest::largeModuleKeepsEveryNumberFinite()
{
    QFETCH(QString, module);
    QFETCH(double, homeScale);
    enterInto(Field::NormalModule, module);
    clickZoom();
    press(Qt::Key_Home);
    tick();
    release(Qt::Key_Home);
    const double home = m_window->view().scale;
    QVERIFY2(std::abs(home - homeScale) <= 1e-9 * homeScale, qPrintable(QString::number(home)));
    press(Qt::Key_PageUp);
    tick();
    release(Qt::Key_PageUp);
    QCOMPARE(m_window->view().scale, home * 1.1);

    click("SpeedButton2");
    QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(box(), QPoint(230, 240));
    QTest::mouseMove(box(), QPoint(260, 280));
    QCOMPARE(m_window->ruleText(), ruleOf(100 / m_window->view().scale));

    auto finite = [](const QString& text) {
        return !text.contains(QLatin1String("inf"), Qt::CaseInsensitive)
            && !text.contains(QLatin1String("nan"), Qt::CaseInsensitive);
    };
    QVERIFY2(finite(m_window->ruleText()), qPrintable(m_window->ruleText()));
    for (const QLabel* label : m_window->findChildren<QLabel*>())
        QVERIFY2(finite(label->text()), qPrintable(label->objectName() + ": " + label->text()));
    for (Field n : allFields())
        QVERIFY2(finite(m_window->field(n)->text()), qPrintable(m_window->field(n)->text()));
    QVERIFY(m_reporter->messages.empty());
}

// "Window " and "Rule" are one group in which at most one is down and both
// may be up; each gives the picture the cross-hair cursor while down.
void MainWindowNavigationTest::speedButtonsAreOneGroupThatMayHaveNoneDown()
{
    clickZoom();
    auto* window = static_cast<QAbstractButton*>(control("SpeedButton1"));
    auto* rule = static_cast<QAbstractButton*>(control("SpeedButton2"));
    const QCursor cross = crossHairCursor();

    struct Step {
        QAbstractButton* button;
        bool windowDown, ruleDown;
    };
    const Step steps[] = {{window, true, false}, {rule, false, true}, {rule, false, false},
                          {rule, false, true},   {window, true, false}, {window, false, false}};
    for (const Step& step : steps) {
        QTest::mouseClick(step.button, Qt::LeftButton);
        QCOMPARE(window->isChecked(), step.windowDown);
        QCOMPARE(rule->isChecked(), step.ruleDown);
        QCOMPARE(m_window->windowMode(), step.windowDown);
        QCOMPARE(m_window->ruleMode(), step.ruleDown);
        const QCursor shown = box()->cursor();
        if (step.windowDown || step.ruleDown) {
            QCOMPARE(shown.shape(), Qt::BitmapCursor);
            QCOMPARE(shown.hotSpot(), cross.hotSpot());
            QCOMPARE(shown.pixmap().toImage(), cross.pixmap().toImage());
        } else {
            QCOMPARE(shown.shape(), Qt::ArrowCursor);
        }
        QCOMPARE(m_window->rubberBand().left, 1);
        QCOMPARE(m_window->rubberBand().bottom, 1);
    }

    // A held navigation key releases both and ends the tools.
    QTest::mouseClick(rule, Qt::LeftButton);
    press(Qt::Key_Down);
    tick();
    release(Qt::Key_Down);
    QVERIFY(!rule->isChecked() && !window->isChecked());
    QVERIFY(!m_window->ruleMode() && !m_window->windowMode());
}

// The first click starts the rule, the length follows the mouse, the second
// click freezes it and the third starts anew. A click without moving
// measures one pixel.
void MainWindowNavigationTest::ruleMeasuresBetweenClicks()
{
    clickZoom();
    click("SpeedButton2");
    QCOMPARE(m_window->ruleText(), QStringLiteral("Use mouse"));
    const double scale = m_window->view().scale;
    QCOMPARE(scale, 11.1);

    QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(200, 200));
    QCOMPARE(m_window->ruleClicks(), 1);
    QCOMPARE(m_window->ruleText(), ruleOf(1 / scale));
    QCOMPARE(m_window->ruleText(), QStringLiteral(" 0.090 mm "));

    QTest::mouseMove(box(), QPoint(203, 204));
    QCOMPARE(m_window->ruleText(), ruleOf(5 / scale));
    QTest::mouseMove(box(), QPoint(260, 280));
    QCOMPARE(m_window->ruleText(), ruleOf(100 / scale));
    QCOMPARE(m_window->rubberBand().right, 260);
    QCOMPARE(m_window->rubberBand().bottom, 280);
    QVERIFY(repaints() > 0);

    QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(260, 280));
    QCOMPARE(m_window->ruleClicks(), 2);
    QTest::mouseMove(box(), QPoint(400, 400));
    QCOMPARE(m_window->ruleText(), ruleOf(100 / scale));
    QCOMPARE(m_window->rubberBand().left, 200);
    QCOMPARE(m_window->rubberBand().right, 260);

    QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(400, 400));
    QCOMPARE(m_window->ruleClicks(), 1);
    QCOMPARE(m_window->rubberBand().left, 400);
    QCOMPARE(m_window->rubberBand().top, 400);
    QCOMPARE(m_window->ruleText(), QStringLiteral(" 0.090 mm "));
    QTest::mouseMove(box(), QPoint(400, 430));
    QCOMPARE(m_window->ruleText(), ruleOf(30 / scale));

    // The measuring never moves the picture.
    QCOMPARE(m_window->view().scale, 11.1);
    QVERIFY(m_reporter->messages.empty());
}

// A band dragged in window mode is zoomed onto: its middle goes to the
// middle of the box and it just fits. A band of one pixel does not zoom but
// is collapsed all the same.
void MainWindowNavigationTest::windowZoomOntoADraggedBand()
{
    clickZoom();
    click("SpeedButton1");
    const ViewState start = m_window->view();

    QTest::mousePress(box(), Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(m_window->rubberBandActive());
    QTest::mouseMove(box(), QPoint(101, 200));
    QCOMPARE(m_window->rubberBand().right, 101);
    QTest::mouseRelease(box(), Qt::LeftButton, {}, QPoint(101, 200));
    QCOMPARE(m_window->view().scale, start.scale);
    QCOMPARE(m_window->view().originX, start.originX);
    QCOMPARE(m_window->view().originY, start.originY);
    const RubberBand collapsed = m_window->rubberBand();
    QCOMPARE(QRect(QPoint(collapsed.left, collapsed.top), QPoint(collapsed.right, collapsed.bottom)),
             QRect(QPoint(101, 200), QPoint(101, 200)));
    QVERIFY(!m_window->rubberBandActive());
    QTest::mouseMove(box(), QPoint(300, 300));
    QCOMPARE(m_window->rubberBand().right, 101);

    // 131 x 100 pixels: the width fills the 662 pixels of the box.
    QTest::mousePress(box(), Qt::LeftButton, {}, QPoint(231, 200));
    QTest::mouseMove(box(), QPoint(180, 150));
    QTest::mouseMove(box(), QPoint(100, 100));
    QTest::mouseRelease(box(), Qt::LeftButton, {}, QPoint(100, 100));
    const ViewState& zoomed = m_window->view();
    const double f = zoomed.scale / start.scale;
    QVERIFY(std::abs(131 * f - 662) < 1e-3);
    QVERIFY(100 * f < 545);
    const QPointF middle = pictureAt(start, QPoint(165, 150));
    const QPoint now = toPixel(zoomed, middle.x(), middle.y());
    QVERIFY(std::abs(now.x() - 331) <= 1 && std::abs(now.y() - 272) <= 1);
    QVERIFY(control("SpeedButton1")->isVisible());
    QVERIFY(m_window->windowMode());
    QVERIFY(m_reporter->messages.empty());
}

// The outer size is held at 813 x 634 at least; the paint box and the
// bottom row follow the size, the picture bitmap follows the paint box,
// and the view stays as it was.
void MainWindowNavigationTest::resizeIsHeldAtTheMinimum()
{
    const QSize frame = m_window->frameGeometry().size() - m_window->size();
    const ViewState start = m_window->view();
    auto resizeOuter = [&](QSize outer) {
        m_window->resize(outer - frame);
        QCoreApplication::processEvents();
    };
    auto top = [&](const char* name) { return control(name)->y(); };
    // "Export outline…" lies below "Tool" and inside the window.
    auto exportFits = [&] {
        const QRect button = control("outlineExportButton")->geometry();
        return button.top() > control("Button9")->geometry().bottom() && button.bottom() < m_window->height();
    };

    resizeOuter({1000, 800});
    QCOMPARE(m_window->frameGeometry().size(), QSize(1000, 800));
    QCOMPARE(box()->size(), QSize(849, 718));
    QCOMPARE(m_window->paintBox()->renderPicture().size(), QSize(849, 718));
    QCOMPARE(top("Label39"), 734);
    QCOMPARE(top("Label43"), 742);
    QCOMPARE(top("Label47"), 732);
    QCOMPARE(top("Button9"), 732);
    QCOMPARE(top("outlineExportButton"), 756);
    QVERIFY(exportFits());
    QCOMPARE(top("GroupBox1"), 727);
    QCOMPARE(m_window->view().originX, start.originX);
    QCOMPARE(m_window->view().originY, start.originY);
    QCOMPARE(m_window->view().scale, start.scale);

    resizeOuter({600, 400});
    QCOMPARE(m_window->frameGeometry().size(), QSize(813, 634));
    QCOMPARE(box()->size(), QSize(662, 547));
    QCOMPARE(m_window->paintBox()->renderPicture().size(), QSize(662, 547));
    QCOMPARE(top("Label39"), 562);
    QCOMPARE(top("Label48"), 570);
    QCOMPARE(top("Button9"), 561);
    QCOMPARE(top("outlineExportButton"), 585);
    QVERIFY(exportFits());
    QCOMPARE(top("GroupBox1"), 556);
    QCOMPARE(m_window->view().originY, start.originY);
}

// "&Help" shows the help window, created hidden after the main window, and
// does not wait for it: the main window goes on taking clicks and keys.
// Esc closes it.
void MainWindowNavigationTest::helpWindowShowsWithoutWaiting()
{
    HelpWindow* help = m_windows->help();
    QVERIFY(help);
    QVERIFY(!help->isVisible());
    QCOMPARE(help->windowTitle(), QStringLiteral("Help"));
    QVERIFY(help->isWindow());

    // A key held when the help window comes up is let go there: the main
    // window does not go on moving the picture by itself.
    clickZoom();
    press(Qt::Key_Right);
    click("Button3");
    QVERIFY(help->isVisible());
    QVERIFY(!help->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(help));
    QTest::keyRelease(help, Qt::Key_Right);
    QVERIFY(!m_window->navKeyHeld().any());

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    clickZoom();
    press(Qt::Key_Right);
    tick();
    release(Qt::Key_Right);
    QCOMPARE(m_window->view().originX, 331 + 40);

    help->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    click("Button3");
    QVERIFY(help->isVisible());
    QCOMPARE(m_windows->help(), help);
}

// F1 over the main window, with the focus on the picture or in a field,
// opens the help book at the page of the picture and its keys.
void MainWindowNavigationTest::f1OpensTheHelpBookAtThePicture()
{
    for (bool inField : {false, true}) {
        if (inField)
            QTest::mouseClick(m_window->field(Field::PinionTeeth), Qt::LeftButton);
        else
            clickZoom();
        QTest::keyClick(window(), Qt::Key_F1);
        HelpBookWindow* book = m_windows->helpBook();
        QVERIFY(book);
        QVERIFY(book->isVisible());
        QCOMPARE(book->browser()->source(), HelpBookWindow::topicUrl(2));
        QVERIFY(book->browser()->toPlainText().contains(QStringLiteral("press Home to see the pair again")));
        book->close();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }
    QVERIFY(m_reporter->messages.empty());
}

// z1 = 8 in the view of the default pair leaves every tooth below the
// picture: its top line says how to see the pair again, and after a click
// on the picture and Home the teeth are back and the line is gone.
void MainWindowNavigationTest::smallPinionOutOfViewIsSaidUntilHome()
{
    auto hintPixels = [&] {
        const QImage picture = box()->grab().toImage();
        int light = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < picture.width() / 2; ++x)
                light += QColor(picture.pixel(x, y)).lightness() > 160;
        return light;
    };
    QCOMPARE(hintPixels(), 0);
    enterInto(Field::PinionTeeth, QStringLiteral("8"));
    QVERIFY(m_reporter->messages.empty());
    QVERIFY(hintPixels() > 50);

    QTest::mouseClick(box(), Qt::LeftButton, {}, QPoint(300, 300));
    type(Qt::Key_Home);
    tick();
    QCOMPARE(hintPixels(), 0);
    QVERIFY(m_reporter->messages.empty());
}

QTEST_MAIN(MainWindowNavigationTest)
#include "main_window_navigation_test.moc"
