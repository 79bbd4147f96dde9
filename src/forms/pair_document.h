#pragma once

// The pair of the window as a document: the file it came from or was last
// saved to, whether its design has changed since, and what Open, Save,
// Save as and leaving the program do with it. The file dialogs and the
// question about unsaved changes go through PairFileDialogs (the program's
// dialogs, or a test's answers); the files through a RexsStore; messages
// through the main window's reporter.

#include "forms/pair_file.h"
#include "model/pair_design.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace trovana {

class ProgramForms;

// What the window asks the user about its pair's file.
class PairFileDialogs {
public:
    virtual ~PairFileDialogs() = default;

    // The file to open, starting in `folder`; none when cancelled.
    virtual std::optional<std::string> fileToOpen(const std::string& folder) = 0;
    // The file to save to, proposing `suggested`; none when cancelled.
    virtual std::optional<std::string> fileToSave(const std::string& suggested) = 0;
    // The design `name` has changes that are not saved.
    enum class Unsaved { Save, Discard, Cancel };
    virtual Unsaved askAboutUnsavedChanges(const std::string& name) = 0;
    // Which of the file's cylindrical stages to open (from 0); none when cancelled.
    virtual std::optional<std::size_t> chooseStage(const std::vector<std::string>& stages) = 0;
};

class PairDocumentForm {
public:
    // The filter of the file dialogs.
    static constexpr const char* kFileFilter = "REXS gear data (*.rexsj *.rexs)";

    PairDocumentForm(ProgramForms& forms, PairFileDialogs& dialogs, RexsStore& store);
    PairDocumentForm(const PairDocumentForm&) = delete;
    PairDocumentForm& operator=(const PairDocumentForm&) = delete;

    void setDialogs(PairFileDialogs& dialogs) { m_dialogs = &dialogs; }

    // The design in the window counts as saved (at start: the default pair).
    void markSaved();

    // Open...: after the question about unsaved changes, the file the user
    // chooses, its stage chosen when it has several. True when a pair was
    // taken. A file that cannot be read or is refused says why in one
    // message and leaves the pair in the window as it was.
    bool open();
    // The file at `path` (the one the program starts with), its stage
    // `stage` (from 0) or, without one, the one the user chooses when the
    // file has several. No question about unsaved changes.
    bool openFile(const std::string& path, std::optional<std::size_t> stage = std::nullopt);
    // Save: to the file the pair came from or was last saved to; Save as...
    // for a pair that has none (the default pair, another program's file).
    // A pair whose last input stands refused is not saved. True when saved.
    bool save();
    bool saveAs();
    // Before the program ends (or another pair replaces this one): true when
    // the design may go, after the question when it has unsaved changes
    // (Save saves it first).
    bool mayLeave();

    bool modified() const;
    // The file of the pair; empty for none.
    const std::string& path() const { return m_path; }
    // "pair.rexsj - Trovana 0.1.0 - ...", with a * after the name while the
    // design has unsaved changes; "New pair" before any file.
    std::string title() const;

private:
    bool write(const std::string& path);
    // The folder of the pair's file, or of the last file opened or saved.
    std::string folder() const;

    ProgramForms& m_forms;
    PairFileDialogs* m_dialogs;
    RexsStore& m_store;
    PairDesign m_saved;
    std::string m_path;
    // The name the title shows: the file's, also for another program's
    // file, which has no path to save to.
    std::string m_name;
    std::string m_lastFolder;
};

}  // namespace trovana
