#pragma once

// Keys and the mouse as the window system delivers them: every event goes
// to the platform window of the top-level widget and from there, through
// the application's filters and modality, to the widget under the mouse or
// with the focus.

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace trovana::driver {

// The centre of a push button; the indicator of a check box or radio button
// (a click beside a short caption hits nothing).
QPoint clickPoint(const QWidget* widget);

void click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
inline void click(QWidget* widget) { click(widget, clickPoint(widget)); }
void press(QWidget* widget, QPoint at, Qt::MouseButton button);
// Moves with the buttons pressed so far held down.
void moveTo(QWidget* widget, QPoint at);
void release(QWidget* widget, QPoint at, Qt::MouseButton button);

// A key pressed and released on the window of `widget`.
void tapKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void pressKey(QWidget* widget, Qt::Key key);
// The window system's repeat of a key held down: another press that says so.
void repeatKey(QWidget* widget, Qt::Key key);
void releaseKey(QWidget* widget, Qt::Key key);
// The characters of `text`, each pressed and released.
void typeText(QWidget* widget, const QString& text);

// The text a key gives when pressed without modifiers ("" for none).
QString keyText(Qt::Key key);
// "Left", "PgUp", "L", ... for the log.
QString keyName(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

}  // namespace trovana::driver
