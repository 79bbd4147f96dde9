// The Fellow cutter dialog as the program creates and opens it, driven with
// real keys and clicks, for what only its widgets show: its controls, the
// modal opening from "&Fellow", Enter and Esc that do not close it, the box
// that locks the radius field, and the main window following the cutter
// while the dialog is open. What each field accepts is tested on its form.

#include "ui/fellow_cutter_dialog.h"

#include "model/gear_pair_state.h"
#include "support/recording_reporter.h"
#include "ui/main_window.h"
#include "ui/paint_box.h"
#include "ui/program_windows.h"
#include "program_windows_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace trovana;
using trovana::testing::RecordingReporter;

// Each test works on windows that startProgram() makes and endProgram() takes down, with the wheel
// set to -47 teeth first. Keys and clicks go into the dialog, and the outcome is read from its own
// fields and labels, from the main window's fields and picture, and from the cutter in m_state.
// m_reporter collects the messages; openDialog() clears them, so later checks cover just the steps
// after it. One test goes through the blocking modal opening; those that use openDialog() get a
// plain show(), so their keys can follow in straight order.
class FellowCutterDialogTest : public trovana::testing::ProgramTest {
    Q_OBJECT

private:
    FellowCutterDialog* dialog() const { return m_windows->fellowCutter(); }
    QLineEdit* cutterField(CutterField n) const { return dialog()->field(n); }
    QCheckBox* fullRoundTipBox() const { return dialog()->findChild<QCheckBox*>("CheckBox2"); }
    // The name must belong to a QLabel in the dialog: findChild gives null for any other, and the
    // result is used at once.
    QString cutterLabel(const char* name) const { return dialog()->findChild<QLabel*>(name)->text(); }
    QString mainLabel(const char* name) const { return m_window->findChild<QLabel*>(name)->text(); }

    // Ctrl+A selects the old text so that the typed one replaces it. The entry is left unfinished:
    // the caller decides whether Return or Tab ends it.
    static void typeOver(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    static void enter(QLineEdit* field, const QString& text)
    {
        typeOver(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    // The dialog shown as "&Fellow" shows it, without waiting for it.
    void openDialog()
    {
        dialog()->show();
        // A dialog shares the activation of the window below it until it
        // gets its own.
        dialog()->activateWindow();
        // Waits in the event loop until the window system has made the dialog active;
        // QApplication::focusWidget(), which a test compares later, depends on the active window.
        QTRY_COMPARE(QApplication::activeWindow(), dialog());
        m_reporter->clear();
    }

    // grab() renders the widget itself rather than the screen, so a dialog lying over the main
    // window does not get into the image.
    QImage picture() const { return m_window->paintBox()->grab().toImage(); }

private slots:
    void init()
    {
        startProgram();
        // Set before the first typing, so that a request raised by the entry below already reaches
        // the main window's form.
        m_reporter->onRequest = [this](const Request& r) { m_window->form().handleRequest(r); };
        // The negative tooth number makes the wheel internal. The cutter values expected in the
        // tests, such as 1.972 and 0.4022, are read with this pair.
        enter(m_window->field(Field::WheelTeeth), QStringLiteral("-47"));
        QVERIFY(m_reporter->messages.empty());
    }
    void cleanup()
    {
        // A failed check returns from its test at once, so the dialog may still be open here; it
        // is hidden before the windows are ended.
        if (dialog())
            dialog()->hide();
        endProgram();
    }

    // Qt Test finds the table by the test's name with _data added, so the two must be renamed
    // together.
    void createdHiddenWithItsControls_data();
    void createdHiddenWithItsControls();
    void fellowButtonOpensItModally();
    void mainWindowFollowsWhileOpen();
    void boxLocksTheRadiusField();
    void onlyOkAndTheCloseBoxClose();
    void refusedFieldKeepsTheFocus();
};

void FellowCutterDialogTest::createdHiddenWithItsControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The runs of spaces belong to the label's text and are compared exactly.
    QTest::newRow("teethTitle") << "Label1" << "Number of teeth                       z";
    QTest::newRow("teethSubscript") << "Label4" << "0";
    QTest::newRow("shiftTitle") << "Label2" << "Addendum modif.coeff.        x";
    QTest::newRow("shiftSubscript") << "Label5" << "0";
    QTest::newRow("radiusTitle") << "Label15" << "Tip rounding radius factor";
    QTest::newRow("rho") << "Label17" << "ρ";
    QTest::newRow("rhoSubscript") << "Label16" << "a0";
    QTest::newRow("rhoStar") << "Label18" << "*";
    QTest::newRow("heightTitle") << "Label33" << "Height of rounding c";
    QTest::newRow("heightSubscript") << "Label3" << "a0";
    QTest::newRow("heightEquals") << "Label34" << " =";
    QTest::newRow("heightUnit") << "Label6" << "[mm]";
    QTest::newRow("diameterTitle") << "Label23" << "Tip diameter d      = ";
    QTest::newRow("diameterSubscript") << "Label24" << "a0";
    QTest::newRow("diameterUnit") << "Label26" << "[mm]";
    QTest::newRow("thicknessTitle") << "Label27" << "Tip thickness s      =";
    QTest::newRow("thicknessSubscript") << "Label28" << "a0";
    QTest::newRow("thicknessUnit") << "Label29" << "[mm]";
    // The rows from here on name buttons and a line edit instead of labels; the test chooses how
    // to read the text by the class it finds.
    QTest::newRow("box") << "CheckBox2" << "Fully rounded tip";
    QTest::newRow("ok") << "OKBtn" << "&OK";
    QTest::newRow("teeth") << "Edit1" << "35";
}

void FellowCutterDialogTest::createdHiddenWithItsControls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    auto* found = m_window->findChild<FellowCutterDialog*>("TForm4");
    QVERIFY(found);
    QCOMPARE(found, dialog());
    QVERIFY(!found->isVisible());
    QCOMPARE(found->windowTitle(), QStringLiteral("Fellow cutter"));
    QCOMPARE(found->size(), QSize(FellowCutterDialog::kWidth, FellowCutterDialog::kHeight));
    // The modality is a property of the dialog, so the plain show() in openDialog() blocks the
    // main window's input too, as exec() would.
    QCOMPARE(found->windowModality(), Qt::ApplicationModal);

    QWidget* control = found->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // QAbstractButton covers both the check box and OK. What is neither label nor button is taken
    // for a line edit, so a new row must name one of these three kinds.
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        QCOMPARE(button->text(), text);
    else
        QCOMPARE(qobject_cast<QLineEdit*>(control)->text(), text);
}

void FellowCutterDialogTest::fellowButtonOpensItModally()
{
    auto* fellowButton = m_window->findChild<QPushButton*>("Button6");
    QVERIFY(fellowButton->isVisible());
    // Seen from inside the dialog's modal loop, which the OK click ends.
    bool active = false, modal = false;
    QWidget* focus = nullptr;
    QString shift, tipDiameter, tipThickness;
    // Queued before the click because the click does not return until the dialog closes; the timer
    // then fires inside the modal loop. The lambda only stores what it sees: a failing QVERIFY
    // there would return before the OK click and leave the loop running. The captured locals stay
    // alive, as the test is still waiting in mouseClick.
    QTimer::singleShot(0, this, [&] {
        active = QTest::qWaitForWindowActive(dialog());
        modal = QApplication::activeModalWidget() == dialog();
        focus = dialog()->focusWidget();
        shift = cutterField(CutterField::Shift)->text();
        tipDiameter = cutterLabel("Label25");
        tipThickness = cutterLabel("Label30");
        QTest::mouseClick(dialog()->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
        // Whatever the click did, the loop ends here.
        dialog()->done(QDialog::Rejected);
    });
    QTest::mouseClick(fellowButton, Qt::LeftButton);
    QVERIFY(active);
    QVERIFY(modal);
    // Shown with the cutter of the pair and the focus in z0.
    QCOMPARE(focus, cutterField(CutterField::Teeth));
    QCOMPARE(shift, QStringLiteral("0.0000"));
    QCOMPARE(tipDiameter, QStringLiteral("150.000"));
    QCOMPARE(tipThickness, QStringLiteral("1.972"));
    // done() hides the dialog in either case, so that OK alone closes it is left to
    // onlyOkAndTheCloseBoxClose.
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(m_window->form().inputError(), 0);
    QVERIFY(m_reporter->messages.empty());
}

void FellowCutterDialogTest::mainWindowFollowsWhileOpen()
{
    openDialog();
    const QImage before = picture();
    const QString tipBefore = m_window->field(Field::PinionTipDiameter)->text();
    const QString ratioBefore = mainLabel("Label49");

    // A negative x0 sinks the wheel's root: the pinion's tip follows it.
    typeOver(cutterField(CutterField::Shift), QStringLiteral("-0.5"));
    QTest::keyClick(cutterField(CutterField::Shift), Qt::Key_Tab);
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(m_state->design.cutter.x0, -0.5);
    QCOMPARE(cutterField(CutterField::Shift)->text(), QStringLiteral("-0.5000"));
    // The expected text comes from the model with three decimals, which shows that field and model
    // agree; the next check shows that the value really moved.
    QCOMPARE(m_window->field(Field::PinionTipDiameter)->text(),
        QString::number(m_state->design.gear(Gear::Pinion).da, 'f', 3));
    QVERIFY(m_window->field(Field::PinionTipDiameter)->text() != tipBefore);
    QVERIFY(mainLabel("Label49") != ratioBefore);
    QVERIFY(picture() != before);

    // A rounded tip changes the wheel's fillet in the picture.
    const QImage sharp = picture();
    // The picture was taken again after the shift, so a difference from here on is due to the
    // radius alone.
    enter(cutterField(CutterField::TipRadius), QStringLiteral("0.3"));
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(m_window->field(Field::WheelRootRadius)->text(), QStringLiteral("0.3000"));
    QVERIFY(picture() != sharp);
    QVERIFY(dialog()->isVisible());
}

void FellowCutterDialogTest::boxLocksTheRadiusField()
{
    openDialog();
    enter(cutterField(CutterField::TipRadius), QStringLiteral("0.3"));
    QTest::mouseClick(fullRoundTipBox(), Qt::LeftButton);
    QVERIFY(fullRoundTipBox()->isChecked());
    QVERIFY(cutterField(CutterField::TipRadius)->isReadOnly());
    QCOMPARE(cutterField(CutterField::TipRadius)->text(), QStringLiteral("0.4022"));
    QCOMPARE(m_window->field(Field::WheelRootRadius)->text(), QStringLiteral("0.4022"));
    // The tip thickness, 1.972 when the dialog opens with the pair's own cutter, falls to zero: a
    // full rounding leaves no flat on the tip.
    QCOMPARE(cutterLabel("Label30"), QStringLiteral("0.000"));

    QTest::mouseClick(fullRoundTipBox(), Qt::LeftButton);
    QVERIFY(!fullRoundTipBox()->isChecked());
    QVERIFY(!cutterField(CutterField::TipRadius)->isReadOnly());
    // The typed 0.3 outlives the box: 0.4022 replaces it only while the box is checked.
    QCOMPARE(cutterField(CutterField::TipRadius)->text(), QStringLiteral("0.3000"));
    QVERIFY(m_reporter->messages.empty());

    // "Max" beside the wheel's root radius checks the box by code.
    dialog()->hide();
    // The dialog has to be hidden first, since it is application modal and would keep the click
    // from the main window.
    QTest::mouseClick(m_window->findChild<QPushButton*>("Button8"), Qt::LeftButton);
    QVERIFY(fullRoundTipBox()->isChecked());
    QVERIFY(cutterField(CutterField::TipRadius)->isReadOnly());
    QVERIFY(m_reporter->messages.empty());
}

void FellowCutterDialogTest::onlyOkAndTheCloseBoxClose()
{
    openDialog();
    enter(cutterField(CutterField::Teeth), QStringLiteral("30"));
    // A plain QDialog rejects on Esc, and Return can press its default button. Return is tried
    // twice, in the field through enter() and on the box.
    QTest::keyClick(cutterField(CutterField::Teeth), Qt::Key_Escape);
    QTest::mouseClick(fullRoundTipBox(), Qt::LeftButton);
    QTest::keyClick(fullRoundTipBox(), Qt::Key_Return);
    QVERIFY(dialog()->isVisible());
    QCOMPARE(m_state->design.cutter.z0, 30.0);

    QTest::mouseClick(dialog()->findChild<QPushButton*>("OKBtn"), Qt::LeftButton);
    QVERIFY(!dialog()->isVisible());
    // Has to stand before the second openDialog(), which clears the messages.
    QVERIFY(m_reporter->messages.empty());

    openDialog();
    QVERIFY(fullRoundTipBox()->isChecked());
    QCOMPARE(cutterField(CutterField::Teeth)->text(), QStringLiteral("30"));
    dialog()->close();
    QVERIFY(!dialog()->isVisible());
    QCOMPARE(m_state->design.cutter.z0, 30.0);
}

void FellowCutterDialogTest::refusedFieldKeepsTheFocus()
{
    openDialog();
    typeOver(cutterField(CutterField::Teeth), QStringLiteral("3"));
    QTest::keyClick(cutterField(CutterField::Teeth), Qt::Key_Tab);
    // The limit itself, 3, is refused. The count of exactly one also shows that moving the focus
    // back does not report the error again.
    QCOMPARE(m_reporter->count("Teeth number for Fellow cutter must be greater than 3."), 1);
    QCOMPARE(QApplication::focusWidget(), cutterField(CutterField::Teeth));
    QCOMPARE(m_window->form().inputError(), 1);

    // Closed by its caption, the dialog leaves the accepted cutter behind.
    dialog()->close();
    QCOMPARE(m_state->design.cutter.z0, 35.0);
    QCOMPARE(cutterField(CutterField::Teeth)->text(), QStringLiteral("35"));
    QCOMPARE(m_window->form().inputError(), 0);
}

// The test class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(FellowCutterDialogTest)
#include "fellow_cutter_dialog_test.moc"
