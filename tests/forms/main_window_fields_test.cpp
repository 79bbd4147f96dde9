// The main window's 21 fields without widgets: what each accepts and
// refuses, the exact messages, and what an accepted value changes.

#include "forms/main_window_form.h"

#include "forms/dialog_forms_fixture.h"
#include "forms/main_window_form_fixture.h"
#include "forms/tool_dialog_form_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

struct AcceptRefuseCase {
    const char* name;
    Field n;
    const char* valid;
    double value;
    const char* refused;
};

class EveryField : public MainWindowFormTest, public ::testing::WithParamInterface<AcceptRefuseCase> {};

// Each field: an accepted value is stored and applied; a refused one and a
// text that is no number give one error each, keep the focus and apply nothing.
TEST_P(EveryField, AcceptsAndRefuses)
{
    const AcceptRefuseCase& c = GetParam();
    enter(c.n, c.valid);
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(fieldValue(state, c.n), c.value);
    EXPECT_EQ(form.inputError(), 0);
    EXPECT_TRUE(startsWith(centreDistance(), "a   = "));

    for (const std::string& text : {std::string(c.refused), std::string("1x")}) {
        reporter.clear();
        const std::string before = centreDistance();
        enter(c.n, text);
        ASSERT_EQ(reporter.messages.size(), 1u) << text;
        EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
        EXPECT_EQ(form.inputError(), 1);
        EXPECT_EQ(view.focus, onField(c.n));
        EXPECT_EQ(centreDistance(), before);
        if (text == c.refused) {
            EXPECT_EQ(fieldValue(state, c.n), std::stod(c.refused));
        }
    }
    // Leaving the refused field for another one refuses it again and brings
    // the focus back.
    clickInto(c.n == Field::RotationStep ? Field::NormalModule : Field::RotationStep);
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(view.focus, onField(c.n));
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, EveryField,
    ::testing::Values(AcceptRefuseCase { "z1", Field::PinionTeeth, "20", 20.0, "3.9" },
        AcceptRefuseCase { "z2", Field::WheelTeeth, "50", 50.0, "-3" },
        AcceptRefuseCase { "mn", Field::NormalModule, "5", 5.0, "-5" },
        AcceptRefuseCase { "x1", Field::PinionShift, "0.3", 0.3, "-2" },
        AcceptRefuseCase { "x2", Field::WheelShift, "-0.2", -0.2, "-2" },
        AcceptRefuseCase { "beta", Field::HelixAngle, "10", 10.0, "-10" },
        AcceptRefuseCase { "alfan", Field::PressureAngle, "22.5°", 22.5, "0" },
        AcceptRefuseCase { "ha1", Field::PinionAddendum, "1.1", 1.1, "-1" },
        AcceptRefuseCase { "ha2", Field::WheelAddendum, "0.9", 0.9, "-1" },
        AcceptRefuseCase { "c1", Field::PinionClearance, "0.3", 0.3, "-0.25" },
        AcceptRefuseCase { "c2", Field::WheelClearance, "0.2", 0.2, "-0.25" },
        AcceptRefuseCase { "rof1", Field::PinionRootRadius, "0.3", 0.3, "-0.1" },
        AcceptRefuseCase { "rof2", Field::WheelRootRadius, "0.25", 0.25, "-0.1" },
        AcceptRefuseCase { "da1", Field::PinionTipDiameter, "109", 109.0, "0" },
        AcceptRefuseCase { "da2", Field::WheelTipDiameter, "197", 197.0, "-197" },
        AcceptRefuseCase { "omega", Field::RotationStep, "2", 2.0, "0" },
        AcceptRefuseCase { "filletPoints", Field::FilletPoints, "40", 40.0, "1" },
        AcceptRefuseCase { "involutePoints", Field::InvolutePoints, "100", 100.0, "201" },
        AcceptRefuseCase { "pinionTeethDrawn", Field::PinionTeethDrawn, "2", 2.0, "-1" },
        AcceptRefuseCase { "wheelTeethDrawn", Field::WheelTeethDrawn, "5", 5.0, "-2" },
        AcceptRefuseCase { "backlash", Field::Backlash, "0.05", 0.05, "-0.05" }),
    caseName<AcceptRefuseCase>);

struct RefusalCase {
    std::string name;
    std::optional<Field> setupField;
    std::string setupText;
    AngleNotation notation;
    Field n;
    std::string text;
    std::string message;
};

std::vector<RefusalCase> refusalCases()
{
    const std::string critical = "Sum of Addendum Modification Coefficients x1+x2 is ";
    const std::string externalLimit = amcLimitText(25, 47);
    const std::string internalLimit = amcLimitText(25, -47);
    const std::string ending = ") - negative pressure angle.";
    const std::string beta =
        "Invalid input of the helix angle beta at reference cylinder. \rIt must be given in decimal form.";
    constexpr AngleNotation dec = AngleNotation::Decimal;
    constexpr AngleNotation dms = AngleNotation::Dms;
    return {
        { "z1Below4", std::nullopt, "", dec, Field::PinionTeeth, "3", "Pinion teeth number must be greater than 3." },
        { "z1AboveAnInternalWheel", Field::WheelTeeth, "-47", dec, Field::PinionTeeth, "48",
            "Wheel teeth number must be greater then pinion ones." },
        { "z2Of0", std::nullopt, "", dec, Field::WheelTeeth, "0", "Wheel teeth number must be greater than 3." },
        { "internalZ2BelowZ1", std::nullopt, "", dec, Field::WheelTeeth, "-24",
            "Wheel teeth number must be greater then pinion ones." },
        { "mn", std::nullopt, "", dec, Field::NormalModule, "0", "Invalid input of normal module mn." },
        { "x1Text", std::nullopt, "", dec, Field::PinionShift, "x",
            "Invalid input of Addendum Modification Coefficient x1." },
        { "x2Text", std::nullopt, "", dec, Field::WheelShift, "x",
            "Invalid input of Addendum Modification Coefficient x2." },
        { "x1BelowCritical", std::nullopt, "", dec, Field::PinionShift, "-1.5",
            critical + "equal or less than critical (xlim = " + externalLimit + ending },
        { "x2BelowCritical", std::nullopt, "", dec, Field::WheelShift, "-1.5",
            critical + "less than critical (xlim = " + externalLimit + ending },
        { "internalX1AboveCritical", Field::WheelTeeth, "-47", dec, Field::PinionShift, "0.46",
            critical + "equal or greater than critical (xlim = " + internalLimit + ending },
        { "internalX2AboveCritical", Field::WheelTeeth, "-47", dec, Field::WheelShift, "0.46",
            critical + "greater than critical (xlim = " + internalLimit + ending },
        { "beta", std::nullopt, "", dec, Field::HelixAngle, "-1", beta },
        { "betaOf90", std::nullopt, "", dec, Field::HelixAngle, "90", beta },
        { "betaBeyond90", std::nullopt, "", dec, Field::HelixAngle, "135", beta },
        { "betaOf90InDms", std::nullopt, "", dms, Field::HelixAngle, "90", beta },
        // 89 degrees 59 minutes 59.99999... seconds, which its 8 decimals round to 90.
        { "betaRoundedTo90InDms", std::nullopt, "", dms, Field::HelixAngle, "89.999999999", beta },
        { "alfan", std::nullopt, "", dec, Field::PressureAngle, "0",
            "Invalid input of the rack flank angle alfan. \rIt must be given in decimal form." },
        { "ha1", std::nullopt, "", dec, Field::PinionAddendum, "-1",
            "Invalid input of pinion addendum (proportion height) ha1*." },
        { "ha2", std::nullopt, "", dec, Field::WheelAddendum, "-1",
            "Invalid input of wheel addendum (proportion height) ha2*." },
        { "c1", std::nullopt, "", dec, Field::PinionClearance, "-1",
            "Invalid input of the pinion tip clearance (proportion height) c1*." },
        { "c2", std::nullopt, "", dec, Field::WheelClearance, "-1",
            "Invalid input of the wheel tip clearance (proportion height) c2*." },
        { "rof1", std::nullopt, "", dec, Field::PinionRootRadius, "-1",
            "Invalid input of the pinion root rounding radius (proportion height) rof1*." },
        { "rof2", std::nullopt, "", dec, Field::WheelRootRadius, "-1",
            "Invalid input of the wheel root rounding radius (proportion height) rof2*." },
        { "da1", std::nullopt, "", dec, Field::PinionTipDiameter, "-108", "Invalid input of pinion tip diameter da1" },
        { "da2External", std::nullopt, "", dec, Field::WheelTipDiameter, "-196",
            "Invalid input of wheel tip diameter da2" },
        { "da2Internal", Field::WheelTeeth, "-47", dec, Field::WheelTipDiameter, "180",
            "Invalid input of wheel tip diameter da2" },
        { "omega", std::nullopt, "", dec, Field::RotationStep, "-1", "Invalid input of pinion rotation angle" },
        { "filletPoints201", std::nullopt, "", dec, Field::FilletPoints, "201",
            "Invalid input of number of elements for fillet design" },
        { "involutePoints1", std::nullopt, "", dec, Field::InvolutePoints, "1",
            "Invalid input of number of elements for involute design" },
        { "involutePointsNotWhole", std::nullopt, "", dec, Field::InvolutePoints, "15.5",
            "Invalid input of number of elements for involute design" },
        { "pinionTeethDrawn", std::nullopt, "", dec, Field::PinionTeethDrawn, "-1",
            "Invalid input of number of teeth of pinion for drawing" },
        { "wheelTeethDrawn", std::nullopt, "", dec, Field::WheelTeethDrawn, "-1",
            "Invalid input of number of teeth of wheel for drawing" },
        { "backlash", std::nullopt, "", dec, Field::Backlash, "-0.01", "Invalid input of normal backlash" },
        // Thinned by more than the module, the flanks would cross.
        { "backlashAboveModule", std::nullopt, "", dec, Field::Backlash, "10",
            "Backlash must be smaller than normal module." },
        { "backlashAboveSmallModule", Field::NormalModule, "0.5", dec, Field::Backlash, "0.5001",
            "Backlash must be smaller than normal module." },
        { "dmsMinutes", std::nullopt, "", dms, Field::PressureAngle, "25.6", "Select minutes from 0 to 59." },
        { "dmsSeconds", std::nullopt, "", dms, Field::PressureAngle, "25.3060", "Select seconds from 0 do 59.99" },
        { "dmsNegative", std::nullopt, "", dms, Field::HelixAngle, "-0.3", beta },
    };
}

class Refusal : public MainWindowFormTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, SaysExactlyWhy)
{
    const RefusalCase& c = GetParam();
    if (c.setupField)
        enter(*c.setupField, c.setupText);
    if (c.notation == AngleNotation::Dms)
        form.setAngleNotation(AngleNotation::Dms);
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    const std::string before = centreDistance();
    // While the box is up the picture must already be blank: the refused
    // value is stored, and the pair drawn with it would be nonsense.
    const int repaintsBefore = view.repaints;
    int inputErrorWhileShown = -1;
    int repaintsWhileShown = -1;
    reporter.whileShown = [&](const RecordedMessage&) {
        inputErrorWhileShown = form.inputError();
        repaintsWhileShown = view.repaints;
    };

    enter(c.n, c.text);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
    EXPECT_EQ(reporter.messages[0].text, c.message);
    EXPECT_EQ(view.focus, onField(c.n));
    EXPECT_EQ(centreDistance(), before);
    EXPECT_EQ(inputErrorWhileShown, 1);
    EXPECT_GT(repaintsWhileShown, repaintsBefore);
    EXPECT_EQ(form.inputError(), 1);
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, Refusal, ::testing::ValuesIn(refusalCases()), caseName<RefusalCase>);

TEST_F(MainWindowFormTest, WheelTeethTurnThePairInternalAndBack)
{
    RecordingCutterView cutterView;
    cutterView.form = &forms.attachFellowCutter(cutterView);
    RecordingToolDialogView toolView;
    toolView.form = &forms.attachToolDialog(toolView);
    enter(Field::PinionShift, "0.2");
    enter(Field::WheelShift, "0.1");
    state.design.cutter.z0 = 50;  // as the Fellow dialog may leave it
    enter(Field::WheelTeeth, "-47");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(state.design.kind, GearKind::Internal);
    EXPECT_EQ(state.design.gear(Gear::Pinion).x, 0.0);
    EXPECT_EQ(state.design.gear(Gear::Wheel).x, 0.0);
    EXPECT_EQ(state.design.backlash.jn, 0.0);
    EXPECT_EQ(state.design.gear(Gear::Wheel).rof, 0.0);
    EXPECT_EQ(field(Field::PinionShift), "0.0000");
    EXPECT_EQ(field(Field::WheelShift), "0.0000");
    EXPECT_EQ(field(Field::WheelRootRadius), "0");
    EXPECT_EQ(field(Field::Backlash), "0");
    EXPECT_TRUE(view.isVisible(MainControl::FellowButton));
    // The cutter keeps fewer teeth than the internal wheel.
    EXPECT_EQ(state.design.cutter.z0, 46.0);
    // The Fellow cutter dialog shows the cutter's teeth; the tool dialog
    // hides the wheel's rack tool.
    EXPECT_EQ(cutterView.fieldText(CutterField::Teeth), "46");
    EXPECT_FALSE(toolView.isVisible(ToolControl::WheelTool));
    // Without modification the working centre distance is the reference one,
    // (z1 + z2) m / 2, negative for an internal pair.
    EXPECT_EQ(centreDistance(), "a   = -44.0000 [mm]");

    enter(Field::WheelTeeth, "47");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(state.design.kind, GearKind::External);
    // The wheel radius limit of a 1.25 deep tool is 0.47191; the wheel gets 0.38 back.
    EXPECT_EQ(state.design.gear(Gear::Wheel).rof, 0.38);
    EXPECT_EQ(field(Field::WheelRootRadius), "0.3800");
    EXPECT_FALSE(view.isVisible(MainControl::FellowButton));
    EXPECT_TRUE(toolView.isVisible(ToolControl::WheelTool));
    EXPECT_EQ(centreDistance(), "a   = 144.0000 [mm]");
}

TEST_F(MainWindowFormTest, InternalWheelRadiusIsTheCutterTip)
{
    RecordingCutterView cutterView;
    FellowCutterForm& fellow = forms.attachFellowCutter(cutterView);
    cutterView.form = &fellow;
    enter(Field::WheelTeeth, "-47");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    // A typed root radius of an internal wheel is the shaper cutter's tip radius.
    enter(Field::WheelRootRadius, "0.2");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(state.design.cutter.rhoA0, 0.2);
    EXPECT_EQ(state.results.cutter.rhoA0mm, 0.2 * 4);
    EXPECT_FALSE(state.design.cutter.fullRoundTip);
    // The Fellow cutter dialog's box shows the tip as typed, and the dialog
    // shows the cutter again.
    EXPECT_EQ(fellow.tipRounding(), TipRounding::AsTyped);
    EXPECT_GT(cutterView.shiftWritten, 0);

    // "Max" rounds the cutter's tip fully: its tip land vanishes.
    click(MainControl::WheelMaxButton, [&] { form.takeLargestRootRadius(Gear::Wheel); });
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(fellow.tipRounding(), TipRounding::FullyRounded);
    EXPECT_EQ(cutterView.shownRounding, TipRounding::FullyRounded);
    EXPECT_GT(state.design.gear(Gear::Wheel).rof, 0.2);
    EXPECT_LT(std::fabs(state.results.cutter.sa0), 1e-6);
    EXPECT_EQ(field(Field::WheelRootRadius), formatFixed(state.design.gear(Gear::Wheel).rof, 7, 4));
    EXPECT_EQ(view.focus, onControl(MainControl::WheelMaxButton));
}

struct PointCountCase {
    const char* name;
    Field n;
    const char* text;
    int reduced;  // -1: refused
};

class PointCount : public MainWindowFormTest, public ::testing::WithParamInterface<PointCountCase> {};

TEST_P(PointCount, IsShownInEighthsForTheChamferAndProtuberance)
{
    const PointCountCase& c = GetParam();
    form.toothProfile().involute.setPoint(3, 1.5, 40);
    form.toothProfile().fillet.setPoint(7, 2.5, 38);

    enter(c.n, c.text);
    const int got = c.n == Field::FilletPoints ? state.design.drawing.filletPointsReduced
                                               : state.design.drawing.involutePointsReduced;
    if (c.reduced < 0) {
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(got, 5);
        EXPECT_EQ(form.toothProfile().involute.xRight[3], 1.5);
        return;
    }
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(got, c.reduced);
    // The stored point sets are zeroed: they no longer fit the new count.
    EXPECT_EQ(form.toothProfile().involute.xRight[3], 0.0);
    EXPECT_EQ(form.toothProfile().involute.xLeft[3], 0.0);
    EXPECT_EQ(form.toothProfile().fillet.yRight[7], 0.0);
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, PointCount,
    ::testing::Values(PointCountCase { "involute12RoundsTo2", Field::InvolutePoints, "12", 2 },
        PointCountCase { "involute20RoundsToEven2", Field::InvolutePoints, "20", 2 },
        PointCountCase { "involute28RoundsToEven4", Field::InvolutePoints, "28", 4 },
        PointCountCase { "involute2IsAtLeast2", Field::InvolutePoints, "2", 2 },
        PointCountCase { "fillet200", Field::FilletPoints, "200", 25 },
        PointCountCase { "fillet36RoundsToEven4", Field::FilletPoints, "36", 4 },
        PointCountCase { "fillet201Refused", Field::FilletPoints, "201", -1 },
        PointCountCase { "fillet65538IsNot2", Field::FilletPoints, "65538", -1 }),
    caseName<PointCountCase>);

struct TeethDrawnCase {
    const char* name;
    std::optional<Field> firstField;
    const char* firstText;
    Field n;
    const char* text;
    Field checkedField;
    const char* shown;
    double pinionPosition;
};

class TeethDrawn : public MainWindowFormTest, public ::testing::WithParamInterface<TeethDrawnCase> {};

TEST_P(TeethDrawn, AreHeldToTheGear)
{
    const TeethDrawnCase& c = GetParam();
    if (c.firstField)
        enter(*c.firstField, c.firstText);
    enter(c.n, c.text);
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(field(c.checkedField), c.shown);
    EXPECT_EQ(fieldValue(state, c.checkedField), std::stod(c.shown));
    EXPECT_EQ(state.view.pinionPosition, c.pinionPosition);
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, TeethDrawn,
    ::testing::Values(TeethDrawnCase { "fortyPinionTeethOf25", std::nullopt, "", Field::PinionTeethDrawn, "40",
                          Field::PinionTeethDrawn, "25", 12.5 },
        TeethDrawnCase {
            "sixtyWheelTeethOf47", std::nullopt, "", Field::WheelTeethDrawn, "60", Field::WheelTeethDrawn, "47", 24.0 },
        TeethDrawnCase {
            "noPinionTeeth", std::nullopt, "", Field::PinionTeethDrawn, "0", Field::PinionTeethDrawn, "0", 0.0 },
        TeethDrawnCase { "wheelTeethOfAnInternalWheel", Field::WheelTeeth, "-30", Field::WheelTeethDrawn, "31",
            Field::WheelTeethDrawn, "30", 15.5 },
        TeethDrawnCase { "fewerPinionTeeth", Field::PinionTeethDrawn, "20", Field::PinionTeeth, "12.5",
            Field::PinionTeethDrawn, "12", 10.0 },
        TeethDrawnCase { "fewerWheelTeeth", Field::WheelTeethDrawn, "40", Field::WheelTeeth, "30.7",
            Field::WheelTeethDrawn, "30", 20.5 }),
    caseName<TeethDrawnCase>);

struct TipCase {
    const char* name;
    Field n;
    const char* text;
    double da1;
};

class TypedTip : public MainWindowFormTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TypedTip, IsRecomputedByTheAddendumButKeptByTheClearance)
{
    const TipCase& c = GetParam();
    enter(Field::PinionTipDiameter, "110");
    ASSERT_TRUE(state.design.gear(Gear::Pinion).daGiven);
    enter(c.n, c.text);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_LT(std::fabs(state.design.gear(Gear::Pinion).da - c.da1), 1e-9);
    EXPECT_EQ(field(Field::PinionTipDiameter), formatFixed(c.da1, 6, 3));
}

// The tip from the clearance condition: da1 = 2 (a - c1 m) - df2 with
// df2 = d2 - 2 (ha1 + c1 - x2) m.
INSTANTIATE_TEST_SUITE_P(MainWindowForm, TypedTip,
    ::testing::Values(
        TipCase { "ha1Of1point1", Field::PinionAddendum, "1.1", 2 * (144 - 0.25 * 4) - (188 - 2 * (1.1 + 0.25) * 4) },
        TipCase { "ha1Unchanged", Field::PinionAddendum, "1", 108.0 },
        TipCase { "c1Of0point3KeepsTheTypedTip", Field::PinionClearance, "0.3", 110.0 },
        TipCase { "c2KeepsTheTypedTip", Field::WheelClearance, "0.3", 110.0 },
        TipCase { "z1Recomputes", Field::PinionTeeth, "25", 108.0 }),
    caseName<TipCase>);

struct UnchangedAngleCase {
    const char* name;
    Field n;
    const char* text;  // empty: the field is only clicked into
    double da1;
};

class UnchangedAngle : public MainWindowFormTest, public ::testing::WithParamInterface<UnchangedAngleCase> {};

// A field that is read clears the typed tip diameter; an angle field left as
// entered is not read, though the apply step still runs.
TEST_P(UnchangedAngle, FieldIsNotRead)
{
    const UnchangedAngleCase& c = GetParam();
    enter(Field::PinionTipDiameter, "110");
    if (std::string(c.text).empty())
        clickInto(c.n);
    else
        type(c.n, c.text);
    clickInto(Field::RotationStep);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_LT(std::fabs(state.design.gear(Gear::Pinion).da - c.da1), 1e-9);
    EXPECT_TRUE(startsWith(centreDistance(), "a   = "));
    if (c.n == Field::PressureAngle && !std::string(c.text).empty()) {
        EXPECT_EQ(field(Field::PressureAngle), "20°");
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, UnchangedAngle,
    ::testing::Values(UnchangedAngleCase { "alfanLeftAsItWas", Field::PressureAngle, "", 110.0 },
        UnchangedAngleCase { "betaLeftAsItWas", Field::HelixAngle, "", 110.0 },
        UnchangedAngleCase { "alfanTypedAgain", Field::PressureAngle, "20", 108.0 },
        UnchangedAngleCase { "ha1LeftAsItWasIsReadAgain", Field::PinionAddendum, "", 108.0 }),
    caseName<UnchangedAngleCase>);

TEST_F(MainWindowFormTest, RefusedAngleIsReadAgainOnLeaving)
{
    enter(Field::HelixAngle, "-5");
    EXPECT_EQ(reporter.messages.size(), 1u);
    // The focus came back to the field; it is not entered anew, so leaving
    // it unchanged reads the refused text again.
    clickInto(Field::RotationStep);
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(view.focus, onField(Field::HelixAngle));
    type(Field::HelixAngle, "5");
    clickInto(Field::PressureAngle);
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(view.focus, onField(Field::PressureAngle));
    EXPECT_EQ(form.activeInput(), Field::PressureAngle);
    EXPECT_EQ(field(Field::HelixAngle), "5°");
    EXPECT_EQ(state.design.beta, 5 * kDeg);
}

struct TypedBackCase {
    const char* name;
    AngleNotation notation;
    Field n;
    const char* refused;
    const char* typedBack;  // the text the field had when it was entered
    int messages;           // after the text typed back has been read
    double degrees;         // stored afterwards
};

class RefusedAngleTypedBack : public MainWindowFormTest, public ::testing::WithParamInterface<TypedBackCase> {};

// After a refusal the refused value is stored; the field's text at entry,
// typed back (or undone to), is read like any other text: the value it
// shows is stored again and the pair applied, or it is refused in turn.
TEST_P(RefusedAngleTypedBack, IsReadOnLeaving)
{
    const TypedBackCase& c = GetParam();
    if (c.notation == AngleNotation::Dms)
        form.setAngleNotation(AngleNotation::Dms);
    clickInto(c.n);
    ASSERT_EQ(field(c.n), c.typedBack);
    // Left for another angle field, or for the module when it is the rotation step.
    const Field other = c.n == Field::RotationStep ? Field::NormalModule : Field::RotationStep;
    view.fields[c.n] = c.refused;
    clickInto(other);
    ASSERT_EQ(reporter.messages.size(), 1u);
    ASSERT_EQ(view.focus, onField(c.n));

    view.fields[c.n] = c.typedBack;
    clickInto(other);
    EXPECT_EQ(static_cast<int>(reporter.messages.size()), c.messages);
    EXPECT_EQ(fieldValue(state, c.n), c.degrees);
    if (c.messages == 1) {
        EXPECT_EQ(form.inputError(), 0);
        EXPECT_NE(view.focus, onField(c.n));
        EXPECT_EQ(field(c.n), c.typedBack);
        // The radians follow the degrees the field shows.
        const double radiansOrPitches = c.n == Field::HelixAngle ? state.design.beta
            : c.n == Field::PressureAngle                        ? state.design.alfan
                                                                 : state.design.drawing.omegaPitches;
        EXPECT_EQ(radiansOrPitches,
            c.n == Field::RotationStep ? c.degrees * state.design.gear(Gear::Pinion).z / 360 : c.degrees * kDeg);
        EXPECT_EQ(centreDistance(), "a   = 144.0000 [mm]");
    } else {
        EXPECT_EQ(form.inputError(), 1);
        EXPECT_EQ(view.focus, onField(c.n));
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, RefusedAngleTypedBack,
    ::testing::Values(
        TypedBackCase { "flankAngle", AngleNotation::Decimal, Field::PressureAngle, "0", "20.0000°", 1, 20.0 },
        TypedBackCase { "helixAngle", AngleNotation::Decimal, Field::HelixAngle, "-3", "0.0000°", 1, 0.0 },
        TypedBackCase { "rotationStep", AngleNotation::Decimal, Field::RotationStep, "0", "1.0000°", 1, 1.0 },
        // A DMS text is no number: read, it is refused in turn
        // and the refused value stays stored.
        TypedBackCase { "flankAngleInDms", AngleNotation::Dms, Field::PressureAngle, "20.7", "20°0' 0\"", 2, 20.7 }),
    caseName<TypedBackCase>);

TEST_F(MainWindowFormTest, InformationCodeResetsTheModule)
{
    enter(Field::NormalModule, "5");
    EXPECT_EQ(centreDistance(), "a   = 180.0000 [mm]");
    enter(Field::NormalModule, "zzq");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Info);
    EXPECT_EQ(reporter.messages[0].text, form.infoText());
    EXPECT_EQ(state.design.mn, 4.0);
    EXPECT_EQ(field(Field::NormalModule), "4");
    EXPECT_EQ(view.focus, onField(Field::NormalModule));
    EXPECT_EQ(centreDistance(), "a   = 144.0000 [mm]");
}

TEST_F(MainWindowFormTest, CriticalSumKeepsTheFocusOnX2UntilCorrected)
{
    enter(Field::PinionShift, "-0.7");
    enter(Field::WheelShift, "-0.7");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    const std::string before = centreDistance();
    // Fewer pinion teeth move the critical sum above x1 + x2 = -1.4.
    ASSERT_GT(std::stod(amcLimitText(10, 47)), -1.4);
    enter(Field::PinionTeeth, "10");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(state.design.gear(Gear::Pinion).z, 10.0);
    EXPECT_EQ(view.focus, onField(Field::WheelShift));
    EXPECT_EQ(form.activeInput(), Field::WheelShift);
    EXPECT_EQ(centreDistance(), before);

    // x2 as it is cannot be left; a sum above the limit is applied.
    clickInto(Field::RotationStep);
    EXPECT_EQ(reporter.count("Sum of Addendum Modification Coefficients x1+x2 is less than critical (xlim = "
                             + amcLimitText(10, 47) + ") - negative pressure angle."),
              1);
    EXPECT_EQ(view.focus, onField(Field::WheelShift));
    enter(Field::WheelShift, "0");
    EXPECT_EQ(reporter.messages.size(), 1u);
    const double alfawt = workingPressureAngle(10, 47, -0.7, 20 * kDeg);
    const double a = (10 + 47) * 4 / 2.0 * std::cos(20 * kDeg) / std::cos(alfawt);
    EXPECT_EQ(centreDistance(), "a   = " + formatFixed(a, 6, 4) + " [mm]");
    EXPECT_EQ(workingAngle(), "= " + formatFixed(alfawt / kDeg, 6, 4) + " [°]");
}

// The internal pair's own critical sum, reached by a change of the teeth,
// holds x2 as the external pair's does, and nothing computed from the
// previous pair's working angle is shown meanwhile.
TEST_F(MainWindowFormTest, InternalCriticalSumKeepsTheFocusOnX2UntilCorrected)
{
    enter(Field::WheelTeeth, "-43");
    enter(Field::PinionShift, "0.3");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    const std::string a = centreDistance();
    const std::string alfawt = workingAngle();
    const std::string da1 = field(Field::PinionTipDiameter);
    const std::string da2 = field(Field::WheelTipDiameter);
    // More pinion teeth bring the critical sum below x1 + x2 = 0.3.
    ASSERT_LT(std::stod(amcLimitText(35, -43)), 0.3);
    enter(Field::PinionTeeth, "35");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(view.focus, onField(Field::WheelShift));
    EXPECT_EQ(centreDistance(), a);
    EXPECT_EQ(workingAngle(), alfawt);
    EXPECT_EQ(field(Field::PinionTipDiameter), da1);
    EXPECT_EQ(field(Field::WheelTipDiameter), da2);

    clickInto(Field::RotationStep);
    EXPECT_EQ(reporter.count("Sum of Addendum Modification Coefficients x1+x2 is greater than critical (xlim = "
                             + amcLimitText(35, -43) + ") - negative pressure angle."),
              1);
    EXPECT_EQ(view.focus, onField(Field::WheelShift));
    EXPECT_EQ(centreDistance(), a);
    reporter.clear();
    enter(Field::WheelShift, "-0.3");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(form.inputError(), 0);
    EXPECT_NEAR(state.results.mesh.alfawt, workingPressureAngle(35, -43, 0, 20 * kDeg), 1e-10);
    EXPECT_EQ(centreDistance(), "a   = " + formatFixed(state.results.mesh.aw, 6, 4) + " [mm]");
    EXPECT_EQ(workingAngle(), "= " + formatFixed(state.results.mesh.alfawt / kDeg, 6, 4) + " [°]");
}

TEST_F(MainWindowFormTest, AmcFieldsKeepTheSumUnderABacklashMethod)
{
    // The wheels shifted apart for backlash: the zero-backlash sum stays.
    state.design.backlash.method = BacklashMethod::Shift;
    state.results.pair.xsum = state.results.backlash.xsumNoBacklash = 0.4;
    state.results.backlash.alfawtShift = 21 * kDeg;
    enter(Field::PinionShift, "0.1");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(state.design.gear(Gear::Wheel).x, 0.4 - 0.1);
    EXPECT_EQ(field(Field::WheelShift), "0.3000");
    enter(Field::WheelShift, "0.15");
    EXPECT_EQ(state.design.gear(Gear::Pinion).x, 0.4 - 0.15);
    EXPECT_EQ(field(Field::PinionShift), "0.2500");

    clickInto(Field::RotationStep);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();

    // A refused sum has moved the other coefficient already.
    state.design.backlash.method = BacklashMethod::ExtraAmc;
    state.results.backlash.xBacklash[Gear::Pinion] = state.results.backlash.xBacklash[Gear::Wheel] = -0.8;
    enter(Field::PinionShift, "0");
    EXPECT_EQ(reporter.countStartingWith("Sum of Addendum Modification Coefficients x1+x2 is equal or less"), 1);
    EXPECT_EQ(state.design.gear(Gear::Wheel).x, -1.6);
}

TEST_F(MainWindowFormTest, BacklashOpensItsDialogOnceOnEnter)
{
    enter(Field::PinionShift, "0.2");
    enter(Field::Backlash, "0.1");
    EXPECT_EQ(host.backlashDialogs, 1);
    EXPECT_FALSE(state.results.backlash.noBacklashBase);
    EXPECT_EQ(state.design.backlash.xNoBacklash[Gear::Pinion], 0.2);
    // After the dialog the main window comes to the front again.
    EXPECT_EQ(view.broughtToFront, 1);
    // The focus loss after the dialog does not open it again.
    clickInto(Field::RotationStep);
    EXPECT_EQ(host.backlashDialogs, 1);
    // Leaving the field with a new value opens it on leaving.
    type(Field::Backlash, "0.2");
    clickInto(Field::RotationStep);
    EXPECT_EQ(host.backlashDialogs, 2);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

TEST_F(MainWindowFormTest, BacklashReturnsToZero)
{
    RecordingBacklashView backlashView;
    forms.attachBacklashDialog(backlashView);
    enter(Field::PinionShift, "0.2");
    enter(Field::WheelShift, "0.1");
    // The dialog leaves no backlash: the pair returns to its zero-backlash base.
    host.backlashAfterDialog = 0;
    enter(Field::Backlash, "0.1");
    EXPECT_EQ(host.backlashDialogs, 1);
    EXPECT_TRUE(state.results.backlash.noBacklashBase);
    EXPECT_EQ(field(Field::Backlash), "0");
    EXPECT_EQ(field(Field::PinionShift), "0.2000");
    EXPECT_EQ(field(Field::WheelShift), "0.1000");
    // The backlash dialog takes the choices of a pair without backlash.
    EXPECT_EQ(backlashView.weakenBothChecked, 1);
    EXPECT_TRUE(backlashView.checked[BacklashControl::WidenCutter]);
    EXPECT_TRUE((state.design.backlash.method == BacklashMethod::Direct) && (state.design.backlash.thinned == ThinnedGear::Both) && !(state.design.backlash.technology == ThinningTechnology::Regrinding));
    EXPECT_EQ(state.results.mesh.a, state.results.mesh.aw);
    EXPECT_FALSE(view.isVisible(MainControl::BacklashStrip));

    // A backlash of 0 typed directly does not open the dialog.
    enter(Field::Backlash, "0");
    EXPECT_EQ(host.backlashDialogs, 1);
    EXPECT_EQ(backlashView.weakenBothChecked, 2);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

// The angle stored is the one the field then shows, also where the 8
// decimals of the typed number carry into the next degree.
TEST_F(MainWindowFormTest, DmsEntryStoresTheAngleItShows)
{
    form.setAngleNotation(AngleNotation::Dms);
    enter(Field::PressureAngle, "19.999999999");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(field(Field::PressureAngle), "20°0' 0\"");
    EXPECT_EQ(state.design.alfanDeg, 20);
    EXPECT_EQ(state.design.alfan, 20 * kDeg);
    enter(Field::HelixAngle, "9.5959999");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(field(Field::HelixAngle), "10° 0'");
    EXPECT_NEAR(state.design.betaDeg, 10, 0.05 / 3600);
}

// A pair whose mesh has no working pressure angle is refused like an
// input: its message comes once from the mesh, the field keeps the focus,
// the picture holds back, and neither the result labels nor the tip
// diameters show what the angle of the previous pair would give. A sound
// value afterwards is applied as usual.
struct UnsolvedMeshCase {
    std::string name;
    std::vector<std::pair<Field, std::string>> before;  // accepted first
    Field n;
    std::string text;
    std::string message;
    std::string soundText;
};

class UnsolvedMesh : public MainWindowFormTest, public ::testing::WithParamInterface<UnsolvedMeshCase> {};

TEST_P(UnsolvedMesh, IsARefusedInput)
{
    const UnsolvedMeshCase& c = GetParam();
    for (const auto& [n, text] : c.before)
        enter(n, text);
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    ASSERT_EQ(form.inputError(), 0);
    const std::string a = centreDistance();
    const std::string alfawt = workingAngle();
    const std::string da1 = field(Field::PinionTipDiameter);
    const std::string da2 = field(Field::WheelTipDiameter);
    const int repaints = view.repaints;
    // While the box is up the picture is blank already.
    int inputErrorWhileShown = -1;
    int repaintsWhileShown = -1;
    reporter.whileShown = [&](const RecordedMessage&) {
        inputErrorWhileShown = form.inputError();
        repaintsWhileShown = view.repaints;
    };

    enter(c.n, c.text);
    reporter.whileShown = nullptr;
    EXPECT_EQ(inputErrorWhileShown, 1);
    EXPECT_GT(repaintsWhileShown, repaints);
    EXPECT_EQ(reporter.countStartingWith(c.message), 1) << firstMessage();
    EXPECT_EQ(form.inputError(), 1);
    EXPECT_TRUE(state.results.mesh.meshUnsolved);
    EXPECT_EQ(view.focus, onField(c.n));
    EXPECT_GT(view.repaints, repaints);
    EXPECT_EQ(centreDistance(), a);
    EXPECT_EQ(workingAngle(), alfawt);
    EXPECT_EQ(field(Field::PinionTipDiameter), da1);
    EXPECT_EQ(field(Field::WheelTipDiameter), da2);
    // Leaving the field for another one reads it again: still refused.
    clickInto(Field::NormalModule);
    EXPECT_EQ(form.inputError(), 1);
    EXPECT_EQ(view.focus, onField(c.n));

    reporter.clear();
    enter(c.n, c.soundText);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(form.inputError(), 0);
    EXPECT_FALSE(state.results.mesh.meshUnsolved);
    EXPECT_EQ(centreDistance(), "a   = " + formatFixed(state.results.mesh.aw, 6, 4) + " [mm]");
    const double alfawtOwn = workingPressureAngle(state.design.gear(Gear::Pinion).z, state.design.gear(Gear::Wheel).z, state.design.gear(Gear::Pinion).x + state.design.gear(Gear::Wheel).x, state.design.alfan);
    if (state.design.beta == 0) {
        EXPECT_NEAR(state.results.mesh.alfawt, alfawtOwn, 1e-10);
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, UnsolvedMesh,
    ::testing::Values(
        UnsolvedMeshCase { "manufacturingSumOfAnInternalPair",
            { { Field::WheelTeeth, "-43" }, { Field::PinionShift, "-0.038" } }, Field::WheelShift, "0.164",
            "Sum of Addendum Modification Coefficients (manufacturing) x0+x2 is greater than critical - "
            "negative manufacturing pressure angle ",
            "0.1" },
        UnsolvedMeshCase { "helixAngleTooSteepForAWorkingAngle", {}, Field::HelixAngle, "89.9999999",
            "Impossible gearing parameters", "30" }),
    caseName<UnsolvedMeshCase>);

TEST_F(MainWindowFormTest, DmsEntryReadsDegreesMinutesSeconds)
{
    form.setAngleNotation(AngleNotation::Dms);
    // 22.1530 is 22 degrees 15 minutes 30 seconds.
    enter(Field::PressureAngle, "22.1530");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    const double degrees = 22 + 15 / 60.0 + 30 / 3600.0;
    EXPECT_LT(std::fabs(state.design.alfanDeg - degrees), 1e-12);
    EXPECT_EQ(state.design.alfan, state.design.alfanDeg * kDeg);
    EXPECT_EQ(field(Field::PressureAngle), "22°15' 30.0\"");
    // Without modification the pair works at the rack angle.
    EXPECT_LT(std::fabs(state.results.mesh.alfawtActual - degrees * kDeg), 1e-10);
    EXPECT_EQ(workingAngle(), "= 22°15' 30.0\"");
    // Leaving it as it now shows reads nothing.
    clickInto(Field::PressureAngle);
    clickInto(Field::RotationStep);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_LT(std::fabs(state.design.alfanDeg - degrees), 1e-12);
}

// While "&End" is being pressed the field being left is not read; once the
// press is let go elsewhere it is read again.
TEST_F(MainWindowFormTest, FieldLeftWhileEndIsPressedIsNotRead)
{
    type(Field::NormalModule, "abc");
    form.setEndPressed(true);
    view.moveFocus({});
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(form.enteredField(), std::nullopt);

    form.setEndPressed(false);
    type(Field::NormalModule, "abc");
    clickInto(Field::RotationStep);
    EXPECT_EQ(reporter.count("Invalid input of normal module mn."), 1);
    EXPECT_EQ(view.focus, onField(Field::NormalModule));
}

}  // namespace
