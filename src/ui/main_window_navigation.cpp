// Moving, zooming and turning the picture from the main window: the held
// keys and the 50 ms timer, L and R, dragging with the mouse, the window
// zoom and the rule, and the layout that follows the window's size.

#include "ui/main_window.h"
#include "ui/paint_box.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace trovana {

namespace {

constexpr int kTickMilliseconds = 50;
// "Export outline…" stands just below "Tool" (23 pixels high), inside the
// client area however tall the window manager's frame is.
constexpr int kOutlineExportBelowTool = 24;
constexpr int kOutlineExportHeight = 18;

}  // namespace

void MainWindow::setUpNavigation()
{
    m_navigationTimer = new QTimer(this);
    m_navigationTimer->setObjectName("Timer1");
    m_navigationTimer->setInterval(kTickMilliseconds);
    connect(m_navigationTimer, &QTimer::timeout, this, &MainWindow::navigationTimerTick);
    m_navigationTimer->start();

    // The rule follows the mouse between its clicks, with no button down.
    m_paintBox->setMouseTracking(true);
    auto at = [](const QMouseEvent* e) { return e->position().toPoint(); };
    connect(m_paintBox, &PaintBox::mousePressed, this, [this, at](QMouseEvent* e) { pictureMousePressed(at(e)); });
    connect(m_paintBox, &PaintBox::mouseMoved, this,
            [this, at](QMouseEvent* e) { pictureMouseMoved(at(e), e->buttons()); });
    connect(m_paintBox, &PaintBox::mouseReleased, this,
            [this, at](QMouseEvent* e) { pictureMouseReleased(at(e), e->button()); });

    setMinimumSize(MainWindowLayout::kMinOuterWidth, MainWindowLayout::kMinOuterHeight);
}

void MainWindow::watchKeys()
{
    QWindow* window = windowHandle();
    if (!window || window == m_keyWindow)
        return;
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
    // The platform window gets every key before the widget with the focus.
    window->installEventFilter(this);
    m_keyWindow = window;
}

void MainWindow::previewKey(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A key held on after its action showed a message repeats that
        // message no more; pressed anew, it acts again.
        if (key->isAutoRepeat() && m_keysStoppedByMessage.contains(key->key()))
            break;
        m_keysStoppedByMessage.remove(key->key());
        holdNavigationKey(key->key());
        if (!key->text().isEmpty() && turnByCharacter(key->text().front()))
            m_keysStoppedByMessage.insert(key->key());
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats as releases and presses; only the last release
        // lets it go.
        if (!key->isAutoRepeat()) {
            releaseNavigationKey(key->key());
            m_keysStoppedByMessage.remove(key->key());
        }
        break;
    }
    case QEvent::FocusOut:
        // The key-up of a key held while another window takes over never
        // comes here: without this the picture would run on by itself.
        m_navKeyHeld = {};
        break;
    default: break;
    }
}

void MainWindow::holdNavigationKey(int key)
{
    if (const auto nav = navKeyFor(key))
        m_navKeyHeld[*nav] = true;
}

void MainWindow::releaseNavigationKey(int key)
{
    if (const auto nav = navKeyFor(key))
        m_navKeyHeld[*nav] = false;
}

bool MainWindow::turnByCharacter(QChar key)
{
    if (m_picture.colouringMode() || controlHasFocus())
        return false;
    const std::uint64_t messages = m_reporter.messagesShown();
    UserAction action(m_form.actions());
    if (key == QLatin1Char('L') || key == QLatin1Char('l'))
        turnPair(m_state, Turn::Left);
    else if (key == QLatin1Char('R') || key == QLatin1Char('r'))
        turnPair(m_state, Turn::Right);
    m_form.recomputeAndRepaint(action);
    return m_reporter.messagesShown() != messages;
}

void MainWindow::stopKeysAfterMessage()
{
    for (int k = 0; k < kNavKeyCount; ++k) {
        const auto key = static_cast<NavKey>(k);
        if (m_navKeyHeld[key])
            m_keysStoppedByMessage.insert(qtKeyFor(key));
    }
    m_navKeyHeld = {};
}

bool MainWindow::controlHasFocus() const
{
    const QWidget* focused = focusWidget();
    return focused && focused != this;
}

void MainWindow::navigationTimerTick()
{
    if (m_picture.colouringMode() || controlHasFocus() || !m_navKeyHeld.any())
        return;
    const std::uint64_t messages = m_reporter.messagesShown();
    UserAction action(m_form.actions());
    if (action.runGuardedStep(m_view, [&] {
            navigationTick(m_view, m_navKeyHeld, m_state, m_paintBox->width(), m_paintBox->height());
        }) && m_form.amcSumGuard(action)) {
        endPictureTools();
        m_form.recomputeAndRepaint(action);
    }
    // One message per key held: the next tick would only show it again.
    if (m_reporter.messagesShown() != messages)
        stopKeysAfterMessage();
}

// --- the mouse on the picture ---

void MainWindow::pictureMousePressed(QPoint at)
{
    if (m_windowMode || m_ruleMode) {
        const std::uint64_t messages = m_reporter.messagesShown();
        toolMouseDown(at);
        if (m_reporter.messagesShown() != messages)
            stopFollowingTheMouse();
        return;
    }
    // A refused input leaves nothing that could be moved.
    if (m_form.inputError() == 1)
        return;
    m_lastDragPosition = at;
    m_dragging = true;
}

void MainWindow::pictureMouseMoved(QPoint at, Qt::MouseButtons buttons)
{
    const std::uint64_t messages = m_reporter.messagesShown();
    if (m_windowMode || m_ruleMode) {
        toolMouseMove(at);
    } else {
        // The release of the drag went elsewhere (to a message box, to
        // another window): the drag is over.
        if (buttons == Qt::NoButton)
            m_dragging = false;
        if (!m_dragging || m_picture.colouringMode())
            return;
        UserAction action(m_form.actions());
        moveView(m_view, at.x() - m_lastDragPosition.x(), at.y() - m_lastDragPosition.y());
        m_lastDragPosition = at;
        if (m_form.amcSumGuard(action))
            m_form.recomputeAndRepaint(action);
    }
    if (m_reporter.messagesShown() != messages)
        stopFollowingTheMouse();
}

void MainWindow::pictureMouseReleased(QPoint at, Qt::MouseButton button)
{
    if (m_windowMode || m_ruleMode) {
        toolMouseUp();
    } else {
        m_dragging = false;
        // In colouring mode the release fills, in a paint done at once; a
        // repaint request would drop the fill.
        if (m_picture.colouringMode()) {
            m_picture.requestFill(at);
            m_paintBox->repaint();
        }
    }
    // The drag or the band is over before the click takes the focus from
    // a field, whose reading may show a message.
    if (button == Qt::LeftButton && m_paintBox->rect().contains(at))
        activatePicture();
}

void MainWindow::stopFollowingTheMouse()
{
    m_dragging = false;
    m_rubberBandActive = false;
}

void MainWindow::toolMouseDown(QPoint at)
{
    UserAction action(m_form.actions());
    m_rubberBandActive = true;
    if (m_ruleMode) {
        // The second click freezes the measured line; the third starts anew.
        if (m_ruleClicks == 1) {
            m_ruleClicks = 2;
            return m_form.recomputeAndRepaint(action);
        }
        m_ruleClicks = 1;
    }
    m_rubberBand = RubberBand{at.x(), at.y(), at.x(), at.y()};
    m_form.recomputeAndRepaint(action);
}

void MainWindow::toolMouseMove(QPoint at)
{
    if ((m_ruleMode && m_ruleClicks >= 2) || !m_rubberBandActive)
        return;
    UserAction action(m_form.actions());
    m_rubberBand.right = at.x();
    m_rubberBand.bottom = at.y();
    if (m_ruleMode)
        m_ruleText = QString::fromStdString(trovana::ruleText(m_rubberBand, m_view.scale));
    m_form.recomputeAndRepaint(action);
}

void MainWindow::toolMouseUp()
{
    UserAction action(m_form.actions());
    if (m_ruleMode)
        m_ruleText = QString::fromStdString(trovana::ruleText(m_rubberBand, m_view.scale));
    if (m_windowMode) {
        zoomToBand(m_view, m_rubberBand, m_paintBox->width(), m_paintBox->height());
        m_rubberBandActive = false;
        m_rubberBand.left = m_rubberBand.right;
        m_rubberBand.top = m_rubberBand.bottom;
    }
    m_form.recomputeAndRepaint(action);
}

// --- the window's size ---

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    followWindowSize();
}

void MainWindow::followWindowSize()
{
    // The outer size counts the window manager's frame.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize outer = size() + frame;
    // The window appears with the places its controls were built with (a
    // paint box of 662 x 545), at the size it was built with and then at
    // the same outer size once framed; from the first other size on they
    // follow the size.
    if (!m_resizedFromStart) {
        const QSize start(kOuterWidth, kOuterHeight);
        if (size() == start || outer == start)
            return;
        m_resizedFromStart = true;
    }
    const MainWindowLayout layout = mainWindowLayout(outer.width(), outer.height());

    // The picture bitmap takes the new size with the box; the view stays.
    m_paintBox->resize(layout.paintWidth, layout.paintHeight);

    const struct {
        const char* name;
        int top;
    } places[] = {
        {"Label39", layout.labelTop},       {"Label45", layout.labelTop},  {"Label49", layout.labelTop},
        {"Label41", layout.labelTop},       {"Label44", layout.labelTop},  {"Label46", layout.labelTop},
        {"Label42", layout.alphaTop},       {"Label43", layout.wtTop},     {"Label47", layout.epsilonTop},
        {"Label48", layout.alphaIndexTop},  {"Button9", layout.toolButtonTop},
        {"GroupBox1", layout.notationGroupTop},
        {"outlineExportButton",
         std::min(layout.toolButtonTop + kOutlineExportBelowTool, height() - kOutlineExportHeight - 1)},
    };
    for (const auto& place : places)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(place.name), Qt::FindDirectChildrenOnly))
            w->move(w->x(), place.top);
}

}  // namespace trovana
