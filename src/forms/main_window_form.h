#pragma once

#include "forms/dialog_hooks.h"
#include "forms/main_window_view.h"
#include "forms/user_action.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "model/tooth_points.h"

#include <optional>
#include <string>
#include <string_view>

namespace trovana {


// The rules of the main window: its 21 numbered fields, the result labels
// and what its buttons do to the pair, written against the window's view.
// The window forwards its events here (a field entered, left or given
// Enter, a button clicked, a request of the geometry) and shows what the
// rules write into the view.
//
// A field is validated when it is left or Enter is pressed in it. A refused
// value stays stored in the state, its message is shown, the focus goes back
// to the field and nothing is applied; an accepted value runs applyInput.
class MainWindowForm {
public:
    static constexpr int kFieldCount = 21;
    // activeInput after a change in the starting position dialog.
    static constexpr int kStartingPositionInput = 22;

    MainWindowForm(GearPairState& state, Reporter& reporter, MainWindowView& view, DialogHooks& hooks);
    MainWindowForm(const MainWindowForm&) = delete;
    MainWindowForm& operator=(const MainWindowForm&) = delete;

    GearPairState& state() { return m_state; }
    // Messages and requests of the main window and its dialogs.
    Reporter& reporter() { return m_reporter; }
    void setHooks(DialogHooks& hooks) { m_hooks = &hooks; }
    // Every user action of the main window and its dialogs opens a
    // UserAction on this guard.
    ActionGuard& actions() { return m_actions; }

    // --- start-up ---
    // The default pair, recomputed, with its contact ratio.
    void computeDefaultPair(UserAction& action);
    // The fields' start texts and the result labels of the default pair;
    // field 19 gets the focus without being entered; "&Fellow" and the
    // backlash strip are hidden.
    void showStartTexts();

    // --- the fields ---
    void enterField(int n);
    // Validates and applies the field last entered, unless "&End" is being
    // pressed. The backlash field validated on Enter is not validated again
    // when the focus leaves it, unless something else has been typed into
    // it since.
    void leaveField(int n);
    void fieldEnterPressed(int n);
    // The geometry sends the focus to field n: it is entered, and the field
    // that had the focus is not validated.
    void putFocusInField(int n);
    // The field whose enter handler ran last and that has not been left; 0
    // for none.
    int enteredField() const { return m_enteredField; }

    // The field last entered (1 to 21); 22 after a change in the starting
    // position dialog, which no validator reads.
    int activeInput() const { return m_activeInput; }
    void setActiveInput(int n) { m_activeInput = n; }
    // 0 when the last validation accepted its field.
    int inputError() const { return m_inputError; }
    void setInputError(int e) { m_inputError = e; }

    // The common step after an accepted field (also run by the dialogs).
    void applyInput();
    // da1 and da2 written into fields 14 and 15 (3 decimals, field of 6) and
    // shown at once.
    void showTipDiameters();
    // rof2 written into field 13 (4 decimals, field of 6) after a dialog
    // changed it.
    void showWheelRootRadius();
    // The contact ratio of the pair as it stands, computed and written into
    // its label, as part of `action`.
    void showContactRatio(UserAction& action);
    // The picture is recomposed on the next paint.
    void requestRepaint();
    // Every angle display in the current notation, as part of the action
    // that is running.
    void showAngles();
    // "DEC" or "DMS" chosen: every angle display is rewritten.
    void setAngleNotation(AngleNotation notation);

    // --- buttons ---
    // "Max" beside the root radius of `gear`: the largest crest radius its
    // tool can have, validated and applied as if typed. For an internal
    // wheel, the fully rounded tip of the shaper cutter.
    void takeLargestRootRadius(Gear gear);
    void openAppearance();
    void openStartingPosition();
    void openFellowDialog();
    void openToolDialog();
    void openHelp();
    void endProgram();

    // A request of the geometry to the windows.
    void handleRequest(const Request& request);

    // --- moving the picture ---
    // The guard on x1 + x2 before a recompute: when the sum lies beyond the
    // critical one the focus goes to field 5 (x2) and false comes back.
    bool amcSumGuard(UserAction& action);
    void recomputeAndRepaint(UserAction& action);

    // --- presses seen before the focus moves ---
    // A mouse button went down on "&End", on the backlash dialog's "Esc" or
    // on the tool dialog's "Clear": the field being left is not validated.
    bool endPressed() const { return m_endPressed; }
    void setEndPressed(bool pressed) { m_endPressed = pressed; }
    bool backlashEscPressed() const { return m_backlashEscPressed; }
    void setBacklashEscPressed(bool pressed) { m_backlashEscPressed = pressed; }
    bool toolClearPressed() const { return m_toolClearPressed; }
    void setToolClearPressed(bool pressed) { m_toolClearPressed = pressed; }

    // Five blanks and the edition, shown by the information code "zzq".
    const std::string& infoText() const { return m_infoText; }
    // The point sets of the tooth generated last; the picture fills them.
    ToothProfile& toothProfile() { return m_toothProfile; }

private:
    enum class Reading { Validate, KeepLastResult };

    void handleField(Reading reading);
    void applyInputSteps(UserAction& action);
    // The recompute found no working pressure angle for the pair: refused
    // like an input, with the focus back on the field last entered.
    void refuseUnsolvedMesh();
    void writeResultLabels(UserAction& action);
    void showAngles(UserAction& action);

    // --- validation (main_window_fields.cpp) ---
    // The validator of field n (1 to 21); sets inputError. A backlash above
    // zero opens the backlash dialog on the way.
    void validateInput(UserAction& action, int n);
    // The one way every validator refuses field n: the picture goes blank,
    // the message is shown, the focus stays in the field, and leaving the
    // field again reads it, whatever it then shows.
    void refuse(int n, std::string_view message);
    // The text of field n as a number into `target`; a text that is no
    // number (or a negative one, or no whole number) is refused with the
    // field's message.
    bool readNumber(int n, const std::string& text, double& target);
    bool readNonNegative(int n, const std::string& text, double& target);
    bool readWholeNumber(int n, const std::string& text, double& value);
    void validateWheelTeeth(UserAction& action, const std::string& text);
    void validateAmc(UserAction& action, int n, const std::string& text);
    void validateAngle(UserAction& action, int n);
    void validateToolDepthFactor(UserAction& action, int n, const std::string& text);
    void validatePointCount(int n, const std::string& text);
    void validateTeethDrawn(int n, const std::string& text);
    void validateBacklash(UserAction& action, const std::string& text);
    void holdRootRadiusToLimit(UserAction& action, Gear gear);
    void holdTeethDrawnToGear(Gear gear);
    void synchroniseCutter(UserAction& action);
    // The mesh without backlash, which every backlash method starts from.
    void settleZeroBacklashMesh(UserAction& action);
    // The pair back to zero backlash: jn, the thinning angles and the
    // backlash choices to their start, x1 and x2 to their zero-backlash
    // values, the mesh solved again.
    void returnToZeroBacklash(UserAction& action);
    // The same, then the pair recomputed and its tip diameters shown.
    void returnToZeroBacklashAndRecompute(UserAction& action);
    void clearStoredPoints();

    GearPairState& m_state;
    Reporter& m_reporter;
    MainWindowView& m_view;
    DialogHooks* m_hooks;
    ActionGuard m_actions;
    ToothProfile m_toothProfile;
    const std::string m_infoText;

    int m_activeInput = 0;
    int m_inputError = 0;
    int m_enteredField = 0;
    // The text of the angle field entered last, as it was entered; none once
    // a refusal has made the field's next exit a reading in any case.
    std::optional<std::string> m_angleTextAtEntry;
    // Enter was pressed in the backlash field and its value handled; the
    // text the field then showed, and whether that handling still runs.
    bool m_jnEnterHandled = false;
    bool m_jnEnterHandling = false;
    std::string m_jnTextAfterEnter;
    bool m_endPressed = false;
    bool m_backlashEscPressed = false;
    bool m_toolClearPressed = false;
};

}  // namespace trovana
