#pragma once

// The windows of the program around the main window. They are created once,
// hidden, right after the main window and in a fixed order, each wired to
// its form among the main window's forms, and afterwards only shown and
// hidden; this object answers what the forms ask of the widgets (showing a
// window, running a modal dialog, whether a window is visible or active).

#include "forms/pair_document.h"
#include "ui/appearance_window.h"
#include "ui/backlash_dialog.h"
#include "ui/backlash_help_window.h"
#include "ui/colour_picker.h"
#include "ui/colouring_window.h"
#include "ui/fellow_cutter_dialog.h"
#include "ui/help_book.h"
#include "ui/help_window.h"
#include "ui/quitting_host.h"
#include "ui/save_file_chooser.h"
#include "ui/starting_position_dialog.h"
#include "ui/style_chooser.h"
#include "ui/tool_dialog.h"

#include <QPointer>

namespace trovana {

class MainWindow;

// Creates the program's windows around the main window and answers what
// the forms ask of their widgets; it relays no call from one form to another.
class ProgramWindows : public QuittingHost {
public:
    // The windows ask the user for colours, for the file to save the
    // picture in and about the pair's files through these; by default
    // through the program's dialogs. They must outlive the windows.
    explicit ProgramWindows(ColourPicker* colourPicker = nullptr, SaveFileChooser* saveFileChooser = nullptr,
                            PairFileDialogs* pairFileDialogs = nullptr);

    // Creates the windows after `mainWindow` (which owns them and takes
    // this object as its host), in the order help, starting position,
    // Fellow cutter, appearance, choose, colouring, backlash, backlash
    // help, tool.
    void create(MainWindow& mainWindow);

    // The help window "Help", "Imaging rules".
    HelpWindow* help() const { return m_help; }
    // The appearance window, its chooser and the colouring window.
    AppearanceWindow* appearance() const { return m_appearance; }
    StyleChooser* styleChooser() const { return m_styleChooser; }
    ColouringWindow* colouring() const { return m_colouring; }

    // "Defining of starting position of pinion".
    StartingPositionDialog* startingPosition() const { return m_startingPosition; }
    // The Fellow cutter dialog "Fellow cutter", modal.
    FellowCutterDialog* fellowCutter() const { return m_fellowCutter; }
    // The backlash dialog "Methods of backlash creating" and its help.
    BacklashDialog* backlash() const { return m_backlash; }
    BacklashHelpWindow* backlashHelp() const { return m_backlashHelp; }

    // Shows the help window without waiting; the main window stays usable.
    void showHelp() override;
    // Shows the backlash dialog for the main window's backlash and returns
    // when it is closed.
    void showBacklashDialog() override;

    // The starting position dialog: shown beside the main window without
    // waiting.
    void showStartPositionDialog() override;
    bool startPositionVisible() const override;
    // Shows the appearance window without waiting.
    void showAppearance() override;

    // The Fellow cutter dialog, shown modally.
    void showFellowDialog() override;
    bool fellowDialogActive() const override;

    // The tool dialog, "Nástroje pro výrobu pastorku a kola".
    ToolDialog* toolDialog() const { return m_tool; }
    void showToolDialog() override;

    // The program's help book at a topic, created when it is first asked
    // for. False when the topic cannot be shown.
    bool showHelpTopic(int topic) override;
    HelpBookWindow* helpBook() const { return m_helpBook; }

private:
    DialogColourPicker m_dialogColourPicker;
    DialogSaveFileChooser m_dialogSaveFileChooser;
    ColourPicker& m_colourPicker;
    SaveFileChooser& m_saveFileChooser;
    PairFileDialogs* m_pairFileDialogs;

    // In the order of their creation.
    QPointer<HelpWindow> m_help;
    QPointer<StartingPositionDialog> m_startingPosition;
    QPointer<FellowCutterDialog> m_fellowCutter;
    QPointer<AppearanceWindow> m_appearance;
    QPointer<StyleChooser> m_styleChooser;
    QPointer<ColouringWindow> m_colouring;
    QPointer<BacklashDialog> m_backlash;
    QPointer<BacklashHelpWindow> m_backlashHelp;
    QPointer<ToolDialog> m_tool;

    QPointer<MainWindow> m_mainWindow;
    QPointer<HelpBookWindow> m_helpBook;
};

}  // namespace trovana
