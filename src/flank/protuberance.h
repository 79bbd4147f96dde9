#pragma once

// The protuberance of a rack tool: its angle and datum line, where the
// involute it generates begins, and the root form diameter of the main
// involute that follows from it.

#include "model/gear_pair_state.h"

namespace trovana {

class Reporter;

// alfaprP0i, xpri, haPpr0i and the impossible flag of one gear; sends the
// angle (or "No solution") to the tool dialog's label.
void protuberanceGeometry(GearPairState& s, Reporter& reporter, Gear gear);

// Both gears: alfaprti, dbpri, dFfpri (Newton solve when the protuberance
// involute is undercut).
void protuberanceLimits(GearPairState& s, Reporter& reporter);

// Both gears with a protuberance: dFfi, protuberanceInvolutei, alfaFfGeni.
void protuberanceFormDiameter(GearPairState& s, Reporter& reporter);

}  // namespace trovana
