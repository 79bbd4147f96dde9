#pragma once

// The Fellows shaper cutter that generates an internal wheel: its circles
// and tip (tip land, tip rounding, fully rounded tip), the manufacturing
// mesh of cutter and wheel, the wheel's root and root form diameters.
// Every operation reads and writes the cutter fields of GearPairState.

namespace trovana {

struct GearPairState;
class Reporter;

// Cutter circles, tip thickness, thetaGen0 and the manufacturing mesh
// (only when z0 > 0).
void computeCutterBasics(GearPairState& s, Reporter& reporter);

// invAlfaw0, alfaw0 and a0; a0 and alfaw0 keep their values when
// invAlfaw0 <= 0. xlim is left as it was.
void computeManufacturingMesh(GearPairState& s, Reporter& reporter);

// alfat, invAlfat, betab, d0, db0, haFlank0, da0, the manufacturing mesh,
// df2 and the tip diameters that were not typed.
void computeCutterGeometry(GearPairState& s, Reporter& reporter);

// Residual of the fully rounded tip condition for a trial radius rho [mm];
// `thickness` is the cutter's transverse tooth thickness on d0.
double fullRoundingResidual(GearPairState& s, Reporter& reporter, double rho, double thickness);

// The radius [mm] of a fully rounded tip, at most one module.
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

}  // namespace trovana
