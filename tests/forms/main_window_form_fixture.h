#pragma once

// The main window's form at start-up, without widgets: a recording view
// that moves the focus as the window does, the recording reporter and
// counting dialogs. The helpers act as the user does in the window: click
// into a field, type over its text, press Enter, leave it for another one.

#include "forms/main_window_form.h"
#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "support/counting_dialog_hooks.h"
#include "support/recording_field_view.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trovana::testing {

class RecordingMainWindowView : public RecordingFieldView<MainWindowView, MainControl> {
public:
    MainWindowForm* form = nullptr;
    // Fields painted at once, in order.
    std::vector<int> shownAtOnce;
    int pictureToolsEnded = 0;
    int broughtToFront = 0;

    void moveFocusToField(int n) override { moveFocus(onField(n)); }
    void moveFocusToControl(MainControl c) override { moveFocus(onControl(c)); }
    void showFieldNow(int n) override { shownAtOnce.push_back(n); }
    void endPictureTools() override { ++pictureToolsEnded; }
    void bringToFront() override { ++broughtToFront; }

    void moveFocus(Focus target) { moveFocusThrough(*form, target); }
};

inline constexpr double kDeg = kPi / 180;

// The state's value of field n.
inline double fieldValue(const GearPairState& s, int field)
{
    switch (field) {
    case 1: return s.design.gear(Gear::Pinion).z;
    case 2: return s.design.gear(Gear::Wheel).z;
    case 3: return s.design.mn;
    case 4: return s.design.gear(Gear::Pinion).x;
    case 5: return s.design.gear(Gear::Wheel).x;
    case 6: return s.design.betaDeg;
    case 7: return s.design.alfanDeg;
    case 8: return s.design.gear(Gear::Pinion).ha;
    case 9: return s.design.gear(Gear::Wheel).ha;
    case 10: return s.design.gear(Gear::Pinion).c;
    case 11: return s.design.gear(Gear::Wheel).c;
    case 12: return s.design.gear(Gear::Pinion).rof;
    case 13: return s.design.gear(Gear::Wheel).rof;
    case 14: return s.design.gear(Gear::Pinion).da;
    case 15: return s.design.gear(Gear::Wheel).da;
    case 16: return s.design.drawing.omegaDeg;
    case 17: return s.design.drawing.filletPoints;
    case 18: return s.design.drawing.involutePoints;
    case 19: return s.design.gear(Gear::Pinion).teethDrawn;
    case 20: return s.design.gear(Gear::Wheel).teethDrawn;
    case 21: return s.design.backlash.jn;
    default: return std::nan("");
    }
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

class MainWindowFormTest : public ::testing::Test {
protected:
    using Focus = RecordingMainWindowView::Focus;

    GearPairState state;
    RecordingReporter reporter;
    CountingDialogHooks hooks;
    RecordingMainWindowView view;
    MainWindowForm form{state, reporter, view, hooks};
    // Where the start-up put the focus, before the window took it.
    Focus focusAtStart;

    MainWindowFormTest()
    {
        hooks.state = &state;
        view.form = &form;
        UserAction action(form.actions());
        form.computeDefaultPair(action);
        form.showStartTexts();
        focusAtStart = view.focus;
        // The window, once active, gives the focus to "Fa&ce", a button the
        // rules do not know.
        view.moveFocus({});
    }

    static Focus onField(int n) { return RecordingMainWindowView::onField(n); }
    static Focus onControl(MainControl c) { return RecordingMainWindowView::onControl(c); }

    std::string text(MainControl c) const
    {
        const auto it = view.texts.find(c);
        return it == view.texts.end() ? std::string() : it->second;
    }
    std::string centreDistance() const { return text(MainControl::CentreDistanceLabel); }
    std::string workingAngle() const { return text(MainControl::WorkingAngleLabel); }
    std::string field(int n) const { return view.fieldText(n); }

    // A click into field n: the field being left is read first.
    void clickInto(int n) { view.moveFocus(onField(n)); }
    // Clicks into field n and types over its text.
    void type(int n, const std::string& text)
    {
        clickInto(n);
        view.fields[n] = text;
    }
    void enter(int n, const std::string& text)
    {
        type(n, text);
        form.fieldEnterPressed(n);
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
