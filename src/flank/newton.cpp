#include "flank/newton.h"

#include "flank/trochoid.h"
#include "model/bracketed_root.h"
#include "model/numeric.h"
#include "model/pair_design.h"
#include "model/pair_results.h"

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
// Step [rad] of the central differences of the envelope point along the
// rounding: its error, of the order of the step squared, only slows the
// last rounds down, it does not move the solution.
constexpr double kAngleStep = 1e-6;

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

namespace {

// The protuberance tool's crest rounding and the involute of its flank, as
// the start of an undercut protuberance involute needs them.
struct ProtuberanceStart {
    CrestTrochoid envelope;
    double rb;                // base radius of the protuberance involute [mm]
    double alfaprt;           // transverse protuberance angle
    double halfAngleOnBase;  // half angle of the protuberance involute on its base circle

    // Radius ratio and polar angle (from the tooth centre line) of a point.
    double radius(const CrestPoint& p) const { return std::sqrt(p.x * p.x + p.y * p.y) / rb; }
    static double polar(const CrestPoint& p) { return std::atan2(p.x, p.y); }
};

ProtuberanceStart protuberanceStart(const PairDesign& design, const PairResults& results, Gear gear)
{
    const GearDesign& gearDesign = design.gear(gear);
    const GearResult& gearResult = results.gear(gear);
    const ProtuberanceResult& protuberance = gearResult.protuberance;
    const double x = gearDesign.x;
    const double xpr = protuberance.xpr;
    const double alfaprP = protuberance.alfaprP0;
    const double alfaprt = protuberance.alfaprt;
    // The crest rounding of the protuberance tool, whose datum line lies
    // x + xpr above the rolling line; the rack flank of angle alfaprP
    // shifted by as much gives the involute its thickness.
    return { CrestTrochoid(crestRoundingCentre(alfaprP, protuberance.haPpr, gearDesign.tool.rhoaP0, xpr + x), design.mn,
                 std::cos(design.beta), gearResult.d),
        protuberance.dbpr / 2, alfaprt, (kPi + 4 * (x + xpr) * std::tan(alfaprP)) / (2 * gearDesign.z) + inv(alfaprt) };
}

}  // namespace

double envelopeAngleAtRadius(const PairDesign& design, const PairResults& results, Gear gear, double u0)
{
    const ProtuberanceStart start = protuberanceStart(design, results, gear);
    const auto f = [&](double a) { return start.radius(start.envelope.at(a)) - u0; };
    const double lo = start.alfaprt;
    const double hi = kPi / 2;
    const double fLo = f(lo);
    const double fHi = f(hi);
    // The envelope runs inwards from the flank end to the root.
    if (fLo <= 0)
        return lo;
    if (fHi >= 0)
        return hi;
    return brentRoot(f, lo, hi, fLo, fHi).x;
}

NewtonSystem protuberanceStartSystem(
    const PairDesign& design, const PairResults& results, Reporter& reporter, Gear gear, NewtonVector& u)
{
    NewtonSystem sys;
    if (!(u[1] > 0 && u[1] < kPi))
        return sys;
    if (u[0] < 1)
        u[0] = 1;
    const ProtuberanceStart start = protuberanceStart(design, results, gear);
    const CrestPoint p = start.envelope.at(u[1]);
    const CrestPoint before = start.envelope.at(u[1] - kAngleStep);
    const CrestPoint after = start.envelope.at(u[1] + kAngleStep);

    auto& j = sys.jacobian;
    j[0] = {-1, (start.radius(after) - start.radius(before)) / (2 * kAngleStep), 0};
    j[1] = {0, (start.polar(after) - start.polar(before)) / (2 * kAngleStep), 1};
    j[2] = {std::sqrt(u[0] * u[0] - 1) / u[0], 0, -1};

    const double pressureAngle = arccosChecked(1 / u[0], reporter);
    sys.residual[0] = start.radius(p) - u[0];
    sys.residual[1] = start.polar(p) - (start.halfAngleOnBase - u[2]);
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

NewtonOutcome newtonSolve(
    const PairDesign& design, const PairResults& results, Reporter& reporter, Gear gear, NewtonVector& u)
{
    for (int round = 0; round < kMaxRounds; ++round) {
        const NewtonSystem sys = protuberanceStartSystem(design, results, reporter, gear, u);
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
        // A rounding angle off the rounding has left the solution behind.
        if (!(u[1] > 0 && u[1] < kPi))
            return NewtonOutcome::NoConvergence;
        if (largest < kCorrectionTolerance)
            return NewtonOutcome::Converged;
    }
    return NewtonOutcome::NoConvergence;
}

}  // namespace trovana
