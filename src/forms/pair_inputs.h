#pragma once

// Every input of the design, given as text and taken by the rules of the
// window it belongs to, as if typed there, without widgets: the command
// line's inputs and the values of a file written by another program go this
// way, so that they are refused with the window's own messages and take the
// window's own side effects.

#include "forms/headless_views.h"
#include "forms/program_forms.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"

#include <optional>
#include <string>

namespace trovana {

// What an input is: a field of the main window, or an input of a dialog.
enum class PairInputKind {
    Field,               // `field` of the main window, confirmed with Enter
    ToolAddendum,        // h*aP0 of the rack tool that cuts `gear` (the tool dialog)
    ToolTipRadius,       // rho*aP0 of that tool
    Chamfer,             // its chamfering edge switched on, with the angle alfaKP0 [deg]
    ChamferHeight,       // h*FfP0 of the chamfering edge
    Protuberance,        // its protuberance switched on, with the size prP0 [mm]
    ProtuberanceHeight,  // h*FaP0 of the protuberance
    CutterTeeth,         // z0 of the shaper cutter of an internal wheel (the Fellow cutter dialog)
    CutterShift,         // x0
    CutterTipRadius,     // rho*a0
    CutterFullRounding,  // "on" or "off": its "Fully rounded tip"
    BacklashMethod,      // "thinning", "extra-amc" or "shift" (the backlash dialog)
    Thinning,            // "both", "pinion" or "wheel": the gears the direct method thins
    Technology,          // "widened" or "reground": how it thins them
    FaceWidth,           // b [mm] (the starting position dialog)
    Hand,                // "right" or "left": the pinion's helix
    TeethPosition,       // "basic-1", "basic-2", "start", "pitch-point" or "end": the position of teeth
    Zone,                // "on" or "off": the zone of contact shown
    AngleNotation,       // "dec" or "dms": how the angles are shown and read (the main window)
};

struct PairInput {
    PairInputKind kind = PairInputKind::Field;
    Field field = Field::PinionTeeth;  // for PairInputKind::Field
    Gear gear = Gear::Pinion;          // for the rack tool's inputs

    bool operator==(const PairInput&) const = default;
};

// The words of the choice inputs.
std::optional<BacklashMethod> backlashMethodWord(std::string_view word);
std::optional<ThinnedGear> thinnedGearWord(std::string_view word);
std::optional<ThinningTechnology> technologyWord(std::string_view word);
std::optional<HelixHand> handWord(std::string_view word);
std::optional<TeethPosition> teethPositionWord(std::string_view word);
std::optional<AngleNotation> notationWord(std::string_view word);
std::optional<bool> switchWord(std::string_view word);

// The program's forms on a pair of their own, with views that keep only
// texts: the main window, the tool dialog, the Fellow cutter dialog, the
// backlash dialog and the starting position dialog. Messages go to
// `reporter` as the windows would show them.
class PairInputSession {
public:
    // The default pair, as the window starts with it.
    explicit PairInputSession(Reporter& reporter);
    // A pair given whole (read from a file), as the window shows it.
    PairInputSession(Reporter& reporter, const GearPairState& pair);
    PairInputSession(const PairInputSession&) = delete;
    PairInputSession& operator=(const PairInputSession&) = delete;

    // Takes `text` for `input` by its window's rules. True when the input
    // was taken; false when it was refused (its window's message has gone to
    // the reporter, or `refusal` says why an input the windows do not offer
    // for this pair, such as the shaper cutter of an external pair, cannot be
    // taken). A refused value may be left in the pair, as in the window.
    bool apply(const PairInput& input, const std::string& text);
    // Why the last apply refused its input when no window's message says it.
    const std::string& refusal() const { return m_refusal; }

    const GearPairState& state() const { return m_state; }
    // Whether the last input of the main window stands refused (the picture
    // and the export hold back).
    bool lastInputRefused() { return m_forms.mainWindow().inputError() != 0; }

private:
    // Counts the errors on their way to the program's reporter.
    class Watch : public Reporter {
    public:
        explicit Watch(Reporter& to)
            : m_to(to)
        {
        }
        int errors = 0;

    protected:
        void showMessage(Caption caption, std::string_view text) override;
        void handleRequest(const Request& request) override;

    private:
        Reporter& m_to;
    };

    // The window host: the backlash dialog, opened by the main window's
    // backlash field, takes the method and the thinning chosen so far and
    // is confirmed.
    class Host : public WindowHost {
    public:
        explicit Host(PairInputSession& session)
            : m_session(session)
        {
        }
        void showBacklashDialog() override { m_session.runBacklashDialog(); }
        void terminate() override {}

    private:
        PairInputSession& m_session;
    };

    void start();
    bool applyField(Field field, const std::string& text);
    bool applyTool(const PairInput& input, const std::string& text);
    bool applyCutter(PairInputKind kind, const std::string& text);
    bool applyBacklashChoice(PairInputKind kind, const std::string& text);
    bool applyFaceWidth(const std::string& text);
    bool applyHand(const std::string& text);
    bool applyStartingPosition(PairInputKind kind, const std::string& text);
    bool applyNotation(const std::string& text);
    bool applyFullRounding(const std::string& text);
    bool refuse(std::string why);
    // The backlash dialog opened on the pair's backlash, the choices made so
    // far applied in it, confirmed with "Ok".
    void runBacklashDialog();

    Watch m_watch;
    GearPairState m_state;
    HeadlessMainWindow m_mainView;
    HeadlessToolDialog m_toolView;
    HeadlessCutterDialog m_cutterView;
    HeadlessBacklashDialog m_backlashView;
    HeadlessStartingPosition m_startView;
    Host m_host{*this};
    ProgramForms m_forms{m_state, m_watch, m_mainView, m_host};
    BacklashMethod m_method = BacklashMethod::Direct;
    ThinnedGear m_thinned = ThinnedGear::Both;
    ThinningTechnology m_technology = ThinningTechnology::WidenedCutter;
    std::string m_refusal;
};

}  // namespace trovana
