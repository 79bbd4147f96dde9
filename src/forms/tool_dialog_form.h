#pragma once

#include "forms/main_window_form.h"
#include "forms/main_window_view.h"
#include "forms/tool_dialog_view.h"
#include "model/angles.h"

#include <optional>
#include <string>

namespace trovana {

// The rules of the tool dialog "Nástroje pro výrobu pastorku a kola": the
// rack tools that cut the pinion ("Tool for a pinion") and the wheel ("Tool
// for a wheel"), against the dialog's view. Each half has the tool's
// addendum and crest radius factors, which are a second view of the gear
// inputs ha*, c* and rof* of the main window, and two optional features of
// the tool flank: the tip-chamfering edge and the protuberance.
//
// A field is validated when it is left or Enter is pressed in it. A value
// that is no number, or out of its range, gives its message and the focus
// goes back to the field; the value read stays stored in the state
// (only the crest radius is corrected to its limit, with a warning). The
// addendum and the crest radius of a tool without protuberance apply the
// gear inputs at once; everything else waits for "OK".
class ToolDialogForm {
public:
    // The help topic of the rack tools.
    static constexpr int kHelpTopic = 3;

    ToolDialogForm(MainWindowForm& main, MainWindowView& mainView, ToolDialogView& view, Reporter& reporter);
    ToolDialogForm(const ToolDialogForm&) = delete;
    ToolDialogForm& operator=(const ToolDialogForm&) = delete;

    // When the dialog is created: every switch off, the fields show the
    // current values (angles with "°"), the protuberance angles hidden.
    void create();
    // Each time the dialog is shown: the fields of the switches that are on
    // are shown, those of the others hidden and their boxes unchecked.
    void open();

    // --- the fields ---
    void enterField(ToolField field);
    // Validates the field, unless "Clear" is being pressed.
    void leaveField(ToolField field);
    void fieldEnterPressed(ToolField field);
    // The field whose enter handler ran last and that has not been left;
    // none for none.
    std::optional<ToolField> enteredField() const { return m_enteredField; }

    // --- the check boxes (clicked, or changed by code) ---
    void setChamferOn(Gear gear, bool on);
    // Switched on, the protuberance geometry runs at once and writes the
    // angle, or "No solution", into the angle label.
    void setProtuberanceOn(Gear gear, bool on);

    // --- the buttons and keys ---
    // Runs the protuberance geometry of every tool with a protuberance and
    // stays open, without a message, while one is impossible; otherwise the
    // protuberance limits and the undercut, then the dialog closes and the
    // inputs are applied. Does nothing while a refused field holds the focus.
    void okClicked();
    // Every parameter and switch of both tools back to its start value; the
    // main window's inputs are left as they are and nothing is applied.
    void clearClicked();
    // Esc: closes the dialog without applying.
    void escapePressed();
    // F1 and the hidden "Help": the help at the topic of the rack tools, or
    // "Help is missing.".
    void helpRequested();

    // --- what the main window asks of the dialog ---
    // The addendum and crest radius fields of both tools show haP0 and rhoaP0.
    void refreshToolFields();
    // Both tools of a pair given whole (a file opened): every field, switch
    // and picture as the design has them, nothing entered or refused.
    void showTools();
    // "Tool for a wheel": shown for an external pair, hidden for an internal one.
    void setWheelToolVisible(bool visible);
    // The protuberance angle label of the tool of `gear`.
    void showProtuberanceAngle(Gear gear, const std::string& text);
    // The chamfer angle fields and the protuberance angle labels in the
    // current notation. A label that reads "No solution" keeps it: there is
    // no angle to show.
    void showAngles(const AngleDisplays& displays);

private:
    enum class Check { InRange, OutOfRange };

    void validate(ToolField field);
    void validateAddendum(UserAction& action, Gear gear);
    void validateCrestRadius(UserAction& action, Gear gear);
    void validateChamferHeight(Gear gear);
    void validateChamferAngle(UserAction& action, Gear gear);
    void validateProtuberanceHeight(UserAction& action, Gear gear);
    void validateProtuberanceSize(UserAction& action, Gear gear);

    // The text of a field as a number into `target`; "Invalid format of the
    // number" when it is none.
    bool readNumber(ToolField field, double& target);
    void refuse(ToolField field, Caption caption, const std::string& message);
    // The tool parameter a field reads into.
    double& toolValue(ToolField field);
    // Esc after a refusal: the refused field's parameter and text as they
    // were before it was read.
    void putBackRefusedValue();
    // The protuberance geometry of `gear`; an impossible one gives "Impossible
    // parameters of the protuberance" and its mark is cleared. False when it
    // was impossible or the action stopped.
    bool checkProtuberance(UserAction& action, Gear gear);
    // A tool parameter written into its field: 4 decimals, field of 6.
    void showField(ToolField field, double v);
    // A gear input the tool changed, written into the main window.
    void showMainField(Field field, const std::string& text);
    // The boxes of both switches and the fields that belong to them.
    void showSwitches(Gear gear);
    void setChamferFieldsVisible(Gear gear, bool on);
    void setProtuberanceFieldsVisible(Gear gear, bool on);
    void showPicture(Gear gear);

    GearPairState& m_state;
    MainWindowForm& m_main;
    MainWindowView& m_mainView;
    ToolDialogView& m_view;
    Reporter& m_reporter;

    std::optional<ToolField> m_enteredField;
    // The field whose value was refused last and that has kept the focus.
    std::optional<ToolField> m_refusedField;
    // The parameter of the field being read, as it was before the reading,
    // and the same once the reading was refused.
    double m_valueBeforeReading = 0;
    double m_valueBeforeRefusal = 0;
    std::optional<std::string> m_angleTextAtEntry;
    // The angle label of a gear's tool reads "No solution".
    PerGear<bool> m_noSolution {};
};

}  // namespace trovana
