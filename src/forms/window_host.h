#pragma once

// What the forms ask of the program's widgets themselves: showing a window,
// running a modal dialog, whether a window is visible or active, and ending
// the program. Everything a form asks of another window's rules goes to
// that window's form directly (ProgramForms); only these calls need the
// widgets.

namespace trovana {

// Implemented by the program's windows (ProgramWindows); every call does
// nothing until the window that answers it exists.
class WindowHost {
public:
    virtual ~WindowHost() = default;

    // The backlash dialog, modal: shown for the backlash typed into the main
    // window, returns when it is closed.
    virtual void showBacklashDialog() { }
    // The Fellow cutter dialog, modal.
    virtual void showFellowDialog() { }
    // True while the Fellow cutter dialog is the active window.
    virtual bool fellowDialogActive() const { return false; }
    // The tool dialog, modal.
    virtual void showToolDialog() { }
    // The starting position dialog, not modal.
    virtual void showStartPositionDialog() { }
    virtual bool startPositionVisible() const { return false; }
    // The help window and the appearance window, not modal.
    virtual void showHelp() { }
    virtual void showAppearance() { }
    // The help book at a topic; false when it cannot be shown.
    virtual bool showHelpTopic(int) { return false; }

    // Ends the program.
    virtual void terminate() = 0;
};

}  // namespace trovana
