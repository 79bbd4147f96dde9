#include "pair/mesh_simulation.h"

#include "model/gear_pair_state.h"
#include "pair/mesh_position.h"
#include "pair/outline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace trovana {

namespace {

struct Point {
    double x = 0;
    double y = 0;
};

// Closure: a side of the polygon that closes one tooth's outline to its
// share of the body; it is no surface of the tooth.
enum class SegmentKind { Root, Flank, Tip, Closure };

constexpr unsigned bit(ToothSurface s) { return 1u << static_cast<unsigned>(s); }

ToothSurface surfaceOf(OutlineCurve curve)
{
    switch (curve) {
    case OutlineCurve::Involute: return ToothSurface::Flank;
    case OutlineCurve::Chamfer:
    case OutlineCurve::TipCircle: return ToothSurface::Tip;
    case OutlineCurve::Fillet:
    case OutlineCurve::ProtuberanceInvolute:
    case OutlineCurve::RootCircle:
    case OutlineCurve::Step: break;
    }
    return ToothSurface::Root;
}

double distanceToSegment(Point p, Point a, Point b, double& along)
{
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double l2 = ux * ux + uy * uy;
    along = l2 > 0 ? std::clamp(((p.x - a.x) * ux + (p.y - a.y) * uy) / l2, 0.0, 1.0) : 0;
    const double dx = p.x - a.x - along * ux, dy = p.y - a.y - along * uy;
    return std::sqrt(dx * dx + dy * dy);
}

// One tooth of a gear in its own frame (centre at the origin, the tooth on
// +y), closed to the polygon of its share of the body between the middles
// of the tooth spaces on either side, with its sides binned on a square grid
// for the nearest-surface and inside queries.
class ToothShape {
public:
    struct Segment {
        Point a, b;
        SegmentKind kind;
    };
    struct Nearest {
        double distance = std::numeric_limits<double>::infinity();
        int segment = -1;
        Point at;  // the nearest point of that segment
    };

    ToothShape(const GearOutline& outline, bool internal, double closingRadius, double cellSize);

    const std::vector<Point>& points() const { return m_points; }
    unsigned surfaces(std::size_t i) const { return m_surfaces[i]; }
    const Segment& segment(int i) const { return m_segments[static_cast<std::size_t>(i)]; }
    Point centre() const { return m_centre; }
    double reach() const { return m_reach; }
    double innerRadius() const { return m_innerRadius; }
    double outerRadius() const { return m_outerRadius; }
    // The radii about the gear centre between which the sides of a kind lie.
    double kindInner(SegmentKind k) const { return m_kindRadii[static_cast<std::size_t>(k)][0]; }
    double kindOuter(SegmentKind k) const { return m_kindRadii[static_cast<std::size_t>(k)][1]; }
    bool internal() const { return m_internal; }

    // Whether p lies inside the polygon (crossings of a ray towards +x, among
    // the sides that reach into p's row).
    bool contains(Point p) const;
    // The nearest side of one of the kinds in `kinds` no farther than
    // `within`; distance infinite when there is none.
    Nearest nearest(Point p, unsigned kinds, double within) const;

private:
    int column(double x) const { return static_cast<int>(std::floor((x - m_x0) / m_cell)); }
    int row(double y) const { return static_cast<int>(std::floor((y - m_y0) / m_cell)); }
    const std::vector<int>& cell(int c, int r) const { return m_cells[static_cast<std::size_t>(r * m_columns + c)]; }

    bool m_internal;
    std::vector<Point> m_points;       // the outline's points, not the closure
    std::vector<unsigned> m_surfaces;  // each point's surfaces (a corner has two)
    std::vector<Segment> m_segments;
    Point m_centre;
    double m_reach = 0;  // radius about m_centre that holds the outline
    double m_innerRadius = 0, m_outerRadius = 0;  // of the outline's points about the gear centre
    double m_cell, m_x0 = 0, m_y0 = 0;
    int m_columns = 1, m_rows = 1;
    std::vector<std::vector<int>> m_cells;
    std::vector<std::vector<int>> m_rowSegments;  // the sides that reach into each row
    // The cells that hold sides of each kind: first and last column and row.
    std::array<std::array<int, 4>, 4> m_kindCells{};
    std::array<std::array<double, 2>, 4> m_kindRadii{};
    mutable std::vector<unsigned> m_seen;
    mutable unsigned m_stamp = 0;
};

unsigned kindBit(SegmentKind k) { return 1u << static_cast<unsigned>(k); }

ToothShape::ToothShape(const GearOutline& outline, bool internal, double closingRadius, double cellSize)
    : m_internal(internal), m_cell(cellSize)
{
    for (const OutlineSpan& span : outline.spans) {
        const unsigned surface = bit(surfaceOf(span.curve));
        const auto kind = static_cast<SegmentKind>(surfaceOf(span.curve));
        for (std::size_t i = 0; i < span.points.size(); ++i) {
            const Point p{span.points[i].x, span.points[i].y};
            if (!m_points.empty() && i == 0) {
                m_surfaces.back() |= surface;
                continue;
            }
            if (!m_points.empty())
                m_segments.push_back({m_points.back(), p, kind});
            m_points.push_back(p);
            m_surfaces.push_back(surface);
        }
    }
    // The closure: along the rays through the middles of the tooth spaces to
    // the closing radius and across.
    const Point first = m_points.front(), last = m_points.back();
    const auto onRay = [&](Point p) {
        const double r = std::hypot(p.x, p.y);
        return Point{p.x / r * closingRadius, p.y / r * closingRadius};
    };
    m_segments.push_back({last, onRay(last), SegmentKind::Closure});
    m_segments.push_back({onRay(last), onRay(first), SegmentKind::Closure});
    m_segments.push_back({onRay(first), first, SegmentKind::Closure});

    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    m_innerRadius = x0;
    for (const Segment& s : m_segments)
        for (Point p : {s.a, s.b}) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    for (Point p : m_points) {
        const double r = std::hypot(p.x, p.y);
        m_innerRadius = std::min(m_innerRadius, r);
        m_outerRadius = std::max(m_outerRadius, r);
    }
    double px0 = m_points.front().x, py0 = m_points.front().y, px1 = px0, py1 = py0;
    for (Point p : m_points)
        px0 = std::min(px0, p.x), py0 = std::min(py0, p.y), px1 = std::max(px1, p.x), py1 = std::max(py1, p.y);
    m_centre = {(px0 + px1) / 2, (py0 + py1) / 2};
    for (Point p : m_points)
        m_reach = std::max(m_reach, std::hypot(p.x - m_centre.x, p.y - m_centre.y));

    // A grid of at most a few hundred cells on a side: a tooth that is long
    // against the cell gets larger cells.
    constexpr int kMostCells = 400;
    m_cell = std::max({m_cell, (x1 - x0) / kMostCells, (y1 - y0) / kMostCells});
    m_x0 = x0 - m_cell / 2;
    m_y0 = y0 - m_cell / 2;
    m_columns = column(x1) + 1;
    m_rows = row(y1) + 1;
    m_cells.assign(static_cast<std::size_t>(m_columns * m_rows), {});
    m_rowSegments.assign(static_cast<std::size_t>(m_rows), {});
    for (auto& cells : m_kindCells)
        cells = {m_columns, -1, m_rows, -1};
    for (auto& radii : m_kindRadii)
        radii = {std::numeric_limits<double>::infinity(), 0};
    for (std::size_t i = 0; i < m_segments.size(); ++i) {
        const Segment& s = m_segments[i];
        // The cells a segment's box covers; a closure side crosses many, but
        // there are three of them.
        const int c0 = column(std::min(s.a.x, s.b.x)), c1 = column(std::max(s.a.x, s.b.x));
        const int r0 = row(std::min(s.a.y, s.b.y)), r1 = row(std::max(s.a.y, s.b.y));
        // A chord dips inside its ends' radii by its sagitta, within the
        // outline's tolerance: the margin covers it.
        constexpr double kChordMargin = 0.01;  // mm
        std::array<double, 2>& radii = m_kindRadii[static_cast<std::size_t>(s.kind)];
        radii = {std::min({radii[0], std::hypot(s.a.x, s.a.y) - kChordMargin, std::hypot(s.b.x, s.b.y) - kChordMargin}),
                 std::max({radii[1], std::hypot(s.a.x, s.a.y) + kChordMargin, std::hypot(s.b.x, s.b.y) + kChordMargin})};
        std::array<int, 4>& kindCells = m_kindCells[static_cast<std::size_t>(s.kind)];
        kindCells = {std::min(kindCells[0], c0), std::max(kindCells[1], c1), std::min(kindCells[2], r0),
                     std::max(kindCells[3], r1)};
        for (int r = r0; r <= r1; ++r) {
            m_rowSegments[static_cast<std::size_t>(r)].push_back(static_cast<int>(i));
            for (int c = c0; c <= c1; ++c)
                m_cells[static_cast<std::size_t>(r * m_columns + c)].push_back(static_cast<int>(i));
        }
    }
    m_seen.assign(m_segments.size(), 0);
}

bool ToothShape::contains(Point p) const
{
    const int r = row(p.y);
    if (r < 0 || r >= m_rows)
        return false;
    int crossings = 0;
    for (int i : m_rowSegments[static_cast<std::size_t>(r)]) {
        const Segment& s = m_segments[static_cast<std::size_t>(i)];
        if ((s.a.y > p.y) == (s.b.y > p.y))
            continue;
        const double x = s.a.x + (p.y - s.a.y) * (s.b.x - s.a.x) / (s.b.y - s.a.y);
        if (x > p.x)
            ++crossings;
    }
    return crossings % 2 == 1;
}

ToothShape::Nearest ToothShape::nearest(Point p, unsigned kinds, double within) const
{
    Nearest best;
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_stamp = 1;
    }
    // The cells that hold sides of the kinds asked for.
    int c0 = m_columns, c1 = -1, r0 = m_rows, r1 = -1;
    for (std::size_t k = 0; k < m_kindCells.size(); ++k)
        if (kinds & (1u << k)) {
            c0 = std::min(c0, m_kindCells[k][0]), c1 = std::max(c1, m_kindCells[k][1]);
            r0 = std::min(r0, m_kindCells[k][2]), r1 = std::max(r1, m_kindCells[k][3]);
        }
    if (c1 < c0 || r1 < r0)
        return best;
    // Their box is farther than asked for: nothing to find.
    const double outsideX = std::max({0.0, m_x0 + c0 * m_cell - p.x, p.x - (m_x0 + (c1 + 1) * m_cell)});
    const double outsideY = std::max({0.0, m_y0 + r0 * m_cell - p.y, p.y - (m_y0 + (r1 + 1) * m_cell)});
    if (std::hypot(outsideX, outsideY) > within)
        return best;
    const int pc = column(p.x), pr = row(p.y);
    // Rings of cells about p's cell, until a ring lies farther than the best
    // side found or the reach asked for, or the box is covered.
    const int rings = static_cast<int>(std::ceil(within / m_cell)) + 1;
    for (int k = 0; k <= rings; ++k) {
        if ((k - 1) * m_cell > std::min(best.distance, within))
            break;
        if (pc - k < c0 - 1 && pc + k > c1 + 1 && pr - k < r0 - 1 && pr + k > r1 + 1)
            break;
        for (int r = std::max(pr - k, r0); r <= std::min(pr + k, r1); ++r) {
            // The ring's whole row at its top and bottom, its two ends between.
            const bool edgeRow = r == pr - k || r == pr + k;
            const int step = edgeRow ? 1 : 2 * k;
            for (int c = edgeRow ? std::max(pc - k, c0) : pc - k; c <= std::min(pc + k, c1); c += step) {
                if (c < c0)
                    continue;
                for (int i : cell(c, r)) {
                    if (m_seen[static_cast<std::size_t>(i)] == m_stamp)
                        continue;
                    m_seen[static_cast<std::size_t>(i)] = m_stamp;
                    const Segment& s = m_segments[static_cast<std::size_t>(i)];
                    if (!(kinds & kindBit(s.kind)))
                        continue;
                    double along = 0;
                    const double d = distanceToSegment(p, s.a, s.b, along);
                    if (d < best.distance && d <= within) {
                        best.distance = d;
                        best.segment = i;
                        best.at = {s.a.x + along * (s.b.x - s.a.x), s.a.y + along * (s.b.y - s.a.y)};
                    }
                }
            }
        }
    }
    return best;
}

// A rotation and a shift, with the y axis turned over for an external wheel
// (it faces the pinion).
struct Placement {
    double c = 1, s = 0, up = 1, tx = 0, ty = 0;

    Point toWorld(Point p) const { return {c * p.x - s * p.y + tx, up * (s * p.x + c * p.y) + ty}; }
    Point toOwn(Point w) const
    {
        const double x = w.x - tx, y = up * (w.y - ty);
        return {c * x + s * y, -s * x + c * y};
    }
};

Placement placement(double angle, double up, double ty) { return {std::cos(angle), std::sin(angle), up, 0, ty}; }

struct PlacedTooth {
    const ToothShape* shape;
    Placement map;
    Point centre;  // of its reach circle, in the picture's frame
};

ToothSide sideOf(Point own, bool internal)
{
    constexpr double kOnCentreLine = 1e-9;
    if (std::fabs(own.x) <= kOnCentreLine)
        return ToothSide::Middle;
    // An internal wheel's tooth points towards the wheel centre: seen tip
    // up, its +x side is its left.
    return (own.x > 0) != internal ? ToothSide::Right : ToothSide::Left;
}

SurfacePlace placeOf(Gear gear, ToothSurface surface, Point own, bool internal)
{
    return {gear, surface, sideOf(own, internal), 2 * std::hypot(own.x, own.y)};
}

ToothSurface firstSurface(unsigned surfaces)
{
    // A corner is named by the surface that ends there: the tip's edge, the
    // flank's start above the fillet.
    for (ToothSurface s : {ToothSurface::Tip, ToothSurface::Flank, ToothSurface::Root})
        if (surfaces & bit(s))
            return s;
    return ToothSurface::Root;
}

// What one turn of the pair measured.
struct Tally {
    SurfaceMeeting overlap;
    std::array<SurfaceMeeting, 3> clearance;
};

class MeshScene {
public:
    MeshScene(const ToothShape& pinion, const ToothShape& wheel, const PairDesign& design, const PairResults& results,
              PerGear<double> offsets, double reach)
        : m_pinion(pinion), m_wheel(wheel), m_offsets(offsets), m_reach(reach),
          m_tau{results.gear(Gear::Pinion).tau, results.gear(Gear::Wheel).tau},
          m_z{std::fabs(design.gear(Gear::Pinion).z), std::fabs(design.gear(Gear::Wheel).z)},
          m_up(design.internal() ? 1 : -1)
    {
    }

    // The pair at the pinion position `position` [pitches] with the wheel
    // centre at (0, a); measures into `tally`, or only the overlap when
    // `clearances` is false. Returns the deepest overlap at this position.
    double measure(double position, double a, Tally& tally, bool clearances) const
    {
        // Teeth that cannot touch need not be tried for an overlap alone.
        const double margin = clearances ? m_reach : 0.01 * m_reach;
        const std::vector<PlacedTooth> pinionTeeth = teeth(Gear::Pinion, position, a, margin);
        const std::vector<PlacedTooth> wheelTeeth = teeth(Gear::Wheel, position, a, margin);
        double deepest = 0;
        for (const PlacedTooth& p : pinionTeeth)
            for (const PlacedTooth& w : wheelTeeth) {
                if (std::hypot(p.centre.x - w.centre.x, p.centre.y - w.centre.y)
                    > p.shape->reach() + w.shape->reach() + margin)
                    continue;
                deepest = std::max(deepest,
                                   pointsAgainst(Gear::Pinion, p, w, wheelTeeth, position, margin, tally, clearances));
                deepest = std::max(deepest,
                                   pointsAgainst(Gear::Wheel, w, p, pinionTeeth, position, margin, tally, clearances));
            }
        return deepest;
    }

private:
    Placement placed(Gear gear, double position, int k, double a) const
    {
        if (gear == Gear::Pinion)
            return placement((position + 0.5 + k) * m_tau.pinion - m_offsets.pinion, 1, 0);
        return placement((position + k) * m_tau.wheel + m_offsets.wheel, m_up, a);
    }

    // The teeth of `gear` that can reach the other gear's teeth.
    std::vector<PlacedTooth> teeth(Gear gear, double position, double a, double margin) const
    {
        const ToothShape& own = gear == Gear::Pinion ? m_pinion : m_wheel;
        const ToothShape& other = gear == Gear::Pinion ? m_wheel : m_pinion;
        const Point otherCentre = gear == Gear::Pinion ? Point{0, a} : Point{0, 0};
        const double inner = other.innerRadius() - own.reach() - margin;
        const double outer = other.outerRadius() + own.reach() + margin;
        std::vector<PlacedTooth> placedTeeth;
        // The tooth nearest the mesh (on +y of the pinion, -y of an external
        // wheel's turned frame) and half the gear on either side of it.
        const double tau = m_tau[gear];
        const double turn = gear == Gear::Pinion ? (position + 0.5) * tau - m_offsets.pinion
                                                 : position * tau + m_offsets.wheel;
        const int middle = -static_cast<int>(std::lround(turn / tau));
        // Half the gear on either side of it at the most; the teeth within
        // reach stand together about the middle one (a tooth's distance from
        // the other centre grows with its angle from the line of centres),
        // so each side ends at the first tooth out of reach.
        const double z = m_z[gear];
        const int half = static_cast<int>(std::min(std::floor(z / 2), 1e6));
        const bool even = 2.0 * half == std::round(z);
        // The pinion of an internal pair comes nearer the wheel's centre with
        // the angle, every other gear goes farther from its mate's.
        const bool inwards = gear == Gear::Pinion && m_up > 0;
        // Whether the teeth farther round can still be within reach.
        const auto inReach = [&](int k) {
            const Placement map = placed(gear, position, k, a);
            const Point c = map.toWorld(own.centre());
            const double r = std::hypot(c.x - otherCentre.x, c.y - otherCentre.y);
            if (r >= inner && r <= outer)
                placedTeeth.push_back({&own, map, c});
            return inwards ? r >= inner : r <= outer;
        };
        inReach(middle);
        // A whole even number of teeth has the tooth opposite the middle one
        // once, on the side of smaller k; a fractional number does not close
        // and its far side is left to the other end of the range.
        for (int k = 1; k < half || (k == half && !even); ++k)
            if (!inReach(middle + k))
                break;
        for (int k = 1; k <= half; ++k)
            if (!inReach(middle - k))
                break;
        return placedTeeth;
    }

    // The points of tooth `t` (of `gear`) tried against the tooth `mate` of
    // the other gear, whose neighbours `mates` give the depth of a point
    // inside. Returns the deepest overlap found.
    double pointsAgainst(Gear gear, const PlacedTooth& t, const PlacedTooth& mate, const std::vector<PlacedTooth>& mates,
                         double position, double margin, Tally& tally, bool clearances) const
    {
        const ToothShape& shape = *t.shape;
        const ToothShape& mateShape = *mate.shape;
        const Gear other = trovana::mate(gear);
        const unsigned outline = kindBit(SegmentKind::Root) | kindBit(SegmentKind::Flank) | kindBit(SegmentKind::Tip);
        double deepest = 0;
        for (std::size_t i = 0; i < shape.points().size(); ++i) {
            const Point world = t.map.toWorld(shape.points()[i]);
            const Point inMate = mate.map.toOwn(world);
            const double fromCentreX = inMate.x - mateShape.centre().x, fromCentreY = inMate.y - mateShape.centre().y;
            const double far = mateShape.reach() + margin;
            if (fromCentreX * fromCentreX + fromCentreY * fromCentreY > far * far)
                continue;
            // Its radius about the mate's centre: a point outside the radii of
            // the mate's outline is outside its teeth, and far from a kind of
            // surface whose radii it does not reach.
            const double radius = std::sqrt(inMate.x * inMate.x + inMate.y * inMate.y);
            const unsigned surfaces = shape.surfaces(i);
            const bool mayBeInside = mateShape.internal() ? radius > mateShape.innerRadius() - 0.01
                                                          : radius < mateShape.outerRadius() + 0.01;
            if (mayBeInside && mateShape.contains(inMate)) {
                // Inside: as deep as the nearest surface of the mate's teeth.
                ToothShape::Nearest deepestNearest;
                const PlacedTooth* holder = &mate;
                for (const PlacedTooth& m : mates) {
                    const double within = std::min(deepestNearest.distance, 4 * m.shape->reach());
                    if (std::hypot(world.x - m.centre.x, world.y - m.centre.y) - m.shape->reach() > within)
                        continue;
                    const ToothShape::Nearest n = m.shape->nearest(m.map.toOwn(world), outline, within);
                    if (n.distance < deepestNearest.distance) {
                        deepestNearest = n;
                        holder = &m;
                    }
                }
                if (deepestNearest.segment < 0)
                    continue;
                deepest = std::max(deepest, deepestNearest.distance);
                if (!tally.overlap.found || deepestNearest.distance > tally.overlap.distance) {
                    const auto mateSurface =
                        static_cast<ToothSurface>(holder->shape->segment(deepestNearest.segment).kind);
                    SurfaceMeeting m;
                    m.found = true;
                    m.distance = deepestNearest.distance;
                    m.position = position;
                    const SurfacePlace own =
                        placeOf(gear, firstSurface(surfaces), shape.points()[i], shape.internal());
                    const SurfacePlace theirs =
                        placeOf(other, mateSurface, deepestNearest.at, holder->shape->internal());
                    m.pinion = gear == Gear::Pinion ? own : theirs;
                    m.wheel = gear == Gear::Pinion ? theirs : own;
                    tally.overlap = m;
                }
                continue;
            }
            if (!clearances)
                continue;
            const auto clearanceTo = [&](SurfacePair pair, ToothSurface mateSurface, ToothSurface ownSurface) {
                SurfaceMeeting& kept = tally.clearance[static_cast<std::size_t>(pair)];
                const double within = kept.found ? std::min(kept.distance, m_reach) : m_reach;
                const auto kind = static_cast<SegmentKind>(mateSurface);
                if (std::max(mateShape.kindInner(kind) - radius, radius - mateShape.kindOuter(kind)) > within)
                    return;
                const ToothShape::Nearest n =
                    mateShape.nearest(inMate, kindBit(static_cast<SegmentKind>(mateSurface)), within);
                if (n.segment < 0 || (kept.found && n.distance >= kept.distance))
                    return;
                SurfaceMeeting m;
                m.found = true;
                m.distance = n.distance;
                m.position = position;
                const SurfacePlace own = placeOf(gear, ownSurface, shape.points()[i], shape.internal());
                const SurfacePlace theirs = placeOf(other, mateSurface, n.at, mateShape.internal());
                m.pinion = gear == Gear::Pinion ? own : theirs;
                m.wheel = gear == Gear::Pinion ? theirs : own;
                kept = m;
            };
            if (surfaces & bit(ToothSurface::Tip)) {
                clearanceTo(gear == Gear::Pinion ? SurfacePair::PinionTipWheelRoot : SurfacePair::WheelTipPinionRoot,
                            ToothSurface::Root, ToothSurface::Tip);
                clearanceTo(SurfacePair::Tips, ToothSurface::Tip, ToothSurface::Tip);
            }
            if (surfaces & bit(ToothSurface::Root))
                clearanceTo(gear == Gear::Pinion ? SurfacePair::WheelTipPinionRoot : SurfacePair::PinionTipWheelRoot,
                            ToothSurface::Tip, ToothSurface::Root);
        }
        return deepest;
    }

    const ToothShape& m_pinion;
    const ToothShape& m_wheel;
    PerGear<double> m_offsets;
    double m_reach;
    PerGear<double> m_tau;
    PerGear<double> m_z;
    double m_up;
};

std::string number(double v, int decimals)
{
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), "%.*f", decimals, v);
    return text.data();
}

}  // namespace

MeshSimulation simulateMesh(const PairDesign& design, const PairResults& results, const MeshSimulationOptions& options)
{
    MeshSimulation sim;
    sim.overlapTolerance = 2 * options.tolerance;
    const double mn = design.mn;
    const double a = results.mesh.a;
    if (!(mn > 0) || !std::isfinite(a) || a == 0 || degeneratePair(design)) {
        sim.error = "The pair has no centre distance to mesh at.";
        return sim;
    }
    std::optional<ToothShape> shapes[2];
    for (Gear g : kBothGears) {
        const OutlineResult outline = buildOutline(design, results, PairView{},
            g == Gear::Pinion ? OutlineSelection::PinionTooth : OutlineSelection::WheelTooth, options.tolerance);
        if (!outline.ok() || outline.gears.empty() || outline.gears.front().points.size() < 2) {
            sim.error = outline.ok() ? "The tooth has no outline." : outline.error;
            return sim;
        }
        // The crossing test's grid is laid over the points: a point that is
        // no number, or lies beyond any gear, or at the gear's centre (where
        // the closure's ray has no direction) leaves no grid to lay.
        constexpr double kFarthest = 1e9;  // mm
        for (const OutlineSpan& span : outline.gears.front().spans)
            for (const ProfilePoint& p : span.points)
                if (!(std::fabs(p.x) < kFarthest && std::fabs(p.y) < kFarthest) || std::hypot(p.x, p.y) == 0) {
                    sim.error = "The tooth's outline has a point that cannot be meshed.";
                    return sim;
                }
        const bool internal = g == Gear::Wheel && design.internal();
        const double rf = std::fabs(results.gear(g).df) / 2;
        const double halfPitch = kPi / std::fabs(design.gear(g).z);
        // The closure lies two modules beyond the root, where no mate reaches
        // unless the pair is absurd; the internal wheel's across its chord.
        const double closing = internal ? (rf + 2 * mn) / std::cos(std::min(halfPitch, kPi / 3))
                                        : std::max(0.0, rf - 2 * mn);
        if (!std::isfinite(closing)) {
            sim.error = "The tooth's root leaves no room to close its outline.";
            return sim;
        }
        shapes[static_cast<int>(g)].emplace(outline.gears.front(), internal, closing, mn / 4);
    }
    PairResults copy = results;
    const BacklashOffsets offsets = backlashOffsets(design, copy.gears, copy.backlash.backlashAngle);
    const MeshScene scene(*shapes[0], *shapes[1], design, results, offsets, options.reachModules * mn);

    const int steps = std::clamp(options.steps, 1, 100000);
    sim.steps = steps;
    Tally tally;
    for (int i = 0; i < steps; ++i)
        scene.measure(static_cast<double>(i) / steps, a, tally, true);
    sim.overlap = tally.overlap;
    for (std::size_t i = 0; i < tally.clearance.size(); ++i)
        sim.clearance[i] = tally.clearance[i];

    // A pair whose teeth overlap in mesh goes together no better: the
    // radial way in is tried for a pair that meshes.
    const bool meshes = !sim.overlap.found || sim.overlap.distance <= sim.overlapTolerance;
    if (design.internal() && options.radialAssembly && meshes) {
        // The pinion moved along the line of centres, from where its tips
        // clear the wheel's tips all round to its place, at each turn of a
        // pitch: it goes in at a turn that meets no overlap on the way.
        sim.radialTried = true;
        const double start = std::max(0.0, shapes[1]->innerRadius() - shapes[0]->outerRadius());
        const double end = std::fabs(a);
        constexpr int kTurns = 16;
        const int moves = std::clamp(static_cast<int>(std::ceil((end - start) / (0.05 * mn))), 8, 400);
        double leastWorst = std::numeric_limits<double>::infinity();
        for (int t = 0; t < kTurns && !sim.radialPossible; ++t) {
            const double position = static_cast<double>(t) / kTurns;
            Tally unused;
            double worst = 0;
            for (int m = 0; m < moves && worst <= sim.overlapTolerance; ++m) {
                const double centre = start + (end - start) * m / moves;
                worst = std::max(worst, scene.measure(position, -centre, unused, false));
            }
            leastWorst = std::min(leastWorst, worst);
            sim.radialPossible = worst <= sim.overlapTolerance;
        }
        sim.radialOverlap = sim.radialPossible ? 0 : leastWorst;
    }
    return sim;
}

std::string placeText(const PairDesign& design, const SurfacePlace& place)
{
    const bool internal = place.gear == Gear::Wheel && design.internal();
    std::string text = place.gear == Gear::Pinion ? "the pinion's " : internal ? "the internal wheel's " : "the wheel's ";
    switch (place.surface) {
    case ToothSurface::Root: text += "root"; break;
    case ToothSurface::Flank: text += "flank"; break;
    case ToothSurface::Tip: text += "tip"; break;
    }
    switch (place.side) {
    case ToothSide::Right: text += " (right side)"; break;
    case ToothSide::Left: text += " (left side)"; break;
    case ToothSide::Middle: break;
    }
    return text + " at d = " + number(place.diameter, 3) + " mm";
}

}  // namespace trovana
