#pragma once

// What the rules of a window need of its widgets. `FieldId` names the
// window's fields (the main window's Field, a dialog's own small enum);
// `Control` names the window's other controls that its rules show, hide,
// focus or write. The widgets implement this and forward their events to
// the window's form.

#include <string>

namespace trovana {

template <class FieldId, class Control> class FieldView {
public:
    virtual void setFieldText(FieldId field, const std::string& text) = 0;
    virtual std::string fieldText(FieldId field) const = 0;

    // Gives the focus to a field or a control without running the handlers
    // of leaving and entering.
    virtual void focusFieldQuietly(FieldId field) = 0;
    virtual void focusControlQuietly(Control control) = 0;
    // Moves the focus as the user would: the field being left and the field
    // entered run their handlers.
    virtual void moveFocusToField(FieldId field) = 0;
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
