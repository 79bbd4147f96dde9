#pragma once

#include "forms/main_window_fields.h"
#include "forms/main_window_view.h"
#include "forms/user_action.h"
#include "forms/window_host.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "model/tooth_points.h"

#include <optional>
#include <string>
#include <string_view>

namespace trovana {

class ProgramForms;

// activeInput() after a change in the starting position dialog: no field
// of the main window, and nothing for a validator to read.
inline constexpr std::optional<Field> kStartingPositionChange = std::nullopt;

// The rules of the main window: its 21 fields (Field; each validated in
// validateInput, main_window_fields.cpp), the result labels and what its
// buttons do to the pair, written against the window's view. The window
// forwards its events here (a field entered, left or given Enter, a button
// clicked, a request of the geometry) and shows what the rules write into
// the view; the other windows' forms are reached through ProgramForms.
//
// A field is validated when it is left or Enter is pressed in it. A refused
// value stays stored in the state, its message is shown, the focus goes back
// to the field and nothing is applied; an accepted value runs applyInput.
class MainWindowForm {
public:
    // Made by ProgramForms, which gives the other windows' forms.
    MainWindowForm(
        ProgramForms& forms, GearPairState& state, Reporter& reporter, MainWindowView& view, WindowHost& host);
    MainWindowForm(const MainWindowForm&) = delete;
    MainWindowForm& operator=(const MainWindowForm&) = delete;

    GearPairState& state() { return m_state; }
    // Messages and requests of the main window and its dialogs.
    Reporter& reporter() { return m_reporter; }
    // The widgets of the other windows, once they exist.
    void setHost(WindowHost& host) { m_host = &host; }
    // Every user action of the main window and its dialogs opens a
    // UserAction on this guard.
    ActionGuard& actions() { return m_actions; }

    // --- start-up ---
    // The default pair, recomputed, with its contact ratio.
    void computeDefaultPair(UserAction& action);
    // The fields' start texts and the result labels of the default pair;
    // the pinion's teeth drawn get the focus without being entered;
    // "&Fellow" and the backlash strip are hidden.
    void showStartTexts();
    // The pair in the state, given whole (a file opened), shown: every field
    // the design's value as the rules write it, or where that would read
    // back as another value as it reads back exactly (a tip diameter that
    // follows the clearances always as the rules write it); the result
    // labels, the angles and the controls of the pair. No field is entered,
    // and the last input counts as accepted.
    void showPair();

    // --- the fields ---
    void enterField(Field field);
    // Validates and applies the field last entered, unless "&End" is being
    // pressed. The backlash field validated on Enter is not validated again
    // when the focus leaves it, unless something else has been typed into
    // it since.
    void leaveField(Field field);
    void fieldEnterPressed(Field field);
    // The geometry sends the focus to a field: it is entered, and the field
    // that had the focus is not validated.
    void putFocusInField(Field field);
    // The field whose enter handler ran last and that has not been left;
    // none for none.
    std::optional<Field> enteredField() const { return m_enteredField; }

    // The field last entered; kStartingPositionChange after a change in the
    // starting position dialog.
    std::optional<Field> activeInput() const { return m_activeInput; }
    // The starting position dialog changed the pair: the apply step works
    // for no field until one is entered or Enter is pressed in one.
    void startingPositionChanged() { m_activeInput = kStartingPositionChange; }
    // 0 when the last validation accepted its field.
    int inputError() const { return m_inputError; }
    void setInputError(int e) { m_inputError = e; }

    // The common step after an accepted field (also run by the dialogs).
    void applyInput();
    // da1 and da2 written into their fields and shown at once.
    void showTipDiameters();
    // rof2 written into its field after a dialog changed it.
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
    // F1 over the main window: the help book at the topic of the picture
    // and its keys.
    static constexpr int kPictureHelpTopic = 2;
    void openPictureHelp();
    void endProgram();

    // A request of the geometry to the windows.
    void handleRequest(const Request& request);

    // --- moving the picture ---
    // The guard on x1 + x2 before a recompute: when the sum lies beyond the
    // critical one the focus goes to the field of x2 and false comes back.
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
    // The validator of `field`, one case per Field; sets inputError. A
    // backlash above zero opens the backlash dialog on the way.
    void validateInput(UserAction& action, Field field);
    // The one way every validator refuses a field: the picture goes blank,
    // the message is shown, the focus stays in the field, and leaving the
    // field again reads it, whatever it then shows.
    void refuse(Field field, std::string_view message);
    // The same with the field's own message.
    void refuse(Field field);
    // The text of a field, read as the field reads (a number or a whole
    // number), into `target`; a text that is none is refused with the
    // field's message.
    bool readValue(Field field, const std::string& text, double& target);
    // The same, and a value out of the field's limits is refused as well.
    bool readWithinLimits(Field field, const std::string& text, double& target);
    void validatePinionTeeth(const std::string& text);
    void validateWheelTeeth(UserAction& action, const std::string& text);
    void validateModule(const std::string& text);
    void validateAmc(UserAction& action, Gear gear, const std::string& text);
    void validateAngle(UserAction& action, Field field);
    // The two factors of a gear that set the depth of the mating gear's tool.
    enum class DepthFactor { Addendum, Clearance };
    void validateToolDepthFactor(UserAction& action, Gear gear, DepthFactor factor, const std::string& text);
    void validateRootRadius(UserAction& action, Gear gear, const std::string& text);
    void validateTipDiameter(Gear gear, const std::string& text);
    void validatePointCount(Field field, const std::string& text);
    void validateTeethDrawn(Gear gear, const std::string& text);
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
    // Both tip diameters follow the geometry again, typed or not.
    void clearTipDiameterFlags();
    // x1 and x2 written into their fields.
    void showShifts();

    ProgramForms& m_forms;
    GearPairState& m_state;
    Reporter& m_reporter;
    MainWindowView& m_view;
    WindowHost* m_host;
    ActionGuard m_actions;
    ToothProfile m_toothProfile;
    const std::string m_infoText;

    std::optional<Field> m_activeInput;
    int m_inputError = 0;
    std::optional<Field> m_enteredField;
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
