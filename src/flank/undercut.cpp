#include "flank/undercut.h"

#include "flank/backlash_share.h"
#include "flank/trochoid.h"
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
constexpr double kGapTolerance = 1e-10;  // mm
// Beyond this the bracket is as narrow as doubles allow.
constexpr int kMaxBisections = 200;
// All scans of one search together; a scan that crawls with an ever finer
// step ends the search like a point inside the base circle.
constexpr int kMaxEvaluations = 50000;
constexpr double kInsideBaseCircleLift = 0.001;  // mm above db

// The tool and the involute of one gear as the trochoid search sees them.
struct UndercutTool {
    double d, db, z, rof;
    double uc, vc;  // crest rounding centre, modules, rolling-line frame
    double sn, st;  // tooth thickness on the reference circle, mm
    double mn, beta, cosBeta, alfat;
};

UndercutTool undercutTool(const GearPairState& s, Gear gear)
{
    const bool pinion = gear == Gear::Pinion;
    UndercutTool t{};
    t.d = pinion ? s.d1 : s.d2;
    t.db = pinion ? s.db1 : s.db2;
    t.z = pinion ? s.z1 : s.z2;
    t.rof = pinion ? s.rof1 : s.rof2;
    const double haP = pinion ? s.haP01 : s.haP02;
    const double x = pinion ? s.x1 : s.x2;
    const double tanAlfan = std::tan(s.alfan);
    const double cosAlfan = std::cos(s.alfan);
    const CrestRounding crest = crestRoundingCentre(s.alfan, haP, t.rof, x);
    t.uc = crest.u;
    t.vc = crest.v;
    t.sn = s.mn * (kPi / 2 + 2 * x * tanAlfan);
    // Only a reground involute loses thickness against the tool; a widened
    // cutter moves the trochoid with it and the crossing stays where it is.
    if (s.regrindInvolute && s.backlashDirect)
        t.sn -= backlashShare(s, gear) / cosAlfan;
    t.mn = s.mn;
    t.beta = s.beta;
    t.cosBeta = std::cos(s.beta);
    t.st = t.sn / t.cosBeta;
    t.alfat = s.alfat;
    return t;
}

TrochoidPoint trochoidPoint(const UndercutTool& t, Reporter& reporter, double a)
{
    TrochoidPoint p;
    const CrestPoint point
        = crestTrochoidPoint({t.uc, t.vc, t.rof}, a, tanChecked(a, reporter), t.mn, t.cosBeta, t.d);
    p.x = point.x;
    p.y = point.y;
    p.radius = std::sqrt(p.x * p.x + p.y * p.y);
    if (t.db / 2 > p.radius) {
        p.insideBaseCircle = true;
        return p;
    }
    // The involute point at the same radius, from its roll parameter.
    const double ratio = p.radius / (t.db / 2);
    const double nu = std::tan(t.alfat) + t.sn / (t.mn * t.z) - std::sqrt(ratio * ratio - 1);
    const double lInv = std::cos(t.alfat) * (t.st - t.d * nu) / 2;
    const double xInv = t.d / 2 * std::sin(nu) + lInv * std::cos(nu - t.alfat);
    p.gap = p.x - xInv;
    return p;
}

double searchFormDiameter(const UndercutTool& tool, Reporter& reporter)
{
    const double failed = tool.db + kInsideBaseCircleLift;
    int evaluations = 0;
    const auto at = [&](double a) {
        ++evaluations;
        return trochoidPoint(tool, reporter, a);
    };

    for (int restart = 0; restart <= kMaxRestarts; ++restart) {
        const double start = kStartAngle - restart * kStartAngleStep;
        double h = kScanStep;
        double t = start;
        double r = start + h;
        bool bisecting = false;
        int bisections = 0;
        TrochoidPoint pt = at(t);
        TrochoidPoint pr = at(r);
        for (;;) {
            if (pt.insideBaseCircle || pr.insideBaseCircle || evaluations > kMaxEvaluations)
                return failed;
            if (std::abs(pr.gap) < kGapTolerance)
                return 2 * pr.radius;
            if (std::abs(pr.gap) < h)
                h /= 5;  // closing in on a crossing: a finer scan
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
                r = r + h;
                if (r > kScanEnd)
                    break;
                pr = at(r);
                continue;
            }
            pr = at(r);
            if (pr.insideBaseCircle)
                return failed;
            if (std::abs(pr.gap) < kGapTolerance || ++bisections > kMaxBisections)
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
            dFf = g.db + 1e-11;
        if (g.df + 1e-5 > dFf)
            dFf = g.df + 0.1 * s.mn;
        g.dFf = dFf;
        // The pressure angle belongs to the form diameter as finally lifted.
        g.alfaFf = arccosChecked(g.db / g.dFf, reporter);
        return;
    }
    // The straight flank ends on the line of action at the distance l from
    // the point of tangency with the base circle (l >= 0 when x >= xmin).
    const double sinAlfat = std::sin(s.alfat);
    const double l = g.db / 2 * (sinAlfat / std::cos(s.alfat)) - (g.haFlank - g.x) * s.mn / sinAlfat;
    g.dFf = 2 * std::sqrt(g.db / 2 * (g.db / 2) + l * l);
    g.dFfRack = g.dFf;
    g.alfaFfGen = arccosChecked(g.db / g.dFf, reporter);
}

}  // namespace

TrochoidPoint trochoidGap(const GearPairState& s, Reporter& reporter, Gear gear, double a)
{
    return trochoidPoint(undercutTool(s, gear), reporter, a);
}

double undercutFormDiameter(GearPairState& s, Reporter& reporter, Gear gear)
{
    double& dFf = gear == Gear::Pinion ? s.dFf1 : s.dFf2;
    dFf = 0;
    dFf = searchFormDiameter(undercutTool(s, gear), reporter);
    return dFf;
}

void computeUndercut(GearPairState& s, Reporter& reporter)
{
    const double hollow = 1 - std::sin(s.alfan);
    s.haFlank01 = s.haP01 - hollow * s.rof1;
    s.haFlank02 = s.haP02 - hollow * s.rof2;
    s.haFlank01mm = s.haFlank01 * s.mn;
    s.haFlank02mm = s.haFlank02 * s.mn;

    // The straight flank reaches below the interference point of the line
    // of action (at depth (z/2) sin^2 alfat / cos beta) when x < xmin.
    const double sinAlfat = std::sin(s.alfat);
    const double interference = sinAlfat * sinAlfat / (2 * std::cos(s.beta));
    s.xmin1 = s.haFlank01 - s.z1 * interference;
    s.xmin2 = s.haFlank02 - s.z2 * interference;
    if (s.xmin1 > s.x1)
        s.undercut1 = true;
    if (s.xmin2 > s.x2)
        s.undercut2 = true;
    if (s.gearKind == 2)
        s.undercut2 = false;

    formDiameter(s, reporter, Gear::Pinion,
                 {s.x1, s.db1, s.df1, s.undercut1, s.dFf1, s.alfaFf1, s.dFfRack1, s.alfaFfGen1, s.haFlank01});
    // An internal wheel is cut by the shaper cutter, which finds its own form diameter.
    if (s.gearKind == 2)
        return;
    formDiameter(s, reporter, Gear::Wheel,
                 {s.x2, s.db2, s.df2, s.undercut2, s.dFf2, s.alfaFf2, s.dFfRack2, s.alfaFfGen2, s.haFlank02});
}

}  // namespace trovana
