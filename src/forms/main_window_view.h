#pragma once

// The main window as its rules see it: its 21 fields (Field) and the few
// controls the rules show, hide, focus or write.

#include "forms/field_view.h"
#include "forms/main_window_fields.h"

namespace trovana {

// The main window's controls its rules know, besides the fields.
enum class MainControl {
    FellowButton,         // "&Fellow", shown for an internal pair
    BacklashStrip,        // the bar joining x1 and x2 while a backlash method keeps their sum
    PinionMaxButton,      // "Max" beside the pinion's root radius
    WheelMaxButton,       // "Max" beside the wheel's root radius
    CentreDistanceLabel,  // "a   = ... [mm]"
    WorkingAngleLabel,    // "= ... [°]" after the working pressure angle
    ContactRatioLabel,    // "= ..." after the contact ratio
    BacklashMethodLabel,  // the hidden text naming the backlash method in force
    ZoomButton,           // "&Zoom"
};

// The main window's widgets as its rules see them.
class MainWindowView : public FieldView<Field, MainControl> {
public:
    // Paints the field at once rather than with the window's next paint.
    virtual void showFieldNow(Field field) = 0;
    // Releases "Window " and "Rule" and ends the window zoom and the rule.
    virtual void endPictureTools() = 0;
    // Brings the window to the front again (after a modal dialog it opened).
    virtual void bringToFront() = 0;

protected:
    ~MainWindowView() = default;
};

}  // namespace trovana
