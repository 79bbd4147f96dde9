#pragma once

// The backlash, Fellow cutter and starting position dialogs without widgets:
// a recording view for each, and dialog hooks that pass the main window's
// calls on to the dialog's form as the program does. Each hooks template
// wires one dialog on top of the hooks it derives from, so that a test wires
// the dialog it drives, or every dialog at once.

#include "forms/backlash_dialog_form.h"
#include "forms/fellow_cutter_form.h"
#include "forms/main_window_form_fixture.h"
#include "forms/starting_position_form.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace trovana::testing {

// --- the backlash dialog ---

class RecordingBacklashView : public BacklashDialogView {
public:
    std::map<int, std::string> fields;
    std::map<int, bool> enabled;
    std::map<BacklashControl, bool> visible;
    std::map<BacklashControl, bool> checked;
    std::map<BacklashControl, std::string> texts;
    int focusedField = 0;
    std::optional<DialogResult> closed;
    int helpShown = 0;

    void setFieldText(int n, const std::string& text) override { fields[n] = text; }
    std::string fieldText(int n) const override
    {
        const auto it = fields.find(n);
        return it == fields.end() ? std::string() : it->second;
    }
    void focusFieldQuietly(int n) override { focusedField = n; }
    void focusControlQuietly(BacklashControl) override { focusedField = 0; }
    void moveFocusToField(int n) override { focusedField = n; }
    void moveFocusToControl(BacklashControl) override { focusedField = 0; }
    void setControlVisible(BacklashControl c, bool v) override { visible[c] = v; }
    void setControlText(BacklashControl c, const std::string& text) override { texts[c] = text; }
    void requestRepaint() override {}
    void setFieldEnabled(int n, bool e) override { enabled[n] = e; }
    // Radio buttons of one group exclude each other, as on the screen.
    void setChecked(BacklashControl c, bool on) override
    {
        for (const auto& group : kGroups)
            for (BacklashControl member : group)
                if (member == c && on)
                    for (BacklashControl other : group)
                        checked[other] = false;
        checked[c] = on;
    }
    void closeDialog(DialogResult result) override { closed = result; }
    void showHelpWindow() override { ++helpShown; }

private:
    static constexpr BacklashControl kGroups[3][3] = {
        {BacklashControl::DirectMethod, BacklashControl::ExtraAmcMethod, BacklashControl::ShiftMethod},
        {BacklashControl::WeakenBoth, BacklashControl::WeakenPinion, BacklashControl::WeakenWheel},
        {BacklashControl::WidenCutter, BacklashControl::RegrindInvolute, BacklashControl::RegrindInvolute},
    };
};

// The backlash dialog shown (its rules run as when it is shown) and then
// used by the test's script while it is "open".
template <class Base = CountingDialogHooks>
struct WithBacklashDialog : Base {
    BacklashDialogForm* backlash = nullptr;
    RecordingBacklashView* backlashView = nullptr;
    std::function<void()> script;

    void showBacklashDialog() override
    {
        Base::showBacklashDialog();
        backlashView->closed.reset();
        backlash->show();
        if (script)
            script();
        // A dialog the script left open is closed by its Esc key.
        if (!backlashView->closed)
            backlash->escapeKeyPressed();
    }
    void checkDefaultBacklashChoices() override
    {
        Base::checkDefaultBacklashChoices();
        backlash->checkZeroBacklashChoices();
    }
};

// --- the Fellow cutter dialog ---

class RecordingCutterView : public RecordingFieldView<FellowCutterView, CutterControl> {
public:
    FellowCutterForm* form = nullptr;
    TipRounding shownRounding = TipRounding::AsTyped;
    std::set<int> readOnly;
    int closed = 0;

    void moveFocusToField(int n) override { moveFocus(onField(n)); }
    void moveFocusToControl(CutterControl c) override { moveFocus(onControl(c)); }
    void showTipRounding(TipRounding r) override { shownRounding = r; }
    void makeFieldReadOnly(int n) override { readOnly.insert(n); }
    void makeFieldEditable(int n) override { readOnly.erase(n); }
    void closeDialog() override { ++closed; }

    void moveFocus(Focus target) { moveFocusThrough(*form, target); }
};

template <class Base = CountingDialogHooks>
struct WithFellowDialog : Base {
    FellowCutterForm* fellow = nullptr;

    void refreshCutterDialog() override
    {
        Base::refreshCutterDialog();
        fellow->refreshCutterDialog();
    }
    void setFullRoundTipChecked(bool on) override
    {
        Base::setFullRoundTipChecked(on);
        fellow->setTipRounding(on ? TipRounding::FullyRounded : TipRounding::AsTyped);
    }
    void showCutterTeeth(double z0) override
    {
        Base::showCutterTeeth(z0);
        fellow->showCutterTeeth(z0);
    }
    void focusCutterShift() override
    {
        Base::focusCutterShift();
        fellow->putFocusInField(FellowCutterForm::kShiftField);
    }
};

// --- the starting position dialog ---

class RecordingStartingPositionView : public RecordingFieldView<StartingPositionView, StartingControl> {
public:
    std::map<StartingControl, bool> enabled;
    DefaultButton defaultButton = DefaultButton::Ok;
    int height = 0;
    std::optional<TeethPosition> selected;
    bool zoneBoxChecked = false;
    int fieldShownAtOnce = 0;
    std::optional<ZoneColour> zoneColour;
    int closed = 0;

    void moveFocusToField(int n) override { focus = onField(n); }
    void moveFocusToControl(StartingControl c) override { focus = onControl(c); }
    void setControlEnabled(StartingControl c, bool on) override { enabled[c] = on; }
    void setDefaultButton(DefaultButton b) override { defaultButton = b; }
    void setWindowHeight(int h) override { height = h; }
    void selectPosition(TeethPosition p) override { selected = p; }
    void uncheckZoneBox() override { zoneBoxChecked = false; }
    void showFieldNow(int) override { ++fieldShownAtOnce; }
    void setZoneColour(ZoneColour c) override { zoneColour = c; }
    void closeDialog() override { ++closed; }
};

// The dialog answers its calls while it is visible.
template <class Base = CountingDialogHooks>
struct WithStartingPositionDialog : Base {
    StartingPositionForm* startingPosition = nullptr;
    bool startingPositionVisible = false;

    bool startPositionVisible() const override { return startingPositionVisible; }
    void refreshStartPosition() override { startingPosition->refreshAfterInput(); }
    void uncheckShowZone() override
    {
        Base::uncheckShowZone();
        startingPosition->uncheckZone();
    }
    void showDialogAngles(const AngleDisplays& d) override
    {
        Base::showDialogAngles(d);
        startingPosition->showAngleTexts(d);
    }
};

}  // namespace trovana::testing
