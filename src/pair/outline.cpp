#include "pair/outline.h"

#include "flank/flank_curves.h"
#include "model/bracketed_root.h"
#include "model/numeric.h"
#include "pair/backlash.h"
#include "pair/mesh_position.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace trovana {

namespace {

using Point = ProfilePoint;
using Curve = std::function<Point(double)>;

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

Point mirrored(Point p) { return {-p.x, p.y}; }

Curve mirroredCurve(Curve c)
{
    return [c = std::move(c)](double t) { return mirrored(c(t)); };
}

// Distance of p from the segment ab.
double distanceFromChord(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return distance(p, a);
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return distance(p, {a.x + t * dx, a.y + t * dy});
}

// A direction in the plane, as its angle [rad] from +x.
double direction(Point from, Point to) { return std::atan2(to.y - from.y, to.x - from.x); }

double wrapped(double angle) { return std::remainder(angle, 2 * kPi); }

// The circle of the arc from a to b with the given bulge (not 0): its centre
// and radius. The centre lies off the chord's middle by half the chord times
// cot(theta / 2) = (1 - bulge^2) / (2 bulge), to the left for a positive
// bulge.
struct ArcCircle {
    Point centre;
    double radius;
};

ArcCircle arcCircle(Point a, Point b, double bulge)
{
    const double half = distance(a, b) / 2;
    const double dx = (b.x - a.x) / (2 * half);
    const double dy = (b.y - a.y) / (2 * half);
    const double offset = half * (1 - bulge * bulge) / (2 * bulge);
    return {{(a.x + b.x) / 2 - dy * offset, (a.y + b.y) / 2 + dx * offset},
            half * (1 + bulge * bulge) / (2 * std::fabs(bulge))};
}

// Distance of p from the arc from a to b with the given bulge (a turn of
// less than a half circle): from its circle where p lies in the arc's
// sector, else from the nearer end.
double distanceFromArc(Point p, Point a, Point b, double bulge)
{
    // An arc this flat strays less than 1e-15 of its chord from it.
    if (std::fabs(bulge) < 1e-15 || (a.x == b.x && a.y == b.y))
        return distanceFromChord(p, a, b);
    const ArcCircle circle = arcCircle(a, b, bulge);
    const Point c = circle.centre;
    const double side = bulge > 0 ? 1 : -1;
    const auto cross = [&](Point u, Point v) { return (u.x - c.x) * (v.y - c.y) - (u.y - c.y) * (v.x - c.x); };
    if (side * cross(a, p) >= 0 && side * cross(p, b) >= 0)
        return std::fabs(distance(p, c) - circle.radius);
    return std::min(distance(p, a), distance(p, b));
}

// A piece of the flank followed: its curve and the parameters, points and
// (for arcs) bulges of its chords or arcs.
struct Sampled {
    OutlineCurve curve;
    Curve at;
    std::vector<double> parameters;
    std::vector<Point> points;
    std::vector<double> bulges;

    // A point on top of the one before replaces it, unless that one is the
    // piece's first point (the corner shared with the piece before).
    void add(double t, Point p)
    {
        if (!points.empty() && distance(points.back(), p) <= kOutlineJoinGap) {
            if (points.size() > 1) {
                parameters.back() = t;
                points.back() = p;
            }
            return;
        }
        parameters.push_back(t);
        points.push_back(p);
    }

    // The arc from the last point to p.
    void addArc(double t, Point p, double bulge)
    {
        parameters.push_back(t);
        points.push_back(p);
        bulges.push_back(bulge);
    }
};

// Every halving is bounded twice: by its depth (8 pieces halved 40 times
// are far below any length the tolerance asks for) and by a budget per
// piece of the flank: the halvings of its chords, or the halvings that
// look for the ends of its arcs. The budget is far more than a flank needs at the finest
// tolerance, and few enough that a piece nothing follows (a curve that
// jumps or turns back and forth faster than any chord or arc follows it)
// stops in a fraction of a second; it is then refused.
constexpr int kMaxHalvings = 40;
constexpr std::size_t kMaxHalvingsPerPiece = std::size_t{1} << 16;

// How the following of one piece ended: within the tolerance, or its
// budget spent first.
enum class Followed { WithinTolerance, BudgetSpent };

// Chords: a chord is halved while a curve point on it strays further than
// `limit`, measured at its middle and its quarters.
constexpr int kInitialChords = 8;

Followed followByChords(const FlankPiece& piece, double limit, Sampled& out)
{
    // A chord from a to b and the curve's point at its middle.
    struct Chord {
        double ta;
        Point pa;
        double tb;
        Point pb;
        Point pm;
        int depth;
    };
    const auto middle = [](double ta, double tb) { return ta + (tb - ta) / 2; };
    std::vector<Chord> pending;
    const double length = piece.to - piece.from;
    Point pb = piece.end();
    for (int k = kInitialChords; k >= 1; --k) {
        const double tb = k == kInitialChords ? piece.to : piece.from + length * k / kInitialChords;
        const double ta = piece.from + length * (k - 1) / kInitialChords;
        const Point pa = k == 1 ? piece.start() : piece.at(ta);
        pending.push_back({ta, pa, tb, pb, piece.at(middle(ta, tb)), 0});
        pb = pa;
    }
    std::size_t halvings = 0;
    while (!pending.empty()) {
        const Chord c = pending.back();
        pending.pop_back();
        const double tm = middle(c.ta, c.tb);
        const Point q1 = piece.at(middle(c.ta, tm));
        const Point q3 = piece.at(middle(tm, c.tb));
        const double stray = std::max({distanceFromChord(c.pm, c.pa, c.pb), distanceFromChord(q1, c.pa, c.pb),
                                       distanceFromChord(q3, c.pa, c.pb)});
        // A point that is no number ends the halving as well: the fault is
        // reported when the outline is done.
        if (!(stray > limit) || c.depth >= kMaxHalvings) {
            out.add(c.tb, c.pb);
            continue;
        }
        if (++halvings > kMaxHalvingsPerPiece)
            return Followed::BudgetSpent;
        pending.push_back({tm, c.pm, c.tb, c.pb, q3, c.depth + 1});
        pending.push_back({c.ta, c.pa, tm, c.pm, q1, c.depth + 1});
    }
    return Followed::WithinTolerance;
}

// Arcs. A piece is split at nodes, points of the curve with its tangent,
// and each stretch between two nodes becomes a biarc: two arcs that leave
// the first node along its tangent, meet with a common tangent and arrive
// at the second node along its tangent. The point where they meet can lie
// anywhere on one circle through both nodes (the inscribed angle P0-J-P1
// is fixed by the two tangents); it is taken where the curve itself crosses
// that circle, so that every point of the outline lies on its curve. A
// biarc fits when no curve point strays from it further than the limit,
// measured at kArcSamples points along it, and its tangent turns by no
// more than kLargestTurn against its chord. From each node the next one is
// put as far along the curve as a biarc still fits: the whole rest of the
// piece, or the longest stretch kFarthestHalvings halvings of the
// parameter find.
constexpr int kFarthestHalvings = 16;
constexpr int kArcSamples = 16;
constexpr double kLargestTurn = kPi / 4;
// A stretch shorter than this [mm] is a straight line: it strays from its
// curve by far less than any tolerance.
constexpr double kShortestArc = 1e-7;

struct Tangent {
    double dx = 1;
    double dy = 0;

    double angle() const { return std::atan2(dy, dx); }
};

Tangent unit(double dx, double dy)
{
    const double length = std::hypot(dx, dy);
    if (!(length > 0))
        return {dx, dy};
    return {dx / length, dy / length};
}

// The tangent of the piece at t, pointing from its root end towards its tip
// end: finite differences of fourth order in the share u of the parameter
// range, central inside and one-sided at the ends, so that no point outside
// the piece is evaluated. The step balances the truncation error (u^4)
// against rounding (1e-16 / u): both stay near 1e-12 of the tangent.
constexpr double kTangentStep = 1e-3;

Tangent tangentAt(const FlankPiece& piece, double t)
{
    if (piece.curve == OutlineCurve::Step) {
        const Point a = piece.start(), b = piece.end();
        return unit(b.x - a.x, b.y - a.y);
    }
    const double length = piece.to - piece.from;
    const double u = (t - piece.from) / length;
    const double h = kTangentStep;
    const auto at = [&](double share) { return piece.at(piece.from + share * length); };
    double dx = 0, dy = 0;
    if (u < 2 * h || u > 1 - 2 * h) {
        // (-25 f0 + 48 f1 - 36 f2 + 16 f3 - 3 f4) / 12h, towards the inside.
        const double s = u < 2 * h ? h : -h;
        constexpr double weights[] = {-25, 48, -36, 16, -3};
        for (int k = 0; k < 5; ++k) {
            const Point p = at(u + k * s);
            dx += weights[k] * p.x;
            dy += weights[k] * p.y;
        }
        if (s < 0) {
            dx = -dx;
            dy = -dy;
        }
    } else {
        // (f(-2) - 8 f(-1) + 8 f(1) - f(2)) / 12h.
        const Point m2 = at(u - 2 * h), m1 = at(u - h), p1 = at(u + h), p2 = at(u + 2 * h);
        dx = m2.x - 8 * m1.x + 8 * p1.x - p2.x;
        dy = m2.y - 8 * m1.y + 8 * p1.y - p2.y;
    }
    return unit(dx, dy);
}

// The point nearest to q of the circle through a and b whose arc from a to
// b turns by `turn` [rad]. On it the two arcs of a biarc meet with one
// tangent; the curve point found there is off it by no more than the
// resolution of its parameter, and is moved onto it so that the tangents
// agree to the last bits. The circle's curvature k and its normal n at a
// (towards the centre for k > 0) give the offset of q in a form that holds
// as k goes to 0: (k |q - a|^2 - 2 (q - a).n) / (|k (q - a) - n| + 1).
Point ontoJointCircle(Point q, Point a, Point b, double turn)
{
    const double length = distance(a, b);
    const double start = direction(a, b) - turn / 2;
    const double nx = -std::sin(start), ny = std::cos(start);
    const double k = 2 * std::sin(turn / 2) / length;
    const double dx = q.x - a.x, dy = q.y - a.y;
    const double gx = k * dx - nx, gy = k * dy - ny;
    const double g = std::hypot(gx, gy);
    // Only the circle's centre has no nearest point on it.
    if (!(g > 0))
        return q;
    const double offset = (k * (dx * dx + dy * dy) - 2 * (dx * nx + dy * ny)) / (g + 1);
    return {q.x - offset * gx / g, q.y - offset * gy / g};
}

struct Node {
    double t;
    Point p;
    Tangent tangent;
};

// The biarc of a stretch, or nothing when none fits within the limit.
struct Biarc {
    double jointParameter;
    Point joint;
    double firstBulge;
    double secondBulge;
};

std::optional<Biarc> biarcOf(const FlankPiece& piece, const Node& a, const Node& b, double limit)
{
    if (!(distance(a.p, b.p) >= kShortestArc))
        return std::nullopt;
    const double chord = direction(a.p, b.p);
    const double turnIn = wrapped(chord - a.tangent.angle());
    const double turnOut = wrapped(b.tangent.angle() - chord);
    if (std::fabs(turnIn) > kLargestTurn || std::fabs(turnOut) > kLargestTurn)
        return std::nullopt;
    // h(t) is how far the angle at the curve point c(t) between the
    // directions P0 -> c and c -> P1 misses the joint circle's; it tends to
    // (turnIn - turnOut) / 2 at P0 and to the opposite at P1.
    const double half = (turnIn + turnOut) / 2;
    const auto miss = [&](double t) {
        const Point c = piece.at(t);
        return wrapped(direction(c, b.p) - direction(a.p, c) - half);
    };
    std::array<double, kArcSamples + 1> ts{};
    std::array<Point, kArcSamples + 1> cs{};
    std::array<double, kArcSamples + 1> misses{};
    for (int k = 0; k <= kArcSamples; ++k) {
        ts[k] = k == kArcSamples ? b.t : a.t + (b.t - a.t) * k / kArcSamples;
        cs[k] = k == 0 ? a.p : k == kArcSamples ? b.p : piece.at(ts[k]);
    }
    misses[0] = (turnIn - turnOut) / 2;
    misses[kArcSamples] = -misses[0];
    for (int k = 1; k < kArcSamples; ++k)
        misses[k] = wrapped(direction(cs[k], b.p) - direction(a.p, cs[k]) - half);

    // For a spiral (curvature rising or falling along the stretch) h
    // changes sign once; a stretch where it does not is halved.
    int bracket = -1;
    for (int k = 0; k < kArcSamples && bracket < 0; ++k)
        if ((misses[k] <= 0) != (misses[k + 1] <= 0) || misses[k + 1] == 0)
            bracket = k;
    if (bracket < 0)
        return std::nullopt;
    const BracketedRoot root = brentRoot(miss, ts[bracket], ts[bracket + 1], misses[bracket], misses[bracket + 1]);
    Biarc biarc{};
    biarc.jointParameter = root.x;
    biarc.joint = ontoJointCircle(piece.at(root.x), a.p, b.p, 2 * half);
    if (distance(biarc.joint, a.p) <= kOutlineJoinGap || distance(biarc.joint, b.p) <= kOutlineJoinGap)
        return std::nullopt;
    biarc.firstBulge = std::tan(wrapped(direction(a.p, biarc.joint) - a.tangent.angle()) / 2);
    biarc.secondBulge = std::tan(wrapped(b.tangent.angle() - direction(biarc.joint, b.p)) / 2);
    double stray = 0;
    for (int k = 1; k < kArcSamples; ++k)
        stray = std::max(stray, std::min(distanceFromArc(cs[k], a.p, biarc.joint, biarc.firstBulge),
                                         distanceFromArc(cs[k], biarc.joint, b.p, biarc.secondBulge)));
    // A point that is no number is taken as it is: the fault is reported
    // when the outline is done.
    if (stray > limit)
        return std::nullopt;
    return biarc;
}

// The arcs continue from the last point of `out`: the corner the piece
// shares with the one before, on which the arcs are built so that they keep
// their tangents where the outline joins its spans.
Followed followByArcs(const FlankPiece& piece, Tangent first, Tangent last, double limit, Sampled& out)
{
    if (piece.curve == OutlineCurve::Step || distance(out.points.back(), piece.end()) < kShortestArc) {
        out.addArc(piece.to, piece.end(), 0);
        return Followed::WithinTolerance;
    }
    const auto node = [&](double t) { return Node{t, piece.at(t), tangentAt(piece, t)}; };
    // A biarc, or the straight line of a stretch too short for one.
    const auto add = [&](const Node& b, const std::optional<Biarc>& biarc) {
        if (!biarc) {
            out.addArc(b.t, b.p, 0);
            return;
        }
        out.addArc(biarc->jointParameter, biarc->joint, biarc->firstBulge);
        out.addArc(b.t, b.p, biarc->secondBulge);
    };
    const Node end{piece.to, piece.end(), last};
    Node a{piece.from, out.points.back(), first};
    std::size_t halvings = 0;
    for (std::size_t biarcs = 0;; ++biarcs) {
        if (biarcs >= kMaxHalvingsPerPiece)
            return Followed::BudgetSpent;
        if (distance(a.p, end.p) < kShortestArc) {
            out.addArc(end.t, end.p, 0);
            return Followed::WithinTolerance;
        }
        if (const std::optional<Biarc> biarc = biarcOf(piece, a, end, limit)) {
            add(end, *biarc);
            return Followed::WithinTolerance;
        }
        // The farthest node that a biarc from a still reaches: halvings of
        // the parameter between a node that fits and one that does not,
        // beyond kFarthestHalvings only until one fits. Past kMaxHalvings
        // the stretch is far below any length the tolerance asks for: it
        // becomes a chord.
        double fits = a.t;
        double fails = end.t;
        std::optional<std::pair<Node, std::optional<Biarc>>> farthest;
        for (int halving = 0; halving < kMaxHalvings && (halving < kFarthestHalvings || !farthest); ++halving) {
            if (++halvings > kMaxHalvingsPerPiece)
                return Followed::BudgetSpent;
            const Node b = node(fits + (fails - fits) / 2);
            const std::optional<Biarc> biarc = biarcOf(piece, a, b, limit);
            if (biarc || distance(a.p, b.p) < kShortestArc) {
                fits = b.t;
                farthest.emplace(b, biarc);
            } else {
                fails = b.t;
            }
        }
        if (!farthest) {
            const Node b = node(fails);
            out.addArc(b.t, b.p, 0);
            a = b;
            continue;
        }
        add(farthest->first, farthest->second);
        a = farthest->first;
    }
}

// The arc of radius r about the gear centre from a to b, counter-clockwise;
// its parameter is the angle from +x. Chords no further than `limit` from
// it, or the one arc.
Sampled circleArc(OutlineCurve curve, double r, Point a, Point b, double limit, OutlineForm form)
{
    const double from = std::atan2(a.y, a.x);
    double to = std::atan2(b.y, b.x);
    while (to < from)
        to += 2 * kPi;
    Sampled out{curve, [r](double theta) { return Point{r * std::cos(theta), r * std::sin(theta)}; }, {}, {}, {}};
    out.parameters.push_back(from);
    out.points.push_back(a);
    if (form == OutlineForm::Arcs) {
        out.addArc(to, b, std::tan((to - from) / 4));
        return out;
    }
    // The sagitta of a chord of angle delta is r (1 - cos(delta / 2)).
    const double largest = 2 * std::acos(std::max(-1.0, 1 - limit / r));
    const int chords = std::max(1, static_cast<int>(std::ceil((to - from) / largest)));
    for (int k = 1; k < chords; ++k) {
        const double theta = from + (to - from) * k / chords;
        out.add(theta, out.at(theta));
    }
    out.add(to, b);
    return out;
}

// The mirror image of a span, run the other way: a mirrored arc turns the
// other way, and so does an arc run backwards, so the bulges keep their
// sign in the reversed order.
Sampled mirroredReversed(const Sampled& s)
{
    Sampled out{s.curve, mirroredCurve(s.at), {s.parameters.rbegin(), s.parameters.rend()}, {},
                {s.bulges.rbegin(), s.bulges.rend()}};
    out.points.reserve(s.points.size());
    for (auto it = s.points.rbegin(); it != s.points.rend(); ++it)
        out.points.push_back(mirrored(*it));
    return out;
}

// A rotation, mirror and shift of the plane.
struct PlaneMap {
    double xx = 1, xy = 0, yx = 0, yy = 1, tx = 0, ty = 0;

    Point operator()(Point p) const { return {xx * p.x + xy * p.y + tx, yx * p.x + yy * p.y + ty}; }
    bool reverses() const { return xx * yy - xy * yx < 0; }
};

PlaneMap rotation(double angle)
{
    const double c = std::cos(angle);
    const double sn = std::sin(angle);
    return {c, -sn, sn, c, 0, 0};
}

PlaneMap compose(const PlaneMap& outer, const PlaneMap& inner)
{
    return {outer.xx * inner.xx + outer.xy * inner.yx, outer.xx * inner.xy + outer.xy * inner.yy,
            outer.yx * inner.xx + outer.yy * inner.yx, outer.yx * inner.xy + outer.yy * inner.yy,
            outer.xx * inner.tx + outer.xy * inner.ty + outer.tx, outer.yx * inner.tx + outer.yy * inner.ty + outer.ty};
}

// A span placed by the map; a mirror turns every arc the other way.
OutlineSpan placed(const Sampled& s, const PlaneMap& map)
{
    OutlineSpan span;
    span.curve = s.curve;
    span.at = [at = s.at, map](double t) { return map(at(t)); };
    span.parameters = s.parameters;
    span.points.reserve(s.points.size());
    for (const Point& p : s.points)
        span.points.push_back(map(p));
    span.bulges = s.bulges;
    if (map.reverses())
        for (double& bulge : span.bulges)
            bulge = -bulge;
    return span;
}

// One tooth followed in its own frame: the generated flank turned to +x,
// root to tip, and the half angle of the tooth space.
struct SampledTooth {
    std::vector<Sampled> flank;
    Point start;  // on the root circle
    Point end;    // on the tip circle
    double pitch = 0;
};

// The spans of one tooth in its frame, from the start of its flank on the
// +x side to the start of the next tooth's (that tooth turned by the pitch)
// or, for one tooth alone, from the middle of the tooth space on the +x side
// to the middle of the one on the -x side.
std::vector<Sampled> toothSpans(const SampledTooth& tooth, double limit, OutlineForm form, bool alone)
{
    std::vector<Sampled> spans;
    const double rootRadius = std::hypot(tooth.start.x, tooth.start.y);
    const double tipRadius = std::hypot(tooth.end.x, tooth.end.y);
    const double halfSpace = tooth.pitch / 2;
    // An arc that is shorter than the join gap, or that would run backwards
    // (two flanks cut on the same ray), leaves the corner to the flanks.
    const auto arcWhenLonger = [&](OutlineCurve curve, double r, Point a, Point b) {
        const double turn = std::remainder(std::atan2(b.y, b.x) - std::atan2(a.y, a.x), 2 * kPi);
        if (turn * r > kOutlineJoinGap)
            spans.push_back(circleArc(curve, r, a, b, limit, form));
    };
    const Point spaceMiddle{rootRadius * std::sin(halfSpace), rootRadius * std::cos(halfSpace)};
    if (alone)
        arcWhenLonger(OutlineCurve::RootCircle, rootRadius, spaceMiddle, tooth.start);
    for (const Sampled& s : tooth.flank)
        spans.push_back(s);
    arcWhenLonger(OutlineCurve::TipCircle, tipRadius, tooth.end, mirrored(tooth.end));
    for (auto it = tooth.flank.rbegin(); it != tooth.flank.rend(); ++it)
        spans.push_back(mirroredReversed(*it));
    if (alone) {
        arcWhenLonger(OutlineCurve::RootCircle, rootRadius, mirrored(tooth.start), mirrored(spaceMiddle));
    } else {
        const Point next = rotation(tooth.pitch)(tooth.start);
        arcWhenLonger(OutlineCurve::RootCircle, rootRadius, mirrored(tooth.start), next);
    }
    return spans;
}

// Makes every span start on the last point of the one before and, for a
// closed outline, end the last span on the first point; then lists the
// points (and the bulges) once each.
void flatten(GearOutline& outline)
{
    std::vector<OutlineSpan>& spans = outline.spans;
    for (std::size_t i = 1; i < spans.size(); ++i)
        spans[i].points.front() = spans[i - 1].points.back();
    if (outline.closed && !spans.empty())
        spans.back().points.back() = spans.front().points.front();
    outline.points.clear();
    outline.bulges.clear();
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const std::vector<Point>& p = spans[i].points;
        outline.points.insert(outline.points.end(), p.begin() + (i == 0 ? 0 : 1), p.end());
        outline.bulges.insert(outline.bulges.end(), spans[i].bulges.begin(), spans[i].bulges.end());
    }
    if (outline.closed && outline.points.size() > 1)
        outline.points.pop_back();
}

// The outline run the other way: each arc turns the other way.
void reverse(GearOutline& outline)
{
    std::reverse(outline.spans.begin(), outline.spans.end());
    for (OutlineSpan& span : outline.spans) {
        std::reverse(span.parameters.begin(), span.parameters.end());
        std::reverse(span.points.begin(), span.points.end());
        std::reverse(span.bulges.begin(), span.bulges.end());
        for (double& bulge : span.bulges)
            bulge = -bulge;
    }
}

std::string number(double v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

// Joints between two pieces whose tangents differ by less than this [rad]
// are smooth, as the fillet meets the involute and the root circle: both
// pieces take one tangent there. Numerical tangents differ by about 1e-12;
// a true corner (an undercut crossing, the chamfer edge, the protuberance
// step) turns by far more.
constexpr double kSmoothJoint = 1e-6;

double turnBetween(Tangent a, Tangent b) { return std::fabs(wrapped(b.angle() - a.angle())); }

Tangent between(Tangent a, Tangent b) { return unit(a.dx + b.dx, a.dy + b.dy); }

// The circle's tangent at p, counter-clockwise about the gear centre.
Tangent alongCircle(Point p) { return unit(-p.y, p.x); }

// The flank of one tooth of `gear` followed by chords or arcs, or the
// reason there is none.
std::optional<SampledTooth> sampledTooth(const PairDesign& design, const PairResults& results, Gear gear, double limit,
    OutlineForm form, std::string& error)
{
    const GeneratedFlank flank = generatedFlank(design, results, gear, FlankThinning::AsDesigned);
    if (!flank.ok()) {
        error = flank.error;
        return std::nullopt;
    }
    const std::vector<FlankPiece>& pieces = flank.pieces;
    SampledTooth tooth;
    tooth.pitch = 2 * kPi / std::fabs(design.gear(gear).z);

    // The tangents at the ends of the pieces, one where two of them (or the
    // flank and the root or the tip circle) meet smoothly.
    std::vector<Tangent> first, last;
    if (form == OutlineForm::Arcs) {
        for (const FlankPiece& piece : pieces) {
            first.push_back(tangentAt(piece, piece.from));
            last.push_back(tangentAt(piece, piece.to));
        }
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            if (turnBetween(last[i - 1], first[i]) < kSmoothJoint)
                last[i - 1] = first[i] = between(last[i - 1], first[i]);
        }
        const Tangent root = alongCircle(pieces.front().start());
        if (turnBetween(root, first.front()) < kSmoothJoint)
            first.front() = root;
        const Tangent tip = alongCircle(pieces.back().end());
        if (turnBetween(last.back(), tip) < kSmoothJoint)
            last.back() = tip;
    }

    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const FlankPiece& piece = pieces[i];
        Sampled s{piece.curve, piece.at, {}, {}, {}};
        s.parameters.push_back(piece.from);
        s.points.push_back(i == 0 ? piece.start() : tooth.flank.back().points.back());
        const Followed followed = form == OutlineForm::Arcs ? followByArcs(piece, first[i], last[i], limit, s)
                                                            : followByChords(piece, limit, s);
        if (followed == Followed::BudgetSpent) {
            error = std::string("The ") + gearName(gear) + "'s flank cannot be followed within the tolerance.";
            return std::nullopt;
        }
        tooth.flank.push_back(std::move(s));
    }
    if (!flank.firstMessage->empty()) {
        error = *flank.firstMessage;
        return std::nullopt;
    }
    tooth.start = tooth.flank.front().points.front();
    tooth.end = tooth.flank.back().points.back();
    return tooth;
}

GearOutline gearOutline(const SampledTooth& tooth, Gear gear, int teeth, double limit, OutlineForm form,
                        const PlaneMap& placement, bool alone)
{
    GearOutline outline;
    outline.gear = gear;
    outline.closed = !alone;
    outline.teeth = alone ? 1 : teeth;
    const std::vector<Sampled> spans = toothSpans(tooth, limit, form, alone);
    for (int k = 0; k < outline.teeth; ++k) {
        const PlaneMap map = compose(placement, rotation(k * tooth.pitch));
        for (const Sampled& s : spans)
            outline.spans.push_back(placed(s, map));
    }
    if (placement.reverses())
        reverse(outline);
    flatten(outline);
    return outline;
}

bool wholeNumber(double z) { return std::trunc(z) == z; }

// The turn of an arc with the given bulge [rad], signed.
double arcTurn(double bulge) { return 4 * std::atan(bulge); }

}  // namespace

OutlineResult buildOutline(const PairDesign& design, const PairResults& pairResults, const PairView& view,
    OutlineSelection selection, double tolerance, OutlineForm form)
{
    OutlineResult result;
    // A refusal leaves no outline, not even that of a gear done before.
    const auto refuse = [&](std::string error) {
        result.gears.clear();
        result.error = std::move(error);
        return result;
    };
    if (!std::isfinite(tolerance) || tolerance < kSmallestOutlineTolerance || tolerance > kLargestOutlineTolerance) {
        return refuse("The tolerance must lie between 0.1 and 100 micrometres.");
    }
    for (Gear g : kBothGears) {
        if (design.gear(g).tool.protuberanceOn && cutByRackTool(design, g)
            && pairResults.gear(g).protuberance.impossible) {
            return refuse("Impossible parameters of the protuberance");
        }
    }
    // The thinning angles for the backlash in force, and the offsets that
    // show it in mesh, formed in a copy of the results: the outline writes
    // nothing into the design or the results.
    PairResults results = pairResults;
    const BacklashOffsets offsets = backlashOffsets(design, results.gears, results.backlash.backlashAngle);
    if (design.backlash.jn > 0)
        results.backlash.backlashAngle = thinningAngles(design, results.gears);

    std::vector<Gear> gears;
    if (selection == OutlineSelection::Pinion || selection == OutlineSelection::PinionTooth
        || selection == OutlineSelection::BothInMesh)
        gears.push_back(Gear::Pinion);
    if (selection == OutlineSelection::Wheel || selection == OutlineSelection::WheelTooth
        || selection == OutlineSelection::BothInMesh)
        gears.push_back(Gear::Wheel);
    const bool alone = selection == OutlineSelection::PinionTooth || selection == OutlineSelection::WheelTooth;

    // The stray of a chord is measured at three of its points, that of an
    // arc at kArcSamples points; the margin keeps the stray between them
    // below the tolerance.
    const double limit = 0.9 * tolerance;
    for (Gear gear : gears) {
        const double z = design.gear(gear).z;
        if (!alone && !wholeNumber(z)) {
            return refuse(std::string("The ") + gearName(gear) + " has " + number(std::fabs(z))
                + " teeth: only a whole number of teeth closes its outline.");
        }
        // Each tooth adds its points to the file: beyond this many teeth the
        // outline grows past what is written in a second (and a count of
        // teeth no int holds would not be counted at all).
        constexpr double kMostWholeOutlineTeeth = 5000;
        if (!alone && std::fabs(z) > kMostWholeOutlineTeeth) {
            result.error = std::string("The ") + gearName(gear) + " has " + number(std::fabs(z))
                + " teeth: the outline of a whole gear is written for at most " + number(kMostWholeOutlineTeeth)
                + " teeth.";
            return result;
        }
        std::string error;
        const std::optional<SampledTooth> tooth = sampledTooth(design, results, gear, limit, form, error);
        if (!tooth)
            return refuse(error);
        PlaneMap placement;
        if (selection == OutlineSelection::BothInMesh) {
            if (gear == Gear::Pinion) {
                placement = rotation((view.pinionPosition + 0.5) * results.gear(Gear::Pinion).tau - offsets.pinion);
            } else {
                // The external wheel faces the pinion: its frame is mirrored.
                const double up = design.internal() ? 1 : -1;
                const PlaneMap turn = rotation(view.pinionPosition * results.gear(Gear::Wheel).tau + offsets.wheel);
                placement = {turn.xx, turn.xy, up * turn.yx, up * turn.yy, 0, results.mesh.a};
            }
        }
        GearOutline outline =
            gearOutline(*tooth, gear, static_cast<int>(std::fabs(z)), limit, form, placement, alone);
        // Arcs are looked at through chords that stray from them by a tenth
        // of the tolerance.
        const std::vector<ProfilePoint> chords = chordsAlong(outline, tolerance / 10);
        if (!std::all_of(chords.begin(), chords.end(),
                         [](const ProfilePoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); })) {
            return refuse(std::string("The ") + gearName(gear)
                          + "'s outline cannot be formed: its coordinates run beyond the range of the computer's "
                            "numbers.");
        }
        const SelfCrossing crossing = findSelfCrossing(chords, outline.closed);
        if (crossing.found) {
            return refuse(std::string("The ") + gearName(gear) + "'s outline would cross itself near x = "
                + number(crossing.where.x) + " mm, y = " + number(crossing.where.y) + " mm.");
        }
        result.gears.push_back(std::move(outline));
    }
    return result;
}

ArcCount arcCount(const GearOutline& outline)
{
    ArcCount count;
    for (double bulge : outline.bulges)
        ++(bulge != 0 ? count.arcs : count.lines);
    return count;
}

std::vector<ProfilePoint> chordsAlong(const GearOutline& outline, double sagitta)
{
    if (outline.bulges.empty())
        return outline.points;
    std::vector<Point> out;
    const std::size_t n = outline.points.size();
    for (std::size_t i = 0; i < outline.bulges.size(); ++i) {
        const Point a = outline.points[i];
        const Point b = outline.points[(i + 1) % n];
        out.push_back(a);
        const double bulge = outline.bulges[i];
        if (bulge == 0)
            continue;
        const ArcCircle circle = arcCircle(a, b, bulge);
        const double turn = arcTurn(bulge);
        // A chord of the angle delta strays r (1 - cos(delta / 2)) from its arc.
        const double largest = 2 * std::acos(std::max(-1.0, 1 - sagitta / circle.radius));
        const double chords = std::min(std::ceil(std::fabs(turn) / largest), 1e6);
        const double start = std::atan2(a.y - circle.centre.y, a.x - circle.centre.x);
        for (int k = 1; k < static_cast<int>(chords); ++k) {
            const double angle = start + turn * k / chords;
            out.push_back({circle.centre.x + circle.radius * std::cos(angle),
                           circle.centre.y + circle.radius * std::sin(angle)});
        }
    }
    if (!outline.closed && n > 0)
        out.push_back(outline.points.back());
    return out;
}

double enclosedArea(const GearOutline& outline)
{
    const std::vector<Point>& p = outline.points;
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point a = p[i];
        const Point b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    double area = twice / 2;
    // Each arc adds the segment between it and its chord, r^2 (theta - sin
    // theta) / 2, written for small turns with the chord c instead of r:
    // c^2 (theta - sin theta) / (8 sin^2(theta / 2)).
    for (std::size_t i = 0; i < outline.bulges.size(); ++i) {
        const double bulge = outline.bulges[i];
        if (bulge == 0)
            continue;
        const double c = distance(p[i], p[(i + 1) % p.size()]);
        const double theta = arcTurn(bulge);
        const double lessSine = std::fabs(theta) < 1e-3
            ? theta * theta * theta / 6 * (1 - theta * theta / 20)
            : theta - std::sin(theta);
        const double halfSine = std::sin(theta / 2);
        area += c * c * lessSine / (8 * halfSine * halfSine);
    }
    return area;
}

namespace {

double orientation(Point a, Point b, Point c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

bool onSegment(Point a, Point b, Point p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y
        && p.y <= std::max(a.y, b.y);
}

bool segmentsMeet(Point a, Point b, Point c, Point d)
{
    const double d1 = orientation(c, d, a);
    const double d2 = orientation(c, d, b);
    const double d3 = orientation(a, b, c);
    const double d4 = orientation(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) || (d3 == 0 && onSegment(a, b, c))
        || (d4 == 0 && onSegment(a, b, d));
}

}  // namespace

SelfCrossing findSelfCrossing(const std::vector<ProfilePoint>& points, bool closed)
{
    const std::size_t n = points.size();
    const std::size_t segments = closed ? n : (n > 0 ? n - 1 : 0);
    if (segments < 3)
        return {};
    // Segments are binned on a grid with cells of about the mean segment
    // length; only segments that share a cell are compared.
    double minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY, length = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % n];
        // Points that are no numbers have no place on the grid.
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
            return {};
        minX = std::min(minX, a.x);
        maxX = std::max(maxX, a.x);
        minY = std::min(minY, a.y);
        maxY = std::max(maxY, a.y);
        length += distance(a, b);
    }
    // The grid has at most about 1024 cells a side, whatever the spread of
    // the points: a few far points among many short segments (a tooth of a
    // huge module) neither overflow the cells' numbers nor make a segment
    // visit millions of cells.
    const double extent = std::max(maxX - minX, maxY - minY);
    if (!std::isfinite(extent) || !std::isfinite(length))
        return {};
    const double cell = std::max({length / static_cast<double>(segments) * 2, extent / 1024, 1e-9});
    const auto cellOf = [&](double v, double lo) { return static_cast<std::int64_t>(std::floor((v - lo) / cell)); };
    std::unordered_map<std::int64_t, std::vector<std::size_t>> grid;
    const std::int64_t columns = cellOf(maxX, minX) + 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Point a = points[i];
        const Point b = points[(i + 1) % n];
        for (std::int64_t cx = cellOf(std::min(a.x, b.x), minX); cx <= cellOf(std::max(a.x, b.x), minX); ++cx)
            for (std::int64_t cy = cellOf(std::min(a.y, b.y), minY); cy <= cellOf(std::max(a.y, b.y), minY); ++cy)
                grid[cy * columns + cx].push_back(i);
    }
    const auto neighbours = [&](std::size_t i, std::size_t j) {
        const std::size_t d = i > j ? i - j : j - i;
        return d <= 1 || (closed && d == segments - 1);
    };
    for (const auto& [key, list] : grid) {
        for (std::size_t u = 0; u < list.size(); ++u) {
            for (std::size_t v = u + 1; v < list.size(); ++v) {
                const std::size_t i = list[u];
                const std::size_t j = list[v];
                if (neighbours(i, j))
                    continue;
                if (segmentsMeet(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
                    return {true, points[i]};
            }
        }
    }
    return {};
}

}  // namespace trovana
