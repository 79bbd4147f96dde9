/*
 * Lets the user set a backlash in one of three ways: by thinning the teeth, by an extra sum of the
 * shift coefficients, or by moving the centre distance. An accepted entry in one field recomputes
 * the values tied to it in the pair state and rewrites the other fields that depend on it. The
 * form records the text it writes into a field, and a field still showing that text is not read
 * back. "Ok" and the Escape key build the pair from the accepted values, while the "Esc" button
 * resets the backlash.
 */
#include "forms/backlash_dialog_form.h"

#include "model/involute.h"
#include "model/number_format.h"
#include "pair/backlash.h"
#include "pair/contact_ratio.h"
#include "pair/pair_geometry.h"

namespace trovana {

namespace {

constexpr const char* kInvalidNumber = "Invalid format of the number.";
// Slack around the critical sum, so that a sum typed at the limit as the message shows it, with 5
// decimals, is not refused for its rounding.
constexpr double kSumTolerance = 1e-5;

// Centre distances and sums are shown with 6 decimals, the backlash with 3,
// the coefficients and the zero-backlash centre distance with 4.
std::string lengthText(double v) { return formatFixed(v, 8, 6); }
std::string backlashText(double jn) { return formatFixed(jn, 4, 3); }
std::string factorText(double v) { return formatFixed(v, 6, 4); }

BacklashControl methodButton(BacklashMethod method)
{
    switch (method) {
    case BacklashMethod::Direct: return BacklashControl::DirectMethod;
    case BacklashMethod::ExtraAmc: return BacklashControl::ExtraAmcMethod;
    case BacklashMethod::Shift: return BacklashControl::ShiftMethod;
    }
    // Reached only by a value outside the enumeration; the switch covers each named method.
    return BacklashControl::DirectMethod;
}

}  // namespace

BacklashDialogForm::BacklashDialogForm(MainWindowForm& main, MainWindowView& mainView, BacklashDialogView& view,
                                       Reporter& reporter)
    : m_state(main.state())
    , m_main(main)
    , m_mainView(mainView)
    , m_view(view)
    , m_reporter(reporter)
{
}

void BacklashDialogForm::create()
{
    // Both fields start locked. showMethodControls() later opens the one that belongs to the
    // method in force.
    m_view.setFieldEnabled(BacklashField::CentreDistance, false);
    m_view.setFieldEnabled(BacklashField::Sum, false);
    m_view.setControlVisible(BacklashControl::TechnologyGroup, true);
    chooseTechnology(ThinningTechnology::WidenedCutter);
}

void BacklashDialogForm::show()
{
    GearPairState& s = m_state;
    UserAction action(m_main.actions());
    showTechnologySketch();
    m_view.setControlVisible(BacklashControl::TechnologyGroup, true);
    chooseTechnology(s.design.backlash.technology);

    if (s.design.backlash.method == BacklashMethod::Direct) {
        // Each branch passes the method already in force, so takeMethod() skips its reset and the
        // stored backlash survives the opening of the dialog.
        takeMethod(action, BacklashMethod::Direct, ShiftStart::FromBacklash);
        showCentreDistanceForSum(action, s.results.pair.xsum);
        writeField(BacklashField::CentreDistance, lengthText(s.results.mesh.aw));
        writeField(BacklashField::Sum, lengthText(s.results.pair.xsum));
    } else if (s.design.backlash.method == BacklashMethod::ExtraAmc) {
        // The backlash typed into the main window gives the sum.
        const double storedSum = s.design.backlash.xsumBacklash;
        // This call replaces xsumBacklash by the sum derived from jn, which is why the stored sum
        // is saved first.
        takeMethod(action, BacklashMethod::ExtraAmc, ShiftStart::FromBacklash);
        if (!action.runGuardedStep([&] { solveMesh(s.design, s.results, m_reporter); }))
            return;
        if (!showCentreDistanceForSum(action, s.design.backlash.xsumBacklash)) {
            // No mesh has the sum that backlash needs: the one of the stored
            // sum stands.
            s.design.backlash.xsumBacklash = storedSum;
            // Here jn follows from the sum, the reverse of the path above. The angles are set
            // again after it because jn has changed.
            action.runGuardedStep([&] {
                s.design.backlash.jn = backlashFromSum(s.design, s.results);
                setDegenerateAngles(s.design, s.results.mesh, s.results.backlash);
            });
            showCentreDistanceForSum(action, s.design.backlash.xsumBacklash);
            showBacklash();
        }
        writeField(BacklashField::Sum, lengthText(s.design.backlash.xsumBacklash));
        // Has to wait until the sum is final, since it halves whatever xsumBacklash holds: the
        // derived sum or the restored one.
        proposeHalfSums();
        writeField(BacklashField::CentreDistance, lengthText(s.results.mesh.aw));
    } else {
        // The backlash typed into the main window wins over the one of the
        // shifted centre distance stored from before.
        takeMethod(action, BacklashMethod::Shift, ShiftStart::FromBacklash);
        bool shifted = false;
        // Goes from jn to the shifted centre distance. This is the step for which FromBacklash was
        // passed above: takeMethod() must not replace jn before it is used here.
        if (!action.runGuardedStep([&] { shifted = shiftFromBacklash(s.design, s.results, m_reporter); }))
            return;
        showCentreDistanceForSum(action, s.results.pair.xsum);
        writeField(BacklashField::Sum, lengthText(s.results.pair.xsum));
        writeField(BacklashField::CentreDistance, lengthText(s.design.backlash.aShift));
        if (!shifted) {
            // No shifted mesh has that backlash: the one of the stored
            // centre distance stands.
            action.runGuardedStep([&] { backlashFromShift(s.design, s.results, m_reporter, s.design.backlash.jn); });
            showBacklash();
        }
    }
    // Written after the branches because two of them may have replaced jn by the value that fits
    // the stored sum or centre distance.
    writeField(BacklashField::Backlash, backlashText(s.design.backlash.jn));
}

// --- the radio buttons ---

void BacklashDialogForm::chooseMethod(BacklashMethod method)
{
    UserAction action(m_main.actions());
    // For the shift method this start computes jn from the design's aShift. The other two methods
    // do not look at it.
    takeMethod(action, method, ShiftStart::FromCentreDistance);
}

void BacklashDialogForm::takeMethod(UserAction& action, BacklashMethod method, ShiftStart start)
{
    GearPairState& s = m_state;
    // A new method starts from zero backlash.
    if (s.design.backlash.method != method)
        resetBacklash(action);
    // Stored only after the comparison above; set earlier, a change of method would go unnoticed
    // and the old backlash would be carried over.
    s.design.backlash.method = method;
    m_view.setChecked(methodButton(method), true);
    showMethodControls(method);
    action.runGuardedStep([&] { setDegenerateAngles(s.design, s.results.mesh, s.results.backlash); });

    switch (method) {
    case BacklashMethod::Direct:
        s.results.backlash.noBacklashBase = true;
        break;
    case BacklashMethod::ExtraAmc:
        if (!action.runGuardedStep([&] { s.design.backlash.xsumBacklash = sumFromBacklash(s.design, s.results); }))
            return;
        // The sum is shown and halved before the centre distance is sought, so the fields follow
        // the sum even when no mesh reaches it. show() then checks for that case itself.
        writeField(BacklashField::Sum, lengthText(s.design.backlash.xsumBacklash));
        proposeHalfSums();
        showCentreDistanceForSum(action, s.design.backlash.xsumBacklash);
        // Set last: when the guarded step above fails, the method returns with this flag as it
        // was.
        s.results.backlash.noBacklashBase = false;
        break;
    case BacklashMethod::Shift:
        // Under FromBacklash the first condition is false and backlashFromShift() is not called,
        // so the jn that show() turns into a centre distance afterwards is still the one typed
        // into the main window.
        if (start == ShiftStart::FromCentreDistance
            && !action.runGuardedStep([&] { backlashFromShift(s.design, s.results, m_reporter, s.design.backlash.jn); }))
            return;
        showCentreDistanceForSum(action, s.results.pair.xsum);
        s.results.backlash.noBacklashBase = false;
        break;
    }
}

void BacklashDialogForm::chooseThinnedGear(ThinnedGear gear)
{
    GearPairState& s = m_state;
    s.design.backlash.thinned = gear;
    m_view.setChecked(gear == ThinnedGear::Both     ? BacklashControl::WeakenBoth
                      : gear == ThinnedGear::Pinion ? BacklashControl::WeakenPinion
                                                    : BacklashControl::WeakenWheel,
                      true);
}

void BacklashDialogForm::chooseTechnology(ThinningTechnology technology)
{
    m_state.design.backlash.technology = technology;
    m_view.setChecked(
        technology == ThinningTechnology::Regrinding ? BacklashControl::RegrindInvolute : BacklashControl::WidenCutter,
        true);
    showTechnologySketch();
}

void BacklashDialogForm::checkZeroBacklashChoices()
{
    // Goes through the two choosers rather than the buttons alone, so the design and what the
    // dialog shows change together.
    chooseThinnedGear(ThinnedGear::Both);
    chooseTechnology(ThinningTechnology::WidenedCutter);
}

void BacklashDialogForm::showTechnologySketch()
{
    const bool regrinding = m_state.design.backlash.technology == ThinningTechnology::Regrinding;
    // The two sketches get opposite visibility, so exactly one of them is shown.
    m_view.setControlVisible(BacklashControl::CutterSketch, !regrinding);
    m_view.setControlVisible(BacklashControl::RegrindSketch, regrinding);
}

void BacklashDialogForm::showMethodControls(BacklashMethod method)
{
    const bool direct = method == BacklashMethod::Direct;
    if (direct) {
        showTechnologySketch();
    } else {
        // showTechnologySketch() would show one sketch in any case, so both are hidden by hand
        // when the technology does not apply.
        m_view.setControlVisible(BacklashControl::CutterSketch, false);
        m_view.setControlVisible(BacklashControl::RegrindSketch, false);
    }
    m_view.setControlVisible(BacklashControl::DirectGroup, direct);
    m_view.setControlVisible(BacklashControl::TechnologyGroup, direct);
    // At most one of these two fields is open: the centre distance for the shift, the sum for the
    // extra coefficients, neither for the direct method. The backlash field is left as it is,
    // since it can be typed under each method.
    m_view.setFieldEnabled(BacklashField::CentreDistance, method == BacklashMethod::Shift);
    m_view.setFieldEnabled(BacklashField::Sum, method == BacklashMethod::ExtraAmc);
    // Under the other two methods x1 + x2 stays as it is.
    m_mainView.setControlVisible(MainControl::BacklashStrip, !direct);
}

// --- the fields ---

bool BacklashDialogForm::leaveField(BacklashField field)
{
    // The focus is on its way to "Esc": nothing is read.
    if (m_main.backlashEscPressed())
        return true;
    // A field still showing what the dialog wrote holds the value in force;
    // reading back its rounded text would move the others.
    if (showsWrittenValue(field))
        return true;
    UserAction action(m_main.actions());
    // The reader's result is passed on: true when the entry was taken, false when it was refused
    // or a step failed.
    switch (field) {
    case BacklashField::CentreDistance:
        return readCentreDistance(action);
    case BacklashField::Sum:
        return readSum(action);
    case BacklashField::Backlash:
        return readBacklash(action);
    }
    return true;
}

// Enter reads the field just as leaving it does. The result is not needed, because a refusal has
// already been reported and the focus put back.
void BacklashDialogForm::fieldEnterPressed(BacklashField field) { leaveField(field); }

// Always returns false, so that a reader can report, return the focus and fail in one statement.
// The readers call it before they change anything in the design.
bool BacklashDialogForm::refuse(BacklashField field, const std::string& message)
{
    m_reporter.error(message);
    m_view.focusFieldQuietly(field);
    return false;
}

bool BacklashDialogForm::readCentreDistance(UserAction& action)
{
    GearPairState& s = m_state;
    const ParsedNumber p = parseNumber(m_view.fieldText(BacklashField::CentreDistance));
    if (!p.ok())
        return refuse(BacklashField::CentreDistance, kInvalidNumber);
    // A centre distance no mesh reaches leaves the shifted pair as it was.
    const double previous = s.design.backlash.aShift;
    // The new distance has to be in the design before the step below, because backlashFromShift()
    // gets its input through the design.
    s.design.backlash.aShift = p.value;
    // Stays false when the guarded step breaks off before the assignment, so a failed step and an
    // unreachable distance take the same way back.
    bool reached = false;
    action.runGuardedStep([&] {
        setDegenerateAngles(s.design, s.results.mesh, s.results.backlash);
        reached = backlashFromShift(s.design, s.results, m_reporter, s.design.backlash.jn);
    });
    if (!reached) {
        s.design.backlash.aShift = previous;
        m_view.focusFieldQuietly(BacklashField::CentreDistance);
        return false;
    }
    // The centre distance field keeps the user's own text, which is not recorded as written, so
    // okClicked() reads it once more.
    showBacklash();
    showCentreDistanceForSum(action, s.results.pair.xsum);
    return true;
}

bool BacklashDialogForm::readSum(UserAction& action)
{
    GearPairState& s = m_state;
    const ParsedNumber p = parseNumber(m_view.fieldText(BacklashField::Sum));
    if (!p.ok())
        return refuse(BacklashField::Sum, kInvalidNumber);
    const double sum = p.value;
    // The limit is computed afresh first, since the comparisons and the message below both use it.
    if (!action.runGuardedStep([&] { s.results.mesh.xlim = criticalAmcSum(s.design); }))
        return false;
    const std::string beyondCritical
        = "Impossible sum of Addendum Modification Coefficients x1+x2  (xlim = " + formatLimit(s.results.mesh.xlim, 8, 5) + ")";
    // A sum above the zero-backlash one would be a negative backlash, for an
    // internal pair as well.
    const std::string negativeBacklash
        = "It is impossible to input sum of AMC x1+x2 for negative zero-backlash  (xlim= "
        + formatFixed(s.results.pair.xsum, 8, 5) + ")";
    // For an external pair the limit is a lower one. With xlim = -1, a sum of -1.000005 passes and
    // -1.00002 is refused.
    if (!s.design.internal() && sum <= s.results.mesh.xlim - kSumTolerance)
        return refuse(BacklashField::Sum, beyondCritical);
    // For an internal pair the same limit is an upper one. With xlim = 0.5, a sum of 0.500005
    // passes and 0.50002 is refused.
    if (s.design.internal() && sum >= s.results.mesh.xlim + kSumTolerance)
        return refuse(BacklashField::Sum, beyondCritical);
    // No tolerance here: with xsum = 0.4, a sum of 0.4 is accepted and 0.41 is refused.
    if (sum > s.results.pair.xsum)
        return refuse(BacklashField::Sum, negativeBacklash);
    // The fixed range comes last, so a sum that also breaks one of the limits above gets the
    // message about that limit. Both ends, -15 and 10, are accepted.
    if (sum < -15 || sum > 10)
        return refuse(BacklashField::Sum, "Sum of Addendum Modification Coefficients x1+x2 must lay from -15 to 10");

    // Stored before the step because backlashFromSum() finds the sum in the design.
    s.design.backlash.xsumBacklash = sum;
    if (!action.runGuardedStep([&] {
            s.design.backlash.jn = backlashFromSum(s.design, s.results);
            setDegenerateAngles(s.design, s.results.mesh, s.results.backlash);
        }))
        return false;
    showBacklash();
    showCentreDistanceForSum(action, s.design.backlash.xsumBacklash);
    proposeHalfSums();
    return true;
}

bool BacklashDialogForm::readBacklash(UserAction& action)
{
    GearPairState& s = m_state;
    const ParsedNumber p = parseNumber(m_view.fieldText(BacklashField::Backlash));
    if (!p.ok())
        return refuse(BacklashField::Backlash, kInvalidNumber);
    // Zero passes; only values below it are refused.
    if (p.value < 0)
        return refuse(BacklashField::Backlash, "Backlash must be positive.");
    if (backlashAboveModule(p.value, s.design.mn))
        return refuse(BacklashField::Backlash, kBacklashAboveModule);

    // Kept for both ways back below: jn is overwritten before it is known whether a mesh can have
    // this backlash.
    const double previous = s.design.backlash.jn;
    s.design.backlash.jn = p.value;
    if (!action.runGuardedStep([&] { setDegenerateAngles(s.design, s.results.mesh, s.results.backlash); }))
        return false;
    // Under the direct method neither branch runs: jn and the angles change, while the sum and the
    // centre distance stay as they are.
    if (s.design.backlash.method == BacklashMethod::ExtraAmc) {
        const double previousSum = s.design.backlash.xsumBacklash;
        // The mesh is solved first because sumFromBacklash() works from the results that
        // solveMesh() is given to fill.
        if (!action.runGuardedStep([&] {
                solveMesh(s.design, s.results, m_reporter);
                s.design.backlash.xsumBacklash = sumFromBacklash(s.design, s.results);
            }))
            return false;
        if (!showCentreDistanceForSum(action, s.design.backlash.xsumBacklash)) {
            // No mesh has the sum this backlash needs: the pair stays.
            s.design.backlash.jn = previous;
            s.design.backlash.xsumBacklash = previousSum;
            // The angles and the zero-backlash centre distance are computed again from the
            // restored values. The failed attempt has already rewritten the label of that
            // distance, so leaving this out would keep its text on the screen.
            action.runGuardedStep([&] { setDegenerateAngles(s.design, s.results.mesh, s.results.backlash); });
            showCentreDistanceForSum(action, s.design.backlash.xsumBacklash);
            m_view.focusFieldQuietly(BacklashField::Backlash);
            return false;
        }
        writeField(BacklashField::Sum, lengthText(s.design.backlash.xsumBacklash));
        writeField(BacklashField::CentreDistance, lengthText(s.results.mesh.aw));
        proposeHalfSums();
    } else if (s.design.backlash.method == BacklashMethod::Shift) {
        bool shifted = false;
        // The result of the step is not tested, because shifted stays false when it fails and the
        // check below then puts jn back.
        action.runGuardedStep([&] { shifted = shiftFromBacklash(s.design, s.results, m_reporter); });
        if (!shifted) {
            // No shifted mesh has that backlash: the shifted pair stays.
            s.design.backlash.jn = previous;
            m_view.focusFieldQuietly(BacklashField::Backlash);
            return false;
        }
        showCentreDistanceForSum(action, s.results.pair.xsum);
        writeField(BacklashField::Sum, lengthText(s.results.pair.xsum));
        writeField(BacklashField::CentreDistance, lengthText(s.design.backlash.aShift));
    }
    // Only the main window gets the formatted value; the dialog's field keeps what was typed. An
    // entry of 0.1 appears there as 0.100.
    m_mainView.setFieldText(Field::Backlash, backlashText(s.design.backlash.jn));
    return true;
}

// --- what the fields show ---

void BacklashDialogForm::writeField(BacklashField field, const std::string& text)
{
    // The record and the field get the same text. A field set through m_view directly would look
    // as if the user had typed into it and would be read on leaving.
    m_writtenTexts[static_cast<std::size_t>(field)] = text;
    m_view.setFieldText(field, text);
}

// Compares texts, not numbers. With jn = 0.12345 the field shows 0.123; while that text stands, jn
// keeps its full value. Changing 0.120 to 0.12 counts as typing, and the field is read.
bool BacklashDialogForm::showsWrittenValue(BacklashField field) const
{
    return m_view.fieldText(field) == m_writtenTexts[static_cast<std::size_t>(field)];
}

void BacklashDialogForm::showBacklash()
{
    // Goes through writeField(), so that a backlash computed from a sum or a centre distance
    // counts as written and is not read back in its rounded form.
    writeField(BacklashField::Backlash, backlashText(m_state.design.backlash.jn));
    m_mainView.setFieldText(Field::Backlash, backlashText(m_state.design.backlash.jn));
}

// Returns false both when no mesh has the sum and when the step fails; callers that can go back
// use this to restore the earlier values. The label is rewritten in either case, with whatever
// aNoBacklash then holds.
bool BacklashDialogForm::showCentreDistanceForSum(UserAction& action, double sum)
{
    bool reached = false;
    action.runGuardedStep([&] { reached = centreDistanceForSum(m_state.design, m_state.results, m_reporter, sum); });
    m_view.setControlText(BacklashControl::CentreDistanceWithoutBacklash, factorText(m_state.results.backlash.aNoBacklash));
    return reached;
}

// Splits the sum equally: -0.3 gives -0.15 for each gear. The halves go into the results and the
// main window's fields only; the design's own coefficients stay until buildPairWithMethod() copies
// them.
void BacklashDialogForm::proposeHalfSums()
{
    GearPairState& s = m_state;
    s.results.backlash.xBacklash[Gear::Pinion] = s.design.backlash.xsumBacklash / 2;
    s.results.backlash.xBacklash[Gear::Wheel] = s.results.backlash.xBacklash[Gear::Pinion];
    for (Gear gear : kBothGears)
        m_mainView.setFieldText(gearField(GearInput::Shift, gear), factorText(s.results.backlash.xBacklash[gear]));
}

void BacklashDialogForm::resetBacklash(UserAction& action)
{
    GearPairState& s = m_state;
    // The qualifier is needed: inside the class, the member of the same name hides the free
    // function.
    action.runGuardedStep([&] { trovana::resetBacklash(s.design, s.results, m_reporter); });
    // The fields are filled again from the state after the reset. The shift fields return to the
    // design's coefficients, which removes any halves proposed before.
    showBacklash();
    writeField(BacklashField::Sum, lengthText(s.results.pair.xsum));
    for (Gear gear : kBothGears)
        m_mainView.setFieldText(gearField(GearInput::Shift, gear), factorText(s.design.gear(gear).x));
    writeField(BacklashField::CentreDistance, lengthText(s.results.mesh.aw));
    m_view.setControlText(BacklashControl::CentreDistanceWithoutBacklash, factorText(s.results.backlash.aNoBacklash));
}

// --- the buttons and keys ---

void BacklashDialogForm::escButtonClicked()
{
    // Lowered first: left up, it would make leaveField() skip each field and the next okClicked()
    // stop without building the pair.
    m_main.setBacklashEscPressed(false);
    m_state.results.backlash.noBacklashBase = true;
    UserAction action(m_main.actions());
    resetBacklash(action);
    m_view.closeDialog(DialogResult::Rejected);
    m_mainView.requestRepaint();
}

void BacklashDialogForm::escapeKeyPressed()
{
    // Closed as it stands: the values accepted in the fields stay, and the
    // pair is built with them as "Ok" builds it, so that the method in force
    // and the centre distance and coefficients of the pair agree.
    m_view.closeDialog(DialogResult::Rejected);
    // Unlike okClicked(), this path reads no field before it builds the pair.
    UserAction action(m_main.actions());
    buildPairWithMethod(action);
}

void BacklashDialogForm::helpClicked() { m_view.showHelpWindow(); }

void BacklashDialogForm::okClicked()
{
    const GearPairState& s = m_state;
    // The mouse went down on "Esc" and came up elsewhere.
    if (m_main.backlashEscPressed()) {
        m_main.setBacklashEscPressed(false);
        m_view.focusFieldQuietly(BacklashField::Backlash);
        return;
    }
    UserAction action(m_main.actions());
    // The centre distance is read before the backlash. When both hold typed text it wins: a
    // successful read writes the backlash field, so the next check finds a written text and skips
    // readBacklash(), which would have replaced the distance.
    if (s.design.backlash.method == BacklashMethod::Shift && !showsWrittenValue(BacklashField::CentreDistance)
        && !readCentreDistance(action))
        return;
    // A backlash typed and not yet read, or one that a sum or a centre
    // distance gave, is held to the same rule as one typed.
    if (!showsWrittenValue(BacklashField::Backlash) && !readBacklash(action))
        return;
    if (backlashAboveModule(s.design.backlash.jn, s.design.mn)) {
        refuse(BacklashField::Backlash, kBacklashAboveModule);
        return;
    }
    m_mainView.focusControlQuietly(MainControl::ZoomButton);
    m_view.closeDialog(DialogResult::Accepted);
    buildPairWithMethod(action);
}

// Makes the outcome of the chosen method the pair's actual mesh. It relies on the values the
// readers or takeMethod() left in the state and reads no field itself.
void BacklashDialogForm::buildPairWithMethod(UserAction& action)
{
    GearPairState& s = m_state;
    // The centre distance and the angle below are picked by the same test, so that both belong to
    // the same mesh: the shifted one for the shift method, the solved one otherwise.
    s.results.mesh.a = (s.design.backlash.method == BacklashMethod::Shift) ? s.design.backlash.aShift : s.results.mesh.aw;
    s.results.mesh.alfawtActual = (s.design.backlash.method == BacklashMethod::Shift) ? s.results.backlash.alfawtShift : s.results.mesh.alfawt;
    if (s.design.backlash.method == BacklashMethod::ExtraAmc) {
        // The proposed coefficients enter the design here. Until now they stood only in the
        // results and in the main window's fields.
        s.design.gear(Gear::Pinion).x = s.results.backlash.xBacklash[Gear::Pinion];
        s.design.gear(Gear::Wheel).x = s.results.backlash.xBacklash[Gear::Wheel];
    }
    // The label keeps the last text that applies.
    if (s.design.backlash.thinned == ThinnedGear::Both)
        m_mainView.setControlText(MainControl::BacklashMethodLabel, "Backlash by weakening of both wheels equally ");
    if (s.design.backlash.thinned == ThinnedGear::Pinion)
        m_mainView.setControlText(MainControl::BacklashMethodLabel, "Backlash by weakening of pinion ");
    if (s.design.backlash.thinned == ThinnedGear::Wheel)
        m_mainView.setControlText(MainControl::BacklashMethodLabel, "Backlash by weakening of wheel ");
    // Comes after the thinning texts so that it replaces them: with ThinnedGear::Both and the
    // shift method, the label ends on the shifting text.
    if (s.design.backlash.method == BacklashMethod::Shift)
        m_mainView.setControlText(MainControl::BacklashMethodLabel, "Backlash by wheels shifting ");
    if (s.design.backlash.method == BacklashMethod::ExtraAmc)
        m_mainView.setControlText(MainControl::BacklashMethodLabel, "Backlash by an extra AMC  ");
    // Last, because it takes the centre distance, angle and coefficients set above.
    action.runGuardedStep([&] { computeContactRatio(s.design, s.results); });
}

}  // namespace trovana
