#pragma once

// The start of an undercut protuberance involute: where the envelope of the
// protuberance tool's crest rounding (the trochoid it cuts) crosses the
// involute that the protuberance flank generates, as three equations in
// three unknowns solved by Newton's method.
//
// Unknowns: u0 = radius of the point / base radius of the protuberance
// involute, u1 = transverse angle of the rounding normal against the
// rolling line at the point of the envelope, u2 = involute polar angle
// inv(arccos(1/u0)). Equations: the envelope point at u1 lies on the radius
// u0, at the polar angle of the involute there, and u2 is that involute.

#include "model/gear.h"

#include <array>

namespace trovana {

struct PairDesign;
struct PairResults;
class Reporter;

using NewtonVector = std::array<double, 3>;
using NewtonMatrix = std::array<std::array<double, 3>, 3>;

// Start values of u for a protuberance flank whose shift lies `deficit`
// (modules) below its undercut limit: the deeper the undercut, the farther
// from the base circle the crossing. The table's u1 belongs to the point
// where the flank end meets the involute; the envelope's own start angle is
// envelopeAngleAtRadius of the table's u0.
NewtonVector newtonStartValues(double deficit);

// The rounding angle at which the envelope of the protuberance tool's crest
// rounding reaches the radius u0 dbpr / 2, between the angle where the
// rounding meets the flank (alfaprt) and its deepest point (pi/2); the
// nearer end when the envelope does not reach that radius.
double envelopeAngleAtRadius(const PairDesign& design, const PairResults& results, Gear gear, double u0);

// The system at one iterate, as protuberanceStartSystem forms it.
struct NewtonSystem {
    NewtonVector residual{};
    NewtonMatrix jacobian{};
    // False when u1 lies outside (0, pi), where the rounding has no normal
    // of that angle that meets the rolling line.
    bool formed = false;
};

// Residuals and Jacobian of the system for one gear at u, from the
// protuberance tool of that gear (angle, datum line, crest radius) and the
// protuberance involute (alfaprt, dbpr). A u0 below 1 (a point inside the
// base circle) is set to 1 in u itself before the rows are formed.
NewtonSystem protuberanceStartSystem(
    const PairDesign& design, const PairResults& results, Reporter& reporter, Gear gear, NewtonVector& u);

// Gauss-Jordan inversion with partial pivoting. False when a pivot is
// exactly 0: the matrix is singular and `inverse` is incomplete.
bool invertMatrix(const NewtonMatrix& m, NewtonMatrix& inverse);

enum class NewtonOutcome { Converged, Singular, NoConvergence };

// Improves u in place until the largest correction is below 1e-11, for at
// most 50 rounds. A singular Jacobian or an iterate that runs away (or off
// the rounding) is a failed solve, like one that does not converge; u then
// holds the last iterate and means nothing.
NewtonOutcome newtonSolve(
    const PairDesign& design, const PairResults& results, Reporter& reporter, Gear gear, NewtonVector& u);

}  // namespace trovana
