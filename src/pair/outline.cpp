#include "pair/outline.h"

#include "cutter/wheel_fillet.h"
#include "flank/flank_curves.h"
#include "model/numeric.h"
#include "model/reporter.h"
#include "model/thinning.h"
#include "pair/backlash.h"
#include "pair/mesh_position.h"

#include <algorithm>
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

// The checked functions' messages, kept instead of shown: an outline whose
// curves need one is refused with the first of them.
class KeptMessages : public Reporter {
public:
    std::string first;

protected:
    void showMessage(Caption, std::string_view text) override
    {
        if (first.empty())
            first = std::string(text);
    }
    void handleRequest(const Request&) override {}
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

Point mirrored(Point p) { return {-p.x, p.y}; }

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

// How far p lies beyond the ray from the gear centre at the polar angle psi
// (measured from the tooth centre line towards +x): r sin(psi(p) - psi).
double beyondRay(Point p, double psi) { return p.x * std::cos(psi) - p.y * std::sin(psi); }

// A stretch of one flank in the tooth frame, from the root towards the tip.
struct Piece {
    OutlineCurve curve;
    Curve at;
    double from;
    double to;

    Point start() const { return at(from); }
    Point end() const { return at(to); }
};

Piece stepPiece(Point a, Point b)
{
    return {OutlineCurve::Step, [a, b](double t) { return Point{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }, 0,
            1};
}

Curve thinned(Curve c, double e)
{
    if (e == 0)
        return c;
    return [c = std::move(c), e](double t) { return thinnedPoint(c(t), e); };
}

Curve mirroredCurve(Curve c)
{
    return [c = std::move(c)](double t) { return mirrored(c(t)); };
}

// Scanning from `from` towards `to`, the last parameter before `beyond`
// first holds, to the resolution of doubles; nothing when it never holds
// at the scanned parameters.
std::optional<double> lastBefore(const std::function<bool(double)>& beyond, double from, double to)
{
    constexpr int kScanSteps = 512;
    constexpr int kHalvings = 200;
    if (beyond(from))
        return from;
    double before = from;
    for (int k = 1; k <= kScanSteps; ++k) {
        const double t = k == kScanSteps ? to : from + (to - from) * k / kScanSteps;
        if (!beyond(t)) {
            before = t;
            continue;
        }
        double after = t;
        for (int i = 0; i < kHalvings; ++i) {
            const double middle = before + (after - before) / 2;
            if (middle == before || middle == after)
                break;
            (beyond(middle) ? after : before) = middle;
        }
        return before;
    }
    return std::nullopt;
}

Piece involutePiece(OutlineCurve curve, const RackInvolute& involute, double tanFrom, double tanTo)
{
    return {curve, [involute](double nu) { return involute.at(nu); }, involute.rollAngle(tanFrom),
            involute.rollAngle(tanTo)};
}

// The generated flank of the pinion or of an external wheel, root to tip,
// in the order and with the joints of its point sets: the fillet ends where
// it first rises above the start of the flank that follows it (where an
// undercut trochoid crosses the involute, or at the height of a reground
// involute's start); a widened cutter turns the whole flank, a reground
// involute is turned alone.
std::vector<Piece> rackCutFlank(const PairDesign& design, const PairResults& results, Gear gear)
{
    const GearDesign& gearDesign = design.gear(gear);
    const GearResult& g = results.gear(gear);
    const BacklashDesign& backlash = design.backlash;
    const bool direct = backlash.jn > 0 && backlash.method == BacklashMethod::Direct;
    const bool regrinding = backlash.technology == ThinningTechnology::Regrinding;
    const bool reground = direct && regrinding;
    const bool widened = direct && !regrinding;
    const double e = thinningAngle(design, results.backlash, gear);

    Piece involute = involutePiece(
        OutlineCurve::Involute, mainInvolute(design, results, gear), tan(rootFormAngle(g)), tan(tipFormAngle(g)));
    if (reground)
        involute.at = thinned(involute.at, e);
    std::optional<Piece> protuberance;
    if (protuberanceFlankCut(gearDesign, g))
        protuberance = involutePiece(OutlineCurve::ProtuberanceInvolute, protuberanceInvolute(design, results, gear),
            rollParameter(g.protuberance.dbpr, g.protuberance.dFfpr), rollParameter(g.protuberance.dbpr, g.dFf));
    std::optional<Piece> chamfer;
    if (chamferCut(gearDesign, g))
        chamfer = involutePiece(OutlineCurve::Chamfer, chamferInvolute(design, results, gear),
            rollParameter(g.chamfer.dbK, g.dFa), rollParameter(g.chamfer.dbK, gearDesign.da));

    const bool protuberanceTool = gearDesign.tool.protuberanceOn;
    const FilletTrochoid trochoid = protuberanceTool ? protuberanceFilletTrochoid(design, results, gear)
                                                     : plainFilletTrochoid(design, results, gear);
    const Point reference = protuberance ? protuberance->start() : involute.start();
    Piece fillet { OutlineCurve::Fillet, [trochoid](double a) { return trochoid.at(a); }, kPi / 2,
        protuberanceTool ? g.protuberance.alfaprt : results.pair.alfat };
    const auto above = [&](double a) { return std::abs(trochoid.at(a).y) > std::abs(reference.y); };
    if (const std::optional<double> cut = lastBefore(above, fillet.from, fillet.to))
        fillet.to = *cut;

    std::vector<Piece> pieces{fillet};
    if (protuberance)
        pieces.push_back(*protuberance);
    pieces.push_back(involute);
    if (chamfer)
        pieces.push_back(*chamfer);
    if (widened) {
        for (Piece& piece : pieces) {
            // The chamfer is turned only while it starts above the gear centre.
            if (piece.curve == OutlineCurve::Chamfer && !(piece.start().y > 0))
                continue;
            piece.at = thinned(piece.at, e);
        }
    }
    return pieces;
}

// The generated flank of the internal wheel, root to tip: the fillet of the
// shaper cutter's tip (sharp corner or rounding) and the involute.
std::optional<std::vector<Piece>> internalWheelFlank(
    const PairDesign& design, const PairResults& results, Reporter& reporter, std::string& error)
{
    const BacklashDesign& backlash = design.backlash;
    const bool direct = backlash.jn > 0 && backlash.method == BacklashMethod::Direct;
    const bool reground = direct && backlash.technology == ThinningTechnology::Regrinding;
    const bool widened = direct && backlash.technology != ThinningTechnology::Regrinding;
    const double e = thinningAngle(design, results.backlash, Gear::Wheel);
    const GearResult& wheel = results.gear(Gear::Wheel);

    const InternalInvolute wheelInvolute = internalInvolute(design, results);
    Piece involute { OutlineCurve::Involute, [wheelInvolute](double nu) { return wheelInvolute.at(nu); },
        wheelInvolute.rollAngle(tan(wheel.alfaFfGen)), wheelInvolute.rollAngle(tan(wheel.alfaFa)) };
    if (reground)
        involute.at = thinned(involute.at, e);
    const Point start = involute.start();

    std::vector<Piece> pieces;
    if (design.cutter.rhoA0 <= 0) {
        const SharpTipPath path = sharpTipPath(results.cutter);
        Piece fillet{OutlineCurve::Fillet, [path](double phi) { return path.at(phi); }, path.startTurn(),
                     path.startTurn() + path.turnSpan};
        // With a direct backlash the corner's path is cut where it passes
        // the involute start.
        if (direct) {
            const auto past = [&](double phi) { return std::abs(start.y) > std::abs(path.at(phi).y); };
            if (const std::optional<double> cut = lastBefore(past, fillet.from, fillet.to))
                fillet.to = *cut;
        }
        pieces.push_back(fillet);
    } else {
        const std::optional<RoundedTipEnvelope> envelope = RoundedTipEnvelope::roll(design, results, reporter);
        if (!envelope) {
            error = "The shaper cutter's tip rounding cannot cut the wheel's fillet while a sum of addendum "
                    "modification coefficients lies beyond its critical value.";
            return std::nullopt;
        }
        const double span = envelope->span();
        Curve curve = [envelope = *envelope](double t) { return envelope.at(t); };
        if (design.beta > 0 && span != 0) {
            const HelicalFilletStretch stretch = helicalFilletStretch(design, results, envelope->at(span));
            curve = [envelope = *envelope, stretch, span](double t) {
                return stretch.apply(envelope.at(t), t / span);
            };
        }
        // The fillet of a fully rounded tip begins in the middle of the tooth
        // space; a helical fillet begins on the root circle.
        const Point first = curve(0);
        Point root = first;
        const double z2 = design.gear(Gear::Wheel).z;
        if (design.cutter.fullRoundTip)
            root = { wheel.df / 2 * std::sin(kPi / z2), -wheel.df / 2 * std::cos(kPi / z2) };
        if (design.beta > 0)
            root.y = std::sqrt(wheel.df * wheel.df / 4 - root.x * root.x);
        if (distance(root, first) > kOutlineJoinGap)
            pieces.push_back(stepPiece(root, first));
        if (span != 0)
            pieces.push_back({OutlineCurve::Fillet, curve, 0, span});
    }
    pieces.push_back(involute);
    if (widened)
        for (Piece& piece : pieces)
            piece.at = thinned(piece.at, e);
    return pieces;
}

// Drops empty pieces and joins pieces whose ends do not meet by a step.
std::vector<Piece> joined(const std::vector<Piece>& pieces)
{
    std::vector<Piece> out;
    for (const Piece& piece : pieces) {
        if (piece.from == piece.to)
            continue;
        if (!out.empty()) {
            const Point a = out.back().end();
            const Point b = piece.start();
            if (distance(a, b) > kOutlineJoinGap)
                out.push_back(stepPiece(a, b));
        }
        out.push_back(piece);
    }
    return out;
}

// Where a flank crosses to the wrong side of a ray from the gear centre it
// is cut there: at the middle of the tooth space when the fillets of
// neighbouring teeth would cross, and on the tooth centre line when the
// flanks of a pointed tooth would.
bool cutFlankStart(std::vector<Piece>& pieces, double psi)
{
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        const auto inside = [&](double t) { return beyondRay(piece.at(t), psi) <= 0; };
        if (const std::optional<double> cut = lastBefore(inside, piece.from, piece.to)) {
            piece.from = *cut;
            pieces.erase(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

bool cutFlankEnd(std::vector<Piece>& pieces)
{
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        const auto crossed = [&](double t) { return beyondRay(piece.at(t), 0) < 0; };
        if (const std::optional<double> cut = lastBefore(crossed, piece.from, piece.to)) {
            piece.to = *cut;
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i) + 1, pieces.end());
            if (piece.from == piece.to)
                pieces.pop_back();
            return true;
        }
    }
    return false;
}

// How the halving of a piece's chords ended: every chord within the
// tolerance, or the piece's budget of halvings spent first (a curve that
// jumps or turns back and forth faster than any chord follows it).
enum class Halving { WithinTolerance, BudgetSpent };

// Halvings one piece may take: far more chords than a flank needs at the
// finest tolerance, few enough that a piece no chord follows stops in a
// fraction of a second.
constexpr int kMaxHalvingsPerPiece = 1 << 16;

// A piece sampled: its curve and the parameters and points of its chords.
struct Sampled {
    OutlineCurve curve;
    Curve at;
    std::vector<double> parameters;
    std::vector<Point> points;
    Halving halving = Halving::WithinTolerance;
    int halvingsLeft = kMaxHalvingsPerPiece;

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
};

// Halving a chord while a curve point on it strays further than `limit`.
// Bounded by the depth: 8 chords halved 40 times are far below any length
// the tolerance asks for.
constexpr int kInitialChords = 8;
constexpr int kMaxHalvings = 40;

void refine(const Curve& at, double ta, Point pa, double tb, Point pb, double tm, Point pm, double limit, int depth,
            Sampled& out)
{
    const double t1 = ta + (tm - ta) / 2;
    const double t3 = tm + (tb - tm) / 2;
    const Point q1 = at(t1);
    const Point q3 = at(t3);
    const double stray =
        std::max({distanceFromChord(pm, pa, pb), distanceFromChord(q1, pa, pb), distanceFromChord(q3, pa, pb)});
    // A point that is no number ends the halving as well: halving on would
    // visit every one of 2^40 chords, and the fault is reported when the
    // outline is done.
    if (!(stray > limit) || depth >= kMaxHalvings || out.halvingsLeft == 0) {
        if (stray > limit && out.halvingsLeft == 0)
            out.halving = Halving::BudgetSpent;
        out.add(tb, pb);
        return;
    }
    --out.halvingsLeft;
    refine(at, ta, pa, tm, pm, t1, q1, limit, depth + 1, out);
    refine(at, tm, pm, tb, pb, t3, q3, limit, depth + 1, out);
}

Sampled sampled(const Piece& piece, double limit)
{
    Sampled out{piece.curve, piece.at, {}, {}};
    const Point first = piece.start();
    out.add(piece.from, first);
    if (piece.curve == OutlineCurve::Step) {
        out.add(piece.to, piece.end());
        return out;
    }
    double ta = piece.from;
    Point pa = first;
    for (int k = 1; k <= kInitialChords; ++k) {
        const double tb = k == kInitialChords ? piece.to : piece.from + (piece.to - piece.from) * k / kInitialChords;
        const Point pb = piece.at(tb);
        const double tm = ta + (tb - ta) / 2;
        refine(piece.at, ta, pa, tb, pb, tm, piece.at(tm), limit, 0, out);
        ta = tb;
        pa = pb;
    }
    return out;
}

// The arc of radius r about the gear centre from a to b, counter-clockwise;
// its parameter is the angle from +x.
Sampled arc(OutlineCurve curve, double r, Point a, Point b, double limit)
{
    const double from = std::atan2(a.y, a.x);
    double to = std::atan2(b.y, b.x);
    while (to < from)
        to += 2 * kPi;
    Sampled out{curve, [r](double theta) { return Point{r * std::cos(theta), r * std::sin(theta)}; }, {}, {}};
    // The sagitta of a chord of angle delta is r (1 - cos(delta / 2)).
    const double largest = 2 * std::acos(std::max(-1.0, 1 - limit / r));
    const int chords = std::max(1, static_cast<int>(std::ceil((to - from) / largest)));
    out.parameters.push_back(from);
    out.points.push_back(a);
    for (int k = 1; k < chords; ++k) {
        const double theta = from + (to - from) * k / chords;
        out.add(theta, out.at(theta));
    }
    out.add(to, b);
    return out;
}

Sampled mirroredReversed(const Sampled& s)
{
    Sampled out{s.curve, mirroredCurve(s.at), {s.parameters.rbegin(), s.parameters.rend()}, {}};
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

OutlineSpan placed(const Sampled& s, const PlaneMap& map)
{
    OutlineSpan span;
    span.curve = s.curve;
    span.at = [at = s.at, map](double t) { return map(at(t)); };
    span.parameters = s.parameters;
    span.points.reserve(s.points.size());
    for (const Point& p : s.points)
        span.points.push_back(map(p));
    return span;
}

// One tooth sampled in its own frame: the generated flank turned to +x,
// root to tip, and the radii and half angle of the tooth space.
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
std::vector<Sampled> toothSpans(const SampledTooth& tooth, double limit, bool alone)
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
            spans.push_back(arc(curve, r, a, b, limit));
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
// points once each.
void flatten(GearOutline& outline)
{
    std::vector<OutlineSpan>& spans = outline.spans;
    for (std::size_t i = 1; i < spans.size(); ++i)
        spans[i].points.front() = spans[i - 1].points.back();
    if (outline.closed && !spans.empty())
        spans.back().points.back() = spans.front().points.front();
    outline.points.clear();
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const std::vector<Point>& p = spans[i].points;
        outline.points.insert(outline.points.end(), p.begin() + (i == 0 ? 0 : 1), p.end());
    }
    if (outline.closed && outline.points.size() > 1)
        outline.points.pop_back();
}

void reverse(GearOutline& outline)
{
    std::reverse(outline.spans.begin(), outline.spans.end());
    for (OutlineSpan& span : outline.spans) {
        std::reverse(span.parameters.begin(), span.parameters.end());
        std::reverse(span.points.begin(), span.points.end());
    }
}

std::string number(double v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

// The flank of one tooth of `gear`, sampled, or the reason there is none.
std::optional<SampledTooth> sampledTooth(
    const PairDesign& design, const PairResults& results, Gear gear, double limit, std::string& error)
{
    KeptMessages messages;
    std::vector<Piece> pieces;
    if (!cutByRackTool(design, gear)) {
        std::optional<std::vector<Piece>> flank = internalWheelFlank(design, results, messages, error);
        if (!flank)
            return std::nullopt;
        pieces = std::move(*flank);
    } else {
        pieces = rackCutFlank(design, results, gear);
    }
    // The tooth's flank on +x: the internal wheel's generated flank may face
    // the other way.
    const Piece* involute = nullptr;
    for (const Piece& piece : pieces)
        if (piece.curve == OutlineCurve::Involute)
            involute = &piece;
    if (involute->at((involute->from + involute->to) / 2).x < 0)
        for (Piece& piece : pieces)
            piece.at = mirroredCurve(piece.at);

    const double z = std::fabs(design.gear(gear).z);
    SampledTooth tooth;
    tooth.pitch = 2 * kPi / z;
    pieces = joined(pieces);
    if (!pieces.empty() && beyondRay(pieces.front().start(), kPi / z) > 0 && !cutFlankStart(pieces, kPi / z)) {
        error = std::string("The ") + gearName(gear) + "'s flank lies beyond the middle of its tooth space.";
        return std::nullopt;
    }
    if (!pieces.empty() && beyondRay(pieces.back().end(), 0) < 0 && !cutFlankEnd(pieces)) {
        error = std::string("The ") + gearName(gear) + "'s flank lies beyond its tooth centre line.";
        return std::nullopt;
    }
    if (pieces.empty()) {
        error = std::string("The ") + gearName(gear) + " has no flank to export.";
        return std::nullopt;
    }
    for (const Piece& piece : pieces) {
        tooth.flank.push_back(sampled(piece, limit));
        if (tooth.flank.back().halving == Halving::BudgetSpent) {
            error = std::string("The ") + gearName(gear) + "'s flank cannot be followed within the tolerance.";
            return std::nullopt;
        }
    }
    if (!messages.first.empty()) {
        error = messages.first;
        return std::nullopt;
    }
    tooth.start = tooth.flank.front().points.front();
    tooth.end = tooth.flank.back().points.back();
    return tooth;
}

GearOutline gearOutline(const SampledTooth& tooth, Gear gear, int teeth, double limit, const PlaneMap& placement,
                        bool alone)
{
    GearOutline outline;
    outline.gear = gear;
    outline.closed = !alone;
    outline.teeth = alone ? 1 : teeth;
    const std::vector<Sampled> spans = toothSpans(tooth, limit, alone);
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

}  // namespace

const char* gearName(Gear gear) { return gear == Gear::Pinion ? "pinion" : "wheel"; }

OutlineResult buildOutline(const PairDesign& design, const PairResults& pairResults, const PairView& view,
    OutlineSelection selection, double tolerance)
{
    OutlineResult result;
    if (!std::isfinite(tolerance) || tolerance < kSmallestOutlineTolerance || tolerance > kLargestOutlineTolerance) {
        result.error = "The tolerance must lie between 0.1 and 100 micrometres.";
        return result;
    }
    for (Gear g : kBothGears) {
        if (design.gear(g).tool.protuberanceOn && cutByRackTool(design, g)
            && pairResults.gear(g).protuberance.impossible) {
            result.error = "Impossible parameters of the protuberance";
            return result;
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

    // Sagitta measured at three points of a chord; the margin keeps the
    // distance of the chord's middle from the curve below the tolerance.
    const double limit = 0.9 * tolerance;
    for (Gear gear : gears) {
        const double z = design.gear(gear).z;
        if (!alone && !wholeNumber(z)) {
            result.error = std::string("The ") + gearName(gear) + " has " + number(std::fabs(z))
                + " teeth: only a whole number of teeth closes its outline.";
            return result;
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
        const std::optional<SampledTooth> tooth = sampledTooth(design, results, gear, limit, error);
        if (!tooth) {
            result.error = error;
            return result;
        }
        PlaneMap placement;
        if (selection == OutlineSelection::BothInMesh) {
            if (gear == Gear::Pinion) {
                placement = rotation((view.pinionPosition + 0.5) * results.gear(Gear::Pinion).tau - offsets.pinion);
            } else {
                // The external wheel faces the pinion: its frame is mirrored.
                const double up = design.internal() ? 1 : -1;
                const PlaneMap turn = rotation(view.pinionPosition * results.gear(Gear::Wheel).tau + offsets.wheel);
                placement = { turn.xx, turn.xy, up * turn.yx, up * turn.yy, 0, results.mesh.a };
            }
        }
        GearOutline outline =
            gearOutline(*tooth, gear, static_cast<int>(std::fabs(z)), limit, placement, alone);
        const SelfCrossing crossing = findSelfCrossing(outline.points, outline.closed);
        if (crossing.found) {
            result.error = std::string("The ") + gearName(gear) + "'s outline would cross itself near x = "
                + number(crossing.where.x) + " mm, y = " + number(crossing.where.y) + " mm.";
            return result;
        }
        result.gears.push_back(std::move(outline));
    }
    return result;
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
        minX = std::min(minX, a.x);
        maxX = std::max(maxX, a.x);
        minY = std::min(minY, a.y);
        maxY = std::max(maxY, a.y);
        length += distance(a, b);
    }
    const double cell = std::max(length / static_cast<double>(segments) * 2, 1e-9);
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
