#include "flank/chamfer.h"

#include "flank/backlash_share.h"
#include "model/gear_pair_state.h"
#include "model/involute.h"
#include "model/numeric.h"

#include <cmath>

namespace trovana {

namespace {

constexpr double kRadiusTolerance = 1e-13;  // mm
// Rounds of two substitutions and an extrapolation; a handful suffice even
// for nearly parallel involutes. When the bound is reached the last radius
// is returned.
constexpr int kMaxRounds = 50;
// Below this step (mm) the extrapolated radius is final.
constexpr double kRadiusResolution = 1e-9;
// An extrapolation farther than this many steps is not trusted.
constexpr double kLargestLeap = 1e6;
// A target this little below zero is rounding in the composed offset of two
// coinciding involutes: their crossing is the start of involute A.
constexpr double kInvoluteRounding = 1e-14;
constexpr int kPolishSteps = 2;
constexpr double kSmallestSlope = 1e-12;
// A polish never moves the root out of the bracket it was found in.
constexpr double kLargestPolish = 1e-9;

// The angle whose involute is `target`. inv 0 = 0 is the one root that the
// bracketing search cannot see (it needs a sign change above 0).
bool angleOfInvolute(GearPairState& s, Reporter& reporter, double target, double& alpha)
{
    if (target <= 0 && target > -kInvoluteRounding) {
        alpha = 0;
        return true;
    }
    if (!solveInvolute(s, reporter, target, alpha))
        return false;
    // The inverse involute brackets its root to 1e-11 rad, which leaves the
    // radius uncertain by some 1e-9 mm: the substitution could neither settle
    // to its tolerance nor be extrapolated. Newton steps on tan a - a
    // (slope tan^2 a) polish the root to double precision.
    for (int step = 0; step < kPolishSteps; ++step) {
        const double slope = std::tan(alpha) * std::tan(alpha);
        if (slope < kSmallestSlope)
            break;
        const double correction = (inv(alpha) - target) / slope;
        if (!(std::abs(correction) < kLargestPolish))
            break;
        alpha -= correction;
    }
    return true;
}

struct ChamferFields {
    Gear gear;
    double x, z, d, db, da;
    double hFfP, alfaKP;
    double& xK;
    double& alfaKt;
    double& dbK;
    double& dFa;
    bool& beyondTip;
};

ChamferFields pinionChamfer(GearPairState& s)
{
    return {Gear::Pinion, s.x1, s.z1, s.d1, s.db1, s.da1, s.hFfP01, s.alfaKP01,
            s.xK1, s.alfaKt1, s.dbK1, s.dFa1, s.chamferBeyondTip1};
}

ChamferFields wheelChamfer(GearPairState& s)
{
    return {Gear::Wheel, s.x2, s.z2, s.d2, s.db2, s.da2, s.hFfP02, s.alfaKP02,
            s.xK2, s.alfaKt2, s.dbK2, s.dFa2, s.chamferBeyondTip2};
}

void chamferInvolute(const GearPairState& s, Reporter& reporter, const ChamferFields& g)
{
    // The chamfering edge leaves the main flank hFfP above the tool datum
    // line; its own datum line, where its half width is pi/4, lies
    // (1 - tan alfan / tan alfaKP) hFfP above that.
    g.xK = (1 - tanChecked(s.alfan, reporter) / tanChecked(g.alfaKP, reporter)) * g.hFfP + g.x;
    g.alfaKt = std::atan(tanChecked(g.alfaKP, reporter) / std::cos(s.beta));
    g.dbK = std::cos(g.alfaKt) * g.d;
}

double chamferThickness(Reporter& reporter, const ChamferFields& g, double d)
{
    const double alfaY = arccosChecked(g.dbK / d, reporter);
    // Half angular thickness on the reference circle of a gear cut by a rack
    // of flank angle alfaKP shifted by xK.
    const double psiK = (kPi + 4 * g.xK * tanChecked(g.alfaKP, reporter)) / (2 * g.z);
    return d * (psiK + inv(g.alfaKt) - inv(alfaY));
}

void tipForm(GearPairState& s, Reporter& reporter, const ChamferFields& g)
{
    double sK = chamferThickness(reporter, g, g.db);
    g.beyondTip = false;
    double sM = g.db * ((kPi + 4 * g.x * std::tan(s.alfan)) / (2 * g.z) + inv(s.alfat));
    // A widened cutter thins the chamfer with the involute; regrinding thins
    // only the involute.
    const double share = g.db * backlashHalfAngle(s, g.gear, g.d);
    sM -= share;
    if (!s.regrindInvolute)
        sK -= share;
    const double alfaK0 = arccosChecked(g.dbK / g.db, reporter);
    const double c = inv(alfaK0) + ((sK - sM) / 2) / (g.db / 2);
    const double crossing = involuteIntersection(s, reporter, g.dbK, g.db, c);
    if (crossing == 0 || crossing >= g.da) {
        g.dFa = g.da;
        g.beyondTip = true;
    } else {
        g.dFa = crossing;
    }
}

}  // namespace

double chamferThickness1(GearPairState& s, Reporter& reporter, double d)
{
    return chamferThickness(reporter, pinionChamfer(s), d);
}

double chamferThickness2(GearPairState& s, Reporter& reporter, double d)
{
    return chamferThickness(reporter, wheelChamfer(s), d);
}

double involuteIntersection(GearPairState& s, Reporter& reporter, double dbA, double dbB, double c)
{
    double alpha = 0;
    if (!angleOfInvolute(s, reporter, c, alpha))
        return 0;
    const auto radiusOfA = [&] { return (dbA / 2) / std::cos(alpha); };
    // One substitution: the radius of involute A whose angle meets the offset
    // plus the involute of B at the radius `from`.
    const auto substitute = [&](double from, double& to) {
        const double alfaB = arccosChecked((dbB / 2) / from, reporter);
        if (!angleOfInvolute(s, reporter, c + tanChecked(alfaB, reporter) - alfaB, alpha))
            return false;
        to = radiusOfA();
        return true;
    };

    // The substitution converges linearly, with the ratio tan alfaB /
    // tan alfaA at the crossing: slowly where the two involutes are nearly
    // parallel (a chamfering edge barely steeper than the flank). Aitken's
    // delta-squared extrapolation of every two substitutions restores a
    // quick convergence. Once the steps are down to the resolution of the
    // radius itself the extrapolation is the answer: further substitutions
    // would only creep towards it.
    double radius = radiusOfA();
    for (int round = 0; round < kMaxRounds; ++round) {
        double first = 0;
        double second = 0;
        if (!substitute(radius, first))
            return 0;
        if (std::abs(radius - first) < kRadiusTolerance)
            return 2 * first;
        if (!substitute(first, second))
            return 0;
        if (std::abs(first - second) < kRadiusTolerance)
            return 2 * second;
        const double step = first - radius;
        const double curvature = second - 2 * first + radius;
        double next = second;
        if (curvature != 0) {
            const double extrapolated = radius - step * step / curvature;
            // It must not leave the circles the involutes start on, nor run
            // off against the direction of the steps.
            const bool admissible = extrapolated >= dbA / 2 && extrapolated >= dbB / 2
                && (extrapolated - second) * step >= 0 && std::abs(extrapolated - second) < kLargestLeap * std::abs(step);
            if (admissible)
                next = extrapolated;
        }
        if (std::abs(step) < kRadiusResolution)
            return 2 * next;
        radius = next;
    }
    return 2 * radius;
}

void chamferTipForm(GearPairState& s, Reporter& reporter)
{
    if (s.chamferOn1)
        tipForm(s, reporter, pinionChamfer(s));
    if (s.chamferOn2 && s.gearKind == 1)
        tipForm(s, reporter, wheelChamfer(s));
}

void prepareChamfer(GearPairState& s, Reporter& reporter)
{
    s.dFa1 = s.da1;
    s.dFa2 = s.da2;
    if (s.chamferOn1)
        chamferInvolute(s, reporter, pinionChamfer(s));
    if (s.chamferOn2)
        chamferInvolute(s, reporter, wheelChamfer(s));
    if (s.chamferOn1 || s.chamferOn2)
        chamferTipForm(s, reporter);
}

}  // namespace trovana
