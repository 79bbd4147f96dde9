#include "forms/main_window_form.h"

#include "forms/program_forms.h"
#include "cutter/shaper_cutter.h"
#include "flank/tool_parameters.h"
#include "model/angles.h"
#include "model/involute.h"
#include "model/number_format.h"
#include "pair/backlash.h"
#include "pair/contact_ratio.h"
#include "pair/pair_geometry.h"
#include "pair/recompute.h"

namespace trovana {

namespace {

// What accepting the input the apply step works for changes; nothing
// beyond the pair itself after a change in the starting position dialog.
FieldEffects effectsOf(std::optional<Field> input) { return input ? fieldRow(*input).effects : FieldEffects {}; }

constexpr double kDegree = kPi / 180;

// The gear a request numbers as the symbols do (1 the pinion, 2 the
// wheel); none for another number.
std::optional<Gear> gearNumbered(int number)
{
    for (Gear gear : kBothGears)
        if (gearNumber(gear) == number)
            return gear;
    return std::nullopt;
}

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

MainWindowForm::MainWindowForm(
    ProgramForms& forms, GearPairState& state, Reporter& reporter, MainWindowView& view, WindowHost& host)
    : m_forms(forms)
    , m_state(state)
    , m_reporter(reporter)
    , m_view(view)
    , m_host(&host)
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
    // The window is not shown yet: the pinion's teeth drawn become the field
    // with the focus, but it is not entered.
    m_activeInput = Field::PinionTeethDrawn;
    m_view.focusFieldQuietly(Field::PinionTeethDrawn);
    for (Field field : allFields())
        m_view.setFieldText(field, fieldRow(field).startText);
    // One blank after "a" at start, three after an accepted input.
    m_view.setControlText(MainControl::CentreDistanceLabel, "a = " + formatFixed(m_state.results.mesh.aw, 6, 4) + " [mm]");
    m_view.setControlText(MainControl::WorkingAngleLabel,
                          "= " + formatFixed(m_state.results.mesh.alfawtActual * 180 / kPi, 6, 4) + " [°]");
    m_view.setControlText(MainControl::ContactRatioLabel, contactRatioText(m_state.results.mesh.epsilonAlfa));
    m_view.setControlVisible(MainControl::FellowButton, false);
    m_view.setControlVisible(MainControl::BacklashStrip, false);
}

void MainWindowForm::showPair()
{
    const PairDesign& d = m_state.design;
    m_activeInput = Field::PinionTeethDrawn;
    m_enteredField.reset();
    m_angleTextAtEntry.reset();
    m_inputError = 0;
    m_jnEnterHandled = m_jnEnterHandling = false;
    for (Field field : allFields()) {
        // As the rules write the field, unless that text would read back as
        // another value; a tip diameter that follows the clearances always so.
        const double v = fieldValueOf(d, field);
        const FieldRow& row = fieldRow(field);
        const std::string written = row.decimals >= 0 ? fieldValueText(field, v) : exactText(v);
        const ParsedNumber back = row.reading == FieldReading::WholeNumber ? parseWholeNumber(written) : parseNumber(written);
        const bool followsClearance
            = (field == Field::PinionTipDiameter && !d.gear(Gear::Pinion).daGiven)
            || (field == Field::WheelTipDiameter && !d.gear(Gear::Wheel).daGiven);
        m_view.setFieldText(field, followsClearance || (back.ok() && back.value == v) ? written : exactText(v));
    }
    m_view.setControlVisible(MainControl::FellowButton, d.internal());
    m_view.setControlVisible(MainControl::BacklashStrip, d.backlash.method != BacklashMethod::Direct);
    UserAction action(m_actions);
    writeResultLabels(action);
    showAngles(action);
    m_view.requestRepaint();
}

// --- the fields ---

void MainWindowForm::enterField(Field field)
{
    m_enteredField = field;
    m_activeInput = field;
    if (fieldRow(field).reading == FieldReading::Angle)
        m_angleTextAtEntry = m_view.fieldText(field);
}

void MainWindowForm::leaveField(Field field)
{
    if (m_enteredField == field)
        m_enteredField.reset();
    if (m_endPressed)
        return;
    Reading reading = Reading::Validate;
    if (m_activeInput == Field::Backlash) {
        // The backlash Enter has just handled (the dialog it opened may have
        // rewritten it) is not read again; anything typed since then is.
        if (m_jnEnterHandling || (m_jnEnterHandled && m_view.fieldText(Field::Backlash) == m_jnTextAfterEnter))
            reading = Reading::KeepLastResult;
        if (!m_jnEnterHandling)
            m_jnEnterHandled = false;
    }
    handleField(reading);
}

void MainWindowForm::fieldEnterPressed(Field field)
{
    if (m_endPressed)
        return;
    // After a change in the starting position dialog no field is active;
    // Enter in a field still reads that field, whatever the dialog did.
    if (m_activeInput == kStartingPositionChange)
        m_activeInput = field;
    if (m_activeInput != Field::Backlash) {
        handleField(Reading::Validate);
        return;
    }
    m_jnEnterHandled = true;
    m_jnEnterHandling = true;
    handleField(Reading::Validate);
    m_jnEnterHandling = false;
    m_jnTextAfterEnter = m_view.fieldText(Field::Backlash);
    // A refused backlash opened nothing: leaving the field reads it again.
    if (m_inputError != 0)
        m_jnEnterHandled = false;
}

void MainWindowForm::handleField(Reading reading)
{
    m_view.endPictureTools();
    UserAction action(m_actions);
    // After a change in the starting position dialog there is no field to read.
    if (reading == Reading::Validate && m_activeInput)
        validateInput(action, *m_activeInput);
    if (!action.stopped() && m_inputError == 0)
        applyInputSteps(action);
    // A value whose handling stopped on a fault was not applied.
    if (action.stopped())
        m_inputError = 1;
}

void MainWindowForm::putFocusInField(Field field)
{
    m_view.focusFieldQuietly(field);
    if (m_enteredField != field)
        enterField(field);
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
    const FieldEffects effects = effectsOf(m_activeInput);

    // A mesh that finds no working pressure angle refuses the pair (its
    // message comes with the refusal, once): the angle and everything formed
    // from it belong to another pair. Nothing of them is shown, the picture
    // holds back and the field keeps the focus, as for any refused input,
    // until a value gives a pair that meshes; the steps that would solve the
    // mesh again (and say so again) are not run.
    bool solves = true;
    if (!action.runGuardedStep([&] { solves = meshSolves(s, effects.basicGeometry); }))
        return;
    if (!solves) {
        // Blank before the mesh says why, as for a refused field.
        m_inputError = 1;
        m_view.requestRepaint();
    }
    if (effects.basicGeometry) {
        returnToZeroBacklash(action);
        clearStoredPoints();
        if (s.results.mesh.meshUnsolved)
            return refuseUnsolvedMesh();
    }
    if (!action.runGuardedStep([&] { recomputePair(s.design, s.results, m_reporter); }))
        return;
    if (s.results.mesh.meshUnsolved)
        return refuseUnsolvedMesh();
    if (s.design.internal()) {
        if (!s.design.cutter.fullRoundTip)
            synchroniseCutter(action);
        if (FellowCutterForm* fellow = m_forms.fellowCutter())
            fellow->refreshCutterDialog();
    }
    if (action.stopped())
        return;
    if (s.results.mesh.meshUnsolved)
        return refuseUnsolvedMesh();
    if (effects.tipDiameters)
        showTipDiameters();
    if (s.design.backlash.method == BacklashMethod::Direct) {
        s.results.mesh.a = s.results.mesh.aw;
        s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    }
    if (m_host->startPositionVisible())
        if (StartingPositionForm* start = m_forms.startingPosition())
            start->refreshAfterInput();
    if (!action.runGuardedStep([&] { computeContactRatio(s.design, s.results); }))
        return;
    writeResultLabels(action);
    m_view.requestRepaint();
    if (effects.hidesZone) {
        s.design.start.showZone = false;
        if (StartingPositionForm* start = m_forms.startingPosition())
            start->uncheckZone();
    }
}

void MainWindowForm::refuseUnsolvedMesh()
{
    m_inputError = 1;
    m_view.requestRepaint();
    if (m_activeInput) {
        m_view.focusFieldQuietly(*m_activeInput);
        m_enteredField = m_activeInput;
        m_angleTextAtEntry.reset();
    }
}

void MainWindowForm::showTipDiameters()
{
    for (Gear gear : kBothGears) {
        const Field field = gearField(GearInput::TipDiameter, gear);
        m_view.setFieldText(field, fieldValueText(field, m_state.design.gear(gear).da));
    }
    for (Gear gear : kBothGears)
        m_view.showFieldNow(gearField(GearInput::TipDiameter, gear));
}

void MainWindowForm::showShifts()
{
    for (Gear gear : kBothGears) {
        const Field field = gearField(GearInput::Shift, gear);
        m_view.setFieldText(field, fieldValueText(field, m_state.design.gear(gear).x));
    }
}

void MainWindowForm::showWheelRootRadius()
{
    m_view.setFieldText(
        Field::WheelRootRadius, fieldValueText(Field::WheelRootRadius, m_state.design.gear(Gear::Wheel).rof));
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
    const GearPairState& s = m_state;
    m_view.setControlText(MainControl::CentreDistanceLabel, "a   = " + formatFixed(s.results.mesh.a, 6, 4) + " [mm]");
    m_view.setControlText(MainControl::ContactRatioLabel, contactRatioText(s.results.mesh.epsilonAlfa));
    std::string alfawtText;
    if (s.design.drawing.notation == AngleNotation::Dms) {
        action.runGuardedStep([&] { alfawtText = dmsLabelText(splitDms(s.results.mesh.alfawtActual / kDegree)); });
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
                ? showAnglesDms(m_state.design, m_state.results, start)
                : showAnglesDecimal(m_state.design, m_state.results, start);
        }))
        return;
    m_view.setFieldText(Field::HelixAngle, d.helixAngle);
    m_view.setFieldText(Field::PressureAngle, d.flankAngle);
    m_view.setFieldText(Field::RotationStep, d.rotationStep);
    m_view.setControlText(MainControl::WorkingAngleLabel, d.workingPressureAngle);
    if (StartingPositionForm* start = m_forms.startingPosition())
        start->showAngleTexts(d);
    if (ToolDialogForm* tool = m_forms.toolDialog())
        tool->showAngles(d);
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
    const Field field = gearField(GearInput::RootRadius, gear);
    const MainControl button = gear == Gear::Pinion ? MainControl::PinionMaxButton : MainControl::WheelMaxButton;
    // An internal wheel is cut by the shaper cutter, not by a rack.
    if (gear == Gear::Pinion || !s.design.internal()) {
        GearDesign& own = s.design.gear(gear);
        if (!action.runGuardedStep([&] { own.rof = toolRhoMax(own.haP0, s.design.alfan); }))
            return;
        // Written wider than the field's usual format.
        m_view.setFieldText(field, formatFixed(own.rof, 7, 4));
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
    if (FellowCutterForm* fellow = m_forms.fellowCutter())
        fellow->setTipRounding(TipRounding::FullyRounded);
    s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0;
    m_view.setFieldText(field, formatFixed(s.design.gear(Gear::Wheel).rof, 7, 4));
    m_view.focusControlQuietly(button);
    action.runGuardedStep([&] { computeTipRounding(s.design, s.results, m_reporter); });
}

void MainWindowForm::openAppearance()
{
    m_host->showAppearance();
    m_activeInput = Field::RotationStep;
    m_view.moveFocusToField(Field::RotationStep);
}

void MainWindowForm::openStartingPosition()
{
    m_view.endPictureTools();
    UserAction action(m_actions);
    if (action.runGuardedStep([&] { recomputePair(m_state.design, m_state.results, m_reporter); }))
        m_host->showStartPositionDialog();
}

void MainWindowForm::openFellowDialog() { m_host->showFellowDialog(); }

void MainWindowForm::openToolDialog()
{
    m_state.design.start.showZone = false;
    if (StartingPositionForm* start = m_forms.startingPosition())
        start->uncheckZone();
    m_host->showToolDialog();
}

void MainWindowForm::openHelp() { m_host->showHelp(); }

void MainWindowForm::openPictureHelp() { m_host->showHelpTopic(kPictureHelpTopic); }

void MainWindowForm::endProgram() { m_host->terminate(); }

// --- requests of the geometry ---

void MainWindowForm::handleRequest(const Request& request)
{
    switch (request.kind) {
    case RequestKind::FocusSumField:
        if (FellowCutterForm* fellow = m_forms.fellowCutter(); fellow && m_host->fellowDialogActive())
            fellow->putFocusInField(CutterField::Shift);
        else
            putFocusInField(Field::WheelShift);
        break;
    case RequestKind::SetProtuberanceAngle:
        if (const std::optional<Gear> gear = gearNumbered(request.gear))
            if (ToolDialogForm* tool = m_forms.toolDialog())
                tool->showProtuberanceAngle(*gear, request.text);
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
        putFocusInField(Field::WheelShift);
    return passes;
}

void MainWindowForm::recomputeAndRepaint(UserAction& action)
{
    if (action.runGuardedStep([&] { recomputePair(m_state.design, m_state.results, m_reporter); }))
        m_view.requestRepaint();
}

}  // namespace trovana
