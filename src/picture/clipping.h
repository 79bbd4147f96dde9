#pragma once

// Lines and polylines cut to the picture before they reach the painter.
// The points of a paint may lie any distance off the paint box (a tooth a
// billion pixels tall, a line of action to a far centre): the painter gets
// only the parts that lie inside the box widened by kClipMargin, so that
// its work follows what the picture shows, whatever the geometry.

#include <QPoint>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace trovana {

// [px] How far beyond the paint box the lines are kept as they are. Wide
// enough that a line which ends within it is drawn exactly as it was
// given (its dash pattern included), narrow enough that the painter's work
// on what lies outside stays small.
inline constexpr double kClipMargin = 4096;

// The rectangle the lines are cut to: the painter's device widened by
// kClipMargin on every side.
QRectF clipBox(const QPainter& painter);

// The part of the segment from a to b inside `box`, as its two ends; false
// when no part lies inside (Liang and Barsky's parametric clipping).
bool clipSegment(QPointF& a, QPointF& b, const QRectF& box);

// The polyline through `count` points: drawn as given when all its points
// lie inside the clip box, otherwise the pieces of it that lie inside,
// each as a polyline of its own.
void drawClippedPolyline(QPainter& painter, const QPoint* points, int count);
void drawClippedLine(QPainter& painter, QPoint a, QPoint b);

}  // namespace trovana
