#pragma once

#include "forms/fellow_cutter_view.h"
#include "forms/user_action.h"

#include <array>
#include <optional>
#include <string>

namespace trovana {

class MainWindowForm;
struct GearPairState;
class Reporter;

// The rules of the Fellow cutter dialog: the shaper cutter of an internal
// wheel, its teeth z0, its addendum modification x0, its tip rounding
// radius factor rhoA0 and the fully rounded tip, with the cutter's tip
// diameter, tip thickness and rounding height shown. Every accepted value
// recomputes the pair at once, and the main window's tip diameters,
// contact ratio and picture follow while the dialog is open.
//
// A field is read when it is left or Enter is pressed in it. A value out of
// range is stored, refused with its message and the focus goes back to its
// field; it is not applied. Any other action of the dialog, and leaving the
// dialog, first puts the last accepted value back, so the cutter the pair
// is computed with is always one the dialog accepted.
class FellowCutterForm {
public:
    // The dialog works on the main window's pair, with its reporter, its
    // user actions and its apply step.
    FellowCutterForm(MainWindowForm& mainWindow, FellowCutterView& view);
    FellowCutterForm(const FellowCutterForm&) = delete;
    FellowCutterForm& operator=(const FellowCutterForm&) = delete;

    // --- the dialog ---
    // Shown: the box follows a fully rounded tip, the values are refreshed
    // and the focus goes into the teeth field.
    void dialogShown();
    // Became the active window again.
    void dialogActivated();
    // "&OK": the critical-sum messages may speak again, the pair is
    // recomputed, the cutter is checked for undercut and for a negative tip
    // thickness, and the dialog closes whatever the check found.
    void acceptDialog();
    // The close box: the dialog closes with the values accepted so far.
    void dialogClosedByCaption();

    // --- the fields ---
    void enterField(CutterField field);
    // Reads the field and applies an accepted value.
    void leaveField(CutterField field);
    // Enter with the focus in a field: the field is read, then the pair is
    // recomputed and the dialog refreshed, unless the value was refused.
    void fieldEnterPressed(CutterField field);
    // Enter with the focus on the box or the button: the pair is recomputed
    // and the dialog refreshed.
    void enterPressedOutsideFields();
    // The geometry sends the focus to a field; the field that had it is not read.
    void putFocusInField(CutterField field);
    std::optional<CutterField> enteredField() const { return m_enteredField; }

    // --- what the main window asks of the dialog ---
    // rhoRack0, alfat, d0, db0, haFlank0, haFlank02 and da0 recomputed; x0,
    // rhoA0, da0, sa0 and ca0 shown.
    void refreshCutterDialog();
    // The teeth field shows z0 as a whole number.
    void showCutterTeeth(double z0);
    // The cutter of a pair given whole (a file opened): its fields and box as
    // the design has them, nothing refused.
    void showCutter();
    // "Fully rounded tip" set by code: a change runs the box's handler, as a
    // click does.
    void setTipRounding(TipRounding rounding);
    // The user changed the box, which already shows `rounding`.
    void tipRoundingClicked(TipRounding rounding);
    TipRounding tipRounding() const { return m_tipRounding; }

private:
    enum class Reading { Accepted, Unchanged, Refused };

    // After Enter: the pair recomputed with what was read.
    void recomputeAfterEnter(UserAction& action, Reading reading);
    enum class HoldsPicture { No, Yes };

    GearPairState& state();
    Reporter& reporter();

    Reading readField(UserAction& action, CutterField field);
    Reading acceptCutterTeeth(UserAction& action);
    Reading acceptCutterShift(UserAction& action);
    Reading acceptCutterTipRadius(UserAction& action);
    // The new z0 or x0 in force: a fully rounded tip is switched off and the
    // pair recomputed; a kept radius factor too large for the new cutter is
    // reduced to its full rounding.
    void takeNewCutter(UserAction& action);
    void holdTipRadiusToFullRounding(UserAction& action);
    // The full rounding of the cutter as it stands, as a radius factor,
    // computed without touching the pair.
    bool findFullRoundingFactor(UserAction& action, double& factor);
    // The box's handler.
    void applyTipRounding(UserAction& action);
    // "Fellow cutter is undercut." or "Fellow cutter has a negative
    // thickness on the tip cylinder."; false after either.
    bool checkCutter();
    void refresh(UserAction& action);
    // The main window's contact ratio and picture after an accepted value.
    void showPairResults(UserAction& action);

    // The field's message; with HoldsPicture::Yes the value stays stored
    // (`accepted` is the one it replaced) and the picture holds back.
    void refuse(CutterField field, const std::string& message, HoldsPicture holds, double accepted = 0);
    bool refusalPending(CutterField field) const { return refusal(field).pending; }
    void putBackRefusedValues();
    void putBackRefusedValue(CutterField field);

    MainWindowForm& m_mainWindow;
    FellowCutterView& m_view;
    TipRounding m_tipRounding = TipRounding::AsTyped;
    std::optional<CutterField> m_enteredField;

    // A refused value stored in the state, and the accepted one it replaced.
    struct Refusal {
        bool pending = false;
        double accepted = 0;
    };
    Refusal& refusal(CutterField field) { return m_refused[static_cast<std::size_t>(field)]; }
    const Refusal& refusal(CutterField field) const { return m_refused[static_cast<std::size_t>(field)]; }
    std::array<Refusal, 3> m_refused {};
};

}  // namespace trovana
