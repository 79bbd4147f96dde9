#pragma once

// The five characteristic positions of the pinion in mesh, the three angles
// the starting position dialog shows for them, and the number of contact
// lines of the zone of contact.
//
// Angles are measured at the pinion centre from the vertical axis of the
// picture; inside the computation counter-clockwise (toward A) is positive,
// as shown clockwise is.

#include "model/gear_pair_state.h"
#include "pair/path_of_contact.h"

#include <string>

namespace trovana {

class Reporter;

// "Position of teeth", the values of teethPosition.
enum class TeethPosition {
    BasicPosition1 = 0,  // the second tooth's axis on the vertical axis
    BasicPosition2 = 1,  // the middle of the space after the second tooth on it
    StartingPoint = 2,   // the first tooth touching at the start of contact A
    PitchPoint = 3,      // the second tooth's flank through the pitch point
    EndPoint = 4,        // the third tooth touching at the end of contact E
};

// The pair put into the chosen teethPosition: the tooth thicknesses on the
// path (thicknessesOnPath) and the path of contact (computePathOfContact:
// results.path and alfaFfGen of both gears), then psiStart and gammaStart
// of results.path and view.pinionPosition, which turns the pair into the
// position; then gammaShown, alfaA and alfaE get the signs they are shown
// with (positive clockwise, so that a point left of the vertical axis is
// negative; for the pair with z1 = -z2 all three are left of it). Writes
// nothing else. Returns which circles limit the path.
PathOfContactLimits startingPositionAngles(
    const PairDesign& design, PairResults& results, PairView& view, Reporter& reporter);

// The three dialog labels: "First tooth axis", "Starting point" (alfaA) and
// "End point" (alfaE).
struct StartingLabelTexts {
    std::string firstToothAxis;
    std::string startingPoint;
    std::string endPoint;
};

// The labels of the stored angles of results.path, in degrees, 4 decimals
// in a field of 7, or in DMS notation, as every angle display forms them.
StartingLabelTexts startingLabelTexts(const PairDesign& design, const PairResults& results);

// True when the pitch point lies on the active flanks of both gears, between
// root form and tip form circles; never for the pair with z1 = -z2.
bool pitchPointOnActiveFlanks(const PairDesign& design, const PerGear<GearResult>& gears);

// pair.axialPitch (for a helical pair) and path.contactLineCount: the lines
// one transverse base pitch apart that the face width and the path of
// contact can hold on each side of the main one. Reads gApproach + gRecess
// (or gAlphaSame) as the last startingPositionAngles left them.
void countContactLines(const PairDesign& design, PairResults& results, Reporter& reporter);

}  // namespace trovana
