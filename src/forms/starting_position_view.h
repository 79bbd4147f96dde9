#pragma once

// The starting position dialog as its rules see it: its one field, the face
// width, and the controls the rules write, enable or select.

#include "forms/field_view.h"
#include "pair/starting_position.h"

namespace trovana {

// The dialog's one field.
enum class StartingField { FaceWidth };

// The dialog's controls its rules know, besides the field.
enum class StartingControl {
    FirstToothValue,     // the value after "First tooth axis" and gamma
    StartingPointValue,  // the value after "Starting point" and alpha A
    EndPointValue,       // the value after "End point" and alpha E
    ColourButton,        // "&Colour"
    FaceWidthEdit,       // the face width field
    HelixGroup,          // "Pinion helix "
};

// Which button Enter presses in the dialog.
enum class DefaultButton { Ok, None };

// The colour of the zone of contact, red, green and blue from 0 to 255.
struct ZoneColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const ZoneColour&, const ZoneColour&) = default;
};

// The starting position dialog's widgets as its rules see them.
class StartingPositionView : public FieldView<StartingField, StartingControl> {
public:
    virtual void setControlEnabled(StartingControl control, bool enabled) = 0;
    virtual void setDefaultButton(DefaultButton button) = 0;
    // The window's outer height: 272 pixels with the lower part (face width
    // and helix) shown, 210 without.
    virtual void setWindowHeight(int height) = 0;
    // Moves the selection of "Position of teeth" without running its handler.
    virtual void selectPosition(TeethPosition position) = 0;
    // Unchecks "Show zone of contact" without running its handler.
    virtual void uncheckZoneBox() = 0;
    // Checks or unchecks it, likewise (a pair given whole, a file opened).
    virtual void showZoneBox(bool checked) = 0;
    // Selects the hand of "Pinion helix " without running its handler.
    virtual void showHelixHand(HelixHand hand) = 0;
    // Paints the field at once rather than with the dialog's next paint.
    virtual void showFieldNow(StartingField field) = 0;
    // The zone is drawn in `colour`; the picture is repainted at once.
    virtual void setZoneColour(ZoneColour colour) = 0;
    // Hides the dialog; its controls keep their state.
    virtual void closeDialog() = 0;

protected:
    ~StartingPositionView() = default;
};

}  // namespace trovana
