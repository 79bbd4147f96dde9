#pragma once

// The gears of the pair drawn tooth by tooth into the picture: the wheel
// (its frame of axes, circles and line of action, then its teeth), then the
// pinion (its circles, the zone of contact when shown, then its teeth).
// Each gear's tooth is generated once and placed at the angle of every
// tooth drawn: the k-th wheel tooth stands at (pinionPosition - k) tau2 + W,
// the k-th pinion tooth at (pinionPosition + 0.5 - k) tau1 - P, so turning
// pinionPosition by one turns each gear by one of its own pitches and keeps
// the pair in mesh. P and W make a backlash visible.

#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "pair/mesh_position.h"

#include <functional>

namespace trovana {

struct Canvas;
struct GearPairState;
struct ToothOutline;
struct ToothProfile;
struct ViewState;
class Reporter;


// Places the point sets of one gear's tooth at `angle` into the outline
// (flanks, tip point and root point), as paint-box pixels. The wheel is
// placed in its own frame: its centre at (0, a), mirrored for an external
// wheel. Keeps filletMinus point 1 of the tooth before as
// previousFilletMinusStart.
enum class ToothPlacement {
    Whole,
    // Only what joins the tooth to its neighbours: point 1 of both fillets
    // and the root point (a tooth that cannot show in the picture).
    JointsOnly,
};
void placeTooth(const ViewState& view, const GearPairState& s, const ToothProfile& profile, Gear gear, double angle,
                double pitch, ToothOutline& outline, ToothPlacement placement = ToothPlacement::Whole);

// Draws the zone of contact in place of drawZoneOfContact; called between
// the pinion's circles and its teeth while showZone is set.
using ZoneOfContactPainter = std::function<void(Canvas&, GearPairState&)>;

// Draws the pair into the canvas over what it holds. Draws nothing while
// inputError is 1 (the last input was refused; a reading error elsewhere in
// the text leaves the pair drawn, its value was not stored). Generates the point
// sets of each gear into `profile` just before drawing that gear, under the
// floating-point guard; a fault stops the composition where it happened
// and is returned (what was drawn stays). Messages of the generators go to
// `reporter`. While showZone is set the zone of contact is drawn over the
// pinion's circles by drawZoneOfContact, or by `zoneOfContact` when given.
fp::Fault composePicture(Canvas& canvas, GearPairState& s, ToothProfile& profile, int inputError, Reporter& reporter,
                         const ZoneOfContactPainter& zoneOfContact = {});

}  // namespace trovana
