#include "picture/clipping.h"

#include <QPaintDevice>
#include <QPainter>

#include <vector>

namespace trovana {

QRectF clipBox(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const double width = device ? device->width() : 0;
    const double height = device ? device->height() : 0;
    return QRectF(-kClipMargin, -kClipMargin, width + 2 * kClipMargin, height + 2 * kClipMargin);
}

bool clipSegment(QPointF& a, QPointF& b, const QRectF& box)
{
    // Liang and Barsky: the segment a + t (b - a), t in [0, 1], against the
    // four edges; each edge cuts t from below (entering) or above (leaving).
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double from = 0;
    double to = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // Parallel to this edge: wholly outside it or never cut by it.
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        if (from > to)
            return false;
    }
    const QPointF start = a;
    if (to < 1)
        b = QPointF(start.x() + to * dx, start.y() + to * dy);
    if (from > 0)
        a = QPointF(start.x() + from * dx, start.y() + from * dy);
    return true;
}

void drawClippedPolyline(QPainter& painter, const QPoint* points, int count)
{
    if (count <= 0)
        return;
    const QRectF box = clipBox(painter);
    bool inside = true;
    for (int i = 0; i < count && inside; ++i)
        inside = box.contains(QPointF(points[i]));
    if (inside) {
        painter.drawPolyline(points, count);
        return;
    }
    if (count == 1)
        return;

    // The pieces inside: a piece runs on while each segment's start is
    // where the one before it ended.
    std::vector<QPointF> piece;
    auto flush = [&] {
        if (piece.size() >= 2)
            painter.drawPolyline(piece.data(), static_cast<int>(piece.size()));
        piece.clear();
    };
    for (int i = 0; i + 1 < count; ++i) {
        QPointF a(points[i]);
        QPointF b(points[i + 1]);
        const bool startKept = box.contains(a);
        if (!clipSegment(a, b, box)) {
            flush();
            continue;
        }
        if (!startKept || piece.empty()) {
            flush();
            piece.push_back(a);
        }
        piece.push_back(b);
        if (!box.contains(QPointF(points[i + 1])))
            flush();
    }
    flush();
}

void drawClippedLine(QPainter& painter, QPoint a, QPoint b)
{
    const QRectF box = clipBox(painter);
    if (box.contains(QPointF(a)) && box.contains(QPointF(b))) {
        painter.drawLine(a, b);
        return;
    }
    QPointF from(a);
    QPointF to(b);
    if (clipSegment(from, to, box))
        painter.drawLine(from, to);
}

}  // namespace trovana
