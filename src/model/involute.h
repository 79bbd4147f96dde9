#pragma once

// The involute function's inverse and the critical sums of the
// modification coefficients, which every part of the geometry uses: the
// mesh of the pair, the manufacturing mesh of the shaper cutter, the
// chamfer's own involute.

namespace trovana {

struct PairDesign;
struct PairGeometry;
struct MeshResult;
class Reporter;

// -(zSum/2) (tan alfat - alfat) / tan alfan, with the plain tangent: the
// sum of the modification coefficients at which the working pressure angle
// becomes 0. Negative for an external pair, positive for an internal one.
double criticalAmcSum(double zSum, double alfat, double alfan);

// xlim of the pair (plain tangent), from the transverse angle of its
// present rack and helix angles.
double criticalAmcSum(const PairDesign& design);

// The guard before a recompute of the main window's pair: writes xlim into
// `mesh` and returns true when x1 + x2 lies on the side of it where a
// positive working pressure angle exists (external pair: above
// xlim - 1e-5, internal pair: below xlim + 1e-5).
bool amcSumPasses(const PairDesign& design, MeshResult& mesh);

// Finds alpha in [0, 1.5] rad with tan alpha - alpha = target and stores it
// in `angle`. First checks the sums x1 + x2 against xlim and x0 + x2 against
// x0lim, formed from the transverse angle alfat of `pair` (both written
// into `mesh`), with their once-only messages (the flags of `mesh` say
// which one was shown). Returns false, with `angle` unchanged, when a sum
// is refused or no root exists ("Impossible gearing parameters").
bool solveInvolute(const PairDesign& design, const PairGeometry& pair, MeshResult& mesh, Reporter& reporter,
    double target, double& angle);

// The same checks and the same search for a step that keeps no record,
// such as the generation of tooth points: the critical sums are formed
// afresh and compared, a refusal is shown unless `mesh` says it has been
// shown already, and nothing is written but `angle`.
bool solveInvoluteUnrecorded(const PairDesign& design, const PairGeometry& pair, const MeshResult& mesh,
    Reporter& reporter, double target, double& angle);

// inv alfaA - inv alfaB on the radius r [mm] of two involutes with the base
// radii rbA <= rbB <= r, where alfa = arccos(rb / r): written so that two
// nearly equal involutes do not cancel each other, accurate to a few units
// in the last place of the difference itself. rbB = r gives inv alfaA.
double involuteDifference(double rbA, double rbB, double r);

}  // namespace trovana
