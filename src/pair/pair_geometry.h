#pragma once

// The basic geometry of the pair and its zero-backlash mesh: transverse
// quantities, reference, base, working pitch and root diameters, the tip
// diameters from the tip clearances, the working pressure angle and the
// centre distance.

namespace trovana {

struct GearPairState;
class Reporter;

// alfat, invAlfat, betab, ad, d, db, dw, xsum, df, the untyped tip
// diameters, haFlank0i and the thickness factors. Runs solveMesh first
// unless the pair is shifted apart for backlash; for an internal pair the
// shaper cutter's basics give df2.
void computePairGeometry(GearPairState& s, Reporter& reporter);

// Zero-backlash working pressure angle alfawt and centre distance aw. When
// the inverse involute refuses a sum or finds no angle, alfawt keeps the
// angle of an earlier pair, aw is formed from it, and meshUnsolved is set.
void solveMesh(GearPairState& s, Reporter& reporter);

}  // namespace trovana
