/*
 * Makes the dialogs' forms one by one as their views arrive and passes a whole new pair on to the
 * forms that exist by then. The forms that take the state share one pair by reference, so a change
 * made through one is what the others read.
 */
#include "forms/program_forms.h"

#include <utility>

namespace trovana {

// The main window's form gets *this while the optional dialog forms, declared after it, are not
// yet constructed; its constructor must not ask for them.
ProgramForms::ProgramForms(GearPairState& state, Reporter& reporter, MainWindowView& mainView, WindowHost& host)
    : m_state(state)
    , m_reporter(reporter)
    , m_mainView(mainView)
    , m_mainWindow(*this, state, reporter, mainView, host)
{
}

void ProgramForms::takePair(const GearPairState& pair)
{
    // This overwrites the shared object itself, so it must come before the show calls, which would
    // otherwise show the old pair.
    m_state = pair;
    if (m_toolDialog)
        m_toolDialog->showTools();
    if (m_startingPosition)
        m_startingPosition->showStart();
    m_mainWindow.showPair();
    // The cutter's dialog forms what it shows of the cutter of an internal
    // pair, as after every input of one.
    if (m_fellowCutter)
        m_fellowCutter->showCutter();
}

ToolDialogForm& ProgramForms::attachToolDialog(ToolDialogView& view)
{
    // emplace destroys a form already held, so a second call would invalidate references handed
    // out earlier. The same holds for the other attach methods.
    return m_toolDialog.emplace(m_mainWindow, m_mainView, view, m_reporter);
}

BacklashDialogForm& ProgramForms::attachBacklashDialog(BacklashDialogView& view)
{
    return m_backlashDialog.emplace(m_mainWindow, m_mainView, view, m_reporter);
}

FellowCutterForm& ProgramForms::attachFellowCutter(FellowCutterView& view)
{
    return m_fellowCutter.emplace(m_mainWindow, view);
}

StartingPositionForm& ProgramForms::attachStartingPosition(StartingPositionView& view)
{
    return m_startingPosition.emplace(m_state, m_reporter, view, m_mainWindow);
}

AppearanceForm& ProgramForms::attachAppearance(AppearanceView& view, std::string firstFolder)
{
    return m_appearance.emplace(view, m_reporter, std::move(firstFolder));
}

ColouringForm& ProgramForms::attachColouring(ColouringView& view) { return m_colouring.emplace(view); }

StyleChooserForm& ProgramForms::attachStyleChooser(StyleChooserView& view) { return m_styleChooser.emplace(view); }

ReportForm& ProgramForms::attachReport(ReportView& view)
{
    return m_report.emplace(m_state, m_mainWindow, view, m_reporter);
}

DiagramsForm& ProgramForms::attachDiagrams(DiagramsView& view)
{
    return m_diagrams.emplace(m_state, m_mainWindow, m_mainView, view);
}

}  // namespace trovana
