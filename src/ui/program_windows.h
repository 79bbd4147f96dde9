#pragma once

// The windows of the program around the main window. They are created once,
// hidden, right after the main window and in a fixed order, and afterwards
// only shown and hidden; this object answers the main window's calls to
// them.

#include "ui/appearance_window.h"
#include "ui/backlash_dialog.h"
#include "ui/backlash_help_window.h"
#include "ui/colour_picker.h"
#include "ui/colouring_window.h"
#include "ui/fellow_cutter_dialog.h"
#include "ui/help_book.h"
#include "ui/help_window.h"
#include "ui/quitting_hooks.h"
#include "ui/save_file_chooser.h"
#include "ui/starting_position_dialog.h"
#include "ui/style_chooser.h"
#include "ui/tool_dialog.h"

#include <QPointer>

namespace trovana {

class MainWindow;

class ProgramWindows : public QuittingHooks {
public:
    // The windows ask the user for colours and for the file to save the
    // picture in through these; by default through the program's dialogs.
    // Both must outlive the windows.
    explicit ProgramWindows(ColourPicker* colourPicker = nullptr, SaveFileChooser* saveFileChooser = nullptr);

    // Creates the windows after `mainWindow` (which owns them and takes
    // this object as its hooks), in the order help, starting position,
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
    // Shows the backlash dialog for the backlash of field 21 and returns when
    // it is closed.
    void showBacklashDialog() override;
    void checkDefaultBacklashChoices() override;

    // The starting position dialog: shown beside the main window without
    // waiting; refreshed after an accepted input while it is visible.
    void showStartPositionDialog() override;
    bool startPositionVisible() const override;
    void refreshStartPosition() override;
    void uncheckShowZone() override;
    void showDialogAngles(const AngleDisplays& displays) override;
    // Shows the appearance window without waiting.
    void showAppearance() override;

    // The Fellow cutter dialog: shown modally, refreshed, its box and its
    // teeth field set by the main window, its x0 focused by the geometry.
    void showFellowDialog() override;
    void refreshCutterDialog() override;
    void setFullRoundTipChecked(bool checked) override;
    void showCutterTeeth(double z0) override;
    bool fellowDialogActive() const override;
    void focusCutterShift() override;

    // The tool dialog, "Nástroje pro výrobu pastorku a kola".
    ToolDialog* toolDialog() const { return m_tool; }
    void showToolDialog() override;
    void refreshToolFields() override;
    void setWheelToolVisible(bool visible) override;
    void setProtuberanceAngleText(int gear, const std::string& text) override;

    // The program's help book at a topic, created when it is first asked
    // for. False when the topic cannot be shown.
    bool showHelpTopic(int topic);
    HelpBookWindow* helpBook() const { return m_helpBook; }

private:
    DialogColourPicker m_dialogColourPicker;
    DialogSaveFileChooser m_dialogSaveFileChooser;
    ColourPicker& m_colourPicker;
    SaveFileChooser& m_saveFileChooser;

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
