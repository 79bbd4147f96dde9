#pragma once

// Tooth thinning for a backlash made by "Direct input of backlash": the
// generated points of one gear turned towards the tooth centre line.

#include "model/gear_pair_state.h"
#include "model/tooth_points.h"

namespace trovana {

// The points of one segment of `gear` are turned towards the tooth centre line
// by backlashAngle1 / 4 (pinion) or backlashAngle2 / 4 (wheel; negated for
// an internal wheel, whose backlashAngle2 is negative). Nothing happens under
// the other backlash methods; thinChamfer does nothing while chamfer point 1
// is not above the gear centre.
void thinChamfer(const GearPairState& s, ToothProfile& p, Gear gear);
void thinInvolute(const GearPairState& s, ToothProfile& p, Gear gear);
void thinProtuberance(const GearPairState& s, ToothProfile& p, Gear gear);
void thinFillet(const GearPairState& s, ToothProfile& p, Gear gear);

}  // namespace trovana
