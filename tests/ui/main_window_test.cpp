// The main window driven as a user drives it: clicks into the fields,
// typing, Enter, leaving a field for another one, and the buttons.

#include "ui/main_window.h"

#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "support/recording_reporter.h"
#include "ui/paint_box.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <memory>

using namespace trovana;
using trovana::testing::RecordingReporter;

namespace {

constexpr double kDeg = kPi / 180;

// The dialogs as far as the main window sees them: every call is counted.
struct CountingHooks : DialogHooks {
    int backlashDialogs = 0;
    int defaultBacklashChoices = 0;
    int terminated = 0;
    int appearance = 0;
    int startPosition = 0;
    int showZoneUnchecked = 0;
    int toolDialogs = 0;
    std::vector<bool> fullRoundTip;
    int cutterRefreshes = 0;
    std::vector<double> cutterTeeth;
    std::vector<bool> wheelToolVisible;
    // What the backlash dialog leaves in jn when it closes.
    double backlashAfterDialog = -1;
    GearPairState* state = nullptr;

    void showBacklashDialog() override
    {
        ++backlashDialogs;
        if (backlashAfterDialog >= 0)
            state->jn = backlashAfterDialog;
    }
    void checkDefaultBacklashChoices() override { ++defaultBacklashChoices; }
    void showCutterTeeth(double z0) override { cutterTeeth.push_back(z0); }
    void setFullRoundTipChecked(bool on) override { fullRoundTip.push_back(on); }
    void refreshCutterDialog() override { ++cutterRefreshes; }
    void setWheelToolVisible(bool on) override { wheelToolVisible.push_back(on); }
    void showStartPositionDialog() override { ++startPosition; }
    void uncheckShowZone() override { ++showZoneUnchecked; }
    void showToolDialog() override { ++toolDialogs; }
    void showAppearance() override { ++appearance; }
    void terminate() override { ++terminated; }
};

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

double fieldValue(const GearPairState& s, int field)
{
    switch (field) {
    case 1: return s.z1;
    case 2: return s.z2;
    case 3: return s.mn;
    case 4: return s.x1;
    case 5: return s.x2;
    case 6: return s.betaDeg;
    case 7: return s.alfanDeg;
    case 8: return s.ha1;
    case 9: return s.ha2;
    case 10: return s.c1;
    case 11: return s.c2;
    case 12: return s.rof1;
    case 13: return s.rof2;
    case 14: return s.da1;
    case 15: return s.da2;
    case 16: return s.omegaDeg;
    case 17: return s.filletPoints;
    case 18: return s.involutePoints;
    case 19: return s.pinionTeethDrawn;
    case 20: return s.wheelTeethDrawn;
    case 21: return s.jn;
    default: return std::nan("");
    }
}

// Working pressure angle of a pair from the involute equation
// inv alfawt = inv alfat + 2 tan alfan (x1 + x2) / (z1 + z2), by bisection.
double workingPressureAngle(double z1, double z2, double xsum, double alfan)
{
    const double target = std::tan(alfan) - alfan + 2 * std::tan(alfan) * xsum / (z1 + z2);
    double lo = 0, hi = 1.5;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (std::tan(mid) - mid < target ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

std::string amcLimitText(double z1, double z2)
{
    const double alfan = 20 * kDeg;
    return formatFixed(-(z1 + z2) / 2 * (std::tan(alfan) - alfan) / std::tan(alfan), 8, 5);
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GearPairState> m_state;
    std::unique_ptr<RecordingReporter> m_reporter;
    std::unique_ptr<CountingHooks> m_hooks;
    std::unique_ptr<MainWindow> m_window;

    void open(std::unique_ptr<RecordingReporter> reporter = std::make_unique<RecordingReporter>())
    {
        m_window.reset();
        m_state = std::make_unique<GearPairState>();
        m_reporter = std::move(reporter);
        m_hooks = std::make_unique<CountingHooks>();
        m_hooks->state = m_state.get();
        m_window = std::make_unique<MainWindow>(*m_state, m_reporter.get(), m_hooks.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    QLineEdit* field(int n) const { return m_window->field(n); }
    QString labelText(const char* name) const { return m_window->findChild<QLabel*>(name)->text(); }
    template <class W = QWidget>
    W* control(const char* name) const
    {
        return m_window->findChild<W*>(name);
    }

    // Clicks into field n, selects its text and types over it.
    void type(int n, const QString& text)
    {
        QTest::mouseClick(field(n), Qt::LeftButton);
        QTest::keyClick(field(n), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field(n), text);
    }
    void enter(int n, const QString& text)
    {
        type(n, text);
        QTest::keyClick(field(n), Qt::Key_Return);
    }
    // Leaves the field that has the focus for field n, with the mouse.
    void clickInto(int n) { QTest::mouseClick(field(n), Qt::LeftButton); }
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
    void everyFieldAcceptsAndRefuses_data();
    void everyFieldAcceptsAndRefuses();
    void refusalsSayExactlyWhy_data();
    void refusalsSayExactlyWhy();
    void wheelTeethTurnThePairInternalAndBack();
    void internalWheelRadiusIsTheCutterTip();
    void geometryRequestsReachTheWindow();
    void pointCountsAndTheirEighths_data();
    void pointCountsAndTheirEighths();
    void teethDrawnAreHeldToTheGear_data();
    void teethDrawnAreHeldToTheGear();
    void addendumRecomputesATypedTipButClearanceKeepsIt_data();
    void addendumRecomputesATypedTipButClearanceKeepsIt();
    void unchangedAngleFieldIsNotRead_data();
    void unchangedAngleFieldIsNotRead();
    void refusedAngleIsReadAgainOnLeaving();
    void informationCodeResetsTheModule();
    void criticalSumKeepsTheFocusOnX2UntilCorrected();
    void amcFieldsKeepTheSumUnderABacklashMethod();
    void backlashOpensItsDialogOnceOnEnter();
    void backlashReturnsToZero();
    void maxButtonsGiveTheLargestRootRadius_data();
    void maxButtonsGiveTheLargestRootRadius();
    void decimalAndDmsNotation();
    void dmsEntryReadsDegreesMinutesSeconds();
    void endPressSkipsTheValidation();
    void endPressDraggedAwayLeavesValidationOn();
    void zoomAndFaceMoveTheFocus();
    void messageBoxDuringFocusLossValidatesOnce();
    void comingBackFromAnotherWindow_data();
    void comingBackFromAnotherWindow();
    void floatingPointFaultStopsTheInput();
};

void MainWindowTest::startsWithTheDefaultPair()
{
    const char* startTexts[] = {"25",   "47",      "4",       "0.0000",  "0.0000", "0.0000°", "20.0000°",
                                "1",    "1",       "0.25",    "0.25",    "0.38",   "0.38",    "108.000",
                                "196.000", "1.0000°", "10",  "15",      "3",      "3",       "0"};
    for (int n = 1; n <= 21; ++n)
        QCOMPARE(field(n)->text(), QString::fromUtf8(startTexts[n - 1]));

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
    QCOMPARE(m_window->form().activeInput(), 19);
    // The window, once active, gives the focus to "Fa&ce".
    QCOMPARE(focused(), control("Button4"));
    QVERIFY(!control("Button6")->isVisible());
    QVERIFY(!control("Shape1")->isVisible());
    QVERIFY(!control("SpeedButton1")->isVisible());
    QVERIFY(!control("SpeedButton2")->isVisible());
    QVERIFY(control<QRadioButton>("RadioButton1")->isChecked());
    QVERIFY(!m_state->dmsMode);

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

void MainWindowTest::everyFieldAcceptsAndRefuses_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("valid");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("refused");
    QTest::newRow("1 z1") << 1 << "20" << 20.0 << "3.9";
    QTest::newRow("2 z2") << 2 << "50" << 50.0 << "-3";
    QTest::newRow("3 mn") << 3 << "5" << 5.0 << "-5";
    QTest::newRow("4 x1") << 4 << "0.3" << 0.3 << "-2";
    QTest::newRow("5 x2") << 5 << "-0.2" << -0.2 << "-2";
    QTest::newRow("6 beta") << 6 << "10" << 10.0 << "-10";
    QTest::newRow("7 alfan") << 7 << "22.5°" << 22.5 << "0";
    QTest::newRow("8 ha1") << 8 << "1.1" << 1.1 << "-1";
    QTest::newRow("9 ha2") << 9 << "0.9" << 0.9 << "-1";
    QTest::newRow("10 c1") << 10 << "0.3" << 0.3 << "-0.25";
    QTest::newRow("11 c2") << 11 << "0.2" << 0.2 << "-0.25";
    QTest::newRow("12 rof1") << 12 << "0.3" << 0.3 << "-0.1";
    QTest::newRow("13 rof2") << 13 << "0.25" << 0.25 << "-0.1";
    QTest::newRow("14 da1") << 14 << "109" << 109.0 << "0";
    QTest::newRow("15 da2") << 15 << "197" << 197.0 << "-197";
    QTest::newRow("16 omega") << 16 << "2" << 2.0 << "0";
    QTest::newRow("17 fillet points") << 17 << "40" << 40.0 << "1";
    QTest::newRow("18 involute points") << 18 << "100" << 100.0 << "201";
    QTest::newRow("19 pinion teeth drawn") << 19 << "2" << 2.0 << "-1";
    QTest::newRow("20 wheel teeth drawn") << 20 << "5" << 5.0 << "-2";
    QTest::newRow("21 backlash") << 21 << "0.05" << 0.05 << "-0.05";
}

// Each field: an accepted value is stored and applied; a refused one and a
// text that is no number give one error each, keep the focus and apply nothing.
void MainWindowTest::everyFieldAcceptsAndRefuses()
{
    QFETCH(int, n);
    QFETCH(QString, valid);
    QFETCH(double, value);
    QFETCH(QString, refused);

    enter(n, valid);
    QVERIFY2(m_reporter->messages.empty(), m_reporter->messages.empty() ? "" : m_reporter->messages[0].text.c_str());
    QCOMPARE(fieldValue(*m_state, n), value);
    QCOMPARE(m_window->form().inputError(), 0);
    QVERIFY(labelText("Label39").startsWith(QStringLiteral("a   = ")));

    for (const QString& text : {refused, QStringLiteral("1x")}) {
        m_reporter->clear();
        const QString before = labelText("Label39");
        enter(n, text);
        QCOMPARE(int(m_reporter->messages.size()), 1);
        QCOMPARE(m_reporter->messages[0].caption, Caption::Error);
        QCOMPARE(m_window->form().inputError(), 1);
        QCOMPARE(focused(), field(n));
        QCOMPARE(labelText("Label39"), before);
        if (text == refused)
            QCOMPARE(fieldValue(*m_state, n), refused.toDouble());
    }
    // Leaving the refused field for another one refuses it again and brings
    // the focus back.
    clickInto(n == 16 ? 3 : 16);
    QCOMPARE(int(m_reporter->messages.size()), 2);
    QCOMPARE(focused(), field(n));
}

void MainWindowTest::refusalsSayExactlyWhy_data()
{
    QTest::addColumn<int>("setupField");
    QTest::addColumn<QString>("setupText");
    QTest::addColumn<bool>("dms");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    const QString critical = QStringLiteral("Sum of Addendum Modification Coefficients x1+x2 is ");
    const QString externalLimit = QString::fromStdString(amcLimitText(25, 47));
    const QString internalLimit = QString::fromStdString(amcLimitText(25, -47));
    const QString ending = QStringLiteral(") - negative pressure angle.");

    QTest::newRow("z1 below 4") << 0 << "" << false << 1 << "3" << "Pinion teeth number must be greater than 3.";
    QTest::newRow("z1 above an internal wheel") << 2 << "-47" << false << 1 << "48"
                                                << "Wheel teeth number must be greater then pinion ones.";
    QTest::newRow("z2 of 0") << 0 << "" << false << 2 << "0" << "Wheel teeth number must be greater than 3.";
    QTest::newRow("internal z2 below z1") << 0 << "" << false << 2 << "-24"
                                          << "Wheel teeth number must be greater then pinion ones.";
    QTest::newRow("mn") << 0 << "" << false << 3 << "0" << "Invalid input of normal module mn.";
    QTest::newRow("x1 text") << 0 << "" << false << 4 << "x" << "Invalid input of Addendum Modification Coefficient x1.";
    QTest::newRow("x2 text") << 0 << "" << false << 5 << "x" << "Invalid input of Addendum Modification Coefficient x2.";
    QTest::newRow("x1 below critical") << 0 << "" << false << 4 << "-1.5"
                                       << critical + "equal or less than critical (xlim = " + externalLimit + ending;
    QTest::newRow("x2 below critical") << 0 << "" << false << 5 << "-1.5"
                                       << critical + "less than critical (xlim = " + externalLimit + ending;
    QTest::newRow("internal x1 above critical") << 2 << "-47" << false << 4 << "0.46"
                                                << critical + "equal or greater than critical (xlim = " + internalLimit + ending;
    QTest::newRow("internal x2 above critical") << 2 << "-47" << false << 5 << "0.46"
                                                << critical + "greater than critical (xlim = " + internalLimit + ending;
    QTest::newRow("beta") << 0 << "" << false << 6 << "-1"
                          << "Invalid input of the helix angle beta at reference cylinder. \rIt must be given in decimal form.";
    QTest::newRow("alfan") << 0 << "" << false << 7 << "0"
                           << "Invalid input of the rack flank angle alfan. \rIt must be given in decimal form.";
    QTest::newRow("ha1") << 0 << "" << false << 8 << "-1" << "Invalid input of pinion addendum (proportion height) ha1*.";
    QTest::newRow("ha2") << 0 << "" << false << 9 << "-1" << "Invalid input of wheel addendum (proportion height) ha2*.";
    QTest::newRow("c1") << 0 << "" << false << 10 << "-1"
                        << "Invalid input of the pinion tip clearance (proportion height) c1*.";
    QTest::newRow("c2") << 0 << "" << false << 11 << "-1"
                        << "Invalid input of the wheel tip clearance (proportion height) c2*.";
    QTest::newRow("rof1") << 0 << "" << false << 12 << "-1"
                          << "Invalid input of the pinion root rounding radius (proportion height) rof1*.";
    QTest::newRow("rof2") << 0 << "" << false << 13 << "-1"
                          << "Invalid input of the wheel root rounding radius (proportion height) rof2*.";
    QTest::newRow("da1") << 0 << "" << false << 14 << "-108" << "Invalid input of pinion tip diameter da1";
    QTest::newRow("da2 external") << 0 << "" << false << 15 << "-196" << "Invalid input of wheel tip diameter da2";
    QTest::newRow("da2 internal") << 2 << "-47" << false << 15 << "180" << "Invalid input of wheel tip diameter da2";
    QTest::newRow("omega") << 0 << "" << false << 16 << "-1" << "Invalid input of pinion rotation angle";
    QTest::newRow("fillet points 201") << 0 << "" << false << 17 << "201"
                                       << "Invalid input of number of elements for fillet design";
    QTest::newRow("involute points 1") << 0 << "" << false << 18 << "1"
                                       << "Invalid input of number of elements for involute design";
    QTest::newRow("involute points not whole") << 0 << "" << false << 18 << "15.5"
                                               << "Invalid input of number of elements for involute design";
    QTest::newRow("pinion teeth drawn") << 0 << "" << false << 19 << "-1"
                                        << "Invalid input of number of teeth of pinion for drawing";
    QTest::newRow("wheel teeth drawn") << 0 << "" << false << 20 << "-1"
                                       << "Invalid input of number of teeth of wheel for drawing";
    QTest::newRow("backlash") << 0 << "" << false << 21 << "-0.01" << "Invalid input of normal backlash";
    QTest::newRow("DMS minutes") << 0 << "" << true << 7 << "25.6" << "Select minutes from 0 to 59.";
    QTest::newRow("DMS seconds") << 0 << "" << true << 7 << "25.3060" << "Select seconds from 0 do 59.99";
    QTest::newRow("DMS negative") << 0 << "" << true << 6 << "-0.3"
                                          << "Invalid input of the helix angle beta at reference cylinder. \rIt must be given in decimal form.";
}

void MainWindowTest::refusalsSayExactlyWhy()
{
    QFETCH(int, setupField);
    QFETCH(QString, setupText);
    QFETCH(bool, dms);
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(QString, message);

    if (setupField)
        enter(setupField, setupText);
    if (dms)
        control<QRadioButton>("RadioButton2")->setChecked(true);
    QVERIFY(m_reporter->messages.empty());
    const QString before = labelText("Label39");

    enter(n, text);
    QCOMPARE(int(m_reporter->messages.size()), 1);
    QCOMPARE(m_reporter->messages[0].caption, Caption::Error);
    QCOMPARE(QString::fromStdString(m_reporter->messages[0].text), message);
    QCOMPARE(focused(), field(n));
    QCOMPARE(labelText("Label39"), before);
}

void MainWindowTest::wheelTeethTurnThePairInternalAndBack()
{
    enter(4, "0.2");
    enter(5, "0.1");
    m_state->z0 = 50;  // as the Fellow dialog may leave it
    enter(2, "-47");
    QVERIFY2(m_reporter->messages.empty(), m_reporter->messages.empty() ? "" : m_reporter->messages[0].text.c_str());
    QCOMPARE(m_state->gearKind, std::int16_t(2));
    QCOMPARE(m_state->x1, 0.0);
    QCOMPARE(m_state->x2, 0.0);
    QCOMPARE(m_state->jn, 0.0);
    QCOMPARE(m_state->rof2, 0.0);
    QCOMPARE(field(4)->text(), QStringLiteral("0.0000"));
    QCOMPARE(field(5)->text(), QStringLiteral("0.0000"));
    QCOMPARE(field(13)->text(), QStringLiteral("0"));
    QCOMPARE(field(21)->text(), QStringLiteral("0"));
    QVERIFY(control("Button6")->isVisible());
    // The cutter keeps fewer teeth than the internal wheel.
    QCOMPARE(m_state->z0, 46.0);
    QCOMPARE(m_hooks->cutterTeeth.back(), 46.0);
    QCOMPARE(m_hooks->wheelToolVisible.back(), false);
    // Without modification the working centre distance is the reference one,
    // (z1 + z2) m / 2, negative for an internal pair.
    QCOMPARE(labelText("Label39"), QStringLiteral("a   = -44.0000 [mm]"));

    enter(2, "47");
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(m_state->gearKind, std::int16_t(1));
    // The wheel radius limit of a 1.25 deep tool is 0.47191; the wheel gets 0.38 back.
    QCOMPARE(m_state->rof2, 0.38);
    QCOMPARE(field(13)->text(), QStringLiteral("0.3800"));
    QVERIFY(!control("Button6")->isVisible());
    QCOMPARE(m_hooks->wheelToolVisible.back(), true);
    QCOMPARE(labelText("Label39"), QStringLiteral("a   = 144.0000 [mm]"));
}

void MainWindowTest::internalWheelRadiusIsTheCutterTip()
{
    enter(2, "-47");
    QVERIFY(m_reporter->messages.empty());
    // A typed root radius of an internal wheel is the shaper cutter's tip radius.
    enter(13, "0.2");
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(m_state->rhoA0, 0.2);
    QCOMPARE(m_state->rhoA0mm, 0.2 * 4);
    QVERIFY(!m_state->fullRoundTip);
    QCOMPARE(m_hooks->fullRoundTip.back(), false);
    QVERIFY(m_hooks->cutterRefreshes > 0);

    // "Max" rounds the cutter's tip fully: its tip land vanishes.
    QTest::mouseClick(control("Button8"), Qt::LeftButton);
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(m_hooks->fullRoundTip.back(), true);
    QVERIFY(m_state->rof2 > 0.2);
    QVERIFY(std::fabs(m_state->sa0) < 1e-6);
    QCOMPARE(field(13)->text(), QString::fromStdString(formatFixed(m_state->rof2, 7, 4)));
    QCOMPARE(focused(), control("Button8"));
}

void MainWindowTest::geometryRequestsReachTheWindow()
{
    clickInto(3);
    m_window->form().handleRequest({RequestKind::FocusSumField, 0, {}});
    QCOMPARE(focused(), field(5));
    QCOMPARE(m_window->form().activeInput(), 5);
    QVERIFY(m_reporter->messages.empty());

    m_state->dmsMode = true;
    m_state->betaDeg = 12.5;
    m_window->form().handleRequest({RequestKind::RefreshAngleDisplays, 0, {}});
    QCOMPARE(field(6)->text(), QStringLiteral("12°30' 0\""));
}

void MainWindowTest::pointCountsAndTheirEighths_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reduced");
    QTest::newRow("involute 12: 1.5 rounds to 2") << 18 << "12" << 2;
    QTest::newRow("involute 20: 2.5 rounds to even 2") << 18 << "20" << 2;
    QTest::newRow("involute 28: 3.5 rounds to even 4") << 18 << "28" << 4;
    QTest::newRow("involute 2: at least 2") << 18 << "2" << 2;
    QTest::newRow("fillet 200") << 17 << "200" << 25;
    QTest::newRow("fillet 36: 4.5 rounds to even 4") << 17 << "36" << 4;
    QTest::newRow("fillet 201 refused") << 17 << "201" << -1;
    QTest::newRow("fillet 65538 is not 2") << 17 << "65538" << -1;
}

void MainWindowTest::pointCountsAndTheirEighths()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(int, reduced);
    m_window->form().toothProfile().involute.setPoint(3, 1.5, 40);
    m_window->form().toothProfile().fillet.setPoint(7, 2.5, 38);

    enter(n, text);
    const int got = n == 17 ? m_state->filletPointsReduced : m_state->involutePointsReduced;
    if (reduced < 0) {
        QCOMPARE(int(m_reporter->messages.size()), 1);
        QCOMPARE(got, 5);
        QCOMPARE(m_window->form().toothProfile().involute.xRight[3], 1.5);
        return;
    }
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(got, reduced);
    // The stored point sets are zeroed: they no longer fit the new count.
    QCOMPARE(m_window->form().toothProfile().involute.xRight[3], 0.0);
    QCOMPARE(m_window->form().toothProfile().involute.xLeft[3], 0.0);
    QCOMPARE(m_window->form().toothProfile().fillet.yRight[7], 0.0);
}

void MainWindowTest::teethDrawnAreHeldToTheGear_data()
{
    QTest::addColumn<int>("firstField");
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("checkedField");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("pinionPosition");
    QTest::newRow("40 pinion teeth of 25") << 0 << "" << 19 << "40" << 19 << "25" << 12.5;
    QTest::newRow("60 wheel teeth of 47") << 0 << "" << 20 << "60" << 20 << "47" << 24.0;
    QTest::newRow("no pinion teeth") << 0 << "" << 19 << "0" << 19 << "0" << 0.0;
    QTest::newRow("wheel teeth of an internal wheel") << 2 << "-30" << 20 << "31" << 20 << "30" << 15.5;
    QTest::newRow("fewer pinion teeth") << 19 << "20" << 1 << "12.5" << 19 << "12" << 10.0;
    QTest::newRow("fewer wheel teeth") << 20 << "40" << 2 << "30.7" << 20 << "30" << 20.5;
}

void MainWindowTest::teethDrawnAreHeldToTheGear()
{
    QFETCH(int, firstField);
    QFETCH(QString, firstText);
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(int, checkedField);
    QFETCH(QString, shown);
    QFETCH(double, pinionPosition);
    if (firstField)
        enter(firstField, firstText);
    enter(n, text);
    QVERIFY2(m_reporter->messages.empty(), m_reporter->messages.empty() ? "" : m_reporter->messages[0].text.c_str());
    QCOMPARE(field(checkedField)->text(), shown);
    QCOMPARE(fieldValue(*m_state, checkedField), shown.toDouble());
    QCOMPARE(m_state->pinionPosition, pinionPosition);
}

void MainWindowTest::addendumRecomputesATypedTipButClearanceKeepsIt_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("da1");
    // The tip from the clearance condition: da1 = 2 (a - c1 m) - df2 with
    // df2 = d2 - 2 (ha1 + c1 - x2) m.
    QTest::newRow("ha1 1.1") << 8 << "1.1" << 2 * (144 - 0.25 * 4) - (188 - 2 * (1.1 + 0.25) * 4);
    QTest::newRow("ha1 unchanged") << 8 << "1" << 108.0;
    QTest::newRow("c1 0.3 keeps the typed tip") << 10 << "0.3" << 110.0;
    QTest::newRow("c2 keeps the typed tip") << 11 << "0.3" << 110.0;
    QTest::newRow("z1 recomputes") << 1 << "25" << 108.0;
}

void MainWindowTest::addendumRecomputesATypedTipButClearanceKeepsIt()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(double, da1);
    enter(14, "110");
    QVERIFY(m_state->da1Given);
    enter(n, text);
    QVERIFY(m_reporter->messages.empty());
    QVERIFY(std::fabs(m_state->da1 - da1) < 1e-9);
    QCOMPARE(field(14)->text(), QString::fromStdString(formatFixed(da1, 6, 3)));
}

void MainWindowTest::unchangedAngleFieldIsNotRead_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("da1");
    QTest::newRow("alfan left as it was") << 7 << "" << 110.0;
    QTest::newRow("beta left as it was") << 6 << "" << 110.0;
    QTest::newRow("alfan typed again") << 7 << "20" << 108.0;
    QTest::newRow("ha1 left as it was is read again") << 8 << "" << 108.0;
}

// A field that is read clears the typed tip diameter; an angle field left as
// entered is not read, though the apply step still runs.
void MainWindowTest::unchangedAngleFieldIsNotRead()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QFETCH(double, da1);
    enter(14, "110");
    if (text.isEmpty())
        clickInto(n);
    else
        type(n, text);
    clickInto(16);
    QVERIFY(m_reporter->messages.empty());
    QVERIFY(std::fabs(m_state->da1 - da1) < 1e-9);
    QVERIFY(labelText("Label39").startsWith(QStringLiteral("a   = ")));
    if (n == 7 && !text.isEmpty())
        QCOMPARE(field(7)->text(), QStringLiteral("20°"));
}

void MainWindowTest::refusedAngleIsReadAgainOnLeaving()
{
    enter(6, "-5");
    QCOMPARE(int(m_reporter->messages.size()), 1);
    // The focus came back to the field; it is not entered anew, so leaving
    // it unchanged reads the refused text again.
    clickInto(16);
    QCOMPARE(int(m_reporter->messages.size()), 2);
    QCOMPARE(focused(), field(6));
    type(6, "5");
    QTest::keyClick(field(6), Qt::Key_Tab);
    QCOMPARE(int(m_reporter->messages.size()), 2);
    QCOMPARE(focused(), field(7));
    QCOMPARE(m_window->form().activeInput(), 7);
    QCOMPARE(field(6)->text(), QStringLiteral("5°"));
    QCOMPARE(m_state->beta, 5 * kDeg);
}

void MainWindowTest::informationCodeResetsTheModule()
{
    enter(3, "5");
    QCOMPARE(labelText("Label39"), QStringLiteral("a   = 180.0000 [mm]"));
    enter(3, "zzq");
    QCOMPARE(int(m_reporter->messages.size()), 1);
    QCOMPARE(m_reporter->messages[0].caption, Caption::Info);
    QCOMPARE(m_reporter->messages[0].text, m_window->form().infoText());
    QCOMPARE(m_state->mn, 4.0);
    QCOMPARE(field(3)->text(), QStringLiteral("4"));
    QCOMPARE(focused(), field(3));
    QCOMPARE(labelText("Label39"), QStringLiteral("a   = 144.0000 [mm]"));
}

void MainWindowTest::criticalSumKeepsTheFocusOnX2UntilCorrected()
{
    enter(4, "-0.7");
    enter(5, "-0.7");
    QVERIFY(m_reporter->messages.empty());
    const QString before = labelText("Label39");
    // Fewer pinion teeth move the critical sum above x1 + x2 = -1.4.
    QVERIFY(std::stod(amcLimitText(10, 47)) > -1.4);
    enter(1, "10");
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(m_state->z1, 10.0);
    QCOMPARE(focused(), field(5));
    QCOMPARE(m_window->form().activeInput(), 5);
    QCOMPARE(labelText("Label39"), before);

    // x2 as it is cannot be left; a sum above the limit is applied.
    clickInto(16);
    QCOMPARE(m_reporter->count("Sum of Addendum Modification Coefficients x1+x2 is less than critical (xlim = "
                               + amcLimitText(10, 47) + ") - negative pressure angle."),
             1);
    QCOMPARE(focused(), field(5));
    enter(5, "0");
    QCOMPARE(int(m_reporter->messages.size()), 1);
    const double alfawt = workingPressureAngle(10, 47, -0.7, 20 * kDeg);
    const double a = (10 + 47) * 4 / 2.0 * std::cos(20 * kDeg) / std::cos(alfawt);
    QCOMPARE(labelText("Label39"), QString::fromStdString("a   = " + formatFixed(a, 6, 4) + " [mm]"));
    QCOMPARE(labelText("Label45"), QString::fromStdString("= " + formatFixed(alfawt / kDeg, 6, 4) + " [°]"));
}

void MainWindowTest::amcFieldsKeepTheSumUnderABacklashMethod()
{
    // The wheels shifted apart for backlash: the zero-backlash sum stays.
    m_state->backlashShift = true;
    m_state->backlashDirect = false;
    m_state->xsum = m_state->xsumNoBacklash = 0.4;
    m_state->alfawtShift = 21 * kDeg;
    enter(4, "0.1");
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(m_state->x2, 0.4 - 0.1);
    QCOMPARE(field(5)->text(), QStringLiteral("0.3000"));
    enter(5, "0.15");
    QCOMPARE(m_state->x1, 0.4 - 0.15);
    QCOMPARE(field(4)->text(), QStringLiteral("0.2500"));

    clickInto(16);
    QVERIFY(m_reporter->messages.empty());

    // A refused sum has moved the other coefficient already.
    m_state->backlashShift = false;
    m_state->backlashExtraAmc = true;
    m_state->x1Backlash = m_state->x2Backlash = -0.8;
    enter(4, "0");
    QCOMPARE(m_reporter->countStartingWith("Sum of Addendum Modification Coefficients x1+x2 is equal or less"), 1);
    QCOMPARE(m_state->x2, -1.6);
}

void MainWindowTest::backlashOpensItsDialogOnceOnEnter()
{
    enter(4, "0.2");
    enter(21, "0.1");
    QCOMPARE(m_hooks->backlashDialogs, 1);
    QVERIFY(!m_state->noBacklashBase);
    QCOMPARE(m_state->x1NoBacklash, 0.2);
    // The focus loss after the dialog does not open it again.
    clickInto(16);
    QCOMPARE(m_hooks->backlashDialogs, 1);
    // Leaving the field with a new value opens it on leaving.
    type(21, "0.2");
    clickInto(16);
    QCOMPARE(m_hooks->backlashDialogs, 2);
    QVERIFY(m_reporter->messages.empty());
}

void MainWindowTest::backlashReturnsToZero()
{
    enter(4, "0.2");
    enter(5, "0.1");
    // The dialog leaves no backlash: the pair returns to its zero-backlash base.
    m_hooks->backlashAfterDialog = 0;
    enter(21, "0.1");
    QCOMPARE(m_hooks->backlashDialogs, 1);
    QVERIFY(m_state->noBacklashBase);
    QCOMPARE(field(21)->text(), QStringLiteral("0"));
    QCOMPARE(field(4)->text(), QStringLiteral("0.2000"));
    QCOMPARE(field(5)->text(), QStringLiteral("0.1000"));
    QCOMPARE(m_hooks->defaultBacklashChoices, 1);
    QVERIFY(m_state->backlashDirect && m_state->weakenBoth && !m_state->regrindInvolute);
    QCOMPARE(m_state->a, m_state->aw);

    // A backlash of 0 typed directly does not open the dialog.
    enter(21, "0");
    QCOMPARE(m_hooks->backlashDialogs, 1);
    QCOMPARE(m_hooks->defaultBacklashChoices, 2);
    QVERIFY(m_reporter->messages.empty());
}

void MainWindowTest::maxButtonsGiveTheLargestRootRadius_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("n");
    // (pi/4 - tan alfa * 1.25) cos alfa / (1 - sin alfa): the crest radius at
    // which the two roundings of a 1.25 deep 20 degree tool meet.
    const double alfa = 20 * kDeg;
    const double limit = (kPi / 4 - std::tan(alfa) * 1.25) * std::cos(alfa) / (1 - std::sin(alfa));
    QTest::addColumn<double>("limit");
    QTest::newRow("pinion") << "Button7" << 12 << limit;
    QTest::newRow("wheel") << "Button8" << 13 << limit;
}

void MainWindowTest::maxButtonsGiveTheLargestRootRadius()
{
    QFETCH(QString, button);
    QFETCH(int, n);
    QFETCH(double, limit);
    QTest::mouseClick(m_window->findChild<QWidget*>(button), Qt::LeftButton);
    QVERIFY(m_reporter->messages.empty());
    QCOMPARE(field(n)->text(), QString::fromStdString(formatFixed(limit, 7, 4)));
    const double rof = n == 12 ? m_state->rof1 : m_state->rof2;
    // The field was read back, so the radius is what it shows.
    QCOMPARE(rof, std::round(limit * 1e4) / 1e4);
    QCOMPARE(n == 12 ? m_state->toolRhoaP01 : m_state->toolRhoaP02, rof);
    QCOMPARE(focused(), m_window->findChild<QWidget*>(button));
    QVERIFY(labelText("Label39").startsWith(QStringLiteral("a   = ")));
}

void MainWindowTest::decimalAndDmsNotation()
{
    enter(6, "20.999999");
    QCOMPARE(field(6)->text(), QStringLiteral("20.999999°"));
    // Changed by code, the radio button acts as if clicked.
    control<QRadioButton>("RadioButton2")->setChecked(true);
    QVERIFY(m_state->dmsMode);
    // 59.996 seconds are written 60.0 and carried into minutes and degrees.
    QCOMPARE(field(6)->text(), QStringLiteral("21° 0'"));
    // Whole minutes keep their zero seconds in a field.
    QCOMPARE(field(7)->text(), QStringLiteral("20°0' 0\""));
    QCOMPARE(field(16)->text(), QStringLiteral("1°0' 0\""));

    control<QRadioButton>("RadioButton1")->setChecked(true);
    QVERIFY(!m_state->dmsMode);
    QCOMPARE(field(6)->text(), QStringLiteral("21.0000°"));
    QCOMPARE(field(7)->text(), QStringLiteral("20.0000°"));
    QCOMPARE(field(16)->text(), QStringLiteral("1.0000°"));
    // The transverse pressure angle of the helical pair: tan alfat = tan alfan / cos beta.
    const double alfat = std::atan(std::tan(20 * kDeg) / std::cos(20.999999 * kDeg));
    QCOMPARE(labelText("Label45"), QString::fromStdString("= " + formatFixed(alfat / kDeg, 6, 4) + " [°]"));
    QVERIFY(m_reporter->messages.empty());
}

void MainWindowTest::dmsEntryReadsDegreesMinutesSeconds()
{
    control<QRadioButton>("RadioButton2")->setChecked(true);
    // 22.1530 is 22 degrees 15 minutes 30 seconds.
    enter(7, "22.1530");
    QVERIFY(m_reporter->messages.empty());
    const double degrees = 22 + 15 / 60.0 + 30 / 3600.0;
    QVERIFY(std::fabs(m_state->alfanDeg - degrees) < 1e-12);
    QCOMPARE(m_state->alfan, m_state->alfanDeg * kDeg);
    QCOMPARE(field(7)->text(), QStringLiteral("22°15' 30.0\""));
    // Without modification the pair works at the rack angle.
    QVERIFY(std::fabs(m_state->alfawtActual - degrees * kDeg) < 1e-10);
    QCOMPARE(labelText("Label45"), QStringLiteral("= 22°15' 30.0\""));
    // Leaving it as it now shows reads nothing.
    clickInto(7);
    clickInto(16);
    QVERIFY(m_reporter->messages.empty());
    QVERIFY(std::fabs(m_state->alfanDeg - degrees) < 1e-12);
}

void MainWindowTest::endPressSkipsTheValidation()
{
    type(3, "abc");
    auto* end = control("Button1");
    pressOnWindow(end);
    QVERIFY(m_window->form().endPressed());
    QCOMPARE(focused(), end);
    QVERIFY(m_reporter->messages.empty());
    releaseOnWindow(end->mapTo(m_window.get(), end->rect().center()));
    QCOMPARE(m_hooks->terminated, 1);
}

// Pressing "&End" and letting go elsewhere ends nothing; the fields must
// still be read afterwards.
void MainWindowTest::endPressDraggedAwayLeavesValidationOn()
{
    type(3, "abc");
    auto* end = control("Button1");
    pressOnWindow(end);
    releaseOnWindow(QPoint(400, 300));
    QCOMPARE(m_hooks->terminated, 0);
    QVERIFY(!m_window->form().endPressed());
    type(3, "abc");
    clickInto(16);
    QCOMPARE(m_reporter->count("Invalid input of normal module mn."), 1);
}

void MainWindowTest::zoomAndFaceMoveTheFocus()
{
    type(3, "5");
    QTest::mouseClick(control("Button2"), Qt::LeftButton);
    // Leaving the field for "&Zoom" read it.
    QCOMPARE(m_state->mn, 5.0);
    QVERIFY(control("SpeedButton1")->isVisible());
    QVERIFY(control("SpeedButton2")->isVisible());
    QCOMPARE(focused(), m_window.get());

    QTest::mouseClick(control("SpeedButton2"), Qt::LeftButton);
    QVERIFY(m_window->ruleMode());
    QTest::mouseClick(control("Button4"), Qt::LeftButton);
    QVERIFY(!control("SpeedButton1")->isVisible());
    QVERIFY(!m_window->ruleMode());
    QCOMPARE(m_hooks->appearance, 1);
    QCOMPARE(m_window->form().activeInput(), 16);
    QCOMPARE(focused(), field(16));

    // "Tool" no longer shows the zone of contact.
    m_state->showZone = true;
    const int unchecked = m_hooks->showZoneUnchecked;
    QTest::mouseClick(control("Button9"), Qt::LeftButton);
    QVERIFY(!m_state->showZone);
    QCOMPARE(m_hooks->showZoneUnchecked, unchecked + 1);
    QCOMPARE(m_hooks->toolDialogs, 1);
    QTest::mouseClick(control("Button5"), Qt::LeftButton);
    QCOMPARE(m_hooks->startPosition, 1);
    QVERIFY(m_reporter->messages.empty());
}

// Boxes that take the focus away while a field is being left must not run
// the validation twice, nor lose the field's focus.
void MainWindowTest::messageBoxDuringFocusLossValidatesOnce()
{
    open(std::make_unique<FocusStealingReporter>());
    type(3, "-1");
    clickInto(16);
    QTest::qWait(50);
    QCOMPARE(int(m_reporter->messages.size()), 1);
    QCOMPARE(static_cast<FocusStealingReporter&>(*m_reporter).focusTaken, 1);
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(focused(), field(3));
    QCOMPARE(m_window->form().activeInput(), 3);

    type(3, "-2");
    QTest::keyClick(field(3), Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(int(m_reporter->messages.size()), 2);
    QTRY_COMPARE(focused(), field(3));

    type(3, "5");
    clickInto(16);
    QTest::qWait(50);
    QCOMPARE(int(m_reporter->messages.size()), 2);
    QTRY_COMPARE(focused(), field(16));
    QCOMPARE(m_state->mn, 5.0);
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
    type(3, "5");
    QWidget dialog;
    dialog.setWindowTitle(QStringLiteral("Setting of the graphical appearance"));
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    if (clickIntoField)
        clickInto(2);
    dialog.close();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(focused(), clickIntoField ? static_cast<QWidget*>(field(2)) : control("Button4"));
    // Either way field 3 was left and read.
    QCOMPARE(m_state->mn, 5.0);
    QCOMPARE(m_window->form().activeInput(), clickIntoField ? 2 : 3);
    QVERIFY(m_reporter->messages.empty());
}

void MainWindowTest::floatingPointFaultStopsTheInput()
{
    const QString before = labelText("Label39");
    enter(3, "1e308");
    QCOMPARE(int(m_reporter->messages.size()), 1);
    QCOMPARE(m_reporter->messages[0].caption, Caption::Error);
    QCOMPARE(m_reporter->messages[0].text, std::string(fp::faultText(fp::Fault::Overflow)));
    QCOMPARE(m_window->form().inputError(), 1);
    QCOMPARE(labelText("Label39"), before);
    QVERIFY(std::isfinite(m_state->d1) && std::isfinite(m_state->aw) && std::isfinite(m_state->da1));
    // A sound module afterwards is applied as usual.
    enter(3, "4");
    QCOMPARE(int(m_reporter->messages.size()), 1);
    QCOMPARE(labelText("Label39"), QStringLiteral("a   = 144.0000 [mm]"));
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
