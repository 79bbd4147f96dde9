#pragma once

// The Fellows shaper cutter that generates an internal wheel: its circles
// and tip (tip land, tip rounding, fully rounded tip), the manufacturing
// mesh of cutter and wheel, the wheel's root and root form diameters.
// The results go to the CutterResult and the wheel's GearResult. Forming
// the cutter's geometry also forms the pair's transverse angles afresh and
// corrects the design: the tip diameters that were not typed follow the
// wheel's root (and a zero module becomes 1). Tangents, arc cosines and arc
// sines are the checked ones: a domain error is reported ("Invalid
// argument for arccos, impossible gearing parameters") and the computation
// goes on with 0.

namespace trovana {

struct PairDesign;
struct PairResults;
struct PairGeometry;
struct MeshResult;
struct CutterResult;
class Reporter;

// Cutter circles, tip thickness, thetaGen0 and the manufacturing mesh
// (only when z0 > 0). With a rounded tip (rhoA0 > 0) the rounding must
// have been computed once (computeTipRounding): while a sum is beyond
// critical the last rounding is used. A rounded tip forms the cutter
// geometry afresh (computeCutterGeometry), with its corrections.
void computeCutterBasics(PairDesign& design, PairResults& results, Reporter& reporter);

// invAlfat of `pair`, and invAlfaw0, alfaw0 and a0 of `cutter`; a0 and
// alfaw0 keep their values when invAlfaw0 <= 0. The solve writes x0lim and
// the warning flags of `mesh`; xlim is left as it was.
void computeManufacturingMesh(
    const PairDesign& design, PairGeometry& pair, MeshResult& mesh, CutterResult& cutter, Reporter& reporter);

// alfat, invAlfat, betab, d0, db0, haFlank0, da0, the manufacturing mesh,
// df2, and in the design the tip diameters that were not typed. A zero
// module is replaced by 1 (and z2 by -80) first.
void computeCutterGeometry(PairDesign& design, PairResults& results, Reporter& reporter);

// Residual [mm^2] of the fully rounded tip condition for a trial radius
// rho [mm]: zero when an arc of radius rho centred on the tooth axis, on
// the circle da0 - 2 rho, touches both flanks. `thickness` is the cutter's
// transverse tooth thickness on d0 [mm].
double fullRoundingResidual(
    const PairDesign& design, const PairResults& results, Reporter& reporter, double rho, double thickness);

// The radius [mm] of a fully rounded tip, at most one module (one module
// when no smaller radius fits).
double findFullRoundingRadius(const PairDesign& design, const PairResults& results, Reporter& reporter);

// Makes the tip fully rounded: rhoA0 and fullRoundTip of the design,
// rhoA0mm, sa0, sat0, dC0, then the tip rounding. Does nothing while a sum
// is beyond critical.
void computeFullRounding(PairDesign& design, PairResults& results, Reporter& reporter);

// The cutter geometry, then dC0, alfaC0, dF0 and ca0 for the current
// rhoA0. Does nothing while a sum is beyond critical.
void computeTipRounding(PairDesign& design, PairResults& results, Reporter& reporter);

// alfaF0, sF0, sat0, betaA0 and sa0 (after the tip rounding when the tip is
// rounded).
void computeCutterTipThickness(PairDesign& design, PairResults& results, Reporter& reporter);

// The cutter as its dialog shows it, formed after each input of an internal
// pair: rhoRack0 = c1* / (1 - sin alfan) (the basic rack that generates the
// cutter makes the clearance c1 a full rounding), pair.alfat, d0, db0,
// haFlank0 of the cutter and of the wheel, and da0 from the module, z0, x0,
// ha1* and c1*. Nothing when z0 <= 0.
void formCutterAsShown(const PairDesign& design, PairResults& results, Reporter& reporter);

// haFlank0, alfaLim0, and the wheel's root form diameter dFf2 with alfaFfGen2.
void computeCutterLimits(PairDesign& design, PairResults& results, Reporter& reporter);

// False while x1 + x2 lies above xlim or x0 + x2 above x0lim (the values
// last stored): the working pressure angle of the pair or of the
// manufacturing mesh would be negative, and the tip rounding operations
// keep their previous results.
bool cutterSumsAdmissible(const PairDesign& design, const MeshResult& mesh);

// Transverse arc tooth thickness [mm] of the cutter on the circle of
// diameter d [mm].
double cutterThickness(const PairDesign& design, const PairResults& results, Reporter& reporter, double d);

// The virtual spur gears of a helical cutter and wheel in the normal
// section (the real ones when beta = 0): tooth numbers z / (cos^2 betab
// cos beta), diameters in mm, the cutter keeping its real addendum.
struct VirtualSpurGears {
    double zn0 = 0, zn2 = 0;
    double dn0 = 0, dn2 = 0;
    double dan0 = 0;
    double dbn0 = 0, dbn2 = 0;
};
VirtualSpurGears virtualSpurGears(const PairDesign& design, const PairResults& results);

}  // namespace trovana
