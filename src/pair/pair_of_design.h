#pragma once

// The pair of a design given whole (a saved file, an undo step): its
// results formed afresh, in the steps the windows take to build it.

#include "model/gear_pair_state.h"

namespace trovana {

class Reporter;

// The state of `design`: the pair without backlash recomputed first (the
// shaper cutter's tip rounding of an internal wheel formed for its radius
// factor, as the windows form it), its zero-backlash mesh kept as the base
// of the backlash methods, then the backlash method of the design in force
// and the pair recomputed with it, built at its centre distance (the
// shifted one while the wheels are shifted apart), with its contact ratio;
// the view as at start, the pinion placed by its teeth drawn, or in the
// starting position chosen (the pair's turn by the keys is no part of the
// design), with the zone of contact's lines counted when it is shown. The design comes back as given when the windows
// could have left it so; `state.design == design` tells. Floating-point
// faults are left to the caller's guard.
GearPairState pairOfDesign(const PairDesign& design, Reporter& reporter);

// Forms what a file of the pair names beyond the windows' results: the path
// of contact (gApproach, gRecess, gAlphaSame). Writes results.path and the
// alfaFfGen of both gears, nothing else.
void completeResultsForFile(const PairDesign& design, PairResults& results, Reporter& reporter);

}  // namespace trovana
