/*
 * Turns what is chosen in the starting position dialog into values of the shared pair state and
 * has the angles, contact lines and picture follow. The chosen position lives in m_position and is
 * copied into the design before putIntoPosition calculates from it and fills the three angle
 * labels. The zone's check box and the face width take a second path, which ends in a new count of
 * the contact lines. Both calculations run as guarded steps of a UserAction tied to the main
 * window, and pictureChanged then passes the news on.
 */
#include "forms/starting_position_form.h"

#include "model/number_format.h"
#include "pair/path_of_contact.h"

#include <array>

namespace trovana {

namespace {

// The order is the order of the cycle. nextZoneColour wraps after 7 by a literal, so a colour
// added here needs that number changed too.
constexpr std::array<ZoneColour, 7> kZoneColours{{
    {0, 255, 255},    // aqua
    {255, 255, 255},  // white
    {0, 0, 0},        // black
    {255, 255, 0},    // yellow
    {0, 128, 0},      // green
    {255, 0, 0},      // red
    {192, 192, 192},  // silver
}};

}  // namespace

ZoneColour zoneColourOfIndex(int index)
{
    // An index outside the table falls back to the first colour: 0 and 8 both give aqua, while 7
    // reads element 6, silver.
    if (index < 1 || index > static_cast<int>(kZoneColours.size()))
        index = 1;
    return kZoneColours[static_cast<std::size_t>(index - 1)];
}

StartingPositionForm::StartingPositionForm(GearPairState& state, Reporter& reporter, StartingPositionView& view,
                                           MainWindowForm& mainWindow)
    : m_state(state)
    , m_reporter(reporter)
    , m_view(view)
    , m_mainWindow(mainWindow)
{
}

void StartingPositionForm::show()
{
    m_state.view.turnedSinceStart = false;
    m_view.setFieldText(StartingField::FaceWidth, formatFixed(m_state.design.faceWidth, 6, 3));
    m_view.showFieldNow(StartingField::FaceWidth);
    // Passing the current state back in is deliberate: it sets the controls, counts the contact
    // lines and asks for the picture even though the box has not changed.
    setZoneShown(m_zoneChecked);
}

void StartingPositionForm::holdPositionOnTheFlanks()
{
    if (m_position == TeethPosition::PitchPoint && !pitchPointOnActiveFlanks(m_state.design, m_state.results.gears)) {
        m_position = TeethPosition::StartingPoint;
        // The view moves the selection without running its handler, so this does not lead back
        // into choosePosition.
        m_view.selectPosition(m_position);
    }
}

void StartingPositionForm::activate()
{
    UserAction action(m_mainWindow.actions());
    // Must come before the copy into the design, or a pitch point that has left the active flanks
    // would still be used for the angles.
    holdPositionOnTheFlanks();
    m_state.design.start.teethPosition = static_cast<int>(m_position);
    m_state.view.turnedSinceStart = false;
    putIntoPosition(action);
    pictureChanged();
}

void StartingPositionForm::choosePosition(TeethPosition position)
{
    UserAction action(m_mainWindow.actions());
    m_position = position;
    holdPositionOnTheFlanks();
    m_state.design.start.teethPosition = static_cast<int>(m_position);
    putIntoPosition(action);
    m_state.view.turnedSinceStart = false;
    pictureChanged();
}

void StartingPositionForm::accept()
{
    m_view.closeDialog();
    UserAction action(m_mainWindow.actions());
    m_state.design.start.teethPosition = static_cast<int>(m_position);
    putIntoPosition(action);
    pictureChanged();
}

void StartingPositionForm::dismiss()
{
    m_view.closeDialog();
}

void StartingPositionForm::chooseHelixHand(HelixHand hand)
{
    // The hand changes the picture only; neither the angles nor the contact lines are calculated
    // again here.
    m_state.design.pinionHand = hand;
    pictureChanged();
}

void StartingPositionForm::setUpView()
{
    showZoneControls();
}

// Reads m_zoneChecked and nothing else, so callers set that first. It leaves the design alone,
// which lets setUpView and showStart use it without starting a calculation.
void StartingPositionForm::showZoneControls()
{
    const bool checked = m_zoneChecked;
    m_view.setControlEnabled(StartingControl::FaceWidthEdit, checked);
    m_view.setControlEnabled(StartingControl::HelixGroup, checked);
    m_view.setControlEnabled(StartingControl::ColourButton, checked);
    m_view.setWindowHeight(checked ? kOuterHeightWithZone : kOuterHeightWithoutZone);
    // With the zone, Enter in the face width field only accepts the field.
    m_view.setDefaultButton(checked ? DefaultButton::None : DefaultButton::Ok);
}

void StartingPositionForm::setZoneShown(bool checked)
{
    m_zoneChecked = checked;
    m_state.design.start.showZone = checked;
    showZoneControls();
    // Follows showZoneControls because the field is disabled until the zone is on.
    if (checked)
        m_view.focusFieldQuietly(StartingField::FaceWidth);
    UserAction action(m_mainWindow.actions());
    // The count is made when the zone is switched off as well as on.
    action.runGuardedStep([&] { countContactLines(m_state.design, m_state.results, m_reporter); });
    pictureChanged();
}

void StartingPositionForm::uncheckZone()
{
    if (!m_zoneChecked)
        return;
    // Unchecking the box in the view runs no handler, so setZoneShown has to be called by hand to
    // bring the design and controls into line.
    m_view.uncheckZoneBox();
    setZoneShown(false);
}

void StartingPositionForm::leaveFaceWidth()
{
    acceptFaceWidth();
}

void StartingPositionForm::faceWidthEnterPressed()
{
    acceptFaceWidth();
}

void StartingPositionForm::acceptFaceWidth()
{
    // The value is stored before it is checked; a text that is no number
    // leaves the width it had.
    const ParsedNumber read = parseNumber(m_view.fieldText(StartingField::FaceWidth));
    if (read.ok())
        m_state.design.faceWidth = read.value;
    // Written as a negated comparison so that a NaN width would be refused along with zero and
    // negative ones.
    if (!read.ok() || !(m_state.design.faceWidth > 0)) {
        // The picture shows the background alone until a valid input.
        m_mainWindow.setInputError(1);
        m_view.requestRepaint();
        m_reporter.error("Invalid input of the facewidth");
        m_view.focusFieldQuietly(StartingField::FaceWidth);
        return;
    }
    m_mainWindow.setInputError(0);
    UserAction action(m_mainWindow.actions());
    action.runGuardedStep([&] { countContactLines(m_state.design, m_state.results, m_reporter); });
    pictureChanged();
}

// Index 3 moves on to 4, yellow, and 7 goes back to 1, aqua. The colour goes straight to the view;
// the pair state is not touched.
void StartingPositionForm::nextZoneColour()
{
    // The background modes of the appearance set the colour without the
    // index: the cycle goes on from the index.
    m_zoneColourIndex = m_zoneColourIndex >= 7 || m_zoneColourIndex < 1 ? 1 : m_zoneColourIndex + 1;
    m_view.setZoneColour(zoneColourOfIndex(m_zoneColourIndex));
}

void StartingPositionForm::refreshAfterInput()
{
    // Continues the main window's action, unlike the handlers above, which construct their own.
    // pictureChanged is not called here, so the main window is not told of a change it began
    // itself.
    UserAction action = UserAction::continuing(m_mainWindow.actions());
    holdPositionOnTheFlanks();
    m_state.design.start.teethPosition = static_cast<int>(m_position);
    putIntoPosition(action);
    m_state.view.turnedSinceStart = false;
}

// Copies from the design to the dialog, the reverse of the other handlers. It uses
// showZoneControls rather than setZoneShown, so nothing is calculated or repainted.
void StartingPositionForm::showStart()
{
    const StartingPositionDesign& start = m_state.design.start;
    m_position = static_cast<TeethPosition>(start.teethPosition);
    m_view.selectPosition(m_position);
    m_zoneChecked = start.showZone;
    m_view.showZoneBox(m_zoneChecked);
    m_view.showHelixHand(m_state.design.pinionHand);
    showZoneControls();
    m_view.setFieldText(StartingField::FaceWidth, formatFixed(m_state.design.faceWidth, 6, 3));
}

// Writes the same three labels as putIntoPosition, from texts already prepared by the caller.
void StartingPositionForm::showAngleTexts(const AngleDisplays& d)
{
    m_view.setControlText(StartingControl::FirstToothValue, d.gammaShown);
    m_view.setControlText(StartingControl::StartingPointValue, d.alfaA);
    m_view.setControlText(StartingControl::EndPointValue, d.alfaE);
}

void StartingPositionForm::putIntoPosition(UserAction& action)
{
    StartingLabelTexts labels;
    const bool done = action.runGuardedStep([&] {
        startingPositionAngles(m_state.design, m_state.results, m_state.view, m_reporter);
        labels = startingLabelTexts(m_state.design, m_state.results);
    });
    // If the step did not complete, labels may still be empty; returning keeps the previous texts
    // on screen.
    if (!done)
        return;
    m_view.setControlText(StartingControl::FirstToothValue, labels.firstToothAxis);
    m_view.setControlText(StartingControl::StartingPointValue, labels.startingPoint);
    m_view.setControlText(StartingControl::EndPointValue, labels.endPoint);
}

void StartingPositionForm::pictureChanged()
{
    m_mainWindow.startingPositionChanged();
    m_view.requestRepaint();
}

}  // namespace trovana
