#include "model/mesh.h"

#include "cutter/shaper_cutter.h"
#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "model/numeric.h"
#include "model/reporter.h"

#include <cmath>
#include <numbers>
#include <string>

namespace trovana {

namespace {

constexpr double kSumTolerance = 1e-5;

// Bound on the bisection of one bracketed root of the involute equation.
// 60 halvings take the 0.1 rad bracket below the 1e-11 tolerance; the bound
// only matters when f cannot fall below 1e-11 at the root in doubles, and
// then the bracketed value is the root as closely as doubles allow.
constexpr int kMaxBisections = 200;

bool z1EqualsMinusZ2(const GearPairState& s) { return s.z1 == -s.z2; }

}  // namespace

double criticalAmcSum(double zSum, double alfat, double alfan)
{
    return -zSum / 2 * (std::tan(alfat) - alfat) / std::tan(alfan);
}

void criticalAmcSum(GearPairState& s)
{
    s.xlim = criticalAmcSum(s.z1 + s.z2, s.alfat, s.alfan);
}

void computePairGeometry(GearPairState& s, Reporter& reporter)
{
    s.alfat = std::atan(std::tan(s.alfan) / std::cos(s.beta));
    s.invAlfat = std::tan(s.alfat) - s.alfat;
    s.betab = arcsin(std::sin(s.beta) * std::cos(s.alfan));

    if (!s.backlashShift)
        solveMesh(s, reporter);

    s.ad = (s.z1 + s.z2) * s.mn / (2 * std::cos(s.beta));
    if (s.a == 0)
        s.a = s.ad;

    s.d1 = s.mn * s.z1 / std::cos(s.beta);
    s.d2 = s.mn * s.z2 / std::cos(s.beta);
    s.db1 = s.d1 * std::cos(s.alfat);
    s.db2 = s.d2 * std::cos(s.alfat);

    if (!z1EqualsMinusZ2(s)) {
        const double phi = s.backlashShift ? s.alfawtShift : s.alfawt;
        s.dw1 = s.db1 / std::cos(phi);
        s.dw2 = s.db2 / std::cos(phi);
    } else {
        s.dw1 = 1e20;
        s.dw2 = -1e20;
        s.alfawt = std::numbers::pi / 2;
    }

    s.xsum = s.backlashDirect ? s.x1 + s.x2 : s.xsumNoBacklash;

    // Each gear is cut as deep as the mating gear's addendum plus the
    // clearance under its tip (haP01 = ha2 + c2, haP02 = ha1 + c1).
    s.df1 = s.d1 - 2 * (s.ha2 + s.c2 - s.x1) * s.mn;
    s.df2 = s.d2 - 2 * (s.ha1 + s.c1 - s.x2) * s.mn;

    s.haFlank01 = (s.ha2 + s.c2) - (1 - std::sin(s.alfan)) * s.rof1;
    s.haFlank02 = (s.ha1 + s.c1) - (1 - std::sin(s.alfan)) * s.rof2;
    s.haFlank01mm = s.haFlank01 * s.mn;
    s.haFlank02mm = s.haFlank02 * s.mn;

    if (s.gearKind == 2) {
        computeCutterBasics(s, reporter);
        // The root of the internal wheel is the circle cut by the cutter's tip.
        s.df2 = 2 * s.a0 - s.da0;
    }

    computeTipDiameters(s);

    const double tanAlfan = std::tan(s.alfan);
    s.sn1 = std::numbers::pi / 2 + 2 * s.x1 * tanAlfan;
    s.st1 = s.sn1 / std::cos(s.beta);
    s.st1mm = s.st1 * s.mn;
    s.sn2 = std::numbers::pi / 2 + 2 * s.x2 * tanAlfan;
    s.st2 = s.sn2 / std::cos(s.beta);
    s.st2mm = s.st2 * s.mn;

    computeProtuberanceThickness(s);
}

void computeProtuberanceThickness(GearPairState& s)
{
    // The protuberance flank is a rack flank of angle alfaprP0i shifted by
    // xi + xpri.
    s.snP1 = std::numbers::pi / 2 + 2 * (s.x1 + s.xpr1) * std::tan(s.alfaprP01);
    s.stP1 = s.snP1 / std::cos(s.beta);
    s.stP1mm = s.stP1 * s.mn;
    s.snP2 = std::numbers::pi / 2 + 2 * (s.x2 + s.xpr2) * std::tan(s.alfaprP02);
    s.stP2 = s.snP2 / std::cos(s.beta);
    s.stP2mm = s.stP2 * s.mn;
}

void computeTipDiameters(GearPairState& s)
{
    // The tips are placed so that each leaves its clearance factor times mn
    // to the root of the mating gear at the zero-backlash centre distance.
    if (s.aw == 0) {
        if (!s.da1Given)
            s.da1 = 2 * (s.ad - s.c1 * s.mn) - s.df2;
        if (!s.da2Given)
            s.da2 = 2 * (s.ad - s.c2 * s.mn) - s.df1;
    } else {
        const double extra = s.backlashExtraAmc ? (s.xsumBacklash - s.xsumNoBacklash) * s.mn : 0;
        if (!s.da1Given)
            s.da1 = 2 * ((s.aw - s.c1 * s.mn) + extra) - s.df2;
        if (!s.da2Given)
            s.da2 = 2 * ((s.aw - s.c2 * s.mn) + extra) - s.df1;
    }
}

void solveMesh(GearPairState& s, Reporter& reporter)
{
    if (s.backlashShift) {
        computePairGeometry(s, reporter);
        return;
    }
    const double sum = s.backlashExtraAmc ? s.xsumNoBacklash : s.x1 + s.x2;
    if (z1EqualsMinusZ2(s)) {
        s.aw = std::sin(s.alfat) * sum * s.mn;
        s.alfawt = std::numbers::pi / 2;
        return;
    }
    const double target = (tanChecked(s.alfat, reporter) - s.alfat)
        + tanChecked(s.alfan, reporter) * 2 * sum / (s.z1 + s.z2);
    solveInvolute(s, reporter, target, s.alfawt);
    s.aw = ((s.z1 + s.z2) * s.mn / 2 / std::cos(s.beta)) * std::cos(s.alfat) / std::cos(s.alfawt);
}

bool solveInvolute(GearPairState& s, Reporter& reporter, double target, double& angle)
{
    const double tanAlfat = tanChecked(s.alfat, reporter);
    const double tanAlfan = tanChecked(s.alfan, reporter);
    s.xlim = -(s.z1 + s.z2) / 2 * (tanAlfat - s.alfat) / tanAlfan;
    s.x0lim = -(s.z0 + s.z2) / 2 * (tanAlfat - s.alfat) / tanAlfan;
    const std::string xlimText = formatFixed(s.xlim, 7, 5);
    const std::string x0limText = formatFixed(s.x0lim, 7, 5);
    const double sum = s.x1 + s.x2;

    if (s.gearKind != 2) {
        if (sum <= s.xlim - kSumTolerance) {
            if (!s.xlimWarned) {
                s.xlimWarned = true;
                reporter.error("Sum of Addendum Modification Coefficients x1+x2 is smaller than critical "
                               + xlimText);
            }
            return false;
        }
        s.xlimWarned = false;
    } else {
        if (sum >= s.xlim + kSumTolerance) {
            if (!s.xlimWarnedInternal) {
                s.xlimWarnedInternal = true;
                reporter.error("Sum of Addendum Modification Coefficients x1+x2 is greater than critical "
                               + xlimText);
            }
            return false;
        }
        s.xlimWarnedInternal = false;
        if (s.x0 + s.x2 >= s.x0lim + kSumTolerance) {
            if (!s.x0limWarned) {
                s.x0limWarned = true;
                reporter.error("Sum of Addendum Modification Coefficients (manufacturing) x0+x2 is greater "
                               "than critical - negative manufacturing pressure angle "
                               + x0limText);
            } else {
                reporter.request({RequestKind::FocusSumField, 0, {}});
            }
            return false;
        }
        s.x0limWarned = false;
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
            if (upper >= kLimit)
                return true;
            lower = upper + 0.001;
            upper = lower + kStep;
            bisecting = false;
            bisections = 0;
        }
    }
}

void computeContactRatio(GearPairState& s)
{
    s.alfaFf1 = arccos(s.db1 / s.dFf1);
    s.alfaFf2 = arccos(s.db2 / s.dFf2);
    const double tanWorking = std::tan(s.alfawtActual);
    const double t = tanWorking * (s.db1 + s.db2);

    // End of contact on the pinion: the pinion diameter that meets the
    // wheel's root form circle, limited by the pinion's tip and form circles.
    double dA1 = std::sqrt(std::pow(t - std::tan(s.alfaFf2) * s.db2, 2) + s.db1 * s.db1);
    if (dA1 > s.da1)
        dA1 = s.da1;
    if (dA1 < s.db1)
        dA1 = s.db1;
    if (dA1 > s.dFa1)
        dA1 = s.dFa1;

    double dA2 = std::copysign(std::sqrt(std::pow(t - std::tan(s.alfaFf1) * s.db1, 2) + s.db2 * s.db2), s.z2);
    if (dA2 > s.da2)
        dA2 = s.da2;
    if (std::abs(dA2) < std::abs(s.db2))
        dA2 = s.db2;
    if (dA2 > s.dFa2)
        dA2 = s.dFa2;

    const double basePitch = std::numbers::pi * s.mn * std::cos(s.alfat) / std::cos(s.beta);
    const double centreTerm = std::sin(s.alfawtActual) * s.a;

    if (s.gearKind != 2) {
        s.epsilonAlfa = 0;
        if (dA1 >= s.db1 && dA2 >= s.db2)
            s.epsilonAlfa = ((std::sqrt(dA1 * dA1 - s.db1 * s.db1) + std::sqrt(dA2 * dA2 - s.db2 * s.db2)) / 2
                             - centreTerm)
                / basePitch;
        // The usable involute of a gear must begin before the interference
        // point of the other on the line of action.
        const double span = std::abs(s.db2) + s.db1;
        const double phi1 = std::atan(tanWorking * span / s.db1);
        const double phi2 = std::atan(tanWorking * span / std::abs(s.db2));
        if (s.alfaFf1 >= phi1 || s.alfaFf2 >= phi2)
            s.epsilonAlfa = 0;
        if (s.epsilonAlfa < 0)
            s.epsilonAlfa = 0;
    } else {
        s.epsilonAlfa = 0;
        if (dA1 >= s.db1 && std::abs(dA2) >= std::abs(s.db2))
            s.epsilonAlfa = ((std::sqrt(dA1 * dA1 - s.db1 * s.db1) - std::sqrt(dA2 * dA2 - s.db2 * s.db2)) / 2
                             - centreTerm)
                / basePitch;
        if ((s.dFf1 + s.dFf2) / 2 >= s.a)
            s.epsilonAlfa = 0;
    }
}

}  // namespace trovana
