#pragma once

// The tool dialog's form with the main window's form beside it, among the
// program's forms, without widgets: the geometry's requests reach the main
// window's rules, and the main window's calls to the tool dialog reach its
// form, as in the program.
// The helpers act as the user does in the dialog: open it, click into a
// field, type over its text, press Enter, click a button.

#include "forms/main_window_form_fixture.h"
#include "forms/tool_dialog_form.h"
#include "forms/tool_dialog_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace trovana::testing {

// The crest radius at which the two roundings of a 20 degree tool of this
// depth meet in the middle of its tooth: the tip line is pi/4 - depth tan 20
// wide on each side, and a rounding of radius r tangent to the flank and the
// tip line reaches r (1 - sin 20) / cos 20 along it.
inline double fullRoundingRadius(double toolDepth)
{
    const double a = 20 * kDeg;
    return (kPi / 4 - toolDepth * std::tan(a)) * std::cos(a) / (1 - std::sin(a));
}

// The tool dialog's view: records what its rules write and moves the focus
// as the dialog does.
class RecordingToolDialogView : public RecordingFieldView<ToolDialogView, ToolField, ToolControl> {
public:
    ToolDialogForm* form = nullptr;
    std::map<ToolField, bool> fieldVisible;
    std::map<ToolControl, bool> checked;
    std::map<Gear, ToolPicture> pictures;
    int closed = 0;
    std::vector<int> helpTopics;
    bool helpAvailable = true;

    void setFieldVisible(ToolField n, bool on) override { fieldVisible[n] = on; }
    void setBoxChecked(ToolControl box, bool on) override { checked[box] = on; }
    void showToolPicture(Gear gear, ToolPicture picture) override { pictures[gear] = picture; }
    void closeDialog() override { ++closed; }
    bool openHelpTopic(int topic) override
    {
        helpTopics.push_back(topic);
        return helpAvailable;
    }
    void moveFocusToField(ToolField n) override { moveFocus(onField(n)); }
    void moveFocusToControl(ToolControl c) override { moveFocus(onControl(c)); }

    void moveFocus(Focus target) { moveFocusThrough(*form, target); }

    bool isFieldVisible(ToolField n) const
    {
        const auto it = fieldVisible.find(n);
        return it == fieldVisible.end() || it->second;
    }
    bool isChecked(ToolControl box) const
    {
        const auto it = checked.find(box);
        return it != checked.end() && it->second;
    }
};

// "Tool" in the main window runs the dialog: its rules run as when it is
// shown.
struct ToolDialogHost : CountingWindowHost {
    ToolDialogForm* tool = nullptr;

    void showToolDialog() override
    {
        CountingWindowHost::showToolDialog();
        tool->open();
    }
};

class ToolDialogFormTest : public ::testing::Test {
protected:
    using Focus = RecordingToolDialogView::Focus;

    GearPairState state;
    ForwardingReporter reporter;
    ToolDialogHost host;
    RecordingMainWindowView mainView;
    ProgramForms forms { state, reporter, mainView, host };
    MainWindowForm& mainForm = forms.mainWindow();
    RecordingToolDialogView view;
    ToolDialogForm& tool = forms.attachToolDialog(view);

    ToolDialogFormTest()
    {
        host.state = &state;
        host.tool = &tool;
        reporter.forward = [this](const Request& r) { mainForm.handleRequest(r); };
        mainView.form = &mainForm;
        view.form = &tool;
        UserAction action(mainForm.actions());
        mainForm.computeDefaultPair(action);
        mainForm.showStartTexts();
        tool.create();
        mainView.moveFocus({});
    }

    static Focus onField(ToolField f) { return RecordingToolDialogView::onField(f); }

    // "Tool" in the main window: the dialog is shown, nothing is read yet.
    void openDialog()
    {
        mainForm.openToolDialog();
        view.focus = {};
        reporter.clear();
    }

    void clickInto(ToolField f) { view.moveFocus(onField(f)); }
    void type(ToolField f, const std::string& text)
    {
        clickInto(f);
        view.fields[f] = text;
    }
    void enter(ToolField f, const std::string& text)
    {
        type(f, text);
        tool.fieldEnterPressed(f);
    }
    // A click on a button of the dialog: the focus goes to it first.
    void clickOk()
    {
        view.moveFocus({});
        tool.okClicked();
    }
    // The press on "Clear" is seen before the focus moves.
    void clickClear()
    {
        mainForm.setToolClearPressed(true);
        view.moveFocus({});
        tool.clearClicked();
    }
    // A click on one of the four boxes, which takes the focus.
    void clickBox(ToolControl box, Gear gear, bool on)
    {
        view.moveFocus(RecordingToolDialogView::onControl(box));
        view.checked[box] = on;
        if (box == ToolControl::PinionChamferBox || box == ToolControl::WheelChamferBox)
            tool.setChamferOn(gear, on);
        else
            tool.setProtuberanceOn(gear, on);
    }

    std::string field(ToolField f) const { return view.fieldText(f); }
    std::string mainField(Field f) const { return mainView.fieldText(f); }
    std::string text(ToolControl c) const
    {
        const auto it = view.texts.find(c);
        return it == view.texts.end() ? std::string() : it->second;
    }
    std::string centreDistance() const
    {
        const auto it = mainView.texts.find(MainControl::CentreDistanceLabel);
        return it == mainView.texts.end() ? std::string() : it->second;
    }
    std::string firstMessage() const { return reporter.messages.empty() ? "" : reporter.messages[0].text; }
};

}  // namespace trovana::testing
