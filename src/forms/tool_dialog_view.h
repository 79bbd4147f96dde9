#pragma once

// The tool dialog as its rules see it: the fields of the two rack tools
// (the pinion's half and the wheel's), their check boxes, the protuberance
// angle labels and the pictures of the tool tooth.

#include "forms/field_view.h"
#include "model/gear.h"

#include <compare>

namespace trovana {

// An input of one tool's half of the dialog, top to bottom.
enum class ToolInput {
    Addendum,  // h*aP0
    CrestRadius,  // rho*aP0
    ChamferHeight,  // h*FfP0 of the chamfering edge
    ChamferAngle,  // alfaKP0 of the chamfering edge
    Hidden,  // never shown, does nothing
    ProtuberanceHeight,  // h*FaP0
    ProtuberanceSize,  // prP0 [mm]
};

// A field of the dialog: an input of the tool that cuts `gear` (the
// pinion's "Edit1" to "Edit7", the wheel's "Edit8" to "Edit14").
struct ToolField {
    Gear gear = Gear::Pinion;
    ToolInput input = ToolInput::Addendum;

    auto operator<=>(const ToolField&) const = default;
};

// The dialog's controls its rules know, besides the fields.
enum class ToolControl {
    PinionChamferBox,          // "Chamfering edge" of the pinion's tool
    PinionProtuberanceBox,     // "Protuberance" of the pinion's tool
    WheelChamferBox,
    WheelProtuberanceBox,
    PinionProtuberanceAngle,   // the protuberance angle of the pinion's tool, with its caption
    WheelProtuberanceAngle,
    WheelTool,                 // the group "Tool for a wheel" with its picture
};

// The controls of the half of `gear`.
constexpr ToolControl chamferBox(Gear gear)
{
    return gear == Gear::Pinion ? ToolControl::PinionChamferBox : ToolControl::WheelChamferBox;
}
constexpr ToolControl protuberanceBox(Gear gear)
{
    return gear == Gear::Pinion ? ToolControl::PinionProtuberanceBox : ToolControl::WheelProtuberanceBox;
}
constexpr ToolControl protuberanceAngleLabel(Gear gear)
{
    return gear == Gear::Pinion ? ToolControl::PinionProtuberanceAngle : ToolControl::WheelProtuberanceAngle;
}

// Which picture of the tool tooth a half shows: chosen by its two switches.
enum class ToolPicture { Plain, Chamfer, Protuberance, ChamferAndProtuberance };

// The tool dialog's widgets as its rules see them.
class ToolDialogView : public FieldView<ToolField, ToolControl> {
public:
    // A field with its caption.
    virtual void setFieldVisible(ToolField field, bool visible) = 0;
    // Checks or unchecks a box without running its click handler: the
    // rules run what the click would run themselves.
    virtual void setBoxChecked(ToolControl box, bool checked) = 0;
    // The half of `gear` shows `picture`, drawn from the tool's current
    // parameters.
    virtual void showToolPicture(Gear gear, ToolPicture picture) = 0;
    // The dialog closes; its modal loop returns.
    virtual void closeDialog() = 0;
    // The program's help opened at a topic; false when it cannot be shown.
    virtual bool openHelpTopic(int topic) = 0;

protected:
    ~ToolDialogView() = default;
};

}  // namespace trovana
