#pragma once

// How a direct backlash ("Direct input of backlash") thins the teeth of one
// gear cut by the rack tool: both gears by half of it, or one gear by all
// of it, as the chosen weakening says.

#include "model/gear_pair_state.h"

namespace trovana {

// The share of the normal backlash jn [mm] that thins this gear: jn / 2 for
// "both", jn for the gear's own one-sided choice, 0 for the other gear. The
// technology (regrinding or a widened cutter) is left to the caller.
double backlashShare(const GearPairState& s, Gear gear);

// The same share as the angle [rad] by which it thins the half tooth seen
// from the gear centre, on the reference diameter d [mm]: half the share's
// transverse arc on the reference circle, over its radius. 0 unless the
// direct method is active.
double backlashHalfAngle(const GearPairState& s, Gear gear, double d);

}  // namespace trovana
