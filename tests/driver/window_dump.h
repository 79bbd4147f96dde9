#pragma once

// What the program's windows show, as text for a log: each visible window
// with its title and place, and every named control in it with its text
// and state; and a hash of each window's picture as grabbed.

#include <QImage>
#include <QString>

#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace trovana::driver {

// Texts that depend on where the session runs (its scratch folder, the
// program's folder) and the word that stands for each in the log.
using Masks = std::vector<std::pair<QString, QString>>;

QString masked(QString text, const Masks& masks);
// Quoted, with backslashes, quotes and line breaks escaped.
QString quoted(const QString& text);

// The window's object name, or its class for a window of Qt's own.
QString windowName(const QWidget* window);
// The visible top-level windows (no menus or tool tips), sorted by name,
// then title.
std::vector<QWidget*> visibleWindows();
// A control's name within its window: the names of its named ancestors and
// its own ("GroupBox1/Edit3"); a control without a name is known by its
// class and text ("QRadioButton[Pitch point]").
QString controlName(const QWidget* control);
// The window and the control: "TForm1/Edit19".
QString fullName(const QWidget* control);
// A control whose name and text the log shows.
bool isShownControl(const QWidget* control);
// The visible controls of `window` that the log shows, in the order of
// their names.
std::vector<QWidget*> shownControls(QWidget* window);

// Qt's file dialog, whose list of files fills in from another thread: only
// its file name is logged, and it is not grabbed.
bool isFileDialog(const QWidget* window);

// SHA-1 of the pixels (as 32-bit ARGB) and the size.
QString imageHash(const QImage& image);

// The log lines of one window: "window NAME "TITLE" at X,Y WxH" with the
// hash of its grab (and, for the main window, of its picture), then one
// line per control. `grab` is filled with the window's grab.
std::vector<QString> describeWindow(QWidget* window, const Masks& masks, QImage* grab = nullptr);

}  // namespace trovana::driver
