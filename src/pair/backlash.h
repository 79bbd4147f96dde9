#pragma once

// Backlash created by the methods of the pair: how a demanded normal
// backlash jn turns into thinning angles of the teeth of pinion and wheel.

namespace trovana {

struct GearPairState;

// backlashAngle1 and backlashAngle2 [rad] from jn and the method in force:
// jn / (cos alfan cos beta d/2) for each gear when both are thinned (and
// under the extra addendum modification or the shifting of the wheels,
// where it gives the picture's offsets), twice that for the one gear
// thinned alone and 0 for the other. Negative for an internal wheel.
void computeThinning(GearPairState& s);

}  // namespace trovana
