#include "flank/undercut.h"

#include "flank/backlash_share.h"
#include "flank/flank_curves.h"
#include "flank/trochoid.h"
#include "model/angle_steps.h"
#include "model/numeric.h"
#include "model/quiet_stretch.h"
#include "model/pair_design.h"
#include "model/pair_results.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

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

UndercutTool undercutTool(const PairDesign& design, const PairResults& results, Gear gear)
{
    const GearDesign& gearDesign = design.gear(gear);
    const GearResult& gearResult = results.gear(gear);
    const double alfat = results.pair.alfat;
    UndercutTool t{};
    t.d = gearResult.d;
    t.db = gearResult.db;
    t.z = gearDesign.z;
    t.rof = gearDesign.rof;
    const double x = gearDesign.x;
    const double tanAlfan = std::tan(design.alfan);
    const double cosAlfan = std::cos(design.alfan);
    const CrestRounding crest = crestRoundingCentre(design.alfan, gearDesign.haP0, t.rof, x);
    t.uc = crest.u;
    t.vc = crest.v;
    t.sn = design.mn * (kPi / 2 + 2 * x * tanAlfan);
    // Only a reground involute loses thickness against the tool; a widened
    // cutter moves the trochoid with it and the crossing stays where it is.
    if (design.backlash.technology == ThinningTechnology::Regrinding
        && design.backlash.method == BacklashMethod::Direct)
        t.sn -= backlashShare(design.backlash, gear) / cosAlfan;
    t.mn = design.mn;
    t.cosBeta = std::cos(design.beta);
    t.st = t.sn / t.cosBeta;
    t.alfat = alfat;
    t.cosAlfat = std::cos(alfat);
    t.sinAlfat = std::sin(alfat);
    t.involuteStart = std::tan(alfat) + t.sn / (t.mn * t.z);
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

// The scan passes over long quiet stretches of the trochoid: every point
// outside the base circle, its gap on the side of the one before and clear
// of the threshold of a finer step. Near a tangency of the trochoid and the
// involute (a gear a hair below xmin) the step is refined again and again,
// and the plain scan crawls through thousands of such points. A quiet
// stretch is crossed in jumps over the scan's own points (the same angles,
// sines and cosines, lastQuietStep), so the search stops on the very point
// the plain scan stops on.
//
// A point of the scan with its margins: the gap beyond the threshold on the
// side of the stretch, and the radius outside the base circle [mm]; both
// >= 0 exactly when the point is quiet.
struct ScanSample {
    TrochoidPoint p;
    std::array<double, 2> margins{};
};
// Gaps and radii that differ by less than this share of the radius cannot
// be told apart (some units in the last place of the coordinates).
constexpr double kRoundingShare = 64 * std::numeric_limits<double>::epsilon();

// The scan and the bisection stay between 0.01 and 1.5 rad, where the
// checked tangent of the rounding angle never refuses; the points come
// from the sine and cosine directly.
double searchFormDiameter(const UndercutTool& tool, UndercutScan mode)
{
    const double failed = tool.db + kInsideBaseCircleLift * tool.mn;
    const double tolerance = kGapTolerance * tool.mn;
    const CrestTrochoid trochoid = toolTrochoid(tool);
    // The points the plain scan visits, those a jump passes over included.
    long evaluations = 0;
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
        double longestJump = 0;  // [rad]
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
                if (mode == UndercutScan::EveryStep)
                    continue;
                // The quiet points after pr, which the plain scan steps over
                // one by one: the scan goes on from the last of them.
                const bool side = nonNegative(pt.gap);
                const double threshold = std::max(tolerance, kFinerScanGap * h * tool.mn);
                const auto sample = [&](const TrochoidPoint& p) {
                    return ScanSample{p, {(side ? p.gap : -p.gap) - threshold, p.radius - tool.db / 2}};
                };
                const ScanSample now = sample(pr);
                if (!quiet_stretch::quiet(now))
                    continue;
                const long here = scan.count();
                // The last step the scan may take: within its end angle and
                // within the count of evaluations.
                long lastStep = here + (kMaxEvaluations - evaluations);
                if (lastStep > here && scan.angleAt(lastStep) > kScanEnd) {
                    long lo = here;  // within the end
                    while (lastStep - lo > 1) {
                        const long mid = lo + (lastStep - lo) / 2;
                        if (scan.angleAt(mid) > kScanEnd)
                            lastStep = mid;
                        else
                            lo = mid;
                    }
                    lastStep = lo;
                }
                AngleSteps probe = scan;
                const auto sampleAt = [&](long step) {
                    probe.seek(step);
                    return sample(withGap(tool, trochoid.at(probe.sin(), probe.cos())));
                };
                // The stretches of one restart lie on one piece of the
                // trochoid, one after the other: a jump may be twice the
                // longest (in angle) of the stretches before.
                const long firstJump = static_cast<long>(std::min(2 * longestJump / h, 1e15)) + 1;
                const QuietStretch<ScanSample> stretch = quietStretch<ScanSample>(
                    {here - 1, sample(pt)}, {here, now}, lastStep, kRoundingShare * tool.db / 2, firstJump, sampleAt);
                longestJump = std::max(longestJump, static_cast<double>(stretch.longestJump) * h);
                // As the plain scan would stand at the last quiet point, or
                // (the end known) one step on.
                const ScanStep<ScanSample>& at = stretch.ended ? stretch.next : stretch.last;
                if (at.step > here) {
                    scan.seek(at.step);
                    t = scan.angleAt(at.step - 1);
                    r = scan.angle();
                    pt = stretch.last.sample.p;
                    pr = at.sample.p;
                    evaluations += at.step - here;
                }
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

// The root form diameter of one gear and the pressure angles there, into
// `out`; its undercut flag and flank end are those undercutLimits wrote.
UndercutSearches::Tool searchedTool(const UndercutTool& t)
{
    const std::array<double, 14> numbers{t.d, t.db, t.z, t.rof, t.uc, t.vc, t.sn, t.st, t.mn, t.cosBeta, t.alfat,
        t.cosAlfat, t.sinAlfat, t.involuteStart};
    UndercutSearches::Tool bits{};
    for (std::size_t i = 0; i < numbers.size(); ++i)
        bits[i] = std::bit_cast<std::uint64_t>(numbers[i]);
    return bits;
}

double searchedFormDiameter(const UndercutTool& tool, UndercutSearches* searches)
{
    if (!searches)
        return searchFormDiameter(tool, UndercutScan::Jumping);
    const UndercutSearches::Tool key = searchedTool(tool);
    if (const double* kept = searches->find(key))
        return *kept;
    const double dFf = searchFormDiameter(tool, UndercutScan::Jumping);
    searches->keep(key, dFf);
    return dFf;
}

void formDiameter(const PairDesign& design, const PairResults& results, Gear gear, GearResult& out, Reporter& reporter,
    UndercutSearches* searches)
{
    const double mn = design.mn;
    const double db = results.gear(gear).db;
    const double df = results.gear(gear).df;
    if (out.undercut) {
        double dFf = searchedFormDiameter(undercutTool(design, results, gear), searches);
        if (dFf < db)
            dFf = db + kBelowBaseCircleLift * mn;
        if (df + kAboveRootCircle * mn > dFf)
            dFf = df + kRootLift * mn;
        out.dFf = dFf;
        // The pressure angle belongs to the form diameter as finally lifted;
        // the involute generated from there has it too. The straight flank
        // of an undercut gear generates the involute down to the base
        // circle, where the rounding then cuts it off higher up.
        out.alfaFf = arccosChecked(db / out.dFf, reporter);
        out.alfaFfGen = out.alfaFf;
        out.dFfRack = db;
        return;
    }
    // The straight flank ends on the line of action at the distance l from
    // the point of tangency with the base circle (l >= 0 when x >= xmin).
    const double alfat = results.pair.alfat;
    const double sinAlfat = std::sin(alfat);
    const double l = db / 2 * (sinAlfat / std::cos(alfat)) - (out.haFlank0 - design.gear(gear).x) * mn / sinAlfat;
    out.dFf = 2 * std::sqrt(db / 2 * (db / 2) + l * l);
    out.dFfRack = out.dFf;
    out.alfaFfGen = arccosChecked(db / out.dFf, reporter);
}

}  // namespace

TrochoidPoint trochoidGap(const PairDesign& design, const PairResults& results, Reporter& reporter, Gear gear, double a)
{
    const UndercutTool tool = undercutTool(design, results, gear);
    // The checked tangent has its say on a = pi/2.
    tanChecked(a, reporter);
    return withGap(tool, toolTrochoid(tool).at(a));
}

double undercutFormDiameter(const PairDesign& design, const PairResults& results, Gear gear, UndercutScan scan)
{
    return searchFormDiameter(undercutTool(design, results, gear), scan);
}

void undercutLimits(const PairDesign& design, const PairResults& results, PerGear<GearResult>& gears)
{
    const double hollow = 1 - std::sin(design.alfan);
    // The straight flank reaches below the interference point of the line
    // of action (at depth (z/2) sin^2 alfat / cos beta) when x < xmin.
    const double sinAlfat = std::sin(results.pair.alfat);
    const double interference = sinAlfat * sinAlfat / (2 * std::cos(design.beta));
    for (Gear g : kBothGears) {
        const GearDesign& gear = design.gear(g);
        GearResult& out = gears[g];
        out.haFlank0 = gear.haP0 - hollow * gear.rof;
        out.haFlank0mm = out.haFlank0 * design.mn;
        out.xmin = out.haFlank0 - gear.z * interference;
        if (out.xmin > gear.x)
            out.undercut = true;
    }
    // The shaper cutter leaves an internal wheel no undercut.
    if (!cutByRackTool(design, Gear::Wheel))
        gears[Gear::Wheel].undercut = false;
}

const double* UndercutSearches::find(const Tool& tool) const
{
    for (std::size_t i = 0; i < m_count; ++i)
        if (m_entries[i].tool == tool)
            return &m_entries[i].dFf;
    return nullptr;
}

void UndercutSearches::keep(const Tool& tool, double dFf)
{
    m_entries[m_next] = {tool, dFf};
    m_next = (m_next + 1) % kKept;
    if (m_count < kKept)
        ++m_count;
}

void computeUndercut(const PairDesign& design, const PairResults& results, PerGear<GearResult>& gears,
    Reporter& reporter, UndercutSearches* searches)
{
    undercutLimits(design, results, gears);
    // An internal wheel's form diameter is the shaper cutter's to find.
    for (Gear g : kBothGears) {
        if (cutByRackTool(design, g))
            formDiameter(design, results, g, gears[g], reporter, searches);
    }
}

}  // namespace trovana
