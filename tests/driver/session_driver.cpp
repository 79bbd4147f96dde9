/*
 * Plays a user's session on the program: each action is drawn from a chooser started from the
 * seed, carried out as mouse and keyboard input, left to settle and written to the log. Actions
 * run on a stack of levels, the main loop at the bottom and one level for each modal window above
 * it. A modal window opened with exec() blocks the action that opened it, so zero-interval timers
 * run inside the window's own loop and start the next level there. One pending action is shared by
 * all levels; it is written once, by whichever level first flushes it.
 */
#include "session_driver.h"

#include "field_texts.h"
#include "session_program.h"
#include "user_input.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>
#include <type_traits>

#include <unistd.h>

namespace trovana::driver {

namespace {

// Object names of the main window's controls that the session uses.
const QString kMainWindow = QStringLiteral("TForm1");
// Kept out of the buttons the session clicks, and out of reach of Space and Return in tapKey(),
// because it ends the program.
const QString kEndButton = QStringLiteral("Button1");
const char* const kPicture = "PaintBox1";
const char* const kNavigationTimer = "Timer1";

// A modal window left open this many actions is closed by the watchdog.
constexpr long kActionsInModal = 40;
// Rounds of event processing that settle an action, at most.
constexpr int kSettleRounds = 200;
// [ms] of quiet before the window system counts as settled (xcb only).
constexpr int kQuietMilliseconds = 10;
// Settling rounds that wait for a window to become active (xcb only).
constexpr int kActivationRounds = 50;

const std::vector<Qt::Key> kMainKeys = {
    Qt::Key_Left,  Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Home,   Qt::Key_PageUp,
    Qt::Key_PageDown, Qt::Key_L,  Qt::Key_R,      Qt::Key_Plus,   Qt::Key_Minus,  Qt::Key_Tab,
    Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_F1,  Qt::Key_Space,  Qt::Key_Delete,
    Qt::Key_Backspace, Qt::Key_A, Qt::Key_5,      Qt::Key_Period,
};
const std::vector<Qt::Key> kHeldKeys = {
    Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_PageUp, Qt::Key_PageDown,
    Qt::Key_L,    Qt::Key_R,
};
const std::vector<Qt::Key> kDialogKeys = {
    Qt::Key_Escape, Qt::Key_Return, Qt::Key_Tab,  Qt::Key_Backtab, Qt::Key_F1,
    Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Space, Qt::Key_Left,   Qt::Key_Right,
    Qt::Key_W,  // with Ctrl: closes the help book
};

// The action under way, for the hang watch of another thread and for the
// words of a crash.
std::atomic<long> g_currentAction{0};
// Guards g_currentText alone; the action number is atomic and needs no lock.
std::mutex g_currentTextMutex;
QString g_currentText;
// Composed in advance by setCurrent(), since a signal handler must not allocate memory or take a
// lock.
char g_crashWords[1024] = "";

void setCurrent(long number, const QString& text)
{
    g_currentAction = number;
    const std::lock_guard<std::mutex> lock(g_currentTextMutex);
    g_currentText = text;
    // Cut to 1023 bytes, so that with the terminating zero, which the "+ 1" below copies along,
    // the words fill the 1024 byte buffer at most.
    const QByteArray words = QStringLiteral("trovana_session_driver: the program crashed in action %1: %2\n")
                                 .arg(number)
                                 .arg(text)
                                 .toUtf8()
                                 .left(sizeof g_crashWords - 1);
    std::memcpy(g_crashWords, words.constData(), static_cast<std::size_t>(words.size()) + 1);
}

// Says which action crashed the program, then lets the signal end it.
void sayCrash(int signal)
{
    // write() and strlen() may be called in a signal handler; the buffered output functions may
    // not.
    const ssize_t ignored = ::write(2, g_crashWords, std::strlen(g_crashWords));
    (void)ignored;
    // With the default action back in place, raising the signal again ends the process by that
    // same signal, so whoever started it sees a crash and not a normal exit. Without this line the
    // handler would only be entered again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Backtab is what Qt reports for Shift+Tab, so it is sent with Shift held.
Qt::KeyboardModifiers modifiersFor(Qt::Key key)
{
    if (key == Qt::Key_W)
        return Qt::ControlModifier;
    return key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
}

// findChildren() also goes down into dialogs whose parent is this window, and names such as
// "Edit1" occur in several windows. The test of window() keeps those out; a control that is hidden
// or absent gives nullptr.
QWidget* visibleChild(QWidget* window, const QString& name)
{
    for (QWidget* w : window->findChildren<QWidget*>(name))
        if (w->window() == window && w->isVisible())
            return w;
    return nullptr;
}

// A widget does not count as its own ancestor, so usableWindows() tests for the modal window
// itself separately.
bool isAncestor(const QWidget* ancestor, const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p == ancestor)
            return true;
    return false;
}

// A line edit of a spin box or a combo box: typed into through its owner.
bool isInnerEdit(const QWidget* w)
{
    // A widget without a parent is no inner edit: qobject_cast of a null pointer gives null.
    const QWidget* parent = w->parentWidget();
    return qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent);
}

// A named control that is none of the kinds the session types into or
// clicks as such: a picture, a colour grid, a help text.
bool isCustomControl(const QWidget* w)
{
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
        return false;
    // The exact class name is compared, so plain containers drop out while classes derived from
    // QWidget or QFrame stay in. A cast would match the derived ones as well.
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    if (cls == QLatin1String("QWidget") || cls == QLatin1String("QFrame"))
        return false;
    return !(qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w)
             || qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w)
             || qobject_cast<const QTabWidget*>(w) || qobject_cast<const QTabBar*>(w)
             || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QLabel*>(w)
             || qobject_cast<const QDialogButtonBox*>(w) || qobject_cast<const QStackedWidget*>(w)
             || qobject_cast<const QScrollBar*>(w));
}

// Without CustomizeWindowHint a window gets the default title bar with its close box; with it,
// only the buttons asked for by their own flags.
bool hasCloseBox(const QWidget* window)
{
    const Qt::WindowFlags f = window->windowFlags();
    return !(f & Qt::CustomizeWindowHint) || (f & Qt::WindowCloseButtonHint);
}

// Takes off the degree sign and the outer blanks, so that a shown "20.3°" can be read as the
// number 20.3.
QString shownNumber(QString text)
{
    text.remove(QChar(0x00B0));
    return text.trimmed();
}

}  // namespace

// Counts the events delivered, so that settling knows when nothing is left
// to do, and keeps tool tips away: they come after a pause of the mouse,
// which a session's speed would make a matter of chance.
class SessionDriver::EventCounter : public QObject {
public:
    // The driver is kept only to compare parents. It is not made the parent of this object, which
    // the driver's destructor deletes itself.
    explicit EventCounter(QObject* driver)
        : m_driver(driver)
    {
    }
    // settle() sets this to 0 at the start of each round and takes a count still at 0 as quiet.
    // The session's own zero-interval timers fire on each pass of the loop; if they counted, no
    // round would be quiet and settling would run to its limit.
    long events = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true ends the event here, before the widget sees it.
        if (event->type() == QEvent::ToolTip || event->type() == QEvent::WhatsThis)
            return true;
        // The watchers of the session itself do not count.
        if (!(event->type() == QEvent::Timer && watched->parent() == m_driver))
            ++events;
        return false;
    }

private:
    QObject* m_driver;
};

SessionDriver::SessionDriver(const SessionOptions& options, QWidget* mainWindow, SessionRecord& record, Masks masks)
    : m_options(options)
    , m_main(mainWindow)
    , m_record(record)
    , m_masks(std::move(masks))
    , m_choice(options.seed)
{
    // The session plays the navigation timer: a key is held for a number of
    // ticks the seed gives, not for as many as the machine's speed allows.
    m_navigationTimer = mainWindow->findChild<QTimer*>(QString::fromLatin1(kNavigationTimer));
    if (m_navigationTimer)
        m_navigationTimer->stop();
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, sayCrash);
    m_counter = new EventCounter(this);
    qApp->installEventFilter(m_counter);
    // If the file cannot be opened the pointer is null, and the session runs on without a log; the
    // writing code tests for that.
    if (!m_options.logFile.isEmpty())
        m_log = std::fopen(QFile::encodeName(m_options.logFile).constData(), "w");
    if (!m_options.timingFile.isEmpty())
        m_timing = std::fopen(QFile::encodeName(m_options.timingFile).constData(), "w");
}

SessionDriver::~SessionDriver()
{
    qApp->removeEventFilter(m_counter);
    delete m_counter;
    if (m_log)
        std::fclose(m_log);
    if (m_timing)
        std::fclose(m_timing);
}

long SessionDriver::currentAction()
{
    return g_currentAction;
}

// Returns a copy made under the lock, so another thread can ask while the session goes on changing
// the text.
QString SessionDriver::currentText()
{
    const std::lock_guard<std::mutex> lock(g_currentTextMutex);
    return g_currentText;
}

// Sets up level 0, the one without a modal window, before the first settle(), because act() and
// the search for unknown modal windows work on the stack of levels. Its watcher is only created
// here; act() starts it for the length of an action. The state at the start is logged as action 0,
// which writeAction() leaves out of the timings. The steps themselves then run from the
// application's loop.
void SessionDriver::start()
{
    Level outer;
    outer.watcher = new QTimer(this);
    outer.watcher->setInterval(0);
    connect(outer.watcher, &QTimer::timeout, this, [this] { watchForModal(0); });
    m_levels.push_back(outer);

    settle();
    Action first;
    first.text = QStringLiteral("start");
    first.clock.start();
    writeAction(first, 0);
    QTimer::singleShot(0, this, [this] { step(); });
}

// --- the structure of the session ---

void SessionDriver::step()
{
    // act() counts m_started on all levels, so actions inside modal windows use up the same
    // number. Once it is reached, windows still open are closed by further actions that count too,
    // so the total at the end can lie a little above the limit.
    if (m_started >= m_options.actions) {
        finish();
        return;
    }
    // A modal window can be up between two actions, for instance one shown without exec(). It gets
    // its own level at once, because it blocks input to the windows below.
    if (QWidget* modal = unknownModal())
        runLevel(modal);
    else
        act(0);
    flush();
    // Back to the application's loop between actions, as between a user's.
    QTimer::singleShot(0, this, [this] { step(); });
}

// Plays actions inside one modal window until it is closed, and only then returns. When it was
// called from a watcher, that lets the window's exec() return and the blocked action go on. Levels
// nest by recursion: with only level 0 present the new one has index 1, a window opened from there
// index 2, and they are removed in reverse order.
void SessionDriver::runLevel(QWidget* modal)
{
    const int level = static_cast<int>(m_levels.size());
    Level inner;
    inner.modal = modal;
    inner.watcher = new QTimer(this);
    inner.watcher->setInterval(0);
    connect(inner.watcher, &QTimer::timeout, this, [this, level] { watchForModal(level); });
    m_levels.push_back(inner);
    // The action that brought the window up is written as far as it got;
    // the window is known as a level first, so that settling for it does
    // not meet it again.
    flush();

    // Looks the level up by index each time, because a window opened deeper down pushes to
    // m_levels and may move its elements.
    auto open = [this, level] { return m_levels[level].modal && m_levels[level].modal->isVisible(); };
    while (open()) {
        if (QWidget* deeper = unknownModal()) {
            runLevel(deeper);
        } else {
            act(level);
        }
        // The action that closed the modal window is logged by the level
        // below, once the code after the window's loop has run.
        if (open())
            flush();
    }
    // The last act() on this level has returned by now, so no slot of this watcher is still
    // running when it is deleted.
    delete m_levels[level].watcher;
    m_levels.pop_back();
}

// Runs one action from its numbering to the closing of leftover popups, but does not write it: it
// stays in m_pending until the next flush(), so that its effects are settled before they are
// logged.
void SessionDriver::act(int level)
{
    // An action still pending is written first, as the next line replaces it.
    flush();
    m_pending = Action{++m_started, level, QString(), QElapsedTimer(), QApplication::activeWindow()};
    m_pending->clock.start();
    setCurrent(m_started, QString());
    // This reference is used only before perform(), which may add levels and so move the elements;
    // afterwards the level is looked up again.
    Level& here = m_levels[level];
    ++here.actions;
    here.acting = true;
    here.watcher->start();
    perform(level);
    m_levels[level].watcher->stop();
    m_levels[level].acting = false;
    closePopups();
}

// Suppose a click on level 0 opens a dialog with exec(). perform() is then stuck inside the click,
// but this timer fires in the dialog's loop, finds the window and plays it as level 1. When the
// dialog closes, runLevel() returns here, exec() returns to the program's code, and act(0) carries
// on after perform().
void SessionDriver::watchForModal(int level)
{
    // A timeout outside an action is ignored; windows that come up then are met by settle(),
    // step() or runLevel().
    if (level >= static_cast<int>(m_levels.size()) || !m_levels[level].acting)
        return;
    QWidget* modal = unknownModal();
    if (!modal)
        return;
    // A modal window came up inside an action (in its own loop, if it was
    // opened with exec()): the session goes on inside the window.
    m_levels[level].watcher->stop();
    runLevel(modal);
    if (level < static_cast<int>(m_levels.size()) && m_levels[level].acting)
        m_levels[level].watcher->start();
}

// Gives the active modal window only if no level has it yet. That test keeps a window being played
// from being entered a second time by the watchers that run on inside it.
QWidget* SessionDriver::unknownModal() const
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return nullptr;
    for (const Level& l : m_levels)
        if (l.modal == modal)
            return nullptr;
    return modal;
}

// Settles, then writes the pending action with the time since it began, settling included. Both
// settle() and the activation can meet a modal window, whose runLevel() flushes this same action,
// so m_pending is tested again after each of them.
void SessionDriver::flush()
{
    if (!m_pending)
        return;
    settle();
    // A modal window met while settling has had this action written.
    if (!m_pending)
        return;
    if (!QApplication::activeWindow())
        activateAfterClose(m_pending->activeBefore);
    if (!m_pending)
        return;
    // Copied and cleared before writing, so that the action goes into the log only once.
    const Action action = *m_pending;
    m_pending.reset();
    writeAction(action, action.clock.nsecsElapsed());
}

void SessionDriver::settle()
{
    // A modal window may also come up while the session only lets events
    // run: a window activated gives a field back its focus, whose reading
    // opens the backlash dialog. It is met as inside an action.
    QTimer watcher(this);
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, this, [this, &watcher] {
        QWidget* modal = unknownModal();
        if (!modal)
            return;
        watcher.stop();
        runLevel(modal);
        watcher.start();
    });
    watcher.start();
    // Counts waits without events since the last busy round; it matters only with a slow window
    // system, where two of them are needed, at least 20 ms in all. Otherwise the first round
    // without events ends the settling.
    int quiet = 0;
    // The limit ends the settling for a program that keeps producing events, such as one with a
    // running animation.
    for (int round = 0; round < kSettleRounds; ++round) {
        m_counter->events = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (m_counter->events != 0) {
            quiet = 0;
            continue;
        }
        if (!m_options.slowWindowSystem)
            break;
        // The X server answers a show, an activation or a resize later.
        QTest::qWait(kQuietMilliseconds);
        if (m_counter->events == 0 && ++quiet >= 2)
            break;
    }
}

void SessionDriver::activateAfterClose(QWidget* closed)
{
    // No window manager runs here (offscreen, or a bare X server): the
    // session does what one does when the active window closes, and
    // activates the window it belongs to, else the modal window on top,
    // else the main window. A closed message box may be gone already.
    if (closed && closed->isVisible())
        return;
    // Climbs from the closed window to the window that holds its parent, and on past hidden ones,
    // so that after two nested dialogs have closed together the nearest visible window gets the
    // focus.
    QWidget* next = closed && closed->parentWidget() ? closed->parentWidget()->window() : nullptr;
    while (next && !next->isVisible())
        next = next->parentWidget() ? next->parentWidget()->window() : nullptr;
    if (!next)
        next = QApplication::activeModalWidget();
    if (!next && m_main && m_main->isVisible())
        next = m_main;
    if (!next)
        return;
    activate(next);
}

// Does not report whether the activation worked. The settling may even have played a modal window
// and closed this one, so perform() tests its visibility afterwards.
void SessionDriver::activate(QWidget* window)
{
    window->activateWindow();
    settle();
    // The X server gives the focus in its own time; the next key must not
    // overtake it.
    if (m_options.slowWindowSystem)
        for (int i = 0; i < kActivationRounds && window->isVisible() && QApplication::activeWindow() != window; ++i)
            settle();
}

// QTimer does not let other code emit timeout, so the signal is invoked by name. The timer itself
// stays stopped, and what is connected to it runs once for each call. Without the timer a tick
// only settles.
void SessionDriver::tick()
{
    if (m_navigationTimer)
        QMetaObject::invokeMethod(m_navigationTimer, "timeout");
    settle();
}

void SessionDriver::closePopups()
{
    // One popup can lie over another, so up to four are sent Esc in turn; what remains at the
    // fifth round is closed directly.
    for (int i = 0; i < 5; ++i) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        if (i < 4)
            driver::tapKey(popup, Qt::Key_Escape);
        else
            popup->close();
    }
}

void SessionDriver::finish()
{
    // The last action is still pending here and must come before the closing line of the log.
    flush();
    m_finished = true;
    writeLine(QStringLiteral("end after %1 actions").arg(m_started));
    QCoreApplication::exit(0);
}

// Adds to the words of the pending action and to those kept for a crash. Once a modal window has
// come up and the action has been written, there is nothing to add to and the text is dropped.
// That is why the actions note their whole plan before the first click.
void SessionDriver::note(const QString& text)
{
    if (!m_pending)
        return;
    m_pending->text += text;
    setCurrent(m_pending->number, m_pending->text);
}

// --- choosing and doing ---

std::vector<QWidget*> SessionDriver::usableWindows(int level) const
{
    // Without a modal window each visible window can be used; with one, only that window and those
    // that descend from it, since Qt blocks input to the others.
    const QWidget* modal = m_levels[level].modal;
    std::vector<QWidget*> usable;
    for (QWidget* w : visibleWindows())
        if (!modal || w == modal || isAncestor(modal, w))
            usable.push_back(w);
    return usable;
}

// Chooses a window, activates it if needed, and hands over to the kind of action that fits it. In
// a modal window the watchdog comes first: it closes the window when the session's number of
// actions is used up, or from the 41st action in it on.
void SessionDriver::perform(int level)
{
    Level& here = m_levels[level];
    if (here.modal && (m_started > m_options.actions || here.actions > kActionsInModal)) {
        // Set to the modal window, so that flush() can find the window it belongs to after the
        // closing.
        if (m_pending)
            m_pending->activeBefore = here.modal;
        closeModal(level);
        return;
    }
    const std::vector<QWidget*> windows = usableWindows(level);
    // With no window to act on, a tick still lets the program move on.
    if (windows.empty()) {
        note(QStringLiteral("tick"));
        tick();
        return;
    }
    // The main window and the modal window of this level weigh twice as much as others: beside one
    // other window the weights are 6 and 3.
    std::vector<int> weights;
    for (const QWidget* w : windows)
        weights.push_back(w == m_main || w == here.modal ? 6 : 3);
    QWidget* window = windows[m_choice.weighted(weights)];
    note(QStringLiteral("in %1: ").arg(windowName(window)));
    // The click that starts the action activates the window, as the window
    // manager does.
    if (QApplication::activeWindow() != window) {
        note(QStringLiteral("activate, "));
        activate(window);
        if (!window->isVisible())
            return;
    }
    // The activation above may have met a modal window and had this action written, so it may no
    // longer be pending.
    if (m_pending)
        m_pending->activeBefore = QApplication::activeWindow();
    if (window == m_main)
        actInMainWindow(window);
    else if (isFileDialog(window))
        actInFileDialog(window);
    else
        actInWindow(window);
}

// Draws a kind of action by weight. The weights stand in the order of the enumerators, so the two
// lists must be changed together. They add up to 95, of which typing has 30 and the last button 1.
// Where the needed control is hidden, several of the actions fall back to an ordinary click or to
// typing.
void SessionDriver::actInMainWindow(QWidget* window)
{
    enum Kind { Type, Button, Key, Hold, Click, Drag, Move, Resize, Ticks, Backlash, Fellow, Tool, Start, Look, Outline, Help };
    const std::vector<int> weights = {30, 14, 10, 8, 5, 7, 3, 3, 2, 3, 2, 2, 2, 2, 1, 1};
    switch (m_choice.weighted(weights)) {
    case Type: return typeIntoField(window);
    case Button: return clickButton(window);
    case Key: return tapKey(window, kMainKeys);
    case Hold: return holdKeys(window);
    case Click: return clickPicture(window);
    case Drag: return dragPicture(window);
    case Move: return movePicture(window);
    case Resize: return resizeWindow(window);
    case Ticks: return tickAlone();
    case Backlash: return openBacklash(window);
    case Fellow: return openFellow(window);
    case Tool: return clickNamed(window, "Button9");
    case Start: return clickNamed(window, "Button5");
    case Look: return clickNamed(window, "Button4");
    case Outline: return clickNamed(window, "outlineExportButton");
    case Help: return clickNamed(window, "Button3");
    }
}

void SessionDriver::actInWindow(QWidget* window)
{
    enum Kind { Type, Button, Key, Spin, Tab, Custom, Combo, Close };
    const bool fields = !controls<QLineEdit>(window).empty();
    const bool spins = !controls<QAbstractSpinBox>(window).empty();
    const bool tabs = !controls<QTabWidget>(window).empty();
    const bool combos = !controls<QComboBox>(window).empty();
    bool customs = false;
    for (const QWidget* w : shownControls(window))
        customs = customs || (isCustomControl(w) && w->isEnabled());
    // A kind whose controls are missing gets weight 0. In a window that has only buttons and a
    // close box the weights left are 30, 12 and 2. The order is that of the enumerators.
    const std::vector<int> weights = {fields ? 30 : 0, 30, 12, spins ? 5 : 0, tabs ? 6 : 0, customs ? 8 : 0,
                                      combos ? 4 : 0, hasCloseBox(window) ? 2 : 0};
    switch (m_choice.weighted(weights)) {
    case Type: return typeIntoField(window);
    case Button: return clickButton(window);
    case Key: return tapKey(window, kDialogKeys);
    case Spin: return stepSpinBox(window);
    case Tab: return chooseTab(window);
    case Custom: return clickCustom(window);
    case Combo: return chooseInCombo(window);
    case Close: return closeBox(window);
    }
}

void SessionDriver::actInFileDialog(QWidget* window)
{
    auto* dialog = qobject_cast<QFileDialog*>(window);
    if (m_choice.percent(65)) {
        static const std::vector<const char*> suffixes = {"", ".dxf", ".svg", ".csv", ".txt"};
        // The counter gives each save of a session a different name.
        const QString path = QDir(m_options.scratchFolder)
                                 .filePath(QStringLiteral("outline-%1%2")
                                               .arg(++m_outlineFiles)
                                               .arg(QString::fromLatin1(m_choice.pick(suffixes))));
        note(QStringLiteral("save as %1").arg(quoted(masked(path, m_masks))));
        // The dialog's file list fills in from another thread and may select
        // a file of it: the name is written into the name field, without
        // its completer, and nothing else is selected, so that the dialog's
        // own accept reads the name whenever the list is ready.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            const QSignalBlocker quiet(name);
            name->setText(path);
        }
        if (auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView")))
            if (list->selectionModel())
                list->selectionModel()->clearSelection();
        // accept() is protected in QFileDialog but public in QDialog. The call goes through the
        // base class and, being virtual, still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    } else {
        note(QStringLiteral("cancel"));
        dialog->reject();
    }
}

// Makes one attempt to close the window; if it stays open, the next action on this level makes the
// next, stronger one. The order is the window's own button or cancel, then Esc, then the close
// box, then force. Without a suitable button the first attempt goes straight on to Esc.
void SessionDriver::closeModal(int level)
{
    QWidget* modal = m_levels[level].modal;
    const int attempt = m_levels[level].closeAttempts++;
    ++m_times.watchdog;
    note(QStringLiteral("watchdog closes %1 ").arg(windowName(modal)));
    if (attempt == 0) {
        if (auto* file = qobject_cast<QFileDialog*>(modal)) {
            note(QStringLiteral("by cancel"));
            file->reject();
            return;
        }
        // The window's own way out.
        const QString name = windowName(modal);
        QWidget* button = nullptr;
        if (name == QLatin1String("TVuleF"))
            button = visibleChild(modal, QStringLiteral("Button1"));
        else if (name == QLatin1String("TForm4") || name == QLatin1String("TNastrojDlg"))
            button = visibleChild(modal, QStringLiteral("OKBtn"));
        if (!button)
            for (auto* b : controls<QAbstractButton>(modal)) {
                // The ampersand only marks the shortcut letter: "&Cancel" has to match "Cancel".
                const QString text = b->text().remove(QLatin1Char('&'));
                if (b->isEnabled() && (text == QLatin1String("Cancel") || text == QLatin1String("OK") || text == QLatin1String("Ok"))) {
                    button = b;
                    break;
                }
            }
        if (button) {
            note(QStringLiteral("by %1").arg(controlName(button)));
            click(button);
            return;
        }
    }
    if (attempt <= 1) {
        note(QStringLiteral("by Esc"));
        driver::tapKey(modal, Qt::Key_Escape);
    } else if (attempt == 2) {
        note(QStringLiteral("by its close box"));
        modal->close();
    } else {
        note(QStringLiteral("by force"));
        // done() hides the dialog and ends its exec() without asking the window, which may have
        // refused the gentler ways.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->hide();
    }
}

// Collects the enabled controls of one kind among those shown. Asking for line edits leaves out
// the inner edits of spin and combo boxes, which would otherwise be typed into beside their
// owners, and asking for buttons leaves out the one that ends the program.
template <class T>
std::vector<T*> SessionDriver::controls(QWidget* window) const
{
    std::vector<T*> found;
    for (QWidget* w : shownControls(window)) {
        T* t = qobject_cast<T*>(w);
        if (!t || !w->isEnabled())
            continue;
        if constexpr (std::is_same_v<T, QLineEdit>)
            if (isInnerEdit(w))
                continue;
        if constexpr (std::is_same_v<T, QAbstractButton>)
            if (windowName(window) == kMainWindow && w->objectName() == kEndButton)
                continue;
        found.push_back(t);
    }
    return found;
}

// Keeps the margin free on both sides: with a width of 100 and a margin of 2, one of 96 columns is
// drawn. The lower limit of 1 still gives the chooser something to draw from when the widget is
// empty or smaller than its margins.
QPoint SessionDriver::randomPoint(const QWidget* widget, int margin)
{
    const int w = qMax(1, widget->width() - 2 * margin);
    const int h = qMax(1, widget->height() - 2 * margin);
    return {margin + m_choice.index(w), margin + m_choice.index(h)};
}

// The window is tested as well, since "Button1" is also the name of a button in the backlash
// dialog.
bool SessionDriver::focusIsEnd() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus->objectName() == kEndButton && windowName(focus->window()) == kMainWindow;
}

void SessionDriver::typeIntoField(QWidget* window)
{
    std::vector<QWidget*> fields;
    for (QLineEdit* e : controls<QLineEdit>(window))
        fields.push_back(e);
    for (QAbstractSpinBox* s : controls<QAbstractSpinBox>(window))
        fields.push_back(s);
    if (fields.empty())
        return tapKey(window, kDialogKeys);
    typeInto(window, m_choice.pick(fields));
}

// Draws the text, the ending and the first click before it touches anything, then replaces the
// field's content. A modal window met on the way draws from the same chooser, so the plan must be
// fixed beforehand.
void SessionDriver::typeInto(QWidget* window, QWidget* target)
{
    // Any step can close the window and destroy the field. The guarded pointer then turns null,
    // and the tests after each step end the action.
    QPointer<QWidget> field = target;
    const QString text = textFor(window, target);
    std::vector<QWidget*> others;
    for (QLineEdit* e : controls<QLineEdit>(window))
        if (e != target)
            others.push_back(e);
    enum Ending { Enter, Tab, Other, None };
    // The weights follow the order of Ending; without another line edit to click, Other gets
    // weight 0.
    Ending ending = static_cast<Ending>(m_choice.weighted({40, 25, others.empty() ? 0 : 25, 10}));
    QWidget* other = ending == Other ? m_choice.pick(others) : nullptr;
    // A field without the focus is clicked for certain, one that has it in half of the cases. The
    // chance is drawn only in the second case, so where the focus lies also affects the later
    // draws.
    const bool clickFirst = QApplication::focusWidget() != target || m_choice.percent(50);

    // The whole plan is in the log before it starts: a step may open a
    // modal window, and the log of this action is written there.
    QString plan = clickFirst ? QStringLiteral("click %1, ").arg(controlName(target)) : QString();
    plan += QStringLiteral("type %1").arg(quoted(text));
    switch (ending) {
    case Enter: plan += QStringLiteral(", Enter"); break;
    case Tab: plan += QStringLiteral(", Tab"); break;
    case Other: plan += QStringLiteral(", click %1").arg(controlName(other)); break;
    case None: break;
    }
    note(plan);

    if (clickFirst)
        click(target);
    if (!field || !field->isVisible())
        return;
    // Selects the old content, so that the typed text replaces it and is not inserted into it.
    driver::tapKey(field, Qt::Key_A, Qt::ControlModifier);
    if (!field || !field->isVisible())
        return;
    typeText(field, text);
    if (!field || !field->isVisible())
        return;
    switch (ending) {
    case Enter: driver::tapKey(field, Qt::Key_Return); break;
    case Tab: driver::tapKey(field, Qt::Key_Tab); break;
    case Other:
        if (other->isVisible())
            click(other);
        break;
    case None: break;
    }
}

// Of 100 draws, 0 to 59 give a good text, 60 to 81 a wrong one and 82 to 99 a change of the number
// shown. A shown 20 becomes "22" by the factor 1.1 or "19.9" by the step -0.1. If the field shows
// no number, a good text is taken after all.
QString SessionDriver::textFor(QWidget* window, QWidget* field)
{
    const int kind = m_choice.index(100);
    if (kind >= 60 && kind < 82)
        return QString::fromLatin1(m_choice.pick(wrongTexts()));
    const std::vector<const char*>& good = goodTexts(windowName(window), controlName(field));
    if (kind >= 82) {
        QString shown;
        if (const auto* e = qobject_cast<const QLineEdit*>(field))
            shown = e->text();
        else if (const auto* s = qobject_cast<const QAbstractSpinBox*>(field))
            shown = s->text();
        bool ok = false;
        const double value = shownNumber(shown).toDouble(&ok);
        if (ok) {
            const double changed = m_choice.percent(50) ? value * m_choice.pick(changeFactors())
                                                        : value + m_choice.pick(changeSteps());
            return QString::number(changed, 'g', 8);
        }
    }
    return QString::fromLatin1(m_choice.pick(good));
}

void SessionDriver::clickButton(QWidget* window)
{
    const std::vector<QAbstractButton*> buttons = controls<QAbstractButton>(window);
    if (buttons.empty())
        return tapKey(window, kDialogKeys);
    QAbstractButton* b = m_choice.pick(buttons);
    note(QStringLiteral("click %1 %2").arg(controlName(b), quoted(b->text())));
    click(b);
}

// Clicks a button known by name, or any usable button if that one is hidden or disabled.
void SessionDriver::clickNamed(QWidget* window, const char* name)
{
    QWidget* w = visibleChild(window, QString::fromLatin1(name));
    if (!w || !w->isEnabled())
        return clickButton(window);
    note(QStringLiteral("click %1").arg(controlName(w)));
    click(w);
}

void SessionDriver::tapKey(QWidget* window, const std::vector<Qt::Key>& keys)
{
    Qt::Key key = m_choice.pick(keys);
    // Space would press "&End" when it has the focus: the session never ends
    // the program.
    if ((key == Qt::Key_Space || key == Qt::Key_Return) && focusIsEnd())
        key = Qt::Key_Tab;
    note(QStringLiteral("key %1").arg(keyName(key, modifiersFor(key))));
    // The namespace is needed: inside the class the plain name finds this member function, not the
    // free one that sends the key.
    driver::tapKey(window, key, modifiersFor(key));
}

// Presses one or two keys, lets a number of ticks pass with the keys down, and releases them.
// Everything random is drawn first, so that the log line describes the whole action.
void SessionDriver::holdKeys(QWidget* window)
{
    std::vector<Qt::Key> held = {m_choice.pick(kHeldKeys)};
    if (m_choice.percent(20)) {
        const Qt::Key second = m_choice.pick(kHeldKeys);
        if (second != held.front())
            held.push_back(second);
    }
    const int ticks = m_choice.between(1, 8);
    // One row for each tick, one entry for each key: with two keys and two ticks "r. .." in the
    // log means that only the first key repeats, and only before the first tick.
    std::vector<std::vector<bool>> repeats(static_cast<std::size_t>(ticks));
    for (auto& r : repeats)
        for (std::size_t k = 0; k < held.size(); ++k)
            r.push_back(m_choice.percent(35));
    const bool releaseReversed = m_choice.percent(50);

    QString names;
    for (Qt::Key k : held)
        names += (names.isEmpty() ? QString() : QStringLiteral("+")) + keyName(k);
    QString pattern;
    for (const auto& r : repeats) {
        pattern += QLatin1Char(' ');
        for (bool b : r)
            pattern += b ? QLatin1Char('r') : QLatin1Char('.');
    }
    note(QStringLiteral("hold %1 for %2 ticks (repeats%3)").arg(names).arg(ticks).arg(pattern));

    for (Qt::Key k : held)
        pressKey(window, k);
    for (const auto& r : repeats) {
        for (std::size_t k = 0; k < held.size(); ++k)
            if (r[k])
                repeatKey(window, held[k]);
        tick();
    }
    // Two keys may come up in either order, as the program may treat the one still held
    // differently.
    if (releaseReversed)
        std::reverse(held.begin(), held.end());
    for (Qt::Key k : held)
        releaseKey(window, k);
}

void SessionDriver::clickPicture(QWidget* window)
{
    QWidget* box = visibleChild(window, QString::fromLatin1(kPicture));
    if (!box)
        return clickButton(window);
    const QPoint at = randomPoint(box);
    const Qt::MouseButton button = m_choice.percent(85) ? Qt::LeftButton : Qt::RightButton;
    note(QStringLiteral("%1 click on the picture at %2,%3")
             .arg(button == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right"))
             .arg(at.x())
             .arg(at.y()));
    click(box, at, button);
}

void SessionDriver::dragPicture(QWidget* window)
{
    QWidget* box = visibleChild(window, QString::fromLatin1(kPicture));
    if (!box)
        return clickButton(window);
    const Qt::MouseButton button = m_choice.percent(80) ? Qt::LeftButton : Qt::RightButton;
    std::vector<QPoint> points = {randomPoint(box)};
    const int moves = m_choice.between(1, 6);
    // A quarter of the points are taken from the whole window and converted to the picture's
    // coordinates, so the drag can leave the picture. With the picture at 200,50 the window point
    // 20,30 becomes -180,-20.
    for (int i = 0; i < moves; ++i)
        points.push_back(m_choice.percent(75) ? randomPoint(box) : box->mapFrom(window, randomPoint(window)));
    QString text = QStringLiteral("%1 drag on the picture").arg(button == Qt::LeftButton ? QStringLiteral("left")
                                                                                          : QStringLiteral("right"));
    for (const QPoint p : points)
        text += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
    note(text);
    press(box, points.front(), button);
    for (std::size_t i = 1; i < points.size(); ++i)
        moveTo(box, points[i]);
    release(box, points.back(), button);
}

void SessionDriver::movePicture(QWidget* window)
{
    QWidget* box = visibleChild(window, QString::fromLatin1(kPicture));
    if (!box)
        return clickButton(window);
    std::vector<QPoint> points;
    const int moves = m_choice.between(1, 4);
    for (int i = 0; i < moves; ++i)
        points.push_back(randomPoint(box));
    QString text = QStringLiteral("mouse over the picture");
    for (const QPoint p : points)
        text += QStringLiteral(" %1,%2").arg(p.x()).arg(p.y());
    note(text);
    for (const QPoint p : points)
        moveTo(box, p);
}

void SessionDriver::resizeWindow(QWidget* window)
{
    const int w = m_choice.between(700, 1500);
    const int h = m_choice.between(560, 1100);
    note(QStringLiteral("resize to %1x%2").arg(w).arg(h));
    window->resize(w, h);
}

void SessionDriver::tickAlone()
{
    const int ticks = m_choice.between(1, 4);
    note(QStringLiteral("%1 ticks").arg(ticks));
    for (int i = 0; i < ticks; ++i)
        tick();
}

// Takes one fixed way through Edit21, with values above zero only: click, select, type, Enter. If
// the field is hidden or disabled, ordinary typing takes its place.
void SessionDriver::openBacklash(QWidget* window)
{
    QWidget* field = visibleChild(window, QStringLiteral("Edit21"));
    if (!field || !field->isEnabled())
        return typeIntoField(window);
    static const std::vector<const char*> backlashes = {"0.1", "0.05", "0.2", "0.3", "0.02", "0.5"};
    const QString text = QString::fromLatin1(m_choice.pick(backlashes));
    note(QStringLiteral("click Edit21, type %1, Enter").arg(quoted(text)));
    click(field);
    if (!field->isVisible())
        return;
    driver::tapKey(field, Qt::Key_A, Qt::ControlModifier);
    typeText(field, text);
    driver::tapKey(field, Qt::Key_Return);
}

// Clicks Button6 if it can be used. Otherwise it types a negative number into Edit2 first, and
// looks for the button again once that has taken effect.
void SessionDriver::openFellow(QWidget* window)
{
    if (QWidget* fellow = visibleChild(window, QStringLiteral("Button6")); fellow && fellow->isEnabled()) {
        note(QStringLiteral("click Button6"));
        click(fellow);
        return;
    }
    QWidget* field = visibleChild(window, QStringLiteral("Edit2"));
    if (!field)
        return clickButton(window);
    static const std::vector<const char*> internal = {"-47", "-61", "-35", "-90"};
    const QString text = QString::fromLatin1(m_choice.pick(internal));
    note(QStringLiteral("click Edit2, type %1, Enter, click Button6 if shown").arg(quoted(text)));
    click(field);
    driver::tapKey(field, Qt::Key_A, Qt::ControlModifier);
    typeText(field, text);
    driver::tapKey(field, Qt::Key_Return);
    settle();
    // A modal window still up would block a click on the window below.
    if (QApplication::activeModalWidget())
        return;
    if (QWidget* fellow = visibleChild(window, QStringLiteral("Button6")); fellow && fellow->isEnabled())
        click(fellow);
}

void SessionDriver::stepSpinBox(QWidget* window)
{
    const std::vector<QAbstractSpinBox*> spins = controls<QAbstractSpinBox>(window);
    if (spins.empty())
        return clickButton(window);
    QAbstractSpinBox* spin = m_choice.pick(spins);
    // Half of the draws type a number as into a line edit, the other half use the arrow keys.
    if (m_choice.percent(50))
        return typeInto(window, spin);
    const Qt::Key key = m_choice.percent(50) ? Qt::Key_Up : Qt::Key_Down;
    const int steps = m_choice.between(1, 3);
    note(QStringLiteral("click %1, %2 x %3").arg(controlName(spin), keyName(key)).arg(steps));
    click(spin);
    for (int i = 0; i < steps && spin->isVisible(); ++i)
        driver::tapKey(spin, key);
}

void SessionDriver::chooseTab(QWidget* window)
{
    const std::vector<QTabWidget*> tabs = controls<QTabWidget>(window);
    if (tabs.empty())
        return clickButton(window);
    QTabWidget* pages = m_choice.pick(tabs);
    const int page = m_choice.index(static_cast<std::size_t>(pages->count()));
    note(QStringLiteral("page %1 of %2").arg(page).arg(controlName(pages)));
    QTabBar* bar = pages->tabBar();
    // The tab is clicked in the coordinates of the tab bar, a widget of its own. Pages count from
    // 0, and the one already shown can be drawn as well.
    click(bar, bar->tabRect(page).center());
}

void SessionDriver::clickCustom(QWidget* window)
{
    std::vector<QWidget*> customs;
    for (QWidget* w : shownControls(window))
        if (isCustomControl(w) && w->isEnabled())
            customs.push_back(w);
    if (customs.empty())
        return clickButton(window);
    QWidget* target = m_choice.pick(customs);
    const QPoint at = randomPoint(target);
    note(QStringLiteral("click %1 at %2,%3").arg(controlName(target)).arg(at.x()).arg(at.y()));
    click(target, at);
}

void SessionDriver::chooseInCombo(QWidget* window)
{
    const std::vector<QComboBox*> combos = controls<QComboBox>(window);
    if (combos.empty())
        return clickButton(window);
    QComboBox* combo = m_choice.pick(combos);
    const Qt::Key key = m_choice.percent(50) ? Qt::Key_Down : Qt::Key_Up;
    const int steps = m_choice.between(1, 4);
    note(QStringLiteral("open %1, %2 x %3, Enter").arg(controlName(combo), keyName(key)).arg(steps));
    click(combo);
    // The opened list is a separate popup window, so the keys go there and not to the combo box.
    // If none opened, the action ends here; one left open is closed by act().
    QWidget* popup = QApplication::activePopupWidget();
    if (!popup)
        return;
    for (int i = 0; i < steps; ++i)
        driver::tapKey(popup, key);
    driver::tapKey(popup, Qt::Key_Return);
}

void SessionDriver::closeBox(QWidget* window)
{
    note(QStringLiteral("close box"));
    window->close();
}

// --- the log ---

void SessionDriver::writeLine(const QString& line)
{
    if (!m_log)
        return;
    const QByteArray bytes = line.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), m_log);
    std::fputc('\n', m_log);
}

// Writes an action together with the state it left: the recorded lines, the active window, the
// focus and the visible windows. The state is read at the time of the call, so the program has to
// be settled before.
void SessionDriver::writeAction(const Action& action, qint64 nanoseconds)
{
    if (action.number > 0) {
        ++m_times.count;
        if (nanoseconds > 1000000000)
            ++m_times.overOneSecond;
        // Only a longer time replaces the largest, so of two equal ones the earlier action is
        // kept.
        if (nanoseconds > m_times.largestNanoseconds) {
            m_times.largestNanoseconds = nanoseconds;
            m_times.largestAction = action.number;
            m_times.largestText = masked(action.text, m_masks);
        }
        if (m_timing) {
            // Nanoseconds become milliseconds with three decimals: 1234567 is written as 1.235.
            // The text is filled in last, since a "%1" within it would otherwise be taken as a
            // place for the next value.
            const QByteArray line = QStringLiteral("%1\t%2\t%3\n")
                                        .arg(action.number)
                                        .arg(double(nanoseconds) / 1e6, 0, 'f', 3)
                                        .arg(masked(action.text, m_masks))
                                        .toUtf8();
            std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), m_timing);
            std::fflush(m_timing);
        }
    }
    writeLine(QStringLiteral("action %1 level %2: %3").arg(action.number).arg(action.level).arg(masked(action.text, m_masks)));
    for (const std::string& line : m_record.take())
        writeLine(QStringLiteral("  ") + masked(QString::fromStdString(line), m_masks));
    writeLine(QStringLiteral("  active %1 focus %2 modal %3")
                  .arg(fullName(QApplication::activeWindow()), fullName(QApplication::focusWidget()),
                       fullName(QApplication::activeModalWidget())));
    // Zero turns full descriptions off and also keeps the remainder from dividing by zero. With
    // 10, actions 0, 10, 20 and so on are described in full.
    const bool dump = m_options.dumpEvery > 0 && action.number % m_options.dumpEvery == 0;
    for (QWidget* w : visibleWindows()) {
        if (!dump) {
            writeLine(QStringLiteral("  window %1").arg(windowName(w)));
            continue;
        }
        QImage grab;
        for (const QString& line : describeWindow(w, m_masks, &grab))
            writeLine(QStringLiteral("  ") + line);
        // Reached only when the windows are described in full, so both intervals must fit: with 10
        // for those and 15 for pictures, a picture is saved at each 30th action. The number is
        // padded to six digits, which keeps the files in order by name.
        if (w == m_main && m_options.pngEvery > 0 && action.number % m_options.pngEvery == 0)
            grab.save(QDir(m_options.pngFolder).filePath(QStringLiteral("main-%1.png").arg(action.number, 6, 10, QLatin1Char('0'))));
    }
    // Flushed after each action, so that a crash does not lose the actions already written.
    if (m_log)
        std::fflush(m_log);
}

}  // namespace trovana::driver
