#pragma once

// The five characteristic positions of the pinion in mesh, the three angles
// the starting position dialog shows for them, and the number of contact
// lines of the zone of contact.
//
// Angles are measured at the pinion centre from the vertical axis of the
// picture; inside the computation counter-clockwise (toward A) is positive,
// as shown clockwise is.

#include "pair/path_of_contact.h"

#include <string>

namespace trovana {

struct GearPairState;
class Reporter;

// "Position of teeth", the values of teethPosition.
enum class TeethPosition {
    BasicPosition1 = 0,  // the second tooth's axis on the vertical axis
    BasicPosition2 = 1,  // the middle of the space after the second tooth on it
    StartingPoint = 2,   // the first tooth touching at the start of contact A
    PitchPoint = 3,      // the second tooth's flank through the pitch point
    EndPoint = 4,        // the third tooth touching at the end of contact E
};

// The path of contact (computePathOfContact), then the chosen teethPosition:
// psiStart, gammaStart and pinionPosition, which turns the pair into it;
// then refreshStartingLabels. Returns which circles limit the path.
PathOfContactLimits startingPositionAngles(GearPairState& s, Reporter& reporter);

// The three dialog labels: "First tooth axis", "Starting point" (alfaA) and
// "End point" (alfaE).
struct StartingLabelTexts {
    std::string firstToothAxis;
    std::string startingPoint;
    std::string endPoint;
};

// Gives gammaShown, alfaA and alfaE the signs they are shown with (positive
// clockwise, so that a point left of the vertical axis is negative; for the
// pair with z1 = -z2 all three are left of it) and stores them so; returns
// the label texts in degrees, 4 decimals in a field of 7, or in DMS
// notation while dmsMode is set.
StartingLabelTexts refreshStartingLabels(GearPairState& s);

// The labels of the stored angles, without changing their signs.
StartingLabelTexts startingLabelTexts(GearPairState& s);

// True when the pitch point lies on the active flanks of both gears, between
// root form and tip form circles; never for the pair with z1 = -z2.
bool pitchPointOnActiveFlanks(const GearPairState& s);

// axialPitch (for a helical pair) and contactLineCount: the lines one
// transverse base pitch apart that the face width and the path of contact
// can hold on each side of the main one. Reads gApproach + gRecess (or
// gAlphaSame) as the last startingPositionAngles left them.
void countContactLines(GearPairState& s, Reporter& reporter);

}  // namespace trovana
