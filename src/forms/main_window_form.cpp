#include "forms/main_window_form.h"

#include "cutter/shaper_cutter.h"
#include "flank/tool_parameters.h"
#include "model/angles.h"
#include "model/involute.h"
#include "model/number_format.h"
#include "pair/backlash.h"
#include "pair/contact_ratio.h"
#include "pair/pair_geometry.h"
#include "pair/recompute.h"

#include <array>

namespace trovana {

namespace {

// What the fields show when the program starts.
constexpr std::array<const char*, MainWindowForm::kFieldCount> kStartTexts{
    "25",   "47",   "4",    "0.0000", "0.0000", "0.0000°", "20.0000°", "1",  "1",  "0.25", "0.25",
    "0.38", "0.38", "108.000", "196.000", "1.0000°", "10",   "15",       "3",  "3",  "0",
};

// Inputs that change the basic geometry: accepting one returns the pair to
// zero backlash.
bool isBasicGeometryInput(int n)
{
    return n == 1 || n == 2 || n == 3 || (n >= 6 && n <= 11);
}

bool isAngleField(int n)
{
    return n == 6 || n == 7 || n == 16;
}

constexpr double kDegree = kPi / 180;

// The contact ratio's label: "= " and 4 decimals in a field of 6.
std::string contactRatioText(double epsilonAlfa)
{
    return "= " + formatFixed(epsilonAlfa, 6, 4);
}

// Whether the mesh of the pair about to be applied finds a working angle,
// judged on a copy that says nothing: an input of the basic geometry first
// returns the pair to zero backlash.
class SilentProbe : public Reporter {
protected:
    void showMessage(Caption, std::string_view) override {}
    void handleRequest(const Request&) override {}
};

bool meshSolves(GearPairState probe, bool zeroBacklashFirst)
{
    SilentProbe silent;
    if (zeroBacklashFirst)
        trovana::returnToZeroBacklash(probe.design, probe.results, silent);
    else
        solveMesh(probe.design, probe.results, silent);
    return !probe.results.mesh.meshUnsolved;
}

}  // namespace

MainWindowForm::MainWindowForm(GearPairState& state, Reporter& reporter, MainWindowView& view, DialogHooks& hooks)
    : m_state(state)
    , m_reporter(reporter)
    , m_view(view)
    , m_hooks(&hooks)
    , m_actions(reporter, state)
    , m_infoText("     Trovana edition " TROVANA_VERSION)
{
}

void MainWindowForm::computeDefaultPair(UserAction& action)
{
    action.runGuardedStep([&] {
        applyDefaultPair(m_state);
        recomputePair(m_state.design, m_state.results, m_reporter);
        computeContactRatio(m_state.design, m_state.results);
    });
}

void MainWindowForm::showStartTexts()
{
    // The window is not shown yet: field 19 becomes the field with the
    // focus, but it is not entered.
    m_activeInput = 19;
    m_view.focusFieldQuietly(19);
    for (int n = 1; n <= kFieldCount; ++n)
        m_view.setFieldText(n, kStartTexts[n - 1]);
    // One blank after "a" at start, three after an accepted input.
    m_view.setControlText(MainControl::CentreDistanceLabel, "a = " + formatFixed(m_state.results.mesh.aw, 6, 4) + " [mm]");
    m_view.setControlText(MainControl::WorkingAngleLabel,
                          "= " + formatFixed(m_state.results.mesh.alfawtActual * 180 / kPi, 6, 4) + " [°]");
    m_view.setControlText(MainControl::ContactRatioLabel, contactRatioText(m_state.results.mesh.epsilonAlfa));
    m_view.setControlVisible(MainControl::FellowButton, false);
    m_view.setControlVisible(MainControl::BacklashStrip, false);
}

// --- the fields ---

void MainWindowForm::enterField(int n)
{
    m_enteredField = n;
    m_activeInput = n;
    if (isAngleField(n))
        m_angleTextAtEntry = m_view.fieldText(n);
}

void MainWindowForm::leaveField(int n)
{
    if (m_enteredField == n)
        m_enteredField = 0;
    if (m_endPressed)
        return;
    Reading reading = Reading::Validate;
    if (m_activeInput == 21) {
        // The backlash Enter has just handled (the dialog it opened may have
        // rewritten it) is not read again; anything typed since then is.
        if (m_jnEnterHandling || (m_jnEnterHandled && m_view.fieldText(21) == m_jnTextAfterEnter))
            reading = Reading::KeepLastResult;
        if (!m_jnEnterHandling)
            m_jnEnterHandled = false;
    }
    handleField(reading);
}

void MainWindowForm::fieldEnterPressed(int n)
{
    if (m_endPressed)
        return;
    // After a change in the starting position dialog no field is active;
    // Enter in a field still reads that field, whatever the dialog did.
    if (m_activeInput == kStartingPositionInput)
        m_activeInput = n;
    if (m_activeInput != 21) {
        handleField(Reading::Validate);
        return;
    }
    m_jnEnterHandled = true;
    m_jnEnterHandling = true;
    handleField(Reading::Validate);
    m_jnEnterHandling = false;
    m_jnTextAfterEnter = m_view.fieldText(21);
    // A refused backlash opened nothing: leaving the field reads it again.
    if (m_inputError != 0)
        m_jnEnterHandled = false;
}

void MainWindowForm::handleField(Reading reading)
{
    m_view.endPictureTools();
    UserAction action(m_actions);
    if (reading == Reading::Validate)
        validateInput(action, m_activeInput);
    if (!action.stopped() && m_inputError == 0)
        applyInputSteps(action);
    // A value whose handling stopped on a fault was not applied.
    if (action.stopped())
        m_inputError = 1;
}

void MainWindowForm::putFocusInField(int n)
{
    m_view.focusFieldQuietly(n);
    if (m_enteredField != n)
        enterField(n);
}

// --- the apply step ---

void MainWindowForm::applyInput()
{
    UserAction action(m_actions);
    applyInputSteps(action);
}

void MainWindowForm::applyInputSteps(UserAction& action)
{
    GearPairState& s = m_state;
    // Nothing can be solved until x2 (or x1) is corrected.
    if (!amcSumGuard(action))
        return;

    // A mesh that finds no working pressure angle refuses the pair (its
    // message comes with the refusal, once): the angle and everything formed
    // from it belong to another pair. Nothing of them is shown, the picture
    // holds back and the field keeps the focus, as for any refused input,
    // until a value gives a pair that meshes; the steps that would solve the
    // mesh again (and say so again) are not run.
    bool solves = true;
    if (!action.runGuardedStep([&] { solves = meshSolves(s, isBasicGeometryInput(m_activeInput)); }))
        return;
    if (!solves) {
        // Blank before the mesh says why, as for a refused field.
        m_inputError = 1;
        m_view.requestRepaint();
    }
    if (isBasicGeometryInput(m_activeInput)) {
        returnToZeroBacklash(action);
        clearStoredPoints();
        if (s.results.mesh.meshUnsolved)
            return refuseUnsolvedMesh();
    }
    if (!action.runGuardedStep([&] { recomputePair(s.design, s.results, m_reporter); }))
        return;
    if (s.results.mesh.meshUnsolved)
        return refuseUnsolvedMesh();
    if (s.design.kind == GearKind::Internal) {
        if (!s.design.cutter.fullRoundTip)
            synchroniseCutter(action);
        m_hooks->refreshCutterDialog();
    }
    if (action.stopped())
        return;
    if (s.results.mesh.meshUnsolved)
        return refuseUnsolvedMesh();
    if ((m_activeInput >= 1 && m_activeInput <= 11) || m_activeInput == 21)
        showTipDiameters();
    if ((s.design.backlash.method == BacklashMethod::Direct)) {
        s.results.mesh.a = s.results.mesh.aw;
        s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    }
    if (m_hooks->startPositionVisible())
        m_hooks->refreshStartPosition();
    if (!action.runGuardedStep([&] { computeContactRatio(s.design, s.results); }))
        return;
    writeResultLabels(action);
    m_view.requestRepaint();
    if (m_activeInput < 16 || m_activeInput == 21) {
        s.design.start.showZone = false;
        m_hooks->uncheckShowZone();
    }
}

void MainWindowForm::refuseUnsolvedMesh()
{
    m_inputError = 1;
    m_view.requestRepaint();
    if (m_activeInput >= 1 && m_activeInput <= kFieldCount) {
        m_view.focusFieldQuietly(m_activeInput);
        m_enteredField = m_activeInput;
        m_angleTextAtEntry.reset();
    }
}

void MainWindowForm::showTipDiameters()
{
    m_view.setFieldText(14, formatFixed(m_state.design.gear(Gear::Pinion).da, 6, 3));
    m_view.setFieldText(15, formatFixed(m_state.design.gear(Gear::Wheel).da, 6, 3));
    m_view.showFieldNow(14);
    m_view.showFieldNow(15);
}

void MainWindowForm::showWheelRootRadius()
{
    m_view.setFieldText(13, formatFixed(m_state.design.gear(Gear::Wheel).rof, 6, 4));
}

void MainWindowForm::showContactRatio(UserAction& action)
{
    if (action.runGuardedStep([&] { computeContactRatio(m_state.design, m_state.results); }))
        m_view.setControlText(MainControl::ContactRatioLabel, contactRatioText(m_state.results.mesh.epsilonAlfa));
}

void MainWindowForm::requestRepaint()
{
    m_view.requestRepaint();
}

void MainWindowForm::writeResultLabels(UserAction& action)
{
    GearPairState& s = m_state;
    m_view.setControlText(MainControl::CentreDistanceLabel, "a   = " + formatFixed(s.results.mesh.a, 6, 4) + " [mm]");
    m_view.setControlText(MainControl::ContactRatioLabel, contactRatioText(s.results.mesh.epsilonAlfa));
    std::string alfawtText;
    if ((s.design.drawing.notation == AngleNotation::Dms)) {
        action.runGuardedStep([&] {
            splitDms(s.dms, s.results.mesh.alfawtActual / kDegree);
            alfawtText = dmsLabelText(s.dms);
        });
    } else {
        alfawtText = "= " + formatFixed(s.results.mesh.alfawtActual / kDegree, 6, 4) + " [°]";
    }
    m_view.setControlText(MainControl::WorkingAngleLabel, alfawtText);
}

void MainWindowForm::showAngles()
{
    UserAction action = UserAction::continuing(m_actions);
    showAngles(action);
}

void MainWindowForm::showAngles(UserAction& action)
{
    const StartPositionAngles start{m_state.results.path.gammaShown, m_state.results.path.alfaA, m_state.results.path.alfaE};
    AngleDisplays d;
    if (!action.runGuardedStep([&] {
            d = (m_state.design.drawing.notation == AngleNotation::Dms)
                ? showAnglesDms(m_state.design, m_state.results, m_state.dms, start)
                : showAnglesDecimal(m_state.design, m_state.results, start);
        }))
        return;
    m_view.setFieldText(6, d.helixAngle);
    m_view.setFieldText(7, d.flankAngle);
    m_view.setFieldText(16, d.rotationStep);
    m_view.setControlText(MainControl::WorkingAngleLabel, d.workingPressureAngle);
    m_hooks->showDialogAngles(d);
}

void MainWindowForm::setAngleNotation(AngleNotation notation)
{
    m_state.design.drawing.notation = notation;
    UserAction action(m_actions);
    showAngles(action);
}

// --- buttons ---

void MainWindowForm::takeLargestRootRadius(Gear gear)
{
    GearPairState& s = m_state;
    UserAction action(m_actions);
    const bool pinion = gear == Gear::Pinion;
    const int field = pinion ? 12 : 13;
    const MainControl button = pinion ? MainControl::PinionMaxButton : MainControl::WheelMaxButton;
    if (pinion || s.design.kind != GearKind::Internal) {
        double& rof = pinion ? s.design.gear(Gear::Pinion).rof : s.design.gear(Gear::Wheel).rof;
        if (!action.runGuardedStep([&] { rof = toolRhoMax(pinion ? s.design.gear(Gear::Pinion).haP0 : s.design.gear(Gear::Wheel).haP0, s.design.alfan); }))
            return;
        m_view.setFieldText(field, formatFixed(rof, 7, 4));
        // Through the field and back to the button, so that the field is
        // validated and applied as if typed.
        m_view.moveFocusToField(field);
        m_view.moveFocusToControl(button);
        return;
    }
    // Internal wheel: the largest radius is the fully rounded tip of the
    // shaper cutter; rof2 takes it directly, the field is not read back.
    if (!action.runGuardedStep([&] {
            s.design.cutter.rhoA0Saved = s.design.cutter.rhoA0;
            computeCutterGeometry(s.design, s.results, m_reporter);
            computeFullRounding(s.design, s.results, m_reporter);
        }))
        return;
    m_hooks->setFullRoundTipChecked(true);
    s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0;
    m_view.setFieldText(field, formatFixed(s.design.gear(Gear::Wheel).rof, 7, 4));
    m_view.focusControlQuietly(button);
    action.runGuardedStep([&] { computeTipRounding(s.design, s.results, m_reporter); });
}

void MainWindowForm::openAppearance()
{
    m_hooks->showAppearance();
    m_activeInput = 16;
    m_view.moveFocusToField(16);
}

void MainWindowForm::openStartingPosition()
{
    m_view.endPictureTools();
    UserAction action(m_actions);
    if (action.runGuardedStep([&] { recomputePair(m_state.design, m_state.results, m_reporter); }))
        m_hooks->showStartPositionDialog();
}

void MainWindowForm::openFellowDialog()
{
    m_hooks->showFellowDialog();
}

void MainWindowForm::openToolDialog()
{
    m_state.design.start.showZone = false;
    m_hooks->uncheckShowZone();
    m_hooks->showToolDialog();
}

void MainWindowForm::openHelp()
{
    m_hooks->showHelp();
}

void MainWindowForm::endProgram()
{
    m_hooks->terminate();
}

// --- requests of the geometry ---

void MainWindowForm::handleRequest(const Request& request)
{
    switch (request.kind) {
    case RequestKind::FocusSumField:
        if (m_hooks->fellowDialogActive())
            m_hooks->focusCutterShift();
        else
            putFocusInField(5);
        break;
    case RequestKind::SetProtuberanceAngle:
        m_hooks->setProtuberanceAngleText(request.gear, request.text);
        break;
    case RequestKind::RefreshAngleDisplays:
        showAngles();
        break;
    }
}

// --- moving the picture ---

bool MainWindowForm::amcSumGuard(UserAction& action)
{
    bool passes = false;
    if (!action.runGuardedStep([&] { passes = amcSumPasses(m_state.design, m_state.results.mesh); }))
        return false;
    if (!passes)
        putFocusInField(5);
    return passes;
}

void MainWindowForm::recomputeAndRepaint(UserAction& action)
{
    if (action.runGuardedStep([&] { recomputePair(m_state.design, m_state.results, m_reporter); }))
        m_view.requestRepaint();
}

}  // namespace trovana
