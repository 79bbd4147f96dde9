// The rules of the starting position dialog, without widgets, beside the
// main window's rules: the five positions and their angles, the zone's
// check box, face width, helix hand and colour, and what the main window's
// inputs do to the dialog while it is visible.

#include "forms/starting_position_form.h"

#include "forms/dialog_forms_fixture.h"
#include "pair/starting_position.h"

#include <gtest/gtest.h>

#include <string>

using namespace trovana;
using namespace trovana::testing;

namespace {

class StartingPositionFormTest : public MainWindowFormTest {
protected:
    RecordingStartingPositionView dialogView;
    StartingPositionForm& dialog = forms.attachStartingPosition(dialogView);

    StartingPositionFormTest() { dialog.setUpView(); }

    // "&Pinion position": the dialog is shown and becomes the active window.
    void openDialog()
    {
        click([&] { form.openStartingPosition(); });
        host.startingPositionVisible = true;
        dialog.show();
        dialog.activate();
    }
    void checkZoneBox(bool on)
    {
        dialogView.zoneBoxChecked = on;
        dialog.setZoneShown(on);
    }
    void typeFaceWidth(const std::string& text)
    {
        dialogView.fields[StartingField::FaceWidth] = text;
        dialog.faceWidthEnterPressed();
    }
    std::string label(StartingControl c) const
    {
        const auto it = dialogView.texts.find(c);
        return it == dialogView.texts.end() ? std::string() : it->second;
    }
};

TEST_F(StartingPositionFormTest, OpensInTheChosenPosition)
{
    // Before it is first shown: no zone, the lower part hidden, "O&K" default.
    EXPECT_EQ(dialogView.height, 210);
    EXPECT_EQ(dialogView.defaultButton, DefaultButton::Ok);
    EXPECT_FALSE(dialogView.enabled[StartingControl::FaceWidthEdit]);
    EXPECT_FALSE(dialogView.enabled[StartingControl::HelixGroup]);
    EXPECT_FALSE(dialogView.enabled[StartingControl::ColourButton]);

    state.view.pinionPosition = 2.7;  // turned by keys before
    state.view.turnedSinceStart = true;
    openDialog();
    EXPECT_EQ(dialogView.fields[StartingField::FaceWidth], "40.000");
    EXPECT_EQ(dialogView.fieldShownAtOnce, 1);
    EXPECT_EQ(state.view.pinionPosition, 1.5);
    EXPECT_FALSE(state.view.turnedSinceStart);
    EXPECT_EQ(label(StartingControl::FirstToothValue), "-14.4000°");
    EXPECT_EQ(label(StartingControl::StartingPointValue), "-11.7583°");
    EXPECT_EQ(label(StartingControl::EndPointValue), " 9.5314°");
    EXPECT_EQ(form.activeInput(), kStartingPositionChange);
    EXPECT_GT(dialogView.repaints, 0);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

struct PositionCase {
    const char* name;
    TeethPosition position;
    const char* firstToothAxis;
    double pinionPosition;
};

class ChoosingAPosition : public StartingPositionFormTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(ChoosingAPosition, TurnsThePairAndShowsItsAngle)
{
    const PositionCase& c = GetParam();
    openDialog();
    state.view.turnedSinceStart = true;
    const int repaints = dialogView.repaints;
    dialog.choosePosition(c.position);
    EXPECT_EQ(state.design.start.teethPosition, static_cast<int>(c.position));
    EXPECT_NEAR(state.view.pinionPosition, c.pinionPosition, 5e-5);
    EXPECT_EQ(label(StartingControl::FirstToothValue), c.firstToothAxis);
    EXPECT_FALSE(state.view.turnedSinceStart);
    EXPECT_FALSE(dialogView.selected.has_value());  // the selection stays the user's
    EXPECT_EQ(dialogView.repaints, repaints + 1);
    EXPECT_EQ(form.activeInput(), kStartingPositionChange);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ChoosingAPosition,
    ::testing::Values(PositionCase{"basicPosition1", TeethPosition::BasicPosition1, "-14.4000°", 1.5},
                      PositionCase{"basicPosition2", TeethPosition::BasicPosition2, "-21.6000°", 2.0},
                      PositionCase{"startingPoint", TeethPosition::StartingPoint, "-16.1550°", 1.6219},
                      PositionCase{"pitchPoint", TeethPosition::PitchPoint, "-18.0000°", 1.75},
                      PositionCase{"endPoint", TeethPosition::EndPoint, "-20.7961°", 1.9442}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// "Pitch point" for a pair whose pitch point lies off the active flanks
// falls back to "Starting point" without a message: a pinion shifted so far
// that its root form circle lies above its working pitch circle, and the
// wheel with as many internal teeth as the pinion, whose pitch point lies at
// infinity.
TEST_F(StartingPositionFormTest, PitchPointOffTheFlanksFallsBackToTheStart)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Field, const char*>> inputs;
    };
    for (const Case& c : { Case { "shiftedPinion", { { Field::PinionShift, "1.2" }, { Field::WheelShift, "-1.1" } } },
             Case { "sameTeeth", { { Field::WheelShift, "-0.5" }, { Field::WheelTeeth, "-25" } } } }) {
        SCOPED_TRACE(c.name);
        for (const auto& [field, text] : c.inputs)
            enter(field, text);
        ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
        ASSERT_FALSE(pitchPointOnActiveFlanks(state.design, state.results.gears));
        openDialog();
        dialogView.selected.reset();
        dialog.choosePosition(TeethPosition::PitchPoint);
        EXPECT_EQ(dialogView.selected, TeethPosition::StartingPoint);
        EXPECT_EQ(dialog.chosenPosition(), TeethPosition::StartingPoint);
        EXPECT_EQ(state.design.start.teethPosition, 2);
        EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
        // Back to the default pair for the next case.
        enter(Field::WheelTeeth, "47");
        enter(Field::PinionShift, "0");
        enter(Field::WheelShift, "0");
    }
}

TEST_F(StartingPositionFormTest, ZoneBoxShowsTheLowerPart)
{
    openDialog();
    const int repaints = dialogView.repaints;
    checkZoneBox(true);
    EXPECT_TRUE(state.design.start.showZone);
    EXPECT_EQ(dialogView.height, 272);
    EXPECT_EQ(dialogView.defaultButton, DefaultButton::None);
    EXPECT_TRUE(dialogView.enabled[StartingControl::FaceWidthEdit]);
    EXPECT_TRUE(dialogView.enabled[StartingControl::HelixGroup]);
    EXPECT_TRUE(dialogView.enabled[StartingControl::ColourButton]);
    EXPECT_EQ(dialogView.focus, RecordingStartingPositionView::onField(StartingField::FaceWidth));
    EXPECT_EQ(state.results.path.contactLineCount, 3);
    EXPECT_EQ(dialogView.repaints, repaints + 1);
    EXPECT_EQ(form.activeInput(), kStartingPositionChange);

    checkZoneBox(false);
    EXPECT_FALSE(state.design.start.showZone);
    EXPECT_EQ(dialogView.height, 210);
    EXPECT_EQ(dialogView.defaultButton, DefaultButton::Ok);
    EXPECT_FALSE(dialogView.enabled[StartingControl::FaceWidthEdit]);
    EXPECT_FALSE(dialogView.enabled[StartingControl::ColourButton]);
}

struct RefusedWidth {
    const char* name;
    const char* text;
    double stored;
};

class FaceWidthRefused : public StartingPositionFormTest, public ::testing::WithParamInterface<RefusedWidth> {};

// The refused width stays stored (a text that is no number leaves the last
// one) and the picture shows the background alone until a valid input.
TEST_P(FaceWidthRefused, WithItsMessage)
{
    const RefusedWidth& c = GetParam();
    openDialog();
    checkZoneBox(true);
    const int repaints = dialogView.repaints;
    dialogView.focus = {};
    typeFaceWidth(c.text);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
    EXPECT_EQ(reporter.messages[0].text, "Invalid input of the facewidth");
    EXPECT_EQ(dialogView.focus, RecordingStartingPositionView::onField(StartingField::FaceWidth));
    EXPECT_EQ(form.inputError(), 1);
    EXPECT_GT(dialogView.repaints, repaints);
    EXPECT_EQ(state.design.faceWidth, c.stored);

    // Leaving the field reads it again.
    dialog.leaveFaceWidth();
    EXPECT_EQ(reporter.messages.size(), 2u);

    typeFaceWidth("25");
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(form.inputError(), 0);
    EXPECT_EQ(state.design.faceWidth, 25);
    EXPECT_EQ(form.activeInput(), kStartingPositionChange);
}

INSTANTIATE_TEST_SUITE_P(Texts, FaceWidthRefused,
                         ::testing::Values(RefusedWidth{"zero", "0", 0}, RefusedWidth{"negative", "-5", -5},
                                           RefusedWidth{"letters", "abc", 40}, RefusedWidth{"empty", "", 40},
                                           RefusedWidth{"trailingText", "12mm", 40}),
                         [](const ::testing::TestParamInfo<RefusedWidth>& info) { return info.param.name; });

// A helical pair: one contact line more on each side per axial pitch
// pi mn / sin beta of the face width.
TEST_F(StartingPositionFormTest, FaceWidthCountsTheContactLines)
{
    enter(Field::HelixAngle, "15");
    openDialog();
    checkZoneBox(true);
    const double axialPitch = kPi * 4 / std::sin(15 * kDeg);  // 48.55 mm
    for (const double b : {40.0, 100.0, 200.0}) {
        typeFaceWidth(formatFixed(b, 0, 1));
        EXPECT_EQ(state.results.path.contactLineCount, std::trunc(b / axialPitch) + std::nearbyint(state.results.mesh.epsilonAlfa)) << b;
    }
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

// Seven presses come back to the colour one started from, through the
// seven colours of the cycle.
TEST_F(StartingPositionFormTest, ColourCyclesThroughSevenColours)
{
    openDialog();
    checkZoneBox(true);
    const ZoneColour cycle[7] = {{255, 255, 255}, {0, 0, 0}, {255, 255, 0}, {0, 128, 0},
                                 {255, 0, 0},     {192, 192, 192}, {0, 255, 255}};
    for (const ZoneColour& expected : cycle) {
        dialog.nextZoneColour();
        ASSERT_TRUE(dialogView.zoneColour.has_value());
        EXPECT_EQ(*dialogView.zoneColour, expected);
    }
    EXPECT_EQ(dialog.zoneColourIndex(), 1);
    EXPECT_EQ(zoneColourOfIndex(1), (ZoneColour{0, 255, 255}));
}

TEST_F(StartingPositionFormTest, OkEscAndHelix)
{
    openDialog();
    dialog.choosePosition(TeethPosition::EndPoint);
    state.view.pinionPosition = 0.3;  // turned by keys
    dialog.accept();
    EXPECT_EQ(dialogView.closed, 1);
    EXPECT_NEAR(state.view.pinionPosition, 1.9442, 5e-5);

    state.view.pinionPosition = 0.3;
    const GearPairState before = state;
    dialog.dismiss();
    EXPECT_EQ(dialogView.closed, 2);
    EXPECT_EQ(state, before);

    dialog.chooseHelixHand(HelixHand::Left);
    EXPECT_EQ(state.design.pinionHand, HelixHand::Left);
    EXPECT_EQ(form.activeInput(), kStartingPositionChange);
}

// While the dialog is visible every accepted input of the main window puts
// the pair into the chosen position again and forgets a turn by keys.
TEST_F(StartingPositionFormTest, AcceptedInputOfTheMainWindowRefreshesTheDialog)
{
    openDialog();
    dialog.choosePosition(TeethPosition::BasicPosition2);
    state.view.pinionPosition = 0.3;
    state.view.turnedSinceStart = true;
    enter(Field::RotationStep, "2");
    EXPECT_FALSE(state.view.turnedSinceStart);
    EXPECT_EQ(state.view.pinionPosition, 2.0);

    enter(Field::PinionTeeth, "30");
    EXPECT_EQ(label(StartingControl::FirstToothValue), "-18.0000°");  // 1.5 * 360 / 30

    // "Pitch point" chosen for a pair that then loses its pitch point.
    enter(Field::PinionTeeth, "25");
    dialog.choosePosition(TeethPosition::PitchPoint);
    EXPECT_EQ(dialog.chosenPosition(), TeethPosition::PitchPoint);
    enter(Field::WheelShift, "-0.5");
    enter(Field::WheelTeeth, "-25");
    EXPECT_EQ(dialogView.selected, TeethPosition::StartingPoint);
    EXPECT_EQ(state.design.start.teethPosition, 2);

    // Hidden, the dialog is left alone.
    enter(Field::WheelTeeth, "47");
    enter(Field::WheelShift, "0");
    host.startingPositionVisible = false;
    state.view.turnedSinceStart = true;
    enter(Field::RotationStep, "1");
    EXPECT_TRUE(state.view.turnedSinceStart);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

// An input that changes the pair switches the zone off and unchecks the box,
// which runs the box's handler; Enter again in the same field still reads it.
TEST_F(StartingPositionFormTest, InputThatChangesThePairSwitchesTheZoneOff)
{
    openDialog();
    checkZoneBox(true);
    enter(Field::PinionTeeth, "30");
    EXPECT_EQ(state.design.gear(Gear::Pinion).z, 30);
    EXPECT_FALSE(state.design.start.showZone);
    EXPECT_FALSE(dialogView.zoneBoxChecked);
    EXPECT_EQ(dialogView.height, 210);
    // The main window had the box unchecked once.
    EXPECT_EQ(dialogView.zoneBoxUnchecks, 1);

    view.fields[Field::PinionTeeth] = "31";
    form.fieldEnterPressed(Field::PinionTeeth);
    EXPECT_EQ(state.design.gear(Gear::Pinion).z, 31);

    // The rotation step, the point counts and the teeth drawn keep the zone.
    checkZoneBox(true);
    enter(Field::RotationStep, "2");
    EXPECT_TRUE(state.design.start.showZone);
    // "Tool" switches it off as well.
    click([&] { form.openToolDialog(); });
    EXPECT_FALSE(state.design.start.showZone);
    EXPECT_FALSE(dialogView.zoneBoxChecked);
    // An unchecked box is not unchecked again.
    const int height = dialogView.height;
    dialogView.height = 0;
    enter(Field::PinionTeeth, "25");
    EXPECT_EQ(dialogView.height, 0);
    dialogView.height = height;
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

TEST_F(StartingPositionFormTest, AnglesInTheNotationOfTheMainWindow)
{
    openDialog();
    form.setAngleNotation(AngleNotation::Dms);
    EXPECT_EQ(label(StartingControl::FirstToothValue), "-14°24' 0\"");
    dialog.choosePosition(TeethPosition::PitchPoint);
    // 18 deg less a rounding error: the seconds carry into the minutes and
    // the degrees, and the short form is shown.
    EXPECT_EQ(label(StartingControl::FirstToothValue), "-18° 0'");
    form.setAngleNotation(AngleNotation::Decimal);
    EXPECT_EQ(label(StartingControl::FirstToothValue), "-18.0000°");
}

}  // namespace
