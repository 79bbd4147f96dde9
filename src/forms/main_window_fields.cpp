// The validators of the main window's 21 fields and the side effects of an
// accepted value.

#include "forms/main_window_form.h"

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

// The message that refuses each field, by field number.
constexpr std::array<const char*, MainWindowForm::kFieldCount + 1> kRefusals{
    "",
    "Pinion teeth number must be greater than 3.",
    "Wheel teeth number must be greater than 3.",
    "Invalid input of normal module mn.",
    "Invalid input of Addendum Modification Coefficient x1.",
    "Invalid input of Addendum Modification Coefficient x2.",
    "Invalid input of the helix angle beta at reference cylinder. \rIt must be given in decimal form.",
    "Invalid input of the rack flank angle alfan. \rIt must be given in decimal form.",
    "Invalid input of pinion addendum (proportion height) ha1*.",
    "Invalid input of wheel addendum (proportion height) ha2*.",
    "Invalid input of the pinion tip clearance (proportion height) c1*.",
    "Invalid input of the wheel tip clearance (proportion height) c2*.",
    "Invalid input of the pinion root rounding radius (proportion height) rof1*.",
    "Invalid input of the wheel root rounding radius (proportion height) rof2*.",
    "Invalid input of pinion tip diameter da1",
    "Invalid input of wheel tip diameter da2",
    "Invalid input of pinion rotation angle",
    "Invalid input of number of elements for fillet design",
    "Invalid input of number of elements for involute design",
    "Invalid input of number of teeth of pinion for drawing",
    "Invalid input of number of teeth of wheel for drawing",
    "Invalid input of normal backlash",
};

// Fields 1 and 2 refuse an internal wheel with fewer teeth than the pinion.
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

// Stores the number read, when the text was one.
bool takeNumber(const ParsedNumber& p, double& target)
{
    if (p.ok())
        target = p.value;
    return p.ok();
}

constexpr double kDegree = kPi / 180;

}  // namespace

void MainWindowForm::refuse(int n, std::string_view message)
{
    // The refused value is already stored: the picture shows the background
    // alone from now on, also where the message box uncovers it.
    m_inputError = 1;
    m_view.requestRepaint();
    m_reporter.error(message);
    // The field keeps the focus and stays entered: leaving it again runs
    // its validator again. An angle field typed back to its text at entry
    // (or undone to it) is read as well: its refused value is still stored.
    m_view.focusFieldQuietly(n);
    m_enteredField = n;
    m_activeInput = n;
    m_angleTextAtEntry.reset();
    m_inputError = 1;
}

bool MainWindowForm::readNumber(int n, const std::string& text, double& target)
{
    if (takeNumber(parseNumber(text), target))
        return true;
    refuse(n, kRefusals[n]);
    return false;
}

bool MainWindowForm::readNonNegative(int n, const std::string& text, double& target)
{
    if (!readNumber(n, text, target))
        return false;
    if (target < 0) {
        refuse(n, kRefusals[n]);
        return false;
    }
    return true;
}

bool MainWindowForm::readWholeNumber(int n, const std::string& text, double& value)
{
    if (takeNumber(parseWholeNumber(text), value))
        return true;
    refuse(n, kRefusals[n]);
    return false;
}

void MainWindowForm::clearStoredPoints()
{
    m_toothProfile.involute.clear();
    m_toothProfile.fillet.clear();
}

void MainWindowForm::validateInput(UserAction& action, int n)
{
    if (n < 1 || n > kFieldCount)
        return;  // 22: the starting position dialog changed the pair; nothing to read
    const std::string text = m_view.fieldText(n);
    GearPairState& s = m_state;
    auto clearTipFlags = [&] { s.design.gear(Gear::Pinion).daGiven = s.design.gear(Gear::Wheel).daGiven = false; };

    switch (n) {
    case 1:
        if (!readNumber(n, text, s.design.gear(Gear::Pinion).z))
            return;
        if (s.design.gear(Gear::Pinion).z < 4)
            return refuse(n, kRefusals[n]);
        if (s.design.gear(Gear::Wheel).z < 0 && std::fabs(s.design.gear(Gear::Wheel).z) < s.design.gear(Gear::Pinion).z)
            return refuse(n, kWheelTeethBelowPinion);
        holdTeethDrawnToGear(Gear::Pinion);
        clearTipFlags();
        break;
    case 2:
        return validateWheelTeeth(action, text);
    case 3:
        if (text == "zzq") {
            // The hidden information code: the edition, and a known module.
            m_reporter.info(m_infoText);
            s.design.mn = 4;
            m_view.setFieldText(3, "4");
            m_view.focusFieldQuietly(3);
            m_enteredField = 3;
            break;
        }
        if (!readNumber(n, text, s.design.mn))
            return;
        if (!(s.design.mn > 0))
            return refuse(n, kRefusals[n]);
        clearTipFlags();
        break;
    case 4:
    case 5:
        return validateAmc(action, n, text);
    case 6:
    case 7:
    case 16:
        return validateAngle(action, n);
    case 8:
    case 9:
    case 10:
    case 11:
        return validateToolDepthFactor(action, n, text);
    case 12:
    case 13: {
        const bool pinion = n == 12;
        double& rof = pinion ? s.design.gear(Gear::Pinion).rof : s.design.gear(Gear::Wheel).rof;
        if (!readNonNegative(n, text, rof))
            return;
        // An internal wheel's root radius is the shaper cutter's tip radius.
        if (!pinion && s.design.kind == GearKind::Internal)
            synchroniseCutter(action);
        if (action.stopped())
            return;
        (pinion ? s.design.gear(Gear::Pinion).tool.rhoaP0 : s.design.gear(Gear::Wheel).tool.rhoaP0) = rof;
        m_hooks->refreshToolFields();
        break;
    }
    case 14:
        if (!readNumber(n, text, s.design.gear(Gear::Pinion).da))
            return;
        if (!(s.design.gear(Gear::Pinion).da > 0))
            return refuse(n, kRefusals[n]);
        s.design.gear(Gear::Pinion).daGiven = true;
        break;
    case 15:
        if (!readNumber(n, text, s.design.gear(Gear::Wheel).da))
            return;
        // An internal wheel's diameters are negative.
        if (s.design.kind == GearKind::Internal ? !(s.design.gear(Gear::Wheel).da < 0) : !(s.design.gear(Gear::Wheel).da > 0))
            return refuse(n, kRefusals[n]);
        s.design.gear(Gear::Wheel).daGiven = true;
        break;
    case 17:
    case 18:
        return validatePointCount(n, text);
    case 19:
    case 20:
        return validateTeethDrawn(n, text);
    case 21:
        return validateBacklash(action, text);
    default: return;
    }
    if (!action.stopped())
        m_inputError = 0;
}

void MainWindowForm::validateWheelTeeth(UserAction& action, const std::string& text)
{
    GearPairState& s = m_state;
    if (!readNumber(2, text, s.design.gear(Gear::Wheel).z))
        return;
    if (s.design.gear(Gear::Wheel).z == 0 || std::fabs(s.design.gear(Gear::Wheel).z) < 4)
        return refuse(2, kRefusals[2]);
    if (s.design.gear(Gear::Wheel).z < 0 && std::fabs(s.design.gear(Gear::Wheel).z) < s.design.gear(Gear::Pinion).z)
        return refuse(2, kWheelTeethBelowPinion);

    const bool internal = s.design.gear(Gear::Wheel).z < 0;
    const bool kindChanged = internal ? s.design.kind == GearKind::External : s.design.kind == GearKind::Internal;
    s.design.kind = internal ? GearKind::Internal : GearKind::External;

    // The shaper cutter must have fewer teeth than the internal wheel.
    if (internal && std::fabs(s.design.gear(Gear::Wheel).z) <= s.design.cutter.z0 && !action.runGuardedStep([&] { s.design.cutter.z0 = std::fabs(s.design.gear(Gear::Wheel).z) - 1; }))
        return;
    m_view.setControlVisible(MainControl::FellowButton, internal);
    if (internal)
        m_hooks->showCutterTeeth(s.design.cutter.z0);

    if (kindChanged) {
        // The other kind of pair starts unmodified and without backlash.
        s.design.backlash.jn = 0;
        m_view.setFieldText(21, "0");
        s.results.backlash.backlashAngle[Gear::Pinion] = s.results.backlash.backlashAngle[Gear::Wheel] = 0;
        s.design.gear(Gear::Pinion).x = s.design.gear(Gear::Wheel).x = 0;
        m_view.setFieldText(4, "0");
        m_view.setFieldText(5, "0");
        s.results.pair.xsum = s.results.backlash.xNoBacklash[Gear::Pinion] = s.results.backlash.xNoBacklash[Gear::Wheel] = 0;
        s.design.backlash.method = BacklashMethod::Direct;
        settleZeroBacklashMesh(action);
        if (action.stopped())
            return;
        if (internal) {
            s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0 = s.results.cutter.rhoA0mm = 0;
            m_view.setFieldText(13, "0");
        } else {
            // The wheel radius limit, but no more than the standard 0.38.
            if (!action.runGuardedStep([&] { s.design.gear(Gear::Wheel).rof = toolRhoMax(s.design.gear(Gear::Pinion).ha + s.design.gear(Gear::Pinion).c, s.design.alfan); }))
                return;
            if (s.design.gear(Gear::Wheel).rof > 0.38)
                s.design.gear(Gear::Wheel).rof = 0.38;
            m_view.setFieldText(13, formatFixed(s.design.gear(Gear::Wheel).rof, 6, 4));
        }
    }
    if (action.stopped())
        return;

    holdTeethDrawnToGear(Gear::Wheel);
    s.design.gear(Gear::Pinion).daGiven = s.design.gear(Gear::Wheel).daGiven = false;
    if (!action.runGuardedStep([&] { computeContactRatio(s.design, s.results); }))
        return;
    if (internal)
        s.design.gear(Gear::Wheel).tool.chamferOn = false;
    m_hooks->setWheelToolVisible(!internal);
    m_inputError = 0;
}

void MainWindowForm::validateAmc(UserAction& action, int n, const std::string& text)
{
    GearPairState& s = m_state;
    double& typed = n == 4 ? s.design.gear(Gear::Pinion).x : s.design.gear(Gear::Wheel).x;
    double& other = n == 4 ? s.design.gear(Gear::Wheel).x : s.design.gear(Gear::Pinion).x;
    if (!readNumber(n, text, typed))
        return;

    bool beyondCritical = false;
    if (!action.runGuardedStep([&] {
            // A backlash method that keeps the sum moves the other coefficient.
            if ((s.design.backlash.method == BacklashMethod::ExtraAmc))
                other = s.results.backlash.xBacklash[Gear::Pinion] + s.results.backlash.xBacklash[Gear::Wheel] - typed;
            else if ((s.design.backlash.method == BacklashMethod::Shift))
                other = s.results.pair.xsum - typed;
            beyondCritical = !amcSumPasses(s.design, s.results.mesh);
        }))
        return;
    if (beyondCritical) {
        const std::string limit = formatFixed(s.results.mesh.xlim, 8, 5) + ") - negative pressure angle.";
        const std::string start = "Sum of Addendum Modification Coefficients x1+x2 is ";
        if (n == 4)
            return refuse(n, start + (s.design.kind == GearKind::Internal ? "equal or greater" : "equal or less")
                                 + " than critical (xlim = " + limit);
        return refuse(n, start + (s.design.kind == GearKind::Internal ? "greater" : "less") + " than critical (xlim = " + limit);
    }

    s.design.gear(Gear::Pinion).daGiven = s.design.gear(Gear::Wheel).daGiven = false;
    // x2 also ends the cutter's x0lim warning. While a backlash method keeps
    // the sum, the zero-backlash base stays as it was saved, for both
    // coefficients: the pair returns to it whole.
    if (n == 4) {
        m_view.setFieldText(5, formatFixed(s.design.gear(Gear::Wheel).x, 6, 4));
        if (s.results.backlash.noBacklashBase)
            s.results.backlash.xNoBacklash[Gear::Pinion] = s.design.gear(Gear::Pinion).x;
    } else {
        s.results.mesh.x0limWarned = false;
        m_view.setFieldText(4, formatFixed(s.design.gear(Gear::Pinion).x, 6, 4));
        if (s.results.backlash.noBacklashBase)
            s.results.backlash.xNoBacklash[Gear::Wheel] = s.design.gear(Gear::Wheel).x;
    }
    m_inputError = 0;
}

void MainWindowForm::validateAngle(UserAction& action, int n)
{
    GearPairState& s = m_state;
    const std::optional<std::string> read = angleTextToRead(m_view, n, m_angleTextAtEntry, (s.design.drawing.notation == AngleNotation::Dms));
    if (!read)
        return;
    const std::string& text = *read;

    double& degrees = n == 6 ? s.design.betaDeg : n == 7 ? s.design.alfanDeg : s.design.drawing.omegaDeg;
    if (!readNumber(n, text, degrees))
        return;
    // No gear has a helix angle of 90 degrees or more: its transverse
    // section would not be a section at all.
    const auto refused = [&] { return n == 6 ? degrees < 0 || !(degrees < 90) : !(degrees > 0); };
    if (refused())
        return refuse(n, kRefusals[n]);

    if ((s.design.drawing.notation == AngleNotation::Dms)) {
        // Typed as D.MMSS: minutes and seconds must be below 60.
        std::string_view refusal;
        if (!action.runGuardedStep([&] { refusal = readTypedDms(s, degrees); }))
            return;
        if (!refusal.empty())
            return refuse(n, refusal);
        degrees = s.dms.dmsDegrees;
        // Rounded to its 8 decimals the number may reach 90 degrees.
        if (refused())
            return refuse(n, kRefusals[n]);
        showAngles(action);
    } else {
        m_view.setFieldText(n, text + std::string(kDegreeSign));
    }

    if (!action.runGuardedStep([&] {
            if (n == 6)
                s.design.beta = s.design.betaDeg * kDegree;
            else if (n == 7)
                s.design.alfan = s.design.alfanDeg * kDegree;
            else
                s.design.drawing.omegaPitches = s.design.drawing.omegaDeg * s.design.gear(Gear::Pinion).z / 360;
        }))
        return;
    if (n != 16)
        s.design.gear(Gear::Pinion).daGiven = s.design.gear(Gear::Wheel).daGiven = false;
    m_angleTextAtEntry = m_view.fieldText(n);
    m_inputError = 0;
}

void MainWindowForm::validateToolDepthFactor(UserAction& action, int n, const std::string& text)
{
    GearPairState& s = m_state;
    // The tool of a gear cuts as deep as the mating gear's addendum and
    // clearance: ha1* and c1* (fields 8, 10) set the depth of the wheel's
    // tool, ha2* and c2* (9, 11) that of the pinion's.
    const bool pinionFactor = n == 8 || n == 10;
    const bool addendum = n == 8 || n == 9;
    const Gear cut = pinionFactor ? Gear::Wheel : Gear::Pinion;
    double& factor = addendum ? (pinionFactor ? s.design.gear(Gear::Pinion).ha : s.design.gear(Gear::Wheel).ha) : (pinionFactor ? s.design.gear(Gear::Pinion).c : s.design.gear(Gear::Wheel).c);
    if (!readNonNegative(n, text, factor))
        return;
    if (!action.runGuardedStep([&] {
            if (cut == Gear::Wheel)
                s.design.gear(Gear::Wheel).haP0 = s.design.gear(Gear::Pinion).ha + s.design.gear(Gear::Pinion).c;
            else
                s.design.gear(Gear::Pinion).haP0 = s.design.gear(Gear::Wheel).ha + s.design.gear(Gear::Wheel).c;
        }))
        return;
    holdRootRadiusToLimit(action, cut);
    // A new addendum recomputes the tip diameter; a new clearance keeps a typed one.
    if (addendum)
        (pinionFactor ? s.design.gear(Gear::Pinion).daGiven : s.design.gear(Gear::Wheel).daGiven) = false;
    if (cut == Gear::Wheel)
        syncToolFromInputs(s.design, Gear::Wheel);
    else
        syncToolFromInputs(s.design, Gear::Pinion);
    m_hooks->refreshToolFields();
    if (!action.stopped())
        m_inputError = 0;
}

void MainWindowForm::validatePointCount(int n, const std::string& text)
{
    GearPairState& s = m_state;
    double v = 0;
    if (!readWholeNumber(n, text, v))
        return;
    // Stored within the field's 16 bits, so that 65538 cannot pass as 2.
    std::uint16_t& points = n == 17 ? s.design.drawing.filletPoints : s.design.drawing.involutePoints;
    points = wholePart<std::uint16_t>(v);
    if (v < 2 || v > 200)
        return refuse(n, kRefusals[n]);
    (n == 17 ? s.design.drawing.filletPointsReduced : s.design.drawing.involutePointsReduced) = reducedCount(points);
    clearStoredPoints();
    m_inputError = 0;
}

void MainWindowForm::validateTeethDrawn(int n, const std::string& text)
{
    GearPairState& s = m_state;
    const Gear gear = n == 19 ? Gear::Pinion : Gear::Wheel;
    double v = 0;
    if (!readWholeNumber(n, text, v))
        return;
    std::int32_t& drawn = gear == Gear::Pinion ? s.design.gear(Gear::Pinion).teethDrawn : s.design.gear(Gear::Wheel).teethDrawn;
    drawn = wholePart<std::int32_t>(v);
    if (v < 0)
        return refuse(n, kRefusals[n]);
    holdTeethDrawnToGear(gear);
    s.view.pinionPosition = drawn / 2.0 + (gear == Gear::Wheel ? 0.5 : 0.0);
    m_inputError = 0;
}

void MainWindowForm::validateBacklash(UserAction& action, const std::string& text)
{
    GearPairState& s = m_state;
    if (!readNumber(21, text, s.design.backlash.jn))
        return;
    if (s.design.backlash.jn < 0)
        return refuse(21, kRefusals[21]);

    if (s.design.backlash.jn > 1e-7) {
        if (s.results.backlash.noBacklashBase)
            saveNoBacklashBase(s.design, s.results, s.results.backlash);
        s.results.backlash.noBacklashBase = false;
        if (!action.runGuardedStep([&] {
                recomputePair(s.design, s.results, m_reporter);
                computeContactRatio(s.design, s.results);
            }))
            return;
        m_hooks->showBacklashDialog();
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
    GearPairState& s = m_state;
    const bool pinion = gear == Gear::Pinion;
    double limit = 0;
    if (!action.runGuardedStep([&] { limit = toolRhoMax(pinion ? s.design.gear(Gear::Wheel).ha + s.design.gear(Gear::Wheel).c : s.design.gear(Gear::Pinion).ha + s.design.gear(Gear::Pinion).c, s.design.alfan); }))
        return;
    double& rof = pinion ? s.design.gear(Gear::Pinion).rof : s.design.gear(Gear::Wheel).rof;
    if (rof > limit || rof < 0) {
        rof = limit;
        m_view.setFieldText(pinion ? 12 : 13, formatFixed(rof, 6, 4));
    }
}

void MainWindowForm::holdTeethDrawnToGear(Gear gear)
{
    GearPairState& s = m_state;
    const bool pinion = gear == Gear::Pinion;
    std::int32_t& drawn = pinion ? s.design.gear(Gear::Pinion).teethDrawn : s.design.gear(Gear::Wheel).teethDrawn;
    const double teeth = pinion ? s.design.gear(Gear::Pinion).z : std::fabs(s.design.gear(Gear::Wheel).z);
    if (drawn > teeth) {
        drawn = wholePart<std::int32_t>(teeth);
        m_view.setFieldText(pinion ? 19 : 20, std::to_string(drawn));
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
    m_hooks->setFullRoundTipChecked(false);
    if (!action.runGuardedStep([&] {
            s.design.cutter.rhoA0 = s.design.cutter.rhoA0Saved;
            s.results.cutter.rhoA0mm = s.design.cutter.rhoA0 * s.design.mn;
            computeTipRounding(s.design, s.results, m_reporter);
            s.results.mesh.x0limWarned = s.results.mesh.xlimWarnedInternal = false;
            recomputePair(s.design, s.results, m_reporter);
        }))
        return;
    m_hooks->refreshCutterDialog();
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
    m_view.setFieldText(21, "0");
    m_view.setFieldText(4, formatFixed(s.design.gear(Gear::Pinion).x, 6, 4));
    m_view.setFieldText(5, formatFixed(s.design.gear(Gear::Wheel).x, 6, 4));
    m_hooks->checkDefaultBacklashChoices();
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
