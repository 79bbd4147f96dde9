// The starting position dialog driven as a user drives it, beside the real
// main window: "&Pinion position" shows it without waiting, the positions
// turn the pair, the zone box grows the window, the face width is read on
// Enter, "&Colour" repaints the zone at once, Esc, "E&sc" and "O&K" close
// it, and L and R move the zone's lines until the dialog is active again.

#include "ui/starting_position_dialog.h"

#include "model/gear_pair_state.h"
#include "picture/pixel_probe.h"
#include "support/recording_reporter.h"
#include "ui/main_window.h"
#include "ui/paint_box.h"
#include "ui/program_windows.h"
#include "program_windows_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace trovana;
using trovana::testing::countColour;
using trovana::testing::RecordingReporter;

namespace {

const QColor kAqua(0, 255, 255);
const QColor kWhite(255, 255, 255);

}  // namespace

class StartingPositionDialogTest : public trovana::testing::ProgramTest {
    Q_OBJECT

private:
    StartingPositionDialog* dialog() const { return m_windows->startingPosition(); }
    template <class Widget = QWidget>
    Widget* inDialog(const char* name) const
    {
        return dialog()->findChild<Widget*>(QString::fromLatin1(name));
    }
    QString label(const char* name) const { return inDialog<QLabel>(name)->text(); }
    QImage picture() const
    {
        QCoreApplication::processEvents();
        return m_window->paintBox()->bitmap();
    }

    // "&Pinion position" clicked in the main window, which the user brings to
    // the front first when the closed dialog left no window active.
    void openDialog()
    {
        if (QApplication::activeWindow() != m_window) {
            m_window->activateWindow();
            waitUntilActive(m_window);
        }
        QTest::mouseClick(m_window->findChild<QWidget*>("Button5"), Qt::LeftButton);
        waitUntilActive(dialog());
    }
    // The widgets learn of an activation after the platform window.
    static void waitUntilActive(QWidget* window)
    {
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTRY_COMPARE(QApplication::activeWindow(), window);
    }
    void clickPosition(TeethPosition position)
    {
        QTest::mouseClick(dialog()->positionButton(position), Qt::LeftButton, {}, QPoint(6, 10));
    }
    void enterFaceWidth(const QString& text)
    {
        QLineEdit* field = dialog()->faceWidthField();
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

private slots:
    void init()
    {
        // The ticks are driven by the test, one at a time.
        startProgram([](MainWindow& window) { window.navigationTimer()->stop(); });
    }
    void cleanup()
    {
        endProgram();
    }

    void opensWithoutWaitingBesideTheMainWindow();
    void positionsTurnThePair();
    void zoneBoxGrowsTheWindowAndMovesTheDefaultButton();
    void faceWidthRefusedLeavesThePictureEmpty_data();
    void faceWidthRefusedLeavesThePictureEmpty();
    void colourRepaintsTheZoneAtOnce();
    void escEscAndOkCloseIt();
    void turningMovesTheLinesUntilTheDialogIsActiveAgain();
    void mainWindowInputWhileVisible();
};

void StartingPositionDialogTest::opensWithoutWaitingBesideTheMainWindow()
{
    QVERIFY(dialog());
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(dialog()->objectName(), QStringLiteral("TForm3"));
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Defining of starting position of pinion"));
    openDialog();
    QVERIFY(dialog()->isVisible());
    QVERIFY(!dialog()->isModal());
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(dialog()->frameGeometry().height(), 210);
    QCOMPARE(label("Label13"), QStringLiteral("-14.4000°"));
    QCOMPARE(label("Label14"), QStringLiteral("-11.7583°"));
    QCOMPARE(label("Label15"), QStringLiteral(" 9.5314°"));
    QCOMPARE(dialog()->faceWidthField()->text(), QStringLiteral("40.000"));
    QVERIFY(!dialog()->faceWidthField()->isEnabled());
    QVERIFY(!inDialog("Button3")->isEnabled());
    QVERIFY(inDialog<QPushButton>("Button1")->isDefault());
    for (const char* name : {"RadioGroup1", "Label9", "Label1", "Label2", "Label3", "Label4", "Label5", "Label6",
                             "Label7", "Label8", "Button2", "CheckBox1", "Label16", "Label18", "Label19",
                             "RadioGroup2"})
        QVERIFY2(inDialog(name), name);
    // Not over the main window where the screen leaves room beside it.
    if (dialog()->screen()->availableGeometry().width() >= m_window->frameGeometry().width() + dialog()->width() + 8)
        QVERIFY(!dialog()->frameGeometry().intersects(m_window->frameGeometry()));

    // The main window stays usable beside it.
    QLineEdit* omega = m_window->field(Field::RotationStep);
    QTest::mouseClick(omega, Qt::LeftButton);
    omega->selectAll();
    QTest::keyClicks(omega, "2");
    QTest::keyClick(omega, Qt::Key_Return);
    QCOMPARE(m_state->design.drawing.omegaDeg, 2.0);
    QVERIFY(dialog()->isVisible());
    QVERIFY(m_reporter->messages.empty());
}

void StartingPositionDialogTest::positionsTurnThePair()
{
    openDialog();
    const QImage basic = picture();
    clickPosition(TeethPosition::EndPoint);
    QVERIFY(dialog()->positionButton(TeethPosition::EndPoint)->isChecked());
    QCOMPARE(label("Label13"), QStringLiteral("-20.7961°"));
    QVERIFY(std::fabs(m_state->view.pinionPosition - 1.9442) < 5e-5);
    QVERIFY(picture() != basic);
    clickPosition(TeethPosition::PitchPoint);
    QCOMPARE(label("Label13"), QStringLiteral("-18.0000°"));
    clickPosition(TeethPosition::BasicPosition1);
    QCOMPARE(picture(), basic);

    // The main window's notation reaches the labels.
    QTest::mouseClick(m_window->findChild<QRadioButton*>("RadioButton2"), Qt::LeftButton, {}, QPoint(6, 10));
    QCOMPARE(label("Label13"), QStringLiteral("-14°24' 0\""));
}

void StartingPositionDialogTest::zoneBoxGrowsTheWindowAndMovesTheDefaultButton()
{
    openDialog();
    QCOMPARE(countColour(picture(), kAqua), 0);
    auto* box = inDialog<QCheckBox>("CheckBox1");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY(box->isChecked());
    QVERIFY(m_state->design.start.showZone);
    QCOMPARE(dialog()->frameGeometry().height(), 272);
    // The helix group, the lowest control, with its border and buttons
    // clear of the window's edge (under a window manager as well, whose
    // frame takes its share of the outer height).
    auto* helix = inDialog("RadioGroup2");
    QVERIFY(helix->isVisible());
    QVERIFY(helix->geometry().bottom() + 8 <= dialog()->height() - 1);
    for (QWidget* hand : helix->findChildren<QRadioButton*>())
        QVERIFY(helix->rect().contains(hand->geometry()));
    QVERIFY(dialog()->faceWidthField()->isEnabled());
    QVERIFY(dialog()->faceWidthField()->hasFocus());
    QVERIFY(inDialog("Button3")->isEnabled());
    QVERIFY(!inDialog<QPushButton>("Button1")->isDefault());
    QVERIFY(countColour(picture(), kAqua) > 100);

    // Enter in the face width field only accepts the field.
    enterFaceWidth("30");
    QCOMPARE(m_state->design.faceWidth, 30.0);
    QVERIFY(dialog()->isVisible());

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY(!m_state->design.start.showZone);
    QCOMPARE(dialog()->frameGeometry().height(), 210);
    QVERIFY(inDialog<QPushButton>("Button1")->isDefault());
    QCOMPARE(countColour(picture(), kAqua), 0);
    // Now Enter in the dialog presses "O&K".
    clickPosition(TeethPosition::StartingPoint);
    QTest::keyClick(dialog()->positionButton(TeethPosition::StartingPoint), Qt::Key_Return);
    QVERIFY(!dialog()->isVisible());
    QVERIFY(m_reporter->messages.empty());
}

void StartingPositionDialogTest::faceWidthRefusedLeavesThePictureEmpty_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-5";
    QTest::newRow("letters") << "abc";
}

void StartingPositionDialogTest::faceWidthRefusedLeavesThePictureEmpty()
{
    QFETCH(QString, text);
    openDialog();
    auto* box = inDialog<QCheckBox>("CheckBox1");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    enterFaceWidth(text);
    QCOMPARE(m_reporter->count("Invalid input of the facewidth"), 1);
    QVERIFY(dialog()->faceWidthField()->hasFocus());
    const QColor background = m_window->picture().appearance().backgroundColour;
    const QImage empty = picture();
    QCOMPARE(countColour(empty, background), empty.width() * empty.height());
    // Choosing a position does not bring the picture back.
    clickPosition(TeethPosition::PitchPoint);
    QCOMPARE(countColour(picture(), background), empty.width() * empty.height());

    enterFaceWidth("40");
    QVERIFY(countColour(picture(), background) < empty.width() * empty.height());
    QVERIFY(countColour(picture(), kAqua) > 100);
}

// "&Colour" paints the zone at once in the next colour of the cycle; seven
// presses come back to the first. A background mode of the appearance that
// sets the zone white leaves the place in the cycle: the next press gives
// white again.
void StartingPositionDialogTest::colourRepaintsTheZoneAtOnce()
{
    openDialog();
    auto* box = inDialog<QCheckBox>("CheckBox1");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QCoreApplication::processEvents();
    auto* colour = inDialog<QPushButton>("Button3");
    const QList<QColor> cycle{kWhite,          QColor(0, 0, 0),   QColor(255, 255, 0), QColor(0, 128, 0),
                              QColor(255, 0, 0), QColor(192, 192, 192), kAqua};
    for (const QColor& expected : cycle) {
        QTest::mouseClick(colour, Qt::LeftButton);
        QCOMPARE(m_window->zoneColour(), expected);
        // Painted before any event is processed.
        if (expected != QColor(0, 0, 0))
            QVERIFY(countColour(m_window->paintBox()->bitmap(), expected) > 100);
    }
    QCOMPARE(m_windows->startingPosition()->form().zoneColourIndex(), 1);

    m_window->setZoneColour(kWhite);  // as "Black background - white lines" does
    QTest::mouseClick(colour, Qt::LeftButton);
    QCOMPARE(m_window->zoneColour(), kWhite);
    QCOMPARE(m_windows->startingPosition()->form().zoneColourIndex(), 2);
}

void StartingPositionDialogTest::escEscAndOkCloseIt()
{
    openDialog();
    clickPosition(TeethPosition::EndPoint);
    QTest::keyPress(dialog(), Qt::Key_Escape);
    QVERIFY(dialog()->isVisible());  // on its release
    QTest::keyRelease(dialog(), Qt::Key_Escape);
    QVERIFY(!dialog()->isVisible());

    openDialog();
    QVERIFY(dialog()->positionButton(TeethPosition::EndPoint)->isChecked());
    QTest::mouseClick(inDialog("Button2"), Qt::LeftButton);
    QVERIFY(!dialog()->isVisible());

    // Released anywhere in the dialog, also in the face width field.
    openDialog();
    auto* box = inDialog<QCheckBox>("CheckBox1");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QVERIFY(dialog()->faceWidthField()->hasFocus());
    QTest::keyClick(dialog()->faceWidthField(), Qt::Key_Escape);
    QVERIFY(!dialog()->isVisible());
    QVERIFY(m_reporter->messages.empty());

    openDialog();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    m_state->view.pinionPosition = 0.2;
    QTest::mouseClick(inDialog("Button1"), Qt::LeftButton);
    QVERIFY(!dialog()->isVisible());
    QVERIFY(std::fabs(m_state->view.pinionPosition - 1.9442) < 5e-5);
}

// R turns the pinion by omega = 1 deg: the zone's lines move 0.8200 mm
// toward E with each paint after a turn; activating the dialog puts the
// pair and the lines back into the chosen position.
void StartingPositionDialogTest::turningMovesTheLinesUntilTheDialogIsActiveAgain()
{
    openDialog();
    auto* box = inDialog<QCheckBox>("CheckBox1");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    const QImage placed = picture();
    const double start = m_state->view.contactLineOffset;
    QVERIFY(std::fabs(start - 13.2477) < 5e-5);

    m_window->activateWindow();
    waitUntilActive(m_window);
    QTest::mouseClick(m_window->findChild<QWidget*>("Button2"), Qt::LeftButton);  // "&Zoom"
    QTest::keyClick(m_window->windowHandle(), Qt::Key_R);
    QCoreApplication::processEvents();
    QVERIFY(std::fabs(m_state->view.contactLineOffset - (start + 0.8200)) < 5e-5);
    QTest::keyClick(m_window->windowHandle(), Qt::Key_L);
    QTest::keyClick(m_window->windowHandle(), Qt::Key_L);
    QCoreApplication::processEvents();
    QVERIFY(m_state->view.contactLineOffset < start + 0.8200);
    QVERIFY(picture() != placed);

    dialog()->activateWindow();
    waitUntilActive(dialog());
    QCOMPARE(picture(), placed);
    QVERIFY(std::fabs(m_state->view.contactLineOffset - start) < 1e-12);
}

// An accepted input of the main window while the dialog is visible puts the
// pair into the chosen position again; one that changes the pair also
// switches the zone off.
void StartingPositionDialogTest::mainWindowInputWhileVisible()
{
    openDialog();
    clickPosition(TeethPosition::BasicPosition2);
    auto* box = inDialog<QCheckBox>("CheckBox1");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    m_state->view.pinionPosition = 0.3;
    m_state->view.turnedSinceStart = true;

    m_window->activateWindow();
    waitUntilActive(m_window);
    QLineEdit* z1 = m_window->field(Field::PinionTeeth);
    QTest::mouseClick(z1, Qt::LeftButton);
    z1->selectAll();
    QTest::keyClicks(z1, "30");
    QTest::keyClick(z1, Qt::Key_Return);
    QCOMPARE(m_state->design.gear(Gear::Pinion).z, 30.0);
    QCOMPARE(m_state->view.pinionPosition, 2.0);
    QVERIFY(!m_state->view.turnedSinceStart);
    QCOMPARE(label("Label13"), QStringLiteral("-18.0000°"));
    QVERIFY(!box->isChecked());
    QVERIFY(!m_state->design.start.showZone);
    QCOMPARE(dialog()->frameGeometry().height(), 210);
    QVERIFY(m_reporter->messages.empty());
}

QTEST_MAIN(StartingPositionDialogTest)
#include "starting_position_dialog_test.moc"
