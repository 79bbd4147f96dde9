#pragma once

// Tooth thinning for a backlash made by "Direct input of backlash": the
// generated points of one gear turned towards the tooth centre line.

#include "model/gear.h"
#include "model/tooth_points.h"

namespace trovana {

struct PairDesign;
struct BacklashResult;

// The turning angle [rad] of the thinning of `gear`, positive towards the
// tooth centre line: a quarter of its backlashAngle, negated for an
// internal wheel (whose backlashAngle is negative).
double thinningAngle(const PairDesign& design, const BacklashResult& backlash, Gear gear);

// A point turned about the gear centre by e towards the tooth centre line
// (the polar angle atan(x / y) drops by e at the same radius).
ProfilePoint thinnedPoint(ProfilePoint p, double e);

// The points of one segment of `gear` in `profile` are turned towards the
// tooth centre line by its thinningAngle, as many as the drawing settings
// give that segment. Nothing happens under the other backlash methods;
// thinChamfer does nothing while chamfer point 1 is not above the gear
// centre.
void thinChamfer(const PairDesign& design, const BacklashResult& backlash, Gear gear, ToothProfile& profile);
void thinInvolute(const PairDesign& design, const BacklashResult& backlash, Gear gear, ToothProfile& profile);
void thinProtuberance(const PairDesign& design, const BacklashResult& backlash, Gear gear, ToothProfile& profile);
void thinFillet(const PairDesign& design, const BacklashResult& backlash, Gear gear, ToothProfile& profile);

}  // namespace trovana
