/*
 * Implements the form views with plain memory so that the forms' rules run without a screen. A
 * form writes a field through setFieldText and its validators later read that same text through
 * fieldText, so the text map in each window object is the link between them. Focus moves do
 * nothing here, so no enter or leave handler starts from a view and the driving code must call
 * those handlers itself. A shared template covers the common calls, and each window class adds
 * those of its own interface.
 */
#pragma once

// The program's windows without widgets, for running their rules where no
// window is shown (the command line, a file read as if its values were
// typed): each keeps the texts its rules write and reads them back, and
// notes nothing else.

#include "forms/backlash_dialog_view.h"
#include "forms/fellow_cutter_view.h"
#include "forms/main_window_view.h"
#include "forms/starting_position_view.h"
#include "forms/tool_dialog_view.h"

#include <map>
#include <string>

namespace trovana {

template <class View, class FieldId, class Control> class TextsOnlyView : public View {
public:
    void setFieldText(FieldId field, const std::string& text) override { m_texts[field] = text; }
    std::string fieldText(FieldId field) const override
    {
        // Looked up with find because operator[] would insert an entry and cannot be used in a
        // const method; a field not yet written reads as empty text.
        const auto it = m_texts.find(field);
        return it == m_texts.end() ? std::string() : it->second;
    }
    void focusFieldQuietly(FieldId) override {}
    void focusControlQuietly(Control) override {}
    void moveFocusToField(FieldId) override {}
    void moveFocusToControl(Control) override {}
    void setControlVisible(Control, bool) override {}
    // Captions are dropped, so results such as the cutter's da0 must be read from the pair's
    // state.
    void setControlText(Control, const std::string&) override {}
    void requestRepaint() override {}

private:
    std::map<FieldId, std::string> m_texts;
};

class HeadlessMainWindow : public TextsOnlyView<MainWindowView, Field, MainControl> {
public:
    void showFieldNow(Field) override {}
    void endPictureTools() override {}
    void bringToFront() override {}
};

class HeadlessToolDialog : public TextsOnlyView<ToolDialogView, ToolField, ToolControl> {
public:
    // Cleared by closeDialog; nothing in this class sets it to true.
    bool open = false;

    void setFieldVisible(ToolField, bool) override {}
    void setBoxChecked(ToolControl, bool) override {}
    void showToolPicture(Gear, ToolPicture) override {}
    void closeDialog() override { open = false; }
    bool openHelpTopic(int) override { return false; }
};

class HeadlessCutterDialog : public TextsOnlyView<FellowCutterView, CutterField, CutterControl> {
public:
    void showTipRounding(TipRounding) override {}
    // The text stays writable, but the form itself skips reading the tip radius while fullRoundTip
    // is set.
    void makeFieldReadOnly(CutterField) override {}
    void makeFieldEditable(CutterField) override {}
    void closeDialog() override {}
};

class HeadlessBacklashDialog : public TextsOnlyView<BacklashDialogView, BacklashField, BacklashControl> {
public:
    void setFieldEnabled(BacklashField, bool) override {}
    void setChecked(BacklashControl, bool) override {}
    // The result is dropped, so it cannot be asked of this view afterwards.
    void closeDialog(DialogResult) override {}
    void showHelpWindow() override {}
};

class HeadlessStartingPosition : public TextsOnlyView<StartingPositionView, StartingField, StartingControl> {
public:
    void setControlEnabled(StartingControl, bool) override {}
    void setDefaultButton(DefaultButton) override {}
    void setWindowHeight(int) override {}
    void selectPosition(TeethPosition) override {}
    void uncheckZoneBox() override {}
    void showZoneBox(bool) override {}
    void showHelixHand(HelixHand) override {}
    void showFieldNow(StartingField) override {}
    void setZoneColour(ZoneColour) override {}
    void closeDialog() override {}
};

}  // namespace trovana
