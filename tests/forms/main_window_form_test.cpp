// The main window's rules outside its fields, without widgets: start-up,
// the buttons, the angle notation, the requests of the geometry and a
// floating-point fault in the middle of an input.

#include "forms/main_window_form.h"

#include "forms/dialog_forms_fixture.h"
#include "forms/main_window_form_fixture.h"
#include "forms/tool_dialog_form_fixture.h"
#include "model/fp_guard.h"
#include "model/number_format.h"
#include "support/state_fields.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

using namespace trovana;
using namespace trovana::testing;

namespace {

TEST_F(MainWindowFormTest, StartsWithTheDefaultPair)
{
    const std::array<const char*, kFieldCount> startTexts { "25", "47", "4", "0.0000", "0.0000", "0.0000°", "20.0000°",
        "1", "1", "0.25", "0.25", "0.38", "0.38", "108.000", "196.000", "1.0000°", "10", "15", "3", "3", "0" };
    for (Field f : allFields())
        EXPECT_EQ(field(f), startTexts[fieldIndex(f)]) << fieldRow(f).objectName;

    // Contact between the two tip circles of the standard pair z1 = 25,
    // z2 = 47, m = 4, alfa = 20 deg, a = 144.
    const double alfa = 20 * kDeg;
    const double db1 = 100 * std::cos(alfa), db2 = 188 * std::cos(alfa);
    const double contact =
        (std::sqrt(108.0 * 108 - db1 * db1) + std::sqrt(196.0 * 196 - db2 * db2)) / 2 - 144 * std::sin(alfa);
    const double epsilon = contact / (kPi * 4 * std::cos(alfa));
    EXPECT_EQ(centreDistance(), "a = 144.0000 [mm]");
    EXPECT_EQ(workingAngle(), "= 20.0000 [°]");
    EXPECT_EQ(text(MainControl::ContactRatioLabel), "= " + formatFixed(epsilon, 6, 4));

    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    // The pinion's teeth drawn have the focus but are not entered.
    EXPECT_EQ(form.activeInput(), Field::PinionTeethDrawn);
    EXPECT_EQ(focusAtStart, onField(Field::PinionTeethDrawn));
    EXPECT_EQ(form.enteredField(), std::nullopt);
    EXPECT_FALSE(view.isVisible(MainControl::FellowButton));
    EXPECT_FALSE(view.isVisible(MainControl::BacklashStrip));
    EXPECT_FALSE((state.design.drawing.notation == AngleNotation::Dms));
    EXPECT_EQ(form.infoText().substr(0, 5), "     ");
    EXPECT_GT(form.infoText().size(), 5u);
}

struct MaxCase {
    const char* name;
    Gear gear;
    MainControl button;
    Field n;
};

class MaxButton : public MainWindowFormTest, public ::testing::WithParamInterface<MaxCase> {};

TEST_P(MaxButton, GivesTheLargestRootRadius)
{
    const MaxCase& c = GetParam();
    // (pi/4 - tan alfa * 1.25) cos alfa / (1 - sin alfa): the crest radius at
    // which the two roundings of a 1.25 deep 20 degree tool meet.
    const double alfa = 20 * kDeg;
    const double limit = (kPi / 4 - std::tan(alfa) * 1.25) * std::cos(alfa) / (1 - std::sin(alfa));
    click(c.button, [&] { form.takeLargestRootRadius(c.gear); });
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    EXPECT_EQ(field(c.n), formatFixed(limit, 7, 4));
    const double rof = state.design.gear(c.gear).rof;
    // The field was read back, so the radius is what it shows.
    EXPECT_EQ(rof, std::round(limit * 1e4) / 1e4);
    EXPECT_EQ(state.design.gear(c.gear).tool.rhoaP0, rof);
    EXPECT_EQ(view.focus, onControl(c.button));
    EXPECT_TRUE(startsWith(centreDistance(), "a   = "));
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, MaxButton,
    ::testing::Values(MaxCase { "pinion", Gear::Pinion, MainControl::PinionMaxButton, Field::PinionRootRadius },
        MaxCase { "wheel", Gear::Wheel, MainControl::WheelMaxButton, Field::WheelRootRadius }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowFormTest, DecimalAndDmsNotation)
{
    enter(Field::HelixAngle, "20.999999");
    EXPECT_EQ(field(Field::HelixAngle), "20.999999°");
    form.setAngleNotation(AngleNotation::Dms);
    EXPECT_TRUE((state.design.drawing.notation == AngleNotation::Dms));
    // 59.996 seconds are written 60.0 and carried into minutes and degrees.
    EXPECT_EQ(field(Field::HelixAngle), "21° 0'");
    // Whole minutes keep their zero seconds in a field.
    EXPECT_EQ(field(Field::PressureAngle), "20°0' 0\"");
    EXPECT_EQ(field(Field::RotationStep), "1°0' 0\"");

    form.setAngleNotation(AngleNotation::Decimal);
    EXPECT_FALSE((state.design.drawing.notation == AngleNotation::Dms));
    EXPECT_EQ(field(Field::HelixAngle), "21.0000°");
    EXPECT_EQ(field(Field::PressureAngle), "20.0000°");
    EXPECT_EQ(field(Field::RotationStep), "1.0000°");
    // The transverse pressure angle of the helical pair: tan alfat = tan alfan / cos beta.
    const double alfat = std::atan(std::tan(20 * kDeg) / std::cos(20.999999 * kDeg));
    EXPECT_EQ(workingAngle(), "= " + formatFixed(alfat / kDeg, 6, 4) + " [°]");
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

TEST_F(MainWindowFormTest, GeometryRequestsReachTheWindow)
{
    RecordingCutterView cutterView;
    cutterView.form = &forms.attachFellowCutter(cutterView);
    RecordingToolDialogView toolView;
    toolView.form = &forms.attachToolDialog(toolView);
    clickInto(Field::NormalModule);
    form.handleRequest({RequestKind::FocusSumField, 0, {}});
    EXPECT_EQ(view.focus, onField(Field::WheelShift));
    EXPECT_EQ(form.activeInput(), Field::WheelShift);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();

    // With the Fellow cutter dialog active, its x0 gets the focus instead.
    host.fellowActive = true;
    form.handleRequest({RequestKind::FocusSumField, 0, {}});
    EXPECT_EQ(cutterView.focus, RecordingCutterView::onField(CutterField::Shift));
    EXPECT_EQ(view.focus, onField(Field::WheelShift));

    // The wheel's (gear 2's) protuberance angle goes to the tool dialog.
    form.handleRequest({RequestKind::SetProtuberanceAngle, 2, "No solution"});
    EXPECT_EQ(toolView.texts[ToolControl::WheelProtuberanceAngle], "No solution");
    EXPECT_EQ(toolView.texts.count(ToolControl::PinionProtuberanceAngle), 0u);

    state.design.drawing.notation = AngleNotation::Dms;
    state.design.betaDeg = 12.5;
    form.handleRequest({RequestKind::RefreshAngleDisplays, 0, {}});
    EXPECT_EQ(field(Field::HelixAngle), "12°30' 0\"");
}

// Each button's rule: what it changes and which dialog it asks for.
TEST_F(MainWindowFormTest, ButtonsOpenTheirDialogs)
{
    // Leaving a field ends the window zoom and the rule.
    enter(Field::NormalModule, "5");
    EXPECT_EQ(view.pictureToolsEnded, 1);

    // The click on "Fa&ce" leaves the module, which is read; then the
    // rotation step is entered.
    type(Field::NormalModule, "4");
    click([&] { form.openAppearance(); });
    EXPECT_EQ(state.design.mn, 4.0);
    EXPECT_EQ(host.appearance, 1);
    EXPECT_EQ(form.activeInput(), Field::RotationStep);
    EXPECT_EQ(view.focus, onField(Field::RotationStep));

    RecordingStartingPositionView startView;
    StartingPositionForm& start = forms.attachStartingPosition(startView);
    start.setZoneShown(true);
    click([&] { form.openToolDialog(); });
    EXPECT_FALSE(state.design.start.showZone);
    // The starting position dialog's "Show zone of contact" is unchecked.
    EXPECT_FALSE(start.zoneShown());
    EXPECT_EQ(host.toolDialogs, 1);

    const int ended = view.pictureToolsEnded;
    click([&] { form.openStartingPosition(); });
    EXPECT_EQ(view.pictureToolsEnded, ended + 1);
    EXPECT_EQ(host.startPosition, 1);

    click([&] { form.openFellowDialog(); });
    click([&] { form.openHelp(); });
    click([&] { form.endProgram(); });
    EXPECT_EQ(host.fellowDialogs, 1);
    EXPECT_EQ(host.helps, 1);
    EXPECT_EQ(host.terminated, 1);
    EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
}

struct ZoneCase {
    const char* name;
    Field n;
    bool hidesZone;
};

class AppliedField : public MainWindowFormTest, public ::testing::WithParamInterface<ZoneCase> {};

// An accepted geometry input (the teeth to the tip diameters, and the backlash) changes the
// zone of contact: it is no longer shown, and the starting position
// dialog's "Show zone of contact" is unchecked. The rotation step, the point
// counts and the teeth drawn leave it shown.
TEST_P(AppliedField, HidesTheZoneOfContactOnlyForTheGeometry)
{
    const ZoneCase& c = GetParam();
    RecordingStartingPositionView startView;
    StartingPositionForm& start = forms.attachStartingPosition(startView);
    start.setZoneShown(true);
    ASSERT_TRUE(state.design.start.showZone);
    const int repaintsBefore = view.repaints;
    // The field's own text once more: read (an angle left as entered is
    // not read) and applied.
    enter(c.n, field(c.n));
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    ASSERT_EQ(form.inputError(), 0);
    EXPECT_GT(view.repaints, repaintsBefore);
    EXPECT_EQ(state.design.start.showZone, !c.hidesZone);
    EXPECT_EQ(start.zoneShown(), !c.hidesZone);
}

INSTANTIATE_TEST_SUITE_P(MainWindowForm, AppliedField,
    ::testing::Values(ZoneCase { "z1", Field::PinionTeeth, true }, ZoneCase { "z2", Field::WheelTeeth, true },
        ZoneCase { "mn", Field::NormalModule, true }, ZoneCase { "x1", Field::PinionShift, true },
        ZoneCase { "x2", Field::WheelShift, true }, ZoneCase { "beta", Field::HelixAngle, true },
        ZoneCase { "alfan", Field::PressureAngle, true }, ZoneCase { "ha1", Field::PinionAddendum, true },
        ZoneCase { "ha2", Field::WheelAddendum, true }, ZoneCase { "c1", Field::PinionClearance, true },
        ZoneCase { "c2", Field::WheelClearance, true }, ZoneCase { "rof1", Field::PinionRootRadius, true },
        ZoneCase { "rof2", Field::WheelRootRadius, true }, ZoneCase { "da1", Field::PinionTipDiameter, true },
        ZoneCase { "da2", Field::WheelTipDiameter, true }, ZoneCase { "omega", Field::RotationStep, false },
        ZoneCase { "filletPoints", Field::FilletPoints, false },
        ZoneCase { "involutePoints", Field::InvolutePoints, false },
        ZoneCase { "pinionTeethDrawn", Field::PinionTeethDrawn, false },
        ZoneCase { "wheelTeethDrawn", Field::WheelTeethDrawn, false }, ZoneCase { "backlash", Field::Backlash, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowFormTest, FloatingPointFaultStopsTheInput)
{
    const std::string before = centreDistance();
    enter(Field::NormalModule, "1e308");
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
    EXPECT_EQ(reporter.messages[0].text, std::string(fp::faultText(fp::Fault::Overflow)));
    EXPECT_EQ(form.inputError(), 1);
    EXPECT_EQ(centreDistance(), before);
    EXPECT_TRUE(std::isfinite(state.results.gear(Gear::Pinion).d) && std::isfinite(state.results.mesh.aw) && std::isfinite(state.design.gear(Gear::Pinion).da));
    // A sound module afterwards is applied as usual.
    enter(Field::NormalModule, "4");
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(centreDistance(), "a   = 144.0000 [mm]");
}

// A second apply step on the same inputs changes nothing: over a long
// seeded run of values typed into the fields (with the tool switches and
// the shaper cutter changed now and then, as their dialogs would), applying
// the accepted state once more leaves every field of the state as it was.
TEST_F(MainWindowFormTest, ASecondApplyChangesNothing)
{
    std::mt19937 rng(20240612);
    const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    const auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
    const auto number = [](double v) { return formatFixed(v, 0, 6); };
    const std::array<const char*, kFieldCount> startTexts { "25", "47", "4", "0", "0", "0", "20", "1", "1", "0.25",
        "0.25", "0.38", "0.38", "108", "196", "1", "10", "15", "3", "3", "0" };
    int applied = 0;
    for (int i = 0; i < 1500; ++i) {
        const Field n = allFields()[std::uniform_int_distribution<std::size_t>(0, kFieldCount - 1)(rng)];
        std::string text;
        switch (n) {
        case Field::PinionTeeth:
            text = number(std::round(uniform(6, 40)));
            break;
        case Field::WheelTeeth:
            text = number((chance(0.3) ? -1 : 1) * std::round(uniform(45, 120)));
            break;
        case Field::NormalModule:
            text = number(uniform(0.5, 20));
            break;
        case Field::PinionShift:
        case Field::WheelShift:
            text = number(uniform(-0.5, 0.8));
            break;
        case Field::HelixAngle:
            text = number(chance(0.5) ? 0 : uniform(0, chance(0.9) ? 40 : 89.9));
            break;
        case Field::PressureAngle:
            text = number(uniform(14.5, 25));
            break;
        case Field::PinionAddendum:
        case Field::WheelAddendum:
            text = number(uniform(0.8, 1.25));
            break;
        case Field::PinionClearance:
        case Field::WheelClearance:
            text = number(uniform(0.1, 0.4));
            break;
        case Field::PinionRootRadius:
        case Field::WheelRootRadius:
            text = number(uniform(0, 0.45));
            break;
        case Field::PinionTipDiameter:
            text = number(state.design.gear(Gear::Pinion).da * uniform(0.98, 1.01));
            break;
        case Field::WheelTipDiameter:
            text = number(state.design.gear(Gear::Wheel).da * uniform(0.98, 1.01));
            break;
        case Field::RotationStep:
            text = number(uniform(0.5, 3));
            break;
        case Field::FilletPoints:
        case Field::InvolutePoints:
            text = number(std::round(uniform(2, 60)));
            break;
        case Field::PinionTeethDrawn:
        case Field::WheelTeethDrawn:
            text = number(std::round(uniform(0, 6)));
            break;
        case Field::Backlash:
            text = "0";
            break;
        }
        SCOPED_TRACE(std::string(fieldRow(n).objectName) + " = " + text);
        if (chance(0.2)) {
            // The tool dialog's switches.
            state.design.gear(Gear::Pinion).tool.chamferOn = chance(0.4);
            state.design.gear(Gear::Pinion).tool.protuberanceOn = chance(0.4);
            state.design.gear(Gear::Wheel).tool.chamferOn = state.design.kind == GearKind::External && chance(0.4);
            state.design.gear(Gear::Wheel).tool.protuberanceOn = state.design.kind == GearKind::External && chance(0.4);
        }
        if (state.design.kind == GearKind::Internal && chance(0.2)) {
            // The Fellow cutter dialog's teeth and shift.
            state.design.cutter.z0 = std::round(uniform(12, std::abs(state.design.gear(Gear::Wheel).z) - 1));
            state.design.cutter.x0 = uniform(-0.3, 0.3);
        }
        reporter.clear();
        enter(n, text);
        if (form.inputError() != 0) {
            // Refused: the field keeps the focus until it gets a sound value.
            for (Field k : { n, Field::PinionShift, Field::WheelShift })
                if (form.inputError() != 0)
                    enter(k, k == n ? field(k) : "0");
            enter(n, startTexts[fieldIndex(n)]);
            if (form.inputError() != 0)
                enter(n, std::string(startTexts[fieldIndex(n)]));
            continue;
        }
        ++applied;
        const GearPairState first = state;
        form.applyInput();
        EXPECT_TRUE(state == first) << i << ": " << differingFields(first, state);
    }
    EXPECT_GT(applied, 1000) << applied;
}

}  // namespace
