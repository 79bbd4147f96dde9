#pragma once

// What the main window's rules ask of the windows built around it: the
// dialogs they open, show or refresh while an input is handled. Every call
// does nothing until the window that answers it exists; each dialog
// overrides the calls that belong to it. Ending the program is up to the
// program itself.

#include "model/angles.h"

#include <string>

namespace trovana {

class DialogHooks {
public:
    virtual ~DialogHooks() = default;

    // The backlash dialog, modal: returns when it is closed.
    virtual void showBacklashDialog() {}
    // Its "To weaken both wheels same" and "To widen a cutter (including a
    // chamfer and a protuberance)" checked, as the zero-backlash pair has them.
    virtual void checkDefaultBacklashChoices() {}

    // The Fellow cutter dialog, modal.
    virtual void showFellowDialog() {}
    virtual void refreshCutterDialog() {}
    // Checks or unchecks "Fully rounded tip"; a change runs the box's own
    // handler, as a click would.
    virtual void setFullRoundTipChecked(bool) {}
    // The cutter's teeth field shows z0 as a whole number.
    virtual void showCutterTeeth(double) {}
    // True while the Fellow cutter dialog is the active window.
    virtual bool fellowDialogActive() const { return false; }
    // Gives the focus to the dialog's field of x0.
    virtual void focusCutterShift() {}

    // The tool dialog, modal.
    virtual void showToolDialog() {}
    // The addendum and crest radius fields of both tools show toolHaP0i and
    // toolRhoaP0i (4 decimals, field of 6).
    virtual void refreshToolFields() {}
    // The group "Tool for a wheel" and its pictures: shown for an external
    // pair, hidden for an internal one.
    virtual void setWheelToolVisible(bool) {}
    // The protuberance angle label of the tool of `gear` (1 pinion, 2 wheel).
    virtual void setProtuberanceAngleText(int, const std::string&) {}

    // The starting position dialog, not modal.
    virtual void showStartPositionDialog() {}
    virtual bool startPositionVisible() const { return false; }
    // Puts the pair into its chosen position again, refreshes its texts and
    // forgets that the pinion was turned by keys.
    virtual void refreshStartPosition() {}
    // Unchecks its "Show zone of contact".
    virtual void uncheckShowZone() {}

    // The angle displays of the dialogs (tool dialog, starting position)
    // take their texts in the current notation.
    virtual void showDialogAngles(const AngleDisplays&) {}

    // The help window and the appearance window, not modal.
    virtual void showHelp() {}
    virtual void showAppearance() {}

    // Ends the program.
    virtual void terminate() = 0;
};

}  // namespace trovana
