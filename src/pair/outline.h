#pragma once

// The exact outline of a gear of the pair, for files that leave the
// program: each flank as its tool cuts it (the fillet of the rack tool's
// crest rounding or of the shaper cutter's tip, the protuberance involute,
// the involute, the chamfer involute), the tip and root arcs, and the
// thinning of the direct backlash method. The curves are sampled afresh, so
// that no chord strays from its curve by more than a chosen tolerance; every
// point lies on its curve, and every corner of the flank (the chamfer edge,
// the protuberance step, an undercut crossing) is a point of the outline.
//
// Millimetres. A single gear has its centre at the origin and a tooth on
// the +y axis; both gears in mesh stand as the picture shows them (pinion
// centre at the origin, wheel centre at (0, a)). y points up.

#include "model/gear_pair_state.h"
#include "model/tooth_points.h"

#include <functional>
#include <string>
#include <vector>

namespace trovana {

// The chord tolerance [mm]: its default and the range a user may choose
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

// The curve a stretch of the outline follows.
enum class OutlineCurve {
    Fillet,                // crest-rounding trochoid of the rack tool, or the shaper cutter's fillet
    ProtuberanceInvolute,  // involute of the protuberance flank
    Involute,              // the main involute
    Chamfer,               // involute of the chamfering edge
    TipCircle,
    RootCircle,
    Step,                  // a straight joint where two curves do not meet (reground involute, a fillet that ends short)
};

// A run of consecutive outline points on one curve. points[i] is
// at(parameters[i]); the first point is the last point of the span before
// (the corner they share), which lies within kOutlineJoinGap of at(parameters[0]).
struct OutlineSpan {
    OutlineCurve curve = OutlineCurve::Step;
    std::function<ProfilePoint(double)> at;  // the curve in the outline's frame
    std::vector<double> parameters;
    std::vector<ProfilePoint> points;
};

// Two curves whose ends lie closer than this [mm] share one corner point.
inline constexpr double kOutlineJoinGap = 1e-9;

// The exact outline of one gear (or one tooth of it), as buildOutline
// samples it.
struct GearOutline {
    Gear gear = Gear::Pinion;
    bool closed = true;  // false for one tooth alone
    int teeth = 0;
    // Counter-clockwise for a closed outline; the last point joins the
    // first, which is not repeated. No two consecutive points coincide.
    std::vector<ProfilePoint> points;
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
// as the pinion's position in `view` turns them, with chords no further
// than `tolerance` [mm] from their curves. Writes nothing but the result.
// Refused, with the reason in `error`: a tolerance outside its range, a
// whole gear with a fractional number of teeth, an impossible protuberance,
// a shaper cutter that cannot roll its rounded tip, any curve that the
// geometry cannot evaluate, and an outline that would cross itself.
// Floating-point faults are left to the caller's guard.
OutlineResult buildOutline(const PairDesign& design, const PairResults& results, const PairView& view,
    OutlineSelection selection, double tolerance);

// The name of a gear in files and messages: "pinion" or "wheel".
const char* gearName(Gear gear);

// The first point where two segments of the polyline that are not
// neighbours meet or cross, if any (the closing segment counts when
// `closed`). Written for outlines of up to a few hundred thousand points.
struct SelfCrossing {
    bool found = false;
    ProfilePoint where;
};
SelfCrossing findSelfCrossing(const std::vector<ProfilePoint>& points, bool closed);

}  // namespace trovana
