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
#include "model/gear.h"
#include "pair/mesh_position.h"

#include <functional>

namespace trovana {

struct Canvas;
struct GearPairState;
struct PairDesign;
struct PairResults;
struct PairView;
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
void placeTooth(const ViewState& view, const PairDesign& design, const PairResults& results,
    const ToothProfile& profile, Gear gear, double angle, double pitch, ToothOutline& outline,
    ToothPlacement placement = ToothPlacement::Whole);

// The steps of a paint that still go through the whole pair, because what
// they run writes into its results: backlashOffsets forms the thinning
// angles (computeThinning), and the point generators of a gear write its
// alfaFa and alfaFfGen (the internal wheel's fillet also the limits of x1 +
// x2). The picture holds one for its pair; each step runs guarded, and a
// fault puts the whole pair back as it was before the step.
class ToothGeneration {
public:
    // Messages of the generators go to `reporter`; the point sets of the
    // gear generated last are kept in `profile`.
    ToothGeneration(GearPairState& pair, Reporter& reporter, ToothProfile& profile);

    // The offsets that show the backlash in mesh, the thinning angles formed first.
    fp::Fault backlashOffsets(BacklashOffsets& offsets);
    // Every point set of one gear's tooth into the profile.
    fp::Fault generate(Gear gear);
    const ToothProfile& profile() const { return m_profile; }

private:
    GearPairState& m_pair;
    Reporter& m_reporter;
    ToothProfile& m_profile;
};

// Draws the zone of contact in place of drawZoneOfContact; called between
// the pinion's circles and its teeth while showZone is set.
using ZoneOfContactPainter = std::function<void(Canvas&, const PairDesign&, const PairResults&, PairView&)>;

// Draws the pair into the canvas over what it holds. Draws nothing while
// inputError is 1 (the last input was refused; a reading error elsewhere in
// the text leaves the pair drawn, its value was not stored). Generates the
// point sets of each gear through `generation`, which works on the pair
// whose design and results are given, just before drawing that gear; a
// floating-point fault stops the composition where it happened and is
// returned (what was drawn stays). While showZone is set the zone of
// contact is drawn over the pinion's circles by drawZoneOfContact, which
// keeps its main contact line in `view`, or by `zoneOfContact` when given.
fp::Fault composePicture(Canvas& canvas, const PairDesign& design, const PairResults& results, PairView& view,
    ToothGeneration& generation, int inputError, const ZoneOfContactPainter& zoneOfContact = {});

}  // namespace trovana
