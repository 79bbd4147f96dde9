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
#include <QLineEdit>
#include <QTest>

#include <deque>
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

// The dialogs of the pair's files, answered from scripts; an empty script
// answers as a user who cancels.
class ScriptedPairFileDialogs : public PairFileDialogs {
public:
    std::deque<std::optional<std::string>> toOpen;
    std::deque<std::optional<std::string>> toSave;
    std::deque<Unsaved> unsaved;
    std::deque<std::optional<std::size_t>> stage;
    // What each dialog was opened on.
    std::vector<std::string> openedIn, savedAs, askedAbout;
    std::vector<std::vector<std::string>> stagesOffered;

    std::optional<std::string> fileToOpen(const std::string& folder) override { return next(toOpen, openedIn, folder); }
    std::optional<std::string> fileToSave(const std::string& suggested) override
    {
        return next(toSave, savedAs, suggested);
    }
    Unsaved askAboutUnsavedChanges(const std::string& name) override
    {
        askedAbout.push_back(name);
        if (unsaved.empty())
            return Unsaved::Cancel;
        const Unsaved answer = unsaved.front();
        unsaved.pop_front();
        return answer;
    }
    std::optional<std::size_t> chooseStage(const std::vector<std::string>& stages) override
    {
        stagesOffered.push_back(stages);
        if (stage.empty())
            return std::nullopt;
        const std::optional<std::size_t> answer = stage.front();
        stage.pop_front();
        return answer;
    }

private:
    template <class T>
    static T next(std::deque<T>& script, std::vector<std::string>& asked, const std::string& on)
    {
        asked.push_back(on);
        if (script.empty())
            return T{};
        T answer = script.front();
        script.pop_front();
        return answer;
    }
};

struct ProgramUnderTest {
    GearPairState state;
    RecordingReporter reporter;
    ScriptedColourPicker colours;
    ScriptedSaveFileChooser files;
    ScriptedPairFileDialogs pairFiles;
    ProgramWindows windows{&colours, &files, &pairFiles};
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
    ScriptedPairFileDialogs* m_pairFiles = nullptr;

    void startProgram(const std::function<void(MainWindow&)>& beforeShow = {})
    {
        m_program = std::make_unique<ProgramUnderTest>(beforeShow);
        m_state = &m_program->state;
        m_reporter = &m_program->reporter;
        m_windows = &m_program->windows;
        m_window = m_program->main.get();
        m_pairFiles = &m_program->pairFiles;
    }
    void endProgram()
    {
        m_program.reset();
        m_state = nullptr;
        m_reporter = nullptr;
        m_windows = nullptr;
        m_window = nullptr;
        m_pairFiles = nullptr;
    }
};

// Types into a field of a window as the user does: the window comes to the
// front first, the field gets the focus, Enter confirms.
inline void typeInto(QLineEdit* field, const QString& text)
{
    QWidget* window = field->window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace trovana::testing
