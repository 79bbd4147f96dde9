#include "session_program.h"

#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "ui/colour_picker.h"
#include "ui/main_window.h"
#include "ui/program_icon.h"
#include "ui/program_windows.h"
#include "ui/save_file_chooser.h"

#include <QApplication>
#include <QColor>

namespace trovana::driver {

namespace {

// Records each message as one line and returns at once. Requests go to the
// main window's rules, as the program's own reporter sends them.
class RecordingReporter : public Reporter {
public:
    RecordingReporter(SessionRecord& record)
        : m_record(record)
    {
    }

    std::function<void(const Request&)> forward;

protected:
    void showMessage(Caption caption, std::string_view text) override
    {
        m_record.add("message \"" + std::string(captionText(caption)) + "\" \"" + std::string(text) + "\"");
    }
    void handleRequest(const Request& request) override
    {
        if (forward)
            forward(request);
    }

private:
    SessionRecord& m_record;
};

class AnsweringColourPicker : public ColourPicker {
public:
    AnsweringColourPicker(SessionRecord& record, std::function<std::optional<QColor>(const QColor&)> answer)
        : m_record(record)
        , m_answer(std::move(answer))
    {
    }

    std::optional<QColor> pick(QWidget*, const QColor& initial) override
    {
        const std::optional<QColor> chosen = m_answer ? m_answer(initial) : std::nullopt;
        m_record.add("colour dialog on " + initial.name().toStdString() + " answered "
                     + (chosen ? chosen->name().toStdString() : std::string("cancel")));
        return chosen;
    }

private:
    SessionRecord& m_record;
    std::function<std::optional<QColor>(const QColor&)> m_answer;
};

class AnsweringSaveFileChooser : public SaveFileChooser {
public:
    AnsweringSaveFileChooser(SessionRecord& record,
                             std::function<std::optional<QString>(const std::string&, const std::string&)> answer)
        : m_record(record)
        , m_answer(std::move(answer))
    {
    }

    std::optional<QString> choose(QWidget*, const SaveDialogSettings& settings) override
    {
        const std::optional<QString> chosen = m_answer ? m_answer(settings.title, settings.defaultSuffix) : std::nullopt;
        m_record.add("save dialog \"" + settings.title + "\" on \"" + settings.fileName + "\" answered "
                     + (chosen ? "\"" + chosen->toStdString() + "\"" : std::string("cancel")));
        return chosen;
    }

private:
    SessionRecord& m_record;
    std::function<std::optional<QString>(const std::string&, const std::string&)> m_answer;
};

// The dialogs of the pair's files: every one answered as a user who
// cancels, so that a session never reads or writes a pair file and its log
// never depends on the folders it would show; the question about unsaved
// changes is answered "Cancel" as well, which keeps the pair and the window.
class CancellingPairFileDialogs : public PairFileDialogs {
public:
    explicit CancellingPairFileDialogs(SessionRecord& record)
        : m_record(record)
    {
    }

    std::optional<std::string> fileToOpen(const std::string&) override
    {
        m_record.add("open pair dialog answered cancel");
        return std::nullopt;
    }
    std::optional<std::string> fileToSave(const std::string&) override
    {
        m_record.add("save pair dialog answered cancel");
        return std::nullopt;
    }
    Unsaved askAboutUnsavedChanges(const std::string& name) override
    {
        m_record.add("unsaved changes of \"" + name + "\" answered cancel");
        return Unsaved::Cancel;
    }
    std::optional<std::size_t> chooseStage(const std::vector<std::string>&) override
    {
        m_record.add("stage choice answered cancel");
        return std::nullopt;
    }

private:
    SessionRecord& m_record;
};

}  // namespace

struct SessionProgram::Parts {
    Parts(SessionRecord& record, SessionAnswers answers)
        : reporter(record)
        , colours(record, std::move(answers.colour))
        , files(record, std::move(answers.saveFile))
        , pairFiles(record)
    {
    }

    RecordingReporter reporter;
    AnsweringColourPicker colours;
    AnsweringSaveFileChooser files;
    CancellingPairFileDialogs pairFiles;
    // The construction of app/main.cpp; the main window goes first, for it
    // owns the other windows.
    GearPairState state;
    ProgramWindows windows{&colours, &files, &pairFiles};
    std::unique_ptr<MainWindow> main;
};

SessionProgram::SessionProgram() = default;

SessionProgram::~SessionProgram()
{
    if (m_parts)
        m_parts->main.reset();
}

QWidget* SessionProgram::mainWindow() const
{
    return m_parts->main.get();
}

std::unique_ptr<SessionProgram> startProgram(SessionAnswers answers)
{
    std::unique_ptr<SessionProgram> program(new SessionProgram);
    program->m_parts = std::make_unique<SessionProgram::Parts>(program->m_record, std::move(answers));
    SessionProgram::Parts& p = *program->m_parts;
    QApplication::setWindowIcon(programIcon());
    p.main = std::make_unique<MainWindow>(p.state, &p.reporter, &p.windows);
    p.windows.create(*p.main);
    MainWindow* main = p.main.get();
    p.reporter.forward = [main](const Request& r) { main->form().handleRequest(r); };
    p.main->show();
    return program;
}

}  // namespace trovana::driver
