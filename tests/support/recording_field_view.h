#pragma once

// A window's view for tests of its form: it records what the rules write
// (field texts, control texts, visibility), where they put the focus and
// how often they ask for a repaint. A window's own recording view derives
// from it and moves the focus as that window does.

#include "forms/field_view.h"

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <type_traits>

namespace trovana::testing {

template <class View, class FieldId, class Control> class RecordingFieldView : public View {
public:
    // Where the focus is: a field, a control of the rules, or neither (a
    // control the rules do not know, the window itself).
    struct Focus {
        std::optional<FieldId> field;
        std::optional<Control> control;
        friend bool operator==(const Focus&, const Focus&) = default;
        friend void PrintTo(const Focus& f, std::ostream* out)
        {
            if (f.field) {
                if constexpr (std::is_enum_v<FieldId>)
                    *out << "field " << static_cast<int>(*f.field);
                else
                    *out << "a field";
            } else if (f.control)
                *out << "control " << static_cast<int>(*f.control);
            else
                *out << "no field";
        }
    };
    static Focus onField(FieldId n) { return { n, std::nullopt }; }
    static Focus onControl(Control c) { return { std::nullopt, c }; }

    std::map<FieldId, std::string> fields;
    std::map<Control, std::string> texts;
    std::map<Control, bool> visible;
    Focus focus;
    int repaints = 0;

    void setFieldText(FieldId n, const std::string& text) override { fields[n] = text; }
    std::string fieldText(FieldId n) const override
    {
        const auto it = fields.find(n);
        return it == fields.end() ? std::string() : it->second;
    }
    void focusFieldQuietly(FieldId n) override { focus = onField(n); }
    void focusControlQuietly(Control c) override { focus = onControl(c); }
    void setControlVisible(Control c, bool on) override { visible[c] = on; }
    void setControlText(Control c, const std::string& text) override { texts[c] = text; }
    void requestRepaint() override { ++repaints; }

    // The focus moves as the window moves it, by the user or by the rules:
    // the field being left is read by `form` first and keeps the focus when
    // it is refused; then the field entered learns of it.
    template <class Form>
    void moveFocusThrough(Form& form, Focus target)
    {
        const std::optional<FieldId> left = form.enteredField();
        focus = target;
        if (left && left != target.field) {
            form.leaveField(*left);
            if (!(focus == target))
                return;
        }
        if (target.field && target.field != form.enteredField())
            form.enterField(*target.field);
    }

    // Shown unless the rules have hidden it.
    bool isVisible(Control c) const
    {
        const auto it = visible.find(c);
        return it == visible.end() || it->second;
    }
};

}  // namespace trovana::testing
