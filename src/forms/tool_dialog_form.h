#pragma once

#include "forms/main_window_form.h"
#include "forms/main_window_view.h"
#include "forms/tool_dialog_view.h"
#include "model/angles.h"

#include <array>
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
    // The fields of the pinion's tool; those of the wheel's tool are the
    // same ones kFieldsPerTool further on.
    enum Field {
        AddendumField = 1,
        CrestRadiusField = 2,
        ChamferHeightField = 3,
        ChamferAngleField = 4,
        HiddenField = 5,  // never shown, does nothing
        ProtuberanceHeightField = 6,
        ProtuberanceSizeField = 7,
    };
    static constexpr int kFieldsPerTool = 7;
    static constexpr int kFieldCount = 2 * kFieldsPerTool;
    // The help topic of the rack tools.
    static constexpr int kHelpTopic = 3;

    static int fieldOf(Gear gear, Field field) { return field + (gear == Gear::Wheel ? kFieldsPerTool : 0); }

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
    void enterField(int n);
    // Validates field n, unless "Clear" is being pressed.
    void leaveField(int n);
    void fieldEnterPressed(int n);
    // The field whose enter handler ran last and that has not been left; 0
    // for none.
    int enteredField() const { return m_enteredField; }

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
    // Fields 1, 2, 8 and 9 show toolHaP0i and toolRhoaP0i.
    void refreshToolFields();
    // "Tool for a wheel": shown for an external pair, hidden for an internal one.
    void setWheelToolVisible(bool visible);
    // The protuberance angle label of the tool of `gear` (1 pinion, 2 wheel).
    void showProtuberanceAngle(int gear, const std::string& text);
    // The chamfer angle fields and the protuberance angle labels in the
    // current notation. A label that reads "No solution" keeps it: there is
    // no angle to show.
    void showAngles(const AngleDisplays& displays);

private:
    enum class Check { InRange, OutOfRange };

    struct Tool;
    Tool tool(Gear gear);
    static Gear gearOf(int n) { return n > kFieldsPerTool ? Gear::Wheel : Gear::Pinion; }
    static Field fieldKind(int n) { return static_cast<Field>(n > kFieldsPerTool ? n - kFieldsPerTool : n); }

    void validate(int n);
    void validateAddendum(UserAction& action, Gear gear);
    void validateCrestRadius(UserAction& action, Gear gear);
    void validateChamferHeight(Gear gear);
    void validateChamferAngle(UserAction& action, Gear gear);
    void validateProtuberanceHeight(UserAction& action, Gear gear);
    void validateProtuberanceSize(UserAction& action, Gear gear);

    // The text of field n as a number into `target`; "Invalid format of the
    // number" when it is none.
    bool readNumber(int n, double& target);
    void refuse(int n, Caption caption, const std::string& message);
    // The protuberance geometry of `gear`; an impossible one gives "Impossible
    // parameters of the protuberance" and its mark is cleared. False when it
    // was impossible or the action stopped.
    bool checkProtuberance(UserAction& action, Gear gear);
    void showField(int n, double v);
    void showMainField(int n, const std::string& text);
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

    int m_enteredField = 0;
    // The field whose value was refused last and that has kept the focus.
    int m_refusedField = 0;
    std::optional<std::string> m_angleTextAtEntry;
    // Per gear (pinion, wheel): the angle label reads "No solution".
    std::array<bool, 2> m_noSolution{};
};

}  // namespace trovana
