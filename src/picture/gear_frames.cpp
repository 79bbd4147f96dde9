#include "picture/gear_frames.h"

#include "model/gear_pair_state.h"
#include "picture/canvas.h"
#include "picture/clipping.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <vector>

namespace trovana {

namespace {

constexpr int kAxisOverhang = 15;  // pixels beyond a centre or a circle
constexpr double kPitchCircleShift = 0.001;  // |x1 + x2| below which pitch and reference circles coincide

// Up to this radius the painter's own ellipse is exact to a fraction of a
// pixel; beyond it the curve approximation strays by whole pixels.
constexpr int kPainterCircleLimit = 1000;
// Largest distance of a chord from its arc when a circle is drawn in pieces.
constexpr double kChordSagitta = 0.2;

bool pitchCircleDistinct(const PairDesign& design)
{
    return std::fabs(design.gear(Gear::Pinion).x + design.gear(Gear::Wheel).x) > kPitchCircleShift
        || design.backlash.method == BacklashMethod::Shift;
}

// The circle's visible arcs as polylines: the angles where it crosses the
// edges of the picture (widened by the pen) split it into arcs that lie
// wholly inside or wholly outside.
void drawVisibleArcs(Canvas& canvas, QPointF c, double r, const QRectF& box)
{
    std::vector<double> angles;
    const auto addPair = [&](double t) {
        angles.push_back(t);
        angles.push_back(-t);
    };
    for (double x : {box.left(), box.right()}) {
        const double k = (x - c.x()) / r;
        if (std::fabs(k) <= 1)
            addPair(std::acos(k));
    }
    for (double y : {box.top(), box.bottom()}) {
        const double k = (y - c.y()) / r;
        if (std::fabs(k) <= 1) {
            const double t = std::asin(k);
            angles.push_back(t);
            angles.push_back(kPi - t);
        }
    }
    for (double& t : angles)
        t = std::remainder(t, 2 * kPi);
    std::sort(angles.begin(), angles.end());
    if (angles.empty())
        angles.push_back(0);
    angles.push_back(angles.front() + 2 * kPi);

    const double step = 2 * std::acos(1 - kChordSagitta / r);
    std::vector<QPointF> arc;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const double from = angles[i];
        const double to = angles[i + 1];
        if (to - from <= 0)
            continue;
        const double middle = (from + to) / 2;
        if (!box.contains(c + r * QPointF(std::cos(middle), std::sin(middle))))
            continue;
        const int pieces = std::max(1, static_cast<int>(std::ceil((to - from) / step)));
        arc.clear();
        for (int j = 0; j <= pieces; ++j) {
            const double t = from + (to - from) * j / pieces;
            arc.push_back(c + r * QPointF(std::cos(t), std::sin(t)));
        }
        canvas.painter.drawPolyline(arc.data(), static_cast<int>(arc.size()));
    }
}

// The circles of rows 1 to 5 of a gear about its centre: base, root,
// reference, pitch and tip circle. An internal wheel's diameters are
// negative, and so are the radii of its circles (`sign` -1).
void drawGearCircles(Canvas& canvas, QPoint centre, const PairDesign& design, const PairResults& results, Gear gear,
    bool pitchCircle, double sign = 1)
{
    const GearResult& result = results.gear(gear);
    const double radii[5] = { sign * result.db / 2, sign * result.df / 2, sign * result.d / 2, sign * result.dw / 2,
        sign * design.gear(gear).da / 2 };
    static constexpr Element rows[] = {Element::BaseCircle, Element::RootCircle, Element::ReferenceCircle,
                                       Element::PitchCircle, Element::TipCircle};
    for (int i = 0; i < 5; ++i) {
        if (!canvas.drawn(rows[i]) || (rows[i] == Element::PitchCircle && !pitchCircle))
            continue;
        canvas.pen(rows[i]);
        drawCircle(canvas, centre, toPixels(canvas.view, radii[i]));
    }
}

QPoint pinionCentre(const Canvas& canvas)
{
    return QPoint(canvas.view.originX, canvas.view.originY);
}

QPoint wheelCentre(const Canvas& canvas, const PairResults& results)
{
    return QPoint(canvas.view.originX, canvas.view.originY - toPixels(canvas.view, results.mesh.a));
}

void horizontalAxis(Canvas& canvas, QPoint centre)
{
    drawClippedLine(canvas.painter, QPoint(centre.x() - kAxisOverhang, centre.y()),
        QPoint(centre.x() + kAxisOverhang, centre.y()));
}

void verticalAxis(Canvas& canvas, int y1, int y2)
{
    drawClippedLine(canvas.painter, QPoint(canvas.view.originX, y1), QPoint(canvas.view.originX, y2));
}

void segment(Canvas& canvas, double x1, double y1, double x2, double y2)
{
    drawClippedLine(canvas.painter, toPixel(canvas.view, x1, y1), toPixel(canvas.view, x2, y2));
}

// The tangent points T1 and T2 of the line of action on the base circles,
// in millimetres, pinion centre at the origin.
struct LineOfAction {
    double sinA, cosA;
    double t1x, t1y, t2x, t2y;
};

LineOfAction lineOfAction(const PairResults& results)
{
    const double db1 = results.gear(Gear::Pinion).db;
    const double db2 = results.gear(Gear::Wheel).db;
    LineOfAction l{};
    l.sinA = std::sin(results.mesh.alfawtActual);
    l.cosA = std::cos(results.mesh.alfawtActual);
    l.t1x = -l.sinA * db1 / 2;
    l.t1y = l.cosA * db1 / 2;
    l.t2x = l.sinA * db2 / 2;
    l.t2y = results.mesh.a - l.cosA * db2 / 2;
    return l;
}

// The tangent point of the line of action on the pinion's base circle to
// the pinion centre, and the wheel centre to the wheel's tangent point T2.
void drawBaseRadii(Canvas& canvas, const PairResults& results, const LineOfAction& l)
{
    segment(canvas, l.t1x, l.t1y, 0, 0);
    segment(canvas, 0, results.mesh.a, l.t2x, l.t2y);
}

}  // namespace

void drawCircle(Canvas& canvas, QPoint centre, int radius)
{
    radius = std::abs(radius);
    const QPaintDevice* device = canvas.painter.device();
    const double margin = canvas.painter.pen().widthF() + 2;
    const QRectF box = QRectF(0, 0, device->width(), device->height()).adjusted(-margin, -margin, margin, margin);

    // Nothing to draw when the circle runs wholly outside the picture or
    // wholly round it.
    const QPointF c(centre);
    const double nearX = std::clamp(c.x(), box.left(), box.right()) - c.x();
    const double nearY = std::clamp(c.y(), box.top(), box.bottom()) - c.y();
    const double farX = std::max(std::fabs(box.left() - c.x()), std::fabs(box.right() - c.x()));
    const double farY = std::max(std::fabs(box.top() - c.y()), std::fabs(box.bottom() - c.y()));
    if (radius < std::hypot(nearX, nearY) || radius > std::hypot(farX, farY))
        return;

    if (radius <= kPainterCircleLimit)
        canvas.painter.drawEllipse(centre, radius, radius);
    else
        drawVisibleArcs(canvas, c, radius, box);
}

void drawPinionCircles(Canvas& canvas, const PairDesign& design, const PairResults& results)
{
    if (design.gear(Gear::Pinion).teethDrawn == 0)
        return;
    drawGearCircles(canvas, pinionCentre(canvas), design, results, Gear::Pinion,
        !degeneratePair(design) && pitchCircleDistinct(design));
}

void drawExternalWheelFrame(Canvas& canvas, const PairDesign& design, const PairResults& results)
{
    const ViewState& view = canvas.view;
    const QPoint wheel = wheelCentre(canvas, results);
    const int pinionTeethDrawn = design.gear(Gear::Pinion).teethDrawn;
    if (canvas.drawn(Element::Axes)) {
        canvas.pen(Element::Axes);
        if (pinionTeethDrawn == 0) {
            verticalAxis(canvas, view.originY - toPixels(view, results.gear(Gear::Pinion).df / 2) + 10,
                wheel.y() - kAxisOverhang);
        } else {
            verticalAxis(canvas, view.originY + kAxisOverhang, wheel.y() - kAxisOverhang);
            horizontalAxis(canvas, pinionCentre(canvas));
        }
        horizontalAxis(canvas, wheel);
    }

    drawGearCircles(canvas, wheel, design, results, Gear::Wheel, pitchCircleDistinct(design));

    if (canvas.drawn(Element::MeshingLine) && pinionTeethDrawn > 0) {
        canvas.pen(Element::MeshingLine);
        const LineOfAction l = lineOfAction(results);
        segment(canvas, l.t1x, l.t1y, l.t2x, l.t2y);
        drawBaseRadii(canvas, results, l);
    }
}

void drawInternalWheelFrame(Canvas& canvas, const PairDesign& design, const PairResults& results)
{
    const int pinionTeethDrawn = design.gear(Gear::Pinion).teethDrawn;
    const int wheelTeethDrawn = design.gear(Gear::Wheel).teethDrawn;
    if (pinionTeethDrawn == 0 && wheelTeethDrawn == 0)
        return;
    const ViewState& view = canvas.view;
    const QPoint wheel = wheelCentre(canvas, results);
    const GearResult& wheelResult = results.gear(Gear::Wheel);
    const double a = results.mesh.a;
    if (canvas.drawn(Element::Axes)) {
        canvas.pen(Element::Axes);
        if (pinionTeethDrawn == 0 || (pinionTeethDrawn >= 1 && wheelTeethDrawn >= 1))
            verticalAxis(canvas, wheel.y() + kAxisOverhang,
                view.originY - toPixels(view, a - wheelResult.df / 2) - kAxisOverhang);
        if (wheelTeethDrawn == 0)
            verticalAxis(canvas, view.originY + kAxisOverhang,
                view.originY - toPixels(view, design.gear(Gear::Pinion).da / 2) - 10);
        if (pinionTeethDrawn >= 1)
            horizontalAxis(canvas, pinionCentre(canvas));
        if (wheelTeethDrawn == 0)
            return;
        horizontalAxis(canvas, wheel);
    }

    drawGearCircles(
        canvas, wheel, design, results, Gear::Wheel, !degeneratePair(design) && pitchCircleDistinct(design), -1);

    if (canvas.drawn(Element::MeshingLine) && pinionTeethDrawn != 0) {
        canvas.pen(Element::MeshingLine);
        const LineOfAction l = lineOfAction(results);
        const double db2 = wheelResult.db;
        if (degeneratePair(design)) {
            segment(canvas, l.t2x, l.t2y, db2 / 2, a - db2 / 2);
        } else {
            // T2 mirrored through the pitch point along the line of action.
            segment(canvas, l.t2x, l.t2y, -l.sinA * db2 / 2, a - (2 / l.cosA - l.cosA) * db2 / 2);
        }
        drawBaseRadii(canvas, results, l);
    }
}

}  // namespace trovana
