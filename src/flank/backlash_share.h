#pragma once

// How a direct backlash ("Direct input of backlash") thins the teeth of one
// gear cut by the rack tool: both gears by half of it, or one gear by all
// of it, as the chosen weakening says.

#include "model/gear.h"

namespace trovana {

struct BacklashDesign;
struct PairDesign;

// The share of the normal backlash jn [mm] that thins this gear: jn / 2 for
// "both", jn for the gear's own one-sided choice, 0 for the other gear. The
// method and the technology (regrinding or a widened cutter) are left to
// the caller.
double backlashShare(const BacklashDesign& backlash, Gear gear);

// The same share as the angle [rad] by which it thins the half tooth seen
// from the gear centre, on the reference diameter d [mm]: half the share's
// transverse arc on the reference circle, over its radius. 0 unless the
// direct method is active.
double backlashHalfAngle(const PairDesign& design, Gear gear, double d);

}  // namespace trovana
