// The main window driven as a user drives it, for what only its widgets
// show: the focus really moving (a click, Tab, Enter), a message box during
// a focus change, the press on "&End", the window coming back, the
// controls' names and places, and the rules' texts on the real widgets.
// What each field accepts and refuses is tested on the form.

#include "ui/main_window.h"

#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "support/counting_window_host.h"
#include "support/recording_dialog_views.h"
#include "support/recording_reporter.h"
#include "ui/paint_box.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace trovana;
using trovana::testing::CountingWindowHost;
using trovana::testing::RecordingReporter;
using trovana::testing::RecordingStartingPositionView;

namespace {

constexpr double kDeg = kPi / 180;

// A reporter whose messages behave like real message boxes as far as the
// focus is concerned: a window of its own becomes active while the message
// is "shown" and goes away again, without waiting for anybody.
class FocusStealingReporter : public RecordingReporter {
public:
    // Messages during which the box really held the focus.
    int focusTaken = 0;

protected:
    void showMessage(Caption caption, std::string_view text) override
    {
        RecordingReporter::showMessage(caption, text);
        QWidget* previous = QApplication::activeWindow();
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(captionText(caption).data()),
                        QString::fromUtf8(text.data(), qsizetype(text.size())));
        box.show();
        box.activateWindow();
        if (QTest::qWaitForWindowActive(&box, 2000) && QApplication::focusWidget()
            && QApplication::focusWidget()->window() == &box)
            ++focusTaken;
        box.close();
        // The window system gives the activation back to the window below.
        if (previous)
            previous->activateWindow();
        QCoreApplication::processEvents();
    }
};

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GearPairState> m_state;
    std::unique_ptr<RecordingReporter> m_reporter;
    std::unique_ptr<CountingWindowHost> m_host;
    // The starting position dialog's rules, for a test that attaches them.
    std::unique_ptr<RecordingStartingPositionView> m_startingView;
    std::unique_ptr<MainWindow> m_window;

    void open(std::unique_ptr<RecordingReporter> reporter = std::make_unique<RecordingReporter>())
    {
        m_window.reset();
        m_state = std::make_unique<GearPairState>();
        m_reporter = std::move(reporter);
        m_host = std::make_unique<CountingWindowHost>();
        m_startingView = std::make_unique<RecordingStartingPositionView>();
        m_host->state = m_state.get();
        m_window = std::make_unique<MainWindow>(*m_state, m_reporter.get(), m_host.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    QLineEdit* field(Field f) const { return m_window->field(f); }
    QString labelText(const char* name) const { return m_window->findChild<QLabel*>(name)->text(); }
    template <class W = QWidget>
    W* control(const char* name) const
    {
        return m_window->findChild<W*>(name);
    }

    // Clicks into a field, selects its text and types over it.
    void type(Field n, const QString& text)
    {
        QTest::mouseClick(field(n), Qt::LeftButton);
        QTest::keyClick(field(n), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field(n), text);
    }
    void enter(Field n, const QString& text)
    {
        type(n, text);
        QTest::keyClick(field(n), Qt::Key_Return);
    }
    // Leaves the field that has the focus for another one, with the mouse.
    void clickInto(Field n) { QTest::mouseClick(field(n), Qt::LeftButton); }
    QWidget* focused() const { return QApplication::focusWidget(); }

    // Left button down and up on a control through the native window, as
    // the window system delivers it (the press is seen before the focus moves).
    void pressOnWindow(QWidget* control)
    {
        QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {}, control->mapTo(m_window.get(), control->rect().center()));
    }
    void releaseOnWindow(QPoint formPoint)
    {
        QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, formPoint);
    }

private slots:
    void init() { open(); }
    void cleanup() { m_window.reset(); }

    void startsWithTheDefaultPair();
    void controlsHaveTheirNamesAndPlaces_data();
    void controlsHaveTheirNamesAndPlaces();
    void refusedAngleIsReadAgainOnLeaving();
    void refusedAngleTypedBackIsRead_data();
    void refusedAngleTypedBackIsRead();
    void backlashOpensItsDialogOnceOnEnter();
    void maxButtonsGiveTheLargestRootRadius_data();
    void maxButtonsGiveTheLargestRootRadius();
    void endPressSkipsTheValidation();
    void endPressDraggedAwayLeavesValidationOn();
    void zoomAndFaceMoveTheFocus();
    void notationButtonsChangedByCodeActAsClicked();
    void rulesWriteIntoTheWidgets();
    void messageBoxDuringFocusLossValidatesOnce();
    void placedOnceOnTheFirstShow_data();
    void placedOnceOnTheFirstShow();
    void comingBackFromAnotherWindow_data();
    void comingBackFromAnotherWindow();
};

void MainWindowTest::startsWithTheDefaultPair()
{
    const char* startTexts[] = {"25",   "47",      "4",       "0.0000",  "0.0000", "0.0000°", "20.0000°",
                                "1",    "1",       "0.25",    "0.25",    "0.38",   "0.38",    "108.000",
                                "196.000", "1.0000°", "10",  "15",      "3",      "3",       "0"};
    for (Field f : allFields())
        QCOMPARE(field(f)->text(), QString::fromUtf8(startTexts[fieldIndex(f)]));

    // Contact between the two tip circles of the standard pair z1 = 25,
    // z2 = 47, m = 4, alfa = 20 deg, a = 144.
    const double alfa = 20 * kDeg;
    const double db1 = 100 * std::cos(alfa), db2 = 188 * std::cos(alfa);
    const double contact = (std::sqrt(108.0 * 108 - db1 * db1) + std::sqrt(196.0 * 196 - db2 * db2)) / 2 - 144 * std::sin(alfa);
    const double epsilon = contact / (kPi * 4 * std::cos(alfa));
    QCOMPARE(labelText("Label39"), QStringLiteral("a = 144.0000 [mm]"));
    QCOMPARE(labelText("Label45"), QStringLiteral("= 20.0000 [°]"));
    QCOMPARE(labelText("Label49"), QString::fromStdString("= " + formatFixed(epsilon, 6, 4)));

    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(m_window->objectName(), QStringLiteral("TForm1"));
    QCOMPARE(m_window->form().activeInput(), Field::PinionTeethDrawn);
    // The window, once active, gives the focus to "Fa&ce".
    QCOMPARE(focused(), control("Button4"));
    QVERIFY(!control("Button6")->isVisible());
    QVERIFY(!control("Shape1")->isVisible());
    QVERIFY(!control("SpeedButton1")->isVisible());
    QVERIFY(!control("SpeedButton2")->isVisible());
    QVERIFY(control<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(!(m_state->design.drawing.notation == AngleNotation::Dms));

    // A tooth depth (9 mm) fills about 100 pixels; the pitch point is in the
    // middle of the 662 x 545 paint box.
    QCOMPARE(m_window->view().scale, 11.1);
    QCOMPARE(m_window->view().originX, 331);
    QCOMPARE(m_window->view().originY, 555 + 272);
    QCOMPARE(QString::fromStdString(m_window->form().infoText()).left(5), QStringLiteral("     "));
    QVERIFY(m_window->form().infoText().size() > 5);
}

void MainWindowTest::controlsHaveTheirNamesAndPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Edit1") << "Edit1" << QRect(64, 7, 60, 21) << "";
    QTest::newRow("Edit21") << "Edit21" << QRect(64, 282, 60, 21) << "";
    QTest::newRow("Edit14") << "Edit14" << QRect(64, 303, 60, 21) << "";
    QTest::newRow("Edit20") << "Edit20" << QRect(64, 430, 60, 21) << "";
    QTest::newRow("PaintBox1") << "PaintBox1" << QRect(130, 7, 662, 545) << "";
    QTest::newRow("Shape1") << "Shape1" << QRect(57, 72, 5, 39) << "";
    QTest::newRow("Button1") << "Button1" << QRect(64, 564, 49, 25) << "&End";
    QTest::newRow("Button2") << "Button2" << QRect(64, 458, 49, 25) << "&Zoom";
    QTest::newRow("Button3") << "Button3" << QRect(9, 564, 48, 25) << "&Help";
    QTest::newRow("Button4") << "Button4" << QRect(5, 458, 48, 25) << "Fa&ce";
    QTest::newRow("Button5") << "Button5" << QRect(8, 529, 105, 24) << "&Pinion position";
    QTest::newRow("Button6") << "Button6" << QRect(21, 29, 38, 20) << "&Fellow";
    QTest::newRow("Button7") << "Button7" << QRect(36, 244, 26, 15) << "Max";
    QTest::newRow("Button8") << "Button8" << QRect(36, 265, 26, 15) << "Max";
    QTest::newRow("Button9") << "Button9" << QRect(699, 561, 79, 23) << "Tool";
    QTest::newRow("SpeedButton1") << "SpeedButton1" << QRect() << "Window ";
    QTest::newRow("SpeedButton2") << "SpeedButton2" << QRect() << "Rule";
    QTest::newRow("RadioButton1") << "RadioButton1" << QRect() << "DEC";
    QTest::newRow("RadioButton2") << "RadioButton2" << QRect() << "DMS";
}

void MainWindowTest::controlsHaveTheirNamesAndPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    QFETCH(QString, caption);
    auto* w = m_window->findChild<QWidget*>(name);
    QVERIFY(w);
    if (!place.isNull())
        QCOMPARE(w->geometry(), place);
    if (!caption.isEmpty())
        QCOMPARE(qobject_cast<QAbstractButton*>(w)->text(), caption);
}

void MainWindowTest::refusedAngleIsReadAgainOnLeaving()
{
    enter(Field::HelixAngle, "-5");
    QCOMPARE(int(m_reporter->messages.size()), 1);
    // The focus came back to the field; it is not entered anew, so leaving
    // it unchanged reads the refused text again.
    clickInto(Field::RotationStep);
    QCOMPARE(int(m_reporter->messages.size()), 2);
    QCOMPARE(focused(), field(Field::HelixAngle));
    type(Field::HelixAngle, "5");
    QTest::keyClick(field(Field::HelixAngle), Qt::Key_Tab);
    QCOMPARE(int(m_reporter->messages.size()), 2);
    QCOMPARE(focused(), field(Field::PressureAngle));
    QCOMPARE(m_window->form().activeInput(), Field::PressureAngle);
    QCOMPARE(field(Field::HelixAngle)->text(), QStringLiteral("5°"));
    QCOMPARE(m_state->design.beta, 5 * kDeg);
}

void MainWindowTest::refusedAngleTypedBackIsRead_data()
{
    QTest::addColumn<bool>("undo");
    QTest::newRow("typed back") << false;
    QTest::newRow("undone with Ctrl+Z") << true;
}

// The flank angle 0 is refused and stored; the text the field had on
// entry, typed back or undone to, is read when the field is left: 20
// degrees are stored again and the pair is applied, so the picture returns.
void MainWindowTest::refusedAngleTypedBackIsRead()
{
    QFETCH(bool, undo);
    type(Field::PressureAngle, "0");
    QTest::keyClick(field(Field::PressureAngle), Qt::Key_Tab);
    QCOMPARE(int(m_reporter->messages.size()), 1);
    QCOMPARE(focused(), field(Field::PressureAngle));
    QCOMPARE(m_state->design.alfanDeg, 0.0);
    QCOMPARE(m_window->form().inputError(), 1);

    if (undo) {
        QTest::keyClick(field(Field::PressureAngle), Qt::Key_Z, Qt::ControlModifier);
    } else {
        QTest::keyClick(field(Field::PressureAngle), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field(Field::PressureAngle), QStringLiteral("20.0000°"));
    }
    QCOMPARE(field(Field::PressureAngle)->text(), QStringLiteral("20.0000°"));
    QTest::keyClick(field(Field::PressureAngle), Qt::Key_Tab);
    QCOMPARE(int(m_reporter->messages.size()), 1);
    QCOMPARE(focused(), field(Field::PinionAddendum));
    QCOMPARE(m_state->design.alfanDeg, 20.0);
    QCOMPARE(m_state->design.alfan, 20 * kDeg);
    QCOMPARE(m_window->form().inputError(), 0);
    QCOMPARE(labelText("Label39"), QStringLiteral("a   = 144.0000 [mm]"));
}

void MainWindowTest::backlashOpensItsDialogOnceOnEnter()
{
    enter(Field::PinionShift, "0.2");
    enter(Field::Backlash, "0.1");
    QCOMPARE(m_host->backlashDialogs, 1);
    QVERIFY(!m_state->results.backlash.noBacklashBase);
    QCOMPARE(m_state->design.backlash.xNoBacklash[Gear::Pinion], 0.2);
    // The focus loss after the dialog does not open it again.
    clickInto(Field::RotationStep);
    QCOMPARE(m_host->backlashDialogs, 1);
    // Leaving the field with a new value opens it on leaving.
    type(Field::Backlash, "0.2");
    clickInto(Field::RotationStep);
    QCOMPARE(m_host->backlashDialogs, 2);
    QVERIFY(m_reporter->messages.empty());
}

void MainWindowTest::maxButtonsGiveTheLargestRootRadius_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Field>("n");
    // (pi/4 - tan alfa * 1.25) cos alfa / (1 - sin alfa): the crest radius at
    // which the two roundings of a 1.25 deep 20 degree tool meet.
    const double alfa = 20 * kDeg;
    const double limit = (kPi / 4 - std::tan(alfa) * 1.25) * std::cos(alfa) / (1 - std::sin(alfa));
    QTest::addColumn<double>("limit");
    QTest::newRow("pinion") << "Button7" << Field::PinionRootRadius << limit;
    QTest::newRow("wheel") << "Button8" << Field::WheelRootRadius << limit;
}

void MainWindowTest::maxButtonsGiveTheLargestRootRadius()
{
    QFETCH(QString, button);
    QFETCH(Field, n);
    QFETCH(double, limit);
    QTest::mouseClick(m_window->findChild<QWidget*>(button), Qt::LeftButton);
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(field(n)->text(), QString::fromStdString(formatFixed(limit, 7, 4)));
    const GearDesign& gear = m_state->design.gear(n == Field::PinionRootRadius ? Gear::Pinion : Gear::Wheel);
    const double rof = gear.rof;
    // The field was read back, so the radius is what it shows.
    QCOMPARE(rof, std::round(limit * 1e4) / 1e4);
    QCOMPARE(gear.tool.rhoaP0, rof);
    QCOMPARE(focused(), m_window->findChild<QWidget*>(button));
    QVERIFY(labelText("Label39").startsWith(QStringLiteral("a   = ")));
}

void MainWindowTest::endPressSkipsTheValidation()
{
    type(Field::NormalModule, "abc");
    auto* end = control("Button1");
    pressOnWindow(end);
    QVERIFY(m_window->form().endPressed());
    QCOMPARE(focused(), end);
    QVERIFY(m_reporter->messages.empty());
    releaseOnWindow(end->mapTo(m_window.get(), end->rect().center()));
    QCOMPARE(m_host->terminated, 1);
}

// Pressing "&End" and letting go elsewhere ends nothing; the fields must
// still be read afterwards.
void MainWindowTest::endPressDraggedAwayLeavesValidationOn()
{
    type(Field::NormalModule, "abc");
    auto* end = control("Button1");
    pressOnWindow(end);
    releaseOnWindow(QPoint(400, 300));
    QCOMPARE(m_host->terminated, 0);
    QVERIFY(!m_window->form().endPressed());
    type(Field::NormalModule, "abc");
    clickInto(Field::RotationStep);
    QCOMPARE(m_reporter->count("Invalid input of normal module mn."), 1);
}

void MainWindowTest::zoomAndFaceMoveTheFocus()
{
    type(Field::NormalModule, "5");
    QTest::mouseClick(control("Button2"), Qt::LeftButton);
    // Leaving the field for "&Zoom" read it.
    QCOMPARE(m_state->design.mn, 5.0);
    QVERIFY(control("SpeedButton1")->isVisible());
    QVERIFY(control("SpeedButton2")->isVisible());
    QCOMPARE(focused(), m_window.get());

    QTest::mouseClick(control("SpeedButton2"), Qt::LeftButton);
    QVERIFY(m_window->ruleMode());
    QTest::mouseClick(control("Button4"), Qt::LeftButton);
    QVERIFY(!control("SpeedButton1")->isVisible());
    QVERIFY(!m_window->ruleMode());
    QCOMPARE(m_host->appearance, 1);
    QCOMPARE(m_window->form().activeInput(), Field::RotationStep);
    QCOMPARE(focused(), field(Field::RotationStep));

    // "Tool" no longer shows the zone of contact: the starting position
    // dialog's "Show zone of contact" is unchecked.
    StartingPositionForm& start = m_window->forms().attachStartingPosition(*m_startingView);
    start.setZoneShown(true);
    QVERIFY(m_state->design.start.showZone);
    QTest::mouseClick(control("Button9"), Qt::LeftButton);
    QVERIFY(!m_state->design.start.showZone);
    QVERIFY(!start.zoneShown());
    QCOMPARE(m_startingView->zoneBoxUnchecks, 1);
    QCOMPARE(m_host->toolDialogs, 1);
    QTest::mouseClick(control("Button5"), Qt::LeftButton);
    QCOMPARE(m_host->startPosition, 1);
    QVERIFY(m_reporter->messages.empty());
}

// Boxes that take the focus away while a field is being left must not run
// the validation twice, nor lose the field's focus.
void MainWindowTest::messageBoxDuringFocusLossValidatesOnce()
{
    open(std::make_unique<FocusStealingReporter>());
    type(Field::NormalModule, "-1");
    clickInto(Field::RotationStep);
    QTest::qWait(50);
    QCOMPARE(int(m_reporter->messages.size()), 1);
    QCOMPARE(static_cast<FocusStealingReporter&>(*m_reporter).focusTaken, 1);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(focused(), field(Field::NormalModule));
    QCOMPARE(m_window->form().activeInput(), Field::NormalModule);

    type(Field::NormalModule, "-2");
    QTest::keyClick(field(Field::NormalModule), Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(int(m_reporter->messages.size()), 2);
    QTRY_COMPARE(focused(), field(Field::NormalModule));

    type(Field::NormalModule, "5");
    clickInto(Field::RotationStep);
    QTest::qWait(50);
    QCOMPARE(int(m_reporter->messages.size()), 2);
    QTRY_COMPARE(focused(), field(Field::RotationStep));
    QCOMPARE(m_state->design.mn, 5.0);
}

void MainWindowTest::placedOnceOnTheFirstShow_data()
{
    QTest::addColumn<bool>("framed");
    QTest::newRow("framed") << true;
    // As without a window manager: the frame has no sides at all.
    QTest::newRow("without a frame") << false;
}

// The window comes up 813 x 634, centred on the screen. Resized and moved
// by the user, it stays where the user put it whenever it is shown or
// activated again, also without a frame around it.
void MainWindowTest::placedOnceOnTheFirstShow()
{
    QFETCH(bool, framed);
    m_window.reset();
    m_window = std::make_unique<MainWindow>(*m_state, m_reporter.get(), m_host.get());
    m_window->setWindowFlag(Qt::FramelessWindowHint, !framed);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(m_window->frameGeometry() == m_window->geometry(), !framed);

    const QRect available = m_window->screen()->availableGeometry();
    QCOMPARE(m_window->frameGeometry().size(), QSize(813, 634));
    // The platform may keep a window that is larger than its screen a few
    // pixels further in.
    QVERIFY((m_window->frameGeometry().center() - available.center()).manhattanLength() <= 4);

    const QRect placed(QPoint(40, 30), QSize(1000, 800));
    m_window->setGeometry(placed);
    QTRY_COMPARE(m_window->geometry(), placed);
    for (int round = 0; round < 2; ++round) {
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        other.close();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QCoreApplication::processEvents();
        QCOMPARE(m_window->geometry(), placed);
    }
    m_window->hide();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QCOMPARE(m_window->geometry(), placed);
    QVERIFY(m_reporter->messages.empty());
}

void MainWindowTest::comingBackFromAnotherWindow_data()
{
    QTest::addColumn<bool>("clickIntoField");
    QTest::newRow("activated by the window system") << false;
    QTest::newRow("activated by a click into a field") << true;
}

// Coming back from another window of the program puts the focus on "Fa&ce",
// unless the click that brought the window back went into a field.
void MainWindowTest::comingBackFromAnotherWindow()
{
    QFETCH(bool, clickIntoField);
    type(Field::NormalModule, "5");
    QWidget dialog;
    dialog.setWindowTitle(QStringLiteral("Setting of the graphical appearance"));
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    if (clickIntoField)
        clickInto(Field::WheelTeeth);
    dialog.close();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(focused(), clickIntoField ? static_cast<QWidget*>(field(Field::WheelTeeth)) : control("Button4"));
    // Either way the module was left and read.
    QCOMPARE(m_state->design.mn, 5.0);
    QCOMPARE(m_window->form().activeInput(), clickIntoField ? Field::WheelTeeth : Field::NormalModule);
    QVERIFY(m_reporter->messages.empty());
}

// Changed by code, a notation button acts as if clicked.
void MainWindowTest::notationButtonsChangedByCodeActAsClicked()
{
    enter(Field::HelixAngle, "20.999999");
    control<QRadioButton>("RadioButton2")->setChecked(true);
    QVERIFY((m_state->design.drawing.notation == AngleNotation::Dms));
    QCOMPARE(field(Field::HelixAngle)->text(), QStringLiteral("21° 0'"));
    QCOMPARE(field(Field::RotationStep)->text(), QStringLiteral("1°0' 0\""));
    control<QRadioButton>("RadioButton1")->setChecked(true);
    QVERIFY(!(m_state->design.drawing.notation == AngleNotation::Dms));
    QCOMPARE(field(Field::HelixAngle)->text(), QStringLiteral("21.0000°"));
    QVERIFY(m_reporter->messages.empty());
}

// The texts and the visibility the rules write reach the real fields,
// labels and buttons.
void MainWindowTest::rulesWriteIntoTheWidgets()
{
    enter(Field::PinionShift, "0.2");
    enter(Field::WheelTeeth, "-47");
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(field(Field::PinionShift)->text(), QStringLiteral("0.0000"));
    QCOMPARE(field(Field::WheelTipDiameter)->text(), QStringLiteral("-180.000"));
    QVERIFY(control("Button6")->isVisible());
    QCOMPARE(labelText("Label39"), QStringLiteral("a   = -44.0000 [mm]"));
    auto* label = m_window->findChild<QLabel*>("Label39");
    QCOMPARE(label->size(), label->sizeHint());
    QCOMPARE(focused(), field(Field::WheelTeeth));
    enter(Field::WheelTeeth, "47");
    QVERIFY(!control("Button6")->isVisible());
    QVERIFY(m_reporter->messages.empty());
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
