// The 21 input fields of the main window: their validators, the side
// effects of an accepted value, and the common apply step.

#include "cutter/shaper_cutter.h"
#include "flank/tool_parameters.h"
#include "model/angles.h"
#include "model/involute.h"
#include "model/number_format.h"
#include "pair/contact_ratio.h"
#include "pair/pair_geometry.h"
#include "pair/recompute.h"
#include "ui/main_window.h"
#include "ui/paint_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace trovana {

namespace {

// The whole part of v, held inside the range of the target type so that a
// huge typed number cannot overflow the conversion.
template <class Int>
Int wholePart(double v)
{
    // Truncation goes toward zero, so 3.9 becomes 3 and -3.9 becomes -3.
    const double t = std::trunc(v);
    // The bounds are tested before the cast because converting a double that lies outside the
    // integer's range is undefined behaviour. For 16 unsigned bits, 70000 gives 65535.
    if (t >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    // An unsigned type has 0 as its minimum, so a negative entry such as -5 is stored as 0 there.
    if (t <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(t);
}

// Point counts are shown in eighths for the chamfer and the protuberance:
// rounded to nearest with halves to even (12 -> 2, 20 -> 2, 28 -> 4), at least 2.
std::uint16_t reducedCount(std::uint16_t points)
{
    // The division is done in floating point so that the halves survive until the rounding. The
    // largest accepted count, 200, gives 25, and 2 gives 0, which the next line lifts to 2.
    const auto reduced = static_cast<std::uint16_t>(std::nearbyint(points / 8.0));
    return reduced < 2 ? 2 : reduced;
}

// A change to one of these inputs makes applyInputSteps drop the backlash and the stored points.
// The coefficients in fields 4 and 5 must stay out: returning to zero backlash writes the saved x1
// and x2 back and would overwrite a coefficient typed while backlash is set.
bool isBasicGeometryInput(int n)
{
    return n == 1 || n == 2 || n == 3 || (n >= 6 && n <= 11);
}

// Multiply by this to turn degrees into radians, divide by it to turn radians into degrees.
constexpr double kDegree = kPi / 180;

}  // namespace

void MainWindow::setFieldText(int n, const std::string& text)
{
    field(n)->setText(QString::fromStdString(text));
}

std::string MainWindow::fieldText(int n) const
{
    return field(n)->text().toStdString();
}

// Common end of a failed validation. It returns nothing, so validators can write "return
// refuse(...)" and must do no further work after it.
void MainWindow::refuse(int n, const std::string& message)
{
    // The refused value is already stored: the picture shows the background
    // alone from now on, also where the message box uncovers it.
    m_inputError = 1;
    requestRepaint();
    m_reporter.error(message);
    // The field keeps the focus and stays entered: leaving it again runs
    // its validator again.
    setFocusQuietly(field(n));
    // These are set after the message and the focus change, so whatever those steps did to them,
    // the refused field ends up as both the entered and the active one.
    m_enteredField = n;
    m_activeInput = n;
    m_inputError = 1;
}

// Expects da1 and da2 to be computed already, so callers run it after recomputePair.
void MainWindow::showTipDiameters()
{
    setFieldText(14, formatFixed(m_state.da1, 6, 3));
    setFieldText(15, formatFixed(m_state.da2, 6, 3));
    // repaint draws at once instead of queueing the paint, so the new diameters show before the
    // rest of the step has finished.
    field(14)->repaint();
    field(15)->repaint();
}

void MainWindow::clearStoredPoints()
{
    m_toothProfile.involute.clear();
    m_toothProfile.fillet.clear();
}

// Reads field n into the state and checks it. The value is stored before its range is checked, so
// a refused number stays in the state and m_inputError is what marks it as unusable. Cases that
// break reach the common end, which clears the error; the delegated validators clear it
// themselves.
void MainWindow::validateInput(int n)
{
    if (n < 1 || n > kFieldCount)
        return;  // 22: the starting position dialog changed the pair; nothing to read
    const std::string text = fieldText(n);
    GearPairState& s = m_state;

    // Reads the field as a decimal number into `target`; a text that is no
    // number is refused with `message`.
    auto read = [&](double& target, const char* message) {
        // A text that is no number leaves the target as it was, unlike a number that fails a later
        // range check.
        const ParsedNumber p = parseNumber(text);
        if (!p.ok()) {
            refuse(n, message);
            return false;
        }
        target = p.value;
        return true;
    };
    auto readNonNegative = [&](double& target, const char* message) {
        if (!read(target, message))
            return false;
        if (target < 0) {
            refuse(n, message);
            return false;
        }
        return true;
    };
    // Fields 14 and 15 raise these flags when a tip diameter is typed. Inputs that change the
    // geometry behind the diameters lower them again, so the typed value no longer counts as
    // given.
    auto clearTipFlags = [&] { s.da1Given = s.da2Given = false; };

    switch (n) {
    case 1: {
        constexpr const char* message = "Pinion teeth number must be greater than 3.";
        if (!read(s.z1, message))
            return;
        if (s.z1 < 4)
            return refuse(n, message);
        // A negative z2 means an internal wheel, which has to surround the pinion: z1 = 30 with z2
        // = -25 is refused. validateWheelTeeth makes the same test from the other side, so the
        // rule holds whichever field is changed.
        if (s.z2 < 0 && std::fabs(s.z2) < s.z1)
            return refuse(n, "Wheel teeth number must be greater then pinion ones.");
        // No more teeth can be drawn than the gear has: with 20 drawn, a new z1 of 17 lowers the
        // count and its field to 17.
        if (s.pinionTeethDrawn > s.z1) {
            s.pinionTeethDrawn = wholePart<std::int32_t>(s.z1);
            setFieldText(19, std::to_string(s.pinionTeethDrawn));
        }
        clearTipFlags();
        break;
    }
    case 2:
        validateWheelTeeth(text);
        return;
    case 3: {
        // Compared before the text is read as a number, which would refuse it. The break leads to
        // the common end, so the field counts as accepted with a module of 4.
        if (text == "zzq") {
            // The hidden information code: the edition, and a known module.
            m_reporter.info(m_infoText);
            s.mn = 4;
            setFieldText(3, "4");
            setFocusQuietly(field(3));
            m_enteredField = 3;
            break;
        }
        constexpr const char* message = "Invalid input of normal module mn.";
        if (!read(s.mn, message))
            return;
        // The negated comparison refuses zero and negative values and would also refuse a NaN.
        if (!(s.mn > 0))
            return refuse(n, message);
        clearTipFlags();
        break;
    }
    case 4:
    case 5:
        validateAmc(n, text);
        return;
    case 6:
    case 7:
    case 16:
        validateAngle(n);
        return;
    case 8:
    case 10: {
        // The wheel's tool cuts as deep as the pinion's addendum and clearance.
        if (!readNonNegative(n == 8 ? s.ha1 : s.c1,
                             n == 8 ? "Invalid input of pinion addendum (proportion height) ha1*."
                                    : "Invalid input of the pinion tip clearance (proportion height) c1*."))
            return;
        // With ha1 = 1 and c1 = 0.25 the tool depth becomes 1.25. A false result from core ends
        // the step here, before the radius limit and the tool fields are touched.
        if (!core([&] { s.haP02 = s.ha1 + s.c1; }))
            return;
        // A new depth changes the largest root radius and may change rof2, so the limit is applied
        // before the tool is brought in line with the inputs.
        wheelRadiusLimit();
        // The clearance c1 has no part in the pinion's tip diameter, so only a new addendum makes
        // a typed da1 lose its standing.
        if (n == 8)
            s.da1Given = false;
        syncWheelToolFromInputs(s);
        m_hooks->refreshToolFields();
        break;
    }
    case 9:
    case 11: {
        if (!readNonNegative(n == 9 ? s.ha2 : s.c2,
                             n == 9 ? "Invalid input of wheel addendum (proportion height) ha2*."
                                    : "Invalid input of the wheel tip clearance (proportion height) c2*."))
            return;
        // The mirror case: the pinion's tool takes its depth from the wheel's addendum and
        // clearance, and the limit falls on rof1.
        if (!core([&] { s.haP01 = s.ha2 + s.c2; }))
            return;
        pinionRadiusLimit();
        if (n == 9)
            s.da2Given = false;
        syncPinionToolFromInputs(s);
        m_hooks->refreshToolFields();
        break;
    }
    case 12:
        if (!readNonNegative(s.rof1, "Invalid input of the pinion root rounding radius (proportion height) rof1*."))
            return;
        s.toolRhoaP01 = s.rof1;
        m_hooks->refreshToolFields();
        break;
    case 13:
        if (!readNonNegative(s.rof2, "Invalid input of the wheel root rounding radius (proportion height) rof2*."))
            return;
        if (s.gearKind == 2)
            synchroniseCutter();
        // synchroniseCutter returns nothing, so an abort inside it can be seen only through this
        // flag.
        if (m_actionAborted)
            return;
        s.toolRhoaP02 = s.rof2;
        m_hooks->refreshToolFields();
        break;
    case 14: {
        constexpr const char* message = "Invalid input of pinion tip diameter da1";
        if (!read(s.da1, message))
            return;
        if (!(s.da1 > 0))
            return refuse(n, message);
        // Raised only after the value has passed, so a refused entry does not itself mark the
        // diameter as given.
        s.da1Given = true;
        break;
    }
    case 15: {
        constexpr const char* message = "Invalid input of wheel tip diameter da2";
        if (!read(s.da2, message))
            return;
        // An internal wheel's diameters are negative.
        if (s.gearKind == 2 ? !(s.da2 < 0) : !(s.da2 > 0))
            return refuse(n, message);
        s.da2Given = true;
        break;
    }
    case 17:
    case 18:
    case 19:
    case 20:
        validateWholeNumber(n, text);
        return;
    case 21:
        validateBacklash(text);
        return;
    default: return;
    }
    // After an abort the error mark is left as it stands instead of being cleared.
    if (!m_actionAborted)
        m_inputError = 0;
}

// The sign of z2 selects the gear kind: positive is external (1), negative internal (2). Crossing
// from one kind to the other resets backlash, coefficients and the wheel's root radius; a new
// count within the same kind keeps them.
void MainWindow::validateWheelTeeth(const std::string& text)
{
    GearPairState& s = m_state;
    constexpr const char* message = "Wheel teeth number must be greater than 3.";
    const ParsedNumber p = parseNumber(text);
    if (!p.ok())
        return refuse(2, message);
    s.z2 = p.value;
    if (s.z2 == 0 || std::fabs(s.z2) < 4)
        return refuse(2, message);
    if (s.z2 < 0 && std::fabs(s.z2) < s.z1)
        return refuse(2, "Wheel teeth number must be greater then pinion ones.");

    const bool internal = s.z2 < 0;
    // Must be worked out before the next line overwrites gearKind, as it compares the old kind
    // with the new sign.
    const bool kindChanged = internal ? s.gearKind == 1 : s.gearKind == 2;
    s.gearKind = internal ? 2 : 1;

    // The shaper cutter must have fewer teeth than the internal wheel.
    if (internal && std::fabs(s.z2) <= s.z0 && !core([&] { s.z0 = std::fabs(s.z2) - 1; }))
        return;
    m_fellowButton->setVisible(internal);
    // The dialog is told after z0 may have been lowered: z2 = -40 with a 40-tooth cutter leaves z0
    // at 39.
    if (internal)
        m_hooks->showCutterTeeth(s.z0);

    // Backlash and coefficients go to zero together with the fields that show them, and all of it
    // precedes solveMesh so that the mesh is solved for the reset pair.
    if (kindChanged) {
        s.jn = 0;
        setFieldText(21, "0");
        s.backlashAngle1 = s.backlashAngle2 = 0;
        s.x1 = s.x2 = 0;
        setFieldText(4, "0");
        setFieldText(5, "0");
        s.xsum = s.x1NoBacklash = s.x2NoBacklash = 0;
        s.backlashDirect = true;
        s.backlashShift = s.backlashExtraAmc = false;
        if (!core([&] {
                solveMesh(s, m_reporter);
                // The reference centre distance takes the sign of the tooth sum: with mn = 2 and
                // beta = 0, teeth 20 and 40 give 60, while 20 and -40 give -20. beta is in
                // radians.
                s.ad = (s.z1 + s.z2) * s.mn / (2 * std::cos(s.beta));
                s.a = s.awNoBacklash = s.aShift = s.aNoBacklash = s.aw;
                s.alfawtNoBacklash = s.alfawt;
            }))
            return;
        // Marks the current coefficients as the zero-backlash ones, so that validateBacklash saves
        // them when a backlash is next entered.
        s.noBacklashBase = true;
        m_backlashStrip->hide();
        if (internal) {
            // The cutter's tip radius follows the internal wheel's root radius, so the three
            // values are cleared together.
            s.rof2 = s.rhoA0 = s.rhoA0mm = 0;
            setFieldText(13, "0");
        } else {
            wheelRadiusLimit();
            if (!core([&] { s.rof2 = toolRhoMax(s.ha1 + s.c1, s.alfan); }))
                return;
            // The wheel's standard root radius is the largest one it gets back.
            if (s.rof2 > 0.38)
                s.rof2 = 0.38;
            setFieldText(13, formatFixed(s.rof2, 6, 4));
        }
    }
    // wheelRadiusLimit reports nothing back, so a failure in it has to be looked for here.
    if (m_actionAborted)
        return;

    // z2 is negative for an internal wheel, hence the absolute value: 40 drawn teeth with z2 = -35
    // become 35.
    if (s.wheelTeethDrawn > std::fabs(s.z2)) {
        s.wheelTeethDrawn = wholePart<std::int32_t>(std::fabs(s.z2));
        setFieldText(20, std::to_string(s.wheelTeethDrawn));
    }
    s.da1Given = s.da2Given = false;
    if (!core([&] { computeContactRatio(s); }))
        return;
    if (internal)
        s.chamferOn2 = false;
    // The rack-type tool of the wheel applies to an external wheel; an internal one is cut by the
    // shaper cutter, so its tool controls are hidden.
    m_hooks->setWheelToolVisible(!internal);
    m_inputError = 0;
}

void MainWindow::validateAmc(int n, const std::string& text)
{
    GearPairState& s = m_state;
    const ParsedNumber p = parseNumber(text);
    if (!p.ok())
        return refuse(n, n == 4 ? "Invalid input of Addendum Modification Coefficient x1."
                                : "Invalid input of Addendum Modification Coefficient x2.");
    double& typed = n == 4 ? s.x1 : s.x2;
    // The partner coefficient moves only under the two methods that keep the sum. With
    // backlashShift set and xsum = 0.5, typing x1 = 0.3 makes x2 = 0.2; with neither method it
    // keeps its value.
    double& other = n == 4 ? s.x2 : s.x1;
    typed = p.value;

    bool beyondCritical = false;
    if (!core([&] {
            criticalAmcSum(s);
            // A backlash method that keeps the sum moves the other coefficient.
            if (s.backlashExtraAmc)
                other = s.x1Backlash + s.x2Backlash - typed;
            else if (s.backlashShift)
                other = s.xsum - typed;
            const double sum = s.x1 + s.x2;
            // The critical sum is an upper bound for an internal pair and a lower bound for an
            // external one, with a tolerance of 1e-5. For an external pair with xlim = -0.5, a sum
            // of -0.500005 passes and -0.5001 is refused.
            beyondCritical = s.gearKind == 2 ? sum >= s.xlim + 1e-5 : sum <= s.xlim - 1e-5;
        }))
        return;
    if (beyondCritical) {
        const std::string limit = formatFixed(s.xlim, 8, 5) + ") - negative pressure angle.";
        const std::string start = "Sum of Addendum Modification Coefficients x1+x2 is ";
        if (n == 4)
            return refuse(n, start + (s.gearKind == 2 ? "equal or greater" : "equal or less")
                                 + " than critical (xlim = " + limit);
        return refuse(n, start + (s.gearKind == 2 ? "greater" : "less") + " than critical (xlim = " + limit);
    }

    s.da1Given = s.da2Given = false;
    if (n == 4) {
        // The other field is rewritten because its coefficient may have been moved to keep the
        // sum.
        setFieldText(5, formatFixed(s.x2, 6, 4));
        // While a backlash is in force the saved x1 stays untouched, since returnToZeroBacklash
        // needs the value from before the backlash.
        if (s.noBacklashBase)
            s.x1NoBacklash = s.x1;
    } else {
        s.x0limWarned = false;
        setFieldText(4, formatFixed(s.x1, 6, 4));
        s.x2NoBacklash = s.x2;
    }
    m_inputError = 0;
}

void MainWindow::validateAngle(int n)
{
    GearPairState& s = m_state;
    QString text = field(n)->text();
    // Leaving an angle field as it was entered reads nothing.
    if (text == m_angleTextAtEntry)
        return;
    const QString degreeSign = QStringLiteral("°");
    // The sign is only decoration in decimal mode: it is cut off for parsing and put back once the
    // number is accepted, so "12.5°" is read as 12.5.
    if (!s.dmsMode && text.endsWith(degreeSign)) {
        text.chop(degreeSign.size());
        field(n)->setText(text);
    }

    const char* message = n == 6   ? "Invalid input of the helix angle beta at reference cylinder. \r"
                                     "It must be given in decimal form."
                          : n == 7 ? "Invalid input of the rack flank angle alfan. \r"
                                     "It must be given in decimal form."
                                   : "Invalid input of pinion rotation angle";
    double& degrees = n == 6 ? s.betaDeg : n == 7 ? s.alfanDeg : s.omegaDeg;
    const ParsedNumber p = parseNumber(text.toStdString());
    if (!p.ok())
        return refuse(n, message);
    degrees = p.value;
    // A helix angle of 0 is a spur gear and is accepted; the flank angle and the rotation angle
    // must be above zero.
    if (n == 6 ? degrees < 0 : !(degrees > 0))
        return refuse(n, message);

    if (s.dmsMode) {
        // Typed as D.MMSS: minutes and seconds must be below 60.
        if (!core([&] { parseDmsNumber(s, m_reporter, degrees); }))
            return;
        // The error flag is consumed here so that it cannot fail the next entry. The field is then
        // held like a refused one, without a second message, because parseDmsNumber was given the
        // reporter.
        if (s.dmsError) {
            s.dmsError = false;
            setFocusQuietly(field(n));
            m_enteredField = n;
            m_inputError = 1;
            return;
        }
        // From here the angle is in decimal degrees: 20.3015 typed as 20 degrees, 30 minutes and
        // 15 seconds is 20.50417.
        degrees = s.dmsDegrees;
        showAngles();
    } else {
        field(n)->setText(text + degreeSign);
    }

    // The calculation works with radians and the picture with tooth pitches, so the derived value
    // is renewed with each accepted angle. For z1 = 20, a rotation of 18 degrees is 18 * 20 / 360
    // = 1 pitch.
    if (!core([&] {
            if (n == 6)
                s.beta = s.betaDeg * kDegree;
            else if (n == 7)
                s.alfan = s.alfanDeg * kDegree;
            else
                s.omegaPitches = s.omegaDeg * s.z1 / 360;
        }))
        return;
    // Turning the pinion leaves its shape alone, so typed tip diameters survive a change of field
    // 16.
    if (n != 16)
        s.da1Given = s.da2Given = false;
    // Taken after the field has its final text, sign included, so that leaving it again unchanged
    // matches the test at the top and reads nothing.
    m_angleTextAtEntry = field(n)->text();
    m_inputError = 0;
}

void MainWindow::validateWholeNumber(int n, const std::string& text)
{
    GearPairState& s = m_state;
    const char* message = n == 17   ? "Invalid input of number of elements for fillet design"
                          : n == 18 ? "Invalid input of number of elements for involute design"
                          : n == 19 ? "Invalid input of number of teeth of pinion for drawing"
                                    : "Invalid input of number of teeth of wheel for drawing";
    const ParsedNumber p = parseWholeNumber(text);
    if (!p.ok())
        return refuse(n, message);
    const double v = p.value;

    if (n == 17 || n == 18) {
        // Stored within the field's 16 bits, so that 65538 cannot pass as 2.
        (n == 17 ? s.filletPoints : s.involutePoints) = wholePart<std::uint16_t>(v);
        // The range is tested on the typed number, not on the stored one, which may have been cut
        // to fit.
        if (v < 2 || v > 200)
            return refuse(n, message);
        if (n == 17)
            s.filletPointsReduced = reducedCount(s.filletPoints);
        else
            s.involutePointsReduced = reducedCount(s.involutePoints);
        // The stored flank points were made for the old counts and must not be reused.
        clearStoredPoints();
    } else if (n == 19) {
        s.pinionTeethDrawn = wholePart<std::int32_t>(v);
        if (v < 0)
            return refuse(n, message);
        if (s.pinionTeethDrawn > s.z1) {
            s.pinionTeethDrawn = wholePart<std::int32_t>(s.z1);
            setFieldText(19, std::to_string(s.pinionTeethDrawn));
        }
        // Uses the count after it was limited, and divides by 2.0 to keep the half: 5 teeth give
        // 2.5.
        s.pinionPosition = s.pinionTeethDrawn / 2.0;
    } else {
        s.wheelTeethDrawn = wholePart<std::int32_t>(v);
        if (v < 0)
            return refuse(n, message);
        if (s.wheelTeethDrawn > std::fabs(s.z2)) {
            s.wheelTeethDrawn = wholePart<std::int32_t>(std::fabs(s.z2));
            setFieldText(20, std::to_string(s.wheelTeethDrawn));
        }
        // The wheel's count writes the same pinionPosition as the pinion's, so of these two fields
        // the one accepted last decides it. Here 4 teeth give 2.5.
        s.pinionPosition = s.wheelTeethDrawn / 2.0 + 0.5;
    }
    m_inputError = 0;
}

void MainWindow::validateBacklash(const std::string& text)
{
    GearPairState& s = m_state;
    constexpr const char* message = "Invalid input of normal backlash";
    const ParsedNumber p = parseNumber(text);
    if (!p.ok())
        return refuse(21, message);
    s.jn = p.value;
    if (s.jn < 0)
        return refuse(21, message);

    if (s.jn > 1e-7) {
        // The zero-backlash values are saved only on the step away from zero. A second backlash
        // entered on top finds the flag down and cannot overwrite them with shifted values.
        if (s.noBacklashBase) {
            s.xsumNoBacklash = s.xsum;
            s.x1NoBacklash = s.x1;
            s.x2NoBacklash = s.x2;
            s.awNoBacklash = s.aw;
        }
        s.noBacklashBase = false;
        // The pair is solved with the new backlash before the dialog opens on it.
        if (!core([&] {
                recomputePair(s, m_reporter);
                computeContactRatio(s);
            }))
            return;
        // The dialog can set jn back to 0, which is why the zero test further down reads jn again
        // and is not an else branch.
        m_hooks->showBacklashDialog();
        raise();
        activateWindow();
    }
    // Typed as 0, or set to 0 in the backlash dialog.
    if (s.jn < 1e-9)
        returnToZeroBacklash(true);
    if (!m_actionAborted)
        m_inputError = 0;
}

void MainWindow::pinionRadiusLimit()
{
    GearPairState& s = m_state;
    double limit = 0;
    if (!core([&] { limit = toolRhoMax(s.ha2 + s.c2, s.alfan); }))
        return;
    if (s.rof1 > limit || s.rof1 < 0) {
        s.rof1 = limit;
        setFieldText(12, formatFixed(s.rof1, 6, 4));
    }
}

void MainWindow::wheelRadiusLimit()
{
    GearPairState& s = m_state;
    double limit = 0;
    if (!core([&] { limit = toolRhoMax(s.ha1 + s.c1, s.alfan); }))
        return;
    if (s.rof2 > limit || s.rof2 < 0) {
        s.rof2 = limit;
        setFieldText(13, formatFixed(s.rof2, 6, 4));
    }
}

// Carries the wheel's root radius over to the cutter and solves the pair again. It also ends the
// full-round tip, so callers that want to keep that tip must not call it.
void MainWindow::synchroniseCutter()
{
    GearPairState& s = m_state;
    // The cutter's tip radius is the internal wheel's root radius.
    if (!core([&] {
            s.rhoA0 = s.rof2;
            // rhoA0 is a proportion of the module: 0.3 with mn = 4 is 1.2 mm.
            s.rhoA0mm = s.rof2 * s.mn;
            s.rhoA0Saved = s.rhoA0;
        }))
        return;
    s.fullRoundTip = false;
    m_hooks->setFullRoundTipChecked(false);
    if (!core([&] {
            // Taken back from the saved copy, so that nothing done to rhoA0 while the full-round
            // box was being unchecked remains.
            s.rhoA0 = s.rhoA0Saved;
            s.rhoA0mm = s.rhoA0 * s.mn;
            computeTipRounding(s, m_reporter);
            s.x0limWarned = s.xlimWarnedInternal = false;
            recomputePair(s, m_reporter);
        }))
        return;
    m_hooks->refreshCutterDialog();
}

// Restores the coefficients saved before the backlash, resets the backlash choices and solves the
// mesh. With complete set it also recomputes the pair and shows the tip diameters; applyInputSteps
// passes false because it does that work itself afterwards.
void MainWindow::returnToZeroBacklash(bool complete)
{
    GearPairState& s = m_state;
    s.jn = 0;
    setFieldText(21, "0");
    s.backlashAngle1 = s.backlashAngle2 = 0;
    // Has to come before solveMesh, which would otherwise work on the coefficients shifted by the
    // backlash.
    s.x1 = s.x1NoBacklash;
    s.x2 = s.x2NoBacklash;
    setFieldText(4, formatFixed(s.x1, 6, 4));
    setFieldText(5, formatFixed(s.x2, 6, 4));
    s.backlashDirect = true;
    s.backlashShift = s.backlashExtraAmc = false;
    s.regrindInvolute = false;
    s.weakenBoth = true;
    s.weakenPinion = s.weakenWheel = false;
    m_hooks->checkDefaultBacklashChoices();
    if (!core([&] {
            solveMesh(s, m_reporter);
            s.ad = (s.z1 + s.z2) * s.mn / (2 * std::cos(s.beta));
            s.a = s.awNoBacklash = s.aShift = s.aNoBacklash = s.aw;
            s.alfawtNoBacklash = s.alfawt;
        }))
        return;
    s.noBacklashBase = true;
    m_backlashStrip->hide();
    if (!complete)
        return;
    if (!core([&] {
            recomputePair(s, m_reporter);
            computeContactRatio(s);
        }))
        return;
    showTipDiameters();
}

void MainWindow::applyInput()
{
    // The flag of an earlier abort must be lowered first, or the checks inside the steps would
    // stop this run too.
    m_actionAborted = false;
    applyInputSteps();
}

void MainWindow::applyInputSteps()
{
    GearPairState& s = m_state;
    // Nothing can be solved until x2 (or x1) is corrected.
    if (!amcSumGuard())
        return;

    if (isBasicGeometryInput(m_activeInput)) {
        returnToZeroBacklash(false);
        clearStoredPoints();
    }
    if (!core([&] { recomputePair(s, m_reporter); }))
        return;
    if (s.gearKind == 2) {
        // A full-round tip has its own radius, and synchroniseCutter would replace it with rof2
        // and switch the option off.
        if (!s.fullRoundTip)
            synchroniseCutter();
        m_hooks->refreshCutterDialog();
    }
    if (m_actionAborted)
        return;
    // Fields 14 and 15 are left out, so a tip diameter just typed keeps the text the user gave it.
    if ((m_activeInput >= 1 && m_activeInput <= 11) || m_activeInput == 21)
        showTipDiameters();
    // With the direct method the centre distance in use is the solved one; the other methods keep
    // their own a and alfawtActual. This precedes the labels, which read both.
    if (s.backlashDirect) {
        s.a = s.aw;
        s.alfawtActual = s.alfawt;
    }
    if (m_hooks->startPositionVisible())
        m_hooks->refreshStartPosition();
    if (!core([&] { computeContactRatio(s); }))
        return;
    writeResultLabels();
    requestRepaint();
    // Inputs 16 to 20 only turn the pinion or change how the pair is drawn, so a zone on display
    // can stay. The other inputs change the pair and switch it off.
    if (m_activeInput < 16 || m_activeInput == 21) {
        s.showZone = false;
        m_hooks->uncheckShowZone();
    }
}

void MainWindow::writeResultLabels()
{
    const GearPairState& s = m_state;
    m_centreDistanceLabel->setText(QString::fromStdString("a   = " + formatFixed(s.a, 6, 4) + " [mm]"));
    m_contactRatioLabel->setText(QString::fromStdString("= " + formatFixed(s.epsilonAlfa, 6, 4)));
    std::string alfawtText;
    if (s.dmsMode) {
        core([&] {
            // The split parts go into the state, where dmsLabelText picks them up, so the order of
            // the two calls matters. m_state is passed because s is const here.
            splitDms(m_state, s.alfawtActual / kDegree);
            alfawtText = dmsLabelText(s);
        });
    } else {
        alfawtText = "= " + formatFixed(s.alfawtActual / kDegree, 6, 4) + " [°]";
    }
    m_workingAngleLabel->setText(QString::fromStdString(alfawtText));
    // Setting a text does not resize a label placed by hand, so each one is fitted to its new
    // text.
    for (QLabel* l : {m_centreDistanceLabel, m_workingAngleLabel, m_contactRatioLabel})
        l->adjustSize();
}

void MainWindow::showAngles()
{
    const StartPositionAngles start = m_hooks->startPositionAngles();
    AngleDisplays d;
    // All the texts are built before any is written, so a failure leaves every angle field in its
    // former notation rather than a mixture.
    if (!core([&] { d = m_state.dmsMode ? showAnglesDms(m_state, start) : showAnglesDecimal(m_state, start); }))
        return;
    setFieldText(6, d.helixAngle);
    setFieldText(7, d.flankAngle);
    setFieldText(16, d.rotationStep);
    m_workingAngleLabel->setText(QString::fromStdString(d.workingPressureAngle));
    m_workingAngleLabel->adjustSize();
    m_hooks->showDialogAngles(d);
}

}  // namespace trovana
