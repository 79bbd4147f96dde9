#pragma once

// The fields of a window and the focus. Entering a field runs the form's
// enter handler; leaving it, or Enter in it, has the form read it. The form
// may refuse the value and put the focus back; the move that left the field
// then ends there. The focus moved by code runs the handlers only when it
// is moved as the user would move it.
//
// `Form` offers enteredField() (a std::optional<FieldId>), enterField(f),
// leaveField(f) and fieldEnterPressed(f); the window adds each field's
// widget with addField.

#include "ui/scoped_count.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

namespace trovana {

// Runs the field handlers of one window's form from the focus and key
// events of its fields; owned by the window.
template <class Form, class FieldId> class FieldFocus {
public:
    explicit FieldFocus(Form& form)
        : m_form(form)
    {
    }

    void addField(FieldId field, QLineEdit* edit) { m_fields.emplace_back(field, edit); }

    // While one lives, focus events of the fields run no handler: a
    // handler is running, or the focus is being put back by code.
    class Silence : public ScopedCount {
    public:
        explicit Silence(FieldFocus& focus)
            : ScopedCount(focus.m_silence)
        {
        }
    };

    bool silent() const { return m_silence > 0; }
    // No handler runs any more (the window is going).
    void mute() { ++m_silence; }

    // The field whose widget `object` is; none for anything else.
    std::optional<FieldId> fieldOf(const QObject* object) const
    {
        for (const auto& [field, edit] : m_fields)
            if (edit == object)
                return field;
        return std::nullopt;
    }

    // The focus and key events of a field; true when the event is taken.
    bool fieldEvent(QObject* watched, QEvent* event)
    {
        const std::optional<FieldId> found = fieldOf(watched);
        if (!found)
            return false;
        const FieldId n = *found;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        switch (event->type()) {
        case QEvent::FocusIn: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The field that had the focus before another window took it is
            // not entered again when the window comes back.
            if (!silent() && reason != Qt::PopupFocusReason && n != m_form.enteredField()) {
                // The focus moved while the window was not active (a click
                // that activated it): the field that had it is left only now.
                if (const std::optional<FieldId> left = m_form.enteredField()) {
                    leave(*left);
                    if (window->focusWidget() != watched)
                        break;  // refused: the focus is back in that field
                }
                m_form.enterField(n);
            }
            break;
        }
        case QEvent::FocusOut: {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Losing the focus to another window (a message box, a dialog, a
            // menu) is not leaving the field.
            if (!silent() && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
                && n == m_form.enteredField())
                leave(n);
            break;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (!silent()) {
                    Silence silence(*this);
                    m_form.fieldEnterPressed(n);
                }
                return true;
            }
            break;
        }
        default: break;
        }
        return false;
    }

    // Puts the focus on a widget without running any handler.
    void setFocusQuietly(QWidget* target)
    {
        Silence silence(*this);
        target->setFocus(Qt::OtherFocusReason);
    }

    // Moves the focus as the user would: the field being left is read, the
    // field entered runs its enter handler.
    void moveFocus(QWidget* target)
    {
        const std::optional<FieldId> left = m_form.enteredField();
        const std::optional<FieldId> entered = fieldOf(target);
        setFocusQuietly(target);
        // Inside a handler the field being left has been handled already:
        // only the field entered learns of the move.
        if (!silent() && left && left != entered) {
            leave(*left);
            if (target->window()->focusWidget() != target)
                return;  // the field was refused and kept the focus
        }
        if (entered && entered != m_form.enteredField())
            m_form.enterField(*entered);
    }

private:
    void leave(FieldId n)
    {
        Silence silence(*this);
        m_form.leaveField(n);
    }

    Form& m_form;
    std::vector<std::pair<FieldId, QLineEdit*>> m_fields;
    int m_silence = 0;
};

}  // namespace trovana
