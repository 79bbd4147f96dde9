#pragma once

// The Fellows shaper cutter that generates an internal wheel: its circles
// and tip (tip land, tip rounding, fully rounded tip), the manufacturing
// mesh of cutter and wheel, the wheel's root and root form diameters.
// Every operation reads and writes the cutter fields of GearPairState.
// Tangents, arc cosines and arc sines are the checked ones: a domain error
// is reported ("Invalid argument for arccos, impossible gearing
// parameters") and the computation goes on with 0.

namespace trovana {

struct GearPairState;
class Reporter;

// Cutter circles, tip thickness, thetaGen0 and the manufacturing mesh
// (only when z0 > 0). With a rounded tip (rhoA0 > 0) the rounding must
// have been computed once (computeTipRounding): while a sum is beyond
// critical the last rounding is used.
void computeCutterBasics(GearPairState& s, Reporter& reporter);

// invAlfaw0, alfaw0 and a0; a0 and alfaw0 keep their values when
// invAlfaw0 <= 0. xlim is left as it was.
void computeManufacturingMesh(GearPairState& s, Reporter& reporter);

// alfat, invAlfat, betab, d0, db0, haFlank0, da0, the manufacturing mesh,
// df2 and the tip diameters that were not typed. A zero module is replaced
// by 1 (and z2 by -80) first.
void computeCutterGeometry(GearPairState& s, Reporter& reporter);

// Residual [mm^2] of the fully rounded tip condition for a trial radius
// rho [mm]: zero when an arc of radius rho centred on the tooth axis, on
// the circle da0 - 2 rho, touches both flanks. `thickness` is the cutter's
// transverse tooth thickness on d0 [mm].
double fullRoundingResidual(GearPairState& s, Reporter& reporter, double rho, double thickness);

// The radius [mm] of a fully rounded tip, at most one module (one module
// when no smaller radius fits).
double findFullRoundingRadius(GearPairState& s, Reporter& reporter);

// Makes the tip fully rounded: rhoA0, rhoA0mm, fullRoundTip, sa0, sat0,
// dC0, then the tip rounding. Does nothing while a sum is beyond critical.
void computeFullRounding(GearPairState& s, Reporter& reporter);

// dC0, alfaC0, dF0 and ca0 for the current rhoA0. Does nothing while a sum
// is beyond critical.
void computeTipRounding(GearPairState& s, Reporter& reporter);

// alfaF0, sF0, sat0, betaA0 and sa0.
void computeCutterTipThickness(GearPairState& s, Reporter& reporter);

// haFlank0, alfaLim0, and the wheel's root form diameter dFf2 with alfaFfGen2.
void computeCutterLimits(GearPairState& s, Reporter& reporter);

// False while x1 + x2 lies above xlim or x0 + x2 above x0lim (the values
// last stored): the working pressure angle of the pair or of the
// manufacturing mesh would be negative, and the tip rounding operations
// keep their previous results.
bool cutterSumsAdmissible(const GearPairState& s);

// Transverse arc tooth thickness [mm] of the cutter on the circle of
// diameter d [mm].
double cutterThickness(GearPairState& s, Reporter& reporter, double d);

// The virtual spur gears of a helical cutter and wheel in the normal
// section (the real ones when beta = 0): tooth numbers z / (cos^2 betab
// cos beta), diameters in mm, the cutter keeping its real addendum.
struct VirtualSpurGears {
    double zn0 = 0, zn2 = 0;
    double dn0 = 0, dn2 = 0;
    double dan0 = 0;
    double dbn0 = 0, dbn2 = 0;
};
VirtualSpurGears virtualSpurGears(const GearPairState& s);

}  // namespace trovana
