#pragma once

// The program as app/main.cpp starts it (the main window, then the other
// windows created hidden by ProgramWindows), with three differences that
// let a driver run it without a user: the messages are recorded instead of
// shown in boxes that wait, and the colour dialog and the save dialog are
// answered by the driver. Nothing else of the program is seen from here:
// a session knows the windows only by what they show.

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QColor;
class QWidget;

namespace trovana::driver {

// What the program asked while an action ran, in the order asked: its
// messages ("message <caption> <text>") and the driver's answers to the
// colour and save dialogs.
class SessionRecord {
public:
    void add(std::string line) { m_lines.push_back(std::move(line)); }
    std::vector<std::string> take() { return std::exchange(m_lines, {}); }

private:
    std::vector<std::string> m_lines;
};

// Answers for the program's colour dialog and save dialog. Each call gets
// the colour the dialog opens on, or the file name and default suffix the
// save dialog proposes, and returns the choice (none: cancelled).
struct SessionAnswers {
    std::function<std::optional<QColor>(const QColor& initial)> colour;
    std::function<std::optional<QString>(const std::string& title, const std::string& suffix)> saveFile;
};

class SessionProgram {
public:
    ~SessionProgram();

    // The main window, shown; the other windows exist, hidden.
    QWidget* mainWindow() const;
    SessionRecord& record() { return m_record; }

    struct Parts;

private:
    friend std::unique_ptr<SessionProgram> startProgram(SessionAnswers answers);
    SessionProgram();

    SessionRecord m_record;
    std::unique_ptr<Parts> m_parts;
};

// Creates the program's windows as the program does and shows the main
// window.
std::unique_ptr<SessionProgram> startProgram(SessionAnswers answers);

}  // namespace trovana::driver
