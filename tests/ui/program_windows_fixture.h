#pragma once

// The main window with the program's other windows, as the program creates
// them, but with the colour dialog and the save dialog answered by the
// test: nothing ever waits for a user.

#include "model/gear_pair_state.h"
#include "support/recording_reporter.h"
#include "support/scripted_answers.h"
#include "ui/colour_picker.h"
#include "ui/main_window.h"
#include "ui/program_windows.h"
#include "ui/save_file_chooser.h"

#include <QColor>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace trovana::testing {

class ScriptedColourPicker : public ColourPicker, public ScriptedAnswers<QColor> {
public:
    std::optional<QColor> pick(QWidget*, const QColor& initial) override { return ask(initial); }
};

class ScriptedSaveFileChooser : public SaveFileChooser {
public:
    std::optional<QString> answer;
    std::vector<SaveDialogSettings> opened;

    std::optional<QString> choose(QWidget*, const SaveDialogSettings& settings) override
    {
        opened.push_back(settings);
        return answer;
    }
};

struct ProgramUnderTest {
    GearPairState state;
    RecordingReporter reporter;
    ScriptedColourPicker colours;
    ScriptedSaveFileChooser files;
    ProgramWindows windows{&colours, &files};
    // Last, so that it goes first: it owns the other windows.
    std::unique_ptr<MainWindow> main;

    // beforeShow sets up what must be in place before the window is shown,
    // such as a stopped navigation timer.
    explicit ProgramUnderTest(const std::function<void(MainWindow&)>& beforeShow = {})
    {
        main = std::make_unique<MainWindow>(state, &reporter);
        windows.create(*main);
        if (beforeShow)
            beforeShow(*main);
        main->show();
        if (!QTest::qWaitForWindowActive(main.get()))
            qFatal("the main window did not become active");
    }
    ~ProgramUnderTest() { main.reset(); }
};

// The base of a window test that starts the program afresh for each test
// function: init() calls startProgram, cleanup() endProgram.
class ProgramTest : public QObject {
protected:
    std::unique_ptr<ProgramUnderTest> m_program;
    GearPairState* m_state = nullptr;
    RecordingReporter* m_reporter = nullptr;
    ProgramWindows* m_windows = nullptr;
    MainWindow* m_window = nullptr;

    void startProgram(const std::function<void(MainWindow&)>& beforeShow = {})
    {
        m_program = std::make_unique<ProgramUnderTest>(beforeShow);
        m_state = &m_program->state;
        m_reporter = &m_program->reporter;
        m_windows = &m_program->windows;
        m_window = m_program->main.get();
    }
    void endProgram()
    {
        m_program.reset();
        m_state = nullptr;
        m_reporter = nullptr;
        m_windows = nullptr;
        m_window = nullptr;
    }
};

}  // namespace trovana::testing
