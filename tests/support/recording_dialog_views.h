#pragma once

// The views of the backlash, Fellow cutter and starting position dialogs
// for tests of their rules: each records what the rules write into it, and
// a dialog whose fields take the focus moves it as the dialog does. A test
// attaches the dialog's form to the program's forms with it.

#include "forms/backlash_dialog_view.h"
#include "forms/fellow_cutter_form.h"
#include "forms/starting_position_view.h"
#include "support/recording_field_view.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace trovana::testing {

// --- the backlash dialog ---

// The backlash dialog's view: records what its rules write.
class RecordingBacklashView : public BacklashDialogView {
public:
    std::map<BacklashField, std::string> fields;
    std::map<BacklashField, bool> enabled;
    std::map<BacklashControl, bool> visible;
    std::map<BacklashControl, bool> checked;
    std::map<BacklashControl, std::string> texts;
    std::optional<BacklashField> focusedField;
    std::optional<DialogResult> closed;
    int helpShown = 0;
    // How often "To weaken both wheels same" was checked.
    int weakenBothChecked = 0;

    void setFieldText(BacklashField n, const std::string& text) override { fields[n] = text; }
    std::string fieldText(BacklashField n) const override
    {
        const auto it = fields.find(n);
        return it == fields.end() ? std::string() : it->second;
    }
    void focusFieldQuietly(BacklashField n) override { focusedField = n; }
    void focusControlQuietly(BacklashControl) override { focusedField.reset(); }
    void moveFocusToField(BacklashField n) override { focusedField = n; }
    void moveFocusToControl(BacklashControl) override { focusedField.reset(); }
    void setControlVisible(BacklashControl c, bool v) override { visible[c] = v; }
    void setControlText(BacklashControl c, const std::string& text) override { texts[c] = text; }
    void requestRepaint() override { }
    void setFieldEnabled(BacklashField n, bool e) override { enabled[n] = e; }
    // Radio buttons of one group exclude each other, as on the screen.
    void setChecked(BacklashControl c, bool on) override
    {
        if (c == BacklashControl::WeakenBoth && on)
            ++weakenBothChecked;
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
        { BacklashControl::DirectMethod, BacklashControl::ExtraAmcMethod, BacklashControl::ShiftMethod },
        { BacklashControl::WeakenBoth, BacklashControl::WeakenPinion, BacklashControl::WeakenWheel },
        { BacklashControl::WidenCutter, BacklashControl::RegrindInvolute, BacklashControl::RegrindInvolute },
    };
};

// --- the Fellow cutter dialog ---

// The Fellow cutter dialog's view: records what its rules write and moves
// the focus as the dialog does.
class RecordingCutterView : public RecordingFieldView<FellowCutterView, CutterField, CutterControl> {
public:
    FellowCutterForm* form = nullptr;
    TipRounding shownRounding = TipRounding::AsTyped;
    std::set<CutterField> readOnly;
    int closed = 0;
    // How often the x0 field was written (each refresh writes it) and given
    // the focus by the rules.
    int shiftWritten = 0;
    int shiftFocusedQuietly = 0;

    void setFieldText(CutterField n, const std::string& text) override
    {
        if (n == CutterField::Shift)
            ++shiftWritten;
        RecordingFieldView::setFieldText(n, text);
    }
    void focusFieldQuietly(CutterField n) override
    {
        if (n == CutterField::Shift)
            ++shiftFocusedQuietly;
        RecordingFieldView::focusFieldQuietly(n);
    }
    void moveFocusToField(CutterField n) override { moveFocus(onField(n)); }
    void moveFocusToControl(CutterControl c) override { moveFocus(onControl(c)); }
    void showTipRounding(TipRounding r) override { shownRounding = r; }
    void makeFieldReadOnly(CutterField n) override { readOnly.insert(n); }
    void makeFieldEditable(CutterField n) override { readOnly.erase(n); }
    void closeDialog() override { ++closed; }

    void moveFocus(Focus target) { moveFocusThrough(*form, target); }
};

// --- the starting position dialog ---

// The starting position dialog's view: records what its rules write.
class RecordingStartingPositionView : public RecordingFieldView<StartingPositionView, StartingField, StartingControl> {
public:
    std::map<StartingControl, bool> enabled;
    DefaultButton defaultButton = DefaultButton::Ok;
    int height = 0;
    std::optional<TeethPosition> selected;
    bool zoneBoxChecked = false;
    std::optional<HelixHand> helixHand;
    int zoneBoxUnchecks = 0;
    int fieldShownAtOnce = 0;
    std::optional<ZoneColour> zoneColour;
    int closed = 0;

    void moveFocusToField(StartingField n) override { focus = onField(n); }
    void moveFocusToControl(StartingControl c) override { focus = onControl(c); }
    void setControlEnabled(StartingControl c, bool on) override { enabled[c] = on; }
    void setDefaultButton(DefaultButton b) override { defaultButton = b; }
    void setWindowHeight(int h) override { height = h; }
    void selectPosition(TeethPosition p) override { selected = p; }
    void uncheckZoneBox() override
    {
        zoneBoxChecked = false;
        ++zoneBoxUnchecks;
    }
    void showZoneBox(bool checked) override { zoneBoxChecked = checked; }
    void showHelixHand(HelixHand hand) override { helixHand = hand; }
    void showFieldNow(StartingField) override { ++fieldShownAtOnce; }
    void setZoneColour(ZoneColour c) override { zoneColour = c; }
    void closeDialog() override { ++closed; }
};

}  // namespace trovana::testing
