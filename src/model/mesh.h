#pragma once

// The basic geometry of the pair and the zero-backlash mesh: transverse
// quantities, reference, base, working pitch and root diameters, the tip
// diameters from the tip clearances, the working pressure angle and centre
// distance, the critical sum of the modification coefficients and the
// transverse contact ratio.

namespace trovana {

struct GearPairState;
class Reporter;

// -(zSum/2) (tan alfat - alfat) / tan alfan, with the plain tangent: the
// sum of the modification coefficients at which the working pressure angle
// becomes 0. Negative for an external pair, positive for an internal one.
double criticalAmcSum(double zSum, double alfat, double alfan);

// xlim of the current pair (plain tangent).
void criticalAmcSum(GearPairState& s);

// alfat, invAlfat, betab, ad, d, db, dw, xsum, df, the untyped tip
// diameters, haFlank0i and the thickness factors. Runs solveMesh first
// unless the pair is shifted apart for backlash; for an internal pair the
// shaper cutter's basics give df2.
void computePairGeometry(GearPairState& s, Reporter& reporter);

// da1 and da2, those not typed by the user, from the clearance condition:
// each tip leaves its clearance factor times mn to the root of the mating
// gear at aw (ad while aw is 0), widened under the extra-AMC backlash.
void computeTipDiameters(GearPairState& s);

// Zero-backlash working pressure angle alfawt and centre distance aw.
void solveMesh(GearPairState& s, Reporter& reporter);

// Finds alpha in [0, 1.5] rad with tan alpha - alpha = target and stores it
// in `angle`. First checks the sums x1 + x2 against xlim and x0 + x2 against
// x0lim (writing both), with their once-only messages. Returns false, with
// `angle` unchanged, when a sum is refused or no root exists ("Impossible
// gearing parameters").
bool solveInvolute(GearPairState& s, Reporter& reporter, double target, double& angle);

// Transverse contact ratio epsilonAlfa, from the root and tip form
// diameters; 0 when the pair does not mesh.
void computeContactRatio(GearPairState& s);

}  // namespace trovana
