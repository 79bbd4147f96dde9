/*
 * Turns a widget, with a point in its own coordinates or a key, into Qt Test input on the native
 * window that holds the widget. The mouse senders map their point to that window first. The key
 * senders use the widget only to find the window, so a key lands wherever the focus is, not
 * necessarily on the widget named. When the window has no native handle yet, a sender does nothing
 * and reports nothing.
 */
#include "user_input.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeySequence>
#include <QRadioButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Declared by QtTest's keyboard header, exported by QtGui: a key event fed
// to a window as the platform feeds it, here for its repeat flag.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

namespace trovana::driver {

namespace {

QWindow* windowOf(QWidget* widget)
{
    return widget->window()->windowHandle();
}

// A widget at 30,40 in its window turns the point 8,10 into 38,50.
QPoint inWindow(QWidget* widget, QPoint at)
{
    return widget->mapTo(widget->window(), at);
}

}  // namespace

QPoint clickPoint(const QWidget* widget)
{
    // Eight pixels in from the left, or the middle when narrower than 16: a width of 200 gives x
    // 8, a width of 10 gives x 5.
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return {qMin(8, widget->width() / 2), widget->height() / 2};
    return widget->rect().center();
}

void click(QWidget* widget, QPoint at, Qt::MouseButton button)
{
    if (QWindow* w = windowOf(widget))
        QTest::mouseClick(w, button, Qt::NoModifier, inWindow(widget, at));
}

void press(QWidget* widget, QPoint at, Qt::MouseButton button)
{
    if (QWindow* w = windowOf(widget))
        QTest::mousePress(w, button, Qt::NoModifier, inWindow(widget, at));
}

void moveTo(QWidget* widget, QPoint at)
{
    if (QWindow* w = windowOf(widget))
        QTest::mouseMove(w, inWindow(widget, at));
}

void release(QWidget* widget, QPoint at, Qt::MouseButton button)
{
    if (QWindow* w = windowOf(widget))
        QTest::mouseRelease(w, button, Qt::NoModifier, inWindow(widget, at));
}

void tapKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWindow* w = windowOf(widget))
        QTest::keyClick(w, key, modifiers);
}

void pressKey(QWidget* widget, Qt::Key key)
{
    if (QWindow* w = windowOf(widget))
        QTest::keyPress(w, key);
}

void repeatKey(QWidget* widget, Qt::Key key)
{
    if (QWindow* w = windowOf(widget)) {
        qt_handleKeyEvent(w, QEvent::KeyPress, key, Qt::NoModifier, keyText(key), true, 1);
        // Works off what the press left pending before the caller looks at the result.
        QCoreApplication::processEvents();
    }
}

void releaseKey(QWidget* widget, Qt::Key key)
{
    if (QWindow* w = windowOf(widget))
        QTest::keyRelease(w, key);
}

void typeText(QWidget* widget, const QString& text)
{
    QWindow* w = windowOf(widget);
    if (!w)
        return;
    // The text must be Latin-1, since toLatin1 gives 0 for other characters.
    for (const QChar c : text)
        QTest::keyClick(w, c.toLatin1());
}

QString keyText(Qt::Key key)
{
    // These key codes equal their character codes, so Key_5 gives "5"; letter codes are the
    // capitals, hence toLower below.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Plus || key == Qt::Key_Minus
        || key == Qt::Key_Period || key == Qt::Key_Space)
        return QString(QChar(key));
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QString(QChar(key)).toLower();
    return {};
}

QString keyName(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // PortableText keeps the name independent of platform and language.
    return QKeySequence(static_cast<int>(modifiers) | static_cast<int>(key)).toString(QKeySequence::PortableText);
}

}  // namespace trovana::driver
