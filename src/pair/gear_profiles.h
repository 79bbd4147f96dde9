#pragma once

// The point sets of a whole tooth of either gear of the pair, each cut by
// its own tool: the rack tool for the pinion and an external wheel, the
// shaper cutter for an internal wheel.

#include "model/tooth_points.h"

namespace trovana {

struct GearPairState;
class Reporter;

// Every point set of one gear in the fixed calling order: protuberance
// involute (when it exists), involute, chamfer (when it is cut), fillet
// (plain or protuberance tool); for an internal wheel its involute and the
// fillet cut by the shaper cutter. The picture calls the wheel's first and
// draws its teeth, then the pinion's. backlashAngle1 and backlashAngle2 must
// be up to date for the backlash in force.
void generatePinionProfile(GearPairState& s, Reporter& reporter, ToothProfile& p);
void generateWheelProfile(GearPairState& s, Reporter& reporter, ToothProfile& p);

}  // namespace trovana
