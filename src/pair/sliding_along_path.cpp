#include "pair/sliding_along_path.h"

#include "model/gear_pair_state.h"

#include <algorithm>
#include <cmath>

namespace trovana {

namespace {

// Radii of curvature below this [mm] count as the base tangency point
// itself: the sliding there is unbounded and a quotient of it would only
// show rounding.
constexpr double kLeastCurvatureRadius = 1e-9;

std::optional<double> slidingOf(double rhoOwn, double rhoMate, double ratio)
{
    if (!(rhoOwn > kLeastCurvatureRadius) || !(rhoMate >= 0))
        return std::nullopt;
    const double zeta = 1 - ratio * rhoMate / rhoOwn;
    if (!std::isfinite(zeta))
        return std::nullopt;
    return zeta;
}

}  // namespace

std::optional<ContactPathPoints> contactPathPoints(const PairDesign& design, const PairResults& results)
{
    if (degeneratePair(design))
        return std::nullopt;
    const GearResult& pinion = results.gear(Gear::Pinion);
    const GearResult& wheel = results.gear(Gear::Wheel);
    const double alpha = results.mesh.alfawtActual;
    ContactPathPoints p;
    p.internal = design.internal();
    p.pbt = results.pair.pbt;
    p.c = std::sin(alpha) * pinion.dw / 2;
    const double t1t2 = std::sin(alpha) * std::fabs(results.mesh.a);
    p.t2 = p.internal ? -t1t2 : t1t2;
    p.a = p.c - results.path.gApproach;
    p.e = p.c + results.path.gRecess;
    p.b = p.e - p.pbt;
    p.d = p.a + p.pbt;
    const bool finite = std::isfinite(p.a) && std::isfinite(p.e) && std::isfinite(p.t2) && std::isfinite(p.pbt)
        && std::isfinite(p.c) && pinion.db > 0 && std::fabs(wheel.db) > 0;
    if (!finite || !(p.a < p.e) || p.a < 0 || (!p.internal && p.e > p.t2))
        return std::nullopt;
    return p;
}

SlidingAtPoint specificSlidingAt(const ContactPathPoints& points, double fromT1)
{
    // rho2 is measured from T2: T1T2 - Y for an external pair, Y + |T1T2|
    // for an internal one; both are t2 - Y with t2 signed, up to the sign.
    const double rho1 = fromT1;
    const double rho2 = std::fabs(points.t2 - fromT1);
    // omega2 / omega1 = rb1 / rb2, and rb1 / rb2 = T1C / T2C on the line of
    // action: the pitch point is where both flanks roll without sliding.
    const double t2c = std::fabs(points.t2 - points.c);
    SlidingAtPoint s;
    s.fromT1 = fromT1;
    if (!(points.c > 0) || !(t2c > 0))
        return s;
    const double omega21 = points.c / t2c;
    s.zeta[Gear::Pinion] = slidingOf(rho1, rho2, omega21);
    s.zeta[Gear::Wheel] = slidingOf(rho2, rho1, 1 / omega21);
    return s;
}

FlankEndSliding specificSlidingAtFlankEnds(const ContactPathPoints& points)
{
    const SlidingAtPoint atA = specificSlidingAt(points, points.a);
    const SlidingAtPoint atE = specificSlidingAt(points, points.e);
    FlankEndSliding f;
    f.atActiveRoot[Gear::Pinion] = atA.zeta[Gear::Pinion];
    f.atActiveTip[Gear::Pinion] = atE.zeta[Gear::Pinion];
    f.atActiveRoot[Gear::Wheel] = atE.zeta[Gear::Wheel];
    f.atActiveTip[Gear::Wheel] = atA.zeta[Gear::Wheel];
    return f;
}

std::vector<SlidingAtPoint> specificSlidingCurve(const ContactPathPoints& points, int count)
{
    const int n = std::clamp(count, 2, 10000);
    std::vector<SlidingAtPoint> curve;
    curve.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        curve.push_back(specificSlidingAt(points, i == n - 1 ? points.e : points.a + t * (points.e - points.a)));
    }
    return curve;
}

}  // namespace trovana
