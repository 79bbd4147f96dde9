#pragma once

// The point sets of a whole tooth of either gear of the pair, each cut by
// its own tool: the rack tool for the pinion and an external wheel, the
// shaper cutter for an internal wheel.

#include "model/gear.h"
#include "model/tooth_points.h"

namespace trovana {

struct PairDesign;
struct PairResults;
class Reporter;

// Every point set of `gear` into `p`, from the design and the results of
// the last recompute, in the fixed calling order: protuberance involute
// (when it exists), involute, chamfer (when it is cut), fillet (plain or
// protuberance tool); for an internal wheel its involute and the fillet cut
// by the shaper cutter. A tip circle that cuts the tooth below its involute
// (toothTip) ends the point sets there: what lies above shrinks onto the
// corner. Writes nothing but `p`. The picture generates the
// wheel first and draws its teeth, then the pinion. The thinning angles
// (backlashAngle) must be up to date for the backlash in force.
void generateToothProfile(
    const PairDesign& design, const PairResults& results, Gear gear, Reporter& reporter, ToothProfile& p);

}  // namespace trovana
