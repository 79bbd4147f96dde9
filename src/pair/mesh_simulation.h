#pragma once

// The pair turned in mesh on the exact outlines of its teeth: one tooth of
// each gear as the outline builder cuts it, placed as the picture places the
// teeth around the mesh, and the pinion turned through one pitch (one base
// pitch along the line of action) in fine steps with the wheel following.
// At every step each outline point of one gear is tried against the teeth
// of the other: a point inside the other body measures how far the bodies
// overlap, a point outside measures the clearance to the tooth surface
// nearest to it. This sees whatever the tools cut: a chamfer, a
// protuberance, a rounded cutter tip, the thinning of a backlash, an
// internal pair's tips that foul outside the line of action.
//
// For an internal pair the same outlines also tell whether the pinion can
// be brought into the wheel radially, along the line of centres.
//
// Lengths in millimetres; the diameters of an internal wheel as magnitudes.

#include "model/gear.h"
#include "model/pair_design.h"
#include "model/pair_results.h"

#include <string>
#include <vector>

namespace trovana {

// The surfaces of a tooth: the root (root circle, fillet, protuberance
// involute), the flank (the involute) and the tip (tip circle and chamfer).
enum class ToothSurface { Root, Flank, Tip };

// The side of a tooth seen with its tip pointing up: right or left; the
// middle for a point of the tip circle on the tooth's centre line.
enum class ToothSide { Right, Left, Middle };

// A point of one gear's outline.
struct SurfacePlace {
    Gear gear = Gear::Pinion;
    ToothSurface surface = ToothSurface::Flank;
    ToothSide side = ToothSide::Middle;
    double diameter = 0;  // of the point on its gear
};

// Where two surfaces come closest (or overlap most) while the pair turns.
struct SurfaceMeeting {
    double distance = 0;    // the clearance, or the depth of an overlap [mm]
    SurfacePlace pinion;    // the pinion's point of it
    SurfacePlace wheel;     // the wheel's
    double position = 0;    // pinion position [pinion pitches] where it occurs
    bool found = false;     // the surfaces came within reach at all
};

// The pairs of surfaces other than the flanks that roll on each other.
enum class SurfacePair {
    PinionTipWheelRoot,  // the pinion's tip and the wheel's root
    WheelTipPinionRoot,  // the wheel's tip and the pinion's root
    Tips,                // the two tips (an internal pair's tips leaving the mesh)
};

struct MeshSimulationOptions {
    double tolerance = 0.001;  // chord tolerance of the outlines [mm]
    int steps = 200;           // positions in one pitch
    // Clearances are measured up to this many normal modules; a farther
    // pair of surfaces is not within reach.
    double reachModules = 1;
    // For an internal pair: also try the pinion brought in radially.
    bool radialAssembly = true;
};

struct MeshSimulation {
    std::string error;  // why the pair could not be meshed; empty when it was
    // The tolerance beyond which an overlap is a fault: the outlines' points
    // lie on their curves, their chords within the chord tolerance of them.
    double overlapTolerance = 0;
    // The deepest overlap of the two bodies; found false when no point of
    // either lay inside the other.
    SurfaceMeeting overlap;
    SurfaceMeeting clearance[3];  // by SurfacePair
    // Radial assembly of an internal pair: tried (only for a pair whose teeth
    // do not overlap in mesh), and whether some turn of
    // the pinion lets it in without an overlap beyond the tolerance; the
    // least overlap on the way in when none does.
    bool radialTried = false;
    bool radialPossible = false;
    double radialOverlap = 0;
    int steps = 0;

    bool ok() const { return error.empty(); }
    const SurfaceMeeting& meeting(SurfacePair pair) const { return clearance[static_cast<int>(pair)]; }
};

// Meshes the pair as the last recompute left it (recomputePair has run, the
// centre distance a is the one built). Writes nothing but the result; an
// outline that cannot be built gives its reason in `error`. Floating-point
// faults are left to the caller's guard.
MeshSimulation simulateMesh(const PairDesign& design, const PairResults& results,
                            const MeshSimulationOptions& options = {});

// "the pinion's tip, right side, at d = 108.000 mm".
std::string placeText(const PairDesign& design, const SurfacePlace& place);

}  // namespace trovana
