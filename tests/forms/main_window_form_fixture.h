#pragma once

// The main window's form at start-up, without widgets: a recording view
// that moves the focus as the window does, the recording reporter and
// counted windows, among the program's forms (a test attaches the dialogs'
// forms it needs). The helpers act as the user does in the window: click
// into a field, type over its text, press Enter, leave it for another one.

#include "forms/main_window_form.h"
#include "forms/program_forms.h"
#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "support/counting_window_host.h"
#include "support/recording_field_view.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trovana::testing {

// The main window's view: records what its rules write and moves the focus
// as the window does.
class RecordingMainWindowView : public RecordingFieldView<MainWindowView, Field, MainControl> {
public:
    MainWindowForm* form = nullptr;
    // Fields painted at once, in order.
    std::vector<Field> shownAtOnce;
    int pictureToolsEnded = 0;
    int broughtToFront = 0;

    void moveFocusToField(Field f) override { moveFocus(onField(f)); }
    void moveFocusToControl(MainControl c) override { moveFocus(onControl(c)); }
    void showFieldNow(Field f) override { shownAtOnce.push_back(f); }
    void endPictureTools() override { ++pictureToolsEnded; }
    void bringToFront() override { ++broughtToFront; }

    void moveFocus(Focus target) { moveFocusThrough(*form, target); }
};

inline constexpr double kDeg = kPi / 180;

// The design's value of a field.
inline double fieldValue(const GearPairState& s, Field field)
{
    const PairDesign& d = s.design;
    switch (field) {
    case Field::PinionTeeth:
        return d.gear(Gear::Pinion).z;
    case Field::WheelTeeth:
        return d.gear(Gear::Wheel).z;
    case Field::NormalModule:
        return d.mn;
    case Field::PinionShift:
        return d.gear(Gear::Pinion).x;
    case Field::WheelShift:
        return d.gear(Gear::Wheel).x;
    case Field::HelixAngle:
        return d.betaDeg;
    case Field::PressureAngle:
        return d.alfanDeg;
    case Field::PinionAddendum:
        return d.gear(Gear::Pinion).ha;
    case Field::WheelAddendum:
        return d.gear(Gear::Wheel).ha;
    case Field::PinionClearance:
        return d.gear(Gear::Pinion).c;
    case Field::WheelClearance:
        return d.gear(Gear::Wheel).c;
    case Field::PinionRootRadius:
        return d.gear(Gear::Pinion).rof;
    case Field::WheelRootRadius:
        return d.gear(Gear::Wheel).rof;
    case Field::PinionTipDiameter:
        return d.gear(Gear::Pinion).da;
    case Field::WheelTipDiameter:
        return d.gear(Gear::Wheel).da;
    case Field::RotationStep:
        return d.drawing.omegaDeg;
    case Field::FilletPoints:
        return d.drawing.filletPoints;
    case Field::InvolutePoints:
        return d.drawing.involutePoints;
    case Field::PinionTeethDrawn:
        return d.gear(Gear::Pinion).teethDrawn;
    case Field::WheelTeethDrawn:
        return d.gear(Gear::Wheel).teethDrawn;
    case Field::Backlash:
        return d.backlash.jn;
    }
    return std::nan("");
}

// Working pressure angle of a pair from the involute equation
// inv alfawt = inv alfat + 2 tan alfan (x1 + x2) / (z1 + z2), by bisection.
inline double workingPressureAngle(double z1, double z2, double xsum, double alfan)
{
    const double target = std::tan(alfan) - alfan + 2 * std::tan(alfan) * xsum / (z1 + z2);
    double lo = 0, hi = 1.5;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (std::tan(mid) - mid < target ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// The critical sum of a spur pair with a 20 degree rack, as the messages
// write it (5 decimals in a field of 8).
inline std::string amcLimitText(double z1, double z2)
{
    const double alfan = 20 * kDeg;
    return formatFixed(-(z1 + z2) / 2 * (std::tan(alfan) - alfan) / std::tan(alfan), 8, 5);
}

inline bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// The main window's form at start-up, with the default pair.
class MainWindowFormTest : public ::testing::Test {
protected:
    using Focus = RecordingMainWindowView::Focus;

    GearPairState state;
    RecordingReporter reporter;
    CountingWindowHost host;
    RecordingMainWindowView view;
    ProgramForms forms { state, reporter, view, host };
    MainWindowForm& form = forms.mainWindow();
    // Where the start-up put the focus, before the window took it.
    Focus focusAtStart;

    MainWindowFormTest()
    {
        host.state = &state;
        view.form = &form;
        UserAction action(form.actions());
        form.computeDefaultPair(action);
        form.showStartTexts();
        focusAtStart = view.focus;
        // The window, once active, gives the focus to "Fa&ce", a button the
        // rules do not know.
        view.moveFocus({});
    }

    static Focus onField(Field f) { return RecordingMainWindowView::onField(f); }
    static Focus onControl(MainControl c) { return RecordingMainWindowView::onControl(c); }

    std::string text(MainControl c) const
    {
        const auto it = view.texts.find(c);
        return it == view.texts.end() ? std::string() : it->second;
    }
    std::string centreDistance() const { return text(MainControl::CentreDistanceLabel); }
    std::string workingAngle() const { return text(MainControl::WorkingAngleLabel); }
    std::string field(Field f) const { return view.fieldText(f); }

    // A click into a field: the field being left is read first.
    void clickInto(Field f) { view.moveFocus(onField(f)); }
    // Clicks into a field and types over its text.
    void type(Field f, const std::string& text)
    {
        clickInto(f);
        view.fields[f] = text;
    }
    void enter(Field f, const std::string& text)
    {
        type(f, text);
        form.fieldEnterPressed(f);
    }
    // A click on a button: the focus goes to it first, then it acts. A
    // button the rules do not know takes the focus all the same.
    template <class Action>
    void click(MainControl button, Action&& action)
    {
        view.moveFocus(onControl(button));
        action();
    }
    template <class Action>
    void click(Action&& action)
    {
        view.moveFocus({});
        action();
    }

    std::string firstMessage() const { return reporter.messages.empty() ? "" : reporter.messages[0].text; }
};

}  // namespace trovana::testing
