// The validators of the main window's 21 fields, one per Field, and the
// side effects of an accepted value.

#include "forms/main_window_form.h"

#include "forms/program_forms.h"
#include "cutter/shaper_cutter.h"
#include "flank/tool_parameters.h"
#include "forms/angle_fields.h"
#include "model/angles.h"
#include "model/involute.h"
#include "model/number_format.h"
#include "pair/backlash.h"
#include "pair/contact_ratio.h"
#include "pair/pair_geometry.h"
#include "pair/recompute.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace trovana {

namespace {

// The pinion's teeth and the wheel's refuse an internal wheel with fewer
// teeth than the pinion.
constexpr const char* kWheelTeethBelowPinion = "Wheel teeth number must be greater then pinion ones.";

// The whole part of v, held inside the range of the target type so that a
// huge typed number cannot overflow the conversion.
template <class Int>
Int wholePart(double v)
{
    const double t = std::trunc(v);
    if (t >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (t <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(t);
}

// Point counts are shown in eighths for the chamfer and the protuberance:
// rounded to nearest with halves to even (12 -> 2, 20 -> 2, 28 -> 4), at least 2.
std::uint16_t reducedCount(std::uint16_t points)
{
    const auto reduced = static_cast<std::uint16_t>(std::nearbyint(points / 8.0));
    return reduced < 2 ? 2 : reduced;
}

// Whether v lies on the accepted side of a field's lower or upper bound.
bool aboveLower(const FieldBound& bound, double v)
{
    switch (bound.kind) {
    case FieldBound::Kind::None:
        return true;
    case FieldBound::Kind::Inclusive:
        return v >= bound.value;
    case FieldBound::Kind::Exclusive:
        return v > bound.value;
    }
    return true;
}

bool belowUpper(const FieldBound& bound, double v)
{
    switch (bound.kind) {
    case FieldBound::Kind::None:
        return true;
    case FieldBound::Kind::Inclusive:
        return v <= bound.value;
    case FieldBound::Kind::Exclusive:
        return v < bound.value;
    }
    return true;
}

constexpr double kDegree = kPi / 180;

}  // namespace

bool withinLimits(Field field, double v)
{
    const FieldLimits& limits = fieldRow(field).limits;
    return aboveLower(limits.lower, v) && belowUpper(limits.upper, v);
}

std::string fieldValueText(Field field, double v)
{
    const FieldRow& row = fieldRow(field);
    return formatFixed(v, row.width, row.decimals);
}

double fieldValueOf(const PairDesign& d, Field field)
{
    for (Gear g : kBothGears) {
        const GearDesign& gear = d.gear(g);
        const std::array<std::pair<GearInput, double>, 7> values{{
            {GearInput::Teeth, gear.z},
            {GearInput::Shift, gear.x},
            {GearInput::Addendum, gear.ha},
            {GearInput::Clearance, gear.c},
            {GearInput::RootRadius, gear.rof},
            {GearInput::TipDiameter, gear.da},
            {GearInput::TeethDrawn, static_cast<double>(gear.teethDrawn)},
        }};
        for (const auto& [input, value] : values)
            if (field == gearField(input, g))
                return value;
    }
    switch (field) {
    case Field::NormalModule:
        return d.mn;
    case Field::HelixAngle:
        return d.betaDeg;
    case Field::PressureAngle:
        return d.alfanDeg;
    case Field::RotationStep:
        return d.drawing.omegaDeg;
    case Field::FilletPoints:
        return d.drawing.filletPoints;
    case Field::InvolutePoints:
        return d.drawing.involutePoints;
    case Field::Backlash:
        return d.backlash.jn;
    default:
        return 0;
    }
}

void MainWindowForm::refuse(Field field, std::string_view message)
{
    // The refused value is already stored: the picture shows the background
    // alone from now on, also where the message box uncovers it.
    m_inputError = 1;
    m_view.requestRepaint();
    m_reporter.error(message);
    // The field keeps the focus and stays entered: leaving it again runs
    // its validator again. An angle field typed back to its text at entry
    // (or undone to it) is read as well: its refused value is still stored.
    m_view.focusFieldQuietly(field);
    m_enteredField = field;
    m_activeInput = field;
    m_angleTextAtEntry.reset();
    m_inputError = 1;
}

void MainWindowForm::refuse(Field field) { refuse(field, fieldRow(field).refusal); }

bool MainWindowForm::readValue(Field field, const std::string& text, double& target)
{
    const ParsedNumber p
        = fieldRow(field).reading == FieldReading::WholeNumber ? parseWholeNumber(text) : parseNumber(text);
    if (p.ok()) {
        target = p.value;
        return true;
    }
    refuse(field);
    return false;
}

bool MainWindowForm::readWithinLimits(Field field, const std::string& text, double& target)
{
    if (!readValue(field, text, target))
        return false;
    if (!withinLimits(field, target)) {
        refuse(field);
        return false;
    }
    return true;
}

void MainWindowForm::clearStoredPoints()
{
    m_toothProfile.involute.clear();
    m_toothProfile.fillet.clear();
}

void MainWindowForm::clearTipDiameterFlags()
{
    for (Gear gear : kBothGears)
        m_state.design.gear(gear).daGiven = false;
}

void MainWindowForm::validateInput(UserAction& action, Field field)
{
    const std::string text = m_view.fieldText(field);
    switch (field) {
    case Field::PinionTeeth:
        return validatePinionTeeth(text);
    case Field::WheelTeeth:
        return validateWheelTeeth(action, text);
    case Field::NormalModule:
        return validateModule(text);
    case Field::PinionShift:
        return validateAmc(action, Gear::Pinion, text);
    case Field::WheelShift:
        return validateAmc(action, Gear::Wheel, text);
    case Field::HelixAngle:
    case Field::PressureAngle:
    case Field::RotationStep:
        return validateAngle(action, field);
    case Field::PinionAddendum:
        return validateToolDepthFactor(action, Gear::Pinion, DepthFactor::Addendum, text);
    case Field::WheelAddendum:
        return validateToolDepthFactor(action, Gear::Wheel, DepthFactor::Addendum, text);
    case Field::PinionClearance:
        return validateToolDepthFactor(action, Gear::Pinion, DepthFactor::Clearance, text);
    case Field::WheelClearance:
        return validateToolDepthFactor(action, Gear::Wheel, DepthFactor::Clearance, text);
    case Field::PinionRootRadius:
        return validateRootRadius(action, Gear::Pinion, text);
    case Field::WheelRootRadius:
        return validateRootRadius(action, Gear::Wheel, text);
    case Field::PinionTipDiameter:
        return validateTipDiameter(Gear::Pinion, text);
    case Field::WheelTipDiameter:
        return validateTipDiameter(Gear::Wheel, text);
    case Field::FilletPoints:
    case Field::InvolutePoints:
        return validatePointCount(field, text);
    case Field::PinionTeethDrawn:
        return validateTeethDrawn(Gear::Pinion, text);
    case Field::WheelTeethDrawn:
        return validateTeethDrawn(Gear::Wheel, text);
    case Field::Backlash:
        return validateBacklash(action, text);
    }
}

void MainWindowForm::validatePinionTeeth(const std::string& text)
{
    const PairDesign& d = m_state.design;
    if (!readWithinLimits(Field::PinionTeeth, text, m_state.design.gear(Gear::Pinion).z))
        return;
    const double z1 = d.gear(Gear::Pinion).z;
    const double z2 = d.gear(Gear::Wheel).z;
    if (z2 < 0 && std::fabs(z2) < z1)
        return refuse(Field::PinionTeeth, kWheelTeethBelowPinion);
    holdTeethDrawnToGear(Gear::Pinion);
    clearTipDiameterFlags();
    m_inputError = 0;
}

void MainWindowForm::validateModule(const std::string& text)
{
    if (text == "zzq") {
        // The hidden information code: the edition, and a known module.
        m_reporter.info(m_infoText);
        m_state.design.mn = 4;
        m_view.setFieldText(Field::NormalModule, "4");
        m_view.focusFieldQuietly(Field::NormalModule);
        m_enteredField = Field::NormalModule;
        m_inputError = 0;
        return;
    }
    if (!readWithinLimits(Field::NormalModule, text, m_state.design.mn))
        return;
    clearTipDiameterFlags();
    m_inputError = 0;
}

void MainWindowForm::validateWheelTeeth(UserAction& action, const std::string& text)
{
    GearPairState& s = m_state;
    GearDesign& wheel = s.design.gear(Gear::Wheel);
    const GearDesign& pinion = s.design.gear(Gear::Pinion);
    if (!readValue(Field::WheelTeeth, text, wheel.z))
        return;
    // A negative number of teeth is an internal wheel: the limits hold its magnitude.
    if (!withinLimits(Field::WheelTeeth, std::fabs(wheel.z)))
        return refuse(Field::WheelTeeth);
    if (wheel.z < 0 && std::fabs(wheel.z) < pinion.z)
        return refuse(Field::WheelTeeth, kWheelTeethBelowPinion);

    const bool internal = wheel.z < 0;
    const bool kindChanged = internal != s.design.internal();
    s.design.kind = internal ? GearKind::Internal : GearKind::External;

    // The shaper cutter must have fewer teeth than the internal wheel.
    if (internal && std::fabs(wheel.z) <= s.design.cutter.z0
        && !action.runGuardedStep([&] { s.design.cutter.z0 = std::fabs(wheel.z) - 1; }))
        return;
    m_view.setControlVisible(MainControl::FellowButton, internal);
    if (internal)
        if (FellowCutterForm* fellow = m_forms.fellowCutter())
            fellow->showCutterTeeth(s.design.cutter.z0);

    if (kindChanged) {
        // The other kind of pair starts unmodified and without backlash.
        s.design.backlash.jn = 0;
        m_view.setFieldText(Field::Backlash, "0");
        for (Gear gear : kBothGears) {
            s.results.backlash.backlashAngle[gear] = 0;
            s.design.gear(gear).x = 0;
        }
        m_view.setFieldText(Field::PinionShift, "0");
        m_view.setFieldText(Field::WheelShift, "0");
        s.results.pair.xsum = 0;
        for (Gear gear : kBothGears)
            s.design.backlash.xNoBacklash[gear] = 0;
        s.design.backlash.method = BacklashMethod::Direct;
        settleZeroBacklashMesh(action);
        if (action.stopped())
            return;
        if (internal) {
            wheel.rof = s.design.cutter.rhoA0 = s.results.cutter.rhoA0mm = 0;
            m_view.setFieldText(Field::WheelRootRadius, "0");
        } else {
            // The wheel radius limit, but no more than the standard 0.38.
            if (!action.runGuardedStep([&] { wheel.rof = toolRhoMax(pinion.ha + pinion.c, s.design.alfan); }))
                return;
            if (wheel.rof > 0.38)
                wheel.rof = 0.38;
            m_view.setFieldText(Field::WheelRootRadius, fieldValueText(Field::WheelRootRadius, wheel.rof));
        }
    }
    if (action.stopped())
        return;

    holdTeethDrawnToGear(Gear::Wheel);
    clearTipDiameterFlags();
    if (!action.runGuardedStep([&] { computeContactRatio(s.design, s.results); }))
        return;
    if (internal)
        wheel.tool.chamferOn = false;
    if (ToolDialogForm* tool = m_forms.toolDialog())
        tool->setWheelToolVisible(!internal);
    m_inputError = 0;
}

void MainWindowForm::validateAmc(UserAction& action, Gear gear, const std::string& text)
{
    GearPairState& s = m_state;
    const Field field = gearField(GearInput::Shift, gear);
    double& typed = s.design.gear(gear).x;
    double& other = s.design.gear(mate(gear)).x;
    if (!readValue(field, text, typed))
        return;

    bool beyondCritical = false;
    if (!action.runGuardedStep([&] {
            // A backlash method that keeps the sum moves the other coefficient.
            if (s.design.backlash.method == BacklashMethod::ExtraAmc)
                other = s.results.backlash.xBacklash[Gear::Pinion] + s.results.backlash.xBacklash[Gear::Wheel] - typed;
            else if (s.design.backlash.method == BacklashMethod::Shift)
                other = s.results.pair.xsum - typed;
            beyondCritical = !amcSumPasses(s.design, s.results.mesh);
        }))
        return;
    if (beyondCritical) {
        const std::string limit = formatLimit(s.results.mesh.xlim, 8, 5) + ") - negative pressure angle.";
        const std::string start = "Sum of Addendum Modification Coefficients x1+x2 is ";
        // The message of x1 counts the critical sum itself as beyond it.
        const bool internal = s.design.internal();
        const char* relation = gear == Gear::Pinion ? (internal ? "equal or greater" : "equal or less")
                                                    : (internal ? "greater" : "less");
        return refuse(field, start + relation + " than critical (xlim = " + limit);
    }

    clearTipDiameterFlags();
    // x2 also ends the cutter's x0lim warning. While a backlash method keeps
    // the sum, the zero-backlash base stays as it was saved, for both
    // coefficients: the pair returns to it whole.
    if (gear == Gear::Wheel)
        s.results.mesh.x0limWarned = false;
    const Field otherField = gearField(GearInput::Shift, mate(gear));
    m_view.setFieldText(otherField, fieldValueText(otherField, other));
    if (s.results.backlash.noBacklashBase)
        s.design.backlash.xNoBacklash[gear] = typed;
    m_inputError = 0;
}

void MainWindowForm::validateAngle(UserAction& action, Field field)
{
    GearPairState& s = m_state;
    const bool dms = s.design.drawing.notation == AngleNotation::Dms;
    const std::optional<std::string> read = angleTextToRead(m_view, field, m_angleTextAtEntry, dms);
    if (!read)
        return;
    const std::string& text = *read;

    double& degrees = field == Field::HelixAngle ? s.design.betaDeg
        : field == Field::PressureAngle          ? s.design.alfanDeg
                                                 : s.design.drawing.omegaDeg;
    // No gear has a helix angle of 90 degrees or more: its transverse
    // section would not be a section at all.
    if (!readWithinLimits(field, text, degrees))
        return;

    if (dms) {
        // Typed as D.MMSS: minutes and seconds must be below 60.
        DmsNumber typed;
        if (!action.runGuardedStep([&] { typed = readDmsNumber(degrees); }))
            return;
        if (!typed.refusal.empty())
            return refuse(field, typed.refusal);
        degrees = typed.angle.degrees;
        // Rounded to its 8 decimals the number may reach 90 degrees.
        if (!withinLimits(field, degrees))
            return refuse(field);
        showAngles(action);
    } else {
        m_view.setFieldText(field, text + std::string(kDegreeSign));
    }

    if (!action.runGuardedStep([&] {
            if (field == Field::HelixAngle)
                s.design.beta = s.design.betaDeg * kDegree;
            else if (field == Field::PressureAngle)
                s.design.alfan = s.design.alfanDeg * kDegree;
            else
                s.design.drawing.omegaPitches = s.design.drawing.omegaDeg * s.design.gear(Gear::Pinion).z / 360;
        }))
        return;
    // The rotation step turns the picture; the other two change the gears.
    if (field != Field::RotationStep)
        clearTipDiameterFlags();
    m_angleTextAtEntry = m_view.fieldText(field);
    m_inputError = 0;
}

void MainWindowForm::validateToolDepthFactor(UserAction& action, Gear gear, DepthFactor factor, const std::string& text)
{
    GearPairState& s = m_state;
    // The tool of a gear cuts as deep as the mating gear's addendum and
    // clearance: ha1* and c1* set the depth of the wheel's tool, ha2* and
    // c2* that of the pinion's.
    GearDesign& own = s.design.gear(gear);
    const Gear cut = mate(gear);
    const bool addendum = factor == DepthFactor::Addendum;
    const Field field = gearField(addendum ? GearInput::Addendum : GearInput::Clearance, gear);
    if (!readWithinLimits(field, text, addendum ? own.ha : own.c))
        return;
    if (!action.runGuardedStep([&] { s.design.gear(cut).haP0 = own.ha + own.c; }))
        return;
    holdRootRadiusToLimit(action, cut);
    // A new addendum recomputes the tip diameter; a new clearance keeps a typed one.
    if (addendum)
        own.daGiven = false;
    syncToolFromInputs(s.design, cut);
    if (ToolDialogForm* tool = m_forms.toolDialog())
        tool->refreshToolFields();
    if (!action.stopped())
        m_inputError = 0;
}

void MainWindowForm::validateRootRadius(UserAction& action, Gear gear, const std::string& text)
{
    GearDesign& own = m_state.design.gear(gear);
    if (!readWithinLimits(gearField(GearInput::RootRadius, gear), text, own.rof))
        return;
    // An internal wheel's root radius is the shaper cutter's tip radius.
    if (gear == Gear::Wheel && m_state.design.internal())
        synchroniseCutter(action);
    if (action.stopped())
        return;
    own.tool.rhoaP0 = own.rof;
    if (ToolDialogForm* tool = m_forms.toolDialog())
        tool->refreshToolFields();
    if (!action.stopped())
        m_inputError = 0;
}

void MainWindowForm::validateTipDiameter(Gear gear, const std::string& text)
{
    GearDesign& own = m_state.design.gear(gear);
    const Field field = gearField(GearInput::TipDiameter, gear);
    if (!readValue(field, text, own.da))
        return;
    // An internal wheel's diameters are negative: the limits hold them with the sign turned.
    const bool negative = gear == Gear::Wheel && m_state.design.internal();
    if (!withinLimits(field, negative ? -own.da : own.da))
        return refuse(field);
    own.daGiven = true;
    m_inputError = 0;
}

void MainWindowForm::validatePointCount(Field field, const std::string& text)
{
    DrawingSettings& drawing = m_state.design.drawing;
    double v = 0;
    if (!readValue(field, text, v))
        return;
    const bool fillet = field == Field::FilletPoints;
    // Stored within the field's 16 bits, so that 65538 cannot pass as 2.
    std::uint16_t& points = fillet ? drawing.filletPoints : drawing.involutePoints;
    points = wholePart<std::uint16_t>(v);
    if (!withinLimits(field, v))
        return refuse(field);
    (fillet ? drawing.filletPointsReduced : drawing.involutePointsReduced) = reducedCount(points);
    clearStoredPoints();
    m_inputError = 0;
}

void MainWindowForm::validateTeethDrawn(Gear gear, const std::string& text)
{
    const Field field = gearField(GearInput::TeethDrawn, gear);
    double v = 0;
    if (!readValue(field, text, v))
        return;
    std::int32_t& drawn = m_state.design.gear(gear).teethDrawn;
    drawn = wholePart<std::int32_t>(v);
    if (!withinLimits(field, v))
        return refuse(field);
    holdTeethDrawnToGear(gear);
    // The wheel's teeth stand half a pitch on from the pinion's.
    m_state.view.pinionPosition = drawn / 2.0 + (gear == Gear::Wheel ? 0.5 : 0.0);
    m_inputError = 0;
}

void MainWindowForm::validateBacklash(UserAction& action, const std::string& text)
{
    GearPairState& s = m_state;
    const double previous = s.design.backlash.jn;
    if (!readWithinLimits(Field::Backlash, text, s.design.backlash.jn))
        return;
    // A backlash whose flanks would cross never enters the pair.
    if (backlashAboveModule(s.design.backlash.jn, s.design.mn)) {
        s.design.backlash.jn = previous;
        return refuse(Field::Backlash, kBacklashAboveModule);
    }

    if (s.design.backlash.jn > 1e-7) {
        if (s.results.backlash.noBacklashBase)
            saveNoBacklashBase(s.design, s.results, s.results.backlash);
        s.results.backlash.noBacklashBase = false;
        if (!action.runGuardedStep([&] {
                recomputePair(s.design, s.results, m_reporter);
                computeContactRatio(s.design, s.results);
            }))
            return;
        m_host->showBacklashDialog();
        m_view.bringToFront();
    }
    // Typed as 0, or set to 0 in the backlash dialog; a pair that does not
    // mesh without backlash is refused there.
    if (s.design.backlash.jn < 1e-9) {
        returnToZeroBacklashAndRecompute(action);
        if (s.results.mesh.meshUnsolved)
            return;
    }
    if (!action.stopped())
        m_inputError = 0;
}

void MainWindowForm::holdRootRadiusToLimit(UserAction& action, Gear gear)
{
    const PairDesign& d = m_state.design;
    // The tool that cuts `gear` is as deep as the mate's addendum and clearance.
    const GearDesign& mating = d.gear(mate(gear));
    double limit = 0;
    if (!action.runGuardedStep([&] { limit = toolRhoMax(mating.ha + mating.c, d.alfan); }))
        return;
    double& rof = m_state.design.gear(gear).rof;
    if (rof > limit || rof < 0) {
        rof = limit;
        const Field field = gearField(GearInput::RootRadius, gear);
        m_view.setFieldText(field, fieldValueText(field, rof));
    }
}

void MainWindowForm::holdTeethDrawnToGear(Gear gear)
{
    GearDesign& own = m_state.design.gear(gear);
    // An internal wheel's teeth count by their magnitude; the pinion's as
    // they stand, also while a refused number is stored.
    const double teeth = gear == Gear::Wheel ? std::fabs(own.z) : own.z;
    if (own.teethDrawn > teeth) {
        own.teethDrawn = wholePart<std::int32_t>(teeth);
        const Field field = gearField(GearInput::TeethDrawn, gear);
        m_view.setFieldText(field, fieldValueText(field, own.teethDrawn));
    }
}

void MainWindowForm::synchroniseCutter(UserAction& action)
{
    GearPairState& s = m_state;
    // The cutter's tip radius is the internal wheel's root radius.
    if (!action.runGuardedStep([&] {
            s.design.cutter.rhoA0 = s.design.gear(Gear::Wheel).rof;
            s.results.cutter.rhoA0mm = s.design.gear(Gear::Wheel).rof * s.design.mn;
            s.design.cutter.rhoA0Saved = s.design.cutter.rhoA0;
        }))
        return;
    s.design.cutter.fullRoundTip = false;
    if (FellowCutterForm* fellow = m_forms.fellowCutter())
        fellow->setTipRounding(TipRounding::AsTyped);
    if (!action.runGuardedStep([&] {
            s.design.cutter.rhoA0 = s.design.cutter.rhoA0Saved;
            s.results.cutter.rhoA0mm = s.design.cutter.rhoA0 * s.design.mn;
            computeTipRounding(s.design, s.results, m_reporter);
            s.results.mesh.x0limWarned = s.results.mesh.xlimWarnedInternal = false;
            recomputePair(s.design, s.results, m_reporter);
        }))
        return;
    if (FellowCutterForm* fellow = m_forms.fellowCutter())
        fellow->refreshCutterDialog();
}

void MainWindowForm::settleZeroBacklashMesh(UserAction& action)
{
    if (!action.runGuardedStep([&] { trovana::settleZeroBacklashMesh(m_state.design, m_state.results, m_reporter); }))
        return;
    m_view.setControlVisible(MainControl::BacklashStrip, false);
}

void MainWindowForm::returnToZeroBacklash(UserAction& action)
{
    GearPairState& s = m_state;
    if (action.stopped())
        return;
    // The backlash is gone before the mesh is solved; a fault there leaves
    // only the mesh unsettled.
    const bool settled = action.runGuardedStep([&] { trovana::returnToZeroBacklash(s.design, s.results, m_reporter); });
    m_view.setFieldText(Field::Backlash, "0");
    showShifts();
    if (BacklashDialogForm* backlash = m_forms.backlashDialog())
        backlash->checkZeroBacklashChoices();
    if (settled)
        m_view.setControlVisible(MainControl::BacklashStrip, false);
}

void MainWindowForm::returnToZeroBacklashAndRecompute(UserAction& action)
{
    returnToZeroBacklash(action);
    if (!action.runGuardedStep([&] {
            recomputePair(m_state.design, m_state.results, m_reporter);
            computeContactRatio(m_state.design, m_state.results);
        }))
        return;
    if (m_state.results.mesh.meshUnsolved)
        return refuseUnsolvedMesh();
    showTipDiameters();
}

}  // namespace trovana
