#include "flank/newton.h"

#include "model/numeric.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace trovana {

namespace {

constexpr double kCorrectionTolerance = 1e-11;
constexpr int kMaxRounds = 50;
// u0 is a radius ratio and u1, u2 are angles of a point near the base
// circle; an iterate beyond this has left the solution behind.
constexpr double kRunawayLimit = 1e3;
// Below this sin(u1 + u2) the second row of the Jacobian (1 / sin^2) would
// overflow long before it meant anything.
constexpr double kSmallestSine = 1e-50;

}  // namespace

NewtonVector newtonStartValues(double deficit)
{
    // Each later row that applies overrides the earlier one.
    NewtonVector u{1.05, 0.6, 0.08};
    if (deficit <= 0.71)
        u = {1.02, 0.2, 0.0001};
    if (deficit <= 0.31)
        u = {1.0007, 0.07, 2e-05};
    if (deficit <= 0.12)
        u = {1.00007, 0.02, 7e-07};
    if (deficit <= 0.008)
        u = {1.0000007, 0.002, 4e-10};
    if (deficit <= 0.001)
        u = {1.000000007, 0.0002, 4e-14};
    return u;
}

NewtonSystem protuberanceStartSystem(const GearPairState& s, Reporter& reporter, Gear gear, NewtonVector& u)
{
    const bool pinion = gear == Gear::Pinion;
    const double alpha = pinion ? s.alfaprt1 : s.alfaprt2;
    const double xs = pinion ? s.x1 + s.xpr1 : s.x2 + s.xpr2;
    const double dbN = pinion ? s.dbpr1 : s.dbpr2;
    const double d = pinion ? s.d1 : s.d2;
    const double hmm = pinion ? s.haFlank01mm : s.haFlank02mm;

    NewtonSystem sys;
    const double sum = u[1] + u[2];
    const double sinSum = std::sin(sum);
    if (std::abs(sinSum) < kSmallestSine)
        return sys;
    const double cosSum = std::cos(sum);
    const double sinAlphaSum = std::sin(alpha + sum);
    const double cosAlphaSum = std::cos(alpha + sum);
    auto& j = sys.jacobian;
    j[0] = {-cosAlphaSum, u[0] * sinAlphaSum, u[0] * sinAlphaSum};
    const double cot = u[1] * cosSum / (sinSum * sinSum);
    j[1] = {1, cot - 1 / sinSum, cot};
    if (u[0] < 1)
        u[0] = 1;
    j[2] = {std::sqrt(u[0] * u[0] - 1) / u[0], 0, -1};

    const double pressureAngle = arccosChecked(1 / u[0], reporter);
    sys.residual[0] = d / dbN - 2 * (hmm - xs * s.mn) / dbN - u[0] * cosAlphaSum;
    sys.residual[1] = u[0] - u[1] / sinSum;
    sys.residual[2] = tanChecked(pressureAngle, reporter) - pressureAngle - u[2];
    sys.formed = true;
    return sys;
}

bool invertMatrix(const NewtonMatrix& m, NewtonMatrix& inverse)
{
    constexpr int n = 3;
    NewtonMatrix work = m;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k)
            inverse[i][k] = i == k ? 1 : 0;

    for (int col = 0; col < n; ++col) {
        int pivotRow = col;
        for (int row = col + 1; row < n; ++row)
            if (std::abs(work[row][col]) > std::abs(work[pivotRow][col]))
                pivotRow = row;
        std::swap(work[col], work[pivotRow]);
        std::swap(inverse[col], inverse[pivotRow]);
        const double pivot = work[col][col];
        if (pivot == 0)  // exact: the column is zero from here down
            return false;
        for (int k = 0; k < n; ++k) {
            work[col][k] /= pivot;
            inverse[col][k] /= pivot;
        }
        for (int row = 0; row < n; ++row) {
            if (row == col)
                continue;
            const double factor = work[row][col];
            for (int k = 0; k < n; ++k) {
                work[row][k] -= factor * work[col][k];
                inverse[row][k] -= factor * inverse[col][k];
            }
        }
    }
    return true;
}

NewtonOutcome newtonSolve(const GearPairState& s, Reporter& reporter, Gear gear, NewtonVector& u)
{
    for (int round = 0; round < kMaxRounds; ++round) {
        const NewtonSystem sys = protuberanceStartSystem(s, reporter, gear, u);
        NewtonMatrix inverse{};
        if (!sys.formed || !invertMatrix(sys.jacobian, inverse))
            return NewtonOutcome::Singular;
        double largest = 0;
        for (int i = 0; i < 3; ++i) {
            double correction = 0;
            for (int k = 0; k < 3; ++k)
                correction += inverse[i][k] * sys.residual[k];
            u[i] -= correction;
            largest = std::max(largest, std::abs(correction));
        }
        for (double value : u)
            if (!(std::abs(value) < kRunawayLimit))
                return NewtonOutcome::NoConvergence;
        if (largest < kCorrectionTolerance)
            return NewtonOutcome::Converged;
    }
    return NewtonOutcome::NoConvergence;
}

}  // namespace trovana
