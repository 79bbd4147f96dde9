#pragma once

// The dialogs as far as the main window's rules see them: every call is
// counted or recorded, and the backlash dialog can leave a backlash behind.

#include "forms/dialog_hooks.h"
#include "model/gear_pair_state.h"

#include <string>
#include <utility>
#include <vector>

namespace trovana::testing {

struct CountingDialogHooks : DialogHooks {
    int backlashDialogs = 0;
    int defaultBacklashChoices = 0;
    int terminated = 0;
    int appearance = 0;
    int helps = 0;
    int fellowDialogs = 0;
    int startPosition = 0;
    int showZoneUnchecked = 0;
    int toolDialogs = 0;
    int toolFieldRefreshes = 0;
    std::vector<bool> fullRoundTip;
    int cutterRefreshes = 0;
    std::vector<double> cutterTeeth;
    std::vector<bool> wheelToolVisible;
    std::vector<std::pair<int, std::string>> protuberanceAngles;
    // The Fellow cutter dialog is the active window.
    bool fellowActive = false;
    int cutterShiftFocused = 0;
    // What the backlash dialog leaves in jn when it closes.
    double backlashAfterDialog = -1;
    GearPairState* state = nullptr;

    void showBacklashDialog() override
    {
        ++backlashDialogs;
        if (backlashAfterDialog >= 0)
            state->design.backlash.jn = backlashAfterDialog;
    }
    void checkDefaultBacklashChoices() override { ++defaultBacklashChoices; }
    void showFellowDialog() override { ++fellowDialogs; }
    void showCutterTeeth(double z0) override { cutterTeeth.push_back(z0); }
    void setFullRoundTipChecked(bool on) override { fullRoundTip.push_back(on); }
    void refreshCutterDialog() override { ++cutterRefreshes; }
    bool fellowDialogActive() const override { return fellowActive; }
    void focusCutterShift() override { ++cutterShiftFocused; }
    void refreshToolFields() override { ++toolFieldRefreshes; }
    void setWheelToolVisible(bool on) override { wheelToolVisible.push_back(on); }
    void setProtuberanceAngleText(int gear, const std::string& text) override
    {
        protuberanceAngles.emplace_back(gear, text);
    }
    void showStartPositionDialog() override { ++startPosition; }
    void uncheckShowZone() override { ++showZoneUnchecked; }
    void showToolDialog() override { ++toolDialogs; }
    void showHelp() override { ++helps; }
    void showAppearance() override { ++appearance; }
    void terminate() override { ++terminated; }
};

}  // namespace trovana::testing
