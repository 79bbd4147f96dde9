#pragma once

// The widgets of the program's windows as far as the forms see them: every
// window shown, every modal dialog run and the end of the program is
// counted, and the backlash dialog can leave a backlash behind.

#include "forms/window_host.h"
#include "model/gear_pair_state.h"

namespace trovana::testing {

// Counts what the forms ask of the widgets; no window is there.
struct CountingWindowHost : WindowHost {
    int backlashDialogs = 0;
    int terminated = 0;
    int appearance = 0;
    int helps = 0;
    int fellowDialogs = 0;
    int startPosition = 0;
    int toolDialogs = 0;
    // The Fellow cutter dialog is the active window.
    bool fellowActive = false;
    // The starting position dialog is visible.
    bool startingPositionVisible = false;
    // What the backlash dialog leaves in jn when it closes.
    double backlashAfterDialog = -1;
    GearPairState* state = nullptr;

    void showBacklashDialog() override
    {
        ++backlashDialogs;
        if (backlashAfterDialog >= 0)
            state->design.backlash.jn = backlashAfterDialog;
    }
    void showFellowDialog() override { ++fellowDialogs; }
    bool fellowDialogActive() const override { return fellowActive; }
    void showStartPositionDialog() override { ++startPosition; }
    bool startPositionVisible() const override { return startingPositionVisible; }
    void showToolDialog() override { ++toolDialogs; }
    void showHelp() override { ++helps; }
    void showAppearance() override { ++appearance; }
    void terminate() override { ++terminated; }
};

}  // namespace trovana::testing
