#include "flank/undercut.h"

#include "flank/backlash_share.h"
#include "flank/trochoid.h"
#include "model/angle_steps.h"
#include "model/numeric.h"

#include <cmath>

namespace trovana {

namespace {

// The search scans the rounding angle upwards from the start angle in steps
// of 0.001 rad (finer near the crossing), halves the bracket once the gap
// changes sign, and lowers the start by 0.01 rad when it reaches 1.5 rad
// without a crossing. Fourteen restarts bring the start down to 0.01 rad,
// the last positive one: below it the rack point runs off towards infinity
// (its distance to the rolling line is V / sin a).
constexpr double kStartAngle = 0.15;
constexpr double kStartAngleStep = 0.01;
constexpr int kMaxRestarts = 14;
constexpr double kScanStep = 0.001;
constexpr double kScanEnd = 1.5;
// Lengths in modules, so that a gear and its scaled copy are searched
// alike: the gap tolerance is 1e-10 mm and the lift above the base circle
// 0.001 mm at the module of 4 mm.
constexpr double kGapTolerance = 2.5e-11;
constexpr double kInsideBaseCircleLift = 2.5e-4;
// While scanning, a gap smaller than the step (in modules per radian)
// means a crossing is near: the scan goes on with a fifth of the step.
constexpr double kFinerScanGap = 0.25;
// Beyond this the bracket is as narrow as doubles allow.
constexpr int kMaxBisections = 200;
// A form circle found below the base circle is put 1e-11 mm above it, one
// that does not clear the root circle by 1e-5 mm goes 0.1 module above the
// root circle (in modules: the same at 4 mm).
constexpr double kBelowBaseCircleLift = 2.5e-12;
constexpr double kAboveRootCircle = 2.5e-6;
constexpr double kRootLift = 0.1;
// All scans of one search together; a scan that crawls with an ever finer
// step ends the search like a point inside the base circle.
constexpr int kMaxEvaluations = 50000;

// The tool and the involute of one gear as the trochoid search sees them,
// with what every point of the search shares worked out once.
struct UndercutTool {
    double d, db, z, rof;
    double uc, vc;  // crest rounding centre, modules, rolling-line frame
    double sn, st;  // tooth thickness on the reference circle, mm
    double mn, cosBeta, alfat;
    double cosAlfat, sinAlfat;
    double involuteStart;  // tan alfat + sn / (mn z): roll parameter on the base circle
};

UndercutTool undercutTool(const GearPairState& s, Gear gear)
{
    const bool pinion = gear == Gear::Pinion;
    UndercutTool t{};
    t.d = pinion ? s.results.gear(Gear::Pinion).d : s.results.gear(Gear::Wheel).d;
    t.db = pinion ? s.results.gear(Gear::Pinion).db : s.results.gear(Gear::Wheel).db;
    t.z = pinion ? s.design.gear(Gear::Pinion).z : s.design.gear(Gear::Wheel).z;
    t.rof = pinion ? s.design.gear(Gear::Pinion).rof : s.design.gear(Gear::Wheel).rof;
    const double haP = pinion ? s.design.gear(Gear::Pinion).haP0 : s.design.gear(Gear::Wheel).haP0;
    const double x = pinion ? s.design.gear(Gear::Pinion).x : s.design.gear(Gear::Wheel).x;
    const double tanAlfan = std::tan(s.design.alfan);
    const double cosAlfan = std::cos(s.design.alfan);
    const CrestRounding crest = crestRoundingCentre(s.design.alfan, haP, t.rof, x);
    t.uc = crest.u;
    t.vc = crest.v;
    t.sn = s.design.mn * (kPi / 2 + 2 * x * tanAlfan);
    // Only a reground involute loses thickness against the tool; a widened
    // cutter moves the trochoid with it and the crossing stays where it is.
    if ((s.design.backlash.technology == ThinningTechnology::Regrinding) && (s.design.backlash.method == BacklashMethod::Direct))
        t.sn -= backlashShare(s, gear) / cosAlfan;
    t.mn = s.design.mn;
    t.cosBeta = std::cos(s.design.beta);
    t.st = t.sn / t.cosBeta;
    t.alfat = s.results.pair.alfat;
    t.cosAlfat = std::cos(s.results.pair.alfat);
    t.sinAlfat = std::sin(s.results.pair.alfat);
    t.involuteStart = std::tan(s.results.pair.alfat) + t.sn / (t.mn * t.z);
    return t;
}

// The trochoid point and its gap to the involute, given the point.
TrochoidPoint withGap(const UndercutTool& t, const CrestPoint& point)
{
    TrochoidPoint p;
    p.x = point.x;
    p.y = point.y;
    p.radius = std::sqrt(p.x * p.x + p.y * p.y);
    if (t.db / 2 > p.radius) {
        p.insideBaseCircle = true;
        return p;
    }
    // The involute point at the same radius, from its roll parameter.
    const double ratio = p.radius / (t.db / 2);
    const double nu = t.involuteStart - std::sqrt(ratio * ratio - 1);
    const double lInv = t.cosAlfat * (t.st - t.d * nu) / 2;
    const double sinNu = std::sin(nu);
    const double cosNu = std::cos(nu);
    const double xInv = t.d / 2 * sinNu + lInv * (cosNu * t.cosAlfat + sinNu * t.sinAlfat);
    p.gap = p.x - xInv;
    return p;
}

CrestTrochoid toolTrochoid(const UndercutTool& t)
{
    return CrestTrochoid({t.uc, t.vc, t.rof}, t.mn, t.cosBeta, t.d);
}

// The scan and the bisection stay between 0.01 and 1.5 rad, where the
// checked tangent of the rounding angle never refuses; the points come
// from the sine and cosine directly.
double searchFormDiameter(const UndercutTool& tool)
{
    const double failed = tool.db + kInsideBaseCircleLift * tool.mn;
    const double tolerance = kGapTolerance * tool.mn;
    const CrestTrochoid trochoid = toolTrochoid(tool);
    int evaluations = 0;
    const auto at = [&](double a) {
        ++evaluations;
        return withGap(tool, trochoid.at(a));
    };
    const auto atStep = [&](const AngleSteps& a) {
        ++evaluations;
        return withGap(tool, trochoid.at(a.sin(), a.cos()));
    };

    for (int restart = 0; restart <= kMaxRestarts; ++restart) {
        const double start = kStartAngle - restart * kStartAngleStep;
        double h = kScanStep;
        double t = start;
        // The scan's angles are evenly spaced until the step is refined.
        AngleSteps scan(start, h);
        TrochoidPoint pt = atStep(scan);
        scan.next();
        double r = scan.angle();
        TrochoidPoint pr = atStep(scan);
        bool bisecting = false;
        int bisections = 0;
        for (;;) {
            if (pt.insideBaseCircle || pr.insideBaseCircle || evaluations > kMaxEvaluations)
                return failed;
            if (std::abs(pr.gap) < tolerance)
                return 2 * pr.radius;
            if (!bisecting && std::abs(pr.gap) < kFinerScanGap * h * tool.mn) {
                // Closing in on a crossing: a finer scan from here.
                h /= 5;
                scan = AngleSteps(r, h);
            }
            if (nonNegative(pt.gap) != nonNegative(pr.gap)) {
                r = (t + r) / 2;
                bisecting = true;
            } else if (bisecting) {
                const double previous = t;
                t = r;
                pt = pr;
                r = r + (r - previous) / 2;
            } else {
                t = r;
                pt = pr;
                scan.next();
                r = scan.angle();
                if (r > kScanEnd)
                    break;
                pr = atStep(scan);
                continue;
            }
            pr = at(r);
            if (pr.insideBaseCircle)
                return failed;
            if (std::abs(pr.gap) < tolerance || ++bisections > kMaxBisections)
                return 2 * pr.radius;
        }
    }
    return failed;
}

// The fields of one gear that the undercut writes.
struct UndercutFields {
    double x, db, df;
    bool undercut;
    double& dFf;
    double& alfaFf;
    double& dFfRack;
    double& alfaFfGen;
    double haFlank;
};

void formDiameter(GearPairState& s, Reporter& reporter, Gear gear, const UndercutFields& g)
{
    if (g.undercut) {
        double dFf = undercutFormDiameter(s, reporter, gear);
        if (dFf < g.db)
            dFf = g.db + kBelowBaseCircleLift * s.design.mn;
        if (g.df + kAboveRootCircle * s.design.mn > dFf)
            dFf = g.df + kRootLift * s.design.mn;
        g.dFf = dFf;
        // The pressure angle belongs to the form diameter as finally lifted;
        // the involute generated from there has it too. The straight flank
        // of an undercut gear generates the involute down to the base
        // circle, where the rounding then cuts it off higher up.
        g.alfaFf = arccosChecked(g.db / g.dFf, reporter);
        g.alfaFfGen = g.alfaFf;
        g.dFfRack = g.db;
        return;
    }
    // The straight flank ends on the line of action at the distance l from
    // the point of tangency with the base circle (l >= 0 when x >= xmin).
    const double sinAlfat = std::sin(s.results.pair.alfat);
    const double l = g.db / 2 * (sinAlfat / std::cos(s.results.pair.alfat)) - (g.haFlank - g.x) * s.design.mn / sinAlfat;
    g.dFf = 2 * std::sqrt(g.db / 2 * (g.db / 2) + l * l);
    g.dFfRack = g.dFf;
    g.alfaFfGen = arccosChecked(g.db / g.dFf, reporter);
}

}  // namespace

TrochoidPoint trochoidGap(const GearPairState& s, Reporter& reporter, Gear gear, double a)
{
    const UndercutTool tool = undercutTool(s, gear);
    // The checked tangent has its say on a = pi/2.
    tanChecked(a, reporter);
    return withGap(tool, toolTrochoid(tool).at(a));
}

double undercutFormDiameter(GearPairState& s, Reporter&, Gear gear)
{
    double& dFf = gear == Gear::Pinion ? s.results.gear(Gear::Pinion).dFf : s.results.gear(Gear::Wheel).dFf;
    dFf = searchFormDiameter(undercutTool(s, gear));
    return dFf;
}

void undercutLimits(GearPairState& s)
{
    const double hollow = 1 - std::sin(s.design.alfan);
    s.results.gear(Gear::Pinion).haFlank0 = s.design.gear(Gear::Pinion).haP0 - hollow * s.design.gear(Gear::Pinion).rof;
    s.results.gear(Gear::Wheel).haFlank0 = s.design.gear(Gear::Wheel).haP0 - hollow * s.design.gear(Gear::Wheel).rof;
    s.results.gear(Gear::Pinion).haFlank0mm = s.results.gear(Gear::Pinion).haFlank0 * s.design.mn;
    s.results.gear(Gear::Wheel).haFlank0mm = s.results.gear(Gear::Wheel).haFlank0 * s.design.mn;

    // The straight flank reaches below the interference point of the line
    // of action (at depth (z/2) sin^2 alfat / cos beta) when x < xmin.
    const double sinAlfat = std::sin(s.results.pair.alfat);
    const double interference = sinAlfat * sinAlfat / (2 * std::cos(s.design.beta));
    s.results.gear(Gear::Pinion).xmin = s.results.gear(Gear::Pinion).haFlank0 - s.design.gear(Gear::Pinion).z * interference;
    s.results.gear(Gear::Wheel).xmin = s.results.gear(Gear::Wheel).haFlank0 - s.design.gear(Gear::Wheel).z * interference;
    if (s.results.gear(Gear::Pinion).xmin > s.design.gear(Gear::Pinion).x)
        s.results.gear(Gear::Pinion).undercut = true;
    if (s.results.gear(Gear::Wheel).xmin > s.design.gear(Gear::Wheel).x)
        s.results.gear(Gear::Wheel).undercut = true;
    if (s.design.kind == GearKind::Internal)
        s.results.gear(Gear::Wheel).undercut = false;
}

void computeUndercut(GearPairState& s, Reporter& reporter)
{
    undercutLimits(s);
    formDiameter(s, reporter, Gear::Pinion,
                 {s.design.gear(Gear::Pinion).x, s.results.gear(Gear::Pinion).db, s.results.gear(Gear::Pinion).df, s.results.gear(Gear::Pinion).undercut, s.results.gear(Gear::Pinion).dFf, s.results.gear(Gear::Pinion).alfaFf, s.results.gear(Gear::Pinion).dFfRack, s.results.gear(Gear::Pinion).alfaFfGen, s.results.gear(Gear::Pinion).haFlank0});
    // An internal wheel is cut by the shaper cutter, which finds its own form diameter.
    if (s.design.kind == GearKind::Internal)
        return;
    formDiameter(s, reporter, Gear::Wheel,
                 {s.design.gear(Gear::Wheel).x, s.results.gear(Gear::Wheel).db, s.results.gear(Gear::Wheel).df, s.results.gear(Gear::Wheel).undercut, s.results.gear(Gear::Wheel).dFf, s.results.gear(Gear::Wheel).alfaFf, s.results.gear(Gear::Wheel).dFfRack, s.results.gear(Gear::Wheel).alfaFfGen, s.results.gear(Gear::Wheel).haFlank0});
}

}  // namespace trovana
