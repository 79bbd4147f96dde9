#include "flank/protuberance.h"

#include "flank/backlash_share.h"
#include "flank/chamfer.h"
#include "flank/flank_curves.h"
#include "flank/newton.h"
#include "flank/trochoid.h"
#include "flank/undercut.h"
#include "model/angle_steps.h"
#include "model/number_format.h"
#include "model/numeric.h"
#include "model/pair_design.h"
#include "model/pair_results.h"
#include "model/reporter.h"

#include <array>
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
// Far steeper [modules per rad] than the gap runs on any smooth piece of the
// trochoid above the smallest angle (its point moves by at most some 1e4
// modules per rad there).
constexpr double kSteepestGap = 1e9;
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

void showAngleText(Reporter& reporter, Gear gear, std::string text)
{
    reporter.request({ RequestKind::SetProtuberanceAngle, gearNumber(gear), std::move(text) });
}

void noSolution(Reporter& reporter, Gear gear, ProtuberanceResult& out)
{
    out.impossible = true;
    showAngleText(reporter, gear, "No solution");
}

}  // namespace

void computeProtuberanceThickness(const PairDesign& design, PerGear<GearResult>& gears)
{
    // The protuberance flank is a rack flank of angle alfaprP0 shifted by
    // x + xpr.
    for (Gear g : kBothGears) {
        GearResult& out = gears[g];
        out.snP = kPi / 2 + 2 * (design.gear(g).x + out.protuberance.xpr) * std::tan(out.protuberance.alfaprP0);
        out.stP = out.snP / std::cos(design.beta);
        out.stPmm = out.stP * design.mn;
    }
}

double protuberanceCentreAbscissa(const PairDesign& design, Gear gear, Reporter& reporter)
{
    const RackTool& tool = design.gear(gear).tool;
    const double tanAlfan = tanChecked(design.alfan, reporter);
    const double sinAlfan = std::sin(design.alfan);
    const double cosAlfan = std::cos(design.alfan);
    // The centre lies at the depth toolHa - rho, rho - prP / mn inside the
    // main flank line (measured normal to it), so that the rounding stands
    // prP out of that line; the terms are grouped from P1 down.
    return (kPi / 4 - tanAlfan * tool.hFaP0) + tool.prP0 / design.mn / cosAlfan - tanAlfan * (tool.haP0 - tool.hFaP0)
        + tanAlfan * (1 - sinAlfan) * tool.rhoaP0 - cosAlfan * tool.rhoaP0;
}

void protuberanceGeometry(const PairDesign& design, Gear gear, ProtuberanceResult& out, Reporter& reporter)
{
    const RackTool& tool = design.gear(gear).tool;
    const double tanAlfan = tanChecked(design.alfan, reporter);
    const double uC = protuberanceCentreAbscissa(design, gear, reporter);
    if (uC < 0) {
        noSolution(reporter, gear, out);
        return;
    }
    // P1, where the protuberance flank leaves the main flank, and the
    // tangent from it to the rounding on its outer side.
    const double rho = tool.rhoaP0;
    const double dP = kPi / 4 - tanAlfan * tool.hFaP0;
    const double v = tool.haP0 - tool.hFaP0 - rho;
    const double distance = std::sqrt(v * v + (dP - uC) * (dP - uC));
    if (distance == 0 || rho / distance > 1) {  // P1 inside the rounding
        noSolution(reporter, gear, out);
        return;
    }
    const double tangentAngle = arcsinChecked(rho / distance, reporter);
    const double theta = v != 0 ? std::atan((dP - uC) / v) : kPi / 2;
    out.alfaprP0 = theta - tangentAngle;
    // A flank at 0 rad would put its datum line at infinity.
    if (out.alfaprP0 <= 0) {
        noSolution(reporter, gear, out);
        return;
    }
    showAngleText(reporter, gear, formatFixed(out.alfaprP0 * 180 / kPi, 7, 4));
    reporter.request({ RequestKind::RefreshAngleDisplays, gearNumber(gear), {} });
    if (out.alfaprP0 >= design.alfan) {
        out.impossible = true;
        return;
    }
    // The protuberance flank's own datum line, where its half width is pi/4.
    out.xpr = (tanAlfan / tanChecked(out.alfaprP0, reporter) - 1) * tool.hFaP0;
    out.haPpr = tool.haP0 + out.xpr;
    out.impossible = false;
}

namespace {

// The protuberance flank of one gear: its transverse angle, the base
// circle of its involute and where its straight part ends (haFlank0 and
// xmin of that flank, in place of the main flank's).
void protuberanceFlank(const PairDesign& design, Gear gear, GearResult& out)
{
    const GearDesign& gearDesign = design.gear(gear);
    ProtuberanceResult& protuberance = out.protuberance;
    // An impossible protuberance has no flank: its limits stay those of the
    // last possible one rather than follow an angle that means nothing.
    if (gearDesign.tool.protuberanceOn && protuberance.impossible)
        return;
    protuberance.alfaprt = std::atan(std::tan(protuberance.alfaprP0) / std::cos(design.beta));
    protuberance.dbpr = std::cos(protuberance.alfaprt) * out.d;
    // End of the straight protuberance flank, from its own datum line.
    out.haFlank0 = protuberance.haPpr - (1 - std::sin(protuberance.alfaprP0)) * gearDesign.tool.rhoaP0;
    out.haFlank0mm = out.haFlank0 * design.mn;
    const double sinAlfaprt = std::sin(protuberance.alfaprt);
    out.xmin = out.haFlank0 - gearDesign.z * sinAlfaprt * sinAlfaprt / (2 * std::cos(design.beta));
}

// Where the protuberance involute of one gear begins: dFfpr.
void protuberanceStart(const PairDesign& design, Gear gear, PairResults& results, Reporter& reporter)
{
    const GearDesign& gearDesign = design.gear(gear);
    GearResult& out = results.gear(gear);
    ProtuberanceResult& protuberance = out.protuberance;
    // An impossible protuberance has no flank to generate anything; the
    // recompute stops before its form diameter is needed.
    if (!gearDesign.tool.protuberanceOn || protuberance.impossible || !cutByRackTool(design, gear))
        return;
    const double shift = gearDesign.x + protuberance.xpr;
    if (shift < out.xmin) {
        // Undercut: the envelope of the crest rounding cuts the protuberance
        // involute; the rounding takes over from the flank at alfaprt.
        NewtonVector u = newtonStartValues(std::abs(out.xmin - shift));
        u[1] = envelopeAngleAtRadius(design, results, gear, u[0]);
        const bool solved = newtonSolve(design, results, reporter, gear, u) == NewtonOutcome::Converged;
        protuberance.dFfpr = solved ? u[0] * protuberance.dbpr : protuberance.dbpr;
        return;
    }
    // The flank end, hP below the rolling line, on the line of action.
    const double hP = out.haFlank0mm - shift * design.mn;
    const double along = hP / std::tan(protuberance.alfaprt);
    const double radial = out.d / 2 - hP;
    protuberance.dFfpr = 2 * std::sqrt(along * along + radial * radial);
}

}  // namespace

void protuberanceLimits(const PairDesign& design, PairResults& results, Reporter& reporter)
{
    results.pair.pt = results.pair.mt * kPi;
    results.pair.pbt = std::cos(results.pair.alfat) * results.pair.pt;
    for (Gear g : kBothGears)
        protuberanceFlank(design, g, results.gear(g));
    for (Gear g : kBothGears)
        protuberanceStart(design, g, results, reporter);
}

ProtuberanceTrochoid protuberanceTrochoid(
    const PairDesign& design, const PairResults& results, Gear gear, double lowerDiameter)
{
    const GearDesign& gearDesign = design.gear(gear);
    const GearResult& gearResult = results.gear(gear);
    const ProtuberanceResult& protuberance = gearResult.protuberance;
    const double x = gearDesign.x;
    const double tanAlfan = std::tan(design.alfan);
    const double cosAlfan = std::cos(design.alfan);

    ProtuberanceTrochoid t{};
    t.d = gearResult.d;
    t.db = gearResult.db;
    t.mn = design.mn;
    t.cosBeta = std::cos(design.beta);
    const double alfaT = std::atan(tanAlfan / t.cosBeta);
    t.invAlfat = std::tan(alfaT) - alfaT;
    t.sn = design.mn * (kPi / 2 + 2 * x * tanAlfan);
    t.rho = gearDesign.tool.rhoaP0;
    const CrestRounding crest
        = crestRoundingCentre(protuberance.alfaprP0, protuberance.haPpr, t.rho, protuberance.xpr + x);
    t.uc = crest.u;
    t.vc = crest.v;
    t.lower = lowerDiameter;
    if (design.backlash.method == BacklashMethod::Direct) {
        // Both technologies thin the involute; only a widened cutter also
        // moves the crest rounding that cuts the fillet.
        const double thinning = backlashShare(design.backlash, gear) / cosAlfan;
        t.sn -= thinning;
        if (design.backlash.technology != ThinningTechnology::Regrinding)
            t.uc -= thinning / 2 / design.mn;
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

double protuberanceTrochoidDiameter(
    const PairDesign& design, const PairResults& results, Reporter& reporter, Gear gear, double lowerDiameter)
{
    const ProtuberanceTrochoid t = protuberanceTrochoid(design, results, gear, lowerDiameter);
    const CrestTrochoid trochoid = crestTrochoid(t);
    const double tolerance = kGapTolerance * t.mn;
    ProtuberanceGap last;
    // The refinement asks again for the gaps at the ends of its bracket;
    // the last few points are kept (the same angle gives the same point).
    struct Known {
        double angle = -1;
        ProtuberanceGap gap;
    };
    std::array<Known, 4> known;
    std::size_t nextKnown = 0;
    const auto gap = [&](double a) {
        for (const Known& k : known) {
            if (k.angle == a) {  // exact: the very angle asked before
                last = k.gap;
                return last.gap;
            }
        }
        last = gapAt(t, reporter, trochoid.at(a));
        // A point that had something to report is asked afresh.
        if (!(last.diameter > t.lower && t.db > last.diameter)) {
            known[nextKnown] = {a, last};
            nextKnown = (nextKnown + 1) % known.size();
        }
        return last.gap;
    };

    // Scan down from the deepest point of the rounding (a = pi/2) for a
    // sign change of the gap, at evenly spaced angles.
    const double alfaT = std::atan(std::tan(design.alfan) / t.cosBeta);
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
        // Both ends further from 0 than the gap can change over the bracket
        // on a smooth piece of the trochoid: the sign changes in a jump (the
        // trochoid passing the gear centre's level or the lower diameter),
        // which the halving would pin down to the last bit and give up on.
        if (std::min(std::abs(gap(lo)), std::abs(gap(hi))) > kSteepestGap * t.mn * (hi - lo))
            return 0;
    }
    return lo > kSmallestAngle ? last.diameter : 0;
}

namespace {

// The root form diameter of the main involute of a gear with a
// protuberance, dFf, where the protuberance involute or the trochoid of
// its crest rounding meets it; the flag of a protuberance involute of its
// own and alfaFfGen with it.
void formDiameter(const PairDesign& design, PairResults& results, Gear gear, Reporter& reporter)
{
    const GearDesign& gearDesign = design.gear(gear);
    GearResult& out = results.gear(gear);
    const ProtuberanceResult& protuberance = out.protuberance;
    const double x = gearDesign.x;
    const double z = gearDesign.z;
    const double db = out.db;
    const double dbpr = protuberance.dbpr;
    out.protuberance.involute = false;
    // Thicknesses of the protuberance involute (A) and of the main involute
    // (B) on the base circle of the protuberance involute.
    double a = dbpr
        * ((kPi + 4 * (x + protuberance.xpr) * std::tan(protuberance.alfaprP0)) / (2 * z) + inv(protuberance.alfaprt));
    const double l = arccosChecked(db / dbpr, reporter);
    double b = dbpr * ((kPi + 4 * x * std::tan(design.alfan)) / (2 * z) + results.pair.invAlfat - inv(l));
    // With "To weaken by regrinding of an involute" only the main involute is thinned.
    const double share = dbpr * backlashHalfAngle(design, gear, out.d);
    b -= share;
    if (design.backlash.technology != ThinningTechnology::Regrinding)
        a -= share;

    bool found = false;
    if (b > a) {
        // The main involute is still the thicker one there, so the two cross above.
        const double crossing = involuteIntersection(db, dbpr, inv(l) + ((b - a) / 2) / (dbpr / 2));
        if (crossing > protuberance.dFfpr) {
            out.dFf = crossing;
            out.protuberance.involute = true;
            found = true;
        }
    }
    if (!found) {
        const double lower = out.undercut ? db : out.dFfRack;
        const double trochoid = protuberanceTrochoidDiameter(design, results, reporter, gear, lower);
        if (trochoid != 0) {
            out.dFf = trochoid;
        } else {
            out.dFf = db;
            if (out.df + kAboveRootCircle * design.mn > out.dFf)
                out.dFf = out.df + kRootLift * design.mn;
        }
        if (trochoid > out.dFf)
            out.dFf = trochoid;
    }
    if (!out.undercut && out.dFf < out.dFfRack)
        out.dFf = out.dFfRack;
    out.alfaFfGen = arccosChecked(db / out.dFf, reporter);
}

}  // namespace

void protuberanceFormDiameter(const PairDesign& design, PairResults& results, Reporter& reporter)
{
    const auto cutsProtuberance
        = [&](Gear g) { return design.gear(g).tool.protuberanceOn && cutByRackTool(design, g); };
    if (!cutsProtuberance(Gear::Pinion) && !cutsProtuberance(Gear::Wheel))
        return;
    // Once for both gears, with the protuberance angle of this run; then the
    // main flank's limits are put back. The undercut's form diameters of
    // this pair are known already and do not change with the protuberance.
    protuberanceLimits(design, results, reporter);
    undercutLimits(design, results, results.gears);
    for (Gear g : kBothGears) {
        if (cutsProtuberance(g))
            formDiameter(design, results, g, reporter);
    }
}

}  // namespace trovana
