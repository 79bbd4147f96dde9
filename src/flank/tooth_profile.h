#pragma once

// The point sets of one tooth of the pinion or of an external wheel as the
// rack tool generates them: involute, chamfer, protuberance involute and
// the fillet of the crest rounding. The generators read the design and the
// results of the last recompute and write nothing but the profile.

#include "model/gear.h"
#include "model/tooth_points.h"

namespace trovana {

struct PairDesign;
struct PairResults;

// Generators of the point sets of `gear` (the pinion or an external
// wheel). Each writes one segment of `p`. The fillet generators join the
// first point of the involute (or of the protuberance involute) generated
// before them for the same gear, and thin the whole outline when a
// backlash is made by a widened cutter; a reground involute is thinned as
// it is generated.
void generateInvolute(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p);
void generateChamfer(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p);
void generateProtuberanceInvolute(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p);
// The fillet of the plain tool's crest rounding.
void generateFillet(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p);
// The fillet of the protuberance tool's crest rounding.
void generateProtuberanceFillet(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p);

// Every point set of the pinion or of an external wheel in the fixed
// calling order: protuberance involute (when it exists), involute, chamfer
// (when it is cut), fillet (plain or protuberance tool).
void generateRackCutTooth(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p);

// A tip circle below the start of the involute (a tip diameter below dFf)
// cuts the tooth lower, where the flank first reaches it: on the
// protuberance involute or on the fillet.
enum class LowTipFlank { ProtuberanceInvolute, Fillet };
struct LowTip {
    LowTipFlank flank = LowTipFlank::Fillet;
    ProfilePoint corner{0, 0};  // on the tip circle, in the tooth frame, before any thinning
};

// The point sets of such a tooth, generated as generateRackCutTooth
// generates them, ending on `tip.corner`: the segments above it (the
// involute, the chamfer, the protuberance involute unless the tip cuts it)
// shrink onto the corner, and no involute is left to regrind.
void generateRackCutToothWithLowTip(
    const PairDesign& design, const PairResults& results, Gear gear, const LowTip& tip, ToothProfile& p);

// The involute of the internal wheel, from the tip form circle dFa2 to the
// root form circle dFf2.
void generateInternalInvolute(const PairDesign& design, const PairResults& results, ToothProfile& p);

}  // namespace trovana
