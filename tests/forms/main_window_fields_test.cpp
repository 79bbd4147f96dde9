// The main window's 21 fields without widgets: what each accepts and
// refuses, the exact messages, and what an accepted value changes.

#include "forms/main_window_form.h"

#include "forms/main_window_form_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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
    int n;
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
    clickInto(c.n == 16 ? 3 : 16);
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(view.focus, onField(c.n));
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, EveryField,
                         ::testing::Values(AcceptRefuseCase{"z1", 1, "20", 20.0, "3.9"},
                                           AcceptRefuseCase{"z2", 2, "50", 50.0, "-3"},
                                           AcceptRefuseCase{"mn", 3, "5", 5.0, "-5"},
                                           AcceptRefuseCase{"x1", 4, "0.3", 0.3, "-2"},
                                           AcceptRefuseCase{"x2", 5, "-0.2", -0.2, "-2"},
                                           AcceptRefuseCase{"beta", 6, "10", 10.0, "-10"},
                                           AcceptRefuseCase{"alfan", 7, "22.5°", 22.5, "0"},
                                           AcceptRefuseCase{"ha1", 8, "1.1", 1.1, "-1"},
                                           AcceptRefuseCase{"ha2", 9, "0.9", 0.9, "-1"},
                                           AcceptRefuseCase{"c1", 10, "0.3", 0.3, "-0.25"},
                                           AcceptRefuseCase{"c2", 11, "0.2", 0.2, "-0.25"},
                                           AcceptRefuseCase{"rof1", 12, "0.3", 0.3, "-0.1"},
                                           AcceptRefuseCase{"rof2", 13, "0.25", 0.25, "-0.1"},
                                           AcceptRefuseCase{"da1", 14, "109", 109.0, "0"},
                                           AcceptRefuseCase{"da2", 15, "197", 197.0, "-197"},
                                           AcceptRefuseCase{"omega", 16, "2", 2.0, "0"},
                                           AcceptRefuseCase{"filletPoints", 17, "40", 40.0, "1"},
                                           AcceptRefuseCase{"involutePoints", 18, "100", 100.0, "201"},
                                           AcceptRefuseCase{"pinionTeethDrawn", 19, "2", 2.0, "-1"},
                                           AcceptRefuseCase{"wheelTeethDrawn", 20, "5", 5.0, "-2"},
                                           AcceptRefuseCase{"backlash", 21, "0.05", 0.05, "-0.05"}),
                         caseName<AcceptRefuseCase>);

struct RefusalCase {
    std::string name;
    int setupField;  // 0: none
    std::string setupText;
    AngleNotation notation;
    int n;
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
        {"z1Below4", 0, "", dec, 1, "3", "Pinion teeth number must be greater than 3."},
        {"z1AboveAnInternalWheel", 2, "-47", dec, 1, "48", "Wheel teeth number must be greater then pinion ones."},
        {"z2Of0", 0, "", dec, 2, "0", "Wheel teeth number must be greater than 3."},
        {"internalZ2BelowZ1", 0, "", dec, 2, "-24", "Wheel teeth number must be greater then pinion ones."},
        {"mn", 0, "", dec, 3, "0", "Invalid input of normal module mn."},
        {"x1Text", 0, "", dec, 4, "x", "Invalid input of Addendum Modification Coefficient x1."},
        {"x2Text", 0, "", dec, 5, "x", "Invalid input of Addendum Modification Coefficient x2."},
        {"x1BelowCritical", 0, "", dec, 4, "-1.5",
         critical + "equal or less than critical (xlim = " + externalLimit + ending},
        {"x2BelowCritical", 0, "", dec, 5, "-1.5", critical + "less than critical (xlim = " + externalLimit + ending},
        {"internalX1AboveCritical", 2, "-47", dec, 4, "0.46",
         critical + "equal or greater than critical (xlim = " + internalLimit + ending},
        {"internalX2AboveCritical", 2, "-47", dec, 5, "0.46",
         critical + "greater than critical (xlim = " + internalLimit + ending},
        {"beta", 0, "", dec, 6, "-1", beta},
        {"betaOf90", 0, "", dec, 6, "90", beta},
        {"betaBeyond90", 0, "", dec, 6, "135", beta},
        {"betaOf90InDms", 0, "", dms, 6, "90", beta},
        // 89 degrees 59 minutes 59.99999... seconds, which its 8 decimals round to 90.
        {"betaRoundedTo90InDms", 0, "", dms, 6, "89.999999999", beta},
        {"alfan", 0, "", dec, 7, "0",
         "Invalid input of the rack flank angle alfan. \rIt must be given in decimal form."},
        {"ha1", 0, "", dec, 8, "-1", "Invalid input of pinion addendum (proportion height) ha1*."},
        {"ha2", 0, "", dec, 9, "-1", "Invalid input of wheel addendum (proportion height) ha2*."},
        {"c1", 0, "", dec, 10, "-1", "Invalid input of the pinion tip clearance (proportion height) c1*."},
        {"c2", 0, "", dec, 11, "-1", "Invalid input of the wheel tip clearance (proportion height) c2*."},
        {"rof1", 0, "", dec, 12, "-1", "Invalid input of the pinion root rounding radius (proportion height) rof1*."},
        {"rof2", 0, "", dec, 13, "-1", "Invalid input of the wheel root rounding radius (proportion height) rof2*."},
        {"da1", 0, "", dec, 14, "-108", "Invalid input of pinion tip diameter da1"},
        {"da2External", 0, "", dec, 15, "-196", "Invalid input of wheel tip diameter da2"},
        {"da2Internal", 2, "-47", dec, 15, "180", "Invalid input of wheel tip diameter da2"},
        {"omega", 0, "", dec, 16, "-1", "Invalid input of pinion rotation angle"},
        {"filletPoints201", 0, "", dec, 17, "201", "Invalid input of number of elements for fillet design"},
        {"involutePoints1", 0, "", dec, 18, "1", "Invalid input of number of elements for involute design"},
        {"involutePointsNotWhole", 0, "", dec, 18, "15.5", "Invalid input of number of elements for involute design"},
        {"pinionTeethDrawn", 0, "", dec, 19, "-1", "Invalid input of number of teeth of pinion for drawing"},
        {"wheelTeethDrawn", 0, "", dec, 20, "-1", "Invalid input of number of teeth of wheel for drawing"},
        {"backlash", 0, "", dec, 21, "-0.01", "Invalid input of normal backlash"},
        {"dmsMinutes", 0, "", dms, 7, "25.6", "Select minutes from 0 to 59."},
        {"dmsSeconds", 0, "", dms, 7, "25.3060", "Select seconds from 0 do 59.99"},
        {"dmsNegative", 0, "", dms, 6, "-0.3", beta},
    };
}

class Refusal : public MainWindowFormTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusal, SaysExactlyWhy)
{
    const RefusalCase& c = GetParam();
    if (c.setupField)
        enter(c.setupField, c.setupText);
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
    enter(4, "0.2");
    enter(5, "0.1");
    state.design.cutter.z0 = 50;  // as the Fellow dialog may leave it
    enter(2, "-47");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(state.design.kind, GearKind::Internal);
    EXPECT_EQ(state.design.gear(Gear::Pinion).x, 0.0);
    EXPECT_EQ(state.design.gear(Gear::Wheel).x, 0.0);
    EXPECT_EQ(state.design.backlash.jn, 0.0);
    EXPECT_EQ(state.design.gear(Gear::Wheel).rof, 0.0);
    EXPECT_EQ(field(4), "0.0000");
    EXPECT_EQ(field(5), "0.0000");
    EXPECT_EQ(field(13), "0");
    EXPECT_EQ(field(21), "0");
    EXPECT_TRUE(view.isVisible(MainControl::FellowButton));
    // The cutter keeps fewer teeth than the internal wheel.
    EXPECT_EQ(state.design.cutter.z0, 46.0);
    ASSERT_FALSE(hooks.cutterTeeth.empty());
    EXPECT_EQ(hooks.cutterTeeth.back(), 46.0);
    ASSERT_FALSE(hooks.wheelToolVisible.empty());
    EXPECT_EQ(hooks.wheelToolVisible.back(), false);
    // Without modification the working centre distance is the reference one,
    // (z1 + z2) m / 2, negative for an internal pair.
    EXPECT_EQ(centreDistance(), "a   = -44.0000 [mm]");

    enter(2, "47");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(state.design.kind, GearKind::External);
    // The wheel radius limit of a 1.25 deep tool is 0.47191; the wheel gets 0.38 back.
    EXPECT_EQ(state.design.gear(Gear::Wheel).rof, 0.38);
    EXPECT_EQ(field(13), "0.3800");
    EXPECT_FALSE(view.isVisible(MainControl::FellowButton));
    EXPECT_EQ(hooks.wheelToolVisible.back(), true);
    EXPECT_EQ(centreDistance(), "a   = 144.0000 [mm]");
}

TEST_F(MainWindowFormTest, InternalWheelRadiusIsTheCutterTip)
{
    enter(2, "-47");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    // A typed root radius of an internal wheel is the shaper cutter's tip radius.
    enter(13, "0.2");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(state.design.cutter.rhoA0, 0.2);
    EXPECT_EQ(state.results.cutter.rhoA0mm, 0.2 * 4);
    EXPECT_FALSE(state.design.cutter.fullRoundTip);
    ASSERT_FALSE(hooks.fullRoundTip.empty());
    EXPECT_EQ(hooks.fullRoundTip.back(), false);
    EXPECT_GT(hooks.cutterRefreshes, 0);

    // "Max" rounds the cutter's tip fully: its tip land vanishes.
    click(MainControl::WheelMaxButton, [&] { form.takeLargestRootRadius(Gear::Wheel); });
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(hooks.fullRoundTip.back(), true);
    EXPECT_GT(state.design.gear(Gear::Wheel).rof, 0.2);
    EXPECT_LT(std::fabs(state.results.cutter.sa0), 1e-6);
    EXPECT_EQ(field(13), formatFixed(state.design.gear(Gear::Wheel).rof, 7, 4));
    EXPECT_EQ(view.focus, onControl(MainControl::WheelMaxButton));
}

struct PointCountCase {
    const char* name;
    int n;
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
    const int got = c.n == 17 ? state.design.drawing.filletPointsReduced : state.design.drawing.involutePointsReduced;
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
                         ::testing::Values(PointCountCase{"involute12RoundsTo2", 18, "12", 2},
                                           PointCountCase{"involute20RoundsToEven2", 18, "20", 2},
                                           PointCountCase{"involute28RoundsToEven4", 18, "28", 4},
                                           PointCountCase{"involute2IsAtLeast2", 18, "2", 2},
                                           PointCountCase{"fillet200", 17, "200", 25},
                                           PointCountCase{"fillet36RoundsToEven4", 17, "36", 4},
                                           PointCountCase{"fillet201Refused", 17, "201", -1},
                                           PointCountCase{"fillet65538IsNot2", 17, "65538", -1}),
                         caseName<PointCountCase>);

struct TeethDrawnCase {
    const char* name;
    int firstField;  // 0: none
    const char* firstText;
    int n;
    const char* text;
    int checkedField;
    const char* shown;
    double pinionPosition;
};

class TeethDrawn : public MainWindowFormTest, public ::testing::WithParamInterface<TeethDrawnCase> {};

TEST_P(TeethDrawn, AreHeldToTheGear)
{
    const TeethDrawnCase& c = GetParam();
    if (c.firstField)
        enter(c.firstField, c.firstText);
    enter(c.n, c.text);
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(field(c.checkedField), c.shown);
    EXPECT_EQ(fieldValue(state, c.checkedField), std::stod(c.shown));
    EXPECT_EQ(state.view.pinionPosition, c.pinionPosition);
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, TeethDrawn,
                         ::testing::Values(TeethDrawnCase{"fortyPinionTeethOf25", 0, "", 19, "40", 19, "25", 12.5},
                                           TeethDrawnCase{"sixtyWheelTeethOf47", 0, "", 20, "60", 20, "47", 24.0},
                                           TeethDrawnCase{"noPinionTeeth", 0, "", 19, "0", 19, "0", 0.0},
                                           TeethDrawnCase{"wheelTeethOfAnInternalWheel", 2, "-30", 20, "31", 20, "30",
                                                          15.5},
                                           TeethDrawnCase{"fewerPinionTeeth", 19, "20", 1, "12.5", 19, "12", 10.0},
                                           TeethDrawnCase{"fewerWheelTeeth", 20, "40", 2, "30.7", 20, "30", 20.5}),
                         caseName<TeethDrawnCase>);

struct TipCase {
    const char* name;
    int n;
    const char* text;
    double da1;
};

class TypedTip : public MainWindowFormTest, public ::testing::WithParamInterface<TipCase> {};

TEST_P(TypedTip, IsRecomputedByTheAddendumButKeptByTheClearance)
{
    const TipCase& c = GetParam();
    enter(14, "110");
    ASSERT_TRUE(state.design.gear(Gear::Pinion).daGiven);
    enter(c.n, c.text);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_LT(std::fabs(state.design.gear(Gear::Pinion).da - c.da1), 1e-9);
    EXPECT_EQ(field(14), formatFixed(c.da1, 6, 3));
}

// The tip from the clearance condition: da1 = 2 (a - c1 m) - df2 with
// df2 = d2 - 2 (ha1 + c1 - x2) m.
INSTANTIATE_TEST_SUITE_P(MainWindowForm, TypedTip,
                         ::testing::Values(TipCase{"ha1Of1point1", 8, "1.1", 2 * (144 - 0.25 * 4) - (188 - 2 * (1.1 + 0.25) * 4)},
                                           TipCase{"ha1Unchanged", 8, "1", 108.0},
                                           TipCase{"c1Of0point3KeepsTheTypedTip", 10, "0.3", 110.0},
                                           TipCase{"c2KeepsTheTypedTip", 11, "0.3", 110.0},
                                           TipCase{"z1Recomputes", 1, "25", 108.0}),
                         caseName<TipCase>);

struct UnchangedAngleCase {
    const char* name;
    int n;
    const char* text;  // empty: the field is only clicked into
    double da1;
};

class UnchangedAngle : public MainWindowFormTest, public ::testing::WithParamInterface<UnchangedAngleCase> {};

// A field that is read clears the typed tip diameter; an angle field left as
// entered is not read, though the apply step still runs.
TEST_P(UnchangedAngle, FieldIsNotRead)
{
    const UnchangedAngleCase& c = GetParam();
    enter(14, "110");
    if (std::string(c.text).empty())
        clickInto(c.n);
    else
        type(c.n, c.text);
    clickInto(16);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_LT(std::fabs(state.design.gear(Gear::Pinion).da - c.da1), 1e-9);
    EXPECT_TRUE(startsWith(centreDistance(), "a   = "));
    if (c.n == 7 && !std::string(c.text).empty()) {
        EXPECT_EQ(field(7), "20°");
    }
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, UnchangedAngle,
                         ::testing::Values(UnchangedAngleCase{"alfanLeftAsItWas", 7, "", 110.0},
                                           UnchangedAngleCase{"betaLeftAsItWas", 6, "", 110.0},
                                           UnchangedAngleCase{"alfanTypedAgain", 7, "20", 108.0},
                                           UnchangedAngleCase{"ha1LeftAsItWasIsReadAgain", 8, "", 108.0}),
                         caseName<UnchangedAngleCase>);

TEST_F(MainWindowFormTest, RefusedAngleIsReadAgainOnLeaving)
{
    enter(6, "-5");
    EXPECT_EQ(reporter.messages.size(), 1u);
    // The focus came back to the field; it is not entered anew, so leaving
    // it unchanged reads the refused text again.
    clickInto(16);
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(view.focus, onField(6));
    type(6, "5");
    clickInto(7);
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(view.focus, onField(7));
    EXPECT_EQ(form.activeInput(), 7);
    EXPECT_EQ(field(6), "5°");
    EXPECT_EQ(state.design.beta, 5 * kDeg);
}

struct TypedBackCase {
    const char* name;
    AngleNotation notation;
    int n;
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
    view.fields[c.n] = c.refused;
    clickInto(c.n == 16 ? 3 : 16);
    ASSERT_EQ(reporter.messages.size(), 1u);
    ASSERT_EQ(view.focus, onField(c.n));

    view.fields[c.n] = c.typedBack;
    clickInto(c.n == 16 ? 3 : 16);
    EXPECT_EQ(static_cast<int>(reporter.messages.size()), c.messages);
    EXPECT_EQ(fieldValue(state, c.n), c.degrees);
    if (c.messages == 1) {
        EXPECT_EQ(form.inputError(), 0);
        EXPECT_NE(view.focus, onField(c.n));
        EXPECT_EQ(field(c.n), c.typedBack);
        // The radians follow the degrees the field shows.
        const double radiansOrPitches = c.n == 6 ? state.design.beta : c.n == 7 ? state.design.alfan : state.design.drawing.omegaPitches;
        EXPECT_EQ(radiansOrPitches, c.n == 16 ? c.degrees * state.design.gear(Gear::Pinion).z / 360 : c.degrees * kDeg);
        EXPECT_EQ(centreDistance(), "a   = 144.0000 [mm]");
    } else {
        EXPECT_EQ(form.inputError(), 1);
        EXPECT_EQ(view.focus, onField(c.n));
    }
}

INSTANTIATE_TEST_SUITE_P(
    MainWindowForm, RefusedAngleTypedBack,
    ::testing::Values(TypedBackCase{"flankAngle", AngleNotation::Decimal, 7, "0", "20.0000°", 1, 20.0},
                      TypedBackCase{"helixAngle", AngleNotation::Decimal, 6, "-3", "0.0000°", 1, 0.0},
                      TypedBackCase{"rotationStep", AngleNotation::Decimal, 16, "0", "1.0000°", 1, 1.0},
                      // A DMS text is no number: read, it is refused in turn
                      // and the refused value stays stored.
                      TypedBackCase{"flankAngleInDms", AngleNotation::Dms, 7, "20.7", "20°0' 0\"", 2, 20.7}),
    caseName<TypedBackCase>);

TEST_F(MainWindowFormTest, InformationCodeResetsTheModule)
{
    enter(3, "5");
    EXPECT_EQ(centreDistance(), "a   = 180.0000 [mm]");
    enter(3, "zzq");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Info);
    EXPECT_EQ(reporter.messages[0].text, form.infoText());
    EXPECT_EQ(state.design.mn, 4.0);
    EXPECT_EQ(field(3), "4");
    EXPECT_EQ(view.focus, onField(3));
    EXPECT_EQ(centreDistance(), "a   = 144.0000 [mm]");
}

TEST_F(MainWindowFormTest, CriticalSumKeepsTheFocusOnX2UntilCorrected)
{
    enter(4, "-0.7");
    enter(5, "-0.7");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    const std::string before = centreDistance();
    // Fewer pinion teeth move the critical sum above x1 + x2 = -1.4.
    ASSERT_GT(std::stod(amcLimitText(10, 47)), -1.4);
    enter(1, "10");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(state.design.gear(Gear::Pinion).z, 10.0);
    EXPECT_EQ(view.focus, onField(5));
    EXPECT_EQ(form.activeInput(), 5);
    EXPECT_EQ(centreDistance(), before);

    // x2 as it is cannot be left; a sum above the limit is applied.
    clickInto(16);
    EXPECT_EQ(reporter.count("Sum of Addendum Modification Coefficients x1+x2 is less than critical (xlim = "
                             + amcLimitText(10, 47) + ") - negative pressure angle."),
              1);
    EXPECT_EQ(view.focus, onField(5));
    enter(5, "0");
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
    enter(2, "-43");
    enter(4, "0.3");
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    const std::string a = centreDistance();
    const std::string alfawt = workingAngle();
    const std::string da1 = field(14);
    const std::string da2 = field(15);
    // More pinion teeth bring the critical sum below x1 + x2 = 0.3.
    ASSERT_LT(std::stod(amcLimitText(35, -43)), 0.3);
    enter(1, "35");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(view.focus, onField(5));
    EXPECT_EQ(centreDistance(), a);
    EXPECT_EQ(workingAngle(), alfawt);
    EXPECT_EQ(field(14), da1);
    EXPECT_EQ(field(15), da2);

    clickInto(16);
    EXPECT_EQ(reporter.count("Sum of Addendum Modification Coefficients x1+x2 is greater than critical (xlim = "
                             + amcLimitText(35, -43) + ") - negative pressure angle."),
              1);
    EXPECT_EQ(view.focus, onField(5));
    EXPECT_EQ(centreDistance(), a);
    reporter.clear();
    enter(5, "-0.3");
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
    enter(4, "0.1");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(state.design.gear(Gear::Wheel).x, 0.4 - 0.1);
    EXPECT_EQ(field(5), "0.3000");
    enter(5, "0.15");
    EXPECT_EQ(state.design.gear(Gear::Pinion).x, 0.4 - 0.15);
    EXPECT_EQ(field(4), "0.2500");

    clickInto(16);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();

    // A refused sum has moved the other coefficient already.
    state.design.backlash.method = BacklashMethod::ExtraAmc;
    state.results.backlash.xBacklash[Gear::Pinion] = state.results.backlash.xBacklash[Gear::Wheel] = -0.8;
    enter(4, "0");
    EXPECT_EQ(reporter.countStartingWith("Sum of Addendum Modification Coefficients x1+x2 is equal or less"), 1);
    EXPECT_EQ(state.design.gear(Gear::Wheel).x, -1.6);
}

TEST_F(MainWindowFormTest, BacklashOpensItsDialogOnceOnEnter)
{
    enter(4, "0.2");
    enter(21, "0.1");
    EXPECT_EQ(hooks.backlashDialogs, 1);
    EXPECT_FALSE(state.results.backlash.noBacklashBase);
    EXPECT_EQ(state.results.backlash.xNoBacklash[Gear::Pinion], 0.2);
    // After the dialog the main window comes to the front again.
    EXPECT_EQ(view.broughtToFront, 1);
    // The focus loss after the dialog does not open it again.
    clickInto(16);
    EXPECT_EQ(hooks.backlashDialogs, 1);
    // Leaving the field with a new value opens it on leaving.
    type(21, "0.2");
    clickInto(16);
    EXPECT_EQ(hooks.backlashDialogs, 2);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

TEST_F(MainWindowFormTest, BacklashReturnsToZero)
{
    enter(4, "0.2");
    enter(5, "0.1");
    // The dialog leaves no backlash: the pair returns to its zero-backlash base.
    hooks.backlashAfterDialog = 0;
    enter(21, "0.1");
    EXPECT_EQ(hooks.backlashDialogs, 1);
    EXPECT_TRUE(state.results.backlash.noBacklashBase);
    EXPECT_EQ(field(21), "0");
    EXPECT_EQ(field(4), "0.2000");
    EXPECT_EQ(field(5), "0.1000");
    EXPECT_EQ(hooks.defaultBacklashChoices, 1);
    EXPECT_TRUE((state.design.backlash.method == BacklashMethod::Direct) && (state.design.backlash.thinned == ThinnedGear::Both) && !(state.design.backlash.technology == ThinningTechnology::Regrinding));
    EXPECT_EQ(state.results.mesh.a, state.results.mesh.aw);
    EXPECT_FALSE(view.isVisible(MainControl::BacklashStrip));

    // A backlash of 0 typed directly does not open the dialog.
    enter(21, "0");
    EXPECT_EQ(hooks.backlashDialogs, 1);
    EXPECT_EQ(hooks.defaultBacklashChoices, 2);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

// The angle stored is the one the field then shows, also where the 8
// decimals of the typed number carry into the next degree.
TEST_F(MainWindowFormTest, DmsEntryStoresTheAngleItShows)
{
    form.setAngleNotation(AngleNotation::Dms);
    enter(7, "19.999999999");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(field(7), "20°0' 0\"");
    EXPECT_EQ(state.design.alfanDeg, 20);
    EXPECT_EQ(state.design.alfan, 20 * kDeg);
    enter(6, "9.5959999");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(field(6), "10° 0'");
    EXPECT_NEAR(state.design.betaDeg, 10, 0.05 / 3600);
}

// A pair whose mesh has no working pressure angle is refused like an
// input: its message comes once from the mesh, the field keeps the focus,
// the picture holds back, and neither the result labels nor the tip
// diameters show what the angle of the previous pair would give. A sound
// value afterwards is applied as usual.
struct UnsolvedMeshCase {
    std::string name;
    std::vector<std::pair<int, std::string>> before;  // accepted first
    int n;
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
    const std::string da1 = field(14);
    const std::string da2 = field(15);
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
    EXPECT_EQ(field(14), da1);
    EXPECT_EQ(field(15), da2);
    // Leaving the field for another one reads it again: still refused.
    clickInto(3);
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

INSTANTIATE_TEST_SUITE_P(
    MainWindowForm, UnsolvedMesh,
    ::testing::Values(
        UnsolvedMeshCase{"manufacturingSumOfAnInternalPair",
                         {{2, "-43"}, {4, "-0.038"}},
                         5,
                         "0.164",
                         "Sum of Addendum Modification Coefficients (manufacturing) x0+x2 is greater than critical - "
                         "negative manufacturing pressure angle ",
                         "0.1"},
        UnsolvedMeshCase{"helixAngleTooSteepForAWorkingAngle", {}, 6, "89.9999999", "Impossible gearing parameters",
                         "30"}),
    caseName<UnsolvedMeshCase>);

TEST_F(MainWindowFormTest, DmsEntryReadsDegreesMinutesSeconds)
{
    form.setAngleNotation(AngleNotation::Dms);
    // 22.1530 is 22 degrees 15 minutes 30 seconds.
    enter(7, "22.1530");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    const double degrees = 22 + 15 / 60.0 + 30 / 3600.0;
    EXPECT_LT(std::fabs(state.design.alfanDeg - degrees), 1e-12);
    EXPECT_EQ(state.design.alfan, state.design.alfanDeg * kDeg);
    EXPECT_EQ(field(7), "22°15' 30.0\"");
    // Without modification the pair works at the rack angle.
    EXPECT_LT(std::fabs(state.results.mesh.alfawtActual - degrees * kDeg), 1e-10);
    EXPECT_EQ(workingAngle(), "= 22°15' 30.0\"");
    // Leaving it as it now shows reads nothing.
    clickInto(7);
    clickInto(16);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_LT(std::fabs(state.design.alfanDeg - degrees), 1e-12);
}

// While "&End" is being pressed the field being left is not read; once the
// press is let go elsewhere it is read again.
TEST_F(MainWindowFormTest, FieldLeftWhileEndIsPressedIsNotRead)
{
    type(3, "abc");
    form.setEndPressed(true);
    view.moveFocus({});
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(form.enteredField(), 0);

    form.setEndPressed(false);
    type(3, "abc");
    clickInto(16);
    EXPECT_EQ(reporter.count("Invalid input of normal module mn."), 1);
    EXPECT_EQ(view.focus, onField(3));
}

}  // namespace
