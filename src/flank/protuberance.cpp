#include "flank/protuberance.h"

#include "flank/backlash_share.h"
#include "flank/chamfer.h"
#include "flank/newton.h"
#include "flank/trochoid.h"
#include "flank/undercut.h"
#include "model/angle_steps.h"
#include "model/number_format.h"
#include "model/numeric.h"
#include "model/reporter.h"

#include <cmath>
#include <string>
#include <utility>

namespace trovana {

namespace {

// Lengths in modules, so that a gear and its scaled copy are searched
// alike (at the module of 4 mm: 1e6 mm, 1e-10 mm).
constexpr double kThickInvolute = 2.5e5;  // no involute below the lower diameter
constexpr double kGapTolerance = 2.5e-11;
constexpr double kSmallestAngle = 0.01;  // rad: the trochoid scan gives up below it
constexpr int kScanDivisions = 20;
// The scan goes down in steps of (pi/2 - alfat) / 20, which shrink to
// nothing as the helix angle nears 90 degrees: it gives up after this many
// steps as it does below the smallest angle. An ordinary helix needs a few
// dozen.
constexpr int kMaxScanSteps = 2000;
constexpr int kMaxRefinementSteps = 150;
// Each pass of the refinement at least halves the bracket; after this many
// passes it is as narrow as doubles allow and the gap still is not small.
constexpr int kMaxRefinementPasses = 200;
// A root form circle that does not clear the root circle by 1e-5 mm (at the
// module of 4 mm) goes 0.1 module above it.
constexpr double kAboveRootCircle = 2.5e-6;
constexpr double kRootLift = 0.1;

struct ToolFields {
    int gearNumber;
    double toolHa, rho, hFaP, prP;
    double& alfapr;
    double& xpr;
    double& haPpr;
    bool& impossible;
};

ToolFields toolFields(GearPairState& s, Gear gear)
{
    if (gear == Gear::Pinion)
        return {1, s.design.gear(Gear::Pinion).tool.haP0, s.design.gear(Gear::Pinion).tool.rhoaP0, s.design.gear(Gear::Pinion).tool.hFaP0, s.design.gear(Gear::Pinion).tool.prP0,
                s.results.gear(Gear::Pinion).protuberance.alfaprP0, s.results.gear(Gear::Pinion).protuberance.xpr, s.results.gear(Gear::Pinion).protuberance.haPpr, s.results.gear(Gear::Pinion).protuberance.impossible};
    return {2, s.design.gear(Gear::Wheel).tool.haP0, s.design.gear(Gear::Wheel).tool.rhoaP0, s.design.gear(Gear::Wheel).tool.hFaP0, s.design.gear(Gear::Wheel).tool.prP0,
            s.results.gear(Gear::Wheel).protuberance.alfaprP0, s.results.gear(Gear::Wheel).protuberance.xpr, s.results.gear(Gear::Wheel).protuberance.haPpr, s.results.gear(Gear::Wheel).protuberance.impossible};
}

void showAngleText(Reporter& reporter, int gear, std::string text)
{
    reporter.request({RequestKind::SetProtuberanceAngle, gear, std::move(text)});
}

void noSolution(Reporter& reporter, const ToolFields& t)
{
    t.impossible = true;
    showAngleText(reporter, t.gearNumber, "No solution");
}

}  // namespace

void computeProtuberanceThickness(GearPairState& s)
{
    // The protuberance flank is a rack flank of angle alfaprP0i shifted by
    // xi + xpri.
    s.results.gear(Gear::Pinion).snP = kPi / 2 + 2 * (s.design.gear(Gear::Pinion).x + s.results.gear(Gear::Pinion).protuberance.xpr) * std::tan(s.results.gear(Gear::Pinion).protuberance.alfaprP0);
    s.results.gear(Gear::Pinion).stP = s.results.gear(Gear::Pinion).snP / std::cos(s.design.beta);
    s.results.gear(Gear::Pinion).stPmm = s.results.gear(Gear::Pinion).stP * s.design.mn;
    s.results.gear(Gear::Wheel).snP = kPi / 2 + 2 * (s.design.gear(Gear::Wheel).x + s.results.gear(Gear::Wheel).protuberance.xpr) * std::tan(s.results.gear(Gear::Wheel).protuberance.alfaprP0);
    s.results.gear(Gear::Wheel).stP = s.results.gear(Gear::Wheel).snP / std::cos(s.design.beta);
    s.results.gear(Gear::Wheel).stPmm = s.results.gear(Gear::Wheel).stP * s.design.mn;
}

double protuberanceCentreAbscissa(GearPairState& s, Reporter& reporter, Gear gear)
{
    const ToolFields t = toolFields(s, gear);
    const double tanAlfan = tanChecked(s.design.alfan, reporter);
    const double sinAlfan = std::sin(s.design.alfan);
    const double cosAlfan = std::cos(s.design.alfan);
    // The centre lies at the depth toolHa - rho, rho - prP / mn inside the
    // main flank line (measured normal to it), so that the rounding stands
    // prP out of that line; the terms are grouped from P1 down.
    return (kPi / 4 - tanAlfan * t.hFaP) + t.prP / s.design.mn / cosAlfan - tanAlfan * (t.toolHa - t.hFaP)
        + tanAlfan * (1 - sinAlfan) * t.rho - cosAlfan * t.rho;
}

void protuberanceGeometry(GearPairState& s, Reporter& reporter, Gear gear)
{
    const ToolFields t = toolFields(s, gear);
    const double tanAlfan = tanChecked(s.design.alfan, reporter);
    const double uC = protuberanceCentreAbscissa(s, reporter, gear);
    if (uC < 0) {
        noSolution(reporter, t);
        return;
    }
    // P1, where the protuberance flank leaves the main flank, and the
    // tangent from it to the rounding on its outer side.
    const double dP = kPi / 4 - tanAlfan * t.hFaP;
    const double v = t.toolHa - t.hFaP - t.rho;
    const double distance = std::sqrt(v * v + (dP - uC) * (dP - uC));
    if (distance == 0 || t.rho / distance > 1) {  // P1 inside the rounding
        noSolution(reporter, t);
        return;
    }
    const double tangentAngle = arcsinChecked(t.rho / distance, reporter);
    const double theta = v != 0 ? std::atan((dP - uC) / v) : kPi / 2;
    t.alfapr = theta - tangentAngle;
    // A flank at 0 rad would put its datum line at infinity.
    if (t.alfapr <= 0) {
        noSolution(reporter, t);
        return;
    }
    showAngleText(reporter, t.gearNumber, formatFixed(t.alfapr * 180 / kPi, 7, 4));
    reporter.request({RequestKind::RefreshAngleDisplays, t.gearNumber, {}});
    if (t.alfapr >= s.design.alfan) {
        t.impossible = true;
        return;
    }
    // The protuberance flank's own datum line, where its half width is pi/4.
    t.xpr = (tanAlfan / tanChecked(t.alfapr, reporter) - 1) * t.hFaP;
    t.haPpr = t.toolHa + t.xpr;
    t.impossible = false;
}

namespace {

struct LimitFields {
    bool on, impossible, internalWheel;
    double x, z, d, xpr, alfaprP, haPpr, rho;
    double& alfaprt;
    double& dbpr;
    double& haFlank;
    double& haFlankmm;
    double& xmin;
    double& dFfpr;
};

LimitFields limitFields(GearPairState& s, Gear gear)
{
    if (gear == Gear::Pinion)
        return {s.design.gear(Gear::Pinion).tool.protuberanceOn, s.results.gear(Gear::Pinion).protuberance.impossible, false,
                s.design.gear(Gear::Pinion).x, s.design.gear(Gear::Pinion).z, s.results.gear(Gear::Pinion).d, s.results.gear(Gear::Pinion).protuberance.xpr, s.results.gear(Gear::Pinion).protuberance.alfaprP0, s.results.gear(Gear::Pinion).protuberance.haPpr, s.design.gear(Gear::Pinion).tool.rhoaP0,
                s.results.gear(Gear::Pinion).protuberance.alfaprt, s.results.gear(Gear::Pinion).protuberance.dbpr, s.results.gear(Gear::Pinion).haFlank0, s.results.gear(Gear::Pinion).haFlank0mm, s.results.gear(Gear::Pinion).xmin, s.results.gear(Gear::Pinion).protuberance.dFfpr};
    return {s.design.gear(Gear::Wheel).tool.protuberanceOn, s.results.gear(Gear::Wheel).protuberance.impossible, s.design.kind == GearKind::Internal,
            s.design.gear(Gear::Wheel).x, s.design.gear(Gear::Wheel).z, s.results.gear(Gear::Wheel).d, s.results.gear(Gear::Wheel).protuberance.xpr, s.results.gear(Gear::Wheel).protuberance.alfaprP0, s.results.gear(Gear::Wheel).protuberance.haPpr, s.design.gear(Gear::Wheel).tool.rhoaP0,
            s.results.gear(Gear::Wheel).protuberance.alfaprt, s.results.gear(Gear::Wheel).protuberance.dbpr, s.results.gear(Gear::Wheel).haFlank0, s.results.gear(Gear::Wheel).haFlank0mm, s.results.gear(Gear::Wheel).xmin, s.results.gear(Gear::Wheel).protuberance.dFfpr};
}

void protuberanceFlank(const GearPairState& s, const LimitFields& g)
{
    // An impossible protuberance has no flank: its limits stay those of the
    // last possible one rather than follow an angle that means nothing.
    if (g.on && g.impossible)
        return;
    g.alfaprt = std::atan(std::tan(g.alfaprP) / std::cos(s.design.beta));
    g.dbpr = std::cos(g.alfaprt) * g.d;
    // End of the straight protuberance flank, from its own datum line.
    g.haFlank = g.haPpr - (1 - std::sin(g.alfaprP)) * g.rho;
    g.haFlankmm = g.haFlank * s.design.mn;
    const double sinAlfaprt = std::sin(g.alfaprt);
    g.xmin = g.haFlank - g.z * sinAlfaprt * sinAlfaprt / (2 * std::cos(s.design.beta));
}

void protuberanceStart(GearPairState& s, Reporter& reporter, Gear gear, const LimitFields& g)
{
    // An impossible protuberance has no flank to generate anything; the
    // recompute stops before its form diameter is needed.
    if (!g.on || g.impossible || g.internalWheel)
        return;
    const double shift = g.x + g.xpr;
    if (shift < g.xmin) {
        // Undercut: the envelope of the crest rounding cuts the protuberance
        // involute; the rounding takes over from the flank at alfaprt.
        NewtonVector u = newtonStartValues(std::abs(g.xmin - shift));
        u[1] = envelopeAngleAtRadius(s, gear, u[0]);
        const bool solved = newtonSolve(s, reporter, gear, u) == NewtonOutcome::Converged;
        g.dFfpr = solved ? u[0] * g.dbpr : g.dbpr;
        return;
    }
    // The flank end, hP below the rolling line, on the line of action.
    const double hP = g.haFlankmm - shift * s.design.mn;
    const double along = hP / std::tan(g.alfaprt);
    const double radial = g.d / 2 - hP;
    g.dFfpr = 2 * std::sqrt(along * along + radial * radial);
}

}  // namespace

void protuberanceLimits(GearPairState& s, Reporter& reporter)
{
    s.results.pair.pt = s.results.pair.mt * kPi;
    s.results.pair.pbt = std::cos(s.results.pair.alfat) * s.results.pair.pt;
    const LimitFields pinion = limitFields(s, Gear::Pinion);
    const LimitFields wheel = limitFields(s, Gear::Wheel);
    protuberanceFlank(s, pinion);
    protuberanceFlank(s, wheel);
    protuberanceStart(s, reporter, Gear::Pinion, pinion);
    protuberanceStart(s, reporter, Gear::Wheel, wheel);
}

ProtuberanceTrochoid protuberanceTrochoid(const GearPairState& s, Gear gear, double lowerDiameter)
{
    const bool pinion = gear == Gear::Pinion;
    const double x = pinion ? s.design.gear(Gear::Pinion).x : s.design.gear(Gear::Wheel).x;
    const double xpr = pinion ? s.results.gear(Gear::Pinion).protuberance.xpr : s.results.gear(Gear::Wheel).protuberance.xpr;
    const double alfaprP = pinion ? s.results.gear(Gear::Pinion).protuberance.alfaprP0 : s.results.gear(Gear::Wheel).protuberance.alfaprP0;
    const double haPpr = pinion ? s.results.gear(Gear::Pinion).protuberance.haPpr : s.results.gear(Gear::Wheel).protuberance.haPpr;
    const double tanAlfan = std::tan(s.design.alfan);
    const double cosAlfan = std::cos(s.design.alfan);

    ProtuberanceTrochoid t{};
    t.d = pinion ? s.results.gear(Gear::Pinion).d : s.results.gear(Gear::Wheel).d;
    t.db = pinion ? s.results.gear(Gear::Pinion).db : s.results.gear(Gear::Wheel).db;
    t.mn = s.design.mn;
    t.cosBeta = std::cos(s.design.beta);
    const double alfaT = std::atan(tanAlfan / t.cosBeta);
    t.invAlfat = std::tan(alfaT) - alfaT;
    t.sn = s.design.mn * (kPi / 2 + 2 * x * tanAlfan);
    t.rho = pinion ? s.design.gear(Gear::Pinion).tool.rhoaP0 : s.design.gear(Gear::Wheel).tool.rhoaP0;
    const CrestRounding crest = crestRoundingCentre(alfaprP, haPpr, t.rho, xpr + x);
    t.uc = crest.u;
    t.vc = crest.v;
    t.lower = lowerDiameter;
    if ((s.design.backlash.method == BacklashMethod::Direct)) {
        // Both technologies thin the involute; only a widened cutter also
        // moves the crest rounding that cuts the fillet.
        const double thinning = backlashShare(s, gear) / cosAlfan;
        t.sn -= thinning;
        if (!(s.design.backlash.technology == ThinningTechnology::Regrinding))
            t.uc -= thinning / 2 / s.design.mn;
    }
    return t;
}

namespace {

// The gap of the trochoid point `point`.
ProtuberanceGap gapAt(const ProtuberanceTrochoid& t, Reporter& reporter, const CrestPoint& point)
{
    const auto [x, y] = point;
    ProtuberanceGap g;
    g.diameter = 2 * std::sqrt(x * x + y * y);
    // Arc thickness of a tooth bounded by this point and its mirror (a point
    // level with the gear centre counts a quarter turn from the centre line).
    const double polarAngle = y != 0 ? std::atan(x / y) : std::copysign(kPi / 2, x);
    const double trochoidThickness = polarAngle * g.diameter;
    double involuteThickness = kThickInvolute * t.mn;
    if (g.diameter > t.lower) {
        // inv of the pressure angle on this diameter, tan alfaY - alfaY,
        // from the sides of its right triangle.
        double involute = 0;
        if (t.db > g.diameter) {
            arccosChecked(t.db / g.diameter, reporter);  // its message; the angle is then 0
        } else {
            const double leg = std::sqrt((g.diameter - t.db) * (g.diameter + t.db));
            involute = leg / t.db - std::atan2(leg, t.db);
        }
        involuteThickness = (t.sn / t.cosBeta / t.d + t.invAlfat - involute) * g.diameter;
    }
    g.gap = involuteThickness - trochoidThickness;
    return g;
}

CrestTrochoid crestTrochoid(const ProtuberanceTrochoid& t)
{
    return CrestTrochoid({t.uc, t.vc, t.rho}, t.mn, t.cosBeta, t.d);
}

}  // namespace

ProtuberanceGap protuberanceTrochoidGap(const ProtuberanceTrochoid& t, Reporter& reporter, double a)
{
    return gapAt(t, reporter, crestTrochoid(t).at(a));
}

double protuberanceTrochoidDiameter(const GearPairState& s, Reporter& reporter, Gear gear, double lowerDiameter)
{
    const ProtuberanceTrochoid t = protuberanceTrochoid(s, gear, lowerDiameter);
    const CrestTrochoid trochoid = crestTrochoid(t);
    const double tolerance = kGapTolerance * t.mn;
    ProtuberanceGap last;
    const auto gap = [&](double a) {
        last = gapAt(t, reporter, trochoid.at(a));
        return last.gap;
    };

    // Scan down from the deepest point of the rounding (a = pi/2) for a
    // sign change of the gap, at evenly spaced angles.
    const double alfaT = std::atan(std::tan(s.design.alfan) / t.cosBeta);
    const double step = (kPi / 2 - alfaT) / kScanDivisions;
    AngleSteps scan(kPi / 2, -step);
    double hi = kPi / 2;
    const bool hiPositive = nonNegative(gap(hi));
    scan.next();
    double lo = scan.angle();
    for (int steps = 0;; ++steps) {
        last = gapAt(t, reporter, trochoid.at(scan.sin(), scan.cos()));
        if (nonNegative(last.gap) != hiPositive)
            break;
        hi = lo;
        scan.next();
        lo = scan.angle();
        if (lo < kSmallestAngle || steps == kMaxScanSteps)
            return 0;
    }

    // Refine the bracket from both ends by halving. The gap is normally
    // positive at hi (the deepest point lies within the lower diameter, where
    // the involute counts as very thick); the other orientation is refined
    // the same way with the sign turned.
    const double orientation = hiPositive ? 1 : -1;
    const auto oriented = [&](double a) { return orientation * gap(a); };
    double w = lo;
    for (int pass = 0;; ++pass) {
        if (pass >= kMaxRefinementPasses)
            return 0;
        int count = 0;
        while (oriented(lo) < 0) {
            w = lo;
            lo = lo + (hi - lo) / 2;
            if (++count > kMaxRefinementSteps)
                return 0;
        }
        lo = w;
        count = 0;
        while (oriented(hi) > 0) {
            w = hi;
            hi = hi - (hi - lo) / 2;
            if (++count > kMaxRefinementSteps)
                return 0;
        }
        hi = w;
        if (std::abs(gap(lo)) < tolerance)
            break;
    }
    return lo > kSmallestAngle ? last.diameter : 0;
}

namespace {

struct FormFields {
    bool on, undercut;
    double x, z, d, db, df, xpr, alfaprP, alfaprt, dbpr, dFfpr, dFfRack;
    double& dFf;
    bool& protuberanceInvolute;
    double& alfaFfGen;
};

FormFields formFields(GearPairState& s, Gear gear)
{
    if (gear == Gear::Pinion)
        return {s.design.gear(Gear::Pinion).tool.protuberanceOn, s.results.gear(Gear::Pinion).undercut, s.design.gear(Gear::Pinion).x, s.design.gear(Gear::Pinion).z, s.results.gear(Gear::Pinion).d, s.results.gear(Gear::Pinion).db, s.results.gear(Gear::Pinion).df, s.results.gear(Gear::Pinion).protuberance.xpr, s.results.gear(Gear::Pinion).protuberance.alfaprP0,
                s.results.gear(Gear::Pinion).protuberance.alfaprt, s.results.gear(Gear::Pinion).protuberance.dbpr, s.results.gear(Gear::Pinion).protuberance.dFfpr, s.results.gear(Gear::Pinion).dFfRack,
                s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).protuberance.involute, s.results.gear(Gear::Pinion).alfaFfGen};
    return {s.design.gear(Gear::Wheel).tool.protuberanceOn, s.results.gear(Gear::Wheel).undercut, s.design.gear(Gear::Wheel).x, s.design.gear(Gear::Wheel).z, s.results.gear(Gear::Wheel).d, s.results.gear(Gear::Wheel).db, s.results.gear(Gear::Wheel).df, s.results.gear(Gear::Wheel).protuberance.xpr, s.results.gear(Gear::Wheel).protuberance.alfaprP0,
            s.results.gear(Gear::Wheel).protuberance.alfaprt, s.results.gear(Gear::Wheel).protuberance.dbpr, s.results.gear(Gear::Wheel).protuberance.dFfpr, s.results.gear(Gear::Wheel).dFfRack,
            s.results.gear(Gear::Wheel).dFf, s.results.gear(Gear::Wheel).protuberance.involute, s.results.gear(Gear::Wheel).alfaFfGen};
}

void formDiameter(GearPairState& s, Reporter& reporter, Gear gear, const FormFields& g)
{
    g.protuberanceInvolute = false;
    // Thicknesses of the protuberance involute (A) and of the main involute
    // (B) on the base circle of the protuberance involute.
    double a = g.dbpr * ((kPi + 4 * (g.x + g.xpr) * std::tan(g.alfaprP)) / (2 * g.z) + inv(g.alfaprt));
    const double l = arccosChecked(g.db / g.dbpr, reporter);
    double b = g.dbpr * ((kPi + 4 * g.x * std::tan(s.design.alfan)) / (2 * g.z) + s.results.pair.invAlfat - inv(l));
    // With "To weaken by regrinding of an involute" only the main involute is thinned.
    const double share = g.dbpr * backlashHalfAngle(s, gear, g.d);
    b -= share;
    if (!(s.design.backlash.technology == ThinningTechnology::Regrinding))
        a -= share;

    bool found = false;
    if (b > a) {
        // The main involute is still the thicker one there, so the two cross above.
        const double crossing = involuteIntersection(s, reporter, g.db, g.dbpr, inv(l) + ((b - a) / 2) / (g.dbpr / 2));
        if (crossing > g.dFfpr) {
            g.dFf = crossing;
            g.protuberanceInvolute = true;
            found = true;
        }
    }
    if (!found) {
        const double lower = g.undercut ? g.db : g.dFfRack;
        const double trochoid = protuberanceTrochoidDiameter(s, reporter, gear, lower);
        if (trochoid != 0) {
            g.dFf = trochoid;
        } else {
            g.dFf = g.db;
            if (g.df + kAboveRootCircle * s.design.mn > g.dFf)
                g.dFf = g.df + kRootLift * s.design.mn;
        }
        if (trochoid > g.dFf)
            g.dFf = trochoid;
    }
    if (!g.undercut && g.dFf < g.dFfRack)
        g.dFf = g.dFfRack;
    g.alfaFfGen = arccosChecked(g.db / g.dFf, reporter);
}

}  // namespace

void protuberanceFormDiameter(GearPairState& s, Reporter& reporter)
{
    const bool wheel = s.design.gear(Gear::Wheel).tool.protuberanceOn && s.design.kind == GearKind::External;
    if (!s.design.gear(Gear::Pinion).tool.protuberanceOn && !wheel)
        return;
    // Once for both gears, with the protuberance angle of this run; then the
    // main flank's limits are put back. The undercut's form diameters of
    // this pair are known already and do not change with the protuberance.
    protuberanceLimits(s, reporter);
    undercutLimits(s);
    if (s.design.gear(Gear::Pinion).tool.protuberanceOn)
        formDiameter(s, reporter, Gear::Pinion, formFields(s, Gear::Pinion));
    if (wheel)
        formDiameter(s, reporter, Gear::Wheel, formFields(s, Gear::Wheel));
}

}  // namespace trovana
