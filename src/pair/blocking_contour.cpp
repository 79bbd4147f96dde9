#include "pair/blocking_contour.h"

#include "flank/undercut.h"
#include "model/bracketed_root.h"
#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "model/involute.h"
#include "model/numeric.h"
#include "model/reporter.h"
#include "pair/contact_ratio.h"
#include "pair/internal_pair_limits.h"
#include "pair/recompute.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace trovana {

namespace {

constexpr std::array<ContourLimitInfo, kContourLimitCount> kLimits{{
    {"pinion_undercut", "x1 = x1min", ContourVerdict::Warning},
    {"wheel_undercut", "x2 = x2min", ContourVerdict::Warning},
    {"pinion_root_interference", "root interference 1", ContourVerdict::Fails},
    {"wheel_root_interference", "root interference 2", ContourVerdict::Fails},
    {"pinion_pointed_tip", "san1 = 0", ContourVerdict::Fails},
    {"wheel_pointed_tip", "san2 = 0", ContourVerdict::Fails},
    {"pinion_thin_tip", "san1 = 0.2 mn", ContourVerdict::Warning},
    {"wheel_thin_tip", "san2 = 0.2 mn", ContourVerdict::Warning},
    {"contact_ratio_1_0", "εα = 1.0", ContourVerdict::Fails},
    {"contact_ratio_1_1", "εα = 1.1", ContourVerdict::Warning},
    {"critical_sum", "x1 + x2 = xlim", ContourVerdict::Fails},
    {"wheel_tip_inside_base_circle", "da2 = db2", ContourVerdict::Fails},
    {"cutter_critical_sum", "x0 + x2 = x0lim", ContourVerdict::Fails},
    {"wheel_tip_involute_interference", "dFa2 through T1", ContourVerdict::Fails},
    {"tip_interference", "Gs = 0 (tips leaving)", ContourVerdict::Fails},
}};

constexpr double kThinTip = 0.2;  // san at which a tip counts as thin [mn]
constexpr double kLowContactRatio = 1.1;

std::size_t indexOf(ContourLimit limit) { return static_cast<std::size_t>(limit); }

// Normal tooth thickness [mm] on the tip circle of gear g (ISO 21771: the
// transverse arc thickness carried along the involute to da, times the cosine
// of the helix angle there). The tooth of an internal wheel is what its pitch
// leaves of a space shaped like the tooth of an external wheel with the
// opposite shift. Nothing for a tip inside the base circle.
std::optional<double> normalTipThickness(const PairDesign& design, const PairResults& results, Gear g)
{
    const GearDesign& gear = design.gear(g);
    const GearResult& out = results.gear(g);
    const double z = std::fabs(gear.z);
    const double da = std::fabs(gear.da);
    const double db = std::fabs(out.db);
    const double d = std::fabs(out.d);
    if (!(da >= db) || !(db > 0) || !(z > 0))
        return std::nullopt;
    const bool internalWheel = design.internal() && g == Gear::Wheel;
    const double x = internalWheel ? -gear.x : gear.x;
    const double halfAngle = (std::numbers::pi + 4 * x * std::tan(design.alfan)) / (2 * z);
    const double alfaAt = std::acos(db / da);
    const double carried = halfAngle + inv(results.pair.alfat) - inv(alfaAt);
    const double sat = internalWheel ? da * (std::numbers::pi / z - carried) : da * carried;
    const double betaA = std::atan(std::tan(design.beta) * da / d);
    return sat * std::cos(betaA);
}

// Distance along the line of action from T1 to where a circle of diameter d
// of a gear with base diameter db crosses it.
double fromTangency(double d, double db) { return std::sqrt(std::max(0.0, d * d - db * db)) / 2; }

class Evaluator {
public:
    Evaluator(const PairDesign& design, const PairResults& results)
        : m_design(design)
        , m_results(results)
    {
        m_design.backlash.method = BacklashMethod::Direct;
        m_design.backlash.jn = 0;
        for (Gear g : kBothGears)
            m_design.gear(g).daGiven = false;
    }

    long evaluations = 0;

    ContourSample at(ContourPoint p)
    {
        ++evaluations;
        PairDesign d = m_design;
        PairResults r = m_results;
        d.gear(Gear::Pinion).x = d.backlash.xNoBacklash[Gear::Pinion] = p.x1;
        d.gear(Gear::Wheel).x = d.backlash.xNoBacklash[Gear::Wheel] = p.x2;
        ContourSample s;
        QuietReporter quiet;
        fp::GuardPaused paused;
        const fp::Fault fault = fp::runGuarded([&] {
            recomputePair(d, r, quiet, &m_searches);
            if (r.mesh.meshUnsolved)
                return;
            for (Gear g : kBothGears)
                if (r.gear(g).protuberance.impossible && !(d.internal() && g == Gear::Wheel)
                    && d.gear(g).tool.protuberanceOn)
                    return;
            r.mesh.a = r.mesh.aw;
            r.mesh.alfawtActual = r.mesh.alfawt;
            computeContactRatio(d, r);
            s = margins(d, r, p);
        });
        if (fault != fp::Fault::None)
            return {};
        for (const std::optional<double>& m : s.margins)
            if (m && !std::isfinite(*m))
                return {};
        return s;
    }

private:
    static ContourSample margins(const PairDesign& d, const PairResults& r, ContourPoint p)
    {
        ContourSample s;
        s.valid = true;
        auto set = [&](ContourLimit limit, double v) { s.margins[indexOf(limit)] = v; };
        const bool internal = d.internal();
        const double mn = d.mn;
        const GearResult& pinion = r.gear(Gear::Pinion);
        const GearResult& wheel = r.gear(Gear::Wheel);

        set(ContourLimit::PinionUndercut, p.x1 - pinion.xmin);
        if (!internal)
            set(ContourLimit::WheelUndercut, p.x2 - wheel.xmin);

        // Root interference: on the line of action, as the path of contact
        // places its ends (distances from T1), the mate's tip form point must
        // not lie beyond the root form point of the gear.
        const double alpha = r.mesh.alfawtActual;
        const double t1t2 = std::sin(alpha) * std::fabs(r.mesh.a);
        const double la1 = fromTangency(pinion.dFa, pinion.db);
        const double la2 = fromTangency(std::fabs(wheel.dFa), std::fabs(wheel.db));
        const double lff1 = fromTangency(pinion.dFf, pinion.db);
        const double lff2 = fromTangency(std::fabs(wheel.dFf), std::fabs(wheel.db));
        const double wheelTipFromT1 = internal ? la2 - t1t2 : t1t2 - la2;
        const double wheelRootFromT1 = internal ? lff2 - t1t2 : t1t2 - lff2;
        set(ContourLimit::PinionRootInterference, (wheelTipFromT1 - lff1) / mn);
        set(ContourLimit::WheelRootInterference, (wheelRootFromT1 - la1) / mn);

        for (Gear g : kBothGears) {
            if (const std::optional<double> san = normalTipThickness(d, r, g)) {
                set(g == Gear::Pinion ? ContourLimit::PinionPointedTip : ContourLimit::WheelPointedTip, *san / mn);
                set(g == Gear::Pinion ? ContourLimit::PinionThinTip : ContourLimit::WheelThinTip, *san / mn - kThinTip);
            }
        }
        set(ContourLimit::ContactRatioOne, r.mesh.epsilonAlfa - 1);
        set(ContourLimit::ContactRatioLow, r.mesh.epsilonAlfa - kLowContactRatio);
        const double sum = p.x1 + p.x2;
        set(ContourLimit::CriticalSum, internal ? r.mesh.xlim - sum : sum - r.mesh.xlim);
        if (internal) {
            set(ContourLimit::WheelTipInsideBase, (std::fabs(d.gear(Gear::Wheel).da) - std::fabs(wheel.db)) / mn);
            set(ContourLimit::CutterCriticalSum, r.mesh.x0lim - (d.cutter.x0 + p.x2));
            const WheelTipAtT1 t1 = wheelTipAtT1(r);
            set(ContourLimit::WheelTipThroughT1, (t1.tipForm - t1.limit) / mn);
            if (const std::optional<double> gs = tipInterferenceGs(d, r))
                set(ContourLimit::TipInterference, *gs);
        }
        return s;
    }

    PairDesign m_design;
    PairResults m_results;
    // Along a line of x2 the pinion keeps its shift, and so its undercut.
    UndercutSearches m_searches;
};

struct Vec2 {
    double x = 0, y = 0;
};
Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
Vec2 operator*(double k, Vec2 a) { return {k * a.x, k * a.y}; }
double dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
double norm(Vec2 a) { return std::hypot(a.x, a.y); }
Vec2 unit(Vec2 a)
{
    const double n = norm(a);
    return n > 0 ? (1 / n) * a : Vec2{1, 0};
}
Vec2 vec(ContourPoint p) { return {p.x1, p.x2}; }
ContourPoint point(Vec2 v) { return {v.x, v.y}; }

double distanceToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a;
    const double l2 = dot(ab, ab);
    const double t = l2 > 0 ? std::clamp(dot(p - a, ab) / l2, 0.0, 1.0) : 0;
    return norm(p - (a + t * ab));
}

// A line of the plane: one coordinate held, the other free.
enum class Free { X1, X2 };

class Tracer {
public:
    Tracer(Evaluator& evaluator, const ContourDomain& domain, const ContourSettings& settings)
        : m_evaluator(evaluator)
        , m_domain(domain)
        , m_settings(settings)
    {
        const double span = std::max(domain.x1Max - domain.x1Min, domain.x2Max - domain.x2Min);
        m_maxStep = 0.16 * span;
        m_minStep = 1e-3 * span;
        m_maxBulge = 6e-4 * span;
    }

    bool exhausted() const { return m_evaluator.evaluations >= m_settings.maxEvaluations; }
    // Whether the last refine met a point with no pair.
    bool lost() const { return m_lost; }

    std::optional<double> margin(ContourLimit limit, ContourPoint p)
    {
        if (exhausted())
            return std::nullopt;
        const ContourSample s = m_evaluator.at(p);
        if (!s.valid)
            return std::nullopt;
        return s.margin(limit);
    }

    // The root of the limit's margin on the line through `start` with the
    // coordinate `free` varying, between `a` and `b` of that coordinate with
    // margins fa and fb of opposite signs.
    ContourPoint refine(ContourLimit limit, ContourPoint start, Free free, double a, double b, double fa, double fb)
    {
        const auto on = [&](double s) {
            return free == Free::X1 ? ContourPoint{s, start.x2} : ContourPoint{start.x1, s};
        };
        bool lost = false;
        const auto f = [&](double s) {
            const std::optional<double> m = margin(limit, on(s));
            if (!m) {
                lost = true;
                return 0.0;  // ends the search here; the point is dropped
            }
            return *m;
        };
        const double tolerance = m_settings.tolerance;
        m_lineSlope[free == Free::X1 ? 0 : 1] = std::fabs((fb - fa) / (b - a));
        // Where the margin runs nearly straight (as it mostly does over a
        // short bracket), two points a tolerance apart about the secant's
        // root bracket it at once; else Brent's method on what is known.
        if (std::fabs(b - a) > tolerance) {
            const double r = a - fa * (b - a) / (fb - fa);
            const double left = std::clamp(r - 0.45 * tolerance * (b > a ? 1 : -1), std::min(a, b), std::max(a, b));
            const double right = std::clamp(r + 0.45 * tolerance * (b > a ? 1 : -1), std::min(a, b), std::max(a, b));
            const double fl = f(left);
            const double fr = lost ? 0 : f(right);
            if (lost) {
                m_lost = true;
                return on(r);
            }
            if ((fl >= 0) != (fr >= 0)) {
                m_lost = false;
                return on((left + right) / 2);
            }
            // The root lies on one side of the pair: a narrower bracket.
            if ((fl >= 0) != (fa >= 0)) {
                b = left;
                fb = fl;
            } else {
                a = right;
                fa = fr;
            }
        }
        const BracketedRoot root = brentRoot(f, a, b, fa, fb, tolerance);
        m_lost = lost;
        return on(root.x);
    }

    // Searches the line through q (coordinate `free`) for a root of the
    // margin within `reach` of q, starting from the margin f0 at q; `rising`
    // is the direction of the free coordinate in which the margin grows.
    std::optional<ContourPoint> solveOnLine(ContourLimit limit, ContourPoint q, Free free, double f0, double rising,
                                            double reach)
    {
        const double s0 = free == Free::X1 ? q.x1 : q.x2;
        const double lo = free == Free::X1 ? m_domain.x1Min : m_domain.x2Min;
        const double hi = free == Free::X1 ? m_domain.x1Max : m_domain.x2Max;
        const auto on = [&](double s) { return free == Free::X1 ? ContourPoint{s, q.x2} : ContourPoint{q.x1, s}; };
        // Toward the root: against `rising` where the margin is positive.
        const double direction = (f0 > 0 ? -1 : 1) * (rising >= 0 ? 1 : -1);
        // The first step by the slope along such lines at the last root, a
        // little beyond where it puts the root.
        const double slope = m_lineSlope[free == Free::X1 ? 0 : 1];
        const double tolerance = m_settings.tolerance;
        double w = reach / 4;
        double sPrev = s0;
        double fPrev = f0;
        if (slope > 0)
            w = std::clamp(1.3 * std::fabs(f0) / slope + tolerance, tolerance, reach / 2);
        for (int tries = 0; tries < 6; ++tries) {
            const double s1 = std::clamp(sPrev + direction * w, lo, hi);
            if (s1 == sPrev)
                return std::nullopt;
            const std::optional<double> f1 = margin(limit, on(s1));
            if (!f1)
                return std::nullopt;
            if ((*f1 >= 0) != (fPrev >= 0)) {
                const ContourPoint p = refine(limit, q, free, sPrev, s1, fPrev, *f1);
                if (m_lost)
                    return std::nullopt;
                return p;
            }
            // On by the secant's distance to the root while the margin falls
            // toward it, no farther than four steps; else twice the step.
            const double slope = (*f1 - fPrev) / (s1 - sPrev);
            double next = 2 * w;
            if (std::fabs(*f1) < std::fabs(fPrev) && slope != 0)
                next = std::clamp(std::fabs(*f1 / slope) * 1.5, w / 4, 4 * w);
            if (std::fabs(s1 - s0) > reach)
                return std::nullopt;
            sPrev = s1;
            fPrev = *f1;
            w = next;
        }
        return std::nullopt;
    }

    // The curve through the root `seed`, stepping from it along `tangent`
    // until it leaves the domain, closes, or cannot be followed. `rising`:
    // the normal toward positive margins.
    std::vector<ContourPoint> follow(ContourLimit limit, ContourPoint seed, Vec2 tangent, Vec2 rising, bool& closed,
                                     const std::function<bool(Vec2)>& onTracedCurve)
    {
        m_lineSlope = {0, 0};
        std::vector<ContourPoint> points{seed};
        Vec2 p = vec(seed);
        Vec2 t = unit(tangent);
        Vec2 n = unit(rising);
        double h = std::min(0.03 * (m_domain.x1Max - m_domain.x1Min), m_maxStep);
        double travelled = 0;
        constexpr int kMaxPoints = 600;
        constexpr int kMaxAttempts = 2000;
        int attempts = 0;
        double lastRejectedTurn = 0;
        while (static_cast<int>(points.size()) < kMaxPoints && ++attempts < kMaxAttempts && !exhausted()) {
            if (h < m_minStep)
                break;
            // The step, shortened to end on the domain's edge.
            double step = h;
            bool toEdge = false;
            Free edgeFree = Free::X1;
            const auto limitStep = [&](double component, double position, double lo, double hi, Free freeOnEdge) {
                if (component > 0 && position + step * component > hi) {
                    step = (hi - position) / component;
                    toEdge = true;
                    edgeFree = freeOnEdge;
                } else if (component < 0 && position + step * component < lo) {
                    step = (lo - position) / component;
                    toEdge = true;
                    edgeFree = freeOnEdge;
                }
            };
            limitStep(t.x, p.x, m_domain.x1Min, m_domain.x1Max, Free::X2);
            limitStep(t.y, p.y, m_domain.x2Min, m_domain.x2Max, Free::X1);
            if (step < 1e-9)
                break;
            const Vec2 q = p + step * t;
            const ContourPoint qp = point(q);
            Free free = std::fabs(t.x) > std::fabs(t.y) ? Free::X2 : Free::X1;
            if (toEdge)
                free = edgeFree;
            const std::optional<double> f0 = margin(limit, qp);
            std::optional<ContourPoint> found;
            if (f0) {
                const double rise = free == Free::X1 ? n.x : n.y;
                if (*f0 == 0)
                    found = qp;
                else
                    found = solveOnLine(limit, qp, free, *f0, rise, std::max(2 * step, 4 * m_settings.tolerance));
            }
            if (!found) {
                // A step cut short at the domain's edge would meet the same
                // point again: the next one stops short of the edge.
                h = std::min(h, step) / 2;
                continue;
            }
            const Vec2 next = vec(*found);
            const Vec2 chord = next - p;
            const double length = norm(chord);
            if (length < 1e-12) {
                h /= 2;
                continue;
            }
            const double turn = std::acos(std::clamp(dot(unit(chord), t), -1.0, 1.0));
            // How far the chord strays from the curve: a circular arc turning
            // by `turn` per chord of this length bulges by length turn / 8.
            const double bulge = length * turn / 8;
            if (length > 3 * step || turn > 0.6 || (bulge > 2 * m_maxBulge && h / 2 >= m_minStep)) {
                // A turn that stays as large at half the step is a corner of
                // the curve within the step: closer to it in larger strides.
                const bool corner = turn > 0.5 && lastRejectedTurn > 0.5;
                lastRejectedTurn = turn;
                h = std::min(h, step) / (corner ? 4 : 2);
                continue;
            }
            points.push_back(*found);
            lastRejectedTurn = 0;
            travelled += length;
            // Met a curve of the limit traced before: the rest is known.
            if (onTracedCurve(next))
                break;
            // The normal turns with the tangent, keeping its side.
            const Vec2 newT = unit(chord);
            Vec2 newN{-newT.y, newT.x};
            if (dot(newN, n) < 0)
                newN = -1 * newN;
            t = newT;
            n = newN;
            p = next;
            if (toEdge && step < h)
                break;
            // The bulge grows with the square of the chord: the next step
            // aims at half the bulge allowed. The first chord's turn is
            // mostly that of the tangent guessed from the grid.
            const bool first = points.size() == 2;
            double grow = bulge > 0 ? std::sqrt(0.5 * m_maxBulge / bulge) : 2.5;
            grow = std::clamp(grow, 0.6, turn < 0.08 ? 2.5 : 1.0);
            if (turn > 0.25)
                grow = 0.6;
            if (first)
                grow = std::max(grow, 1.0);
            h = std::min(grow * h, m_maxStep);
            // Back at the seed: a closed curve.
            if (points.size() > 3 && travelled > 4 * h && norm(p - vec(seed)) < 1.5 * h) {
                points.push_back(seed);
                closed = true;
                break;
            }
        }
        return points;
    }

private:
    Evaluator& m_evaluator;
    ContourDomain m_domain;
    ContourSettings m_settings;
    double m_maxStep = 0.2;
    double m_minStep = 1e-3;
    double m_maxBulge = 1.5e-3;  // of a chord from the curve, in x
    bool m_lost = false;
    // |d margin / d x| along lines of x1 and of x2 at the last bracket.
    std::array<double, 2> m_lineSlope{0, 0};
};

ContourDomain domainAround(const ContourDomain& wanted, ContourPoint current)
{
    constexpr double kAround = 0.25;
    constexpr double kFarthest = 5;
    ContourDomain d = wanted;
    if (std::isfinite(current.x1)) {
        d.x1Min = std::min(d.x1Min, current.x1 - kAround);
        d.x1Max = std::max(d.x1Max, current.x1 + kAround);
    }
    if (std::isfinite(current.x2)) {
        d.x2Min = std::min(d.x2Min, current.x2 - kAround);
        d.x2Max = std::max(d.x2Max, current.x2 + kAround);
    }
    d.x1Min = std::clamp(d.x1Min, -kFarthest, kFarthest);
    d.x1Max = std::clamp(d.x1Max, d.x1Min + 0.1, kFarthest + 0.1);
    d.x2Min = std::clamp(d.x2Min, -kFarthest, kFarthest);
    d.x2Max = std::clamp(d.x2Max, d.x2Min + 0.1, kFarthest + 0.1);
    return d;
}

// The straight line {x1 + x2 = sum} or {x2 = value}, clipped to the domain.
// The side kept is where a1 x1 + a2 x2 - c has the sign of `keptSign`.
std::optional<ContourCurve> straightLimit(ContourLimit limit, const ContourDomain& d, double a1, double a2, double c,
                                          double keptSign)
{
    // Points with a1 x1 + a2 x2 = c on the domain's edges.
    std::vector<ContourPoint> ends;
    const auto add = [&](ContourPoint p) {
        if (p.x1 >= d.x1Min - 1e-12 && p.x1 <= d.x1Max + 1e-12 && p.x2 >= d.x2Min - 1e-12 && p.x2 <= d.x2Max + 1e-12)
            ends.push_back(p);
    };
    if (a2 != 0) {
        add({d.x1Min, (c - a1 * d.x1Min) / a2});
        add({d.x1Max, (c - a1 * d.x1Max) / a2});
    }
    if (a1 != 0) {
        add({(c - a2 * d.x2Min) / a1, d.x2Min});
        add({(c - a2 * d.x2Max) / a1, d.x2Max});
    }
    if (ends.size() < 2)
        return std::nullopt;
    // The two ends farthest apart (a corner may be found twice).
    ContourPoint first = ends[0], second = ends[1];
    double best = -1;
    for (const ContourPoint& p : ends)
        for (const ContourPoint& q : ends)
            if (const double l = norm(vec(p) - vec(q)); l > best) {
                best = l;
                first = p;
                second = q;
            }
    if (!(best > 0))
        return std::nullopt;
    // Left of the direction from first to second.
    const Vec2 left{-(second.x2 - first.x2), second.x1 - first.x1};
    return ContourCurve{limit, {first, second}, false, (a1 * left.x + a2 * left.y) * keptSign > 0};
}

bool isStraight(ContourLimit limit)
{
    return limit == ContourLimit::CriticalSum || limit == ContourLimit::CutterCriticalSum;
}

}  // namespace

const ContourLimitInfo& contourLimitInfo(ContourLimit limit) { return kLimits[indexOf(limit)]; }

ContourVerdict contourVerdict(const ContourSample& sample)
{
    if (!sample.valid)
        return ContourVerdict::Fails;
    ContourVerdict v = ContourVerdict::Ok;
    for (std::size_t i = 0; i < kContourLimitCount; ++i) {
        const std::optional<double>& m = sample.margins[i];
        if (!m || *m >= 0)
            continue;
        if (kLimits[i].beyond == ContourVerdict::Fails)
            return ContourVerdict::Fails;
        v = ContourVerdict::Warning;
    }
    return v;
}

std::optional<bool> keptBesideCurves(const BlockingContour& contour, ContourLimit limit, ContourPoint p, double radius)
{
    const Vec2 v = vec(p);
    // The margin keeps its sign up to its nearest zero, so p lies on the side
    // of the nearest curve point that the curve's side gives. Beyond the free
    // end of a curve (where it meets another curve of the limit at a corner,
    // or its tracing stopped) the side says nothing: such a point is no
    // answer, and neither is a nearest point farther than one at an end.
    double nearest = radius;
    enum class Side { Unknown, Kept, Passed } side = Side::Unknown;
    for (const ContourCurve& c : contour.curves) {
        if (c.limit != limit)
            continue;
        const std::size_t segments = c.points.size() < 2 ? 0 : c.points.size() - 1;
        for (std::size_t i = 0; i < segments; ++i) {
            const Vec2 a = vec(c.points[i]);
            const Vec2 b = vec(c.points[i + 1]);
            const Vec2 ab = b - a;
            const double l2 = dot(ab, ab);
            if (!(l2 > 0))
                continue;
            const double distance = distanceToSegment(v, a, b);
            if (distance >= nearest)
                continue;
            const double t = dot(v - a, ab) / l2;
            const bool pastEnd = !c.closed && ((i == 0 && t < 0) || (i + 1 == segments && t > 1));
            const double cross = ab.x * (v.y - a.y) - ab.y * (v.x - a.x);  // > 0: p on the left
            nearest = distance;
            side = pastEnd || cross == 0 ? Side::Unknown : (cross > 0) == c.keptOnLeft ? Side::Kept : Side::Passed;
        }
    }
    if (side == Side::Unknown)
        return std::nullopt;
    return side == Side::Kept;
}

ContourSample contourSampleAt(const PairDesign& design, const PairResults& results, ContourPoint point)
{
    Evaluator evaluator(design, results);
    return evaluator.at(point);
}

BlockingContour traceBlockingContour(const PairDesign& design, const PairResults& results,
                                     const ContourSettings& settings)
{
    BlockingContour contour;
    contour.internal = design.internal();
    contour.current = {design.gear(Gear::Pinion).x, design.gear(Gear::Wheel).x};
    contour.domain = domainAround(settings.domain, contour.current);
    const ContourDomain& dom = contour.domain;
    Evaluator evaluator(design, results);
    contour.currentSample = evaluator.at(contour.current);

    // The grid.
    const int n = std::clamp(settings.gridCount, 2, 101);
    const double step1 = (dom.x1Max - dom.x1Min) / (n - 1);
    const double step2 = (dom.x2Max - dom.x2Min) / (n - 1);
    const auto gridPoint = [&](int i, int j) { return ContourPoint{dom.x1Min + i * step1, dom.x2Min + j * step2}; };
    contour.grid.count = n;
    contour.grid.samples.reserve(static_cast<std::size_t>(n * n));
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            contour.grid.samples.push_back(evaluator.at(gridPoint(i, j)));

    // The straight limits, from the critical sums of the pair at its own point
    // (they depend on the teeth and angles only).
    const ContourSample& own = contour.currentSample;
    if (own.valid) {
        PairDesign d = design;
        PairResults r = results;
        QuietReporter quiet;
        double xlim = 0, x0lim = 0;
        fp::GuardPaused paused;
        const bool clean = fp::runGuarded([&] {
            recomputePair(d, r, quiet);
            xlim = r.mesh.xlim;
            x0lim = r.mesh.x0lim;
        }) == fp::Fault::None;
        if (clean && std::isfinite(xlim)) {
            contour.xlim = xlim;
            if (contour.internal && std::isfinite(x0lim))
                contour.cutterX2Limit = x0lim - design.cutter.x0;
            if (auto c = straightLimit(ContourLimit::CriticalSum, dom, 1, 1, xlim, contour.internal ? -1 : 1))
                contour.curves.push_back(*c);
            if (contour.internal && std::isfinite(x0lim))
                if (auto c = straightLimit(ContourLimit::CutterCriticalSum, dom, 0, 1, x0lim - design.cutter.x0, -1))
                    contour.curves.push_back(*c);
        }
    }

    Tracer tracer(evaluator, dom, settings);
    const double cell = std::hypot(step1, step2);

    // Grid edges from a pair to a point with none (beyond a critical sum):
    // a curve that reaches the critical line crosses such an edge between
    // its pair and the last pair before the line, so the pair just inside
    // the line is sampled once for every limit. Where the line is known the
    // point is taken on it; else found by halving the edge.
    struct EdgeToBoundary {
        ContourPoint valid;
        double sValid = 0;
        ContourSample validSample;
        ContourPoint inner;
        double sInner = 0;
        ContourSample sample;
        Free free = Free::X1;
    };
    std::vector<EdgeToBoundary> boundaryEdges;
    {
        constexpr int kHalvings = 6;
        const double inside = 2 * settings.tolerance;
        for (int j = 0; j < n && !tracer.exhausted(); ++j)
            for (int i = 0; i < n && !tracer.exhausted(); ++i)
                for (const Free free : {Free::X1, Free::X2}) {
                    const int i1 = free == Free::X1 ? i + 1 : i;
                    const int j1 = free == Free::X2 ? j + 1 : j;
                    if (i1 >= n || j1 >= n)
                        continue;
                    const bool firstValid = contour.grid.sample(i, j).valid;
                    if (firstValid == contour.grid.sample(i1, j1).valid)
                        continue;
                    const ContourPoint a = firstValid ? gridPoint(i, j) : gridPoint(i1, j1);
                    const ContourPoint b = firstValid ? gridPoint(i1, j1) : gridPoint(i, j);
                    const double sa = free == Free::X1 ? a.x1 : a.x2;
                    const double sb = free == Free::X1 ? b.x1 : b.x2;
                    const auto on = [&](double sv) {
                        return free == Free::X1 ? ContourPoint{sv, a.x2} : ContourPoint{a.x1, sv};
                    };
                    // Where the edge meets a critical line, from the valid end.
                    double sLine = sb;
                    const auto meet = [&](double sv) {
                        if ((sv - sa) * (sb - sa) > 0 && std::fabs(sv - sa) < std::fabs(sLine - sa))
                            sLine = sv;
                    };
                    if (contour.xlim)
                        meet(free == Free::X1 ? *contour.xlim - a.x2 : *contour.xlim - a.x1);
                    if (contour.cutterX2Limit && free == Free::X2)
                        meet(*contour.cutterX2Limit);
                    const ContourSample& validSample = contour.grid.sample(firstValid ? i : i1, firstValid ? j : j1);
                    EdgeToBoundary edge{a, sa, validSample, a, sa, validSample, free};
                    bool found = false;
                    if (sLine != sb) {
                        const double sv = sLine - (sb > sa ? inside : -inside);
                        if ((sv - sa) * (sb - sa) > 0) {
                            ContourSample at = evaluator.at(on(sv));
                            if (at.valid) {
                                edge.inner = on(sv);
                                edge.sInner = sv;
                                edge.sample = at;
                                found = true;
                            } else {
                                sLine = sv;
                            }
                        } else {
                            found = true;  // the valid end lies on the line
                        }
                    }
                    // Else the last pair before the point with none, by halving.
                    double lo = sa, hi = sLine;
                    for (int h = 0; h < kHalvings && !found && !tracer.exhausted(); ++h) {
                        const double mid = (lo + hi) / 2;
                        ContourSample at = evaluator.at(on(mid));
                        if (at.valid) {
                            lo = mid;
                            edge.inner = on(mid);
                            edge.sInner = mid;
                            edge.sample = at;
                        } else {
                            hi = mid;
                        }
                    }
                    if (edge.sInner != edge.sValid)
                        boundaryEdges.push_back(edge);
                }
    }

    for (std::size_t k = 0; k < kContourLimitCount; ++k) {
        const auto limit = static_cast<ContourLimit>(k);
        if (isStraight(limit))
            continue;
        const std::size_t firstOfLimit = contour.curves.size();
        const auto withinOfTraced = [&](Vec2 p, double distance) {
            for (std::size_t c = firstOfLimit; c < contour.curves.size(); ++c) {
                const std::vector<ContourPoint>& pts = contour.curves[c].points;
                for (std::size_t i = 0; i + 1 < pts.size(); ++i)
                    if (distanceToSegment(p, vec(pts[i]), vec(pts[i + 1])) < distance)
                        return true;
            }
            return false;
        };
        const auto nearTraced = [&](Vec2 p) { return withinOfTraced(p, 0.75 * cell); };
        // A traced point this close to an earlier curve lies on it: its
        // points are 1e-4 from the curve, its chords a little more.
        const double onCurve = 20 * settings.tolerance + 2 * 6e-4 * std::max(dom.x1Max - dom.x1Min, dom.x2Max - dom.x2Min);
        const std::function<bool(Vec2)> onTracedCurve = [&](Vec2 p) { return withinOfTraced(p, onCurve); };
        // The curve through the root `seed` with the margin rising along `normal`.
        const auto traceFrom = [&](ContourPoint seed, Vec2 normal) {
            const Vec2 tangent{-normal.y, normal.x};
            bool closedForward = false, closedBackward = false;
            std::vector<ContourPoint> forward = tracer.follow(limit, seed, tangent, normal, closedForward, onTracedCurve);
            // Traced along t = (-n2, n1): the margin grows to the right.
            ContourCurve curve{limit, {}, closedForward, false};
            if (!closedForward) {
                std::vector<ContourPoint> backward
                    = tracer.follow(limit, seed, -1 * tangent, normal, closedBackward, onTracedCurve);
                curve.points.assign(backward.rbegin(), backward.rend());
                curve.points.insert(curve.points.end(), forward.begin() + 1, forward.end());
            } else {
                curve.points = std::move(forward);
            }
            if (curve.points.size() >= 2)
                contour.curves.push_back(std::move(curve));
        };
        // Every grid edge whose ends the limit's margin separates holds a
        // point of one of its curves.
        for (int j = 0; j < n && !tracer.exhausted(); ++j) {
            for (int i = 0; i < n && !tracer.exhausted(); ++i) {
                const std::optional<double>& m0 = contour.grid.sample(i, j).margin(limit);
                if (!m0)
                    continue;
                for (const Free free : {Free::X1, Free::X2}) {
                    const int i1 = free == Free::X1 ? i + 1 : i;
                    const int j1 = free == Free::X2 ? j + 1 : j;
                    if (i1 >= n || j1 >= n)
                        continue;
                    const std::optional<double>& m1 = contour.grid.sample(i1, j1).margin(limit);
                    if (!m1 || (*m0 >= 0) == (*m1 >= 0))
                        continue;
                    const ContourPoint a = gridPoint(i, j);
                    const ContourPoint b = gridPoint(i1, j1);
                    if (nearTraced(0.5 * (vec(a) + vec(b))))
                        continue;
                    const double sa = free == Free::X1 ? a.x1 : a.x2;
                    const double sb = free == Free::X1 ? b.x1 : b.x2;
                    const ContourPoint seed = tracer.refine(limit, a, free, sa, sb, *m0, *m1);
                    // The margin's gradient from the grid cell: the normal.
                    const int ci = std::min(i, n - 2), cj = std::min(j, n - 2);
                    const auto cellMargin = [&](int di, int dj) {
                        const std::optional<double>& m = contour.grid.sample(ci + di, cj + dj).margin(limit);
                        return m ? *m : 0.0;
                    };
                    Vec2 gradient{(cellMargin(1, 0) - cellMargin(0, 0) + cellMargin(1, 1) - cellMargin(0, 1)) / (2 * step1),
                                  (cellMargin(0, 1) - cellMargin(0, 0) + cellMargin(1, 1) - cellMargin(1, 0)) / (2 * step2)};
                    // Across the edge the sign change is certain.
                    const double across = (*m1 - *m0) / (free == Free::X1 ? step1 : step2);
                    if (free == Free::X1)
                        gradient.x = across;
                    else
                        gradient.y = across;
                    traceFrom(seed, unit(gradient));
                }
            }
        }
        // The edges from a pair to the critical line: a curve that crosses
        // only the part of a cell that holds pairs.
        for (const EdgeToBoundary& edge : boundaryEdges) {
            if (tracer.exhausted())
                break;
            const std::optional<double>& mValid = edge.validSample.margin(limit);
            const std::optional<double>& mInner = edge.sample.margin(limit);
            if (!mValid || !mInner || (*mValid >= 0) == (*mInner >= 0))
                continue;
            if (nearTraced(0.5 * (vec(edge.valid) + vec(edge.inner))))
                continue;
            const ContourPoint seed = tracer.refine(limit, edge.valid, edge.free, edge.sValid, edge.sInner, *mValid, *mInner);
            if (tracer.lost())
                continue;
            const double across = (*mInner - *mValid) / (edge.sInner - edge.sValid);
            traceFrom(seed, edge.free == Free::X1 ? Vec2{across > 0 ? 1.0 : -1.0, 0} : Vec2{0, across > 0 ? 1.0 : -1.0});
        }
    }
    contour.evaluations = evaluator.evaluations;
    return contour;
}

}  // namespace trovana
