// trovana_window_shots --shots DIR: pictures of the main window and of every
// other window of the program, each grabbed while it is shown, as PNG files
// with fixed names. The program is started afresh for each group of shots
// and driven as a user drives it; a modal window is grabbed from inside its
// own loop and always left closed.
//
// Offscreen unless QT_QPA_PLATFORM says otherwise (e.g. xcb under xvfb-run).

#include "qt_messages.h"
#include "session_program.h"
#include "user_input.h"
#include "window_dump.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <iostream>

using namespace trovana::driver;

namespace {

class Shots {
public:
    Shots(const QString& folder, bool slowWindowSystem)
        : m_folder(folder)
        , m_slow(slowWindowSystem)
    {
    }

    int failures() const { return m_failures; }

    // A fresh program, its navigation timer stopped (nothing is held, but
    // nothing should tick by itself either).
    void start()
    {
        m_program.reset();
        settle();
        SessionAnswers answers;
        m_program = startProgram(answers);
        if (auto* timer = main()->findChild<QTimer*>(QStringLiteral("Timer1")))
            timer->stop();
        // Without a window manager nobody else gives the new window the focus.
        main()->activateWindow();
        if (!QTest::qWaitForWindowExposed(main(), 10000) || !QTest::qWaitForWindowActive(main(), 10000))
            fail("the main window did not become active");
        settle();
    }
    void stop()
    {
        m_program.reset();
        settle();
    }

    QWidget* main() const { return m_program->mainWindow(); }

    QWidget* child(QWidget* window, const char* name)
    {
        for (QWidget* w : window->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->window() == window)
                return w;
        fail(QStringLiteral("%1 has no %2").arg(windowName(window), QString::fromLatin1(name)));
        return nullptr;
    }
    QWidget* window(const char* name)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name))
                return w;
        fail(QStringLiteral("no window %1").arg(QString::fromLatin1(name)));
        return nullptr;
    }

    void clickOn(QWidget* window, const char* name)
    {
        if (QWidget* w = child(window, name))
            click(w);
        settle();
    }
    // Types into a field as a user does and presses Enter.
    void enter(QWidget* window, const char* field, const QString& text)
    {
        QWidget* f = child(window, field);
        if (!f)
            return;
        click(f);
        tapKey(f, Qt::Key_A, Qt::ControlModifier);
        typeText(f, text);
        tapKey(f, Qt::Key_Return);
        settle();
    }

    // Runs `inside` in the loop of the modal window that `open` brings up;
    // whatever `inside` leaves, the window ends closed.
    void insideModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside)
    {
        QWidget* const before = QApplication::activeModalWidget();
        bool ran = false;
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == before || !modal->isVisible())
                return;
            watcher.stop();
            ran = true;
            show(modal);
            inside(modal);
            settle();
            if (modal->isVisible()) {
                fail(QStringLiteral("%1 stayed open").arg(windowName(modal)));
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(QDialog::Rejected);
                else
                    modal->hide();
            }
        });
        watcher.start();
        open();
        watcher.stop();
        settle();
        if (!ran)
            fail("a modal window did not open");
    }

    // The window in front and active, painted, as a user sees it.
    void show(QWidget* window)
    {
        window->raise();
        window->activateWindow();
        if (!QTest::qWaitForWindowExposed(window, 5000))
            fail(QStringLiteral("%1 was not shown").arg(windowName(window)));
        if (!QTest::qWaitForWindowActive(window, 5000))
            fail(QStringLiteral("%1 did not become active").arg(windowName(window)));
        settle();
    }

    void shoot(QWidget* window, const QString& name)
    {
        if (!window || !window->isVisible()) {
            fail(QStringLiteral("%1 is not shown").arg(name));
            return;
        }
        show(window);
        // The main window's line of the design checks follows a change after
        // a short pause.
        if (window == main()) {
            QTest::qWait(250);
            settle();
        }
        const QString file = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        if (!window->grab().toImage().save(file, "PNG"))
            fail(QStringLiteral("%1 could not be written").arg(file));
        std::cout << name.toStdString() << std::endl;
    }

    void settle()
    {
        for (int i = 0; i < 8; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        // The X server answers a show, an activation or a resize later.
        if (m_slow)
            QTest::qWait(100);
    }

    void fail(const QString& problem)
    {
        ++m_failures;
        std::cerr << "trovana_window_shots: " << problem.toStdString() << std::endl;
    }

private:
    QString m_folder;
    bool m_slow;
    int m_failures = 0;
    std::unique_ptr<SessionProgram> m_program;
};

void mainWindowShots(Shots& s)
{
    s.start();
    s.shoot(s.main(), QStringLiteral("main-start"));
    s.clickOn(s.main(), "RadioButton2");
    s.shoot(s.main(), QStringLiteral("main-dms"));
    s.stop();

    s.start();
    s.enter(s.main(), "Edit6", QStringLiteral("15"));
    s.shoot(s.main(), QStringLiteral("main-helical-beta-15"));
    s.stop();

    // The view kept from the default pair: the smaller pinion lies off it.
    s.start();
    s.enter(s.main(), "Edit1", QStringLiteral("8"));
    s.shoot(s.main(), QStringLiteral("main-pinion-z1-8"));
    s.stop();

    s.start();
    s.enter(s.main(), "Edit2", QStringLiteral("-47"));
    s.shoot(s.main(), QStringLiteral("main-internal-z2-47"));
    s.insideModal([&] { s.clickOn(s.main(), "Button6"); },
                  [&](QWidget* fellow) {
                      s.shoot(fellow, QStringLiteral("fellow-cutter-dialog"));
                      s.clickOn(fellow, "OKBtn");
                  });
    s.shoot(s.main(), QStringLiteral("main-internal-after-fellow-cutter"));
    s.stop();
}

void backlashShots(Shots& s)
{
    struct Method {
        const char* name;
        const char* button;
    };
    const Method methods[] = {{"direct", "RadioButton1"}, {"extra-amc", "RadioButton2"}, {"shift", "RadioButton3"}};
    for (const Method& m : methods) {
        s.start();
        s.insideModal([&] { s.enter(s.main(), "Edit21", QStringLiteral("0.1")); },
                      [&](QWidget* dialog) {
                          if (QLatin1String(m.name) == QLatin1String("direct")) {
                              s.shoot(dialog, QStringLiteral("backlash-dialog"));
                              s.clickOn(dialog, "Button2");
                              s.shoot(s.window("TForm7"), QStringLiteral("backlash-help"));
                              tapKey(s.window("TForm7"), Qt::Key_Escape);
                              s.settle();
                          }
                          // A method chosen starts from the pair without backlash: the
                          // backlash is typed again in the dialog.
                          s.clickOn(dialog, m.button);
                          s.enter(dialog, "Edit3", QStringLiteral("0.1"));
                          s.shoot(dialog, QStringLiteral("backlash-dialog-%1").arg(QLatin1String(m.name)));
                          s.clickOn(dialog, "Button3");
                      });
        s.shoot(s.main(), QStringLiteral("main-backlash-0.1-%1").arg(QLatin1String(m.name)));
        s.stop();
    }
}

void toolShots(Shots& s)
{
    s.start();
    s.insideModal([&] { s.clickOn(s.main(), "Button9"); },
                  [&](QWidget* tool) {
                      s.shoot(tool, QStringLiteral("tool-dialog"));
                      // F1 opens the help book at the tools' page.
                      tapKey(tool, Qt::Key_F1);
                      s.settle();
                      QWidget* book = s.window("HelpBook");
                      s.shoot(book, QStringLiteral("help-book-tools"));
                      if (book) {
                          for (QAbstractButton* b : book->findChildren<QAbstractButton*>())
                              if (b->text() == QLatin1String("Contents"))
                                  click(b);
                          s.settle();
                          s.shoot(book, QStringLiteral("help-book-contents"));
                          book->close();
                          s.settle();
                      }
                      s.show(tool);
                      s.clickOn(tool, "CheckBox1");
                      s.clickOn(tool, "CheckBox2");
                      s.clickOn(tool, "CheckBox3");
                      s.shoot(tool, QStringLiteral("tool-dialog-chamfer-protuberance"));
                      s.clickOn(tool, "OKBtn");
                  });
    s.shoot(s.main(), QStringLiteral("main-chamfer-protuberance"));
    s.stop();
}

void startingPositionShots(Shots& s)
{
    s.start();
    s.clickOn(s.main(), "Button5");
    QWidget* dialog = s.window("TForm3");
    s.shoot(dialog, QStringLiteral("starting-position"));
    s.clickOn(dialog, "CheckBox1");
    s.shoot(dialog, QStringLiteral("starting-position-zone"));
    s.shoot(s.main(), QStringLiteral("main-zone-of-contact"));
    s.clickOn(dialog, "Button1");
    s.stop();
}

void appearanceShots(Shots& s)
{
    s.start();
    s.clickOn(s.main(), "Button4");
    QWidget* look = s.window("TForm5");
    s.shoot(look, QStringLiteral("appearance"));
    s.insideModal([&] { s.clickOn(look, "defineButton1"); },
                  [&](QWidget* chooser) {
                      s.shoot(chooser, QStringLiteral("style-chooser-colour"));
                      auto* tabs = s.child(chooser, "qt_tabwidget_tabbar");
                      if (auto* bar = qobject_cast<QTabBar*>(tabs)) {
                          click(bar, bar->tabRect(1).center());
                          s.settle();
                          s.shoot(chooser, QStringLiteral("style-chooser-type"));
                          click(bar, bar->tabRect(2).center());
                          s.settle();
                          s.shoot(chooser, QStringLiteral("style-chooser-thickness"));
                      }
                      s.clickOn(chooser, "cancelButton2");
                  });
    // The colouring mode hides the appearance window and freezes the picture.
    s.clickOn(look, "colouringToggle");
    s.shoot(s.window("TForm6"), QStringLiteral("colouring"));
    s.shoot(s.main(), QStringLiteral("main-colouring"));
    s.clickOn(s.window("TForm6"), "endButton");
    s.stop();
}

// The report window page by page, its table scrolled down one screen at a
// time; at most 12 pages.
void shootReportPages(Shots& s, const QString& name)
{
    QWidget* report = s.window("ReportWindow");
    auto* table = qobject_cast<QAbstractScrollArea*>(report ? s.child(report, "reportTable") : nullptr);
    if (!table)
        return;
    QScrollBar* bar = table->verticalScrollBar();
    bar->setValue(bar->minimum());
    for (int page = 1; page <= 12; ++page) {
        s.settle();
        s.shoot(report, QStringLiteral("%1-page%2").arg(name).arg(page));
        if (bar->value() >= bar->maximum())
            break;
        bar->setValue(bar->value() + bar->pageStep());
    }
    bar->setValue(bar->minimum());
}

void helpAndExportShots(Shots& s)
{
    s.start();
    s.clickOn(s.main(), "Button3");
    s.shoot(s.window("TForm2"), QStringLiteral("help"));
    tapKey(s.window("TForm2"), Qt::Key_Escape);
    s.settle();
    s.clickOn(s.main(), "outlineExportButton");
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        s.shoot(dialog, QStringLiteral("outline-export"));
        tapKey(dialog, Qt::Key_Escape);
        s.settle();
    } else {
        s.fail("the outline export dialog did not open");
    }
    s.clickOn(s.main(), "reportButton");
    s.shoot(s.window("ReportWindow"), QStringLiteral("report"));
    shootReportPages(s, QStringLiteral("report"));
    tapKey(s.window("ReportWindow"), Qt::Key_Escape);
    s.settle();
    s.stop();
}

// The report window of the internal default pair, of a helical pair with
// a backlash made by thinning both gears' teeth, and of an undercut pinion
// whose span touches below the involute, with a pinion ball too small to
// rest on its flanks: each from a fresh program, page by page.
void reportShots(Shots& s)
{
    const auto report = [&](const QString& name, const std::function<void()>& inputs,
                            const std::function<void(QWidget*)>& inReport) {
        s.start();
        inputs();
        s.clickOn(s.main(), "reportButton");
        QWidget* window = s.window("ReportWindow");
        if (window && inReport)
            inReport(window);
        shootReportPages(s, name);
        if (window)
            tapKey(window, Qt::Key_Escape);
        s.settle();
        s.stop();
    };
    report(QStringLiteral("report-internal-z2-47"), [&] { s.enter(s.main(), "Edit2", QStringLiteral("-47")); }, {});
    report(QStringLiteral("report-helical-backlash-0.1"),
           [&] {
               s.enter(s.main(), "Edit6", QStringLiteral("15"));
               s.insideModal([&] { s.enter(s.main(), "Edit21", QStringLiteral("0.1")); },
                             [&](QWidget* dialog) {
                                 s.clickOn(dialog, "RadioButton1");
                                 s.enter(dialog, "Edit3", QStringLiteral("0.1"));
                                 s.clickOn(dialog, "Button3");
                             });
           },
           {});
    report(
        QStringLiteral("report-undercut-pinion"),
        [&] {
            s.enter(s.main(), "Edit1", QStringLiteral("10"));
            s.enter(s.main(), "Edit4", QStringLiteral("-0.5"));
        },
        [&](QWidget* window) { s.enter(window, "pinionBallDiameter", QStringLiteral("0.5")); });
}

// The Diagrams window (F10 or its button) for the default pair, an undercut
// pinion of 8 teeth and two internal pairs, kept current while the main
// window's fields change under it.
void diagramsShots(Shots& s)
{
    const auto diagrams = [&](const QString& name, const std::function<void()>& inputs) {
        s.start();
        s.clickOn(s.main(), "diagramsButton");
        // Typed into the main window, in front again, as a user clicks it.
        s.show(s.main());
        inputs();
        s.shoot(s.window("diagramsWindow"), name);
        s.shoot(s.main(), QStringLiteral("main-with-") + name);
        s.stop();
    };
    diagrams(QStringLiteral("diagrams-default"), [] {});
    diagrams(QStringLiteral("diagrams-pinion-z1-8"), [&] { s.enter(s.main(), "Edit1", QStringLiteral("8")); });
    diagrams(QStringLiteral("diagrams-internal-z2-47"), [&] { s.enter(s.main(), "Edit2", QStringLiteral("-47")); });
    diagrams(QStringLiteral("diagrams-internal-z2-60"), [&] { s.enter(s.main(), "Edit2", QStringLiteral("-60")); });
}

}  // namespace

int main(int argc, char* argv[])
{
    QString folder;
    for (int i = 1; i + 1 < argc; ++i)
        if (QLatin1String(argv[i]) == QLatin1String("--shots"))
            folder = QString::fromLocal8Bit(argv[i + 1]);
    if (folder.isEmpty()) {
        std::cerr << "usage: trovana_window_shots --shots DIR" << std::endl;
        return 2;
    }
    passOnQtMessages();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    const bool slow = QGuiApplication::platformName() == QLatin1String("xcb");
    // The pointer out of the way: a button under it would be drawn hovered.
    if (slow)
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            QCursor::setPos(screen->geometry().bottomRight());
    QDir().mkpath(folder);

    Shots shots(folder, slow);
    mainWindowShots(shots);
    backlashShots(shots);
    toolShots(shots);
    startingPositionShots(shots);
    appearanceShots(shots);
    helpAndExportShots(shots);
    reportShots(shots);
    diagramsShots(shots);
    if (shots.failures() != 0) {
        std::cerr << "trovana_window_shots: " << shots.failures() << " problems" << std::endl;
        return 1;
    }
    return 0;
}
