#pragma once

// Undercut of a gear cut by the rack tool and its root form diameter: in
// closed form where the straight tool flank ends, or, for an undercut gear,
// where the trochoid of the tool's crest rounding crosses the involute.

#include "model/gear_pair_state.h"

namespace trovana {

class Reporter;

// haFlank0i, xmini, the undercut flags and the root form diameters of the
// pinion and (external pair only) the wheel. An undercut gear gets dFfi,
// alfaFfi and alfaFfGeni from the trochoid search, the diameter lifted to
// db + 2.5e-12 mn when below the base circle and to df + 0.1 mn when it
// does not clear df by 2.5e-6 mn; its dFfRacki is dbi, since its straight
// flank reaches the base circle. A gear that is not undercut gets
// dFfi = dFfRacki and alfaFfGeni from the end of the straight tool flank.
void computeUndercut(GearPairState& s, Reporter& reporter);

// The first part of computeUndercut: haFlank0i, haFlank0imm, xmini of the
// main flank and the undercut flags (only ever set here), without the
// search for the form diameters.
void undercutLimits(GearPairState& s);

// The root form diameter [mm] of an undercut gear, by the trochoid search;
// also written into dFf1 / dFf2. When a trochoid point falls inside the base
// circle, or no crossing is found down to the last start angle, the result
// is db + 0.00025 mn (0.001 mm at the module of 4 mm).
double undercutFormDiameter(GearPairState& s, Reporter& reporter, Gear gear);

// One point of the trochoid traced by the crest rounding of the rack tool,
// in the gear frame (origin at the gear centre, y along the tooth centre
// line, x towards the generated flank), and its distance from the involute.
struct TrochoidPoint {
    double x = 0, y = 0;  // [mm]
    double radius = 0;    // [mm]
    // x minus the abscissa of the involute at the same radius [mm]; 0 when
    // the point lies inside the base circle.
    double gap = 0;
    bool insideBaseCircle = false;
};

// The trochoid point generated where the normal of the crest rounding makes
// the transverse angle a [rad] with the rolling line. The involute is the
// one the search compares with: its thickness carries the backlash share of
// a reground involute.
TrochoidPoint trochoidGap(const GearPairState& s, Reporter& reporter, Gear gear, double a);

}  // namespace trovana
