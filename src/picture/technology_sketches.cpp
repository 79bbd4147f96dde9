#include "picture/technology_sketches.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <cmath>

namespace trovana {

namespace {

using sketch::ToothLayout;

const QColor kOutline(20, 40, 110);
const QColor kAsCut(90, 90, 90);
const QColor kArrow(170, 20, 20);

// Half thickness of the sketched tooth at the fraction t of the way from its
// tip (0) down to the start of the fillet (1): an involute flank leans most
// near the tip and stands up towards the base circle.
double flankHalf(const ToothLayout& t, double fraction)
{
    const double grow = t.formHalf - t.tipHalf;
    return t.tipHalf + grow * (0.7 * (2 * fraction - fraction * fraction) + 0.3 * fraction);
}

// The outline of the tooth and the gear body under it, each flank moved in
// by `involuteInset` above the fillet and by `filletInset` along the fillet;
// where the two differ the outline steps across at the start of the fillet.
QPainterPath toothPath(const ToothLayout& t, double involuteInset, double filletInset)
{
    constexpr int kSteps = 24;
    QPainterPath path;
    path.moveTo(0, sketch::kHeight);
    path.lineTo(0, t.rootY);
    // Left side, from the root up to the tip.
    path.lineTo(t.centreX - t.rootHalf + filletInset, t.rootY);
    path.quadTo(t.centreX - t.formHalf + filletInset, t.rootY, t.centreX - t.formHalf + filletInset, t.formY);
    path.lineTo(t.centreX - t.formHalf + involuteInset, t.formY);
    for (int k = kSteps - 1; k >= 0; --k) {
        const double f = static_cast<double>(k) / kSteps;
        path.lineTo(t.centreX - flankHalf(t, f) + involuteInset, t.tipY + f * (t.formY - t.tipY));
    }
    // Right side, from the tip down to the root.
    for (int k = 0; k <= kSteps; ++k) {
        const double f = static_cast<double>(k) / kSteps;
        path.lineTo(t.centreX + flankHalf(t, f) - involuteInset, t.tipY + f * (t.formY - t.tipY));
    }
    path.lineTo(t.centreX + t.formHalf - filletInset, t.formY);
    path.quadTo(t.centreX + t.formHalf - filletInset, t.rootY, t.centreX + t.rootHalf - filletInset, t.rootY);
    path.lineTo(sketch::kWidth, t.rootY);
    path.lineTo(sketch::kWidth, sketch::kHeight);
    path.closeSubpath();
    return path;
}

QPen asCutPen()
{
    QPen pen(kAsCut, 1, Qt::DashLine);
    pen.setDashPattern({3, 2});
    return pen;
}

// A part as it is now, filled and outlined, with the dashed outline it has
// as cut without backlash over it.
void drawOverItsCut(QPainter& painter, const QPainterPath& now, const QColor& fill, const QPainterPath& asCut)
{
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(fill);
    painter.drawPath(now);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(asCutPen());
    painter.drawPath(asCut);
}

// An arrow from `from` to `to` with a small filled head at `to`.
void drawArrow(QPainter& painter, QPointF from, QPointF to)
{
    painter.setPen(QPen(kArrow, 1.5));
    painter.drawLine(from, to);
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const QPolygonF head{to, to - 4 * u + 2.5 * n, to - 4 * u - 2.5 * n};
    painter.setPen(Qt::NoPen);
    painter.setBrush(kArrow);
    painter.drawPolygon(head);
    painter.setBrush(Qt::NoBrush);
}

QImage blankSketch()
{
    QImage image(sketch::kWidth, sketch::kHeight, QImage::Format_RGB32);
    image.fill(sketch::kBackground);
    return image;
}

void drawFrame(QPainter& painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kAsCut, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, sketch::kWidth - 1, sketch::kHeight - 1);
}

// The rack cutter's tooth, pointing down from the cutter body, widened on
// each flank by `widening`; a small protuberance stands off each flank
// near the tip.
QPainterPath rackToothPath(double widening)
{
    constexpr double kCentre = 49;
    constexpr double kBodyBottom = 20;
    constexpr double kTipY = 58;
    constexpr double kRootHalf = 17;
    constexpr double kTipHalf = 7;
    const auto halfAt = [&](double y) {
        return kRootHalf + (kTipHalf - kRootHalf) * (y - kBodyBottom) / (kTipY - kBodyBottom);
    };
    QPainterPath path;
    path.moveTo(4, 4);
    path.lineTo(94, 4);
    path.lineTo(94, kBodyBottom);
    // Right flank down, with its protuberance, then the tip, then the left flank up.
    path.lineTo(kCentre + kRootHalf + widening, kBodyBottom);
    path.lineTo(kCentre + halfAt(46) + widening, 46);
    path.lineTo(kCentre + halfAt(49) + widening + 2, 49);
    path.lineTo(kCentre + halfAt(54) + widening + 2, 54);
    path.quadTo(kCentre + kTipHalf + widening + 1, kTipY, kCentre + kTipHalf + widening - 2, kTipY);
    path.lineTo(kCentre - kTipHalf - widening + 2, kTipY);
    path.quadTo(kCentre - kTipHalf - widening - 1, kTipY, kCentre - halfAt(54) - widening - 2, 54);
    path.lineTo(kCentre - halfAt(49) - widening - 2, 49);
    path.lineTo(kCentre - halfAt(46) - widening, 46);
    path.lineTo(kCentre - kRootHalf - widening, kBodyBottom);
    path.lineTo(4, kBodyBottom);
    path.closeSubpath();
    return path;
}

}  // namespace

QImage widenedCutterSketch()
{
    QImage image = blankSketch();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The cutter, widened, over the outline it has without backlash.
    drawOverItsCut(painter, rackToothPath(4), sketch::kTool, rackToothPath(0));
    drawArrow(painter, {29, 33}, {19, 33});
    drawArrow(painter, {69, 33}, {79, 33});

    // It cuts the tooth below: thinner along the whole outline.
    drawArrow(painter, {49, 64}, {49, 80});
    const ToothLayout& t = sketch::kCutterTooth;
    drawOverItsCut(painter, toothPath(t, t.involuteInset, t.filletInset), sketch::kMaterial, toothPath(t, 0, 0));
    const double midY = (t.tipY + t.formY) / 2.0;
    const double midHalf = flankHalf(t, 0.5);
    drawArrow(painter, {t.centreX - midHalf - 12, midY}, {t.centreX - midHalf + 1, midY});
    drawArrow(painter, {t.centreX + midHalf + 12, midY}, {t.centreX + midHalf - 1, midY});

    drawFrame(painter);
    return image;
}

QImage regrindingSketch()
{
    QImage image = blankSketch();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The tooth as cut, the slice ground off its involutes, the tooth left.
    const ToothLayout& t = sketch::kReground;
    painter.setPen(Qt::NoPen);
    painter.setBrush(sketch::kGroundOff);
    painter.drawPath(toothPath(t, 0, 0));
    drawOverItsCut(painter, toothPath(t, t.involuteInset, t.filletInset), sketch::kMaterial, toothPath(t, 0, 0));

    // The grinding wheel against the right flank, turning.
    const double wheelY = 78;
    const double fraction = (wheelY - t.tipY) / (t.formY - t.tipY);
    const double flankX = t.centreX + flankHalf(t, fraction) - t.involuteInset;
    constexpr double kRadius = 24;
    const QPointF centre(flankX + kRadius + 0.5, wheelY);
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(QBrush(sketch::kTool));
    painter.drawEllipse(centre, kRadius, kRadius);
    painter.setBrush(QBrush(kOutline, Qt::Dense6Pattern));
    painter.drawEllipse(centre, kRadius, kRadius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kArrow, 1.5));
    const QRectF arc(centre.x() - 14, centre.y() - 14, 28, 28);
    painter.drawArc(arc, 100 * 16, 140 * 16);
    const double end = (100 + 140) * std::acos(-1.0) / 180;
    const QPointF tip(centre.x() + 14 * std::cos(end), centre.y() - 14 * std::sin(end));
    drawArrow(painter, tip + QPointF(-3, -3), tip);
    // The left flank is ground the same way.
    const double leftX = t.centreX - flankHalf(t, 0.5) + t.involuteInset;
    const double leftY = (t.tipY + t.formY) / 2.0;
    drawArrow(painter, {leftX - 13, leftY}, {leftX - 1, leftY});

    drawFrame(painter);
    return image;
}

}  // namespace trovana
