#include "pair/generated_flank.h"

#include "cutter/wheel_fillet.h"
#include "flank/flank_curves.h"
#include "model/numeric.h"
#include "model/pair_design.h"
#include "model/pair_results.h"
#include "model/reporter.h"
#include "model/thinning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace trovana {

namespace {

using Point = ProfilePoint;
using Curve = std::function<Point(double)>;

// The checked functions' messages, kept instead of shown: a flank whose
// curves need one is refused with the first of them.
class KeptMessages : public Reporter {
public:
    std::shared_ptr<std::string> first = std::make_shared<std::string>();

protected:
    void showMessage(Caption, std::string_view text) override
    {
        if (first->empty())
            *first = std::string(text);
    }
    void handleRequest(const Request&) override {}
};

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

double radiusOf(Point p) { return std::hypot(p.x, p.y); }

Point mirrored(Point p) { return {-p.x, p.y}; }

// How far p lies beyond the ray from the gear centre at the polar angle psi
// (measured from the tooth centre line towards +x): r sin(psi(p) - psi).
double beyondRay(Point p, double psi) { return p.x * std::cos(psi) - p.y * std::sin(psi); }

// A number for messages: up to 6 significant digits.
std::string shown(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", v == 0 ? 0.0 : v);
    return buffer;
}

FlankPiece stepPiece(Point a, Point b)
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

// Scanning from `from` towards `to` in `scanSteps` steps, the last
// parameter before `beyond` first holds, to the resolution of doubles;
// nothing when it never holds at the scanned parameters.
constexpr int kScanSteps = 512;

std::optional<double> lastBefore(
    const std::function<bool(double)>& beyond, double from, double to, int scanSteps = kScanSteps)
{
    constexpr int kHalvings = 200;
    if (beyond(from))
        return from;
    double before = from;
    for (int k = 1; k <= scanSteps; ++k) {
        const double t = k == scanSteps ? to : from + (to - from) * k / scanSteps;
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

FlankPiece involutePiece(OutlineCurve curve, const RackInvolute& involute, double tanFrom, double tanTo)
{
    return {curve, [involute](double nu) { return involute.at(nu); }, involute.rollAngle(tanFrom),
            involute.rollAngle(tanTo)};
}

bool directBacklash(const PairDesign& design)
{
    return design.backlash.jn > 0 && design.backlash.method == BacklashMethod::Direct;
}

// The generated flank of the pinion or of an external wheel, root to tip,
// in the order and with the joints of its point sets: the fillet ends where
// it first rises above the start of the flank that follows it (where an
// undercut trochoid crosses the involute, or at the height of a reground
// involute's start); a widened cutter turns the whole flank, a reground
// involute is turned alone.
std::vector<FlankPiece> rackCutFlank(const PairDesign& design, const PairResults& results, Gear gear, double e)
{
    const GearDesign& gearDesign = design.gear(gear);
    const GearResult& g = results.gear(gear);
    const bool regrinding = design.backlash.technology == ThinningTechnology::Regrinding;
    const bool reground = e != 0 && regrinding;
    const bool widened = e != 0 && !regrinding;

    FlankPiece involute = involutePiece(
        OutlineCurve::Involute, mainInvolute(design, results, gear), tan(rootFormAngle(g)), tan(tipFormAngle(g)));
    if (reground)
        involute.at = thinned(involute.at, e);
    std::optional<FlankPiece> protuberance;
    if (protuberanceFlankCut(gearDesign, g))
        protuberance = involutePiece(OutlineCurve::ProtuberanceInvolute, protuberanceInvolute(design, results, gear),
            rollParameter(g.protuberance.dbpr, g.protuberance.dFfpr), rollParameter(g.protuberance.dbpr, g.dFf));
    std::optional<FlankPiece> chamfer;
    if (chamferCut(gearDesign, g))
        chamfer = involutePiece(OutlineCurve::Chamfer, chamferInvolute(design, results, gear),
            rollParameter(g.chamfer.dbK, g.dFa), rollParameter(g.chamfer.dbK, gearDesign.da));

    const bool protuberanceTool = gearDesign.tool.protuberanceOn;
    const FilletTrochoid trochoid = protuberanceTool ? protuberanceFilletTrochoid(design, results, gear)
                                                     : plainFilletTrochoid(design, results, gear);
    const Point reference = protuberance ? protuberance->start() : involute.start();
    FlankPiece fillet{OutlineCurve::Fillet, [trochoid](double a) { return trochoid.at(a); }, kPi / 2,
        protuberanceTool ? g.protuberance.alfaprt : results.pair.alfat};
    const auto above = [&](double a) { return std::abs(trochoid.at(a).y) > std::abs(reference.y); };
    if (const std::optional<double> cut = lastBefore(above, fillet.from, fillet.to))
        fillet.to = *cut;

    std::vector<FlankPiece> pieces{fillet};
    if (protuberance)
        pieces.push_back(*protuberance);
    pieces.push_back(involute);
    if (chamfer)
        pieces.push_back(*chamfer);
    if (widened) {
        for (FlankPiece& piece : pieces) {
            // The chamfer is turned only while it starts above the gear centre.
            if (piece.curve == OutlineCurve::Chamfer && !(piece.start().y > 0))
                continue;
            piece.at = thinned(piece.at, e);
        }
    }
    return pieces;
}

// The generated flank of the internal wheel, root to tip: the fillet of the
// shaper cutter's tip (sharp corner or rounding) and the involute. The
// rounding's curve reports to `reporter` whenever it is evaluated, and so
// keeps it.
std::optional<std::vector<FlankPiece>> internalWheelFlank(const PairDesign& design, const PairResults& results,
    double e, const std::shared_ptr<Reporter>& reporter, std::string& error)
{
    const bool reground = e != 0 && design.backlash.technology == ThinningTechnology::Regrinding;
    const bool widened = e != 0 && design.backlash.technology != ThinningTechnology::Regrinding;
    const GearResult& wheel = results.gear(Gear::Wheel);

    const InternalInvolute wheelInvolute = internalInvolute(design, results);
    FlankPiece involute{OutlineCurve::Involute, [wheelInvolute](double nu) { return wheelInvolute.at(nu); },
        wheelInvolute.rollAngle(tan(wheel.alfaFfGen)), wheelInvolute.rollAngle(tan(wheel.alfaFa))};
    if (reground)
        involute.at = thinned(involute.at, e);
    const Point start = involute.start();

    std::vector<FlankPiece> pieces;
    if (design.cutter.rhoA0 <= 0) {
        const SharpTipPath path = sharpTipPath(results.cutter);
        FlankPiece fillet{OutlineCurve::Fillet, [path](double phi) { return path.at(phi); }, path.startTurn(),
                          path.startTurn() + path.turnSpan};
        // With a direct backlash the corner's path is cut where it passes
        // the involute start.
        if (directBacklash(design)) {
            const auto past = [&](double phi) { return std::abs(start.y) > std::abs(path.at(phi).y); };
            if (const std::optional<double> cut = lastBefore(past, fillet.from, fillet.to))
                fillet.to = *cut;
        }
        pieces.push_back(fillet);
    } else {
        const std::optional<RoundedTipEnvelope> envelope = RoundedTipEnvelope::roll(design, results, *reporter);
        if (!envelope) {
            error = "The shaper cutter's tip rounding cannot cut the wheel's fillet while a sum of addendum "
                    "modification coefficients lies beyond its critical value.";
            return std::nullopt;
        }
        const double span = envelope->span();
        Curve curve = [envelope = *envelope, reporter](double t) { return envelope.at(t); };
        if (design.beta > 0 && span != 0) {
            const HelicalFilletStretch stretch = helicalFilletStretch(design, results, envelope->at(span));
            curve = [envelope = *envelope, reporter, stretch, span](double t) {
                return stretch.apply(envelope.at(t), t / span);
            };
        }
        // The fillet of a fully rounded tip begins in the middle of the tooth
        // space; a helical fillet begins on the root circle.
        const Point first = curve(0);
        Point root = first;
        const double z2 = design.gear(Gear::Wheel).z;
        if (design.cutter.fullRoundTip)
            root = {wheel.df / 2 * std::sin(kPi / z2), -wheel.df / 2 * std::cos(kPi / z2)};
        if (design.beta > 0)
            root.y = std::sqrt(wheel.df * wheel.df / 4 - root.x * root.x);
        if (distance(root, first) > kOutlineJoinGap)
            pieces.push_back(stepPiece(root, first));
        if (span != 0)
            pieces.push_back({OutlineCurve::Fillet, curve, 0, span});
    }
    pieces.push_back(involute);
    if (widened)
        for (FlankPiece& piece : pieces)
            piece.at = thinned(piece.at, e);
    return pieces;
}

// Drops empty pieces and joins pieces whose ends do not meet by a step.
std::vector<FlankPiece> joined(const std::vector<FlankPiece>& pieces)
{
    std::vector<FlankPiece> out;
    for (const FlankPiece& piece : pieces) {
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

// Where the chain first reaches the tip circle: the piece and its
// parameter. A chain that rises above the circle by no more than the join
// gap (an involute ending on dFa = da, rounded) is not cut; one that rises
// further is cut where it first reaches the circle. The tip circle of an
// internal wheel is its smallest: there the chain falls below it.
struct ChainCut {
    std::size_t piece = 0;
    double parameter = 0;
};

// The curves run out or in smoothly: a coarser scan finds where they pass
// the circle.
constexpr int kTipScanSteps = 64;

std::optional<ChainCut> tipCircleCut(const std::vector<FlankPiece>& pieces, double tipRadius, bool internal)
{
    const auto past = [&](Point p, double margin) {
        return internal ? radiusOf(p) < tipRadius - margin : radiusOf(p) > tipRadius + margin;
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const FlankPiece& piece = pieces[i];
        const auto clearlyPast = [&](double t) { return past(piece.at(t), kOutlineJoinGap); };
        if (!lastBefore(clearlyPast, piece.from, piece.to, kTipScanSteps))
            continue;
        const auto reached = [&](double t) { return past(piece.at(t), 0) || radiusOf(piece.at(t)) == tipRadius; };
        return ChainCut{i, lastBefore(reached, piece.from, piece.to, kTipScanSteps).value_or(piece.from)};
    }
    return std::nullopt;
}

void cutAt(std::vector<FlankPiece>& pieces, const ChainCut& cut)
{
    pieces[cut.piece].to = cut.parameter;
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(cut.piece) + 1, pieces.end());
    if (pieces.back().from == pieces.back().to)
        pieces.pop_back();
}

// Where a flank crosses to the wrong side of a ray from the gear centre it
// is cut there: at the middle of the tooth space when the fillets of
// neighbouring teeth would cross, and on the tooth centre line when the
// flanks of a pointed tooth would.
bool cutFlankStart(std::vector<FlankPiece>& pieces, double psi)
{
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        FlankPiece& piece = pieces[i];
        const auto inside = [&](double t) { return beyondRay(piece.at(t), psi) <= 0; };
        if (const std::optional<double> cut = lastBefore(inside, piece.from, piece.to)) {
            piece.from = *cut;
            pieces.erase(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

bool cutFlankEnd(std::vector<FlankPiece>& pieces)
{
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        FlankPiece& piece = pieces[i];
        const auto crossed = [&](double t) { return beyondRay(piece.at(t), 0) < 0; };
        if (const std::optional<double> cut = lastBefore(crossed, piece.from, piece.to)) {
            cutAt(pieces, {i, *cut});
            return true;
        }
    }
    return false;
}

// "The pinion's tip circle (da1 = 90 mm)": the gear's diameter with its
// index, as the main window names it.
std::string diameter(const char* symbol, Gear gear, double value)
{
    return std::string(symbol) + (gear == Gear::Pinion ? "1" : "2") + " = " + shown(value) + " mm";
}

// The refusals of a tooth that is not left: no flank at all, or a tip
// circle on the wrong side of the root circle.
std::string noFlankLeft(Gear gear) { return std::string("The ") + gearName(gear) + " has no flank to export."; }

std::string tipCircleWithinRoot(const PairDesign& design, const PairResults& results, Gear gear, bool internal)
{
    return std::string("The ") + gearName(gear) + "'s tip circle (" + diameter("da", gear, design.gear(gear).da)
        + ") lies " + (internal ? "on or outside" : "on or inside") + " its root circle ("
        + diameter("df", gear, results.gear(gear).df) + "): no tooth is left.";
}

// The tip of the unthinned flank of a gear cut by the rack tool, found as
// generatedFlank finds it without tracing the fillet, where its tip circle
// lies clearly above the fillet: nothing where the tip or a pointed tooth's
// end may lie on the fillet or a step, or where the flank is refused for
// another reason than a tooth that is not left (generatedFlank then traces
// the flank).
//
// Each involute of the chain grows in radius from its root end (its points
// lie on one side of its base point), so the circle's cut on it is the
// point at the tip radius, worked out from its roll angle and taken to the
// parameter the scan and the halving settle on: the last one short of the
// circle. The fillet stays below the circle up to where it meets the flank
// when its radius bound (CrestTrochoid::largestRadius) does, taken from the
// deepest point to a scanned parameter where it has risen above the start
// of the flank that follows: the fillet's cut lies before that parameter.
// A step's points lie no farther out than its ends.
std::optional<ToothTip> directToothTip(const PairDesign& design, const PairResults& results, Gear gear)
{
    const GearDesign& gearDesign = design.gear(gear);
    const GearResult& g = results.gear(gear);
    ToothTip tip;
    tip.tipRadius = std::fabs(gearDesign.da) / 2;
    const double ra = tip.tipRadius;

    struct Stretch {
        FlankPiece piece;
        RackInvolute involute;
        double baseDiameter = 0;
    };
    std::vector<Stretch> stretches;
    const auto add = [&](OutlineCurve curve, const RackInvolute& involute, double baseDiameter, double tanFrom,
                         double tanTo) {
        stretches.push_back({involutePiece(curve, involute, tanFrom, tanTo), involute, baseDiameter});
    };
    if (protuberanceFlankCut(gearDesign, g))
        add(OutlineCurve::ProtuberanceInvolute, protuberanceInvolute(design, results, gear), g.protuberance.dbpr,
            rollParameter(g.protuberance.dbpr, g.protuberance.dFfpr), rollParameter(g.protuberance.dbpr, g.dFf));
    add(OutlineCurve::Involute, mainInvolute(design, results, gear), g.db, tan(rootFormAngle(g)),
        tan(tipFormAngle(g)));
    const FlankPiece mainPiece = stretches.back().piece;
    if (chamferCut(gearDesign, g))
        add(OutlineCurve::Chamfer, chamferInvolute(design, results, gear), g.chamfer.dbK,
            rollParameter(g.chamfer.dbK, g.dFa), rollParameter(g.chamfer.dbK, gearDesign.da));
    const bool mirror = mainPiece.at((mainPiece.from + mainPiece.to) / 2).x < 0;

    const bool protuberanceTool = gearDesign.tool.protuberanceOn;
    const FilletTrochoid trochoid = protuberanceTool ? protuberanceFilletTrochoid(design, results, gear)
                                                     : plainFilletTrochoid(design, results, gear);
    const double filletFrom = kPi / 2;
    const double filletTo = protuberanceTool ? g.protuberance.alfaprt : results.pair.alfat;
    const Point reference = stretches.front().piece.start();
    const auto above = [&](double a) { return std::abs(trochoid.at(a).y) > std::abs(reference.y); };
    // The parameters rackCutFlank scans the fillet at.
    const auto scanned = [&](int k) {
        return k == kScanSteps ? filletTo : filletFrom + (filletTo - filletFrom) * k / kScanSteps;
    };
    if (!(filletTo < filletFrom))
        return std::nullopt;
    const auto noTooth = [&](std::string why) {
        tip.outcome = TipOutcome::NoTooth;
        tip.refusal = std::move(why);
        return tip;
    };
    // The fillet ends where it begins when it starts above the flank that
    // follows; it is left when it rises above it only after the first scanned
    // parameter. In between it is left to the trace.
    const Point root = trochoid.at(filletFrom);
    std::optional<Point> first;
    const bool filletLeft = !above(filletFrom);
    if (!filletLeft) {
        for (const Stretch& stretch : stretches)
            if (!first && stretch.piece.from != stretch.piece.to)
                first = stretch.piece.start();
        if (!first)
            return noTooth(noFlankLeft(gear));
    } else if (scanned(1) != filletFrom && !above(scanned(1))) {
        first = root;
    } else {
        return std::nullopt;
    }
    if (ra <= radiusOf(*first) + kOutlineJoinGap)
        return noTooth(tipCircleWithinRoot(design, results, gear, false));
    // The fillet's points stay below its radius bound, taken from the
    // deepest point to the first of the coarsely scanned parameters where
    // the fillet has risen above the flank.
    double filletHighest = 0;
    double filletLow = filletTo;
    if (filletLeft) {
        if (!(filletTo > 0))
            return std::nullopt;
        constexpr int kCoarse = 32;
        int risen = 0;
        for (int k = kCoarse; k <= kScanSteps && risen == 0; k += kCoarse)
            if (above(scanned(k)))
                risen = k;
        if (risen != 0) {
            int below = std::max(1, risen - kCoarse);
            while (risen - below > 1) {
                const int middle = (below + risen) / 2;
                (above(scanned(middle)) ? risen : below) = middle;
            }
        }
        if (risen != 0)
            filletLow = scanned(risen);
        filletHighest = trochoid.curve().largestRadius(filletLow, filletFrom);
        if (!(filletHighest < ra))
            return std::nullopt;
    }

    // A point of a piece or a step lies within its ends' radii and their
    // rounding.
    constexpr double kRounding = 1e-12;
    const auto clearlyInside = [&](double r) { return r + kRounding * (r + std::fabs(g.d)) < ra; };
    const auto reached = [&](const FlankPiece& piece, double t) {
        const double r = radiusOf(piece.at(t));
        return r > ra || r == ra;
    };
    const double involuteEnd = mainPiece.from != mainPiece.to ? 2 * radiusOf(mainPiece.end()) : 0;
    double previousEnd = filletHighest;
    const FlankPiece* previous = nullptr;
    bool cut = false;
    std::size_t reaching = 0;  // the stretch that reaches the circle, and those before it
    for (const Stretch& stretch : stretches) {
        ++reaching;
        const FlankPiece& piece = stretch.piece;
        if (piece.from == piece.to)
            continue;
        const double start = radiusOf(piece.start());
        const double end = radiusOf(piece.end());
        const bool step = previous ? distance(previous->end(), piece.start()) > kOutlineJoinGap : filletLeft;
        if (step && !clearlyInside(std::max(previousEnd, start)))
            return std::nullopt;
        previous = &piece;
        previousEnd = end;
        // The piece's ends are scanned; a piece that reaches past the circle
        // is cut on the way out.
        const double highest = std::max(start, end);
        if (!(highest > ra + kOutlineJoinGap)) {
            if (!(highest + kRounding * (highest + std::fabs(g.d)) <= ra + kOutlineJoinGap))
                return std::nullopt;
            continue;
        }
        if (!(start <= end))
            return std::nullopt;
        if (reached(piece, piece.from) || !(stretch.baseDiameter < 2 * ra))
            return std::nullopt;
        // The last parameter short of the circle, from the roll angle of the
        // point on it.
        double t = stretch.involute.rollAngle(rollParameter(stretch.baseDiameter, 2 * ra));
        if (!(std::min(piece.from, piece.to) <= t && t <= std::max(piece.from, piece.to)))
            return std::nullopt;
        constexpr int kSettling = 64;
        int moves = 0;
        while (reached(piece, t) && moves++ < kSettling)
            t = std::nextafter(t, piece.from);
        while (!reached(piece, std::nextafter(t, piece.to)) && moves++ < kSettling)
            t = std::nextafter(t, piece.to);
        if (moves >= kSettling || reached(piece, t) || t == piece.from)
            return std::nullopt;
        tip.curve = piece.curve;
        tip.parameter = t;
        tip.corner = piece.at(t);
        tip.involuteEnd = piece.curve == OutlineCurve::Involute ? 2 * radiusOf(tip.corner)
            : piece.curve == OutlineCurve::Chamfer                ? involuteEnd
                                                                  : 0;
        cut = true;
        break;
    }
    if (!previous)
        return std::nullopt;
    if (!cut) {
        // No piece reaches past the circle: the tooth ends where the chain
        // does, on the circle within the join gap.
        if (std::fabs(radiusOf(previous->end()) - ra) > kOutlineJoinGap)
            return std::nullopt;
        tip.curve = previous->curve;
        tip.parameter = previous->to;
        tip.corner = previous->end();
        tip.involuteEnd = involuteEnd;
    }
    if (mirror)
        tip.corner = mirrored(tip.corner);
    const Point rootSeen = mirror ? mirrored(*first) : *first;
    if (beyondRay(rootSeen, kPi / std::fabs(gearDesign.z)) > 0)
        return std::nullopt;
    if (!(beyondRay(tip.corner, 0) < 0)) {
        tip.outcome = TipOutcome::OnTipCircle;
        return tip;
    }
    // A pointed tooth: its flank ends where it first crosses the tooth
    // centre line. The fillet stays off the line where its bound of x does;
    // a step's points lie between its ends; an involute's polar angle falls
    // as its roll angle does (inv alpha grows with tan alpha), so it crosses
    // the line once, at the parameter the halving settles on.
    if (mirror || (filletLeft && !(trochoid.curve().smallestX(filletLow, filletFrom) > 0)))
        return std::nullopt;
    const auto offLine = [&](Point p) { return p.x > kRounding * (radiusOf(p) + std::fabs(g.d)); };
    const auto crossed = [](const FlankPiece& piece, double t) { return beyondRay(piece.at(t), 0) < 0; };
    for (std::size_t i = 0; i < reaching; ++i) {
        FlankPiece piece = stretches[i].piece;
        if (piece.from == piece.to)
            continue;
        if (i + 1 == reaching)
            piece.to = tip.parameter;
        // The piece's start, and so the step that joins it, stays off the
        // line; its polar angle turns by less than a right angle, from ends
        // on the near side of the gear centre.
        const Point start = piece.start();
        const double tanAt0 = stretches[i].involute.rollAngle(0);
        const auto inv = [](double t) { return t - std::atan(t); };
        const double turn = std::fabs(inv(tanAt0 - piece.to) - inv(tanAt0 - piece.from));
        if (!offLine(start) || !(start.y > 0 && piece.end().y > 0) || !(turn < kPi / 2))
            return std::nullopt;
        if (!crossed(piece, piece.to))
            continue;
        constexpr int kHalvings = 200;
        double before = piece.from, after = piece.to;
        for (int k = 0; k < kHalvings; ++k) {
            const double middle = before + (after - before) / 2;
            if (middle == before || middle == after)
                break;
            (crossed(piece, middle) ? after : before) = middle;
        }
        if (before == piece.from)
            return std::nullopt;
        tip.involuteEnd = piece.curve == OutlineCurve::Involute ? 2 * radiusOf(piece.at(before))
            : piece.curve == OutlineCurve::Chamfer                ? involuteEnd
                                                                  : 0;
        tip.outcome = TipOutcome::Pointed;
        return tip;
    }
    return std::nullopt;
}

}  // namespace

const char* gearName(Gear gear) { return gear == Gear::Pinion ? "pinion" : "wheel"; }

const char* curveName(OutlineCurve curve)
{
    switch (curve) {
    case OutlineCurve::Fillet:
        return "fillet";
    case OutlineCurve::ProtuberanceInvolute:
        return "protuberance involute";
    case OutlineCurve::Involute:
        return "involute";
    case OutlineCurve::Chamfer:
        return "chamfer";
    case OutlineCurve::TipCircle:
        return "tip circle";
    case OutlineCurve::RootCircle:
        return "root circle";
    case OutlineCurve::Step:
        return "step";
    }
    return "";
}

double ToothTip::halfAngle() const { return std::atan2(corner.x, corner.y); }

bool ToothTip::belowInvolute() const
{
    const bool reached = outcome == TipOutcome::OnTipCircle || outcome == TipOutcome::Pointed;
    return reached && curve != OutlineCurve::Involute && curve != OutlineCurve::Chamfer;
}

GeneratedFlank generatedFlank(const PairDesign& design, const PairResults& results, Gear gear, FlankThinning thinning)
{
    GeneratedFlank flank;
    const GearDesign& gearDesign = design.gear(gear);
    const GearResult& g = results.gear(gear);
    const bool internal = !cutByRackTool(design, gear);
    const std::string name = gearName(gear);
    ToothTip& tip = flank.tip;
    tip.tipRadius = std::fabs(gearDesign.da) / 2;

    const auto refuse = [&](TipOutcome outcome, std::string why) {
        tip.outcome = outcome;
        tip.refusal = why;
        flank.error = std::move(why);
        flank.pieces.clear();
        return flank;
    };
    // The tip circle of an internal wheel is its bore: the involute, which
    // begins on the base circle, cannot reach a bore inside that circle.
    if (internal && std::fabs(gearDesign.da) < std::fabs(g.db))
        return refuse(TipOutcome::Unreachable,
            "The " + name + "'s tip circle (" + diameter("da", gear, gearDesign.da) + ") lies inside its base circle ("
                + diameter("db", gear, g.db) + "): its involute cannot reach it.");

    const double e = thinning == FlankThinning::AsDesigned && directBacklash(design)
        ? thinningAngle(design, results.backlash, gear)
        : 0;
    const auto messages = std::make_shared<KeptMessages>();
    flank.firstMessage = messages->first;
    std::vector<FlankPiece> pieces;
    if (internal) {
        std::string error;
        std::optional<std::vector<FlankPiece>> cut = internalWheelFlank(design, results, e, messages, error);
        if (!cut)
            return refuse(TipOutcome::Unreachable, error);
        pieces = std::move(*cut);
    } else {
        pieces = rackCutFlank(design, results, gear, e);
    }
    // The tooth's flank on +x: the internal wheel's generated flank may face
    // the other way.
    const FlankPiece* involute = nullptr;
    for (const FlankPiece& piece : pieces)
        if (piece.curve == OutlineCurve::Involute)
            involute = &piece;
    if (involute->at((involute->from + involute->to) / 2).x < 0)
        for (FlankPiece& piece : pieces)
            piece.at = mirroredCurve(piece.at);
    pieces = joined(pieces);

    if (pieces.empty())
        return refuse(TipOutcome::NoTooth, noFlankLeft(gear));
    const double rootRadius = radiusOf(pieces.front().start());
    if (internal ? tip.tipRadius >= rootRadius - kOutlineJoinGap : tip.tipRadius <= rootRadius + kOutlineJoinGap)
        return refuse(TipOutcome::NoTooth, tipCircleWithinRoot(design, results, gear, internal));
    if (const std::optional<ChainCut> cut = tipCircleCut(pieces, tip.tipRadius, internal)) {
        cutAt(pieces, *cut);
    } else if (std::fabs(radiusOf(pieces.back().end()) - tip.tipRadius) > kOutlineJoinGap) {
        return refuse(TipOutcome::Unreachable,
            "The " + name + "'s flank ends on the diameter " + shown(2 * radiusOf(pieces.back().end()))
                + " mm, short of its tip circle (" + diameter("da", gear, gearDesign.da) + ").");
    }
    tip.curve = pieces.back().curve;
    tip.parameter = pieces.back().to;
    tip.corner = pieces.back().end();

    const double z = std::fabs(gearDesign.z);
    if (!pieces.empty() && beyondRay(pieces.front().start(), kPi / z) > 0 && !cutFlankStart(pieces, kPi / z))
        return refuse(TipOutcome::Unreachable, "The " + name + "'s flank lies beyond the middle of its tooth space.");
    tip.outcome = TipOutcome::OnTipCircle;
    if (!pieces.empty() && beyondRay(pieces.back().end(), 0) < 0) {
        if (!cutFlankEnd(pieces))
            return refuse(TipOutcome::Unreachable, "The " + name + "'s flank lies beyond its tooth centre line.");
        tip.outcome = TipOutcome::Pointed;
    }
    if (pieces.empty())
        return refuse(TipOutcome::NoTooth, noFlankLeft(gear));

    tip.involuteEnd = 0;
    for (const FlankPiece& piece : pieces)
        if (piece.curve == OutlineCurve::Involute)
            tip.involuteEnd = 2 * radiusOf(piece.end());
    flank.pieces = std::move(pieces);
    return flank;
}

ToothTip toothTip(const PairDesign& design, const PairResults& results, Gear gear, FlankThinning thinning)
{
    const bool thinned = thinning == FlankThinning::AsDesigned && directBacklash(design);
    if (!thinned && cutByRackTool(design, gear))
        if (const std::optional<ToothTip> tip = directToothTip(design, results, gear))
            return *tip;
    return generatedFlank(design, results, gear, thinning).tip;
}

}  // namespace trovana
