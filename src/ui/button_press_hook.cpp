/*
 * Runs callbacks for left button presses and releases on registered buttons, by means of an event
 * filter on the whole application. Each mouse event is tested against all entries, and a flag in
 * the entry makes a release count only after a press on that button.
 */
#include "ui/button_press_hook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

namespace trovana {

ButtonPressHook::ButtonPressHook(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

ButtonPressHook::~ButtonPressHook()
{
    // qApp is null if the application object was destroyed before this hook.
    if (qApp)
        qApp->removeEventFilter(this);
}

void ButtonPressHook::watch(QAbstractButton* button, std::function<void()> pressed,
                            std::function<void(bool)> released)
{
    m_watches.push_back({button, std::move(pressed), std::move(released), false});
}

bool ButtonPressHook::isOver(const QAbstractButton& button, QObject* receiver, const QMouseEvent& event)
{
    if (!button.isVisible() || !button.isEnabled())
        return false;
    QPoint local;
    if (receiver == &button) {
        local = event.position().toPoint();
    } else if (const auto* window = qobject_cast<QWindow*>(receiver)) {
        // A press reaches the native window before any widget, and before
        // the widget under it is given the focus.
        const QWidget* top = button.window();
        if (top->windowHandle() != window)
            return false;
        // Window coordinates become button coordinates: with the button at (100, 50), a press at
        // (110, 55) gives (10, 5).
        local = button.mapFrom(top, event.position().toPoint());
    } else {
        return false;
    }
    return button.rect().contains(local);
}

bool ButtonPressHook::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    const auto& mouse = *static_cast<QMouseEvent*>(event);
    if (mouse.button() != Qt::LeftButton)
        return false;
    for (Watch& w : m_watches) {
        // The QPointer turns null when its button is deleted; the entry stays and is skipped.
        if (!w.button)
            continue;
        if (type == QEvent::MouseButtonPress) {
            if (isOver(*w.button, watched, mouse)) {
                w.down = true;
                w.pressed();
            }
        } else if (w.down && (watched == w.button || qobject_cast<QWindow*>(watched))) {
            // Clearing the flag first means a release seen by the window and then by the button is
            // reported once.
            w.down = false;
            if (w.released)
                w.released(isOver(*w.button, watched, mouse));
        }
    }
    return false;
}

}  // namespace trovana
