// The tool dialog's rules without widgets: the gear inputs the tool fields
// apply, the switches and their pictures, the protuberance angle label,
// the chamfer angle in both notations, and "OK", "Clear", Esc and help.

#include "forms/tool_dialog_form.h"

#include "flank/flank_support.h"
#include "forms/tool_dialog_form_fixture.h"
#include "support/guarded.h"
#include "support/state_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

class ToolDialogRules : public ToolDialogFormTest {
protected:
    ToolDialogRules() { openDialog(); }

    void enterMain(Field n, const std::string& text)
    {
        mainView.moveFocus(RecordingMainWindowView::onField(n));
        mainView.fields[n] = text;
        mainForm.fieldEnterPressed(n);
    }
    void switchOn(Gear g, bool chamfer, bool protuberance)
    {
        if (chamfer)
            clickBox(chamferBox(g), g, true);
        if (protuberance)
            clickBox(protuberanceBox(g), g, true);
    }
};

// Arc thickness on D of the pinion tooth cut by a rack flank of normal
// angle alfaN whose datum line lies x modules above the rolling line.
double pinionThickness(const GearPairState& s, double x, double alfaN, double D)
{
    const double alfaT = std::atan(std::tan(alfaN) / std::cos(s.design.beta));
    const double sn = kPi / 2 + 2 * x * std::tan(alfaN);
    return D * involuteHalfAngle(sn / s.design.gear(Gear::Pinion).z, alfaT, s.results.gear(Gear::Pinion).d * std::cos(alfaT), D);
}

struct ApplyCase {
    const char* name;
    Gear gear;
    ToolInput field;
    const char* text;
    // Main window fields and the texts they show afterwards.
    Field mainField1;
    const char* mainText1;
    Field mainField2;
    const char* mainText2;
};

class ToolFieldApplies : public ToolDialogRules, public ::testing::WithParamInterface<ApplyCase> {};

// Without a protuberance the addendum and the crest radius are gear inputs
// applied at once: a tool 1.4 deep cuts the default pinion for a wheel
// addendum of 1.4 - 0.25, and the wheel's tip circle is d2 + 2 ha2* mn =
// 188 + 9.2 mm; a 1.6 deep tool has room for a crest radius of 0.28998
// only.
TEST_P(ToolFieldApplies, GearInputsFollowAtOnce)
{
    const ApplyCase& c = GetParam();
    enter(ToolField { c.gear, c.field }, c.text);
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_TRUE(startsWith(centreDistance(), "a   = "));
    EXPECT_EQ(mainField(c.mainField1), c.mainText1);
    EXPECT_EQ(mainField(c.mainField2), c.mainText2);
    EXPECT_EQ(view.closed, 0);
}

INSTANTIATE_TEST_SUITE_P(ToolDialogForm, ToolFieldApplies,
    ::testing::Values(ApplyCase { "pinionToolDepth", Gear::Pinion, ToolInput::Addendum, "1.4", Field::WheelAddendum,
                          "1.1500", Field::WheelTipDiameter, "197.20000" },
        ApplyCase { "wheelToolDepth", Gear::Wheel, ToolInput::Addendum, "1.4", Field::PinionAddendum, "1.1500",
            Field::PinionTipDiameter, "109.20000" },
        ApplyCase { "pinionToolDepthLimitsTheRootRadius", Gear::Pinion, ToolInput::Addendum, "1.6",
            Field::PinionRootRadius, "0.2900", Field::WheelAddendum, "1.3500" },
        ApplyCase { "wheelToolDepthLimitsTheRootRadius", Gear::Wheel, ToolInput::Addendum, "1.6",
            Field::WheelRootRadius, "0.2900", Field::PinionAddendum, "1.3500" },
        ApplyCase { "pinionCrestRadius", Gear::Pinion, ToolInput::CrestRadius, "0.3", Field::PinionRootRadius, "0.3000",
            Field::WheelRootRadius, "0.38" },
        ApplyCase { "wheelCrestRadius", Gear::Wheel, ToolInput::CrestRadius, "0.3", Field::WheelRootRadius, "0.3000",
            Field::PinionRootRadius, "0.38" }),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return info.param.name; });

TEST_F(ToolDialogRules, ToolDepthSetsTheGearInputsAndTheirLimits)
{
    state.design.gear(Gear::Wheel).daGiven = true;
    enter(ToolField { Gear::Pinion, ToolInput::Addendum }, "1.6");
    EXPECT_DOUBLE_EQ(state.design.gear(Gear::Wheel).ha, 1.35);
    EXPECT_DOUBLE_EQ(state.design.gear(Gear::Pinion).haP0, 1.6);
    EXPECT_FALSE(state.design.gear(Gear::Wheel).daGiven);
    EXPECT_NEAR(state.design.gear(Gear::Wheel).da, 188 + 2 * 1.35 * 4, 1e-9);
    // The crest radius comes down with the root rounding of the pinion, to
    // where the roundings of the 1.6 deep tool meet.
    EXPECT_NEAR(state.design.gear(Gear::Pinion).rof, fullRoundingRadius(1.6), 1e-12);
    EXPECT_EQ(state.design.gear(Gear::Pinion).tool.rhoaP0, state.design.gear(Gear::Pinion).rof);
    EXPECT_EQ(field(ToolField { Gear::Pinion, ToolInput::CrestRadius }), "0.2900");
    // The wheel's tool is not touched.
    EXPECT_EQ(state.design.gear(Gear::Pinion).ha, 1.0);
    EXPECT_EQ(state.design.gear(Gear::Wheel).tool.haP0, 1.25);
}

struct ProtuberanceCase {
    const char* name;
    Gear gear;
    ToolInput field;
    const char* protuberanceHeight;  // typed first, "" to keep 0.75
    const char* text;
    bool possible;
    const char* warning;  // the crest radius corrected first, "" for none
    double stored;        // the tool's addendum or crest radius afterwards
    double rof;           // the root rounding of the gear cut afterwards
    // Main window fields and the texts they show afterwards.
    Field mainField1;
    const char* mainText1;
    Field mainField2;
    const char* mainText2;
    double matingTipAfterOk;  // the mating gear's tip diameter once "OK" applies, 0 unchecked
};

void PrintTo(const ProtuberanceCase& c, std::ostream* out) { *out << c.name; }

class ToolFieldWithProtuberance : public ToolDialogRules, public ::testing::WithParamInterface<ProtuberanceCase> {};

// With a protuberance the tool's depth and crest radius wait for "OK": the
// gear inputs they stand for are set and shown (the mating addendum is the
// depth less the clearance 0.25), the pair is not recomputed. A tool 1.0
// deep puts the point 0.75 deep where the protuberance flank starts inside
// the crest rounding of radius 0.38; with the protuberance flank starting
// 0.8 deep, a crest radius of 0.46 brings the rounding's centre above that
// point and the flank would lean the wrong way, where 0.44 still leaves
// room. The protuberance is then impossible: one error, the report cleared,
// the value kept as typed (the depth also in the mating gear's addendum),
// the root rounding left as it was unless it was corrected to its limit,
// and the focus where the user moved it, for the value itself was taken.
TEST_P(ToolFieldWithProtuberance, AppliesNothingAndReportsAnImpossibleOne)
{
    const ProtuberanceCase& c = GetParam();
    const bool pinion = c.gear == Gear::Pinion;
    switchOn(c.gear, false, true);
    if (*c.protuberanceHeight)
        enter(ToolField { c.gear, ToolInput::ProtuberanceHeight }, c.protuberanceHeight);
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    ASSERT_FALSE(pinion ? state.results.gear(Gear::Pinion).protuberance.impossible : state.results.gear(Gear::Wheel).protuberance.impossible);
    const GearPairState before = state;
    const std::string label = centreDistance();

    const ToolField n { c.gear, c.field };
    const ToolField next { c.gear, c.field == ToolInput::Addendum ? ToolInput::CrestRadius : ToolInput::Addendum };
    type(n, c.text);
    clickInto(next);

    std::vector<RecordedMessage> expected;
    if (*c.warning)
        expected.push_back({Caption::Warning, c.warning});
    if (!c.possible)
        expected.push_back({Caption::Error, "Impossible parameters of the protuberance"});
    ASSERT_EQ(reporter.messages.size(), expected.size()) << firstMessage();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(reporter.messages[i].caption, expected[i].caption);
        EXPECT_EQ(reporter.messages[i].text, expected[i].text);
    }
    EXPECT_EQ(view.focus, onField(next));
    EXPECT_EQ(tool.enteredField(), next);

    GearPairState after = before;
    if (c.field == ToolInput::Addendum) {
        (pinion ? after.design.gear(Gear::Pinion).tool.haP0 : after.design.gear(Gear::Wheel).tool.haP0) = c.stored;
        (pinion ? after.design.gear(Gear::Pinion).haP0 : after.design.gear(Gear::Wheel).haP0) = c.stored;
        (pinion ? after.design.gear(Gear::Wheel).ha : after.design.gear(Gear::Pinion).ha) = c.stored - 0.25;
    } else {
        (pinion ? after.design.gear(Gear::Pinion).tool.rhoaP0 : after.design.gear(Gear::Wheel).tool.rhoaP0) = c.stored;
    }
    (pinion ? after.design.gear(Gear::Pinion).rof : after.design.gear(Gear::Wheel).rof) = c.rof;
    // The limits are the validations' own, recomputed as they go. The
    // geometry keeps the angle it found; its datum shift and depth only
    // when the protuberance is possible.
    after.results.pair.toolHaMax = state.results.pair.toolHaMax;
    after.results.gear(Gear::Pinion).toolRhoMax = state.results.gear(Gear::Pinion).toolRhoMax;
    after.results.gear(Gear::Wheel).toolRhoMax = state.results.gear(Gear::Wheel).toolRhoMax;
    (pinion ? after.results.gear(Gear::Pinion).protuberance.alfaprP0 : after.results.gear(Gear::Wheel).protuberance.alfaprP0) = pinion ? state.results.gear(Gear::Pinion).protuberance.alfaprP0 : state.results.gear(Gear::Wheel).protuberance.alfaprP0;
    if (c.possible) {
        (pinion ? after.results.gear(Gear::Pinion).protuberance.xpr : after.results.gear(Gear::Wheel).protuberance.xpr) = pinion ? state.results.gear(Gear::Pinion).protuberance.xpr : state.results.gear(Gear::Wheel).protuberance.xpr;
        (pinion ? after.results.gear(Gear::Pinion).protuberance.haPpr : after.results.gear(Gear::Wheel).protuberance.haPpr) = pinion ? state.results.gear(Gear::Pinion).protuberance.haPpr : state.results.gear(Gear::Wheel).protuberance.haPpr;
    }
    EXPECT_TRUE(state == after) << differingFields(state, after);
    EXPECT_EQ(centreDistance(), label);
    EXPECT_EQ(mainField(c.mainField1), c.mainText1);
    EXPECT_EQ(mainField(c.mainField2), c.mainText2);
    if (*c.warning) {
        EXPECT_EQ(field(n), formatFixed(c.stored, 6, 4));
    }
    const double angle = pinion ? state.results.gear(Gear::Pinion).protuberance.alfaprP0 : state.results.gear(Gear::Wheel).protuberance.alfaprP0;
    EXPECT_EQ(text(protuberanceAngleLabel(c.gear)), c.possible ? decimalAngleText(angle / kDeg) : "No solution");

    // "OK" applies what a possible protuberance waited for.
    if (c.possible) {
        clickOk();
        EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
        EXPECT_EQ(view.closed, 1);
        EXPECT_TRUE(startsWith(centreDistance(), "a   = "));
        if (c.matingTipAfterOk != 0) {
            EXPECT_NEAR(pinion ? state.design.gear(Gear::Wheel).da : state.design.gear(Gear::Pinion).da, c.matingTipAfterOk, 1e-9);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ToolDialogForm, ToolFieldWithProtuberance,
    ::testing::Values(
        // 188 + 2 (1.4 - 0.25) 4 and 100 + 2 (1.4 - 0.25) 4 mm.
        ProtuberanceCase { "pinionToolDepth", Gear::Pinion, ToolInput::Addendum, "", "1.4", true, "", 1.4, 0.38,
            Field::WheelAddendum, "1.1500", Field::PinionRootRadius, "0.38", 197.2 },
        ProtuberanceCase { "wheelToolDepth", Gear::Wheel, ToolInput::Addendum, "", "1.4", true, "", 1.4, 0.38,
            Field::PinionAddendum, "1.1500", Field::WheelRootRadius, "0.38", 109.2 },
        ProtuberanceCase { "pinionToolDepthImpossible", Gear::Pinion, ToolInput::Addendum, "", "1.0", false, "", 1.0,
            0.38, Field::WheelAddendum, "0.7500", Field::PinionRootRadius, "0.38", 0 },
        ProtuberanceCase { "wheelToolDepthImpossible", Gear::Wheel, ToolInput::Addendum, "", "1.0", false, "", 1.0,
            0.38, Field::PinionAddendum, "0.7500", Field::WheelRootRadius, "0.38", 0 },
        ProtuberanceCase { "pinionCrestRadius", Gear::Pinion, ToolInput::CrestRadius, "0.8", "0.44", true, "", 0.44,
            0.44, Field::PinionRootRadius, "0.4400", Field::WheelAddendum, "1", 0 },
        ProtuberanceCase { "wheelCrestRadius", Gear::Wheel, ToolInput::CrestRadius, "0.8", "0.44", true, "", 0.44, 0.44,
            Field::WheelRootRadius, "0.4400", Field::PinionAddendum, "1", 0 },
        ProtuberanceCase { "pinionCrestRadiusImpossible", Gear::Pinion, ToolInput::CrestRadius, "0.8", "0.46", false,
            "", 0.46, 0.38, Field::PinionRootRadius, "0.38", Field::WheelAddendum, "1", 0 },
        ProtuberanceCase { "wheelCrestRadiusImpossible", Gear::Wheel, ToolInput::CrestRadius, "0.8", "0.46", false, "",
            0.46, 0.38, Field::WheelRootRadius, "0.38", Field::PinionAddendum, "1", 0 },
        ProtuberanceCase { "pinionCrestRadiusCorrectedAndImpossible", Gear::Pinion, ToolInput::CrestRadius, "0.8",
            "0.5", false, "Crest rounding radius factor of a tool for the pinion must be from 0 to 0.47191",
            fullRoundingRadius(1.25), fullRoundingRadius(1.25), Field::PinionRootRadius, "0.4719", Field::WheelAddendum,
            "1", 0 },
        ProtuberanceCase { "wheelCrestRadiusCorrectedAndImpossible", Gear::Wheel, ToolInput::CrestRadius, "0.8", "0.5",
            false, "Crest rounding radius factor of a tool for the wheel must be from 0 to 0.47191,\n",
            fullRoundingRadius(1.25), fullRoundingRadius(1.25), Field::WheelRootRadius, "0.4719", Field::PinionAddendum,
            "1", 0 }),
    [](const ::testing::TestParamInfo<ProtuberanceCase>& info) { return info.param.name; });

// The main window keeps the tool fields in step with ha*, c* and rof*, and
// hides the wheel's tool for an internal pair.
TEST_F(ToolDialogRules, MainWindowInputsShowInTheToolFields)
{
    enterMain(Field::WheelAddendum, "1.1");
    EXPECT_EQ(field(ToolField { Gear::Pinion, ToolInput::Addendum }), "1.3500");
    enterMain(Field::PinionClearance, "0.3");
    EXPECT_EQ(field(ToolField { Gear::Wheel, ToolInput::Addendum }), "1.3000");
    enterMain(Field::PinionRootRadius, "0.3");
    EXPECT_EQ(field(ToolField { Gear::Pinion, ToolInput::CrestRadius }), "0.3000");
    enterMain(Field::WheelRootRadius, "0.2");
    EXPECT_EQ(field(ToolField { Gear::Wheel, ToolInput::CrestRadius }), "0.2000");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();

    EXPECT_TRUE(view.isVisible(ToolControl::WheelTool));
    enterMain(Field::WheelTeeth, "-47");
    EXPECT_FALSE(view.isVisible(ToolControl::WheelTool));
    enterMain(Field::WheelTeeth, "47");
    EXPECT_TRUE(view.isVisible(ToolControl::WheelTool));
}

// Each half shows the picture of its two switches, and the fields of the
// features that are on.
TEST_F(ToolDialogRules, SwitchesChooseFieldsAndPicture)
{
    struct Case {
        bool chamfer, protuberance;
        ToolPicture picture;
    };
    const Case cases[] = {
        {true, false, ToolPicture::Chamfer},
        {true, true, ToolPicture::ChamferAndProtuberance},
        {false, true, ToolPicture::Protuberance},
        {false, false, ToolPicture::Plain},
    };
    for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
        EXPECT_EQ(view.pictures[gear], ToolPicture::Plain);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.chamfer) + std::to_string(c.protuberance));
            clickBox(chamferBox(gear), gear, c.chamfer);
            clickBox(protuberanceBox(gear), gear, c.protuberance);
            EXPECT_EQ(view.pictures[gear], c.picture);
            EXPECT_EQ(gear == Gear::Pinion ? state.design.gear(Gear::Pinion).tool.chamferOn : state.design.gear(Gear::Wheel).tool.chamferOn, c.chamfer);
            EXPECT_EQ(gear == Gear::Pinion ? state.design.gear(Gear::Pinion).tool.protuberanceOn : state.design.gear(Gear::Wheel).tool.protuberanceOn, c.protuberance);
            EXPECT_EQ(view.isFieldVisible(ToolField { gear, ToolInput::ChamferHeight }), c.chamfer);
            EXPECT_EQ(view.isFieldVisible(ToolField { gear, ToolInput::ChamferAngle }), c.chamfer);
            EXPECT_EQ(view.isFieldVisible(ToolField { gear, ToolInput::ProtuberanceHeight }), c.protuberance);
            EXPECT_EQ(view.isFieldVisible(ToolField { gear, ToolInput::ProtuberanceSize }), c.protuberance);
            EXPECT_EQ(view.isVisible(protuberanceAngleLabel(gear)), c.protuberance);
            EXPECT_FALSE(view.isFieldVisible(ToolField { gear, ToolInput::Hidden }));
        }
    }
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

// Opening the dialog again shows what the switches are now: the recompute
// switches a chamfer off whose involute would start inside the base circle.
TEST_F(ToolDialogRules, OpeningShowsTheSwitchesAsTheyAre)
{
    switchOn(Gear::Pinion, true, false);
    tool.escapePressed();
    state.design.gear(Gear::Pinion).tool.chamferOn = false;
    state.design.gear(Gear::Wheel).tool.protuberanceOn = true;
    openDialog();
    EXPECT_FALSE(view.isChecked(ToolControl::PinionChamferBox));
    EXPECT_FALSE(view.isFieldVisible(ToolField { Gear::Pinion, ToolInput::ChamferHeight }));
    EXPECT_TRUE(view.isChecked(ToolControl::WheelProtuberanceBox));
    EXPECT_TRUE(view.isFieldVisible(ToolField { Gear::Wheel, ToolInput::ProtuberanceHeight }));
    EXPECT_EQ(view.pictures[Gear::Pinion], ToolPicture::Plain);
    EXPECT_EQ(view.pictures[Gear::Wheel], ToolPicture::Protuberance);
}

// Switched on, the protuberance of the default tool has the angle 0.29951
// rad, shown in the label in the main window's notation.
TEST_F(ToolDialogRules, ProtuberanceAngleInTheLabel)
{
    switchOn(Gear::Pinion, false, true);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_NEAR(state.results.gear(Gear::Pinion).protuberance.alfaprP0, 0.29951, 5e-6);
    EXPECT_EQ(text(ToolControl::PinionProtuberanceAngle), decimalAngleText(state.results.gear(Gear::Pinion).protuberance.alfaprP0 / kDeg));
    EXPECT_TRUE(startsWith(text(ToolControl::PinionProtuberanceAngle), "17.16"));

    mainForm.setAngleNotation(AngleNotation::Dms);
    // 17.1607 degrees: 17 degrees 9 minutes and some 38 seconds.
    EXPECT_TRUE(startsWith(text(ToolControl::PinionProtuberanceAngle), "17°9' 3")) << text(ToolControl::PinionProtuberanceAngle);
    EXPECT_EQ(field(ToolField { Gear::Pinion, ToolInput::ChamferAngle }), "45°0' 0\"");
    clickBox(protuberanceBox(Gear::Wheel), Gear::Wheel, true);
    EXPECT_EQ(text(ToolControl::WheelProtuberanceAngle), text(ToolControl::PinionProtuberanceAngle));
}

// A protuberance flank that would start below the crest rounding's centre
// has no tangent to it: "No solution", and the message when typed. The label
// keeps saying so while the other tool's angle is shown, and "OK" keeps the
// dialog open without a message until the parameters are possible again.
TEST_F(ToolDialogRules, ImpossibleProtuberance)
{
    switchOn(Gear::Pinion, false, true);
    reporter.clear();
    enter(ToolField { Gear::Pinion, ToolInput::ProtuberanceHeight }, "1.2");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
    EXPECT_EQ(reporter.messages[0].text, "Impossible parameters of the protuberance");
    EXPECT_EQ(text(ToolControl::PinionProtuberanceAngle), "No solution");
    EXPECT_FALSE(state.results.gear(Gear::Pinion).protuberance.impossible);

    clickBox(protuberanceBox(Gear::Wheel), Gear::Wheel, true);
    EXPECT_EQ(text(ToolControl::PinionProtuberanceAngle), "No solution");
    EXPECT_TRUE(startsWith(text(ToolControl::WheelProtuberanceAngle), "17.16"));

    reporter.clear();
    const std::string label = centreDistance();
    clickOk();
    EXPECT_EQ(view.closed, 0);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(centreDistance(), label);

    enter(ToolField { Gear::Pinion, ToolInput::ProtuberanceHeight }, "0.75");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_TRUE(startsWith(text(ToolControl::PinionProtuberanceAngle), "17.16"));
    clickOk();
    EXPECT_EQ(view.closed, 1);
}

struct AngleCase {
    const char* name;
    AngleNotation notation;
    const char* text;
    const char* shown;     // the field afterwards
    double degrees;        // stored
    const char* message;   // "" for none
};

class ChamferAngleReading : public ToolDialogRules, public ::testing::WithParamInterface<AngleCase> {};

// In decimal notation the angle is read as typed (a trailing "°" allowed);
// in DMS notation as D.MMSS, after the typed number passed the range check.
TEST_P(ChamferAngleReading, DecimalOrDms)
{
    const AngleCase& c = GetParam();
    mainForm.setAngleNotation(c.notation);
    switchOn(Gear::Pinion, true, false);
    reporter.clear();
    enter(ToolField { Gear::Pinion, ToolInput::ChamferAngle }, c.text);
    if (*c.message) {
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].text, c.message);
        EXPECT_EQ(view.focus, onField(ToolField { Gear::Pinion, ToolInput::ChamferAngle }));
    } else {
        EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    }
    EXPECT_EQ(field(ToolField { Gear::Pinion, ToolInput::ChamferAngle }), c.shown);
    EXPECT_NEAR(state.design.gear(Gear::Pinion).tool.alfaKP0Deg, c.degrees, 1e-12);
    EXPECT_NEAR(state.design.gear(Gear::Pinion).tool.alfaKP0, c.degrees * kDeg, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    ToolDialogForm, ChamferAngleReading,
    ::testing::Values(AngleCase{"decimal", AngleNotation::Decimal, "30", "30°", 30, ""},
                      AngleCase{"decimalWithDegreeSign", AngleNotation::Decimal, "32.5°", "32.5°", 32.5, ""},
                      AngleCase{"dmsMinutes", AngleNotation::Dms, "30.3", "30° 30'", 30.5, ""},
                      AngleCase{"dmsSeconds", AngleNotation::Dms, "30.3015", "30°30' 15.0\"", 30 + 30 / 60.0 + 15 / 3600.0,
                                ""},
                      AngleCase{"dmsMinutesOutOfRange", AngleNotation::Dms, "30.6", "30.6", 30.6,
                                "Select minutes from 0 to 59."},
                      AngleCase{"dmsBeyondRight", AngleNotation::Dms, "95", "95", 95,
                                "Angle of a chamfering edge must be from 20.0000° (alfan) to 90°."}),
    [](const ::testing::TestParamInfo<AngleCase>& info) { return info.param.name; });

// A range whose upper end lies at or below its lower one holds no value:
// the message says that the pair leaves none, not "from 0 to -0.35".
TEST_F(ToolDialogRules, EmptyRangeSaysThatNoValueFits)
{
    switchOn(Gear::Pinion, true, false);
    // An addendum below zero, as a deep tool of the mate can leave it.
    state.design.gear(Gear::Pinion).ha = -0.35;
    reporter.clear();
    enter(ToolField { Gear::Pinion, ToolInput::ChamferHeight }, "0.5");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text,
        "Height to a chamfering factor cannot be given for this pair: its largest value would be -0.35000 (ha1*).");
    state.design.gear(Gear::Pinion).ha = 0.35;
    reporter.clear();
    enter(ToolField { Gear::Pinion, ToolInput::ChamferHeight }, "0.5");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Height to a chamfering factor must be from 0 to 0.35000 (ha1*).");

    enter(ToolField { Gear::Pinion, ToolInput::ChamferHeight }, "0.2");
    // A rack flank angle of 104 degrees leaves no chamfer angle below 90.
    state.design.alfanDeg = 104;
    state.design.alfan = 104 * kDeg;
    reporter.clear();
    enter(ToolField { Gear::Pinion, ToolInput::ChamferAngle }, "95");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Angle of a chamfering edge cannot be given for this pair: the rack flank "
                                         "angle alfan (104.0000°) is not below 90°.");
}

// Entering the chamfer angle and leaving it unedited reads nothing, in
// either notation.
TEST_F(ToolDialogRules, UneditedChamferAngleGivesNoMessage)
{
    switchOn(Gear::Pinion, true, true);
    switchOn(Gear::Wheel, true, false);
    for (AngleNotation notation : {AngleNotation::Decimal, AngleNotation::Dms}) {
        mainForm.setAngleNotation(notation);
        reporter.clear();
        clickInto(ToolField { Gear::Pinion, ToolInput::ChamferAngle });
        clickInto(ToolField { Gear::Wheel, ToolInput::ChamferAngle });
        clickInto(ToolField { Gear::Pinion, ToolInput::ProtuberanceHeight });
        EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
        EXPECT_EQ(state.design.gear(Gear::Pinion).tool.alfaKP0Deg, 45);
        EXPECT_EQ(state.design.gear(Gear::Wheel).tool.alfaKP0Deg, 45);
    }
}

// A refused chamfer angle is read again on leaving, also when the text it
// had on entry is typed back: the refused value must not stay stored
// unnoticed under a field that shows another. In decimal notation that text
// is a valid angle again; in DMS notation the shown D°M'S" is no number to
// type and is refused as such.
TEST_F(ToolDialogRules, RefusedChamferAngleTypedBackIsRead)
{
    struct Case {
        AngleNotation notation;
        const char* refused;
        const char* messageAfterTypingBack;  // "" for none
        double storedAfterTypingBack;
    };
    for (const Case& c : {Case{AngleNotation::Decimal, "10", "", 45},
                          Case{AngleNotation::Dms, "30.6", "Invalid format of the number", 30.6}}) {
        SCOPED_TRACE(c.refused);
        mainForm.setAngleNotation(c.notation);
        switchOn(Gear::Pinion, true, false);
        clickInto(ToolField { Gear::Pinion, ToolInput::ChamferAngle });
        const std::string atEntry = field(ToolField { Gear::Pinion, ToolInput::ChamferAngle });
        reporter.clear();
        enter(ToolField { Gear::Pinion, ToolInput::ChamferAngle }, c.refused);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(view.focus, onField(ToolField { Gear::Pinion, ToolInput::ChamferAngle }));
        reporter.clear();
        type(ToolField { Gear::Pinion, ToolInput::ChamferAngle }, atEntry);
        clickInto(ToolField { Gear::Pinion, ToolInput::ProtuberanceHeight });
        if (*c.messageAfterTypingBack) {
            ASSERT_EQ(reporter.messages.size(), 1u);
            EXPECT_EQ(reporter.messages[0].text, c.messageAfterTypingBack);
            EXPECT_EQ(view.focus, onField(ToolField { Gear::Pinion, ToolInput::ChamferAngle }));
        } else {
            EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
        }
        EXPECT_NEAR(state.design.gear(Gear::Pinion).tool.alfaKP0Deg, c.storedAfterTypingBack, 1e-12);
        EXPECT_NEAR(state.design.gear(Gear::Pinion).tool.alfaKP0, c.storedAfterTypingBack * kDeg, 1e-15);
    }
}

// "OK" with the chamfering edge of the pinion's tool: the pair gets the tip
// form circle of the chamfer, 106.445 mm for the default pair and tool.
TEST_F(ToolDialogRules, OkAppliesTheChamfer)
{
    switchOn(Gear::Pinion, true, false);
    switchOn(Gear::Wheel, true, false);
    clickOk();
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(view.closed, 1);
    EXPECT_TRUE(startsWith(centreDistance(), "a   = "));
    EXPECT_TRUE(state.design.gear(Gear::Pinion).tool.chamferOn);
    EXPECT_NEAR(state.results.gear(Gear::Pinion).chamfer.xK, 0.47702, 5e-6);
    EXPECT_NEAR(state.results.gear(Gear::Pinion).chamfer.dbK, 70.7107, 5e-5);
    EXPECT_NEAR(state.results.gear(Gear::Pinion).dFa, 106.445, 5e-4);
    EXPECT_FALSE(state.results.gear(Gear::Pinion).chamfer.beyondTip);
    // The wheel's chamfer starts below its tip too, above its base circle.
    EXPECT_LT(state.results.gear(Gear::Wheel).dFa, state.design.gear(Gear::Wheel).da);
    EXPECT_GT(state.results.gear(Gear::Wheel).dFa, state.results.gear(Gear::Wheel).db);
}

// "OK" with the protuberance of the pinion's tool brings the pair in one
// go to what the protuberance gives: the angle 0.29951 rad, the datum shift
// 0.13399, and a main involute that begins where it is as thick as the
// protuberance involute, above the start of that one. A further recompute
// changes nothing.
TEST_F(ToolDialogRules, OkAppliesTheProtuberanceInOneGo)
{
    switchOn(Gear::Pinion, false, true);
    clickOk();
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(view.closed, 1);
    EXPECT_TRUE(view.isChecked(ToolControl::PinionProtuberanceBox));
    EXPECT_NEAR(state.results.gear(Gear::Pinion).protuberance.alfaprP0, 0.29951, 5e-6);
    EXPECT_NEAR(state.results.gear(Gear::Pinion).protuberance.xpr, 0.13399, 5e-6);
    EXPECT_NEAR(state.results.gear(Gear::Pinion).protuberance.haPpr, 1.38399, 5e-6);
    EXPECT_FALSE(state.results.gear(Gear::Pinion).protuberance.impossible);
    EXPECT_TRUE(state.results.gear(Gear::Pinion).protuberance.involute);
    EXPECT_GT(state.results.gear(Gear::Pinion).dFf, state.results.gear(Gear::Pinion).protuberance.dFfpr);
    EXPECT_NEAR(pinionThickness(state, state.design.gear(Gear::Pinion).x, state.design.alfan, state.results.gear(Gear::Pinion).dFf),
                pinionThickness(state, state.design.gear(Gear::Pinion).x + state.results.gear(Gear::Pinion).protuberance.xpr, state.results.gear(Gear::Pinion).protuberance.alfaprP0, state.results.gear(Gear::Pinion).dFf), 1e-8);
    EXPECT_NEAR(state.results.gear(Gear::Pinion).alfaFfGen, std::acos(state.results.gear(Gear::Pinion).db / state.results.gear(Gear::Pinion).dFf), 1e-12);
    // Without a protuberance the root form circle is where the plain tool's
    // straight flank ends; the protuberance cuts the involute shorter.
    GearPairState plain = defaultPair();
    RecordingReporter r;
    ASSERT_NO_FP_FAULT(recomputePair(plain.design, plain.results, r));
    EXPECT_GT(state.results.gear(Gear::Pinion).dFf, plain.results.gear(Gear::Pinion).dFf);

    GearPairState again = state;
    ASSERT_NO_FP_FAULT(recomputePair(again.design, again.results, r));
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(again.results.gear(Gear::Pinion).dFf, state.results.gear(Gear::Pinion).dFf);
    EXPECT_EQ(again.results.gear(Gear::Pinion).protuberance.dFfpr, state.results.gear(Gear::Pinion).protuberance.dFfpr);
    EXPECT_EQ(again.results.gear(Gear::Pinion).protuberance.alfaprP0, state.results.gear(Gear::Pinion).protuberance.alfaprP0);
}

// A press on "OK" that leaves a field whose value is refused does not close
// the dialog.
TEST_F(ToolDialogRules, OkWaitsForARefusedField)
{
    switchOn(Gear::Pinion, true, false);
    type(ToolField { Gear::Pinion, ToolInput::ChamferHeight }, "abc");
    clickOk();
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Invalid format of the number");
    EXPECT_EQ(view.closed, 0);
    EXPECT_EQ(view.focus, onField(ToolField { Gear::Pinion, ToolInput::ChamferHeight }));
    view.fields[ToolField { Gear::Pinion, ToolInput::ChamferHeight }] = "0.5";
    clickOk();
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(state.design.gear(Gear::Pinion).tool.hFfP0, 0.5);
}

// "Clear" puts both tools back to their start, while a field holds a text
// that is no number, without a message and without touching the main
// window's inputs or applying anything.
TEST_F(ToolDialogRules, ClearRestoresBothToolsAndAppliesNothing)
{
    for (AngleNotation notation : {AngleNotation::Decimal, AngleNotation::Dms}) {
        SCOPED_TRACE(notation == AngleNotation::Dms ? "dms" : "decimal");
        mainForm.setAngleNotation(notation);
        switchOn(Gear::Pinion, true, true);
        switchOn(Gear::Wheel, true, true);
        enter(ToolField { Gear::Pinion, ToolInput::Addendum }, "1.4");
        enter(ToolField { Gear::Pinion, ToolInput::ChamferAngle }, "30");
        enter(ToolField { Gear::Wheel, ToolInput::ProtuberanceHeight }, "0.1");
        enter(ToolField { Gear::Wheel, ToolInput::ProtuberanceSize }, "0.3");
        ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
        const GearPairState before = state;
        const std::string label = centreDistance();
        type(ToolField { Gear::Wheel, ToolInput::ChamferHeight }, "abc");
        clickClear();

        EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
        EXPECT_FALSE(mainForm.toolClearPressed());
        EXPECT_EQ(centreDistance(), label);
        EXPECT_EQ(state.design.gear(Gear::Wheel).ha, before.design.gear(Gear::Wheel).ha);
        EXPECT_EQ(state.design.gear(Gear::Pinion).rof, before.design.gear(Gear::Pinion).rof);
        EXPECT_EQ(state.design.gear(Gear::Pinion).haP0, before.design.gear(Gear::Pinion).haP0);
        EXPECT_EQ(state.design.gear(Gear::Wheel).da, before.design.gear(Gear::Wheel).da);
        const GearPairState start;
        for (Gear gear : {Gear::Pinion, Gear::Wheel}) {
            const bool p = gear == Gear::Pinion;
            EXPECT_EQ(p ? state.design.gear(Gear::Pinion).tool.haP0 : state.design.gear(Gear::Wheel).tool.haP0, start.design.gear(Gear::Pinion).tool.haP0);
            EXPECT_EQ(p ? state.design.gear(Gear::Pinion).tool.rhoaP0 : state.design.gear(Gear::Wheel).tool.rhoaP0, start.design.gear(Gear::Pinion).tool.rhoaP0);
            EXPECT_EQ(p ? state.design.gear(Gear::Pinion).tool.hFfP0 : state.design.gear(Gear::Wheel).tool.hFfP0, start.design.gear(Gear::Pinion).tool.hFfP0);
            EXPECT_EQ(p ? state.design.gear(Gear::Pinion).tool.alfaKP0 : state.design.gear(Gear::Wheel).tool.alfaKP0, start.design.gear(Gear::Pinion).tool.alfaKP0);
            EXPECT_EQ(p ? state.design.gear(Gear::Pinion).tool.hFaP0 : state.design.gear(Gear::Wheel).tool.hFaP0, start.design.gear(Gear::Pinion).tool.hFaP0);
            EXPECT_EQ(p ? state.design.gear(Gear::Pinion).tool.prP0 : state.design.gear(Gear::Wheel).tool.prP0, start.design.gear(Gear::Pinion).tool.prP0);
            EXPECT_EQ(p ? state.results.gear(Gear::Pinion).protuberance.alfaprP0 : state.results.gear(Gear::Wheel).protuberance.alfaprP0, start.results.gear(Gear::Pinion).protuberance.alfaprP0);
            EXPECT_FALSE(p ? state.design.gear(Gear::Pinion).tool.chamferOn : state.design.gear(Gear::Wheel).tool.chamferOn);
            EXPECT_FALSE(p ? state.design.gear(Gear::Pinion).tool.protuberanceOn : state.design.gear(Gear::Wheel).tool.protuberanceOn);
            EXPECT_FALSE(view.isChecked(chamferBox(gear)));
            EXPECT_FALSE(view.isChecked(protuberanceBox(gear)));
            EXPECT_FALSE(view.isFieldVisible(ToolField { gear, ToolInput::ChamferHeight }));
            EXPECT_FALSE(view.isFieldVisible(ToolField { gear, ToolInput::ProtuberanceSize }));
            EXPECT_FALSE(view.isVisible(protuberanceAngleLabel(gear)));
            EXPECT_EQ(view.pictures[gear], ToolPicture::Plain);
            EXPECT_EQ(field(ToolField { gear, ToolInput::Addendum }), "1.2500");
            EXPECT_EQ(field(ToolField { gear, ToolInput::CrestRadius }), "0.3800");
            EXPECT_EQ(field(ToolField { gear, ToolInput::ChamferHeight }), "0.7500");
            EXPECT_EQ(field(ToolField { gear, ToolInput::ProtuberanceHeight }), "0.7500");
            EXPECT_EQ(field(ToolField { gear, ToolInput::ProtuberanceSize }), "0.0500");
            EXPECT_EQ(field(ToolField { gear, ToolInput::ChamferAngle }),
                notation == AngleNotation::Dms ? "45°0' 0\"" : "45.0000°");
        }
        // The start angle of the protuberance, 6.053 degrees.
        EXPECT_EQ(text(ToolControl::PinionProtuberanceAngle),
                  notation == AngleNotation::Dms ? "6°3' 10.8\"" : "6.0530°");
    }
}

// Esc closes the dialog without applying; what the switches and fields
// hold takes effect at the next application of the inputs.
TEST_F(ToolDialogRules, EscapeClosesWithoutApplying)
{
    switchOn(Gear::Pinion, true, false);
    const std::string label = centreDistance();
    const double dFa1 = state.results.gear(Gear::Pinion).dFa;
    mainForm.setToolClearPressed(true);
    tool.escapePressed();
    EXPECT_EQ(view.closed, 1);
    EXPECT_FALSE(mainForm.toolClearPressed());
    EXPECT_EQ(centreDistance(), label);
    EXPECT_EQ(state.results.gear(Gear::Pinion).dFa, dFa1);
    EXPECT_TRUE(state.design.gear(Gear::Pinion).tool.chamferOn);
    enterMain(Field::RotationStep, "2");
    EXPECT_NEAR(state.results.gear(Gear::Pinion).dFa, 106.445, 5e-4);
}

TEST_F(ToolDialogRules, HelpOpensTheTopicOfTheRackTools)
{
    tool.helpRequested();
    EXPECT_EQ(view.helpTopics, std::vector<int>{3});
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();

    view.helpAvailable = false;
    tool.helpRequested();
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
    EXPECT_EQ(reporter.messages[0].text, "Help is missing.");
}

}  // namespace
