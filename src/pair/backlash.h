#pragma once

// Backlash of the pair. The pair is first solved without backlash; a
// demanded normal backlash jn is then made by one of three methods:
// thinning the teeth (the mesh stays), an extra addendum modification at
// the zero-backlash centre distance (the sum of the modification
// coefficients drops to xsumBacklash), or shifting the wheels apart (the
// coefficients stay, the centre distance becomes aShift). This file holds
// the relations between jn and the sum and between jn and the centre
// distance, the zero-backlash base they start from, and the thinning
// angles of the teeth.
//
// The pair z1 = -z2 (degeneratePair: an internal wheel with as many teeth
// as the pinion, whose reference circles coincide) has linear relations of
// its own and working pressure angles of pi/2.

namespace trovana {

struct GearPairState;
class Reporter;

// For the pair z1 = -z2: alfawt = alfawtShift = pi/2. Nothing otherwise.
void setDegenerateAngles(GearPairState& s);

// The zero-backlash base: xsumNoBacklash, x1NoBacklash, x2NoBacklash and
// awNoBacklash take the current xsum, x1, x2 and aw.
void saveNoBacklashBase(GearPairState& s);

// jn [mm] and alfawtShift [rad] of the pair shifted apart to aShift [mm]
// (aShift = aw first when it is 0): the difference of the involutes of the
// shifted and of the zero-backlash working pressure angles times
// (z1 + z2) mn cos alfan; for the pair z1 = -z2, 2 (aShift - aw).
// A centre distance at which the line of action cannot touch both base
// circles is refused with one message; false, and jn and alfawtShift are
// left as they were.
bool backlashFromShift(GearPairState& s, Reporter& reporter);

// aShift and alfawtShift from jn, the inverse of backlashFromShift. False,
// with both left as they were, when no working pressure angle belongs to
// that backlash (solveInvolute has said why).
bool shiftFromBacklash(GearPairState& s, Reporter& reporter);

// xsumBacklash from jn: xsum - jn / (2 mn sin alfan); for the pair
// z1 = -z2, (aw - jn/2) / (mn sin alfat).
void sumFromBacklash(GearPairState& s);

// The inverse: jn from xsumBacklash, 2 mn sin alfan (xsum - xsumBacklash);
// for the pair z1 = -z2, 2 (aw - sin alfat xsumBacklash mn).
void backlashFromSum(GearPairState& s);

// aNoBacklash [mm] and alfawtNoBacklash [rad] of a zero-backlash pair
// whose sum of modification coefficients is `sum`; for the pair z1 = -z2
// aNoBacklash = sin alfat sum mn and the angle is left alone. False, with
// both left as they were, when solveInvolute finds no angle.
bool centreDistanceForSum(GearPairState& s, Reporter& reporter, double sum);

// Back to the zero-backlash base inside the backlash dialog: jn and the
// thinning angles 0, xsumBacklash 0, xsum, x1, x2 and aw from the base,
// aShift = aNoBacklash = aw, then aNoBacklash and alfawtNoBacklash for the
// base sum, and alfawt = alfawtNoBacklash (pi/2 for the pair z1 = -z2).
// The method flags are left to the caller.
void resetBacklash(GearPairState& s, Reporter& reporter);

// The zero-backlash mesh solved again: alfawt, aw, ad, and a,
// awNoBacklash, aShift, aNoBacklash = aw, alfawtNoBacklash = alfawt; the
// base is marked as not yet saved.
void settleZeroBacklashMesh(GearPairState& s, Reporter& reporter);

// The pair as it was before any backlash: jn and the thinning angles 0,
// x1 and x2 from the base, the direct method with both gears thinned by a
// widened cutter, then settleZeroBacklashMesh. Does not recompute the rest
// of the pair.
void returnToZeroBacklash(GearPairState& s, Reporter& reporter);

// backlashAngle1 and backlashAngle2 [rad] from jn and the method in force:
// jn / (cos alfan cos beta d/2) for each gear when both are thinned (and
// under the extra addendum modification or the shifting of the wheels,
// where it gives the picture's offsets), twice that for the one gear
// thinned alone and 0 for the other. Negative for an internal wheel.
void computeThinning(GearPairState& s);

}  // namespace trovana
