#pragma once

// The application's message hook for a few buttons: it sees a left mouse
// button go down on a watched button before the button takes the focus, so
// the field being left can tell that it is being left for that button and
// skip its validation. The event itself always goes on to the button.

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QAbstractButton;
class QMouseEvent;

namespace trovana {

// Sees a mouse press on a watched button before the press moves the focus,
// and where the button is released.
class ButtonPressHook : public QObject {
    Q_OBJECT

public:
    explicit ButtonPressHook(QObject* parent = nullptr);
    ~ButtonPressHook() override;

    // `pressed` runs when the left button goes down on `button`; `released`
    // (optional) when it comes up again anywhere, with true when it came up
    // over `button`.
    void watch(QAbstractButton* button, std::function<void()> pressed,
               std::function<void(bool overButton)> released = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Watch {
        QPointer<QAbstractButton> button;
        std::function<void()> pressed;
        std::function<void(bool)> released;
        bool down = false;
    };

    static bool isOver(const QAbstractButton& button, QObject* receiver, const QMouseEvent& event);

    std::vector<Watch> m_watches;
};

}  // namespace trovana
