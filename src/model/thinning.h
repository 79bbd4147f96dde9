#pragma once

// Tooth thinning for a backlash made by "Direct input of backlash": the
// generated points of one gear turned towards the tooth centre line.

#include "model/gear_pair_state.h"
#include "model/tooth_points.h"

namespace trovana {

// The turning angle [rad] of the thinning of `gear`, positive towards the
// tooth centre line: backlashAngle1 / 4 for the pinion, backlashAngle2 / 4
// for an external wheel and -backlashAngle2 / 4 for an internal one.
double thinningAngle(const GearPairState& s, Gear gear);

// A point turned about the gear centre by e towards the tooth centre line
// (the polar angle atan(x / y) drops by e at the same radius).
ProfilePoint thinnedPoint(ProfilePoint p, double e);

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
