#include "model/involute.h"

#include "model/pair_design.h"
#include "model/pair_results.h"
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

double criticalAmcSum(const PairDesign& design)
{
    // The transverse angle of the rack and helix angles as they are now: a
    // field that changes either is checked before any recompute forms alfat.
    const double alfat = std::atan(std::tan(design.alfan) / std::cos(design.beta));
    return criticalAmcSum(design.gear(Gear::Pinion).z + design.gear(Gear::Wheel).z, alfat, design.alfan);
}

bool amcSumPasses(const PairDesign& design, MeshResult& mesh)
{
    mesh.xlim = criticalAmcSum(design);
    const double sum = design.gear(Gear::Pinion).x + design.gear(Gear::Wheel).x;
    if (design.internal())
        return sum < mesh.xlim + kSumTolerance;
    return sum > mesh.xlim - kSumTolerance;
}

namespace {

// The critical sums x1 + x2 of the pair and x0 + x2 of the shaper cutter
// and the wheel, with the checked tangents.
struct CriticalSums {
    double xlim = 0;
    double x0lim = 0;
};

CriticalSums criticalSums(const PairDesign& design, const PairGeometry& pair, Reporter& reporter)
{
    const double tanAlfat = tanChecked(pair.alfat, reporter);
    const double tanAlfan = tanChecked(design.alfan, reporter);
    const double z2 = design.gear(Gear::Wheel).z;
    return { -(design.gear(Gear::Pinion).z + z2) / 2 * (tanAlfat - pair.alfat) / tanAlfan,
        -(design.cutter.z0 + z2) / 2 * (tanAlfat - pair.alfat) / tanAlfan };
}

// Checks x1 + x2 (and for an internal pair x0 + x2) against the critical
// sums. A refused sum is shown once: its flag in `warnings` is set with
// the message and cleared once the sum passes.
bool sumsPass(const PairDesign& design, const CriticalSums& sums, MeshResult& warnings, Reporter& reporter)
{
    const std::string xlimText = formatLimit(sums.xlim, 7, 5);
    const std::string x0limText = formatFixed(sums.x0lim, 7, 5);
    const double x2 = design.gear(Gear::Wheel).x;
    const double sum = design.gear(Gear::Pinion).x + x2;

    if (!design.internal()) {
        if (sum <= sums.xlim - kSumTolerance) {
            if (!warnings.xlimWarned) {
                warnings.xlimWarned = true;
                reporter.error("Sum of Addendum Modification Coefficients x1+x2 is smaller than critical "
                               + xlimText);
            }
            return false;
        }
        warnings.xlimWarned = false;
        return true;
    }
    if (sum >= sums.xlim + kSumTolerance) {
        if (!warnings.xlimWarnedInternal) {
            warnings.xlimWarnedInternal = true;
            reporter.error("Sum of Addendum Modification Coefficients x1+x2 is greater than critical " + xlimText);
        }
        return false;
    }
    warnings.xlimWarnedInternal = false;
    if (design.cutter.x0 + x2 >= sums.x0lim + kSumTolerance) {
        if (!warnings.x0limWarned) {
            warnings.x0limWarned = true;
            reporter.error("Sum of Addendum Modification Coefficients (manufacturing) x0+x2 is greater "
                           "than critical - negative manufacturing pressure angle "
                + x0limText);
        } else {
            reporter.request({ RequestKind::FocusSumField, 0, {} });
        }
        return false;
    }
    warnings.x0limWarned = false;
    return true;
}

// The root of tan alpha - alpha = target in [0, 1.5] rad, stored in
// `angle`; "Impossible gearing parameters" when there is none.
bool involuteRoot(Reporter& reporter, double target, double& angle)
{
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

}  // namespace

bool solveInvolute(const PairDesign& design, const PairGeometry& pair, MeshResult& mesh, Reporter& reporter,
    double target, double& angle)
{
    const CriticalSums sums = criticalSums(design, pair, reporter);
    mesh.xlim = sums.xlim;
    mesh.x0lim = sums.x0lim;
    return sumsPass(design, sums, mesh, reporter) && involuteRoot(reporter, target, angle);
}

bool solveInvoluteUnrecorded(const PairDesign& design, const PairGeometry& pair, const MeshResult& mesh,
    Reporter& reporter, double target, double& angle)
{
    // The flags are those of the record; what the checks would change in
    // them is dropped with the copy.
    MeshResult warnings = mesh;
    return sumsPass(design, criticalSums(design, pair, reporter), warnings, reporter)
        && involuteRoot(reporter, target, angle);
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
