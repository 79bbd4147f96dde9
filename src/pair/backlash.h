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
// Each relation reads the design (teeth, angles, module, the backlash
// choice) and writes the backlash record; a relation that changes a design
// input (jn, the backlash method's own values of the design, and x1, x2 on
// the return to the zero-backlash base) takes the design writable and says
// which. A relation that runs the inverse involute
// also writes what its checks of the sums write (mesh.xlim, mesh.x0lim and
// the once-only flags), and one that forms the transverse angle afresh
// writes pair.alfat and pair.invAlfat (alfat with the checked tangent).
//
// The pair z1 = -z2 (degeneratePair: an internal wheel with as many teeth
// as the pinion, whose reference circles coincide) has linear relations of
// its own and working pressure angles of pi/2.

#include "model/pair_design.h"
#include "model/pair_results.h"

#include <optional>

namespace trovana {

class Reporter;

// A backlash larger than the normal module thins the teeth until their
// flanks cross: refused wherever a backlash is given (the main window's
// field, the backlash dialog, the command line), with this message.
inline constexpr const char* kBacklashAboveModule = "Backlash must be smaller than normal module.";
inline bool backlashAboveModule(double jn, double mn) { return jn > mn; }

// For the pair z1 = -z2: mesh.alfawt = backlash.alfawtShift = pi/2.
// Nothing otherwise.
void setDegenerateAngles(const PairDesign& design, MeshResult& mesh, BacklashResult& backlash);

// The zero-backlash base: design.backlash.xNoBacklash takes x1 and x2, and
// xsumNoBacklash and awNoBacklash the current pair.xsum and mesh.aw.
void saveNoBacklashBase(PairDesign& design, const PairResults& results, BacklashResult& backlash);

// jn [mm] and backlash.alfawtShift [rad] of the pair shifted apart to
// design.backlash.aShift [mm] (aShift = mesh.aw first when it is 0): the
// difference of the involutes of the shifted and of the zero-backlash
// working pressure angles times (z1 + z2) mn cos alfan; for the pair
// z1 = -z2, 2 (aShift - aw). Forms the transverse angle afresh. A centre
// distance at which the line of action cannot touch both base circles is
// refused with one message; false, and jn and alfawtShift are left as they
// were.
bool backlashFromShift(PairDesign& design, PairResults& results, Reporter& reporter, double& jn);

// design.backlash.aShift and backlash.alfawtShift from design.backlash.jn,
// the inverse of backlashFromShift; forms the transverse angle afresh and
// runs the inverse involute. The angle is then formed from the centre
// distance as backlashFromShift forms it, so that the shifted pair is the
// same whichever of the two was typed. False, with both left as they were,
// when no working pressure angle belongs to that backlash (solveInvolute
// has said why).
bool shiftFromBacklash(PairDesign& design, PairResults& results, Reporter& reporter);

// The working pressure angle [rad] of the pair shifted apart to
// design.backlash.aShift, from the base circles of the zero-backlash mesh
// in `results` (pi/2 for the pair z1 = -z2). None when the line of action
// cannot touch both base circles at that centre distance.
std::optional<double> shiftedWorkingAngle(const PairDesign& design, const PairResults& results, Reporter& reporter);

// The sum of the extra addendum modification for design.backlash.jn: pair.xsum - jn / (2 mn sin
// alfan); for the pair z1 = -z2, (aw - jn/2) / (mn sin alfat).
double sumFromBacklash(const PairDesign& design, const PairResults& results);

// The inverse: jn [mm] for design.backlash.xsumBacklash, 2 mn sin alfan
// (xsum - xsumBacklash); for the pair z1 = -z2, 2 (aw - sin alfat
// xsumBacklash mn).
double backlashFromSum(const PairDesign& design, const PairResults& results);

// backlash.aNoBacklash [mm] and backlash.alfawtNoBacklash [rad] of a
// zero-backlash pair whose sum of modification coefficients is `sum`; for
// the pair z1 = -z2 aNoBacklash = sin alfat sum mn and the angle is left
// alone. Forms the transverse angle afresh and runs the inverse involute.
// False, with both left as they were, when solveInvolute finds no angle.
bool centreDistanceForSum(const PairDesign& design, PairResults& results, Reporter& reporter, double sum);

// Back to the zero-backlash base inside the backlash dialog: of the design
// jn = 0, xsumBacklash 0, x1 and x2 from the base and aShift = aw; of the
// results the thinning angles 0, pair.xsum and mesh.aw from the base,
// aNoBacklash = aw, then centreDistanceForSum for the base sum, and mesh.alfawt =
// alfawtNoBacklash (pi/2 for the pair z1 = -z2). The method is left to the
// caller.
void resetBacklash(PairDesign& design, PairResults& results, Reporter& reporter);

// The zero-backlash mesh solved again (solveZeroBacklashMesh): mesh.alfawt,
// mesh.aw, pair.ad, and mesh.a, awNoBacklash, aNoBacklash and the design's
// aShift = aw, alfawtNoBacklash = alfawt; the base is marked as not yet
// saved. Both callers put the direct method in force first.
void settleZeroBacklashMesh(PairDesign& design, PairResults& results, Reporter& reporter);

// The pair as it was before any backlash: of the design jn = 0, x1 and x2
// from the base, the direct method with both gears thinned by a widened
// cutter; the thinning angles 0, then settleZeroBacklashMesh. Does not
// recompute the rest of the pair.
void returnToZeroBacklash(PairDesign& design, PairResults& results, Reporter& reporter);

// True when the direct method thins gear g alone, and its mate not at all.
bool thinnedAlone(const BacklashDesign& backlash, Gear g);

// The thinning angle [rad] of each gear for design.backlash.jn and the
// method in force (backlash.backlashAngle): jn / (cos alfan cos beta d/2)
// for each gear when both are thinned (and under the extra addendum
// modification or the shifting of the wheels, where it gives the picture's
// offsets), twice that for the one gear thinned alone and 0 for the other.
// Negative for an internal wheel.
PerGear<double> thinningAngles(const PairDesign& design, const PerGear<GearResult>& gears);

}  // namespace trovana
