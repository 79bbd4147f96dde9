/*
 * Ties the design in the window to a file by comparing it with a copy taken at the last open or
 * save; a difference between the two counts as unsaved. Opening reads the file, settles the stage
 * and builds the pair, and the window's pair, the path and the name are replaced only once that
 * has succeeded. Save and Save as share one write step, which refuses after a refused input and
 * takes the new copy after the file is written. The design itself is not held here: it is read
 * from the program's forms at each call.
 */
#include "forms/pair_document.h"

#include "forms/picture_saving.h"
#include "forms/program_forms.h"

namespace trovana {

namespace {

std::string fileName(const std::string& path)
{
    // A path without a slash is a name already; "gears/pair.rexsj" gives "pair.rexsj".
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool hasPairExtension(const std::string& path)
{
    // The sizes are compared first, since for a path shorter than the ending the subtraction would
    // wrap round.
    const auto endsWith = [&](const std::string& end) {
        return path.size() >= end.size() && path.compare(path.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".rexsj") || endsWith(".rexs");
}

// "pair.rexsj" for the pair read from "pair.rexs" of another program.
std::string ownFileName(const std::string& name)
{
    // The cut is at the last dot: "gear.v2.rexs" gives "gear.v2-trovana.rexsj", and a name without
    // a dot is kept whole. The added word makes the name differ from the other program's file.
    const std::size_t dot = name.find_last_of('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + "-trovana.rexsj";
}

}  // namespace

PairDocumentForm::PairDocumentForm(ProgramForms& forms, PairFileDialogs& dialogs, RexsStore& store)
    : m_forms(forms)
    , m_dialogs(&dialogs)
    , m_store(store)
    , m_saved(forms.state().design)
{
}

void PairDocumentForm::markSaved() { m_saved = m_forms.state().design; }

// A value changed and then changed back leaves the design equal to the copy, so the mark in the
// title goes away again.
bool PairDocumentForm::modified() const { return !(m_forms.state().design == m_saved); }

std::string PairDocumentForm::title() const
{
    return (m_name.empty() ? std::string("New pair") : m_name) + (modified() ? "*" : "")
        + " - Trovana " TROVANA_VERSION " - geometry of an involute gear pair";
}

std::string PairDocumentForm::folder() const
{
    return m_path.empty() ? m_lastFolder : folderOf(m_path);
}

bool PairDocumentForm::open()
{
    if (!mayLeave())
        return false;
    const std::optional<std::string> path = m_dialogs->fileToOpen(folder());
    return path && openFile(*path);
}

bool PairDocumentForm::openFile(const std::string& path, std::optional<std::size_t> stage)
{
    Reporter& reporter = m_forms.reporter();
    // Set before the file is read, so the next dialog can start in this folder even when this
    // opening fails.
    m_lastFolder = folderOf(path);
    const RexsFileReading reading = m_store.read(path);
    if (!reading.model) {
        reporter.error("The pair cannot be opened from " + path + ": " + reading.error);
        return false;
    }
    const RexsStageList stages = cylindricalStages(*reading.model);
    if (!stages.refusal.empty()) {
        reporter.error("The pair cannot be opened from " + path + ": " + stages.refusal);
        return false;
    }
    // A stage given by the caller, or a file with a single one, asks nothing. Cancelling the
    // choice ends the opening without a message.
    if (!stage && stages.stages.size() > 1) {
        std::vector<std::string> descriptions;
        for (const RexsStageSummary& s : stages.stages)
            descriptions.push_back(s.description);
        stage = m_dialogs->chooseStage(descriptions);
        if (!stage)
            return false;
    }
    // The first stage is the default. The test below also catches a file without stages: place 0
    // is not below 0, and the message then says that it has 0 cylindrical stages, not 1.
    const std::size_t place = stage.value_or(0);
    if (place >= stages.stages.size()) {
        reporter.error("The pair cannot be opened from " + path + ": it has " + std::to_string(stages.stages.size())
                       + (stages.stages.size() == 1 ? " cylindrical stage" : " cylindrical stages") + ", not "
                       + std::to_string(place + 1) + ".");
        return false;
    }
    const PairOpening opening = pairFromModel(*reading.model, place);
    if (!opening.pair) {
        reporter.error("The pair cannot be opened from " + path + ": " + opening.refusal);
        return false;
    }
    m_forms.takePair(*opening.pair);
    // Must follow takePair: the copy is made from the design in the window, and made earlier it
    // would hold the old design and show the new pair as changed.
    markSaved();
    m_name = fileName(path);
    // Another program's file is not written over: Save asks for a file of the program's own.
    m_path = opening.ownFile ? path : std::string();
    if (!opening.remarks.empty())
        reporter.info(opening.remarks);
    return true;
}

bool PairDocumentForm::save()
{
    if (m_path.empty())
        return saveAs();
    return write(m_path);
}

bool PairDocumentForm::saveAs()
{
    // Tested before the dialog, so that the user does not choose a file for a pair that write
    // would refuse.
    if (m_forms.mainWindow().inputError() != 0) {
        m_forms.reporter().error("The last input was refused: correct it before the pair is saved.");
        return false;
    }
    // With no folder known the bare name is suggested, as a slash in front of it would point at
    // the root directory.
    const std::string suggested = !m_path.empty() ? m_path
        : m_name.empty()                          ? (folder().empty() ? "" : folder() + "/") + "pair.rexsj"
                                                  : (folder().empty() ? "" : folder() + "/") + ownFileName(m_name);
    std::optional<std::string> path = m_dialogs->fileToSave(suggested);
    if (!path)
        return false;
    if (!hasPairExtension(*path))
        *path += ".rexsj";
    if (!write(*path))
        return false;
    m_path = *path;
    m_name = fileName(*path);
    return true;
}

bool PairDocumentForm::write(const std::string& path)
{
    Reporter& reporter = m_forms.reporter();
    // Repeated here because save comes straight to this method when the pair has a path.
    if (m_forms.mainWindow().inputError() != 0) {
        reporter.error("The last input was refused: correct it before the pair is saved.");
        return false;
    }
    // Filled by whichever step fails, building the model or writing the file; empty after both
    // means success.
    std::string why;
    const std::optional<RexsModel> model = pairModelToSave(m_forms.state(), m_store.now(), why);
    if (model)
        if (const std::optional<std::string> failure = m_store.write(path, *model))
            why = *failure;
    if (!why.empty()) {
        reporter.error("The pair could not be saved to " + path + ": " + why + ".");
        return false;
    }
    m_lastFolder = folderOf(path);
    markSaved();
    return true;
}

bool PairDocumentForm::mayLeave()
{
    if (!modified())
        return true;
    switch (m_dialogs->askAboutUnsavedChanges(m_name.empty() ? "New pair" : m_name)) {
    case PairFileDialogs::Unsaved::Save:
        // A save that fails or is cancelled gives false, so the pair stays in the window.
        return save();
    case PairFileDialogs::Unsaved::Discard:
        return true;
    case PairFileDialogs::Unsaved::Cancel:
        return false;
    }
    return false;
}

}  // namespace trovana
