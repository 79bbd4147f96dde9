#pragma once

// The fillet of the internal wheel: the curve that the tip of the Fellows
// shaper cutter leaves in the tooth space as cutter and wheel roll together.
// The points form the fillet segment of ToothProfile, in its frame (a wheel
// tooth on the y axis, the tooth space centred at pi/|z2| from it), from the
// root circle (point 1) to the start of the involute on dFf2 (last point).

namespace trovana {

struct GearPairState;
class Reporter;
struct ToothProfile;

// The fillet of the sharp or rounded cutter tip (rhoA0 <= 0 or > 0), then the
// thinning of involute and fillet for a backlash made by a widened cutter.
// The wheel's involute must have been generated first.
void generateWheelFillet(GearPairState& s, Reporter& reporter, ToothProfile& p);

// The path of the cutter's tip corner. With a direct backlash the points
// past the involute start are cut: onto that start (widened cutter) or onto
// the height of the thinned involute start (reground involute).
void generateSharpTipFillet(const GearPairState& s, ToothProfile& p);

// The envelope of the cutter's tip rounding, rolled in the normal section on
// the virtual spur gears. While x1 + x2 > xlim or x0 + x2 > x0lim, or when the
// virtual manufacturing mesh has no solution, the last fillet of a rounded
// tip is kept (onto the involute start when there is none yet).
void generateRoundedTipFillet(GearPairState& s, Reporter& reporter, ToothProfile& p);

// Stretches a helical wheel's fillet so that its last point is the start of
// the involute on dFf2 and moves point 1 onto the root circle.
void correctHelicalFillet(const GearPairState& s, ToothProfile& p);

}  // namespace trovana
