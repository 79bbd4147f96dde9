#pragma once

// The tool dialog as its rules see it: the numbered fields of the two rack
// tools (the pinion's tool 1 to 7, the wheel's tool 8 to 14), their check
// boxes, the protuberance angle labels and the pictures of the tool tooth.

#include "forms/field_view.h"
#include "model/gear_pair_state.h"

namespace trovana {

enum class ToolControl {
    PinionChamferBox,          // "Chamfering edge" of the pinion's tool
    PinionProtuberanceBox,     // "Protuberance" of the pinion's tool
    WheelChamferBox,
    WheelProtuberanceBox,
    PinionProtuberanceAngle,   // the protuberance angle of the pinion's tool, with its caption
    WheelProtuberanceAngle,
    WheelTool,                 // the group "Tool for a wheel" with its picture
};

// Which picture of the tool tooth a half shows: chosen by its two switches.
enum class ToolPicture { Plain, Chamfer, Protuberance, ChamferAndProtuberance };

class ToolDialogView : public FieldView<ToolControl> {
public:
    // A field with its caption.
    virtual void setFieldVisible(int field, bool visible) = 0;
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
