/*
 * Keeps the dialog's fields and radio buttons in step with the shared GearPairState while the user
 * decides how the pair gets its backlash. A chosen method goes through takeMethod, which sets the
 * method flags; a typed value goes through leaveField to a reader that parses and checks it,
 * stores it and recomputes what depends on it. Calculations run as guarded steps of a UserAction
 * and leave their results in the state. Texts go out through writeField, whose record tells typed
 * input from the dialog's own output. Ok and the Esc key finish in buildPairWithMethod, which
 * copies the chosen values into the pair.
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
// Slack around the critical sum in readSum. The refusal message shows that limit with 5 decimals,
// which can be off by 0.000005, so typing the shown limit back in is still accepted.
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
    return BacklashControl::DirectMethod;
}

// Reads the flags as they stand, so takeMethod has to ask before it rewrites them.
bool inForce(const GearPairState& s, BacklashMethod method)
{
    switch (method) {
    case BacklashMethod::Direct: return s.backlashDirect;
    case BacklashMethod::ExtraAmc: return s.backlashExtraAmc;
    case BacklashMethod::Shift: return s.backlashShift;
    }
    return false;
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
    m_view.setFieldEnabled(kCentreDistanceField, false);
    m_view.setFieldEnabled(kSumField, false);
    m_view.setControlVisible(BacklashControl::TechnologyGroup, true);
    // Also clears regrindInvolute in the shared state, not just the radio button.
    chooseTechnology(ThinningTechnology::WidenedCutter);
}

// Rebuilds the dialog from the state. The method in force is taken again with FromBacklash, so the
// jn from the main window is kept, and the other values are derived from it. When neither the
// direct nor the extra AMC flag is set, shifting is taken; if its own flag is not set either,
// takeMethod resets the backlash first.
void BacklashDialogForm::show()
{
    GearPairState& s = m_state;
    UserAction action(m_main.actions());
    showTechnologySketch();
    m_view.setControlVisible(BacklashControl::TechnologyGroup, true);
    chooseTechnology(s.regrindInvolute ? ThinningTechnology::Regrinding : ThinningTechnology::WidenedCutter);

    if (s.backlashDirect) {
        takeMethod(action, BacklashMethod::Direct, ShiftStart::FromBacklash);
        showCentreDistanceForSum(action, s.xsum);
        writeField(kCentreDistanceField, lengthText(s.aw));
        writeField(kSumField, lengthText(s.xsum));
    } else if (s.backlashExtraAmc) {
        // The backlash typed into the main window gives the sum.
        const double storedSum = s.xsumBacklash;
        // The old sum had to be saved before this call, because takeMethod derives xsumBacklash
        // anew from jn.
        takeMethod(action, BacklashMethod::ExtraAmc, ShiftStart::FromBacklash);
        // A failed step ends the method here, leaving the fields as takeMethod wrote them.
        if (!action.runGuardedStep([&] { solveMesh(s, m_reporter); }))
            return;
        // takeMethod has already made this calculation but ignores its outcome; here the result
        // decides whether the new sum can stand.
        if (!showCentreDistanceForSum(action, s.xsumBacklash)) {
            // No mesh has the sum that backlash needs: the one of the stored
            // sum stands.
            s.xsumBacklash = storedSum;
            // Runs the derivation the other way round: jn now follows from the restored sum, so
            // the two agree again.
            action.runGuardedStep([&] {
                backlashFromSum(s);
                setDegenerateAngles(s);
            });
            showCentreDistanceForSum(action, s.xsumBacklash);
            // The backlash differs from the one typed into the main window, so field 21 there has
            // to be corrected too.
            showBacklash();
        }
        writeField(kSumField, lengthText(s.xsumBacklash));
        proposeHalfSums();
        writeField(kCentreDistanceField, lengthText(s.aw));
    } else {
        // The backlash typed into the main window wins over the one of the
        // shifted centre distance stored from before.
        takeMethod(action, BacklashMethod::Shift, ShiftStart::FromBacklash);
        bool shifted = false;
        // Two outcomes are kept apart: a step that fails abandons the display, while a step that
        // runs but finds no mesh leaves shifted false and is handled below.
        if (!action.runGuardedStep([&] { shifted = shiftFromBacklash(s, m_reporter); }))
            return;
        showCentreDistanceForSum(action, s.xsum);
        writeField(kSumField, lengthText(s.xsum));
        writeField(kCentreDistanceField, lengthText(s.aShift));
        if (!shifted) {
            // No shifted mesh has that backlash: the one of the stored
            // centre distance stands.
            action.runGuardedStep([&] { backlashFromShift(s, m_reporter); });
            showBacklash();
        }
    }
    // Under the direct method nothing before this has filled the backlash field. After a fallback
    // above, this writes the corrected jn once more.
    writeField(kBacklashField, backlashText(s.jn));
}

// --- the radio buttons ---

void BacklashDialogForm::chooseMethod(BacklashMethod method)
{
    UserAction action(m_main.actions());
    // The user has typed no new backlash here, so a shift takes its jn from the stored centre
    // distance.
    takeMethod(action, method, ShiftStart::FromCentreDistance);
}

// Switches the state and the controls to a method, then derives the values belonging to it. The
// steps depend on their order: the reset is decided from the old flags, and the calculations run
// once the new flags are set. Taking the method already in force skips the reset and so keeps jn.
void BacklashDialogForm::takeMethod(UserAction& action, BacklashMethod method, ShiftStart start)
{
    GearPairState& s = m_state;
    // A new method starts from zero backlash.
    if (!inForce(s, method))
        resetBacklash(action);
    // Exactly one of the three flags is true after these lines; show() and readBacklash() branch
    // on them.
    s.backlashDirect = method == BacklashMethod::Direct;
    s.backlashExtraAmc = method == BacklashMethod::ExtraAmc;
    s.backlashShift = method == BacklashMethod::Shift;
    // setChecked does not run the button's handler, so this cannot lead back into chooseMethod.
    m_view.setChecked(methodButton(method), true);
    showMethodControls(method);
    action.runGuardedStep([&] { setDegenerateAngles(s); });

    switch (method) {
    case BacklashMethod::Direct:
        s.noBacklashBase = true;
        break;
    case BacklashMethod::ExtraAmc:
        // The sum must exist before it can be written, halved or turned into a centre distance, so
        // a failure stops the sequence here.
        if (!action.runGuardedStep([&] { sumFromBacklash(s); }))
            return;
        writeField(kSumField, lengthText(s.xsumBacklash));
        proposeHalfSums();
        showCentreDistanceForSum(action, s.xsumBacklash);
        s.noBacklashBase = false;
        break;
    case BacklashMethod::Shift:
        // With FromBacklash this is skipped, because it would replace the jn that show() is about
        // to turn into a centre distance.
        if (start == ShiftStart::FromCentreDistance
            && !action.runGuardedStep([&] { backlashFromShift(s, m_reporter); }))
            return;
        showCentreDistanceForSum(action, s.xsum);
        s.noBacklashBase = false;
        break;
    }
}

// Sets one flag and clears the other two. buildPairWithMethod later picks the label text from
// them.
void BacklashDialogForm::chooseThinnedGear(ThinnedGear gear)
{
    GearPairState& s = m_state;
    s.weakenBoth = gear == ThinnedGear::Both;
    s.weakenPinion = gear == ThinnedGear::Pinion;
    s.weakenWheel = gear == ThinnedGear::Wheel;
    m_view.setChecked(gear == ThinnedGear::Both     ? BacklashControl::WeakenBoth
                      : gear == ThinnedGear::Pinion ? BacklashControl::WeakenPinion
                                                    : BacklashControl::WeakenWheel,
                      true);
}

void BacklashDialogForm::chooseTechnology(ThinningTechnology technology)
{
    m_state.regrindInvolute = technology == ThinningTechnology::Regrinding;
    m_view.setChecked(m_state.regrindInvolute ? BacklashControl::RegrindInvolute : BacklashControl::WidenCutter,
                      true);
    showTechnologySketch();
}

void BacklashDialogForm::checkZeroBacklashChoices()
{
    chooseThinnedGear(ThinnedGear::Both);
    chooseTechnology(ThinningTechnology::WidenedCutter);
}

void BacklashDialogForm::showTechnologySketch()
{
    m_view.setControlVisible(BacklashControl::CutterSketch, !m_state.regrindInvolute);
    m_view.setControlVisible(BacklashControl::RegrindSketch, m_state.regrindInvolute);
}

void BacklashDialogForm::showMethodControls(BacklashMethod method)
{
    const bool direct = method == BacklashMethod::Direct;
    // Hides both sketches for the other methods; showTechnologySketch would leave one of them
    // visible.
    if (direct) {
        showTechnologySketch();
    } else {
        m_view.setControlVisible(BacklashControl::CutterSketch, false);
        m_view.setControlVisible(BacklashControl::RegrindSketch, false);
    }
    m_view.setControlVisible(BacklashControl::DirectGroup, direct);
    m_view.setControlVisible(BacklashControl::TechnologyGroup, direct);
    // At most one of these two fields is open at a time, and under the direct method neither is.
    // The backlash field is not touched and so keeps its state.
    m_view.setFieldEnabled(kCentreDistanceField, method == BacklashMethod::Shift);
    m_view.setFieldEnabled(kSumField, method == BacklashMethod::ExtraAmc);
    // Under the other two methods x1 + x2 stays as it is.
    m_mainView.setControlVisible(MainControl::BacklashStrip, !direct);
}

// --- the fields ---

bool BacklashDialogForm::leaveField(int field)
{
    // The focus is on its way to "Esc": nothing is read.
    if (m_main.backlashEscPressed())
        return true;
    // A field still showing what the dialog wrote holds the value in force;
    // reading back its rounded text would move the others.
    if (showsWrittenValue(field))
        return true;
    UserAction action(m_main.actions());
    switch (field) {
    case kCentreDistanceField: return readCentreDistance(action);
    case kSumField: return readSum(action);
    case kBacklashField: return readBacklash(action);
    default: return true;
    }
}

// The result can be dropped, since a refusal has already put the focus back.
void BacklashDialogForm::fieldEnterPressed(int field) { leaveField(field); }

// Returns false so that a reader can report and leave in one statement. The readers call it before
// they store the typed value, so nothing has to be restored.
bool BacklashDialogForm::refuse(int field, const std::string& message)
{
    m_reporter.error(message);
    m_view.focusFieldQuietly(field);
    return false;
}

bool BacklashDialogForm::readCentreDistance(UserAction& action)
{
    GearPairState& s = m_state;
    const ParsedNumber p = parseNumber(m_view.fieldText(kCentreDistanceField));
    if (!p.ok())
        return refuse(kCentreDistanceField, kInvalidNumber);
    // A centre distance no mesh reaches leaves the shifted pair as it was.
    const double previous = s.aShift;
    s.aShift = p.value;
    bool reached = false;
    // The calculation takes the centre distance from the state, which is why the typed value is
    // stored beforehand. If the step fails, reached stays false and the old distance comes back
    // just as for an unreachable one.
    action.runGuardedStep([&] {
        setDegenerateAngles(s);
        reached = backlashFromShift(s, m_reporter);
    });
    if (!reached) {
        s.aShift = previous;
        m_view.focusFieldQuietly(kCentreDistanceField);
        return false;
    }
    showBacklash();
    showCentreDistanceForSum(action, s.xsum);
    return true;
}

bool BacklashDialogForm::readSum(UserAction& action)
{
    GearPairState& s = m_state;
    const ParsedNumber p = parseNumber(m_view.fieldText(kSumField));
    if (!p.ok())
        return refuse(kSumField, kInvalidNumber);
    const double sum = p.value;
    // Brings xlim up to date before the tests and the message below use it.
    if (!action.runGuardedStep([&] { criticalAmcSum(s); }))
        return false;
    const std::string beyondCritical
        = "Impossible sum of Addendum Modification Coefficients x1+x2  (xlim = " + formatFixed(s.xlim, 8, 5) + ")";
    // A sum above the zero-backlash one would be a negative backlash, for an
    // internal pair as well.
    const std::string negativeBacklash
        = "It is impossible to input sum of AMC x1+x2 for negative zero-backlash  (xlim= "
        + formatFixed(s.xsum, 8, 5) + ")";
    // The critical sum is a lower limit here and an upper limit for gearKind 2. With xlim at -0.5,
    // this test refuses -0.50002 and the next one refuses -0.49998, while -0.5 itself passes both.
    if (s.gearKind != 2 && sum <= s.xlim - kSumTolerance)
        return refuse(kSumField, beyondCritical);
    if (s.gearKind == 2 && sum >= s.xlim + kSumTolerance)
        return refuse(kSumField, beyondCritical);
    // No slack here: a sum equal to xsum passes, anything above it does not.
    if (sum > s.xsum)
        return refuse(kSumField, negativeBacklash);
    // Both ends are allowed: -15 and 10 pass.
    if (sum < -15 || sum > 10)
        return refuse(kSumField, "Sum of Addendum Modification Coefficients x1+x2 must lay from -15 to 10");

    s.xsumBacklash = sum;
    // The backlash is derived from the sum first, and the angles are then set for the new state,
    // in the same order as in show().
    if (!action.runGuardedStep([&] {
            backlashFromSum(s);
            setDegenerateAngles(s);
        }))
        return false;
    showBacklash();
    showCentreDistanceForSum(action, s.xsumBacklash);
    // Overwrites coefficients shown in fields 4 and 5 of the main window, so a new sum discards an
    // earlier split.
    proposeHalfSums();
    return true;
}

bool BacklashDialogForm::readBacklash(UserAction& action)
{
    GearPairState& s = m_state;
    const ParsedNumber p = parseNumber(m_view.fieldText(kBacklashField));
    if (!p.ok())
        return refuse(kBacklashField, kInvalidNumber);
    // Together with the next test this admits 0 up to and including mn.
    if (p.value < 0)
        return refuse(kBacklashField, "Backlash must be positive.");
    if (p.value > s.mn)
        return refuse(kBacklashField, "Backlash must be smaller than normal module.");

    const double previous = s.jn;
    // Stored before any calculation, because they read jn from the state. The old value is kept
    // for the two methods that may find no mesh; the direct method needs no such search and takes
    // the value as it is.
    s.jn = p.value;
    if (!action.runGuardedStep([&] { setDegenerateAngles(s); }))
        return false;
    if (s.backlashExtraAmc) {
        const double previousSum = s.xsumBacklash;
        // The mesh is solved first and the sum then derived for the new jn, before the sum is
        // tested for a centre distance.
        if (!action.runGuardedStep([&] {
                solveMesh(s, m_reporter);
                sumFromBacklash(s);
            }))
            return false;
        if (!showCentreDistanceForSum(action, s.xsumBacklash)) {
            // No mesh has the sum this backlash needs: the pair stays.
            s.jn = previous;
            s.xsumBacklash = previousSum;
            // The angles and the centre distance label were already updated for the rejected
            // value, so both are worked out again from the restored one.
            action.runGuardedStep([&] { setDegenerateAngles(s); });
            showCentreDistanceForSum(action, s.xsumBacklash);
            m_view.focusFieldQuietly(kBacklashField);
            return false;
        }
        writeField(kSumField, lengthText(s.xsumBacklash));
        writeField(kCentreDistanceField, lengthText(s.aw));
        proposeHalfSums();
    } else if (s.backlashShift) {
        bool shifted = false;
        // The step's own result is not needed: if it fails, shifted stays false and the old
        // backlash is restored below.
        action.runGuardedStep([&] { shifted = shiftFromBacklash(s, m_reporter); });
        if (!shifted) {
            // No shifted mesh has that backlash: the shifted pair stays.
            s.jn = previous;
            m_view.focusFieldQuietly(kBacklashField);
            return false;
        }
        showCentreDistanceForSum(action, s.xsum);
        writeField(kSumField, lengthText(s.xsum));
        writeField(kCentreDistanceField, lengthText(s.aShift));
    }
    // The dialog's own field keeps the text as typed; only the main window needs the new value.
    m_mainView.setFieldText(21, backlashText(s.jn));
    return true;
}

// --- what the fields show ---

void BacklashDialogForm::writeField(int field, const std::string& text)
{
    // Field texts have to be set through here. A text set directly on the view would look typed
    // and be read back, rounded, when the field is left.
    m_writtenTexts[field] = text;
    m_view.setFieldText(field, text);
}

bool BacklashDialogForm::showsWrittenValue(int field) const
{
    // Compares texts, not numbers: after "0.120" was written, a typed "0.12" counts as new input
    // and is read.
    return m_view.fieldText(field) == m_writtenTexts[field];
}

void BacklashDialogForm::showBacklash()
{
    writeField(kBacklashField, backlashText(m_state.jn));
    m_mainView.setFieldText(21, backlashText(m_state.jn));
}

bool BacklashDialogForm::showCentreDistanceForSum(UserAction& action, double sum)
{
    bool reached = false;
    // If the step fails, reached stays false, so callers treat it like a sum without a mesh. The
    // label is refreshed in both cases.
    action.runGuardedStep([&] { reached = centreDistanceForSum(m_state, m_reporter, sum); });
    m_view.setControlText(BacklashControl::CentreDistanceWithoutBacklash, factorText(m_state.aNoBacklash));
    return reached;
}

void BacklashDialogForm::proposeHalfSums()
{
    GearPairState& s = m_state;
    // A sum of -0.3 gives -0.15 for each gear. These are proposals: x1 and x2 of the pair stay
    // unchanged until buildPairWithMethod copies them.
    s.x1Backlash = s.xsumBacklash / 2;
    s.x2Backlash = s.x1Backlash;
    m_mainView.setFieldText(4, factorText(s.x1Backlash));
    m_mainView.setFieldText(5, factorText(s.x2Backlash));
}

void BacklashDialogForm::resetBacklash(UserAction& action)
{
    GearPairState& s = m_state;
    // The qualifier is needed: inside the class the plain name finds this member function, not the
    // calculation.
    action.runGuardedStep([&] { trovana::resetBacklash(s, m_reporter); });
    showBacklash();
    writeField(kSumField, lengthText(s.xsum));
    // Shows the pair's own coefficients again in place of any proposed halves.
    m_mainView.setFieldText(4, factorText(s.x1));
    m_mainView.setFieldText(5, factorText(s.x2));
    writeField(kCentreDistanceField, lengthText(s.aw));
    m_view.setControlText(BacklashControl::CentreDistanceWithoutBacklash, factorText(s.aNoBacklash));
}

// --- the buttons and keys ---

void BacklashDialogForm::escButtonClicked()
{
    // While this flag is set, leaveField reads nothing and okClicked does not accept, so it must
    // not outlast the click.
    m_main.setBacklashEscPressed(false);
    m_state.noBacklashBase = true;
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
    UserAction action(m_main.actions());
    buildPairWithMethod(action);
}

void BacklashDialogForm::helpClicked() { m_view.showHelpWindow(); }

void BacklashDialogForm::okClicked()
{
    GearPairState& s = m_state;
    // The mouse went down on "Esc" and came up elsewhere.
    if (m_main.backlashEscPressed()) {
        m_main.setBacklashEscPressed(false);
        m_view.focusFieldQuietly(kBacklashField);
        return;
    }
    UserAction action(m_main.actions());
    // A centre distance typed but not yet read is taken now; if it is refused, the dialog stays
    // open with the focus in that field.
    if (s.backlashShift && !showsWrittenValue(kCentreDistanceField) && !readCentreDistance(action))
        return;
    m_mainView.focusControlQuietly(MainControl::ZoomButton);
    m_view.closeDialog(DialogResult::Accepted);
    buildPairWithMethod(action);
}

void BacklashDialogForm::buildPairWithMethod(UserAction& action)
{
    GearPairState& s = m_state;
    // Only shifting uses the shifted distance and its angle; the other two methods keep aw and
    // alfawt.
    s.a = s.backlashShift ? s.aShift : s.aw;
    s.alfawtActual = s.backlashShift ? s.alfawtShift : s.alfawt;
    if (s.backlashExtraAmc) {
        s.x1 = s.x1Backlash;
        s.x2 = s.x2Backlash;
    }
    // The label keeps the last text that applies.
    if (s.weakenBoth)
        m_mainView.setControlText(MainControl::BacklashMethodLabel, "Backlash by weakening of both wheels equally ");
    if (s.weakenPinion)
        m_mainView.setControlText(MainControl::BacklashMethodLabel, "Backlash by weakening of pinion ");
    if (s.weakenWheel)
        m_mainView.setControlText(MainControl::BacklashMethodLabel, "Backlash by weakening of wheel ");
    // The method texts come after the thinning texts because a thinning flag may still be set
    // under these methods, and the last matching text wins.
    if (s.backlashShift)
        m_mainView.setControlText(MainControl::BacklashMethodLabel, "Backlash by wheels shifting ");
    if (s.backlashExtraAmc)
        m_mainView.setControlText(MainControl::BacklashMethodLabel, "Backlash by an extra AMC  ");
    // Runs last because it works on the state, which now holds the new centre distance, angle and
    // coefficients.
    action.runGuardedStep([&] { computeContactRatio(s); });
}

}  // namespace trovana
