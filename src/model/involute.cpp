#include "model/involute.h"

#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "model/numeric.h"
#include "model/reporter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace trovana {

namespace {

constexpr double kSumTolerance = 1e-5;

// Bound on the bisection of one bracketed root of the involute equation.
// 60 halvings take the 0.1 rad bracket below the 1e-11 tolerance; the bound
// only matters when f cannot fall below 1e-11 at the root in doubles, and
// then the bracketed value is the root as closely as doubles allow.
constexpr int kMaxBisections = 200;

}  // namespace

double criticalAmcSum(double zSum, double alfat, double alfan)
{
    return -zSum / 2 * (std::tan(alfat) - alfat) / std::tan(alfan);
}

void criticalAmcSum(GearPairState& s)
{
    // The transverse angle of the rack and helix angles as they are now: a
    // field that changes either is checked before any recompute forms alfat.
    const double alfat = std::atan(std::tan(s.design.alfan) / std::cos(s.design.beta));
    s.results.mesh.xlim = criticalAmcSum(s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z, alfat, s.design.alfan);
}

bool amcSumPasses(GearPairState& s)
{
    criticalAmcSum(s);
    const double sum = s.design.gear(Gear::Pinion).x + s.design.gear(Gear::Wheel).x;
    if (s.design.kind == GearKind::Internal)
        return sum < s.results.mesh.xlim + kSumTolerance;
    return sum > s.results.mesh.xlim - kSumTolerance;
}

bool solveInvolute(GearPairState& s, Reporter& reporter, double target, double& angle)
{
    const double tanAlfat = tanChecked(s.results.pair.alfat, reporter);
    const double tanAlfan = tanChecked(s.design.alfan, reporter);
    s.results.mesh.xlim = -(s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z) / 2 * (tanAlfat - s.results.pair.alfat) / tanAlfan;
    s.results.mesh.x0lim = -(s.design.cutter.z0 + s.design.gear(Gear::Wheel).z) / 2 * (tanAlfat - s.results.pair.alfat) / tanAlfan;
    const std::string xlimText = formatFixed(s.results.mesh.xlim, 7, 5);
    const std::string x0limText = formatFixed(s.results.mesh.x0lim, 7, 5);
    const double sum = s.design.gear(Gear::Pinion).x + s.design.gear(Gear::Wheel).x;

    if (s.design.kind != GearKind::Internal) {
        if (sum <= s.results.mesh.xlim - kSumTolerance) {
            if (!s.results.mesh.xlimWarned) {
                s.results.mesh.xlimWarned = true;
                reporter.error("Sum of Addendum Modification Coefficients x1+x2 is smaller than critical "
                               + xlimText);
            }
            return false;
        }
        s.results.mesh.xlimWarned = false;
    } else {
        if (sum >= s.results.mesh.xlim + kSumTolerance) {
            if (!s.results.mesh.xlimWarnedInternal) {
                s.results.mesh.xlimWarnedInternal = true;
                reporter.error("Sum of Addendum Modification Coefficients x1+x2 is greater than critical "
                               + xlimText);
            }
            return false;
        }
        s.results.mesh.xlimWarnedInternal = false;
        if (s.design.cutter.x0 + s.design.gear(Gear::Wheel).x >= s.results.mesh.x0lim + kSumTolerance) {
            if (!s.results.mesh.x0limWarned) {
                s.results.mesh.x0limWarned = true;
                reporter.error("Sum of Addendum Modification Coefficients (manufacturing) x0+x2 is greater "
                               "than critical - negative manufacturing pressure angle "
                               + x0limText);
            } else {
                reporter.request({RequestKind::FocusSumField, 0, {}});
            }
            return false;
        }
        s.results.mesh.x0limWarned = false;
    }

    // Scan [0, 1.5] rad in steps of 0.1 for a sign change of
    // f = tan a - a - target, halve the bracket down to 1e-11, then go on
    // scanning; the involute rises on this interval, so there is at most one root.
    const auto f = [target](double alpha) { return std::sin(alpha) / std::cos(alpha) - alpha - target; };
    constexpr double kLimit = 1.5;
    constexpr double kStep = 0.1;
    constexpr double kTolerance = 1e-11;
    double lower = 0;
    double upper = lower + kStep;
    bool bisecting = false;
    bool found = false;
    int bisections = 0;
    for (;;) {
        const bool lowerPositive = f(lower) >= 0;
        const bool upperPositive = f(upper) >= 0;
        if (lowerPositive != upperPositive) {
            upper = (lower + upper) / 2;
            bisecting = true;
            ++bisections;
        } else if (bisecting) {
            const double previous = lower;
            lower = upper;
            upper = upper + (upper - previous) / 2;
            ++bisections;
        } else {
            lower = upper;
            upper = upper + kStep;
            // Fifteen steps of 0.1 add up to a little more than 1.5: the
            // last bracket, up to 1.5 rad, is still searched.
            if (upper <= kLimit + 1e-9)
                continue;
            if (!found)
                reporter.error("Impossible gearing parameters");
            return found;
        }
        const bool converged = std::abs(lower - upper) < kTolerance && std::abs(f(upper)) < kTolerance;
        if (converged || bisections >= kMaxBisections) {
            angle = upper;
            found = true;
            // The scan goes on after a root, but not past 1.5 rad: beyond it
            // the pole of the tangent at pi/2 looks like a sign change.
            lower = upper + 0.001;
            if (lower >= kLimit)
                return true;
            upper = std::min(lower + kStep, kLimit);
            bisecting = false;
            bisections = 0;
        }
    }
}

double involuteDifference(double rbA, double rbB, double r)
{
    if (rbA == rbB)
        return 0;
    // Cosines and sines of both pressure angles, and pB - pA from the
    // difference of the radii, which is exact for close radii.
    const double pA = rbA / r;
    const double pB = rbB / r;
    const double sA = std::sqrt((r - rbA) * (r + rbA)) / r;
    const double sB = std::sqrt((r - rbB) * (r + rbB)) / r;
    const double dp = (rbB - rbA) / r;
    // delta = alfaA - alfaB from its sine and cosine; sA pB - sB pA is
    // (pB^2 - pA^2) / (sA pB + sB pA).
    const double sinDelta = dp * (pA + pB) / (sA * pB + sB * pA);
    const double cosDelta = pA * pB + sA * sB;
    const double delta = std::atan2(sinDelta, cosDelta);
    // tan alfaA - tan alfaB = sin delta / (pA pB); less delta that is
    // (sin delta - delta + delta (1 - pA pB)) / (pA pB), where
    // 1 - pA pB = (sA^2 + sB^2 + (pA - pB)^2) / 2 has no cancellation.
    const double oneLessProduct = (sA * sA + sB * sB + dp * dp) / 2;
    // sin delta - delta by its series where the two nearly cancel.
    const double d2 = delta * delta;
    const double sineLessAngle
        = std::abs(delta) < 1e-2 ? -delta * d2 / 6 * (1 - d2 / 20 * (1 - d2 / 42)) : sinDelta - delta;
    return (sineLessAngle + delta * oneLessProduct) / (pA * pB);
}

}  // namespace trovana
