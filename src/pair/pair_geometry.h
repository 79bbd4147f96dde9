#pragma once

// The basic geometry of the pair and its zero-backlash mesh: transverse
// quantities, reference, base, working pitch and root diameters, the tip
// diameters from the tip clearances, the working pressure angle and the
// centre distance.

#include "model/pair_design.h"
#include "model/pair_results.h"

namespace trovana {

class Reporter;

// atan(tan alfan / cos beta), the transverse pressure angle alfat [rad].
double transversePressureAngle(const PairDesign& design);

// (z1 + z2) mn / (2 cos beta), the reference centre distance ad [mm];
// negative for an internal pair.
double referenceCentreDistance(const PairDesign& design);

// Writes alfat, the transverse module mt and the transverse pitches pt and
// pbt of `pair`; nothing else.
void transverseModuleAndPitches(const PairDesign& design, PairGeometry& pair);

// Writes alfat, its involute invAlfat and the base helix angle betab of
// `pair`; nothing else.
void transverseAngles(const PairDesign& design, PairGeometry& pair);

// The zero-backlash mesh, whatever backlash method is in force: writes
// pair.alfat, and of results.mesh alfawt, aw and meshUnsolved and what the
// inverse involute's checks of the sums write (xlim, x0lim, the once-only
// flags). The sum is x1 + x2, or backlash.xsumNoBacklash under the extra
// addendum modification. When the inverse involute refuses the sum or finds
// no angle, alfawt keeps the angle of an earlier pair, aw is formed from it,
// and meshUnsolved is set. The pair z1 = -z2 has alfawt = pi/2 and
// aw = sin alfat sum mn.
void solveZeroBacklashMesh(const PairDesign& design, PairResults& results, Reporter& reporter);

// solveZeroBacklashMesh, but while the wheels are shifted apart for backlash
// the whole computePairGeometry instead (which may write the untyped tip
// diameters of the design).
void solveMesh(PairDesign& design, PairResults& results, Reporter& reporter);

// The pair's geometry from its design, in this order: transverseAngles; the
// zero-backlash mesh (solveZeroBacklashMesh, or only meshUnsolved cleared
// while the wheels are shifted apart); ad, and mesh.a = ad while a is 0;
// d, db and dw of each gear (dw from backlash.alfawtShift while the wheels
// are shifted apart; at infinity for the pair z1 = -z2, whose alfawt
// becomes pi/2); pair.xsum (x1 + x2 under the direct method, otherwise
// backlash.xsumNoBacklash); df, haFlank0 and haFlank0mm of each gear; for
// an internal pair the shaper cutter's basics (results.cutter) and df2, the
// circle cut by the cutter's tip; the tip diameters (computeTipDiameters:
// writes design.gear(g).da of each gear not typed, daGiven false); sn, st
// and stmm of each gear; and the thickness factors of the protuberance
// flanks (computeProtuberanceThickness). Writes nothing else of the design.
void computePairGeometry(PairDesign& design, PairResults& results, Reporter& reporter);

}  // namespace trovana
