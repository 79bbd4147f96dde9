#pragma once

// The point sets of one tooth of the pinion or of an external wheel as the
// rack tool generates them: involute, chamfer, protuberance involute and
// the fillet of the crest rounding.

#include "model/gear_pair_state.h"
#include "model/tooth_points.h"


namespace trovana {

class Reporter;

// Generators of the point sets, pinion (1) and external wheel (2). Each
// writes one segment; the involute generators also write alfaFai and
// alfaFfGeni. The fillet generators join the first point of the involute
// (or of the protuberance involute) generated before them for the same gear,
// and thin the whole outline when a backlash is made by a widened cutter.
void generateInvolute1(GearPairState& s, ToothProfile& p);
void generateInvolute2(GearPairState& s, ToothProfile& p);
void generateChamfer1(GearPairState& s, ToothProfile& p);
void generateChamfer2(GearPairState& s, ToothProfile& p);
void generateProtuberanceInvolute1(GearPairState& s, ToothProfile& p);
void generateProtuberanceInvolute2(GearPairState& s, ToothProfile& p);
void generateFillet1(GearPairState& s, ToothProfile& p);
void generateFillet2(GearPairState& s, ToothProfile& p);
void generateProtuberanceFillet1(GearPairState& s, ToothProfile& p);
void generateProtuberanceFillet2(GearPairState& s, ToothProfile& p);

// Every point set of the pinion or of an external wheel in the fixed
// calling order: protuberance involute (when it exists), involute, chamfer
// (when it is cut), fillet (plain or protuberance tool).
void generateRackCutTooth(GearPairState& s, ToothProfile& p, Gear gear);

// The involute of the internal wheel, from the tip form circle dFa2 to the
// root form circle dFf2.
void generateInternalInvolute(GearPairState& s, ToothProfile& p);

}  // namespace trovana
