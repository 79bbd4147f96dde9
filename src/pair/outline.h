#pragma once

// The exact outline of a gear of the pair, for files that leave the
// program: each flank as its tool cuts it (the fillet of the rack tool's
// crest rounding or of the shaper cutter's tip, the protuberance involute,
// the involute, the chamfer involute), cut where the tooth meets its tip
// circle, the tip and root arcs, and the thinning of the direct backlash
// method. The curves are followed afresh, either by chords or by circular
// arcs joined with equal tangents (biarcs), so that no chord or arc strays
// from its curve by more than a chosen tolerance; every point lies on its
// curve, and every corner of the flank (the tip corner, the chamfer edge,
// the protuberance step, an undercut crossing) is a point of the outline.
// An outline of arcs is as smooth as its curves: the tangent is the same
// on both sides of every point except at the corners; the tip and root
// circles are single arcs.
//
// Millimetres. A single gear has its centre at the origin and a tooth on
// the +y axis; both gears in mesh stand as the picture shows them (pinion
// centre at the origin, wheel centre at (0, a)). y points up.

#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/generated_flank.h"

#include <functional>
#include <string>
#include <vector>

namespace trovana {

// The tolerance of the chords and arcs [mm]: its default and the range a user may choose
// (0.1 to 100 micrometres).
inline constexpr double kDefaultOutlineTolerance = 0.001;
inline constexpr double kSmallestOutlineTolerance = 0.0001;
inline constexpr double kLargestOutlineTolerance = 0.1;

enum class OutlineSelection {
    Pinion,       // the whole pinion, closed
    Wheel,        // the whole wheel, closed (of an internal wheel its toothed bore)
    BothInMesh,   // both whole gears in their meshing position
    PinionTooth,  // one pinion tooth, open: from the middle of one tooth space to the middle of the next
    WheelTooth,   // one wheel tooth, likewise
};

// How the outline follows its curves.
enum class OutlineForm {
    Arcs,    // tangent-continuous circular arcs, for CAD and CAM programs
    Chords,  // straight chords between points on the curves, for programs that want points
};

// A run of consecutive outline points on one curve. points[i] is
// at(parameters[i]); the first point is the last point of the span before
// (the corner they share), which lies within kOutlineJoinGap of at(parameters[0]).
// Between the points run chords, or, in an outline of arcs, circular arcs:
// bulges[i] belongs to the arc from points[i] to points[i + 1] and is the
// tangent of a quarter of the angle it turns through, positive
// counter-clockwise (0 a straight line, 1 a half circle).
struct OutlineSpan {
    OutlineCurve curve = OutlineCurve::Step;
    std::function<ProfilePoint(double)> at;  // the curve in the outline's frame
    std::vector<double> parameters;
    std::vector<ProfilePoint> points;
    std::vector<double> bulges;  // empty in an outline of chords
};

// The exact outline of one gear (or one tooth of it), as buildOutline
// samples it.
struct GearOutline {
    Gear gear = Gear::Pinion;
    bool closed = true;  // false for one tooth alone
    int teeth = 0;
    // Counter-clockwise for a closed outline; the last point joins the
    // first, which is not repeated. No two consecutive points coincide.
    std::vector<ProfilePoint> points;
    // In an outline of arcs, the bulge of the arc from points[i] to the next
    // point (for a closed outline the last one returns to the first); empty
    // in an outline of chords.
    std::vector<double> bulges;
    std::vector<OutlineSpan> spans;
};

// What buildOutline returns: the outlines, or why there are none.
struct OutlineResult {
    std::vector<GearOutline> gears;  // pinion first
    std::string error;               // why there is no outline; empty when there is one

    bool ok() const { return error.empty(); }
};

// The outline of `selection` for the pair as the last recompute left it
// (recomputePair must have run for the inputs in force), both gears placed
// as the pinion's position in `view` turns them, with chords or arcs no
// further than `tolerance` [mm] from their curves. Writes nothing but the
// result. Refused, with the reason in `error`: a tolerance outside its
// range, a whole gear with a fractional number of teeth, an impossible
// protuberance, a shaper cutter that cannot roll its rounded tip, a tip
// circle that leaves no tooth or that the tool cannot reach, any curve that
// the geometry cannot evaluate or that cannot be followed within the
// tolerance, and an outline that would cross itself. Floating-point faults
// are left to the caller's guard.
OutlineResult buildOutline(const PairDesign& design, const PairResults& results, const PairView& view,
    OutlineSelection selection, double tolerance, OutlineForm form = OutlineForm::Chords);

// The number of arcs (bulge not 0) and of straight pieces of an outline of
// arcs.
struct ArcCount {
    std::size_t arcs = 0;
    std::size_t lines = 0;
};
ArcCount arcCount(const GearOutline& outline);

// The points of an outline of arcs with each arc replaced by chords that
// stray from it by at most `sagitta` [mm]; an outline of chords as it is.
// For a closed outline the last point joins the first.
std::vector<ProfilePoint> chordsAlong(const GearOutline& outline, double sagitta);

// The area the outline encloses [mm^2], its arcs counted exactly: positive
// for a counter-clockwise closed outline.
double enclosedArea(const GearOutline& outline);

// The first point where two segments of the polyline that are not
// neighbours meet or cross, if any (the closing segment counts when
// `closed`). Written for outlines of up to a few hundred thousand points.
struct SelfCrossing {
    bool found = false;
    ProfilePoint where;
};
SelfCrossing findSelfCrossing(const std::vector<ProfilePoint>& points, bool closed);

}  // namespace trovana
