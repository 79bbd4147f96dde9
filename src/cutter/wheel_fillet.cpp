#include "cutter/wheel_fillet.h"

#include "cutter/shaper_cutter.h"
#include "model/pair_design.h"
#include "model/pair_results.h"
#include "model/involute.h"
#include "model/numeric.h"
#include "model/thinning.h"
#include "model/tooth_points.h"

#include <cmath>
#include <cstddef>

namespace trovana {

namespace {

std::size_t filletCount(const PairDesign& design)
{
    return segmentPointCount(design.drawing.filletPoints, ProfileSegment<200>::capacity);
}

// Index of the involute point on dFf2, where the fillet joins the involute.
std::size_t involuteStartIndex(const PairDesign& design)
{
    return segmentPointCount(design.drawing.involutePoints, ProfileSegment<200>::capacity) - 1;
}

void keepFillet(const PairDesign& design, ToothProfile& p)
{
    p.keptWheelFillet = p.fillet;
    p.wheelFilletKept = true;
    // The point count may change before the kept fillet is drawn again:
    // the points beyond it repeat the last one, the involute start.
    const std::size_t n = filletCount(design);
    for (std::size_t k = n; k < p.keptWheelFillet.capacity; ++k)
        p.keptWheelFillet.setPoint(k, p.fillet.xRight[n - 1], p.fillet.yRight[n - 1]);
}

void restoreFillet(const PairDesign& design, ToothProfile& p)
{
    if (p.wheelFilletKept) {
        p.fillet = p.keptWheelFillet;
        return;
    }
    const std::size_t j = involuteStartIndex(design);
    for (std::size_t k = 0; k < filletCount(design); ++k)
        p.fillet.setPoint(k, p.involute.xRight[j], p.involute.yRight[j]);
}

}  // namespace

void generateWheelFillet(const PairDesign& design, const PairResults& results, Reporter& reporter, ToothProfile& p)
{
    if (design.cutter.rhoA0 <= 0)
        generateSharpTipFillet(design, results, p);
    else
        generateRoundedTipFillet(design, results, reporter, p);
    // A widened cutter turns the whole outline; a reground involute was
    // thinned when it was generated.
    if (design.backlash.jn > 0 && design.backlash.technology != ThinningTechnology::Regrinding) {
        thinInvolute(design, results.backlash, Gear::Wheel, p);
        thinFillet(design, results.backlash, Gear::Wheel, p);
    }
}

ProfilePoint SharpTipPath::at(double phi) const
{
    const double psi = (1 + u0) * phi - thetaGen0;
    return {a0 * std::sin(phi) - da0 / 2 * std::sin(psi), -(a0 * std::cos(phi) - da0 / 2 * std::cos(psi))};
}

SharpTipPath sharpTipPath(const CutterResult& cutter)
{
    // The corner starts on the line of centres at its deepest point and ends
    // where it crosses the manufacturing line of action: the cutter turns by
    // alfaa0 - alfaw0 in between, the wheel by that over u0.
    return { cutter.a0, cutter.da0, cutter.u0, cutter.thetaGen0, (cutter.alfaa0 - cutter.alfaw0) / cutter.u0 };
}

void generateSharpTipFillet(const PairDesign& design, const PairResults& results, ToothProfile& p)
{
    const std::size_t n = filletCount(design);
    const std::size_t j = involuteStartIndex(design);
    const double jx = p.involute.xRight[j];
    const double jy = p.involute.yRight[j];
    const BacklashDesign& backlash = design.backlash;
    const bool trimmed = backlash.jn > 0 && backlash.method == BacklashMethod::Direct;
    const bool regrinding = backlash.technology == ThinningTechnology::Regrinding;

    const SharpTipPath path = sharpTipPath(results.cutter);
    const double step = path.turnSpan / static_cast<double>(n - 1);
    const double phiStart = path.startTurn();
    RegroundFilletCut regroundCut({jx, jy}, n, CutPoints::FromFirstCrossingOn);
    for (std::size_t i = 0; i < n; ++i) {
        ProfilePoint point = path.at(phiStart + static_cast<double>(i) * step);
        // The fillet runs from the root circle inwards to the involute start.
        const bool past = std::abs(jy) > std::abs(point.y);
        if (trimmed && !regrinding && past) {
            point = {jx, jy};
        } else if (trimmed && regrinding) {
            const ProfilePoint previous = p.fillet.point(i > 0 ? i - 1 : 0);
            point = regroundCut.place(i, point, i > 0 ? &previous : nullptr, past);
        }
        p.fillet.setPoint(i, point.x, point.y);
    }
}

std::optional<RoundedTipEnvelope> RoundedTipEnvelope::roll(
    const PairDesign& design, const PairResults& results, Reporter& reporter)
{
    if (!cutterSumsAdmissible(design, results.mesh))
        return std::nullopt;
    RoundedTipEnvelope e;
    e.m_reporter = &reporter;
    const double rho = results.cutter.rhoA0mm;
    const double x0 = design.cutter.x0;

    // The normal section of a helical pair is rolled on the virtual spur
    // gears; the cutter keeps its addendum.
    const VirtualSpurGears virtualGears = virtualSpurGears(design, results);
    const double zn0 = virtualGears.zn0;
    const double zn2 = virtualGears.zn2;
    const double dan0 = virtualGears.dan0;
    const double dbn0 = virtualGears.dbn0;
    const double dbn2 = virtualGears.dbn2;

    // The rounding centre, the point where the rounding meets the cutter
    // involute and the base point of that involute's normal lie on one
    // tangent of the base circle.
    const double dcn = dan0 - 2 * rho;
    const double alfaCn = arccosChecked(dbn0 / dcn, reporter);
    const double tangentPart = dbn0 / 2 * tanChecked(alfaCn, reporter) + rho;
    const double dFn = 2 * std::sqrt(tangentPart * tangentPart + dbn0 * dbn0 / 4);
    const double alfaFn = arccosChecked(dbn0 / dFn, reporter);

    const double tanAlfan = tanChecked(design.alfan, reporter);
    const double psiF
        = (kPi + 4 * x0 * tanAlfan) / (2 * zn0) + tanAlfan - design.alfan - tanChecked(alfaFn, reporter) + alfaFn;
    const double psiTip = psiF + alfaCn - alfaFn;

    // The virtual manufacturing mesh; the generation of the fillet keeps no
    // record of its critical sums.
    double alfaW = 0;
    const double target = tanAlfan * 2 * (x0 + design.gear(Gear::Wheel).x) / (zn0 + zn2) + tanAlfan - design.alfan;
    if (!solveInvoluteUnrecorded(design, results.pair, results.mesh, reporter, target, alfaW))
        return std::nullopt;
    e.m_rho = rho;
    e.m_dcn = dcn;
    e.m_dn2 = virtualGears.dn2;
    e.m_d2 = results.gear(Gear::Wheel).d;
    e.m_u0 = results.cutter.u0;
    e.m_aw0 = (dbn0 + dbn2) / (2 * std::cos(alfaW));
    e.m_dw0 = dbn0 / std::cos(alfaW);
    e.m_tau0 = kPi / zn0 - psiTip;
    e.m_span = alfaFn - alfaW + psiTip - psiF;
    // The distance of the rounding centre from the pitch point counts
    // negative while the centre lies inside the working pitch circle
    // (dcn <= dw0 exactly when the span is not positive).
    e.m_side = (e.m_dw0 > dFn || e.m_span <= 0) ? -1.0 : 1.0;
    e.m_tanBeta = std::tan(design.beta);
    return e;
}

ProfilePoint RoundedTipEnvelope::at(double t) const
{
    Reporter& reporter = *m_reporter;
    const double rho = m_rho;
    const double dcn = m_dcn;
    const double dw0 = m_dw0;
    const double aw0 = m_aw0;
    // The contact normal passes through the pitch point P, the rounding
    // centre and the generating point Q. Law of cosines in its half-angle
    // form, which stays non-negative when the two radii are nearly equal.
    const double halfT = std::sin(t / 2);
    const double radiusGap = (dw0 - dcn) / 2;
    const double a = m_side * std::sqrt(radiusGap * radiusGap + dw0 * dcn * halfT * halfT);
    const double b = a != 0 ? arcsinChecked(std::sin(t) * dcn / 2 / a, reporter) : 0;
    const double pq = a + rho;
    const double c = std::sqrt(pq * pq + dw0 * dw0 / 4 - std::cos(kPi - b) * pq * dw0);
    const double d = c != 0 ? arcsinChecked(std::sin(kPi - b) * pq / c, reporter) : 0;
    const double phi2 = -(t + m_tau0) / m_u0;
    const double f = d - phi2;
    const double x = -c * std::sin(f) - aw0 * std::sin(phi2);
    const double y = c * std::cos(f) - aw0 * std::cos(phi2);

    // Back to the transverse section of the real wheel: the same distance
    // from the reference circle, the angle scaled by the helix.
    const double dv = -2 * std::sqrt(x * x + y * y);
    const double thetaV = std::atan2(x, y);
    const double dReal = dv - m_dn2 + m_d2;
    const double betaD = std::atan(m_tanBeta * dReal / m_d2);
    const double thetaT = dv * thetaV / (std::cos(betaD) * dReal);
    return {-dReal / 2 * std::sin(thetaT), -dReal / 2 * std::cos(thetaT)};
}

void generateRoundedTipFillet(const PairDesign& design, const PairResults& results, Reporter& reporter, ToothProfile& p)
{
    const std::optional<RoundedTipEnvelope> envelope = RoundedTipEnvelope::roll(design, results, reporter);
    if (!envelope) {
        restoreFillet(design, p);
        return;
    }
    const std::size_t n = filletCount(design);
    const double delta = envelope->span() / static_cast<double>(n - 1);
    for (std::size_t i = 0; i < n; ++i) {
        // t: the cutter turned from the position with the rounding centre on
        // the line of centres.
        const ProfilePoint point = envelope->at(static_cast<double>(i) * delta);
        p.fillet.setPoint(i, point.x, point.y);
    }
    const double df2 = results.gear(Gear::Wheel).df;
    const double z2 = design.gear(Gear::Wheel).z;
    if (design.cutter.fullRoundTip)
        p.fillet.setPoint(0, df2 / 2 * std::sin(kPi / z2), -df2 / 2 * std::cos(kPi / z2));
    if (design.beta > 0)
        correctHelicalFillet(design, results, p);
    keepFillet(design, p);
}

HelicalFilletStretch helicalFilletStretch(const PairDesign& design, const PairResults& results, ProfilePoint last)
{
    // The involute start: the tooth thickness on dFf2 is the pitch there less
    // the space width, an external tooth of the factor pi/2 - 2 x2 tan alfan.
    const GearDesign& wheelDesign = design.gear(Gear::Wheel);
    const GearResult& wheel = results.gear(Gear::Wheel);
    const double dFf = wheel.dFf;
    const double alfaF = arccos(wheel.db / dFf);
    const double space = std::abs(dFf)
        * ((kPi - 4 * wheelDesign.x * tan(design.alfan)) / (2 * std::abs(wheelDesign.z)) + results.pair.invAlfat
            - tan(alfaF) + alfaF);
    const double thickness = kPi * dFf / wheelDesign.z - space;
    const double theta = -thickness / dFf;
    HelicalFilletStretch stretch;
    stretch.target = { -dFf / 2 * std::sin(theta), -dFf / 2 * std::cos(theta) };
    stretch.kx = last.x != 0 ? (stretch.target.x - last.x) / last.x : 0;
    stretch.ky = last.y != 0 ? (stretch.target.y - last.y) / last.y : 0;
    return stretch;
}

void correctHelicalFillet(const PairDesign& design, const PairResults& results, ToothProfile& p)
{
    const std::size_t n = filletCount(design);
    const HelicalFilletStretch stretch = helicalFilletStretch(design, results, p.fillet.point(n - 1));
    for (std::size_t i = n - 2; i >= 1; --i) {
        const double share = static_cast<double>(i) / static_cast<double>(n - 1);
        const ProfilePoint q = stretch.apply(p.fillet.point(i), share);
        p.fillet.setPoint(i, q.x, q.y);
    }
    p.fillet.setPoint(n - 1, stretch.target.x, stretch.target.y);
    const double x1 = p.fillet.xRight[0];
    const double df2 = results.gear(Gear::Wheel).df;
    p.fillet.setPoint(0, x1, std::sqrt(df2 * df2 / 4 - x1 * x1));
}

}  // namespace trovana
