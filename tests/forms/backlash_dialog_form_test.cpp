// The rules of the backlash dialog, driven as a user drives it: a backlash
// typed into the main window's backlash field with Enter opens the dialog (here a
// script run by the window host), whose fields, radio buttons and buttons
// are then used; the main window goes on after the dialog closes.

#include "forms/backlash_dialog_form.h"
#include "forms/dialog_forms_fixture.h"
#include "forms/main_window_form.h"
#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace trovana {
namespace {

using trovana::testing::RecordingBacklashView;
using trovana::testing::RecordingReporter;
using trovana::testing::WithBacklashDialog;

constexpr double kDegree = kPi / 180;

// The main window's view: records its fields, controls and focus; every
// label text in order.
class RecordingMainView : public MainWindowView {
public:
    std::map<Field, std::string> fields;
    std::map<MainControl, bool> visible;
    std::map<MainControl, std::vector<std::string>> texts;
    std::optional<Field> focusedField;
    std::optional<MainControl> focusedControl;

    void setFieldText(Field n, const std::string& text) override { fields[n] = text; }
    std::string fieldText(Field n) const override
    {
        const auto it = fields.find(n);
        return it == fields.end() ? std::string() : it->second;
    }
    void focusFieldQuietly(Field n) override
    {
        focusedField = n;
        focusedControl.reset();
    }
    void focusControlQuietly(MainControl c) override
    {
        focusedField.reset();
        focusedControl = c;
    }
    void moveFocusToField(Field n) override { focusFieldQuietly(n); }
    void moveFocusToControl(MainControl c) override { focusControlQuietly(c); }
    void setControlVisible(MainControl c, bool v) override { visible[c] = v; }
    void setControlText(MainControl c, const std::string& text) override { texts[c].push_back(text); }
    void requestRepaint() override {}
    void showFieldNow(Field) override { }
    void endPictureTools() override {}
    void bringToFront() override {}

    std::string lastText(MainControl c) const
    {
        const auto it = texts.find(c);
        return it == texts.end() || it->second.empty() ? std::string() : it->second.back();
    }
};

class BacklashDialogTest : public ::testing::Test {
protected:
    GearPairState s;
    RecordingReporter reporter;
    RecordingMainView mainView;
    WithBacklashDialog<> host;
    ProgramForms forms { s, reporter, mainView, host };
    MainWindowForm& main = forms.mainWindow();
    RecordingBacklashView view;
    BacklashDialogForm& dialog = forms.attachBacklashDialog(view);

    void SetUp() override
    {
        host.state = &s;
        host.backlash = &dialog;
        host.backlashView = &view;
        UserAction action(main.actions());
        main.computeDefaultPair(action);
        main.showStartTexts();
        dialog.create();
    }

    // Types into a main window field and presses Enter, then Tab (the field
    // is left).
    void typeInMain(Field n, const std::string& text)
    {
        main.enterField(n);
        mainView.fields[n] = text;
        main.fieldEnterPressed(n);
    }
    void leaveMain(Field n) { main.leaveField(n); }

    // Types into a dialog field and leaves it.
    bool typeInDialog(BacklashField n, const std::string& text)
    {
        view.fields[n] = text;
        return dialog.leaveField(n);
    }

    // The backlash typed into the main window with Enter; the dialog runs `script`.
    void openWith(const std::string& jn, std::function<void()> script)
    {
        host.script = std::move(script);
        typeInMain(Field::Backlash, jn);
    }

    void pairWithWheel(double z2)
    {
        typeInMain(Field::WheelTeeth, formatFixed(z2, 1, 0));
        reporter.clear();
    }
};

// --- the failure table ---

struct RefusalCase {
    const char* name;
    double z2;
    BacklashMethod method;
    BacklashField field;
    const char* typed;
    const char* message;
};

class BacklashDialogRefusal : public BacklashDialogTest, public ::testing::WithParamInterface<RefusalCase> {};

// Each refused value gives its message once, with the error caption, the
// focus goes back to its field, and nothing of the pair changes.
TEST_P(BacklashDialogRefusal, IsReportedOnceAndChangesNothing)
{
    const RefusalCase& c = GetParam();
    if (c.z2 != 47)
        pairWithWheel(c.z2);
    openWith("0.1", [&] {
        dialog.chooseMethod(c.method);
        if (c.method != BacklashMethod::Direct) {
            ASSERT_TRUE(typeInDialog(BacklashField::Backlash, "0.1"));
        }
        reporter.clear();
        const GearPairState before = s;
        EXPECT_FALSE(typeInDialog(c.field, c.typed));
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
        EXPECT_EQ(reporter.messages[0].text, c.message);
        EXPECT_EQ(view.focusedField, c.field);
        EXPECT_EQ(s.design.backlash.jn, before.design.backlash.jn);
        EXPECT_EQ(s.design.backlash.aShift, before.design.backlash.aShift);
        EXPECT_EQ(s.design.backlash.xsumBacklash, before.design.backlash.xsumBacklash);
        EXPECT_EQ(s.results.backlash.alfawtShift, before.results.backlash.alfawtShift);
        dialog.escButtonClicked();
    });
}

constexpr auto kDirect = BacklashMethod::Direct;
constexpr auto kExtraAmc = BacklashMethod::ExtraAmc;
constexpr auto kShift = BacklashMethod::Shift;
constexpr BacklashField kA = BacklashField::CentreDistance;
constexpr BacklashField kSum = BacklashField::Sum;
constexpr BacklashField kJn = BacklashField::Backlash;

INSTANTIATE_TEST_SUITE_P(
    FailureTable, BacklashDialogRefusal,
    ::testing::Values(
        RefusalCase{"centreDistanceNoNumber", 47, kShift, kA, "144,2", "Invalid format of the number."},
        RefusalCase{"sumNoNumber", 47, kExtraAmc, kSum, "x", "Invalid format of the number."},
        RefusalCase{"backlashNoNumber", 47, kDirect, kJn, "0.1.", "Invalid format of the number."},
        RefusalCase{"sumBelowCritical", 47, kExtraAmc, kSum, "-1.5",
                    "Impossible sum of Addendum Modification Coefficients x1+x2  (xlim = -1.47418)"},
        RefusalCase{"sumAboveZeroBacklash", 47, kExtraAmc, kSum, "0.01",
                    "It is impossible to input sum of AMC x1+x2 for negative zero-backlash  (xlim=  0.00000)"},
        RefusalCase{"internalSumAboveCritical", -47, kExtraAmc, kSum, "0.46",
                    "Impossible sum of Addendum Modification Coefficients x1+x2  (xlim =  0.45044)"},
        RefusalCase{"internalSumAboveZeroBacklash", -47, kExtraAmc, kSum, "0.2",
                    "It is impossible to input sum of AMC x1+x2 for negative zero-backlash  (xlim=  0.00000)"},
        RefusalCase{"internalSumOutOfRange", -47, kExtraAmc, kSum, "-16",
                    "Sum of Addendum Modification Coefficients x1+x2 must lay from -15 to 10"},
        RefusalCase{"negativeBacklash", 47, kDirect, kJn, "-0.001", "Backlash must be positive."},
        RefusalCase{"backlashAboveModule", 47, kShift, kJn, "4.001", "Backlash must be smaller than normal module."},
        RefusalCase{"centreDistanceInsideBaseCircles", 47, kShift, kA, "130",
                    "Impossible centre distance: the base circles of pinion and wheel need a >= 135.315737 [mm]"},
        RefusalCase{"internalPinionTooFarIn", -47, kShift, kJn, "2", "Impossible gearing parameters"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// The range of the sum is the last check: a pair large enough for a sum
// of -20 to lie above its critical sum.
TEST_F(BacklashDialogTest, SumBelowMinusFifteenIsOutOfRange)
{
    typeInMain(Field::PinionTeeth, "900");
    typeInMain(Field::WheelTeeth, "1100");
    reporter.clear();
    openWith("0.1", [&] {
        dialog.chooseMethod(kExtraAmc);
        reporter.clear();
        EXPECT_FALSE(typeInDialog(kSum, "-20"));
        EXPECT_EQ(reporter.count("Sum of Addendum Modification Coefficients x1+x2 must lay from -15 to 10"), 1);
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_TRUE(typeInDialog(kSum, "-12"));
        dialog.escButtonClicked();
    });
}

// --- the methods and their controls ---

struct MethodCase {
    const char* name;
    BacklashMethod method;
    bool centreDistanceOpen, sumOpen, directGroups, strip;
};

class BacklashDialogMethods : public BacklashDialogTest, public ::testing::WithParamInterface<MethodCase> {};

// A method offers its own fields and groups, starts from zero backlash, and
// the main window's strip shows while x1 + x2 stays fixed.
TEST_P(BacklashDialogMethods, OfferTheirFieldsAndStartFromZeroBacklash)
{
    const MethodCase& c = GetParam();
    openWith("0.2", [&] {
        // From another method, with a backlash of its own.
        dialog.chooseMethod(c.method == kShift ? kExtraAmc : kShift);
        ASSERT_TRUE(typeInDialog(kJn, "0.3"));
        dialog.chooseMethod(c.method);
        EXPECT_NEAR(s.design.backlash.jn, 0, 1e-9);
        EXPECT_EQ(view.fields[kJn], "0.000");
        EXPECT_EQ(mainView.fields[Field::Backlash], "0.000");
        EXPECT_EQ(mainView.fields[Field::PinionShift], "0.0000");
        EXPECT_EQ(mainView.fields[Field::WheelShift], "0.0000");
        EXPECT_TRUE(view.checked[c.method == kDirect     ? BacklashControl::DirectMethod
                                 : c.method == kExtraAmc ? BacklashControl::ExtraAmcMethod
                                                         : BacklashControl::ShiftMethod]);
        EXPECT_EQ(view.enabled[kA], c.centreDistanceOpen);
        EXPECT_EQ(view.enabled[kSum], c.sumOpen);
        EXPECT_EQ(view.visible[BacklashControl::DirectGroup], c.directGroups);
        EXPECT_EQ(view.visible[BacklashControl::TechnologyGroup], c.directGroups);
        EXPECT_EQ(view.visible[BacklashControl::CutterSketch], c.directGroups);
        EXPECT_FALSE(view.visible[BacklashControl::RegrindSketch]);
        EXPECT_EQ(mainView.visible[MainControl::BacklashStrip], c.strip);
        EXPECT_EQ((s.design.backlash.method == BacklashMethod::Direct), c.method == kDirect);
        EXPECT_EQ((s.design.backlash.method == BacklashMethod::ExtraAmc), c.method == kExtraAmc);
        EXPECT_EQ((s.design.backlash.method == BacklashMethod::Shift), c.method == kShift);
        EXPECT_EQ(view.texts[BacklashControl::CentreDistanceWithoutBacklash], "144.0000");
        dialog.okClicked();
    });
    // Without a backlash the pair goes back to zero backlash after the dialog.
    EXPECT_TRUE((s.design.backlash.method == BacklashMethod::Direct));
    EXPECT_FALSE(mainView.visible[MainControl::BacklashStrip]);
    EXPECT_EQ(mainView.fields[Field::Backlash], "0");
}

INSTANTIATE_TEST_SUITE_P(Methods, BacklashDialogMethods,
                         ::testing::Values(MethodCase{"direct", kDirect, false, false, true, false},
                                           MethodCase{"extraAmc", kExtraAmc, false, true, false, true},
                                           MethodCase{"shift", kShift, true, false, false, true}),
                         [](const ::testing::TestParamInfo<MethodCase>& info) { return info.param.name; });

// --- "Ok" under each method ---

struct OkCase {
    const char* name;
    BacklashMethod method;
    ThinnedGear gear;
    std::vector<std::string> labelTexts;
    double a;
    double alfawtDeg;
    double x1, x2;
    bool strip;
};

class BacklashDialogOk : public BacklashDialogTest, public ::testing::WithParamInterface<OkCase> {};

// The default pair with jn = 0.1 mm: the pair is built with the method, its
// label names it, and the main window shows the result.
TEST_P(BacklashDialogOk, BuildsThePairWithTheMethod)
{
    const OkCase& c = GetParam();
    openWith("0.1", [&] {
        if (c.method != kDirect) {
            dialog.chooseMethod(c.method);
            ASSERT_TRUE(typeInDialog(kJn, "0.1"));
        }
        dialog.chooseThinnedGear(c.gear);
        dialog.okClicked();
        EXPECT_EQ(view.closed, DialogResult::Accepted);
        EXPECT_EQ(mainView.focusedControl, MainControl::ZoomButton);
    });
    EXPECT_EQ(host.backlashDialogs, 1);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(mainView.texts[MainControl::BacklashMethodLabel], c.labelTexts);
    EXPECT_NEAR(s.results.mesh.a, c.a, 5e-5);
    EXPECT_NEAR(s.results.mesh.alfawtActual / kDegree, c.alfawtDeg, 5e-5);
    EXPECT_NEAR(s.design.gear(Gear::Pinion).x, c.x1, 5e-5);
    EXPECT_NEAR(s.design.gear(Gear::Wheel).x, c.x2, 5e-5);
    EXPECT_NEAR(s.design.backlash.jn, 0.1, 1e-12);
    EXPECT_EQ(mainView.visible[MainControl::BacklashStrip], c.strip);
    EXPECT_EQ(mainView.lastText(MainControl::CentreDistanceLabel), "a   = " + formatFixed(c.a, 6, 4) + " [mm]");
    EXPECT_EQ(mainView.lastText(MainControl::WorkingAngleLabel), "= " + formatFixed(c.alfawtDeg, 6, 4) + " [°]");
    EXPECT_GT(s.results.mesh.epsilonAlfa, 1);
}

const std::string kBoth = "Backlash by weakening of both wheels equally ";

INSTANTIATE_TEST_SUITE_P(
    Methods, BacklashDialogOk,
    ::testing::Values(
        OkCase{"bothGears", kDirect, ThinnedGear::Both, {kBoth}, 144, 20, 0, 0, false},
        OkCase{"pinionOnly", kDirect, ThinnedGear::Pinion, {"Backlash by weakening of pinion "}, 144, 20, 0, 0, false},
        OkCase{"wheelOnly", kDirect, ThinnedGear::Wheel, {"Backlash by weakening of wheel "}, 144, 20, 0, 0, false},
        // x1 + x2 = -0.0365, in equal halves.
        OkCase{"extraAmc", kExtraAmc, ThinnedGear::Both, {kBoth, "Backlash by an extra AMC  "}, 144, 20, -0.018274,
               -0.018274, true},
        OkCase{"shift", kShift, ThinnedGear::Both, {kBoth, "Backlash by wheels shifting "}, 144.1456, 20.1584, 0, 0,
               true}),
    [](const ::testing::TestParamInfo<OkCase>& info) { return info.param.name; });

// --- the way out ---

struct EscCase {
    const char* name;
    BacklashMethod method;
};

class BacklashDialogEsc : public BacklashDialogTest, public ::testing::WithParamInterface<EscCase> {};

// "Esc" takes every value back to the zero-backlash base, whatever the
// method made of it.
TEST_P(BacklashDialogEsc, ButtonReturnsEveryValueToTheZeroBacklashBase)
{
    typeInMain(Field::PinionShift, "0.3");
    typeInMain(Field::WheelShift, "0.1");
    const GearPairState base = s;
    openWith("0.1", [&] {
        dialog.chooseMethod(GetParam().method);
        ASSERT_TRUE(typeInDialog(kJn, "0.4"));
        if (GetParam().method == kShift) {
            ASSERT_TRUE(typeInDialog(kA, "145"));
        }
        if (GetParam().method == kExtraAmc) {
            ASSERT_TRUE(typeInDialog(kSum, "0.2"));
        }
        dialog.escButtonClicked();
        EXPECT_EQ(view.closed, DialogResult::Rejected);
        EXPECT_EQ(s.design.backlash.jn, 0);
        EXPECT_EQ(view.fields[kJn], "0.000");
        EXPECT_EQ(view.fields[kA], formatFixed(base.results.mesh.aw, 8, 6));
    });
    EXPECT_EQ(s.design.backlash.jn, 0);
    EXPECT_EQ(s.design.gear(Gear::Pinion).x, base.design.gear(Gear::Pinion).x);
    EXPECT_EQ(s.design.gear(Gear::Wheel).x, base.design.gear(Gear::Wheel).x);
    EXPECT_EQ(s.results.pair.xsum, base.results.pair.xsum);
    EXPECT_EQ(s.design.backlash.xsumBacklash, 0);
    EXPECT_NEAR(s.results.mesh.aw, base.results.mesh.aw, 1e-9);
    EXPECT_EQ(s.results.mesh.a, s.results.mesh.aw);
    EXPECT_NEAR(s.results.mesh.alfawt, base.results.mesh.alfawt, 1e-12);
    EXPECT_EQ(s.results.mesh.alfawtActual, s.results.mesh.alfawt);
    EXPECT_EQ(s.design.backlash.aShift, s.results.mesh.aw);
    EXPECT_EQ(s.results.backlash.backlashAngle[Gear::Pinion], 0);
    EXPECT_TRUE((s.design.backlash.method == BacklashMethod::Direct));
    EXPECT_TRUE(s.results.backlash.noBacklashBase);
    EXPECT_EQ(mainView.fields[Field::Backlash], "0");
    EXPECT_EQ(mainView.fields[Field::PinionShift], "0.3000");
    EXPECT_EQ(mainView.fields[Field::WheelShift], "0.1000");
    EXPECT_FALSE(mainView.visible[MainControl::BacklashStrip]);
    EXPECT_TRUE(view.checked[BacklashControl::WeakenBoth]);
    EXPECT_TRUE(view.checked[BacklashControl::WidenCutter]);
    EXPECT_TRUE(reporter.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Methods, BacklashDialogEsc,
                         ::testing::Values(EscCase{"direct", kDirect}, EscCase{"extraAmc", kExtraAmc},
                                           EscCase{"shift", kShift}),
                         [](const ::testing::TestParamInfo<EscCase>& info) { return info.param.name; });

// The Esc key closes the dialog as it stands: what its fields accepted is
// in force, and the pair is built with it.
TEST_F(BacklashDialogTest, EscapeKeyKeepsTheAcceptedValuesInForce)
{
    openWith("0.1", [&] {
        dialog.chooseMethod(kShift);
        ASSERT_TRUE(typeInDialog(kJn, "0.1"));
        view.fields[kA] = "150";  // typed, not yet accepted
        dialog.escapeKeyPressed();
    });
    EXPECT_TRUE((s.design.backlash.method == BacklashMethod::Shift));
    EXPECT_NEAR(s.design.backlash.jn, 0.1, 1e-12);
    EXPECT_NEAR(s.results.mesh.a, 144.1456, 5e-5);
    EXPECT_EQ(s.results.mesh.a, s.design.backlash.aShift);
    EXPECT_EQ(s.results.mesh.alfawtActual, s.results.backlash.alfawtShift);
    EXPECT_TRUE(mainView.visible[MainControl::BacklashStrip]);
}

// --- the edge cases ---

TEST_F(BacklashDialogTest, NoBacklashTypedInTheDialogReturnsThePairToZeroBacklash)
{
    openWith("0.1", [&] {
        EXPECT_TRUE(typeInDialog(kJn, "0"));
        EXPECT_TRUE(reporter.messages.empty());
        EXPECT_EQ(mainView.fields[Field::Backlash], "0.000");
        dialog.okClicked();
    });
    EXPECT_EQ(s.design.backlash.jn, 0);
    EXPECT_TRUE(s.results.backlash.noBacklashBase);
    EXPECT_EQ(mainView.fields[Field::Backlash], "0");
    EXPECT_EQ(main.inputError(), 0);
}

TEST_F(BacklashDialogTest, BacklashOfAWholeModuleIsAcceptedUnderEveryMethod)
{
    openWith("0.1", [&] {
        for (const BacklashMethod m : {kDirect, kExtraAmc, kShift}) {
            dialog.chooseMethod(m);
            EXPECT_TRUE(typeInDialog(kJn, "4"));
            EXPECT_EQ(s.design.backlash.jn, 4);
            EXPECT_EQ(mainView.fields[Field::Backlash], "4.000");
        }
        EXPECT_TRUE(reporter.messages.empty());
        dialog.okClicked();
    });
    EXPECT_EQ(s.design.backlash.jn, 4);
}

// A centre distance below the zero-backlash one is no backlash: no message
// in the dialog, and the main window returns the pair to zero backlash.
TEST_F(BacklashDialogTest, SmallerCentreDistanceGivesNegativeBacklashAndThenNone)
{
    openWith("0.1", [&] {
        dialog.chooseMethod(kShift);
        EXPECT_TRUE(typeInDialog(kA, "143.9"));
        EXPECT_TRUE(reporter.messages.empty());
        EXPECT_LT(s.design.backlash.jn, 0);
        EXPECT_EQ(view.fields[kJn], formatFixed(s.design.backlash.jn, 4, 3));
        EXPECT_EQ(view.fields[kJn].front(), '-');
        dialog.okClicked();
    });
    EXPECT_EQ(s.design.backlash.jn, 0);
    EXPECT_EQ(s.results.mesh.a, s.results.mesh.aw);
    EXPECT_NEAR(s.results.mesh.a, 144, 1e-9);
    EXPECT_TRUE((s.design.backlash.method == BacklashMethod::Direct));
    EXPECT_FALSE(mainView.visible[MainControl::BacklashStrip]);
    EXPECT_EQ(mainView.fields[Field::Backlash], "0");
}

// The mouse went down on "Esc" and came up elsewhere: the fields read
// nothing on the way, the next "Ok" only puts the focus back into jn, and
// the one after it closes the dialog.
TEST_F(BacklashDialogTest, EscPressedAndDraggedAwayHoldsOneOk)
{
    openWith("0.1", [&] {
        main.setBacklashEscPressed(true);
        EXPECT_TRUE(typeInDialog(kJn, "9"));
        EXPECT_TRUE(reporter.messages.empty());
        EXPECT_NEAR(s.design.backlash.jn, 0.1, 1e-12);
        dialog.okClicked();
        EXPECT_FALSE(view.closed);
        EXPECT_FALSE(main.backlashEscPressed());
        EXPECT_EQ(view.focusedField, kJn);
        EXPECT_FALSE(typeInDialog(kJn, "9"));
        EXPECT_EQ(reporter.count("Backlash must be smaller than normal module."), 1);
        EXPECT_TRUE(typeInDialog(kJn, "0.2"));
        dialog.okClicked();
        EXPECT_EQ(view.closed, DialogResult::Accepted);
    });
    EXPECT_NEAR(s.design.backlash.jn, 0.2, 1e-12);
}

TEST_F(BacklashDialogTest, EnterInAFieldReadsIt)
{
    openWith("0.1", [&] {
        dialog.chooseMethod(kShift);
        view.fields[kA] = "144.5";
        dialog.fieldEnterPressed(kA);
        EXPECT_EQ(s.design.backlash.aShift, 144.5);
        EXPECT_EQ(view.fields[kJn], formatFixed(s.design.backlash.jn, 4, 3));
        EXPECT_GT(s.design.backlash.jn, 0.3);
        dialog.okClicked();
    });
    EXPECT_EQ(s.results.mesh.a, 144.5);
}

// Under the extra AMC the proposal is always two equal halves of the sum.
TEST_F(BacklashDialogTest, ExtraAmcProposesEqualHalvesOfTheSum)
{
    typeInMain(Field::PinionShift, "0.5");
    typeInMain(Field::WheelShift, "-0.2");
    openWith("0.1", [&] {
        dialog.chooseMethod(kExtraAmc);
        ASSERT_TRUE(typeInDialog(kSum, "0.1"));
        EXPECT_NEAR(s.design.backlash.jn, 2 * 4 * std::sin(20 * kDegree) * 0.2, 1e-12);
        EXPECT_EQ(s.results.backlash.xBacklash[Gear::Pinion], 0.05);
        EXPECT_EQ(s.results.backlash.xBacklash[Gear::Wheel], 0.05);
        EXPECT_EQ(mainView.fields[Field::PinionShift], "0.0500");
        EXPECT_EQ(mainView.fields[Field::WheelShift], "0.0500");
        dialog.okClicked();
    });
    EXPECT_EQ(s.design.gear(Gear::Pinion).x, 0.05);
    EXPECT_EQ(s.design.gear(Gear::Wheel).x, 0.05);
    // The zero-backlash centre distance stays.
    EXPECT_NEAR(s.results.mesh.a, s.results.backlash.awNoBacklash, 1e-12);
}

// Shifting in force, a new backlash typed into the main window: the dialog
// opens with that backlash and the centre distance that belongs to it.
TEST_F(BacklashDialogTest, BacklashTypedAgainWinsOverTheStoredShift)
{
    openWith("0.1", [&] {
        dialog.chooseMethod(kShift);
        ASSERT_TRUE(typeInDialog(kJn, "0.1"));
        dialog.okClicked();
    });
    EXPECT_NEAR(s.design.backlash.aShift, 144.1456, 5e-5);
    openWith("0.3", [&] {
        EXPECT_NEAR(s.design.backlash.jn, 0.3, 1e-12);
        EXPECT_EQ(view.fields[kJn], "0.300");
        EXPECT_EQ(view.fields[kA], formatFixed(s.design.backlash.aShift, 8, 6));
        EXPECT_TRUE(view.enabled[kA]);
        dialog.okClicked();
    });
    EXPECT_EQ(host.backlashDialogs, 2);
    EXPECT_NEAR(s.design.backlash.jn, 0.3, 1e-12);
    EXPECT_GT(s.results.mesh.a, 144.4);
}

// A backlash typed into the main window that no shifted mesh of the
// internal pair reaches: the dialog says why once and opens on the centre
// distance stored from before, with the backlash that one gives.
TEST_F(BacklashDialogTest, UnreachableBacklashOpensOnTheStoredShift)
{
    pairWithWheel(-47);
    openWith("0.1", [&] {
        dialog.chooseMethod(kShift);
        ASSERT_TRUE(typeInDialog(kJn, "0.1"));
        dialog.okClicked();
    });
    ASSERT_TRUE(reporter.messages.empty()) << reporter.messages[0].text;
    const double stored = s.design.backlash.aShift;
    reporter.clear();
    openWith("2", [&] {
        EXPECT_EQ(reporter.count("Impossible gearing parameters"), 1);
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(s.design.backlash.aShift, stored);
        EXPECT_NEAR(s.design.backlash.jn, 0.1, 1e-9);
        EXPECT_EQ(view.fields[kA], formatFixed(stored, 8, 6));
        EXPECT_EQ(view.fields[kJn], "0.100");
        dialog.okClicked();
    });
    EXPECT_NEAR(s.design.backlash.jn, 0.1, 1e-9);
    EXPECT_EQ(s.results.mesh.a, stored);
}

// Under the extra AMC a large backlash on few teeth needs a sum beyond the
// critical one (z1 = z2 = 10: xlim -0.40950, jn 2 needs -0.73095): no mesh
// has it. The dialog says why once and keeps the backlash it had, and Ok
// builds that pair, not one whose mesh was refused; typed into the main
// window, the same backlash opens the dialog on the stored sum.
TEST_F(BacklashDialogTest, BacklashWhoseSumHasNoMeshKeepsThePair)
{
    typeInMain(Field::PinionTeeth, "10");
    pairWithWheel(10);
    openWith("0.5", [&] {
        dialog.chooseMethod(kExtraAmc);
        ASSERT_TRUE(typeInDialog(kJn, "0.5"));
        ASSERT_TRUE(reporter.messages.empty()) << reporter.messages[0].text;
        const std::string sum = view.fields[kSum];
        EXPECT_FALSE(typeInDialog(kJn, "2"));
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(view.focusedField, kJn);
        EXPECT_NEAR(s.design.backlash.jn, 0.5, 1e-12);
        EXPECT_EQ(view.fields[kSum], sum);
        dialog.okClicked();
    });
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_NEAR(s.design.backlash.jn, 0.5, 1e-12);
    EXPECT_FALSE(s.results.mesh.meshUnsolved);
    const double sum = s.design.gear(Gear::Pinion).x + s.design.gear(Gear::Wheel).x;
    EXPECT_NEAR(sum, -0.5 / (2 * 4 * std::sin(20 * std::numbers::pi / 180)), 1e-9);
    EXPECT_GT(sum, s.results.mesh.xlim);

    reporter.clear();
    openWith("2", [&] {
        EXPECT_EQ(reporter.messages.size(), 1u);
        EXPECT_NEAR(s.design.backlash.jn, 0.5, 1e-9);
        EXPECT_EQ(view.fields[kJn], "0.500");
        dialog.okClicked();
    });
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_NEAR(s.design.backlash.jn, 0.5, 1e-9);
    EXPECT_NEAR(s.design.gear(Gear::Pinion).x + s.design.gear(Gear::Wheel).x, sum, 1e-9);
}

TEST_F(BacklashDialogTest, TechnologyShowsItsSketch)
{
    openWith("0.1", [&] {
        EXPECT_TRUE(view.visible[BacklashControl::CutterSketch]);
        EXPECT_FALSE(view.visible[BacklashControl::RegrindSketch]);
        dialog.chooseTechnology(ThinningTechnology::Regrinding);
        EXPECT_TRUE((s.design.backlash.technology == ThinningTechnology::Regrinding));
        EXPECT_FALSE(view.visible[BacklashControl::CutterSketch]);
        EXPECT_TRUE(view.visible[BacklashControl::RegrindSketch]);
        dialog.okClicked();
    });
    // Shown again, the dialog keeps the technology.
    openWith("0.2", [&] {
        EXPECT_TRUE(view.checked[BacklashControl::RegrindInvolute]);
        EXPECT_TRUE(view.visible[BacklashControl::RegrindSketch]);
        dialog.helpClicked();
        EXPECT_EQ(view.helpShown, 1);
        dialog.okClicked();
    });
    EXPECT_TRUE((s.design.backlash.technology == ThinningTechnology::Regrinding));
}

// z1 = -z2: the reference circles coincide and the relations are linear.
TEST_F(BacklashDialogTest, DegeneratePairShiftsByHalfTheBacklash)
{
    typeInMain(Field::WheelTeeth, "-25");
    typeInMain(Field::PinionShift, "-0.5");
    reporter.clear();
    const double aw = s.results.mesh.aw;
    openWith("0.1", [&] {
        dialog.chooseMethod(kShift);
        ASSERT_TRUE(typeInDialog(kJn, "0.2"));
        EXPECT_NEAR(s.design.backlash.aShift, aw + 0.1, 1e-12);
        EXPECT_EQ(s.results.backlash.alfawtShift, kPi / 2);
        EXPECT_EQ(s.results.mesh.alfawt, kPi / 2);
        dialog.okClicked();
    });
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_NEAR(s.results.mesh.a, aw + 0.1, 1e-12);
}

// --- the main window's side ---

TEST_F(BacklashDialogTest, EnterOpensTheDialogOnceAndLeavingDoesNotOpenItAgain)
{
    openWith("0.1", [&] { dialog.okClicked(); });
    EXPECT_EQ(host.backlashDialogs, 1);
    leaveMain(Field::Backlash);
    EXPECT_EQ(host.backlashDialogs, 1);
    // A backlash at or below 1e-7 opens nothing.
    typeInMain(Field::Backlash, "0.0000001");
    EXPECT_EQ(host.backlashDialogs, 1);
}

// A backlash above the module would thin the teeth until their flanks
// cross: the main window's field refuses it before the dialog opens and
// keeps the backlash in force, and the dialog's "Ok" refuses one typed into
// its own field and not yet read, or one that a sum gave, with the same
// message.
TEST_F(BacklashDialogTest, BacklashAboveTheModuleIsRefusedInTheFieldAndByOk)
{
    typeInMain(Field::Backlash, "10");
    EXPECT_EQ(host.backlashDialogs, 0);
    EXPECT_EQ(reporter.count("Backlash must be smaller than normal module."), 1);
    EXPECT_EQ(s.design.backlash.jn, 0.0);
    EXPECT_EQ(main.inputError(), 1);
    // The module itself is still a backlash the pair takes.
    reporter.clear();
    openWith("4", [&] { dialog.escButtonClicked(); });
    EXPECT_EQ(host.backlashDialogs, 1);
    EXPECT_EQ(reporter.count("Backlash must be smaller than normal module."), 0);
    typeInMain(Field::Backlash, "0");

    for (BacklashMethod method : {kDirect, kExtraAmc, kShift}) {
        reporter.clear();
        bool closed = true;
        openWith("0.1", [&] {
            dialog.chooseMethod(method);
            ASSERT_TRUE(typeInDialog(BacklashField::Backlash, "0.1"));
            view.fields[BacklashField::Backlash] = "10";
            view.closed.reset();
            dialog.okClicked();
            closed = view.closed.has_value();
            EXPECT_EQ(reporter.count("Backlash must be smaller than normal module."), 1);
            EXPECT_EQ(view.focusedField, BacklashField::Backlash);
            EXPECT_EQ(s.design.backlash.jn, 0.1);
            dialog.escButtonClicked();
        });
        EXPECT_FALSE(closed) << static_cast<int>(method);
        typeInMain(Field::Backlash, "0");
    }
}

// The mark that Enter has handled the backlash lasts only as long as the
// value it handled.
TEST_F(BacklashDialogTest, ValueTypedAfterEnterIsValidatedWhenTheFieldIsLeft)
{
    typeInMain(Field::Backlash, "0");
    mainView.fields[Field::Backlash] = "-1";
    leaveMain(Field::Backlash);
    EXPECT_EQ(reporter.count("Invalid input of normal backlash"), 1);
    EXPECT_EQ(main.inputError(), 1);

    reporter.clear();
    openWith("0.1", [&] { dialog.escapeKeyPressed(); });
    mainView.fields[Field::Backlash] = "-2";
    leaveMain(Field::Backlash);
    EXPECT_EQ(reporter.count("Invalid input of normal backlash"), 1);
}

// While a method keeps x1 + x2, a typed coefficient moves the other one,
// and the pair returns to its zero-backlash coefficients as they were.
TEST_F(BacklashDialogTest, CoefficientsKeepTheirSumUnderShiftAndExtraAmc)
{
    openWith("0.1", [&] {
        dialog.chooseMethod(kShift);
        ASSERT_TRUE(typeInDialog(kJn, "0.1"));
        dialog.okClicked();
    });
    typeInMain(Field::WheelShift, "0.3");
    EXPECT_NEAR(s.design.gear(Gear::Pinion).x, -0.3, 1e-15);
    EXPECT_EQ(mainView.fields[Field::PinionShift], "-0.3000");
    EXPECT_TRUE(mainView.visible[MainControl::BacklashStrip]);

    openWith("0.1", [&] {
        dialog.chooseMethod(kExtraAmc);
        ASSERT_TRUE(typeInDialog(kJn, "0.1"));
        dialog.okClicked();
    });
    typeInMain(Field::PinionShift, "0.2");
    EXPECT_NEAR(s.design.gear(Gear::Pinion).x + s.design.gear(Gear::Wheel).x, -0.1 / (2 * 4 * std::sin(20 * kDegree)), 1e-12);
    EXPECT_EQ(mainView.fields[Field::WheelShift], formatFixed(s.design.gear(Gear::Wheel).x, 6, 4));

    // A change of the basic geometry: back to zero backlash, with x1 and x2
    // as they were before any backlash.
    typeInMain(Field::PinionTeeth, "26");
    EXPECT_EQ(s.design.backlash.jn, 0);
    EXPECT_EQ(s.design.gear(Gear::Pinion).x, 0);
    EXPECT_EQ(s.design.gear(Gear::Wheel).x, 0);
    EXPECT_TRUE((s.design.backlash.method == BacklashMethod::Direct));
    EXPECT_EQ(s.results.mesh.a, s.results.mesh.aw);
    EXPECT_FALSE(mainView.visible[MainControl::BacklashStrip]);
    EXPECT_EQ(mainView.fields[Field::Backlash], "0");
    EXPECT_TRUE(view.checked[BacklashControl::WeakenBoth]);
    EXPECT_TRUE(view.checked[BacklashControl::WidenCutter]);
    EXPECT_TRUE(reporter.messages.empty());
}

}  // namespace
}  // namespace trovana
