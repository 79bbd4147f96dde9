#pragma once

// The forms of all the program's windows in one place, so that the rules
// of one window reach the rules of another directly, below the widgets.

#include "forms/appearance_form.h"
#include "forms/backlash_dialog_form.h"
#include "forms/colouring_form.h"
#include "forms/diagrams_form.h"
#include "forms/fellow_cutter_form.h"
#include "forms/main_window_form.h"
#include "forms/report_form.h"
#include "forms/starting_position_form.h"
#include "forms/style_chooser_form.h"
#include "forms/tool_dialog_form.h"
#include "forms/window_host.h"

#include <optional>
#include <string>

namespace trovana {

// Owns the form of every window of the program, on the one pair and
// reporter of the main window. The main window's form exists from the
// start; a dialog's form is made when its window is built (attach...) and
// lives as long as this object. Until a dialog's form exists, the calls the
// other forms would make to it are not made: the main window also works
// alone. Owned by the main window.
class ProgramForms {
public:
    ProgramForms(GearPairState& state, Reporter& reporter, MainWindowView& mainView, WindowHost& host);
    ProgramForms(const ProgramForms&) = delete;
    ProgramForms& operator=(const ProgramForms&) = delete;

    GearPairState& state() { return m_state; }
    Reporter& reporter() { return m_reporter; }
    MainWindowForm& mainWindow() { return m_mainWindow; }

    // A pair given whole (a file opened) takes the place of the one in the
    // state, and every window's form shows it.
    void takePair(const GearPairState& pair);

    // The forms of the dialogs, each made once, with its window's view.
    ToolDialogForm& attachToolDialog(ToolDialogView& view);
    BacklashDialogForm& attachBacklashDialog(BacklashDialogView& view);
    FellowCutterForm& attachFellowCutter(FellowCutterView& view);
    StartingPositionForm& attachStartingPosition(StartingPositionView& view);
    // `firstFolder` is where the save dialog first opens.
    AppearanceForm& attachAppearance(AppearanceView& view, std::string firstFolder);
    ColouringForm& attachColouring(ColouringView& view);
    StyleChooserForm& attachStyleChooser(StyleChooserView& view);
    ReportForm& attachReport(ReportView& view);
    DiagramsForm& attachDiagrams(DiagramsView& view);

    // A dialog's form; none before its window is built.
    ToolDialogForm* toolDialog() { return present(m_toolDialog); }
    BacklashDialogForm* backlashDialog() { return present(m_backlashDialog); }
    FellowCutterForm* fellowCutter() { return present(m_fellowCutter); }
    StartingPositionForm* startingPosition() { return present(m_startingPosition); }
    AppearanceForm* appearance() { return present(m_appearance); }
    ColouringForm* colouring() { return present(m_colouring); }
    StyleChooserForm* styleChooser() { return present(m_styleChooser); }
    ReportForm* report() { return present(m_report); }
    DiagramsForm* diagrams() { return present(m_diagrams); }

private:
    template <class Form> static Form* present(std::optional<Form>& form) { return form ? &*form : nullptr; }

    GearPairState& m_state;
    Reporter& m_reporter;
    MainWindowView& m_mainView;
    MainWindowForm m_mainWindow;
    std::optional<ToolDialogForm> m_toolDialog;
    std::optional<BacklashDialogForm> m_backlashDialog;
    std::optional<FellowCutterForm> m_fellowCutter;
    std::optional<StartingPositionForm> m_startingPosition;
    std::optional<AppearanceForm> m_appearance;
    std::optional<ColouringForm> m_colouring;
    std::optional<StyleChooserForm> m_styleChooser;
    std::optional<ReportForm> m_report;
    std::optional<DiagramsForm> m_diagrams;
};

}  // namespace trovana
