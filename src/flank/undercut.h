#pragma once

// Undercut of a gear cut by the rack tool and its root form diameter: in
// closed form where the straight tool flank ends, or, for an undercut gear,
// where the trochoid of the tool's crest rounding crosses the involute.

#include "model/gear_pair_state.h"

namespace trovana {

class Reporter;

// haFlank0i, xmini, the undercut flags and the root form diameters of the
// pinion and (external pair only) the wheel.
void computeUndercut(GearPairState& s, Reporter& reporter);

// The root form diameter [mm] of an undercut gear, by the trochoid search;
// also written into dFf1 / dFf2.
double undercutFormDiameter(GearPairState& s, Reporter& reporter, Gear gear);

}  // namespace trovana
