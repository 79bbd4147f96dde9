#pragma once

// The protuberance of a rack tool: its angle and datum line, where the
// involute it generates begins, and the root form diameter of the main
// involute that follows from it.

#include "model/gear_pair_state.h"

namespace trovana {

class Reporter;

// Abscissa uC [modules] of the centre of the tool's crest rounding, from
// the centre line of the tool tooth: the rounding of radius toolRhoaP0i
// touches the tip line and stands prP0i [mm] out of the main flank line,
// normal to it. Negative when the centre lies beyond the centre line.
double protuberanceCentreAbscissa(GearPairState& s, Reporter& reporter, Gear gear);

// alfaprP0i, xpri, haPpr0i and the impossible flag of one gear; sends the
// angle (degrees, 4 decimals in a field of 7, followed by a refresh of the
// angle displays) or "No solution" to the tool dialog's label. Impossible:
// the rounding centre beyond the centre line of the tool tooth, the start
// of the protuberance flank inside the rounding, an angle that is not
// positive ("No solution"), or one not below alfan (the angle is shown).
void protuberanceGeometry(GearPairState& s, Reporter& reporter, Gear gear);

// Both gears: alfaprti, dbpri, and dFfpri of a gear whose protuberance is
// on and possible (the wheel only in an external pair): in closed form, or
// by the Newton solve when the protuberance involute is undercut. A failed
// solve leaves dFfpri on the base diameter dbpri.
// Overwrites haFlank0i, haFlank0imm and xmini with protuberance-flank
// values; computeUndercut puts the main-flank values back.
void protuberanceLimits(GearPairState& s, Reporter& reporter);

// Both gears with a protuberance (the wheel only in an external pair):
// dFfi, protuberanceInvolutei, alfaFfGeni. Runs protuberanceLimits and
// computeUndercut first.
void protuberanceFormDiameter(GearPairState& s, Reporter& reporter);

// The trochoid traced by the crest rounding of the protuberance tool of one
// gear, against the main involute (thicknesses with the backlash share).
struct ProtuberanceTrochoid {
    double d, db, mn, cosBeta;
    double invAlfat;
    double sn;      // normal tooth thickness on the reference circle [mm]
    double uc, vc;  // crest rounding centre [modules], rolling-line frame
    double rho;     // crest radius factor
    double lower;   // below this diameter [mm] there is no involute to cut
};

ProtuberanceTrochoid protuberanceTrochoid(const GearPairState& s, Gear gear, double lowerDiameter);

struct ProtuberanceGap {
    double gap = 0;       // involute thickness minus trochoid thickness [mm]
    double diameter = 0;  // diameter of the trochoid point [mm]
};

// At the transverse angle a [rad] of the rounding normal against the
// rolling line. Below the lower diameter the involute counts as 1e6 mm thick.
ProtuberanceGap protuberanceTrochoidGap(const ProtuberanceTrochoid& t, Reporter& reporter, double a);

// The diameter [mm] where that trochoid crosses the main involute, or 0
// when no crossing is found.
double protuberanceTrochoidDiameter(const GearPairState& s, Reporter& reporter, Gear gear, double lowerDiameter);

}  // namespace trovana
