#pragma once

// What the program derives from the design: written by recomputePair and
// the operations it runs, by the backlash methods and by the starting
// position; read by the windows and the picture as const. A result keeps
// its value until the step that owns it runs again, so a quantity of a
// step that did not run this time (a protuberance switched off, a mesh
// with no solution) still holds what that step found last.
//
// Units: lengths in millimetres, angles in radians, starred factors in
// multiples of the normal module. The diameters of an internal wheel and
// every centre distance of an internal pair are negative.

#include "model/gear.h"
#include "model/pair_design.h"

#include <cstdint>

namespace trovana {

// Transverse quantities of the pair (the pair geometry).
struct PairGeometry {
    double alfat = 0;     // transverse pressure angle
    double invAlfat = 0;  // its involute
    double betab = 0;     // base helix angle
    double mt = 0;        // transverse module
    double pt = 0;        // transverse pitch
    double pbt = 0;       // transverse base pitch
    double ad = 0;        // reference centre distance
    // Sum of the modification coefficients the mesh is solved for: x1 + x2,
    // or the zero-backlash sum while another backlash method is in force.
    double xsum = 0;
    // Radial extent of the pinion's teeth (the wheel's for an internal pair),
    // for the picture's first scale.
    double toothDepth = 0;
    // (pi/4) / tan alfan: the addendum at which a tool tooth is pointed (the
    // tool dialog's limit).
    double toolHaMax = 0;
    // pbt / tan betab, only when betab > 0 (the zone of contact).
    double axialPitch = 0;

    bool operator==(const PairGeometry&) const = default;
};

// The zero-backlash mesh and the pair as built.
struct MeshResult {
    double alfawt = 0;  // working transverse pressure angle of the zero-backlash mesh
    double aw = 0;      // working centre distance of the zero-backlash mesh
    double xlim = 0;    // critical sum x1 + x2, at which alfawt would be 0
    double x0lim = 0;   // critical sum x0 + x2 of the shaper cutter and the internal wheel
    double a = 144;     // centre distance as built and drawn: aw unless the wheels are shifted apart
    double alfawtActual = kPi / 9;  // working transverse pressure angle as built
    double epsilonAlfa = 0;             // transverse contact ratio; 0 when the pair does not mesh
    // The last solution found no working pressure angle (a sum beyond a
    // critical one, or "Impossible gearing parameters"): alfawt and what
    // follows from it belong to an earlier pair.
    bool meshUnsolved = false;
    // A message on the sum of the modification coefficients has been shown
    // and is not shown again until the sum has once been valid: below the
    // critical one (external pair), above it (internal pair), x0 + x2.
    bool xlimWarned = false;
    bool xlimWarnedInternal = false;
    bool x0limWarned = false;

    bool operator==(const MeshResult&) const = default;
};

// Centre of a crest rounding of a rack tool, in factors of mn, in the
// frame of the rolling line.
struct CrestCentre {
    double u = 0;
    double v = 0;

    bool operator==(const CrestCentre&) const = default;
};

// The tip chamfer of one gear.
struct ChamferResult {
    double xK = 0;      // shift of the chamfering flank
    double alfaKt = 0;  // its transverse angle
    double dbK = 0;     // base diameter of the chamfer involute
    bool beyondTip = false;  // the chamfer would start above the tip circle

    bool operator==(const ChamferResult&) const = default;
};

// The protuberance of one gear.
struct ProtuberanceResult {
    double alfaprP0 = 0.10564477962321676;  // angle of the protuberance flank of the tool
    double xpr = 0;                         // its extra shift
    double haPpr = 0;                       // its height factor above the datum line
    double alfaprt = 0;                     // its transverse angle
    double dbpr = 0;                        // base diameter of the protuberance involute
    double dFfpr = 0;                       // root form diameter it leaves
    bool involute = false;                  // the protuberance cuts an involute of its own
    bool impossible = false;                // its parameters have no solution

    bool operator==(const ProtuberanceResult&) const = default;
};

// One gear's geometry.
struct GearResult {
    double d = 0;   // reference diameter
    double db = 0;  // base diameter
    double dw = 0;  // working pitch diameter
    double df = 0;  // root diameter
    double tau = 0;  // angular pitch (positive)
    // Height factor (and in mm) above the datum line where the straight
    // flank of the tool ends.
    double haFlank0 = 0;
    double haFlank0mm = 0;
    // Normal and transverse tooth thickness on the reference circle: factors
    // and mm; the same with the protuberance flank of the tool.
    double sn = 0;
    double st = 0;
    double stmm = 0;
    double snP = 0;
    double stP = 0;
    double stPmm = 0;
    double dFa = 0;     // tip form diameter
    double alfaFa = 0;  // pressure angle there
    double dFf = 0;     // root form diameter: where the usable involute begins
    double alfaFf = 0;  // pressure angle there
    bool undercut = false;
    double xmin = 0;       // the least shift without undercut
    double dFfRack = 0;    // root form diameter generated by the rack
    double alfaFfGen = 0;  // pressure angle there
    double toolRhoMax = 0;  // largest crest radius factor of the tool
    CrestCentre rackTipCentre;          // crest rounding of the main flank of the tool
    CrestCentre protuberanceTipCentre;  // crest rounding of its protuberance flank
    ChamferResult chamfer;
    ProtuberanceResult protuberance;

    bool operator==(const GearResult&) const = default;
};

// The Fellows shaper cutter of an internal wheel and its manufacturing
// mesh with the wheel.
struct CutterResult {
    double rhoA0mm = 0;  // tip radius [mm]
    double d0 = 0;       // reference diameter
    double db0 = 0;      // base diameter
    double da0 = 150;    // tip diameter
    double u0 = 0;
    double alfaa0 = 0;     // pressure angle at the tip
    double thetaGen0 = 0;
    double invAlfaw0 = 0;  // involute of the working pressure angle of the manufacturing mesh
    double alfaw0 = 0;     // that angle
    double a0 = -47.5;     // centre distance of the manufacturing mesh
    double rhoRack0 = 0.38;
    double haFlank0 = 0;
    double alfaLim0 = 0;
    double dC0 = 0, alfaC0 = 0;
    double dF0 = 0, alfaF0 = 0, sF0 = 0;
    double sat0 = 0;
    double betaA0 = 0;
    double sa0 = 0;
    double ca0 = 0;

    bool operator==(const CutterResult&) const = default;
};

// What the backlash methods derive: the zero-backlash base they start from
// (its shifts are in the design) and the values of the method in force.
struct BacklashResult {
    // The current x1, x2, sum and centre distance are those of the
    // zero-backlash pair: nothing saved yet.
    bool noBacklashBase = true;
    double xsumNoBacklash = 0;    // x1 + x2 of the zero-backlash base
    double awNoBacklash = 0;
    PerGear<double> xBacklash;    // the shifts the extra addendum modification proposes
    // Working pressure angle of the wheels shifted apart to the design's aShift.
    double alfawtShift = 0;
    double aNoBacklash = 0;       // zero-backlash pair of the current method's sum
    double alfawtNoBacklash = 0;
    PerGear<double> backlashAngle;  // thinning angle of each gear

    bool operator==(const BacklashResult&) const = default;
};

// The path of contact and the starting position (pinion centre, angles
// from the vertical axis).
struct PathResult {
    double gApproach = 0;   // from the start of contact A to the pitch point C
    double gRecess = 0;     // from C to the end of contact E
    double gAlphaSame = 0;  // path length of the pair with z1 = -z2
    double alfaA = 0;       // between C and A; signed as shown once the labels are made
    double alfaE = 0;       // between C and E; likewise
    double dA1 = 0, dE1 = 0;  // pinion diameters at A and at E
    double sA1 = 0, sE1 = 0;  // pinion transverse arc tooth thickness on dA1 and dE1
    PerGear<double> sw;       // transverse arc tooth thickness on the working pitch circles
    double psiStart = 0;      // half the pinion's angular tooth thickness at the chosen position
    double gammaStart = 0;    // angle of the first pinion tooth's axis for the chosen position
    double gammaShown = 0;    // "First tooth axis" as shown
    bool startBeforePitch = false, endBeforePitch = false;
    std::int32_t contactLineCount = 0;  // contact lines on each side of the main one

    bool operator==(const PathResult&) const = default;
};

// The pinion's results before the first recompute.
constexpr GearResult initialPinionResult()
{
    GearResult pinion;
    pinion.chamfer.dbK = 70.71;
    return pinion;
}

struct PairResults {
    PairGeometry pair;
    MeshResult mesh;
    PerGear<GearResult> gears{initialPinionResult(), {}};
    CutterResult cutter;
    BacklashResult backlash;
    PathResult path;

    GearResult& gear(Gear g) { return gears[g]; }
    const GearResult& gear(Gear g) const { return gears[g]; }

    bool operator==(const PairResults&) const = default;
};

}  // namespace trovana
