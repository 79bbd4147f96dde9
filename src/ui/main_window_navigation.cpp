// Moving, zooming and turning the picture from the main window: its keys,
// the 50 ms timer and the mouse on the paint box go to the picture tools'
// steps (picture/picture_tools.h), whose commands the window does; and the
// layout that follows the window's size.

#include "ui/main_window.h"

#include "pair/recompute.h"
#include "ui/paint_box.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <variant>

namespace trovana {

namespace {

constexpr int kTickMilliseconds = 50;
// "Export outline…" stands just below "Tool" (23 pixels high), inside the
// client area however tall the window manager's frame is.
constexpr int kOutlineExportBelowTool = 24;
constexpr int kOutlineExportHeight = 18;

// One visitor of a command made of one handler per kind.
template <class... Handlers> struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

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
    auto mouse = [this](const QMouseEvent* e) {
        const QPoint at = e->position().toPoint();
        return MouseStep { { at.x(), at.y() }, e->buttons() != Qt::NoButton, e->button() == Qt::LeftButton,
            m_paintBox->rect().contains(at) };
    };
    connect(m_paintBox, &PaintBox::mousePressed, this,
        [this, mouse](QMouseEvent* e) { takeToolStep(mousePressed(m_tools, mouse(e), toolContext())); });
    connect(m_paintBox, &PaintBox::mouseMoved, this,
        [this, mouse](QMouseEvent* e) { takeToolStep(mouseMoved(m_tools, mouse(e), toolContext())); });
    connect(m_paintBox, &PaintBox::mouseReleased, this,
        [this, mouse](QMouseEvent* e) { takeToolStep(mouseReleased(m_tools, mouse(e), toolContext())); });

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
    auto stroke = [](const QEvent* e) {
        const auto* key = static_cast<const QKeyEvent*>(e);
        std::optional<char16_t> character;
        if (!key->text().isEmpty())
            character = key->text().front().unicode();
        return KeyStroke { key->key(), character, key->isAutoRepeat() };
    };
    switch (event->type()) {
    case QEvent::KeyPress:
        takeToolStep(keyPressed(m_tools, stroke(event), toolContext()));
        break;
    case QEvent::KeyRelease:
        m_tools = keyReleased(m_tools, stroke(event));
        break;
    // The key-up of a key held while another window takes over never comes
    // here: without this the picture would run on by itself.
    case QEvent::FocusOut:
        m_tools = keysLost(m_tools);
        break;
    default: break;
    }
}

bool MainWindow::controlHasFocus() const
{
    const QWidget* focused = focusWidget();
    return focused && focused != this;
}

ToolContext MainWindow::toolContext() const
{
    return { m_picture.colouringMode(), controlHasFocus(), m_form.inputError() == 1, m_view.scale };
}

void MainWindow::navigationTimerTick() { takeToolStep(timerTicked(m_tools, toolContext())); }

void MainWindow::setWindowMode(bool on) { takeToolStep(windowZoomSwitched(m_tools, on)); }

void MainWindow::setRuleMode(bool on) { takeToolStep(ruleSwitched(m_tools, on)); }

void MainWindow::takeToolStep(ToolStep step)
{
    // The step's state is kept before its commands run: a message box that
    // they show runs events of its own, whose steps start from it, and a
    // message stops what it stops in the state as the commands left it.
    m_tools = step.tools;
    const std::uint64_t messages = m_reporter.messagesShown();
    for (const ToolCommand& command : step.commands)
        carryOut(command);
    if (m_reporter.messagesShown() != messages)
        m_tools = afterMessage(m_tools, step);
}

void MainWindow::carryOut(const ToolCommand& command)
{
    using namespace tool_command;
    auto cursor = [this](PictureCursor c) {
        switch (c) {
        case PictureCursor::Unset:
            m_paintBox->unsetCursor();
            break;
        case PictureCursor::Arrow:
            m_paintBox->setCursor(QCursor(Qt::ArrowCursor));
            break;
        case PictureCursor::Cross:
            m_paintBox->setCursor(Qt::CrossCursor);
            break;
        case PictureCursor::ThinCross:
            m_paintBox->setCursor(m_crossCursor);
            break;
        }
    };
    auto button = [this](PictureTool tool) { return tool == PictureTool::Rule ? m_ruleButton : m_windowZoomButton; };
    std::visit(
        Overloaded {
            [&](const TurnPair& c) { turnPair(m_state.view, m_state.design, c.turn); },
            [&](const MoveView& c) { moveView(m_view, c.by.x, c.by.y); },
            [&](const ZoomOntoBand& c) { zoomToBand(m_view, c.band, m_paintBox->width(), m_paintBox->height()); },
            [&](const MoveByHeldKeys& c) {
                UserAction action(m_form.actions());
                if (action.runGuardedStep(m_view,
                        [&] {
                            navigationTick(m_view, c.keys, m_state.design, m_state.results, m_paintBox->width(),
                                m_paintBox->height());
                        })
                    && m_form.amcSumGuard(action)) {
                    endPictureTools();
                    m_form.recomputeAndRepaint(action);
                }
            },
            [&](const Recompute&) {
                UserAction action(m_form.actions());
                m_form.recomputeAndRepaint(action);
            },
            [&](const RecomputeIfSumPasses&) {
                UserAction action(m_form.actions());
                if (m_form.amcSumGuard(action))
                    m_form.recomputeAndRepaint(action);
            },
            [&](const RecomputePair&) {
                UserAction action(m_form.actions());
                action.runGuardedStep([&] { recomputePair(m_state.design, m_state.results, m_reporter); });
            },
            [&](const RequestRepaint&) { requestRepaint(); },
            [&](const UpdatePicture&) { m_paintBox->update(); },
            [&](const Fill& c) {
                m_picture.requestFill(QPoint(c.at.x, c.at.y));
                m_paintBox->repaint();
            },
            [&](const ActivatePicture&) { activatePicture(); },
            [&](const SetCursor& c) { cursor(c.cursor); },
            [&](const ReleaseButton& c) { button(c.tool)->setChecked(false); },
        },
        command);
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

    // The row of buttons under the results: the outline, the report and the
    // pair's file.
    const int bottomRow = std::min(layout.toolButtonTop + kOutlineExportBelowTool, height() - kOutlineExportHeight - 1);
    const struct {
        const char* name;
        int top;
    } places[] = {
        {"Label39", layout.labelTop},       {"Label45", layout.labelTop},  {"Label49", layout.labelTop},
        {"Label41", layout.labelTop},       {"Label44", layout.labelTop},  {"Label46", layout.labelTop},
        {"Label42", layout.alphaTop},       {"Label43", layout.wtTop},     {"Label47", layout.epsilonTop},
        {"Label48", layout.alphaIndexTop},  {"Button9", layout.toolButtonTop},
        {"GroupBox1", layout.notationGroupTop},
        {"checksLine", std::min(bottomRow + 21, height() - 19)},
        {"outlineExportButton", bottomRow},
        {"reportButton", bottomRow},     {"openPairButton", bottomRow}, {"savePairButton", bottomRow},
        {"savePairAsButton", bottomRow}, {"diagramsButton", bottomRow},
    };
    for (const auto& place : places)
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(place.name), Qt::FindDirectChildrenOnly))
            w->move(w->x(), place.top);
}

}  // namespace trovana
