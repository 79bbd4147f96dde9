#pragma once

#include "forms/main_window_form.h"
#include "forms/starting_position_view.h"
#include "model/angles.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "pair/starting_position.h"

namespace trovana {

// The colours the "&Colour" button steps through, index 1 to 7: aqua,
// white, black, yellow, green, red, silver.
ZoneColour zoneColourOfIndex(int index);

// The rules of the starting position dialog, "Defining of starting position
// of pinion": the five positions of the teeth with their three angles, and
// the zone of contact with its face width, helix hand and colour. The dialog
// is not modal; the main window stays usable beside it.
//
// Every change that alters the picture tells the main window that the
// starting position changed the pair (its apply step then works for none of
// its fields) and asks for a repaint.
class StartingPositionForm {
public:
    static constexpr int kOuterHeightWithZone = 272;
    static constexpr int kOuterHeightWithoutZone = 210;

    StartingPositionForm(GearPairState& state, Reporter& reporter, StartingPositionView& view,
                         MainWindowForm& mainWindow);
    StartingPositionForm(const StartingPositionForm&) = delete;
    StartingPositionForm& operator=(const StartingPositionForm&) = delete;

    // The controls as the zone's check box stands, without running its
    // handler: before the dialog is first shown.
    void setUpView();
    // The dialog is shown: the turn by keys is forgotten, the face width
    // field shows faceWidth (3 decimals, field of 6), and "Show zone of
    // contact" takes effect as it stands.
    void show();
    // The dialog became the active window (also by a click into it): the pair
    // is put into the chosen position again.
    void activate();
    // "Position of teeth": "Pitch point" stays only while the pitch point
    // lies on the active flanks of both gears, otherwise "Starting point"
    // is selected instead, without a message.
    void choosePosition(TeethPosition position);
    TeethPosition chosenPosition() const { return m_position; }
    // "O&K": closes the dialog and puts the pair into the chosen position.
    void accept();
    // "E&sc", the Esc key or the close box: closes; nothing else changes.
    void dismiss();
    // "Pinion helix ".
    void chooseHelixHand(HelixHand hand);
    // "Show zone of contact" clicked (or changed from code).
    void setZoneShown(bool checked);
    bool zoneShown() const { return m_zoneChecked; }
    // The main window unchecks the box after an input that changes the pair
    // and before the tool dialog; a box already unchecked runs nothing.
    void uncheckZone();
    // The face width field left, or Enter pressed in it: "Invalid input of
    // the facewidth" for a text that is no number or a width <= 0 (the
    // picture stays empty until a valid input); otherwise the contact lines
    // are counted again.
    void leaveFaceWidth();
    void faceWidthEnterPressed();
    // "&Colour": the next colour of the cycle; the picture at once.
    void nextZoneColour();
    // The place of the zone's colour in the cycle, 1 to 7; 1 (aqua) at start.
    int zoneColourIndex() const { return m_zoneColourIndex; }

    // An accepted input of the main window while the dialog is visible: the
    // angles again, the pair in the chosen position (held on the flanks as
    // choosePosition holds it), the turn forgotten.
    void refreshAfterInput();
    // The angle labels in the notation the main window switched to.
    void showAngleTexts(const AngleDisplays& displays);
    // The choices of a pair given whole (a file opened): the position of the
    // teeth, the zone's box, the hand and the face width as the design has
    // them.
    void showStart();

private:
    // Face width, helix and "&Colour" usable and the lower part shown
    // exactly while the zone is; "O&K" the default button otherwise.
    void showZoneControls();
    // "Pitch point" gives way to "Starting point" while the pitch point lies
    // off the active flanks, also for a pair changed since it was chosen.
    void holdPositionOnTheFlanks();
    void putIntoPosition(UserAction& action);
    void pictureChanged();
    void acceptFaceWidth();

    GearPairState& m_state;
    Reporter& m_reporter;
    StartingPositionView& m_view;
    MainWindowForm& m_mainWindow;
    TeethPosition m_position = TeethPosition::BasicPosition1;
    bool m_zoneChecked = false;
    int m_zoneColourIndex = 1;
};

}  // namespace trovana
