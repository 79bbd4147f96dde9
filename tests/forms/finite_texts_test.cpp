// Extreme pairs that the main window accepts, typed into it, and then every
// dialog opened in turn and used as a user uses it: no field or label of the
// dialog or of the main window, no message and no request ever shows NaN or
// infinity. The texts are looked at after every step, and at every message
// while its box is up, which is when the user sees them.

#include "forms/dialog_forms_fixture.h"
#include "forms/tool_dialog_form_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

enum class Dialog { Backlash, FellowCutter, StartingPosition, Tool };

struct PairCase {
    const char* name;
    // Main window fields typed in this order, each with Enter.
    std::vector<std::pair<Field, const char*>> typed;
    // The backlash typed into the main window and into the backlash dialog.
    const char* backlash;
};

// From the default pair z1 = 25, z2 = 47, mn = 4, alfan = 20, x1 = x2 = 0.
const PairCase kPairs[] = {
    // --- the module ---
    // A backlash up to 1e-7 opens no dialog: this one is above the module.
    { "module1e_9", { { Field::NormalModule, "1e-9" } }, "1e-6" },
    { "module1e_4", { { Field::NormalModule, "1e-4" } }, "1e-5" },
    { "module1e4", { { Field::NormalModule, "1e4" } }, "1000" },
    { "module1e6", { { Field::NormalModule, "1e6" } }, "1e5" },
    { "module1e100", { { Field::NormalModule, "1e100" } }, "1e99" },
    // --- the teeth ---
    { "pinion4Wheel4", { { Field::PinionTeeth, "4" }, { Field::WheelTeeth, "4" } }, "0.1" },
    { "pinion4Wheel1e7", { { Field::PinionTeeth, "4" }, { Field::WheelTeeth, "1e7" } }, "0.1" },
    { "pinion1e7Wheel1e7", { { Field::WheelTeeth, "1e7" }, { Field::PinionTeeth, "1e7" } }, "0.1" },
    { "pinion4Wheel1e7Module1e6",
        { { Field::PinionTeeth, "4" }, { Field::WheelTeeth, "1e7" }, { Field::NormalModule, "1e6" } }, "1e5" },
    // --- the angles: a working pressure angle up to 1.5 rad takes a helix
    // of 88.5 degrees on a 20 degree rack, 89.9 on a 1 degree one ---
    { "helix88_5", { { Field::HelixAngle, "88.5" } }, "0.1" },
    { "helix89_9Rack1", { { Field::PressureAngle, "1" }, { Field::HelixAngle, "89.9" } }, "0.1" },
    { "helix89_9Rack1Module1e_4",
        { { Field::NormalModule, "1e-4" }, { Field::PressureAngle, "1" }, { Field::HelixAngle, "89.9" } }, "1e-5" },
    { "helix89_9Rack1Module1e6",
        { { Field::NormalModule, "1e6" }, { Field::PressureAngle, "1" }, { Field::HelixAngle, "89.9" } }, "1e5" },
    { "rack1e_3", { { Field::PressureAngle, "1e-3" } }, "0.1" },
    { "rack85", { { Field::PressureAngle, "85" } }, "0.1" },
    { "rotation1e9", { { Field::RotationStep, "1e9" } }, "0.1" },
    // --- the addendum modifications and the backlash ---
    { "shifts600", { { Field::PinionShift, "600" }, { Field::WheelShift, "600" } }, "0.1" },
    { "backlashEqualToModule", {}, "4" },
    { "backlashEqualToModule1e_4", { { Field::NormalModule, "1e-4" } }, "1e-4" },
    { "backlashEqualToModule1e6", { { Field::NormalModule, "1e6" } }, "1e6" },
    { "backlashTwiceTheModule", {}, "8" },
    // --- the tool depths, root radii and tip diameters ---
    { "addenda0", { { Field::PinionAddendum, "0" }, { Field::WheelAddendum, "0" } }, "0.1" },
    { "addenda5", { { Field::PinionAddendum, "5" }, { Field::WheelAddendum, "5" } }, "0.1" },
    { "clearances0", { { Field::PinionClearance, "0" }, { Field::WheelClearance, "0" } }, "0.1" },
    { "clearances5", { { Field::PinionClearance, "5" }, { Field::WheelClearance, "5" } }, "0.1" },
    { "rootRadii0", { { Field::PinionRootRadius, "0" }, { Field::WheelRootRadius, "0" } }, "0.1" },
    { "tipDiameters1", { { Field::PinionTipDiameter, "1" }, { Field::WheelTipDiameter, "1" } }, "0.1" },
    { "tipDiameters1e6", { { Field::PinionTipDiameter, "1e6" }, { Field::WheelTipDiameter, "1e6" } }, "0.1" },
    // --- internal pairs ---
    { "internal25_26", { { Field::WheelTeeth, "-26" } }, "0.1" },
    { "internal25_26Module1e_4", { { Field::WheelTeeth, "-26" }, { Field::NormalModule, "1e-4" } }, "1e-5" },
    { "internal25_26Module1e6", { { Field::WheelTeeth, "-26" }, { Field::NormalModule, "1e6" } }, "1e5" },
    { "internal25_26Helix88_5", { { Field::WheelTeeth, "-26" }, { Field::HelixAngle, "88.5" } }, "0.1" },
    { "internal25_26Helix89_9Rack1",
        { { Field::WheelTeeth, "-26" }, { Field::PressureAngle, "1" }, { Field::HelixAngle, "89.9" } }, "0.1" },
    { "internalWheel1e7", { { Field::WheelTeeth, "-1e7" } }, "0.1" },
    { "internalPinion1e7", { { Field::WheelTeeth, "-10000001" }, { Field::PinionTeeth, "1e7" } }, "0.1" },
    { "internalPinionShiftMinus20", { { Field::WheelTeeth, "-47" }, { Field::PinionShift, "-20" } }, "0.1" },
    { "internalBacklashEqualToModule", { { Field::WheelTeeth, "-26" } }, "4" },
    { "internalRootRadius1", { { Field::WheelTeeth, "-26" }, { Field::WheelRootRadius, "1" } }, "0.1" },
    { "internalClearances0",
        { { Field::WheelTeeth, "-26" }, { Field::PinionClearance, "0" }, { Field::WheelClearance, "0" } }, "0.1" },
    { "internalWheelTipMinus1", { { Field::WheelTeeth, "-26" }, { Field::WheelTipDiameter, "-1" } }, "0.1" },
    { "internalWheelTipMinus1e6", { { Field::WheelTeeth, "-26" }, { Field::WheelTipDiameter, "-1e6" } }, "0.1" },
};

bool isInternal(const PairCase& c)
{
    return std::any_of(c.typed.begin(), c.typed.end(),
        [](const auto& t) { return t.first == Field::WheelTeeth && t.second[0] == '-'; });
}

struct TextsCase {
    const PairCase* pair;
    Dialog dialog;
};

const char* dialogName(Dialog d)
{
    switch (d) {
    case Dialog::Backlash: return "backlash";
    case Dialog::FellowCutter: return "fellowCutter";
    case Dialog::StartingPosition: return "startingPosition";
    case Dialog::Tool: return "tool";
    }
    return "";
}

std::string caseName(const TextsCase& c)
{
    return std::string(c.pair->name) + "_" + dialogName(c.dialog);
}

// Every dialog for every pair; the Fellow cutter dialog for internal pairs
// only, the only ones that show its button.
std::vector<TextsCase> allCases()
{
    std::vector<TextsCase> cases;
    for (const PairCase& pair : kPairs)
        for (Dialog d : {Dialog::Backlash, Dialog::FellowCutter, Dialog::StartingPosition, Dialog::Tool})
            if (d != Dialog::FellowCutter || isInternal(pair))
                cases.push_back({&pair, d});
    return cases;
}

bool showsNonFinite(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// A field of any window, for a message.
template <class FieldId> std::string fieldName(const FieldId& field)
{
    if constexpr (std::is_enum_v<FieldId>)
        return std::to_string(static_cast<int>(field));
    else
        return std::to_string(static_cast<int>(field.gear)) + "/" + std::to_string(static_cast<int>(field.input));
}

// The main window with every dialog of the program wired to it, as the
// program creates them; the tool dialog's fixture brings the main window
// and the tool dialog.
class FiniteTexts : public ToolDialogFormTest, public ::testing::WithParamInterface<TextsCase> {
protected:
    RecordingStartingPositionView startingView;
    StartingPositionForm& startingPosition = forms.attachStartingPosition(startingView);
    RecordingCutterView cutterView;
    FellowCutterForm& fellow = forms.attachFellowCutter(cutterView);
    RecordingBacklashView backlashView;
    BacklashDialogForm& backlash = forms.attachBacklashDialog(backlashView);
    WithBacklashDialog<ToolDialogHost> dialogs;
    // What has already been reported, so that a text that stays on the
    // screen is reported at the step that wrote it and not after every one.
    std::set<std::string> m_reported;

    FiniteTexts()
    {
        dialogs.state = &state;
        dialogs.tool = &tool;
        dialogs.backlash = &backlash;
        dialogs.backlashView = &backlashView;
        cutterView.form = &fellow;
        mainForm.setHost(dialogs);
        startingPosition.setUpView();
        fellow.showCutterTeeth(state.design.cutter.z0);
        backlash.create();
        reporter.whileShown = [this](const RecordedMessage& m) {
            expectFinite("while a message is up");
            expectFinite("message", m.text, "a message box");
        };
        reporter.onRequest = [this](const Request& r) { expectFinite("request", r.text, "a request"); };
    }

    void expectFinite(const std::string& step, const std::string& text, const std::string& where)
    {
        if (!showsNonFinite(text) || !m_reported.insert(where + '\n' + text).second)
            return;
        ADD_FAILURE() << caseName(GetParam()) << ", " << step << ": " << where << " shows \"" << text << '"';
    }
    template <class View>
    void expectFiniteIn(const std::string& step, const std::string& window, const View& view)
    {
        for (const auto& [n, text] : view.fields)
            expectFinite(step, text, window + " field " + fieldName(n));
        for (const auto& [control, text] : view.texts)
            expectFinite(step, text, window + " control " + std::to_string(static_cast<int>(control)));
    }
    // Every field and label of every window, as it stands after `step`.
    void expectFinite(const std::string& step)
    {
        expectFiniteIn(step, "main window", mainView);
        expectFiniteIn(step, "tool dialog", view);
        expectFiniteIn(step, "Fellow cutter dialog", cutterView);
        expectFiniteIn(step, "starting position dialog", startingView);
        expectFiniteIn(step, "backlash dialog", backlashView);
    }

    // A main window field typed into with Enter; the pair must take it.
    void typeInMain(Field n, const std::string& text)
    {
        mainView.moveFocus(RecordingMainWindowView::onField(n));
        mainView.fields[n] = text;
        mainForm.fieldEnterPressed(n);
        expectFinite(std::string(fieldRow(n).objectName) + " = " + text);
    }

    void typeThePair(const PairCase& c)
    {
        for (const auto& [n, text] : c.typed) {
            typeInMain(n, text);
            ASSERT_EQ(mainForm.inputError(), 0)
                << fieldRow(n).objectName << " refused " << text << ": " << firstMessage();
            ASSERT_EQ(fieldValue(state, n), parseNumber(text).value) << fieldRow(n).objectName;
        }
        mainView.moveFocus({});
        ASSERT_EQ(mainForm.inputError(), 0) << firstMessage();
    }

    // The backlash typed into the main window with Enter opens the dialog, which
    // makes it by each method in turn, each thinning and technology tried,
    // and "Ok"; a 0 typed after each method takes the pair back to zero
    // backlash.
    void useBacklashDialog(const std::string& jn)
    {
        constexpr BacklashField kJn = BacklashField::Backlash;
        for (BacklashMethod method : {BacklashMethod::Direct, BacklashMethod::ExtraAmc, BacklashMethod::Shift}) {
            const std::string name = std::string("backlash method ") + std::to_string(static_cast<int>(method));
            dialogs.script = [&] {
                expectFinite(name + ": shown");
                backlash.chooseMethod(method);
                expectFinite(name + ": chosen");
                backlashView.fields[kJn] = jn;
                backlash.leaveField(kJn);
                expectFinite(name + ": backlash typed");
                for (ThinnedGear gear : {ThinnedGear::Pinion, ThinnedGear::Wheel, ThinnedGear::Both}) {
                    backlash.chooseThinnedGear(gear);
                    backlash.chooseTechnology(ThinningTechnology::Regrinding);
                    backlash.chooseTechnology(ThinningTechnology::WidenedCutter);
                }
                backlash.okClicked();
                expectFinite(name + ": Ok");
            };
            typeInMain(Field::Backlash, jn);
            typeInMain(Field::Backlash, "0");
        }
        // No method leaves the pair beyond its critical sum: after each, the
        // next backlash typed opens the dialog again. A backlash above the
        // module is refused in the field and opens none.
        if (parseNumber(jn).value > state.design.mn) {
            EXPECT_EQ(dialogs.backlashDialogs, 0);
            EXPECT_EQ(reporter.count("Backlash must be smaller than normal module."), 3);
        } else {
            EXPECT_EQ(dialogs.backlashDialogs, 3);
        }
    }

    // "&Fellow": the tip fully rounded and back, Enter in every field as it
    // stands, "&OK".
    void useFellowDialog()
    {
        mainView.moveFocus(RecordingMainWindowView::onControl(MainControl::FellowButton));
        mainForm.openFellowDialog();
        dialogs.fellowActive = true;
        fellow.dialogShown();
        expectFinite("Fellow cutter dialog shown");
        for (TipRounding rounding : {TipRounding::FullyRounded, TipRounding::AsTyped}) {
            cutterView.moveFocus(RecordingCutterView::onControl(CutterControl::FullRoundTipBox));
            cutterView.shownRounding = rounding;
            fellow.tipRoundingClicked(rounding);
            expectFinite("fully rounded tip " + std::to_string(static_cast<int>(rounding)));
            fellow.enterPressedOutsideFields();
            expectFinite("Enter on the box");
        }
        for (CutterField n : { CutterField::Teeth, CutterField::Shift, CutterField::TipRadius }) {
            cutterView.moveFocus(RecordingCutterView::onField(n));
            fellow.fieldEnterPressed(n);
            expectFinite("Enter in cutter field " + fieldName(n));
        }
        cutterView.moveFocus(RecordingCutterView::onControl(CutterControl::OkButton));
        fellow.acceptDialog();
        dialogs.fellowActive = false;
        expectFinite("Fellow cutter dialog OK");
    }

    // "&Pinion position": the zone shown, the five positions in turn, the
    // face width entered, both helix hands, "O&K".
    void useStartingPositionDialog()
    {
        mainView.moveFocus({});
        mainForm.openStartingPosition();
        dialogs.startingPositionVisible = true;
        startingPosition.show();
        startingPosition.activate();
        expectFinite("starting position dialog shown");
        startingView.zoneBoxChecked = true;
        startingPosition.setZoneShown(true);
        expectFinite("zone shown");
        for (TeethPosition p : {TeethPosition::BasicPosition1, TeethPosition::BasicPosition2,
                                TeethPosition::StartingPoint, TeethPosition::PitchPoint, TeethPosition::EndPoint}) {
            startingPosition.choosePosition(p);
            expectFinite("position " + std::to_string(static_cast<int>(p)));
        }
        startingPosition.faceWidthEnterPressed();
        startingPosition.chooseHelixHand(HelixHand::Left);
        startingPosition.chooseHelixHand(HelixHand::Right);
        startingPosition.nextZoneColour();
        expectFinite("face width, helix and colour");
        startingPosition.accept();
        dialogs.startingPositionVisible = false;
        expectFinite("starting position dialog OK");
    }

    // "Tool": chamfer and protuberance switched on for each tool shown,
    // Enter in every field shown as it stands, "OK".
    void useToolDialog()
    {
        openDialog();
        expectFinite("tool dialog shown");
        const bool external = state.design.kind != GearKind::Internal;
        for (Gear gear : kBothGears) {
            if (gear == Gear::Wheel && !external)
                continue;
            const std::string name = gear == Gear::Pinion ? "pinion" : "wheel";
            clickBox(chamferBox(gear), gear, true);
            expectFinite(name + " chamfer on");
            clickBox(protuberanceBox(gear), gear, true);
            expectFinite(name + " protuberance on");
            for (ToolInput input :
                { ToolInput::Addendum, ToolInput::CrestRadius, ToolInput::ChamferHeight, ToolInput::ChamferAngle,
                    ToolInput::Hidden, ToolInput::ProtuberanceHeight, ToolInput::ProtuberanceSize }) {
                const ToolField n { gear, input };
                if (!view.isFieldVisible(n))
                    continue;
                enter(n, field(n));
                expectFinite("Enter in tool field " + fieldName(n));
            }
        }
        clickOk();
        if (view.closed == 0)
            tool.escapePressed();
        expectFinite("tool dialog OK");
    }
};

TEST_P(FiniteTexts, NoFieldLabelOrMessageShowsNanOrInfinity)
{
    const TextsCase& c = GetParam();
    expectFinite("start");
    typeThePair(*c.pair);
    if (HasFatalFailure())
        return;
    switch (c.dialog) {
    case Dialog::Backlash: useBacklashDialog(c.pair->backlash); break;
    case Dialog::FellowCutter: useFellowDialog(); break;
    case Dialog::StartingPosition: useStartingPositionDialog(); break;
    case Dialog::Tool: useToolDialog(); break;
    }
    // "DMS" and "DEC": every angle the dialogs show is written again.
    mainForm.setAngleNotation(AngleNotation::Dms);
    expectFinite("DMS");
    mainForm.setAngleNotation(AngleNotation::Decimal);
    expectFinite("DEC");
}

INSTANTIATE_TEST_SUITE_P(ExtremePairs, FiniteTexts, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<TextsCase>& info) { return caseName(info.param); });

}  // namespace
