// The Fellow cutter dialog's rules, without widgets, on the internal
// default pair (z1 = 25, z2 = -47, m = 4, 20 deg, z0 = 35): its fields and
// their limits, the fully rounded tip, the check on OK, and what the main
// window shows while the dialog changes the cutter.

#include "forms/fellow_cutter_form.h"

#include "cutter/shaper_cutter.h"
#include "forms/dialog_forms_fixture.h"
#include "pair/contact_ratio.h"
#include "pair/recompute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr CutterField kTeeth = CutterField::Teeth;
constexpr CutterField kShift = CutterField::Shift;
constexpr CutterField kRadius = CutterField::TipRadius;

const std::string kInvalidNumber = "Invalid format of the number.";
const std::string kTooFewTeeth = "Teeth number for Fellow cutter must be greater than 3.";
const std::string kTooManyTeeth =
    "Teeth number for Fellow cutter must be less than teeth number of wheel (at least about 1).";
const std::string kShiftOutOfRange = "Addendum modification coefficient of Fellow cutter must lay from -2 to 3.";
const std::string kRadiusOutOfRange = "Fellow cutter tip rounding radius(proportion size) must be from 0 to ";
const std::string kManufacturingSum = "Sum of Addendum Modification Coefficients (manufacturing) x0+x2";

// The main window with the internal default pair typed into it; the Fellow
// cutter dialog exists but is not open yet.
class FellowCutterFormTest : public MainWindowFormTest {
protected:
    using CutterFocus = RecordingCutterView::Focus;

    RecordingCutterView cutter;
    FellowCutterForm& fellow = forms.attachFellowCutter(cutter);

    FellowCutterFormTest()
    {
        cutter.form = &fellow;
        cutter.fields[kTeeth] = "35";
        reporter.onRequest = [this](const Request& r) { form.handleRequest(r); };
        enter(Field::WheelTeeth, "-47");
        EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    }

    // "&Fellow" clicked: the dialog is the active window.
    void openDialog()
    {
        click(MainControl::FellowButton, [&] { form.openFellowDialog(); });
        host.fellowActive = true;
        fellow.dialogShown();
        reporter.clear();
    }

    static CutterFocus inField(CutterField n) { return RecordingCutterView::onField(n); }
    static CutterFocus onControl(CutterControl c) { return RecordingCutterView::onControl(c); }

    // Clicks into a field of the dialog and types over its text.
    void typeIn(CutterField n, const std::string& text)
    {
        cutter.moveFocus(inField(n));
        cutter.fields[n] = text;
    }
    // Types into a field and leaves it for the OK button.
    void typeAndLeave(CutterField n, const std::string& text)
    {
        typeIn(n, text);
        cutter.moveFocus(onControl(CutterControl::OkButton));
    }
    void typeAndEnter(CutterField n, const std::string& text)
    {
        typeIn(n, text);
        fellow.fieldEnterPressed(n);
    }
    void clickFullRoundTip(TipRounding r)
    {
        cutter.moveFocus(onControl(CutterControl::FullRoundTipBox));
        cutter.shownRounding = r;
        fellow.tipRoundingClicked(r);
    }

    std::string cutterText(CutterControl c) const
    {
        const auto it = cutter.texts.find(c);
        return it == cutter.texts.end() ? std::string() : it->second;
    }
    std::string contactRatio() const { return text(MainControl::ContactRatioLabel); }

    // The full rounding of the cutter as it stands, as a radius factor.
    double fullRoundingFactor() const
    {
        GearPairState trial = state;
        RecordingReporter quiet;
        computeFullRounding(trial.design, trial.results, quiet);
        return trial.design.cutter.rhoA0;
    }

    // The contact ratio of the pair as it stands, recomputed on a copy.
    double freshContactRatio() const
    {
        GearPairState copy = state;
        RecordingReporter quiet;
        recomputePair(copy.design, copy.results, quiet);
        computeContactRatio(copy.design, copy.results);
        return copy.results.mesh.epsilonAlfa;
    }

    // A value no recompute leaves: the root form diameter of the wheel is
    // always negative.
    static constexpr double kUntouched = 12345;
};

TEST_F(FellowCutterFormTest, ShowsTheCutterOfTheInternalDefaultPair)
{
    openDialog();
    EXPECT_EQ(cutter.focus, inField(kTeeth));
    EXPECT_EQ(fellow.enteredField(), kTeeth);
    EXPECT_EQ(cutter.fieldText(kTeeth), "35");
    EXPECT_EQ(cutter.fieldText(kShift), "0.0000");
    EXPECT_EQ(cutter.fieldText(kRadius), "0.0000");
    // da0 = m (z0 + 2 (ha1 + c1)) = 4 (35 + 2.5); the sharp tip land is 1.972 mm.
    EXPECT_EQ(cutterText(CutterControl::TipDiameterValue), "150.000");
    EXPECT_EQ(cutterText(CutterControl::TipThicknessValue), "1.972");
    EXPECT_EQ(cutter.shownRounding, TipRounding::AsTyped);
    EXPECT_TRUE(cutter.readOnly.empty());
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    // The rack that generates the cutter has a fully rounded crest:
    // c1 / (1 - sin alfan).
    EXPECT_NEAR(state.results.cutter.rhoRack0, 0.25 / (1 - std::sin(20 * kDeg)), 1e-12);
}

TEST_F(FellowCutterFormTest, RoundedTipOfTheInternalDefaultPair)
{
    openDialog();
    typeAndLeave(kRadius, "0.38");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(state.design.cutter.rhoA0, 0.38);
    EXPECT_EQ(state.results.cutter.rhoA0mm, 0.38 * 4);
    EXPECT_NEAR(state.results.cutter.ca0, 0.830, 5e-4);
    EXPECT_EQ(cutterText(CutterControl::RoundingHeightValue), formatFixed(state.results.cutter.ca0, 4, 4));
    EXPECT_NEAR(state.results.gear(Gear::Wheel).dFf, -196.028, 5e-4);
    // The wheel's root radius is the cutter's tip radius.
    EXPECT_EQ(state.design.gear(Gear::Wheel).rof, 0.38);
    EXPECT_EQ(field(Field::WheelRootRadius), "0.3800");
    EXPECT_EQ(form.inputError(), 0);

    clickFullRoundTip(TipRounding::FullyRounded);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(cutter.fieldText(kRadius), "0.4022");
    EXPECT_EQ(field(Field::WheelRootRadius), "0.4022");
}

struct FieldCase {
    const char* name;
    CutterField n;
    const char* text;
    double stored;           // the state's value after leaving the field
    const char* refusal;     // nullptr: accepted
    bool holdsPicture;       // a refused value is stored and the picture holds back
};

std::string caseName(const ::testing::TestParamInfo<FieldCase>& info)
{
    return info.param.name;
}

class FieldReading : public FellowCutterFormTest, public ::testing::WithParamInterface<FieldCase> {};

const FieldCase kFieldCases[] = {
    {"teethWithin", kTeeth, "30", 30, nullptr, false},
    {"teethAtTheLeast", kTeeth, "4", 4, nullptr, false},
    {"teethFractional", kTeeth, "30.5", 30.5, nullptr, false},
    {"teethJustBelowTheWheel", kTeeth, "46.999", 46.999, nullptr, false},
    {"teethBelowTheLeast", kTeeth, "3.999", 3.999, kTooFewTeeth.c_str(), true},
    {"teethOfTheWheel", kTeeth, "47", 47, kTooManyTeeth.c_str(), true},
    {"teethNotANumber", kTeeth, "3O", 35, kInvalidNumber.c_str(), false},
    {"shiftWithin", kShift, "-0.3", -0.3, nullptr, false},
    {"shiftAtTheLeast", kShift, "-2", -2, nullptr, false},
    {"shiftAtTheGreatest", kShift, "3", 3, nullptr, false},
    {"shiftBelowTheLeast", kShift, "-2.0001", -2.0001, kShiftOutOfRange.c_str(), true},
    {"shiftAboveTheGreatest", kShift, "3.0001", 3.0001, kShiftOutOfRange.c_str(), true},
    {"shiftNotANumber", kShift, "0,2", 0, kInvalidNumber.c_str(), false},
    {"radiusWithin", kRadius, "0.2", 0.2, nullptr, false},
    {"radiusSharp", kRadius, "0", 0, nullptr, false},
    {"radiusNegative", kRadius, "-0.0001", -0.0001, "", true},
    {"radiusTooLarge", kRadius, "0.5", 0.5, "", true},
    {"radiusNotANumber", kRadius, "", 0, kInvalidNumber.c_str(), false},
};

double cutterValue(const GearPairState& s, CutterField n)
{
    return n == kTeeth ? s.design.cutter.z0 : n == kShift ? s.design.cutter.x0 : s.design.cutter.rhoA0;
}

TEST_P(FieldReading, AcceptsOrRefusesTheValue)
{
    const FieldCase& c = GetParam();
    openDialog();
    const int repaintsBefore = view.repaints;
    typeAndLeave(c.n, c.text);
    EXPECT_EQ(cutterValue(state, c.n), c.stored);

    if (!c.refusal) {
        // x0 at its greatest exceeds the manufacturing critical sum: the
        // mesh solution says so, and no refusal of the dialog comes.
        for (const RecordedMessage& m : reporter.messages)
            EXPECT_TRUE(startsWith(m.text, kManufacturingSum)) << m.text;
        EXPECT_EQ(form.inputError(), 0);
        EXPECT_GT(view.repaints, repaintsBefore);
        return;
    }
    // The radius message names the full rounding of the cutter, 0.4022.
    const std::string expected =
        *c.refusal ? std::string(c.refusal) : kRadiusOutOfRange + "0.4022 (full rounded tip)";
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
    EXPECT_EQ(reporter.messages[0].text, expected);
    EXPECT_EQ(cutter.focus, inField(c.n));
    EXPECT_EQ(fellow.enteredField(), c.n);
    EXPECT_EQ(form.inputError(), c.holdsPicture ? 1 : 0);
    EXPECT_EQ(view.repaints > repaintsBefore, c.holdsPicture);
}

INSTANTIATE_TEST_SUITE_P(FellowCutterForm, FieldReading, ::testing::ValuesIn(kFieldCases), caseName);

TEST_F(FellowCutterFormTest, RadiusUpToOneDigitAboveTheFullRoundingIsAccepted)
{
    openDialog();
    const double full = fullRoundingFactor();
    EXPECT_NEAR(full, 0.4022, 5e-5);

    typeAndLeave(kRadius, formatFixed(full + 0.0001, 0, 12));
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_NEAR(state.design.cutter.rhoA0, full + 0.0001, 1e-12);
    EXPECT_EQ(state.design.gear(Gear::Wheel).rof, state.design.cutter.rhoA0);

    typeAndLeave(kRadius, formatFixed(full + 0.0002, 0, 12));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, kRadiusOutOfRange + formatFixed(full, 6, 4) + " (full rounded tip)");
    EXPECT_EQ(cutter.focus, inField(kRadius));
}

struct SameValueCase {
    const char* name;
    CutterField n;
    const char* text;
};

class SameValueAgain : public FellowCutterFormTest, public ::testing::WithParamInterface<SameValueCase> {};

// The same z0 or x0 typed again recomputes nothing; Enter still does.
TEST_P(SameValueAgain, ChangesNothing)
{
    const SameValueCase& c = GetParam();
    openDialog();
    state.results.gear(Gear::Wheel).dFf = kUntouched;
    const int repaints = view.repaints;
    const auto mainTexts = view.texts;

    typeAndLeave(c.n, c.text);
    EXPECT_EQ(state.results.gear(Gear::Wheel).dFf, kUntouched);
    EXPECT_EQ(view.repaints, repaints);
    EXPECT_EQ(view.texts, mainTexts);
    EXPECT_EQ(cutter.fieldText(c.n), c.text);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();

    typeAndEnter(c.n, c.text);
    EXPECT_NE(state.results.gear(Gear::Wheel).dFf, kUntouched);
    EXPECT_LT(state.results.gear(Gear::Wheel).dFf, 0);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

INSTANTIATE_TEST_SUITE_P(FellowCutterForm, SameValueAgain,
                         ::testing::Values(SameValueCase{"teeth", kTeeth, "35"},
                                           SameValueCase{"teethWritten", kTeeth, "35.000"},
                                           SameValueCase{"shift", kShift, "0"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FellowCutterFormTest, RefusedValueIsNeitherComputedNorKept)
{
    openDialog();
    state.results.gear(Gear::Wheel).dFf = kUntouched;
    // As many teeth as the wheel: a cutter that cannot mesh with it. Enter
    // does not compute with it.
    typeAndEnter(kTeeth, "47");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, kTooManyTeeth);
    EXPECT_EQ(state.results.gear(Gear::Wheel).dFf, kUntouched);
    EXPECT_EQ(state.design.cutter.z0, 47);

    // Left again unchanged, it is refused again: it never passes as unchanged.
    cutter.moveFocus(inField(kShift));
    EXPECT_EQ(reporter.count(kTooManyTeeth), 2);
    EXPECT_EQ(cutter.focus, inField(kTeeth));

    // The close box: the cutter leaves the dialog with its accepted teeth.
    fellow.dialogClosedByCaption();
    EXPECT_EQ(state.design.cutter.z0, 35);
    EXPECT_EQ(cutter.fieldText(kTeeth), "35");
    EXPECT_EQ(form.inputError(), 0);
}

TEST_F(FellowCutterFormTest, RefusedRadiusGoesBackWhenTheBoxIsClicked)
{
    openDialog();
    typeAndLeave(kRadius, "0.3");
    typeAndLeave(kRadius, "0.9");
    EXPECT_EQ(reporter.countStartingWith(kRadiusOutOfRange), 1);
    EXPECT_EQ(state.design.cutter.rhoA0, 0.9);

    clickFullRoundTip(TipRounding::FullyRounded);
    // The box keeps the accepted factor to come back to.
    EXPECT_EQ(state.design.cutter.rhoA0Saved, 0.3);
    clickFullRoundTip(TipRounding::AsTyped);
    EXPECT_EQ(state.design.cutter.rhoA0, 0.3);
    EXPECT_EQ(cutter.fieldText(kRadius), "0.3000");
    EXPECT_EQ(form.inputError(), 0);
}

TEST_F(FellowCutterFormTest, FullyRoundedTipBox)
{
    openDialog();
    typeAndLeave(kRadius, "0.3");
    clickFullRoundTip(TipRounding::FullyRounded);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_TRUE(state.design.cutter.fullRoundTip);
    EXPECT_EQ(cutter.readOnly, std::set<CutterField> { kRadius });
    EXPECT_EQ(cutter.fieldText(kRadius), "0.4022");
    EXPECT_EQ(state.design.gear(Gear::Wheel).rof, state.design.cutter.rhoA0);
    EXPECT_EQ(field(Field::WheelRootRadius), "0.4022");
    // One arc from flank to flank: no tip land is left.
    EXPECT_EQ(state.results.cutter.sa0, 0);
    EXPECT_EQ(cutterText(CutterControl::TipThicknessValue), "0.000");
    // The pair was applied as after an accepted input.
    EXPECT_EQ(contactRatio(), "= " + formatFixed(freshContactRatio(), 6, 4));

    // The read-only field reads nothing.
    typeAndLeave(kRadius, "abc");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();

    clickFullRoundTip(TipRounding::AsTyped);
    EXPECT_FALSE(state.design.cutter.fullRoundTip);
    EXPECT_TRUE(cutter.readOnly.empty());
    EXPECT_EQ(state.design.cutter.rhoA0, 0.3);
    EXPECT_EQ(cutter.fieldText(kRadius), "0.3000");
    EXPECT_EQ(field(Field::WheelRootRadius), "0.3000");
    EXPECT_GT(state.results.cutter.sa0, 0);
}

TEST_F(FellowCutterFormTest, MaxChecksTheBoxWithTheFullRoundingSaved)
{
    enter(Field::WheelRootRadius, "0.2");
    openDialog();
    host.fellowActive = false;  // back in the main window
    click(MainControl::WheelMaxButton, [&] { form.takeLargestRootRadius(Gear::Wheel); });
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(fellow.tipRounding(), TipRounding::FullyRounded);
    EXPECT_EQ(cutter.shownRounding, TipRounding::FullyRounded);
    EXPECT_EQ(cutter.readOnly, std::set<CutterField> { kRadius });
    EXPECT_NEAR(state.design.cutter.rhoA0, 0.4022, 5e-5);
    // The box was checked after the full rounding: it saved that factor.
    EXPECT_EQ(state.design.cutter.rhoA0Saved, state.design.cutter.rhoA0);
    EXPECT_EQ(field(Field::WheelRootRadius), formatFixed(state.design.cutter.rhoA0, 7, 4));

    host.fellowActive = true;
    clickFullRoundTip(TipRounding::AsTyped);
    EXPECT_NEAR(state.design.cutter.rhoA0, 0.4022, 5e-5);
}

TEST_F(FellowCutterFormTest, MainWindowKeepsTheCutterInStep)
{
    // A wheel with fewer teeth than the cutter: the cutter gets one fewer.
    enter(Field::WheelTeeth, "-30");
    EXPECT_EQ(state.design.cutter.z0, 29);
    EXPECT_EQ(cutter.fieldText(kTeeth), "29");

    // A root radius typed for the internal wheel is the cutter's tip radius
    // and switches a fully rounded tip off.
    openDialog();
    clickFullRoundTip(TipRounding::FullyRounded);
    host.fellowActive = false;
    enter(Field::WheelRootRadius, "0.25");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_FALSE(state.design.cutter.fullRoundTip);
    EXPECT_EQ(fellow.tipRounding(), TipRounding::AsTyped);
    EXPECT_TRUE(cutter.readOnly.empty());
    EXPECT_EQ(state.design.cutter.rhoA0, 0.25);
    EXPECT_EQ(state.design.cutter.rhoA0Saved, 0.25);
    EXPECT_EQ(cutter.fieldText(kRadius), "0.2500");
}

// A cutter tip radius far above the full rounding puts the rounding's
// centre circle inside the base circle: every recompute of the input finds
// it so, and the user is told once.
TEST_F(FellowCutterFormTest, ATipRadiusThatCannotFitIsReportedOnce)
{
    enter(Field::WheelRootRadius, "3");
    ASSERT_FALSE(reporter.messages.empty());
    EXPECT_EQ(reporter.messages.size(), 1u) << reporter.messages[1].text;
    EXPECT_EQ(firstMessage(), "Invalid argument for arccos, impossible gearing parameters");
    EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
}

TEST_F(FellowCutterFormTest, FractionalCutterTeethSurviveANewWheel)
{
    openDialog();
    typeAndLeave(kTeeth, "30.5");
    ASSERT_EQ(state.design.cutter.z0, 30.5);
    fellow.acceptDialog();
    host.fellowActive = false;

    // A new wheel rewrites the cutter's teeth as they are, and tabbing
    // through the field changes nothing.
    enter(Field::WheelTeeth, "-48");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(cutter.fieldText(kTeeth), "30.5");
    openDialog();
    typeAndLeave(kTeeth, cutter.fieldText(kTeeth));
    EXPECT_EQ(state.design.cutter.z0, 30.5);
}

struct OkCase {
    const char* name;
    const char* shift2;  // x2 typed in the main window first
    CutterField n;  // then this field of the dialog
    const char* text;
    const char* message;  // nullptr: none
};

class OkButton : public FellowCutterFormTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(OkButton, ChecksTheCutterAndCloses)
{
    const OkCase& c = GetParam();
    enter(Field::WheelShift, c.shift2);
    openDialog();
    typeAndLeave(c.n, c.text);
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();

    fellow.acceptDialog();
    EXPECT_EQ(cutter.closed, 1);
    if (!c.message) {
        EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
        EXPECT_EQ(form.inputError(), 0);
        return;
    }
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
    EXPECT_EQ(reporter.messages[0].text, c.message);
    EXPECT_EQ(form.inputError(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    FellowCutterForm, OkButton,
    ::testing::Values(OkCase{"soundCutter", "0", kTeeth, "30", nullptr},
                      // 12 teeth without modification: the rack that cuts the
                      // cutter undercuts it (fewer than about 17 teeth at 20 deg).
                      OkCase{"undercut", "0", kTeeth, "12", "Fellow cutter is undercut."},
                      // x0 = 1.5 leaves a negative tip land; x2 = -1.5 keeps the
                      // manufacturing mesh below its critical sum.
                      OkCase{"negativeTipThickness", "-1.5", kShift, "1.5",
                             "Fellow cutter has a negative thickness on the tip cylinder."}),
    [](const auto& info) { return std::string(info.param.name); });

struct KeptRadiusCase {
    const char* name;
    CutterField n;
    const char* text;
    bool reduced;
};

class KeptRadius : public FellowCutterFormTest, public ::testing::WithParamInterface<KeptRadiusCase> {};

// A new z0 or x0 leaves the radius factor as it was, unless the new cutter
// cannot carry it: then it becomes the new full rounding, and a warning says so.
TEST_P(KeptRadius, ReducedToTheNewFullRoundingOnlyWhenTooLarge)
{
    const KeptRadiusCase& c = GetParam();
    openDialog();
    typeAndLeave(kRadius, "0.38");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();

    typeAndLeave(c.n, c.text);
    if (!c.reduced) {
        EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
        EXPECT_EQ(state.design.cutter.rhoA0, 0.38);
        EXPECT_GT(state.results.cutter.sa0, 0);
        return;
    }
    EXPECT_LT(state.design.cutter.rhoA0, 0.38);
    // The reduced radius rounds the tip fully: its land vanishes.
    EXPECT_NEAR(state.results.cutter.sa0, 0, 1e-9);
    EXPECT_FALSE(state.design.cutter.fullRoundTip);
    EXPECT_EQ(state.design.gear(Gear::Wheel).rof, state.design.cutter.rhoA0);
    EXPECT_EQ(state.results.cutter.rhoA0mm, state.design.cutter.rhoA0 * 4);
    EXPECT_EQ(cutter.fieldText(kRadius), formatFixed(state.design.cutter.rhoA0, 6, 4));
    EXPECT_EQ(field(Field::WheelRootRadius), formatFixed(state.design.cutter.rhoA0, 6, 4));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Warning);
    EXPECT_EQ(reporter.messages[0].text, "Fellow cutter tip rounding radius(proportion size) was reduced to "
                                             + formatFixed(state.design.cutter.rhoA0, 6, 4) + " (full rounded tip)");
    // The pair is computed with the reduced radius.
    GearPairState copy = state;
    RecordingReporter quiet;
    recomputePair(copy.design, copy.results, quiet);
    EXPECT_EQ(copy.results.gear(Gear::Wheel).dFf, state.results.gear(Gear::Wheel).dFf);

    // The reduced radius is the full rounding, which leaves no tip land: no
    // land of a negative thickness either, not even by a rounding error, so
    // OK finds nothing wrong with the cutter.
    EXPECT_GE(state.results.cutter.sa0, 0);
    EXPECT_EQ(cutterText(CutterControl::TipThicknessValue), "0.000");
    // Passing through the radius field, which shows the reduced radius to
    // four decimals, keeps the radius as it is: read again, the shown text
    // would put it up to 0.00005 above the full rounding.
    const double reduced = state.design.cutter.rhoA0;
    cutter.moveFocus(inField(kRadius));
    cutter.moveFocus(onControl(CutterControl::OkButton));
    EXPECT_EQ(state.design.cutter.rhoA0, reduced);
    reporter.clear();
    fellow.acceptDialog();
    EXPECT_EQ(cutter.closed, 1);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(form.inputError(), 0);
}

INSTANTIATE_TEST_SUITE_P(FellowCutterForm, KeptRadius,
                         ::testing::Values(KeptRadiusCase{"moreTeeth", kTeeth, "46", false},
                                           KeptRadiusCase{"fewerTeeth", kTeeth, "20", true},
                                           // The full rounding found a rounding error above
                                           // its root: without care, a land of -7e-14 mm.
                                           KeptRadiusCase{"fewerTeethFoundJustAboveTheRoot", kTeeth, "25", true},
                                           KeptRadiusCase{"smallShift", kShift, "0.1", false},
                                           KeptRadiusCase{"largerShift", kShift, "0.2", true},
                                           KeptRadiusCase{"largerShiftFoundJustAboveTheRoot", kShift, "0.175", true},
                                           KeptRadiusCase{"negativeShift", kShift, "-0.5", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ContactRatioCase {
    const char* name;
    CutterField n;
    const char* text;
};

class ContactRatioFollows : public FellowCutterFormTest, public ::testing::WithParamInterface<ContactRatioCase> {};

// The cutter moves the wheel's root form circle, where the contact of a
// pinion with a large tip begins: the main window's contact ratio follows
// every accepted value at once.
TEST_P(ContactRatioFollows, EveryAcceptedValue)
{
    const ContactRatioCase& c = GetParam();
    enter(Field::PinionTipDiameter, "110");
    openDialog();
    typeAndLeave(kRadius, "0.38");
    const std::string before = contactRatio();
    EXPECT_EQ(before, "= " + formatFixed(freshContactRatio(), 6, 4));

    typeAndLeave(c.n, c.text);
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(contactRatio(), "= " + formatFixed(freshContactRatio(), 6, 4));
    EXPECT_NE(contactRatio(), before);
}

INSTANTIATE_TEST_SUITE_P(FellowCutterForm, ContactRatioFollows,
                         ::testing::Values(ContactRatioCase{"teeth", kTeeth, "30"},
                                           ContactRatioCase{"shift", kShift, "-0.2"},
                                           ContactRatioCase{"radius", kRadius, "0.2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FellowCutterFormTest, PinionTipFollowsTheWheelRoot)
{
    openDialog();
    typeAndLeave(kShift, "-0.5");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    // The cutter's tip cuts the wheel's root, df2 = 2 a0 - da0; the pinion's
    // tip keeps the clearance c1 m to it.
    const double df2 = 2 * state.results.cutter.a0 - state.results.cutter.da0;
    EXPECT_EQ(field(Field::PinionTipDiameter), formatFixed(2 * (state.results.mesh.aw - 0.25 * 4) - df2, 6, 3));
    EXPECT_NE(field(Field::PinionTipDiameter), "108.000");
    EXPECT_EQ(field(Field::WheelTipDiameter), formatFixed(state.design.gear(Gear::Wheel).da, 6, 3));
    EXPECT_EQ(view.shownAtOnce.back(), Field::WheelTipDiameter);
}

TEST_F(FellowCutterFormTest, ShiftBeyondTheManufacturingSumTakesTheFocusBack)
{
    openDialog();
    // x0 + x2 above x0lim = 6 inv(20 deg) / tan(20 deg) = 0.2457: the
    // manufacturing pressure angle would be negative. Enter computes the
    // pair once more after the value is taken.
    typeAndEnter(kShift, "0.3");
    EXPECT_EQ(state.design.cutter.x0, 0.3);
    EXPECT_EQ(reporter.countStartingWith(kManufacturingSum), 1);
    EXPECT_EQ(reporter.messages.size(), 1u);
    // The mesh solution, asked again, sends the focus to x0 of the dialog,
    // not to x2 of the main window.
    EXPECT_GT(cutter.shiftFocusedQuietly, 0);
    EXPECT_EQ(cutter.focus, inField(kShift));
    EXPECT_EQ(fellow.enteredField(), kShift);
    EXPECT_NE(view.focus, onField(Field::WheelShift));

    // Corrected, it is solved again.
    typeAndLeave(kShift, "0.2");
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(cutter.focus, onControl(CutterControl::OkButton));
}

TEST_F(FellowCutterFormTest, ANewShiftAndOkReportTheManufacturingSumAgain)
{
    openDialog();
    typeAndLeave(kShift, "0.3");
    ASSERT_EQ(reporter.countStartingWith(kManufacturingSum), 1);
    // Another shift beyond the critical sum is a new input: it is reported
    // again, not only answered with the focus.
    typeAndLeave(kShift, "0.35");
    EXPECT_EQ(state.design.cutter.x0, 0.35);
    EXPECT_EQ(reporter.countStartingWith(kManufacturingSum), 2);
    // OK computes the pair once more and says again why it is refused.
    fellow.acceptDialog();
    EXPECT_EQ(reporter.countStartingWith(kManufacturingSum), 3);
    EXPECT_EQ(reporter.messages.size(), 3u);
}

}  // namespace
