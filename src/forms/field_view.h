#pragma once

// What the rules of a window need of its widgets. Fields are numbered as
// the window numbers them (the main window's 1 to 21); `Control` names the
// window's other controls that its rules show, hide, focus or write. The
// widgets implement this and forward their events to the window's form.

#include <string>

namespace trovana {

template <class Control>
class FieldView {
public:
    virtual void setFieldText(int field, const std::string& text) = 0;
    virtual std::string fieldText(int field) const = 0;

    // Gives the focus to a field or a control without running the handlers
    // of leaving and entering.
    virtual void focusFieldQuietly(int field) = 0;
    virtual void focusControlQuietly(Control control) = 0;
    // Moves the focus as the user would: the field being left and the field
    // entered run their handlers.
    virtual void moveFocusToField(int field) = 0;
    virtual void moveFocusToControl(Control control) = 0;

    virtual void setControlVisible(Control control, bool visible) = 0;
    // The caption of a control or the text of a label.
    virtual void setControlText(Control control, const std::string& text) = 0;

    // The picture of the pair is recomposed on the next paint.
    virtual void requestRepaint() = 0;

protected:
    ~FieldView() = default;
};

}  // namespace trovana
