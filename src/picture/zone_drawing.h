#pragma once

// The zone of contact drawn over the pair, between the pinion's circles and
// its teeth: its outline in the zone colour, and inside it, at pen width 3,
// the main contact line and the lines one base pitch on either side of it.

#include "model/fp_guard.h"

namespace trovana {

struct Canvas;
struct PairDesign;
struct PairResults;
struct PairView;

// Places the main contact line, which the view keeps between paints (it
// follows the starting position or the last turn by L or R, see
// placeContactLine), then draws the zone: its outline with the pen the
// drawing before it left, in the zone colour; then the lines clipped to the
// zone. Only what can fall into the picture is drawn. Returns the
// floating-point fault of the geometry, if any; then the view is as before
// and nothing is drawn.
fp::Fault drawZoneOfContact(Canvas& canvas, const PairDesign& design, const PairResults& results, PairView& view);

}  // namespace trovana
