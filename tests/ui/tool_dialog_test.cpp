// The tool dialog as the program builds it: its controls and their names,
// typing, clicking and the keys, the help book it opens, and the pair and
// picture of the main window after "OK".

#include "model/gear_pair_state.h"
#include "picture/gear_picture.h"
#include "picture/pixel_probe.h"
#include "support/recording_reporter.h"
#include "ui/help_book.h"
#include "ui/main_window.h"
#include "ui/program_windows.h"
#include "ui/tool_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace trovana;
using namespace trovana::testing;

namespace {

// Half the angular thickness of the pinion tooth on the diameter D when a
// rack flank of normal angle alfaN, whose datum line lies x modules above
// the rolling line, has cut it.
double pinionHalfAngle(const GearPairState& s, double x, double alfaN, double D)
{
    const double alfaT = std::atan(std::tan(alfaN) / std::cos(s.design.beta));
    const double sn = kPi / 2 + 2 * x * std::tan(alfaN);
    const double db = s.results.gear(Gear::Pinion).d * std::cos(alfaT);
    const double alfaY = std::acos(db / D);
    return sn / s.design.gear(Gear::Pinion).z + (std::tan(alfaT) - alfaT) - (std::tan(alfaY) - alfaY);
}

// The right flank of the middle pinion tooth, which stands on the vertical
// axis, on the diameter D.
QPointF flankPoint(double D, double halfAngle)
{
    return {D / 2 * std::sin(halfAngle), D / 2 * std::cos(halfAngle)};
}

// A view of the paint box with `scale` pixels per millimetre and the point
// `at` of the pinion's frame in its middle.
ViewState viewAround(QPointF at, double scale)
{
    ViewState v;
    v.scale = scale;
    v.originX = 331 - static_cast<int>(std::lround(scale * at.x()));
    v.originY = 272 + static_cast<int>(std::lround(scale * at.y()));
    return v;
}

QPoint pixelAt(const ViewState& v, QPointF p)
{
    return pixelOf(v.scale, v.originX, v.originY, p.x(), p.y());
}

}  // namespace

class ToolDialogTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<GearPairState> m_state;
    std::unique_ptr<ForwardingReporter> m_reporter;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<ProgramWindows> m_windows;
    ToolDialog* m_dialog = nullptr;

    void type(QLineEdit* field, const QString& text)
    {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
    }
    void enter(QLineEdit* field, const QString& text)
    {
        type(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    void openDialog()
    {
        m_dialog->showOpened();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        m_reporter->clear();
    }
    QImage paint(const ViewState& view)
    {
        QImage image = blackPicture(662, 545);
        m_window->picture().paint(image, view, 0);
        return image;
    }

private slots:
    void init()
    {
        m_state = std::make_unique<GearPairState>();
        m_reporter = std::make_unique<ForwardingReporter>();
        m_window = std::make_unique<MainWindow>(*m_state, m_reporter.get());
        m_reporter->forward = [this](const Request& r) { m_window->form().handleRequest(r); };
        m_windows = std::make_unique<ProgramWindows>();
        m_windows->create(*m_window);
        m_dialog = m_windows->toolDialog();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup()
    {
        m_window->setHost(nullptr);
        m_window.reset();
        m_windows.reset();
    }

    void createdLastWithItsNamesAndStartTexts();
    void typedToolDepthAppliesToTheMainWindow();
    void refusedFieldKeepsTheFocusAndOkWaits();
    void boxesShowTheirFieldsAndPictures();
    void clearWhileAFieldIsWrongAndEscape();
    void refusedTextDoesNotOutlastEscape_data();
    void refusedTextDoesNotOutlastEscape();
    void helpBookClosesWithEscAndCtrlW_data();
    void helpBookClosesWithEscAndCtrlW();
    void toolButtonOpensItModally();
    void internalPairHidesTheWheelTool();
    void f1AndHelpOpenTheRackToolsTopic();
    void helpIsMissingWithoutTheBook();
    void helpBookHasEveryTopic();
    void okShowsTheChamferInThePicture();
    void okShowsTheProtuberanceInThePicture();
};

void ToolDialogTest::createdLastWithItsNamesAndStartTexts()
{
    QVERIFY(m_dialog);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->objectName(), QStringLiteral("TNastrojDlg"));
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Nástroje pro výrobu pastorku a kola"));
    QVERIFY(m_dialog->isModal());
    QCOMPARE(m_dialog->parentWidget(), m_window.get());
    // The last of the program's windows.
    QWidget* last = nullptr;
    for (QObject* child : m_window->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && w->isWindow())
            last = w;
    QCOMPARE(last, m_dialog);

    openDialog();
    QCOMPARE(m_dialog->findChild<QGroupBox*>("GroupBox1")->title(), QStringLiteral("Tool for a pinion"));
    QCOMPARE(m_dialog->findChild<QGroupBox*>("GroupBox2")->title(), QStringLiteral("Tool for a wheel"));
    const char* starts[] = {"1.2500", "0.3800", "0.7500", "45.0000°", "", "0.7500", "0.0500"};
    for (int n = 1; n <= 14; ++n) {
        auto* e = m_dialog->findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(n));
        QVERIFY2(e, qPrintable(QString::number(n)));
        QCOMPARE(e->text(), QString::fromUtf8(starts[(n - 1) % 7]));
        // Only the addendum and the crest radius show while both switches are off.
        const int kind = (n - 1) % 7 + 1;
        QCOMPARE(e->isVisible(), kind <= 2);
    }
    for (const char* name : {"Label35", "Label36"})
        QVERIFY(!m_dialog->findChild<QLabel*>(name)->isVisible());
    QCOMPARE(m_dialog->chamferBox(Gear::Pinion)->text(), QStringLiteral("Chamfering edge"));
    QCOMPARE(m_dialog->protuberanceBox(Gear::Wheel)->text(), QStringLiteral("Protuberance"));
    QCOMPARE(m_dialog->okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(m_dialog->clearButton()->text(), QStringLiteral("Clear"));
    QVERIFY(!m_dialog->helpButton()->isVisible());
    QCOMPARE(m_dialog->picture(Gear::Pinion)->pixmap().size(), QSize(273, 230));
    QCOMPARE(m_dialog->picture(Gear::Wheel)->pixmap().size(), QSize(273, 230));
    // Centred on the screen.
    const QPoint middle = m_dialog->screen()->availableGeometry().center();
    QVERIFY((m_dialog->geometry().center() - middle).manhattanLength() <= 4);
}

void ToolDialogTest::typedToolDepthAppliesToTheMainWindow()
{
    openDialog();
    enter(m_dialog->field(ToolField { Gear::Pinion, ToolInput::Addendum }), QStringLiteral("1.4"));
    QCOMPARE(m_reporter->messages.size(), std::size_t(0));
    QCOMPARE(m_window->field(Field::WheelAddendum)->text(), QStringLiteral("1.1500"));
    QCOMPARE(m_window->field(Field::WheelTipDiameter)->text(), QStringLiteral("197.20000"));
    QVERIFY(m_window->findChild<QLabel*>("Label39")->text().startsWith(QStringLiteral("a   = ")));
    // Enter reads the field and nothing else: the dialog stays open.
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_dialog->field(ToolField { Gear::Pinion, ToolInput::Addendum }));
}

void ToolDialogTest::refusedFieldKeepsTheFocusAndOkWaits()
{
    openDialog();
    QTest::mouseClick(m_dialog->chamferBox(Gear::Pinion), Qt::LeftButton);
    QVERIFY(m_dialog->field(ToolField { Gear::Pinion, ToolInput::ChamferHeight })->isVisible());
    type(m_dialog->field(ToolField { Gear::Pinion, ToolInput::ChamferHeight }), QStringLiteral("abc"));
    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
    QCOMPARE(m_reporter->messages.size(), std::size_t(1));
    QCOMPARE(m_reporter->messages[0].text, std::string("Invalid format of the number"));
    QCOMPARE(m_reporter->messages[0].caption, Caption::Error);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(QApplication::focusWidget(), m_dialog->field(ToolField { Gear::Pinion, ToolInput::ChamferHeight }));

    type(m_dialog->field(ToolField { Gear::Pinion, ToolInput::ChamferHeight }), QStringLiteral("0.5"));
    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_state->design.gear(Gear::Pinion).tool.hFfP0, 0.5);
    QVERIFY(m_state->design.gear(Gear::Pinion).tool.chamferOn);
    QCOMPARE(m_reporter->messages.size(), std::size_t(1));
}

void ToolDialogTest::boxesShowTheirFieldsAndPictures()
{
    openDialog();
    const QImage plain = m_dialog->picture(Gear::Wheel)->pixmap().toImage();
    QTest::mouseClick(m_dialog->protuberanceBox(Gear::Wheel), Qt::LeftButton);
    QVERIFY(m_state->design.gear(Gear::Wheel).tool.protuberanceOn);
    QCOMPARE(m_dialog->shownPicture(Gear::Wheel), ToolPicture::Protuberance);
    QVERIFY(m_dialog->field(ToolField { Gear::Wheel, ToolInput::ProtuberanceHeight })->isVisible());
    QVERIFY(m_dialog->field(ToolField { Gear::Wheel, ToolInput::ProtuberanceSize })->isVisible());
    QVERIFY(!m_dialog->field(ToolField { Gear::Wheel, ToolInput::Hidden })->isVisible());
    auto* angle = m_dialog->findChild<QLabel*>("Label36");
    QVERIFY(angle->isVisible());
    QVERIFY(angle->text().startsWith(QStringLiteral("17.16")));
    QVERIFY(m_dialog->picture(Gear::Wheel)->pixmap().toImage() != plain);

    QTest::mouseClick(m_dialog->chamferBox(Gear::Wheel), Qt::LeftButton);
    QCOMPARE(m_dialog->shownPicture(Gear::Wheel), ToolPicture::ChamferAndProtuberance);
    QCOMPARE(m_dialog->shownPicture(Gear::Pinion), ToolPicture::Plain);
    QTest::mouseClick(m_dialog->protuberanceBox(Gear::Wheel), Qt::LeftButton);
    QCOMPARE(m_dialog->shownPicture(Gear::Wheel), ToolPicture::Chamfer);
    QVERIFY(!angle->isVisible());
    QVERIFY(!m_dialog->field(ToolField { Gear::Wheel, ToolInput::ProtuberanceHeight })->isVisible());
    QCOMPARE(m_reporter->messages.size(), std::size_t(0));
}

// A press on "Clear" leaves a field that holds no number without a word;
// Esc then closes the dialog and nothing is applied.
void ToolDialogTest::clearWhileAFieldIsWrongAndEscape()
{
    openDialog();
    QTest::mouseClick(m_dialog->chamferBox(Gear::Pinion), Qt::LeftButton);
    const QString label = m_window->findChild<QLabel*>("Label39")->text();
    type(m_dialog->field(ToolField { Gear::Pinion, ToolInput::ChamferHeight }), QStringLiteral("abc"));
    // The press as the window system delivers it: to the dialog's window,
    // before the button takes the focus.
    const QPoint onClear = m_dialog->clearButton()->mapTo(m_dialog, m_dialog->clearButton()->rect().center());
    QTest::mousePress(m_dialog->windowHandle(), Qt::LeftButton, {}, onClear);
    QVERIFY(m_window->form().toolClearPressed());
    QTest::mouseRelease(m_dialog->windowHandle(), Qt::LeftButton, {}, onClear);
    QCOMPARE(m_reporter->messages.size(), std::size_t(0));
    QVERIFY(!m_window->form().toolClearPressed());
    QVERIFY(!m_state->design.gear(Gear::Pinion).tool.chamferOn);
    QVERIFY(!m_dialog->chamferBox(Gear::Pinion)->isChecked());
    QVERIFY(!m_dialog->field(ToolField { Gear::Pinion, ToolInput::ChamferHeight })->isVisible());
    QCOMPARE(m_dialog->field(ToolField { Gear::Pinion, ToolInput::ChamferHeight })->text(), QStringLiteral("0.7500"));
    QCOMPARE(m_dialog->field(ToolField { Gear::Pinion, ToolInput::ChamferAngle })->text(), QStringLiteral("45.0000°"));

    QTest::keyClick(m_dialog, Qt::Key_Escape);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_window->findChild<QLabel*>("Label39")->text(), label);
    QCOMPARE(m_reporter->messages.size(), std::size_t(0));
}

void ToolDialogTest::refusedTextDoesNotOutlastEscape_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("noNumber") << QStringLiteral("abc");
    QTest::newRow("beyondTheLimit") << QStringLiteral("10");
}

// A text refused in an addendum field, then Esc: opened again, the dialog
// shows the addendum in force, and the pair still has it.
void ToolDialogTest::refusedTextDoesNotOutlastEscape()
{
    QFETCH(QString, typed);
    openDialog();
    QLineEdit* addendum = m_dialog->field(ToolField { Gear::Pinion, ToolInput::Addendum });
    QCOMPARE(addendum->text(), QStringLiteral("1.2500"));
    type(addendum, typed);
    QTest::keyClick(addendum, Qt::Key_Return);
    QCOMPARE(m_reporter->messages.size(), std::size_t(1));
    QCOMPARE(QApplication::focusWidget(), addendum);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_state->design.gear(Gear::Pinion).tool.haP0, 1.25);

    openDialog();
    QCOMPARE(addendum->text(), QStringLiteral("1.2500"));
    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_reporter->messages.size(), std::size_t(0));
    QCOMPARE(m_state->design.gear(Gear::Pinion).tool.haP0, 1.25);
}

void ToolDialogTest::helpBookClosesWithEscAndCtrlW_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("esc") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("ctrlW") << int(Qt::Key_W) << int(Qt::ControlModifier);
}

// The help book closes by its keys as the other help window does, also
// with the focus in its page; the dialog that opened it stays.
void ToolDialogTest::helpBookClosesWithEscAndCtrlW()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    openDialog();
    QTest::keyClick(m_dialog, Qt::Key_F1);
    HelpBookWindow* book = m_windows->helpBook();
    QVERIFY(book && book->isVisible());
    book->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(book));
    book->browser()->setFocus();
    QTest::keyClick(book->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(!book->isVisible());
    QVERIFY(m_dialog->isVisible());
    QTest::keyClick(m_dialog, Qt::Key_Escape);
}

// "Tool" in the main window: the zone of contact is switched off and the
// dialog shown modally until it is closed.
void ToolDialogTest::toolButtonOpensItModally()
{
    m_state->design.start.showZone = true;
    bool modal = false;
    QTimer::singleShot(0, this, [&] {
        modal = QApplication::activeModalWidget() == m_dialog && m_dialog->isVisible();
        QTest::keyClick(m_dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(m_window->findChild<QPushButton*>("Button9"), Qt::LeftButton);
    QVERIFY(modal);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(!m_state->design.start.showZone);
}

void ToolDialogTest::internalPairHidesTheWheelTool()
{
    enter(m_window->field(Field::WheelTeeth), QStringLiteral("-47"));
    openDialog();
    QVERIFY(!m_dialog->findChild<QGroupBox*>("GroupBox2")->isVisible());
    QVERIFY(m_dialog->findChild<QGroupBox*>("GroupBox1")->isVisible());
    QTest::keyClick(m_dialog, Qt::Key_Escape);
    enter(m_window->field(Field::WheelTeeth), QStringLiteral("47"));
    openDialog();
    QVERIFY(m_dialog->findChild<QGroupBox*>("GroupBox2")->isVisible());
}

// F1, and the hidden "Help" button, open the program's help book at the
// page of the rack tools, with its figure drawn by the program; the book
// can be used while the dialog is open.
void ToolDialogTest::f1AndHelpOpenTheRackToolsTopic()
{
    openDialog();
    QTest::keyClick(m_dialog, Qt::Key_F1);
    HelpBookWindow* book = m_windows->helpBook();
    QVERIFY(book);
    QVERIFY(book->isVisible());
    QCOMPARE(book->browser()->source(), HelpBookWindow::topicUrl(3));
    QVERIFY(book->browser()->toPlainText().contains(QStringLiteral("Protuberance")));
    // The book belongs to the modal dialog, which therefore does not block it.
    QCOMPARE(book->parentWidget(), m_dialog);
    const QImage figure = book->browser()->loadResource(QTextDocument::ImageResource, QUrl("figure:rack-tool")).value<QImage>();
    QCOMPARE(figure.size(), QSize(546, 460));
    QCOMPARE(m_reporter->messages.size(), std::size_t(0));

    book->browser()->setSource(HelpBookWindow::topicUrl(HelpBookWindow::kContents));
    m_dialog->helpButton()->click();
    QCOMPARE(book->browser()->source(), HelpBookWindow::topicUrl(3));
}

void ToolDialogTest::helpIsMissingWithoutTheBook()
{
    // A dialog of a program of its own, built without the help book.
    GearPairState state;
    RecordingReporter reporter;
    MainWindow main(state, &reporter);
    ToolDialog dialog(main.forms());
    dialog.showOpened();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(reporter.messages.size(), std::size_t(1));
    QCOMPARE(reporter.messages[0].text, std::string("Help is missing."));
    QCOMPARE(reporter.messages[0].caption, Caption::Error);
}

// Every topic has its page, every link of the book leads to a page of it.
void ToolDialogTest::helpBookHasEveryTopic()
{
    HelpBookWindow book;
    for (int topic = 0; topic <= 4; ++topic) {
        QVERIFY(book.showTopic(topic));
        QVERIFY(!book.browser()->documentTitle().isEmpty());
        QFile page(QLatin1Char(':') + HelpBookWindow::topicUrl(topic).path());
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        const QRegularExpression link(QStringLiteral("href=\"([^\"]+)\""));
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            QVERIFY2(QFile::exists(QStringLiteral(":/help/") + target), qPrintable(target));
        }
    }
    QVERIFY(!book.showTopic(5));
}

// "OK" with the chamfering edge: near the tip the pinion's flank is the
// chamfer's involute, thinner than the main involute there.
void ToolDialogTest::okShowsTheChamferInThePicture()
{
    m_window->picture().appearance() = distinctAppearance();
    const QColor involute = rowColour(Element::Involute);
    const double D = m_state->design.gear(Gear::Pinion).da - 0.2;
    const QPointF main = flankPoint(D, pinionHalfAngle(*m_state, m_state->design.gear(Gear::Pinion).x, m_state->design.alfan, D));
    const ViewState view = viewAround(main, 40);
    QVERIFY(hasColourNear(paint(view), pixelAt(view, main), involute));

    openDialog();
    QTest::mouseClick(m_dialog->chamferBox(Gear::Pinion), Qt::LeftButton);
    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_reporter->messages.size(), std::size_t(0));
    QVERIFY(std::abs(m_state->results.gear(Gear::Pinion).dFa - 106.445) < 5e-4);

    const QPointF chamfer = flankPoint(D, pinionHalfAngle(*m_state, m_state->results.gear(Gear::Pinion).chamfer.xK, m_state->design.gear(Gear::Pinion).tool.alfaKP0, D));
    QVERIFY((pixelAt(view, main) - pixelAt(view, chamfer)).manhattanLength() >= 8);
    const QImage cut = paint(view);
    QVERIFY(hasColourNear(cut, pixelAt(view, chamfer), involute));
    QVERIFY(!hasColourNear(cut, pixelAt(view, main), involute, 2));
}

// "OK" with the protuberance: the main involute begins higher up, and below
// it the protuberance has cut the root back behind where the plain tool's
// flank left it.
void ToolDialogTest::okShowsTheProtuberanceInThePicture()
{
    m_window->picture().appearance() = distinctAppearance();
    const QColor involute = rowColour(Element::Involute);
    const QColor rounding = rowColour(Element::RootRounding);
    const double plainStart = m_state->results.gear(Gear::Pinion).dFf;

    openDialog();
    QTest::mouseClick(m_dialog->protuberanceBox(Gear::Pinion), Qt::LeftButton);
    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_reporter->messages.size(), std::size_t(0));
    QVERIFY(m_state->results.gear(Gear::Pinion).dFf > plainStart);

    // Between the two root form circles the plain tool left the involute;
    // the protuberance tool has cut behind it.
    const double D = (plainStart + m_state->results.gear(Gear::Pinion).protuberance.dFfpr) / 2;
    const QPointF main = flankPoint(D, pinionHalfAngle(*m_state, m_state->design.gear(Gear::Pinion).x, m_state->design.alfan, D));
    const ViewState view = viewAround(main, 300);
    const QImage cut = paint(view);
    const QPoint onInvolute = pixelAt(view, main);
    QVERIFY(!hasColourNear(cut, onInvolute, involute, 2));
    QVERIFY(!hasColourNear(cut, onInvolute, rounding, 2));
    // The flank on that row lies inside, by no more than the protuberance.
    const int reach = static_cast<int>(std::ceil(m_state->design.gear(Gear::Pinion).tool.prP0 * view.scale)) + 3;
    int inside = 0;
    for (int dx = 3; dx <= reach; ++dx)
        if (hasColourAt(cut, onInvolute.x() - dx, onInvolute.y(), rounding))
            inside = dx;
    QVERIFY2(inside > 0, qPrintable(QString::number(reach)));

    // Without it the same point is on the flank.
    openDialog();
    QTest::mouseClick(m_dialog->protuberanceBox(Gear::Pinion), Qt::LeftButton);
    QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
    QCOMPARE(m_state->results.gear(Gear::Pinion).dFf, plainStart);
    const QImage plain = paint(view);
    QVERIFY(hasColourNear(plain, onInvolute, involute) || hasColourNear(plain, onInvolute, rounding));
}

QTEST_MAIN(ToolDialogTest)
#include "tool_dialog_test.moc"
