#include "forms/fellow_cutter_form.h"

#include "cutter/shaper_cutter.h"
#include "forms/main_window_form.h"
#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "model/numeric.h"
#include "model/reporter.h"
#include "pair/recompute.h"

#include <charconv>
#include <cmath>

namespace trovana {

namespace {

constexpr const char* kInvalidNumber = "Invalid format of the number.";
constexpr const char* kTooFewTeeth = "Teeth number for Fellow cutter must be greater than 3.";
constexpr const char* kTooManyTeeth =
    "Teeth number for Fellow cutter must be less than teeth number of wheel (at least about 1).";
constexpr const char* kShiftOutOfRange = "Addendum modification coefficient of Fellow cutter must lay from -2 to 3.";
constexpr const char* kRadiusOutOfRange = "Fellow cutter tip rounding radius(proportion size) must be from 0 to ";
constexpr const char* kRadiusReduced = "Fellow cutter tip rounding radius(proportion size) was reduced to ";
constexpr const char* kFullRoundedTip = " (full rounded tip)";
constexpr const char* kUndercut = "Fellow cutter is undercut.";
constexpr const char* kNegativeTipThickness = "Fellow cutter has a negative thickness on the tip cylinder.";

constexpr double kLeastTeeth = 4;
constexpr double kLeastShift = -2;
constexpr double kGreatestShift = 3;
// A radius factor is shown with four decimals: one that rounds to the full
// rounding, or to a value one digit above it, is taken as fitting.
constexpr double kRadiusAllowance = 0.0001;

// A factor as the fields show it: 4 decimals in a field of 6.
std::string factorText(double v)
{
    return formatFixed(v, 6, 4);
}

// The cutter's teeth as typed: a whole number without decimals, a
// fractional one as short as it reads back.
std::string teethText(double z0)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, z0);
    return std::string(buffer, result.ptr);
}

}  // namespace

FellowCutterForm::FellowCutterForm(MainWindowForm& mainWindow, FellowCutterView& view)
    : m_mainWindow(mainWindow)
    , m_view(view)
{
}

GearPairState& FellowCutterForm::state()
{
    return m_mainWindow.state();
}

Reporter& FellowCutterForm::reporter()
{
    return m_mainWindow.reporter();
}

// --- the dialog ---

void FellowCutterForm::dialogShown()
{
    UserAction action(m_mainWindow.actions());
    if (state().design.cutter.fullRoundTip && m_tipRounding != TipRounding::FullyRounded) {
        m_tipRounding = TipRounding::FullyRounded;
        m_view.showTipRounding(m_tipRounding);
        applyTipRounding(action);
    }
    refresh(action);
    putFocusInField(CutterField::Teeth);
}

void FellowCutterForm::dialogActivated()
{
    // The activation may come back in the middle of an action (a window of
    // the program closing): it belongs to that action and stops with it.
    refreshCutterDialog();
}

void FellowCutterForm::acceptDialog()
{
    GearPairState& s = state();
    UserAction action(m_mainWindow.actions());
    putBackRefusedValues();
    // The critical sums of the pair and of the manufacturing mesh are
    // reported again by this recompute.
    s.results.mesh.x0limWarned = false;
    s.results.mesh.xlimWarnedInternal = false;
    if (action.runGuardedStep([&] { recomputePair(s.design, s.results, reporter()); }))
        refresh(action);
    if (!action.stopped())
        checkCutter();
    m_view.closeDialog();
}

void FellowCutterForm::dialogClosedByCaption()
{
    putBackRefusedValues();
}

bool FellowCutterForm::checkCutter()
{
    const GearPairState& s = state();
    const char* fault = s.results.cutter.alfaLim0 < 0 ? kUndercut : s.results.cutter.sa0 < 0 ? kNegativeTipThickness : nullptr;
    if (!fault)
        return true;
    // As after a refused input, the picture holds back from now on.
    m_mainWindow.setInputError(1);
    m_mainWindow.requestRepaint();
    reporter().error(fault);
    return false;
}

// --- the fields ---

void FellowCutterForm::enterField(CutterField field) { m_enteredField = field; }

void FellowCutterForm::leaveField(CutterField field)
{
    if (m_enteredField == field)
        m_enteredField.reset();
    UserAction action(m_mainWindow.actions());
    readField(action, field);
    if (action.stopped())
        m_mainWindow.setInputError(1);
}

void FellowCutterForm::fieldEnterPressed(CutterField field)
{
    UserAction action(m_mainWindow.actions());
    const Reading reading = readField(action, field);
    recomputeAfterEnter(action, reading);
}

void FellowCutterForm::enterPressedOutsideFields()
{
    UserAction action(m_mainWindow.actions());
    recomputeAfterEnter(action, Reading::Unchanged);
}

void FellowCutterForm::recomputeAfterEnter(UserAction& action, Reading reading)
{
    if (action.stopped()) {
        m_mainWindow.setInputError(1);
        return;
    }
    // A refused value is not computed with.
    if (reading == Reading::Refused)
        return;
    putBackRefusedValues();
    if (action.runGuardedStep([&] { recomputePair(state().design, state().results, reporter()); }))
        refresh(action);
}

void FellowCutterForm::putFocusInField(CutterField field)
{
    m_view.focusFieldQuietly(field);
    m_enteredField = field;
}

FellowCutterForm::Reading FellowCutterForm::readField(UserAction& action, CutterField field)
{
    switch (field) {
    case CutterField::Teeth:
        return acceptCutterTeeth(action);
    case CutterField::Shift:
        return acceptCutterShift(action);
    case CutterField::TipRadius:
        return acceptCutterTipRadius(action);
    }
    return Reading::Unchanged;
}

FellowCutterForm::Reading FellowCutterForm::acceptCutterTeeth(UserAction& action)
{
    GearPairState& s = state();
    const ParsedNumber typed = parseNumber(m_view.fieldText(CutterField::Teeth));
    if (!typed.ok()) {
        refuse(CutterField::Teeth, kInvalidNumber, HoldsPicture::No);
        return Reading::Refused;
    }
    // The same number again changes nothing (an exact comparison on
    // purpose: any other number is a new cutter). A refused one is refused
    // again.
    if (typed.value == s.design.cutter.z0 && !refusalPending(CutterField::Teeth))
        return Reading::Unchanged;
    const double previous = s.design.cutter.z0;
    s.design.cutter.z0 = typed.value;
    if (s.design.cutter.z0 < kLeastTeeth) {
        refuse(CutterField::Teeth, kTooFewTeeth, HoldsPicture::Yes, previous);
        return Reading::Refused;
    }
    if (std::fabs(s.design.gear(Gear::Wheel).z) <= s.design.cutter.z0) {
        refuse(CutterField::Teeth, kTooManyTeeth, HoldsPicture::Yes, previous);
        return Reading::Refused;
    }
    refusal(CutterField::Teeth).pending = false;
    takeNewCutter(action);
    return Reading::Accepted;
}

FellowCutterForm::Reading FellowCutterForm::acceptCutterShift(UserAction& action)
{
    GearPairState& s = state();
    const ParsedNumber typed = parseNumber(m_view.fieldText(CutterField::Shift));
    if (!typed.ok()) {
        refuse(CutterField::Shift, kInvalidNumber, HoldsPicture::No);
        return Reading::Refused;
    }
    if (typed.value == s.design.cutter.x0 && !refusalPending(CutterField::Shift))
        return Reading::Unchanged;
    const double previous = s.design.cutter.x0;
    s.design.cutter.x0 = typed.value;
    if (s.design.cutter.x0 < kLeastShift || s.design.cutter.x0 > kGreatestShift) {
        refuse(CutterField::Shift, kShiftOutOfRange, HoldsPicture::Yes, previous);
        return Reading::Refused;
    }
    refusal(CutterField::Shift).pending = false;
    // The manufacturing mesh may report its critical sum again.
    s.results.mesh.x0limWarned = false;
    takeNewCutter(action);
    return Reading::Accepted;
}

FellowCutterForm::Reading FellowCutterForm::acceptCutterTipRadius(UserAction& action)
{
    GearPairState& s = state();
    // Read-only while the tip is fully rounded.
    if (s.design.cutter.fullRoundTip)
        return Reading::Unchanged;
    const std::string text = m_view.fieldText(CutterField::TipRadius);
    // The field left as the dialog wrote it: the radius in force, which may
    // have more than the four decimals shown (a radius reduced to the full
    // rounding), stays as it is.
    if (text == factorText(s.design.cutter.rhoA0) && !refusalPending(CutterField::TipRadius))
        return Reading::Unchanged;
    const ParsedNumber typed = parseNumber(text);
    if (!typed.ok()) {
        refuse(CutterField::TipRadius, kInvalidNumber, HoldsPicture::No);
        return Reading::Refused;
    }
    const double previous = s.design.cutter.rhoA0;
    s.design.cutter.rhoA0 = typed.value;
    // The largest radius the cutter can have is that of the fully rounded tip.
    double limit = 0;
    if (!findFullRoundingFactor(action, limit)) {
        s.design.cutter.rhoA0 = previous;
        return Reading::Refused;
    }
    if (s.design.cutter.rhoA0 < 0 || s.design.cutter.rhoA0 > limit + kRadiusAllowance) {
        // A largest radius below 0 leaves no radius at all.
        const std::string range = limit < 0
            ? std::string("Fellow cutter tip rounding radius(proportion size) cannot be given for this pair: its "
                          "largest value would be ")
            : std::string(kRadiusOutOfRange);
        refuse(CutterField::TipRadius, range + factorText(limit) + kFullRoundedTip, HoldsPicture::Yes, previous);
        return Reading::Refused;
    }
    refusal(CutterField::TipRadius).pending = false;
    putBackRefusedValues();
    m_mainWindow.setInputError(0);
    // The cutter's tip radius is the internal wheel's root radius.
    if (!action.runGuardedStep([&] {
            s.results.cutter.rhoA0mm = s.design.cutter.rhoA0 * s.design.mn;
            computeTipRounding(s.design, s.results, reporter());
            s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0;
        }))
        return Reading::Accepted;
    m_mainWindow.showWheelRootRadius();
    if (action.runGuardedStep([&] { recomputePair(s.design, s.results, reporter()); }))
        refresh(action);
    showPairResults(action);
    return Reading::Accepted;
}

void FellowCutterForm::takeNewCutter(UserAction& action)
{
    GearPairState& s = state();
    putBackRefusedValues();
    m_mainWindow.setInputError(0);
    s.design.cutter.fullRoundTip = false;
    if (m_tipRounding != TipRounding::AsTyped) {
        m_tipRounding = TipRounding::AsTyped;
        m_view.showTipRounding(m_tipRounding);
        applyTipRounding(action);
    }
    if (!action.runGuardedStep([&] { recomputePair(s.design, s.results, reporter()); }))
        return;
    refresh(action);
    m_mainWindow.showTipDiameters();
    const double kept = s.design.cutter.rhoA0;
    holdTipRadiusToFullRounding(action);
    showPairResults(action);
    if (!action.stopped() && s.design.cutter.rhoA0 != kept)
        reporter().warning(kRadiusReduced + factorText(s.design.cutter.rhoA0) + kFullRoundedTip);
}

void FellowCutterForm::holdTipRadiusToFullRounding(UserAction& action)
{
    GearPairState& s = state();
    // A sharp tip fits every cutter.
    if (!(s.design.cutter.rhoA0 > 0))
        return;
    double limit = 0;
    if (!findFullRoundingFactor(action, limit) || !(s.design.cutter.rhoA0 > limit + kRadiusAllowance))
        return;
    if (!action.runGuardedStep([&] {
            s.design.cutter.rhoA0 = s.design.cutter.rhoA0Saved = s.design.gear(Gear::Wheel).rof = limit;
            s.results.cutter.rhoA0mm = limit * s.design.mn;
            computeTipRounding(s.design, s.results, reporter());
            recomputePair(s.design, s.results, reporter());
        }))
        return;
    m_mainWindow.showWheelRootRadius();
    refresh(action);
}

bool FellowCutterForm::findFullRoundingFactor(UserAction& action, double& factor)
{
    // On a copy: the search runs the cutter geometry and would leave the
    // fully rounded tip in the pair.
    GearPairState trial = state();
    return action.runGuardedStep([&] {
        computeFullRounding(trial.design, trial.results, reporter());
        factor = trial.design.cutter.rhoA0;
    });
}

// --- the box ---

void FellowCutterForm::setTipRounding(TipRounding rounding)
{
    if (rounding == m_tipRounding)
        return;
    m_tipRounding = rounding;
    m_view.showTipRounding(rounding);
    UserAction action = UserAction::continuing(m_mainWindow.actions());
    applyTipRounding(action);
}

void FellowCutterForm::tipRoundingClicked(TipRounding rounding)
{
    m_tipRounding = rounding;
    UserAction action(m_mainWindow.actions());
    putBackRefusedValues();
    m_mainWindow.setInputError(0);
    applyTipRounding(action);
    if (action.stopped())
        m_mainWindow.setInputError(1);
}

void FellowCutterForm::applyTipRounding(UserAction& action)
{
    GearPairState& s = state();
    if (m_tipRounding == TipRounding::FullyRounded) {
        s.design.cutter.fullRoundTip = true;
        // Unchecking the box brings this factor back.
        s.design.cutter.rhoA0Saved = s.design.cutter.rhoA0;
        if (!action.runGuardedStep([&] { computeFullRounding(s.design, s.results, reporter()); }))
            return;
        m_view.setFieldText(CutterField::TipRadius, factorText(s.design.cutter.rhoA0));
        m_view.makeFieldReadOnly(CutterField::TipRadius);
    } else {
        s.design.cutter.fullRoundTip = false;
        m_view.makeFieldEditable(CutterField::TipRadius);
        s.design.cutter.rhoA0 = s.design.cutter.rhoA0Saved;
    }
    if (!action.runGuardedStep([&] {
            s.results.cutter.rhoA0mm = s.design.cutter.rhoA0 * s.design.mn;
            s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0;
        }))
        return;
    m_mainWindow.showWheelRootRadius();
    if (!action.runGuardedStep([&] {
            computeTipRounding(s.design, s.results, reporter());
            computeCutterTipThickness(s.design, s.results, reporter());
        }))
        return;
    refresh(action);
    if (!action.stopped())
        m_mainWindow.applyInput();
}

// --- what the dialog shows ---

void FellowCutterForm::refreshCutterDialog()
{
    UserAction action = UserAction::continuing(m_mainWindow.actions());
    refresh(action);
}

void FellowCutterForm::refresh(UserAction& action)
{
    GearPairState& s = state();
    if (s.design.cutter.z0 <= 0)
        return;
    if (!action.runGuardedStep([&] { formCutterAsShown(s.design, s.results, reporter()); }))
        return;
    m_view.setFieldText(CutterField::Shift, factorText(s.design.cutter.x0));
    m_view.setFieldText(CutterField::TipRadius, factorText(s.design.cutter.rhoA0));
    m_view.setControlText(CutterControl::TipDiameterValue, formatFixed(s.results.cutter.da0, 4, 3));
    m_view.setControlText(CutterControl::TipThicknessValue, formatFixed(s.results.cutter.sa0, 4, 3));
    m_view.setControlText(CutterControl::RoundingHeightValue, formatFixed(s.results.cutter.ca0, 4, 4));
}

void FellowCutterForm::showCutterTeeth(double z0)
{
    // A fractional cutter is shown with its decimals: written without them,
    // the field would read back as another cutter when it is left.
    m_view.setFieldText(CutterField::Teeth, teethText(z0));
}

void FellowCutterForm::showCutter()
{
    const ShaperCutterDesign& cutter = state().design.cutter;
    m_refused = {};
    m_enteredField.reset();
    m_tipRounding = cutter.fullRoundTip ? TipRounding::FullyRounded : TipRounding::AsTyped;
    m_view.showTipRounding(m_tipRounding);
    if (cutter.fullRoundTip)
        m_view.makeFieldReadOnly(CutterField::TipRadius);
    else
        m_view.makeFieldEditable(CutterField::TipRadius);
    showCutterTeeth(cutter.z0);
    // The dialog shows the cutter of an internal pair only.
    if (state().design.internal())
        refreshCutterDialog();
}

void FellowCutterForm::showPairResults(UserAction& action)
{
    // The new cutter moves the wheel's root form circle and, with an
    // untyped tip diameter, the pinion's tip: the contact ratio changes.
    m_mainWindow.showContactRatio(action);
    m_mainWindow.requestRepaint();
}

// --- refused values ---

void FellowCutterForm::refuse(CutterField field, const std::string& message, HoldsPicture holds, double accepted)
{
    if (holds == HoldsPicture::Yes) {
        if (!refusal(field).pending)
            refusal(field) = { true, accepted };
        // The refused value is stored: the picture shows the background
        // alone until a value is accepted.
        m_mainWindow.setInputError(1);
        m_mainWindow.requestRepaint();
    }
    reporter().error(message);
    putFocusInField(field);
}

void FellowCutterForm::putBackRefusedValues()
{
    bool putBack = false;
    for (CutterField field : { CutterField::Teeth, CutterField::Shift, CutterField::TipRadius }) {
        if (!refusalPending(field))
            continue;
        putBackRefusedValue(field);
        putBack = true;
    }
    if (putBack) {
        m_mainWindow.setInputError(0);
        m_mainWindow.requestRepaint();
    }
}

void FellowCutterForm::putBackRefusedValue(CutterField field)
{
    GearPairState& s = state();
    const double accepted = refusal(field).accepted;
    refusal(field).pending = false;
    switch (field) {
    case CutterField::Teeth:
        s.design.cutter.z0 = accepted;
        m_view.setFieldText(field, teethText(accepted));
        break;
    case CutterField::Shift:
        s.design.cutter.x0 = accepted;
        m_view.setFieldText(field, factorText(accepted));
        break;
    case CutterField::TipRadius:
        s.design.cutter.rhoA0 = accepted;
        s.results.cutter.rhoA0mm = accepted * s.design.mn;
        m_view.setFieldText(field, factorText(accepted));
        break;
    }
}

}  // namespace trovana
