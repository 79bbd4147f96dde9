#pragma once

// The start of an undercut protuberance involute: where the trochoid of the
// end of the protuberance flank crosses the involute that flank generates,
// as three equations in three unknowns solved by Newton's method.
//
// Unknowns: u0 = radius of the point / base radius of the protuberance
// involute, u1 = auxiliary angle, u2 = involute polar angle inv(arccos(1/u0)).

#include "model/gear_pair_state.h"

#include <array>

namespace trovana {

class Reporter;

using NewtonVector = std::array<double, 3>;
using NewtonMatrix = std::array<std::array<double, 3>, 3>;

// Start values of u for a protuberance flank whose shift lies `deficit`
// (modules) below its undercut limit: the deeper the undercut, the farther
// from the base circle the crossing.
NewtonVector newtonStartValues(double deficit);

struct NewtonSystem {
    NewtonVector residual{};
    NewtonMatrix jacobian{};
    // False when sin(u1 + u2) is too small for the second equation to be
    // formed (the system is singular there).
    bool formed = false;
};

// Residuals and Jacobian of the system for one gear at u. A u0 below 1 (a
// point inside the base circle) is set to 1 in u itself before the third
// row and the residuals are formed.
NewtonSystem protuberanceStartSystem(const GearPairState& s, Reporter& reporter, Gear gear, NewtonVector& u);

// Gauss-Jordan inversion with partial pivoting. False when a pivot is
// exactly 0: the matrix is singular and `inverse` is incomplete.
bool invertMatrix(const NewtonMatrix& m, NewtonMatrix& inverse);

enum class NewtonOutcome { Converged, Singular, NoConvergence };

// Improves u in place until the largest correction is below 1e-11, for at
// most 50 rounds. A singular Jacobian or an iterate that runs away is a
// failed solve, like one that does not converge; u then holds the last
// iterate and means nothing.
NewtonOutcome newtonSolve(const GearPairState& s, Reporter& reporter, Gear gear, NewtonVector& u);

}  // namespace trovana
