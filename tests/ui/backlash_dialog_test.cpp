// The backlash dialog driven as a user drives it: a backlash typed into the
// main window's backlash field and Enter open it (modal: the test's script runs
// from a timer inside the dialog's own loop and always leaves it closed),
// then its radio buttons, fields, keys and buttons are used.

#include "ui/backlash_dialog.h"

#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "support/recording_reporter.h"
#include "ui/main_window.h"
#include "ui/program_windows.h"
#include "program_windows_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace trovana;
using trovana::testing::RecordingReporter;

// Each test works on a program started for it alone and ends it afterwards. Most tests hand
// openWith a script: Enter in the main window's field starts the dialog's modal loop, a timer runs
// the script inside that loop, and openWith comes back once the dialog is closed. Checks inside a
// script therefore see the live dialog, and checks after openWith see what closing it left in
// m_state, in the reporter and in the main window.
class BacklashDialogTest : public trovana::testing::ProgramTest {
    Q_OBJECT

private:
    // Set inside the timer's callback once the dialog is active, and read by openWith after the
    // loop has ended. It tells a script that ran from one that was never reached.
    bool m_scriptRan = false;

    // The dialog exists before it is first opened, so its controls can also be examined while it
    // is hidden.
    BacklashDialog* dialog() const { return m_windows->backlash(); }
    template <class W = QWidget>
    W* inDialog(const char* name) const
    {
        // findChild matches both the object name and the type W, and gives null when either
        // differs. The callers use the result directly, so a renamed control has to be renamed in
        // these tests too.
        return dialog()->findChild<W*>(QString::fromLatin1(name));
    }
    // The strip belongs to the main window, not to the dialog, so it can be checked both while the
    // dialog is open and after it has closed.
    QWidget* backlashStrip() const { return m_window->findChild<QWidget*>("Shape1"); }
    QString mainLabel(const char* name) const { return m_window->findChild<QLabel*>(name)->text(); }

    // Clicks into a field, selects its text and types over it.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    // Leaves the text in the field with no Enter or Tab, so that a test can choose for itself how
    // the field is left.
    void typeInMain(Field n, const QString& text) { typeInto(m_window->field(n), text); }
    void enterInMain(Field n, const QString& text)
    {
        typeInMain(n, text);
        // When Return opens the dialog, this call comes back only after the dialog's modal loop
        // has ended. Whatever is to happen inside the dialog must be queued before it.
        QTest::keyClick(m_window->field(n), Qt::Key_Return);
    }
    // Types into a dialog field and leaves it with `key` (Tab or Return).
    void typeInDialog(const char* name, const QString& text, Qt::Key key = Qt::Key_Tab)
    {
        // The field has to be enabled for the typing to arrive: Edit1 needs RadioButton3 and Edit2
        // needs RadioButton2 to be chosen first.
        auto* field = inDialog<QLineEdit>(name);
        typeInto(field, text);
        QTest::keyClick(field, key);
    }
    void click(const char* name) { QTest::mouseClick(inDialog(name), Qt::LeftButton); }

    // Types `jn` into the backlash field and presses Enter; `script` runs while the
    // dialog is open. Whatever the script leaves, the dialog ends closed.
    void openWith(const QString& jn, const std::function<void()>& script)
    {
        // Cleared on each call, so that an earlier opening in the same test cannot satisfy the
        // check below.
        m_scriptRan = false;
        // The timer is armed before Enter is pressed, because the Enter call blocks until the
        // dialog closes. Armed afterwards, nothing would drive the dialog and the loop would not
        // end.
        QTimer::singleShot(0, this, [this, script] {
            // QVERIFY and QCOMPARE leave a function by returning from it, so a failed check would
            // otherwise leave the modal loop running and the test hanging. The guard runs on every
            // way out of the callback and does nothing when the script has already closed the
            // dialog.
            const auto closeAnyway = qScopeGuard([this] {
                if (dialog()->isVisible())
                    dialog()->reject();
            });
            // The window system gives the focus to the dialog it shows.
            QVERIFY(QTest::qWaitForWindowExposed(dialog()));
            // Activation arrives asynchronously, hence the retrying comparison. The scripts
            // compare QApplication::focusWidget(), which is meaningful only while the dialog is
            // the active window.
            dialog()->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), dialog());
            // Set after the waits, so that a dialog which does not become active fails the check
            // in openWith as well.
            m_scriptRan = true;
            script();
        });
        enterInMain(Field::Backlash, jn);
        // A failure here returns from openWith only; the test that called it goes on with its own
        // checks.
        QVERIFY(m_scriptRan);
        QVERIFY(!dialog()->isVisible());
    }

private slots:
    void init()
    {
        // Qt Test calls init and cleanup around each row of a data-driven test too, so one row's
        // input does not reach the next.
        startProgram();
    }
    void cleanup()
    {
        endProgram();
    }

    // Qt Test finds the tests as private slots. A slot ending in _data is not a test itself: it
    // fills the table whose rows are then passed, one at a time, to the slot of the same name
    // without that ending.
    void controlsHaveTheirNamesAndTexts_data();
    void controlsHaveTheirNamesAndTexts();
    void everyRefusalIsShownOnce_data();
    void everyRefusalIsShownOnce();
    void okBuildsThePairWithTheMethod_data();
    void okBuildsThePairWithTheMethod();
    void escButtonReturnsEveryValueToTheBase();
    void stripShowsExactlyUnderShiftAndExtraAmc();
    void backlashFromNoneToAModule();
    void smallerCentreDistanceEndsInZeroBacklash();
    void escPressedAndDraggedAwayHoldsOneOk();
    void escapeKeyClosesAsItStands();
    void helpStaysUsableBesideTheDialog();
    void sketchFollowsTheTechnology();
    void backlashTypedAfterEnterIsReadOnLeaving();
};

void BacklashDialogTest::controlsHaveTheirNamesAndTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // The control's name doubles as the row's name, so a failure points at the control. The text
    // is read as UTF-8 because some labels hold characters outside Latin-1, such as "Σ".
    auto row = [](const char* name, const char* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromUtf8(text);
    };
    row("RadioButton1", "Direct input of backlash");
    row("RadioButton2", "Backlash by extra AMC   (a  const.)");
    row("RadioButton3", "Backlash by wheels shifting   (x   konst.)");
    row("Label2", "Σ");
    row("GroupBox1", "Direct input");
    row("RadioButton4", "To weaken both wheels same");
    row("RadioButton5", "To weaken only pinion");
    row("RadioButton6", "To weaken only wheel");
    row("GroupBox2", "Technology");
    row("RadioButton7", "To widen a cutter (including a chamfer and a protuberance)");
    row("RadioButton8", "To weaken by regrinding of an involute");
    row("Label4", "a   without backlash =");
    row("Label6", "22.00000");
    row("Label12", "a");
    // An empty text means that only the control's existence is checked: a line edit matches none
    // of the casts in the test, and a label's text is compared only when one is given.
    row("Edit1", "");
    row("Label8", "[mm]");
    row("Label9", "x");
    row("Label31", "Σ");
    row("Edit2", "");
    row("Label7", "j");
    row("Label10", "n");
    row("Edit3", "");
    row("Label11", "[mm]");
    row("Image1", "");
    row("Image2", "");
    row("Button1", "Esc");
    row("Button2", "Help");
    row("Button3", "Ok");
}

void BacklashDialogTest::controlsHaveTheirNamesAndTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    // The dialog is not opened here; these are the values it has as soon as the program has
    // started.
    QCOMPARE(dialog()->objectName(), QStringLiteral("TVuleF"));
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("Methods of backlash creating"));
    QCOMPARE(dialog()->size(), QSize(544, 359));
    QVERIFY(dialog()->isModal());
    QWidget* w = dialog()->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    // QAbstractButton covers the push buttons and the radio buttons alike. The group box needs its
    // own branch, since its caption is a title and not a text.
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        QCOMPARE(b->text(), text);
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        QCOMPARE(g->title(), text);
    else if (auto* l = qobject_cast<QLabel*>(w); l && !text.isEmpty())
        QCOMPARE(l->text(), text);
    if (name.startsWith(QLatin1String("Image"))) {
        QCOMPARE(qobject_cast<QLabel*>(w)->pixmap().size(), QSize(98, 166));
    }
    // As created: the centre distance and the sum locked, the widened cutter chosen.
    QVERIFY(!inDialog("Edit1")->isEnabled());
    QVERIFY(!inDialog("Edit2")->isEnabled());
    QVERIFY(inDialog<QRadioButton>("RadioButton7")->isChecked());
    // RadioButton1 and RadioButton7 are checked together, so the method and the technology are
    // separate exclusive groups.
    QVERIFY(inDialog<QRadioButton>("RadioButton1")->isChecked());
}

// Each row picks the method that unlocks its field, types one bad value and leaves with Enter or
// Tab, so both ways of reading a field are covered. The limits follow from the default pair: 25
// and 47 teeth, module 4 mm and 20° give a centre distance of 4 * 72 / 2 = 144 mm.
void BacklashDialogTest::everyRefusalIsShownOnce_data()
{
    QTest::addColumn<QString>("wheelTeeth");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withEnter");
    QTest::addColumn<QString>("message");
    QTest::newRow("notANumber") << "47" << "RadioButton1" << "Edit3" << "0,1" << true
                                << "Invalid format of the number.";
    QTest::newRow("sumNotANumber") << "47" << "RadioButton2" << "Edit2" << "-" << false
                                   << "Invalid format of the number.";
    // The critical sum is where the working pressure angle falls to zero: -(25 + 47) * inv 20° /
    // (2 * tan 20°) = -72 * 0.0149044 / 0.72794 = -1.47418. The typed -1.5 lies just below it.
    QTest::newRow("sumBelowCritical")
        << "47" << "RadioButton2" << "Edit2" << "-1.5" << true
        << "Impossible sum of Addendum Modification Coefficients x1+x2  (xlim = -1.47418)";
    // The default pair meshes without backlash at a sum of 0. At a fixed centre distance a larger
    // sum thickens the teeth, so 0.01 would mean a negative backlash.
    QTest::newRow("sumAboveZeroBacklash")
        << "47" << "RadioButton2" << "Edit2" << "0.01" << false
        << "It is impossible to input sum of AMC x1+x2 for negative zero-backlash  (xlim=  0.00000)";
    // Negative wheel teeth make an internal pair. The sum of teeth is 25 - 47 = -22, so the
    // critical sum changes sign to 22 * 0.0149044 / 0.72794 = 0.45044 and becomes an upper limit,
    // which 0.5 exceeds.
    QTest::newRow("internalSumAboveCritical")
        << "-47" << "RadioButton2" << "Edit2" << "0.5" << true
        << "Impossible sum of Addendum Modification Coefficients x1+x2  (xlim =  0.45044)";
    // The lower end of the range is tried on the internal pair because its critical sum is an
    // upper limit. With 47 teeth, -15.5 would also lie below -1.47418.
    QTest::newRow("sumOutOfRange") << "-47" << "RadioButton2" << "Edit2" << "-15.5" << false
                                   << "Sum of Addendum Modification Coefficients x1+x2 must lay from -15 to 10";
    QTest::newRow("negativeBacklash") << "47" << "RadioButton3" << "Edit3" << "-1" << true
                                      << "Backlash must be positive.";
    QTest::newRow("backlashAboveModule") << "47" << "RadioButton2" << "Edit3" << "4.5" << false
                                         << "Backlash must be smaller than normal module.";
    // The limit is the sum of the base circle radii: 144 * cos 20° = 135.315737 mm. At 120 mm no
    // working pressure angle exists.
    QTest::newRow("centreDistanceUnreachable")
        << "47" << "RadioButton3" << "Edit1" << "120" << true
        << "Impossible centre distance: the base circles of pinion and wheel need a >= 135.315737 [mm]";
}

// Each refused value: its message once, the focus back in its field, the
// dialog still open.
void BacklashDialogTest::everyRefusalIsShownOnce()
{
    QFETCH(QString, wheelTeeth);
    QFETCH(QString, method);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, withEnter);
    QFETCH(QString, message);
    // The wheel is set before the dialog opens, since the dialog's limits depend on the teeth.
    // Messages from this change are cleared and do not count.
    enterInMain(Field::WheelTeeth, wheelTeeth);
    m_reporter->clear();
    // Held in a local so that the pointers from constData stay valid for the whole script.
    // Capturing it by reference works because openWith returns only after the script is done.
    const QByteArray fieldName = field.toLatin1();
    openWith(QStringLiteral("0.1"), [&] {
        click(method.toLatin1().constData());
        // Cleared again after the method is chosen, so that the one message counted below can come
        // only from the typed value.
        m_reporter->clear();
        typeInDialog(fieldName.constData(), typed, withEnter ? Qt::Key_Return : Qt::Key_Tab);
        // Exactly one message: a value refused on Enter must not be refused again when the focus
        // moves, and the focus put back after Tab must not set off a second reading.
        QCOMPARE(m_reporter->messages.size(), std::size_t(1));
        QCOMPARE(m_reporter->messages[0].caption, Caption::Error);
        QCOMPARE(QString::fromStdString(m_reporter->messages[0].text), message);
        QCOMPARE(QApplication::focusWidget(), inDialog(fieldName.constData()));
        QVERIFY(dialog()->isVisible());
        click("Button1");
    });
}

// Weakening the teeth and extra AMC keep the centre distance at 144 mm and the angle at 20°; only
// the shift moves the wheels apart. The weaken column is empty for the last two methods, whose
// dialog hides the group with those buttons. Trailing spaces are part of the expected labels.
void BacklashDialogTest::okBuildsThePairWithTheMethod_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("weaken");
    QTest::addColumn<QString>("label46");
    QTest::addColumn<QString>("label39");
    QTest::addColumn<QString>("label45");
    QTest::addColumn<bool>("strip");
    QTest::newRow("bothGears") << "RadioButton1" << "RadioButton4" << "Backlash by weakening of both wheels equally "
                               << "a   = 144.0000 [mm]" << "= 20.0000 [°]" << false;
    QTest::newRow("pinionOnly") << "RadioButton1" << "RadioButton5" << "Backlash by weakening of pinion "
                                << "a   = 144.0000 [mm]" << "= 20.0000 [°]" << false;
    QTest::newRow("wheelOnly") << "RadioButton1" << "RadioButton6" << "Backlash by weakening of wheel "
                               << "a   = 144.0000 [mm]" << "= 20.0000 [°]" << false;
    QTest::newRow("extraAmc") << "RadioButton2" << "" << "Backlash by an extra AMC  " << "a   = 144.0000 [mm]"
                              << "= 20.0000 [°]" << true;
    // The angle follows from the new distance: cos αw = 135.315737 / 144.1456 = 0.93874, so αw =
    // 20.1584°.
    QTest::newRow("shift") << "RadioButton3" << "" << "Backlash by wheels shifting " << "a   = 144.1456 [mm]"
                           << "= 20.1584 [°]" << true;
}

// The default pair with jn = 0.1 mm under each method.
void BacklashDialogTest::okBuildsThePairWithTheMethod()
{
    QFETCH(QString, method);
    QFETCH(QString, weaken);
    QFETCH(QString, label46);
    QFETCH(QString, label39);
    QFETCH(QString, label45);
    QFETCH(bool, strip);
    openWith(QStringLiteral("0.1"), [&] {
        click(method.toLatin1().constData());
        if (!weaken.isEmpty())
            click(weaken.toLatin1().constData());
        // The backlash is typed again because switching the method drops the 0.1 that opened the
        // dialog.
        typeInDialog("Edit3", QStringLiteral("0.1"), Qt::Key_Return);
        QVERIFY(dialog()->isVisible());
        // The strip already follows the method while the dialog is open, not only after "Ok".
        // isVisibleTo asks whether the strip would show along with the main window, whatever the
        // state of that window itself.
        QCOMPARE(backlashStrip()->isVisibleTo(m_window), strip);
        click("Button3");
    });
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(mainLabel("Label46"), label46);
    QCOMPARE(mainLabel("Label39"), label39);
    QCOMPARE(mainLabel("Label45"), label45);
    QCOMPARE(backlashStrip()->isVisibleTo(m_window), strip);
    QCOMPARE(m_window->field(Field::Backlash)->text(), QStringLiteral("0.100"));
    // Extra AMC lowers the sum by jn / (2 * m * sin 20°) = 0.1 / (2 * 4 * 0.34202) = 0.0365, and
    // each gear gets half of the new sum: -0.0183.
    if (method == QLatin1String("RadioButton2")) {
        QCOMPARE(m_window->field(Field::PinionShift)->text(), QStringLiteral("-0.0183"));
        QCOMPARE(m_window->field(Field::WheelShift)->text(), QStringLiteral("-0.0183"));
    }
}

void BacklashDialogTest::escButtonReturnsEveryValueToTheBase()
{
    enterInMain(Field::PinionShift, QStringLiteral("0.3"));
    enterInMain(Field::WheelShift, QStringLiteral("0.1"));
    // A copy of the whole state, taken before the dialog opens, to compare with after "Esc".
    const GearPairState base = *m_state;
    openWith(QStringLiteral("0.1"), [&] {
        click("RadioButton2");
        typeInDialog("Edit2", QStringLiteral("0.2"));
        // Each gear is given half of the typed sum, 0.2 / 2 = 0.1, whatever it had before. The
        // pinion's 0.3 is thus really overwritten, and "Esc" has something to restore.
        QCOMPARE(m_window->field(Field::PinionShift)->text(), QStringLiteral("0.1000"));
        click("Button1");
    });
    QVERIFY(m_reporter->messages.empty());
    // The base is the pair without backlash, so the 0.1 that opened the dialog is dropped too.
    // QCOMPARE on doubles is relative, so against 0.0 it passes only for an exact zero.
    QCOMPARE(m_state->design.backlash.jn, 0.0);
    QCOMPARE(m_state->design.gear(Gear::Pinion).x, base.design.gear(Gear::Pinion).x);
    QCOMPARE(m_state->design.gear(Gear::Wheel).x, base.design.gear(Gear::Wheel).x);
    QCOMPARE(m_state->design.backlash.xsumBacklash, 0.0);
    QCOMPARE(m_state->results.mesh.a, m_state->results.mesh.aw);
    // The distance is compared with a small tolerance, leaving room for rounding when it is
    // computed anew.
    QVERIFY(std::abs(m_state->results.mesh.aw - base.results.mesh.aw) < 1e-9);
    QVERIFY((m_state->design.backlash.method == BacklashMethod::Direct));
    QVERIFY(m_state->results.backlash.noBacklashBase);
    QCOMPARE(m_window->field(Field::Backlash)->text(), QStringLiteral("0"));
    QCOMPARE(m_window->field(Field::PinionShift)->text(), QStringLiteral("0.3000"));
    QCOMPARE(m_window->field(Field::WheelShift)->text(), QStringLiteral("0.1000"));
    QVERIFY(!backlashStrip()->isVisibleTo(m_window));
    // The closed dialog's own controls are reset as well. It writes a zero backlash as "0.000",
    // where the main window writes "0".
    QCOMPARE(inDialog<QLineEdit>("Edit3")->text(), QStringLiteral("0.000"));
    QVERIFY(inDialog<QRadioButton>("RadioButton4")->isChecked());
    QVERIFY(inDialog<QRadioButton>("RadioButton7")->isChecked());
}

void BacklashDialogTest::stripShowsExactlyUnderShiftAndExtraAmc()
{
    openWith(QStringLiteral("0.1"), [&] {
        // Starting from RadioButton1, the sequence switches the strip on and off repeatedly and
        // also goes straight from extra AMC to shift. It ends on RadioButton2, so "Ok" closes with
        // a strip that is showing but no backlash entered.
        const char* order[] = {"RadioButton2", "RadioButton3", "RadioButton1", "RadioButton3", "RadioButton1",
                               "RadioButton2"};
        for (const char* button : order) {
            click(button);
            QVERIFY(inDialog<QRadioButton>(button)->isChecked());
            // Wrapped in QByteArray so that the texts are compared; comparing two const char*
            // would compare addresses.
            QCOMPARE(backlashStrip()->isVisibleTo(m_window), QByteArray(button) != "RadioButton1");
            QCOMPARE(inDialog("Edit1")->isEnabled(), QByteArray(button) == "RadioButton3");
            QCOMPARE(inDialog("Edit2")->isEnabled(), QByteArray(button) == "RadioButton2");
            QCOMPARE(inDialog("GroupBox1")->isVisible(), QByteArray(button) == "RadioButton1");
            QCOMPARE(inDialog("GroupBox2")->isVisible(), QByteArray(button) == "RadioButton1");
        }
        click("Button3");
    });
    // A method switched to starts without backlash: the pair goes back to zero backlash.
    QVERIFY(!backlashStrip()->isVisibleTo(m_window));
    QCOMPARE(m_window->field(Field::Backlash)->text(), QStringLiteral("0"));
}

void BacklashDialogTest::backlashFromNoneToAModule()
{
    openWith(QStringLiteral("0.1"), [&] {
        // A backlash equal to the module of 4 mm is still accepted; 4.0001 is refused.
        typeInDialog("Edit3", QStringLiteral("4"), Qt::Key_Return);
        QVERIFY(m_reporter->messages.empty());
        QCOMPARE(m_state->design.backlash.jn, 4.0);
        typeInDialog("Edit3", QStringLiteral("4.0001"), Qt::Key_Return);
        QCOMPARE(m_reporter->count("Backlash must be smaller than normal module."), 1);
        typeInDialog("Edit3", QStringLiteral("0"), Qt::Key_Return);
        // Still the one message from 4.0001: typing 0 over the refused text is accepted without
        // another.
        QCOMPARE(m_reporter->messages.size(), std::size_t(1));
        QCOMPARE(m_state->design.backlash.jn, 0.0);
        // Enter read the field; it pressed no button.
        QVERIFY(dialog()->isVisible());
        click("Button3");
    });
    QCOMPARE(m_state->design.backlash.jn, 0.0);
    QCOMPARE(m_window->field(Field::Backlash)->text(), QStringLiteral("0"));
    QVERIFY(m_state->results.backlash.noBacklashBase);
}

void BacklashDialogTest::smallerCentreDistanceEndsInZeroBacklash()
{
    openWith(QStringLiteral("0.1"), [&] {
        click("RadioButton3");
        // 143.5 mm is above the 135.315737 mm limit, so it is accepted, but it is below the 144 mm
        // of zero backlash. The teeth would overlap by roughly 0.34 mm, which the dialog shows as
        // a negative jn until "Ok" takes the pair back to zero backlash.
        typeInDialog("Edit1", QStringLiteral("143.5"));
        QVERIFY(m_reporter->messages.empty());
        QVERIFY(m_state->design.backlash.jn < 0);
        QVERIFY(inDialog<QLineEdit>("Edit3")->text().startsWith(QLatin1Char('-')));
        click("Button3");
    });
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(m_state->design.backlash.jn, 0.0);
    QCOMPARE(m_window->field(Field::Backlash)->text(), QStringLiteral("0"));
    QCOMPARE(mainLabel("Label39"), QStringLiteral("a   = 144.0000 [mm]"));
    QVERIFY(!backlashStrip()->isVisibleTo(m_window));
}

// The mouse goes down on "Esc" and comes up beside it: no "Esc", and the
// field left on the way is not read; the next "Ok" only puts the focus back
// into jn, the one after it closes the dialog.
void BacklashDialogTest::escPressedAndDraggedAwayHoldsOneOk()
{
    openWith(QStringLiteral("0.1"), [&] {
        auto* jn = inDialog<QLineEdit>("Edit3");
        // 7 is above the module of 4, so any reading of the field would give itself away by a
        // message. typeInto is used directly because it leaves the focus in the field.
        typeInto(jn, QStringLiteral("7"));
        QWidget* esc = inDialog("Button1");
        QWindow* window = dialog()->windowHandle();
        // The events go to the window and not to the button, so Qt itself finds the widget under
        // the press and keeps sending it the move and the release. The button's centre has to be
        // mapped into the dialog's coordinates for that.
        QTest::mousePress(window, Qt::LeftButton, {}, esc->mapTo(dialog(), esc->rect().center()));
        QTest::mouseMove(window, QPoint(300, 150));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(300, 150));
        QVERIFY(dialog()->isVisible());
        QVERIFY(m_reporter->messages.empty());
        QCOMPARE(m_state->design.backlash.jn, 0.1);
        // The press alone sets this flag, and the release outside the button leaves it set. The
        // next "Ok" uses it up instead of closing the dialog.
        QVERIFY(m_window->form().backlashEscPressed());
        click("Button3");
        QVERIFY(dialog()->isVisible());
        QVERIFY(!m_window->form().backlashEscPressed());
        QCOMPARE(QApplication::focusWidget(), jn);
        typeInto(jn, QStringLiteral("0.2"));
        // 0.2 was left with neither Enter nor Tab, so this click both gets the field read and
        // closes the dialog.
        click("Button3");
        QVERIFY(!dialog()->isVisible());
    });
    QCOMPARE(m_state->design.backlash.jn, 0.2);
    QVERIFY(m_reporter->messages.empty());
}

void BacklashDialogTest::escapeKeyClosesAsItStands()
{
    openWith(QStringLiteral("0.1"), [&] {
        click("RadioButton3");
        typeInDialog("Edit3", QStringLiteral("0.25"), Qt::Key_Return);
        // The key keeps what has been entered, unlike the button "Esc", which returns to the base.
        // It is sent to the field, from where it reaches the dialog.
        QTest::keyClick(inDialog("Edit3"), Qt::Key_Escape);
        QVERIFY(!dialog()->isVisible());
    });
    QCOMPARE(m_state->design.backlash.jn, 0.25);
    QVERIFY((m_state->design.backlash.method == BacklashMethod::Shift));
    QCOMPARE(m_window->field(Field::Backlash)->text(), QStringLiteral("0.250"));
    QCOMPARE(m_state->results.mesh.a, m_state->design.backlash.aShift);
    // 0.1 mm of backlash moves the wheels by 0.1456 mm, so 0.25 mm moves them by about 0.36 mm, to
    // roughly 144.36 mm.
    QVERIFY(m_state->results.mesh.a > 144.3);
    QVERIFY(backlashStrip()->isVisibleTo(m_window));
}

// The help is not modal, and it can be read and closed while the modal
// dialog waits.
void BacklashDialogTest::helpStaysUsableBesideTheDialog()
{
    openWith(QStringLiteral("0.1"), [&] {
        click("Button2");
        QWidget* help = m_windows->backlashHelp();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QCOMPARE(help->objectName(), QStringLiteral("TForm7"));
        QVERIFY(!help->isModal());
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == dialog());
        QVERIFY(!help->testAttribute(Qt::WA_Disabled));
        // Escape must close the help alone; the dialog behind it stays open until "Ok".
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        QVERIFY(dialog()->isVisible());
        click("Button3");
    });
}

void BacklashDialogTest::sketchFollowsTheTechnology()
{
    openWith(QStringLiteral("0.1"), [&] {
        QVERIFY(inDialog("Image1")->isVisible());
        QVERIFY(!inDialog("Image2")->isVisible());
        click("RadioButton8");
        QVERIFY((m_state->design.backlash.technology == ThinningTechnology::Regrinding));
        QVERIFY(!inDialog("Image1")->isVisible());
        QVERIFY(inDialog("Image2")->isVisible());
        // The sketches belong to direct input, so another method hides both. Coming back must show
        // Image2 again, since the technology chosen before is kept.
        click("RadioButton2");
        QVERIFY(!inDialog("Image1")->isVisible());
        QVERIFY(!inDialog("Image2")->isVisible());
        click("RadioButton1");
        QVERIFY(inDialog("Image2")->isVisible());
        click("RadioButton7");
        QVERIFY(!(m_state->design.backlash.technology == ThinningTechnology::Regrinding));
        QVERIFY(inDialog("Image1")->isVisible());
        click("Button1");
    });
}

// Enter handled "0"; "-1" typed afterwards and left with Tab is read like
// any other value.
void BacklashDialogTest::backlashTypedAfterEnterIsReadOnLeaving()
{
    // No timer is armed here to close a dialog, so the test relies on zero being accepted without
    // opening one.
    enterInMain(Field::Backlash, QStringLiteral("0"));
    QVERIFY(m_reporter->messages.empty());
    typeInMain(Field::Backlash, QStringLiteral("-1"));
    QTest::keyClick(m_window->field(Field::Backlash), Qt::Key_Tab);
    QCOMPARE(m_reporter->count("Invalid input of normal backlash"), 1);
    QCOMPARE(m_reporter->messages.size(), std::size_t(1));
    // Tab would have moved the focus on; the refusal brings it back to the field.
    QCOMPARE(QApplication::focusWidget(), m_window->field(Field::Backlash));
    QCOMPARE(m_window->form().inputError(), 1);
}

// Makes a main with a QApplication. The moc file is included below because the class with Q_OBJECT
// is defined in this source file and not in a header.
QTEST_MAIN(BacklashDialogTest)
#include "backlash_dialog_test.moc"
