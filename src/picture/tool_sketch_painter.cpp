#include "picture/tool_sketch_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace trovana {

namespace {

// Room above the tool's root line and below its tip for the labels.
constexpr double kTopMargin = 14;
constexpr double kBottomMargin = 56;
// The tooth's centre line sits in the middle; a pitch and a third must fit
// across.
constexpr double kModulesAcross = 4.3;
constexpr double kDetailSide = 80;
constexpr double kDetailInset = 4;
// The protuberance in the detail is at least this wide.
constexpr double kDetailPrPixels = 10;
constexpr std::array<double, 7> kMagnifications{1, 2, 5, 10, 20, 50, 100};
constexpr double kArrowLength = 5;
constexpr double kArrowHalfWidth = 2;

QFont letterFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    font.setItalic(true);
    return font;
}

QFont indexFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(9);
    return font;
}

// A dimension's symbol: a letter, an optional star above and an index below,
// as a designer writes h*aP0.
struct Symbol {
    QString letter;
    bool starred = false;
    QString index;
};

enum class Anchor { LeftMiddle, RightMiddle, LeftTop, RightTop };

QSizeF symbolSize(const Symbol& s)
{
    const QFontMetricsF letter(letterFont());
    const QFontMetricsF index(indexFont());
    const double width = letter.horizontalAdvance(s.letter)
        + std::max(s.starred ? index.horizontalAdvance(QStringLiteral("*")) : 0.0, index.horizontalAdvance(s.index));
    return {width + 2, letter.height() + 3};
}

// The symbol on a white ground, so that it reads over the tool's body too.
void drawSymbol(QPainter& p, const Symbol& s, QPointF at, Anchor anchor, const QColor& colour)
{
    const QSizeF size = symbolSize(s);
    QPointF topLeft = at;
    if (anchor == Anchor::LeftMiddle || anchor == Anchor::RightMiddle)
        topLeft.ry() -= size.height() / 2;
    if (anchor == Anchor::RightMiddle || anchor == Anchor::RightTop)
        topLeft.rx() -= size.width();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRect(QRectF(topLeft, size));
    p.setPen(colour);
    const QFontMetricsF letter(letterFont());
    const double baseline = topLeft.y() + letter.ascent() + 1;
    p.setFont(letterFont());
    p.drawText(QPointF(topLeft.x() + 1, baseline), s.letter);
    const double x = topLeft.x() + 1 + letter.horizontalAdvance(s.letter);
    p.setFont(indexFont());
    if (s.starred)
        p.drawText(QPointF(x, baseline - letter.ascent() * 0.45), QStringLiteral("*"));
    p.drawText(QPointF(x, baseline + 2), s.index);
    p.restore();
}

void drawArrowHead(QPainter& p, QPointF tip, QPointF from)
{
    const QPointF d = tip - from;
    const double length = std::hypot(d.x(), d.y());
    if (length < 1e-9)
        return;
    const QPointF along = d / length;
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * kArrowLength;
    p.drawPolygon(QPolygonF({tip, base + across * kArrowHalfWidth, base - across * kArrowHalfWidth}));
}

// A dimension line between a and b with an arrow at each end.
void drawDimension(QPainter& p, QPointF a, QPointF b)
{
    p.drawLine(a, b);
    drawArrowHead(p, a, b);
    drawArrowHead(p, b, a);
}

// An extension line from a feature out to a dimension line, with a small
// gap at the feature.
void drawExtension(QPainter& p, QPointF from, QPointF to)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length < 3)
        return;
    p.drawLine(from + d / length * 2, to + d / length * 3);
}

SketchPoint mirrored(SketchPoint p)
{
    return {-p.u, p.h};
}

// The rack: the sketched pitch and its neighbours on either side.
QPolygonF rackOutline(const ToolSketch& sketch, const std::function<QPointF(SketchPoint)>& map)
{
    QPolygonF polygon;
    for (int k = -1; k <= 1; ++k)
        for (const SketchPoint& p : sketch.outline)
            polygon << map({p.u + k * sketch.pitch, p.h});
    return polygon;
}

void drawRack(QPainter& p, const ToolSketch& sketch, const std::function<QPointF(SketchPoint)>& map,
              const ToolSketchColours& colours)
{
    const QPolygonF outline = rackOutline(sketch, map);
    // The tool's body lies above the outline, up to beyond the picture.
    QPolygonF body = outline;
    body << QPointF(outline.last().x(), -1e4) << QPointF(outline.first().x(), -1e4);
    p.setPen(Qt::NoPen);
    p.setBrush(colours.body);
    p.drawPolygon(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colours.outline, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(outline);
}

void drawDetail(QPainter& p, const ToolSketch& sketch, const ToolSketchLayout& layout,
                const ToolSketchColours& colours)
{
    const QRectF frame = layout.detail;
    const QColor dim = colours.dimension;
    p.save();
    p.setPen(QPen(colours.datum, 1));
    p.setBrush(colours.background);
    // On the pixel centres, so that the frame is one crisp pixel wide.
    p.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    p.setClipRect(frame.adjusted(1, 1, -1, -1));
    const auto map = [&](SketchPoint q) { return layout.detailPixel(sketch, q); };
    drawRack(p, sketch, map, colours);

    // The main flank line carried on past the start of the protuberance.
    const ToolSketchInput& in = sketch.drawn;
    const SketchPoint p1 = sketch.protuberanceStart;
    const SketchPoint beyond{mainFlankU(in, in.toolHa + 1), in.toolHa + 1};
    p.setPen(QPen(colours.outline, 1, Qt::DashLine));
    p.drawLine(map(p1), map(beyond));

    p.setPen(QPen(dim, 1));
    p.setBrush(dim);
    const QPointF peak = map(sketch.protuberancePeak);
    const QPointF foot = map(sketch.protuberanceFoot);
    // The dimension stands off the rounding along the flank, towards the root.
    const QPointF along = (map({mainFlankU(in, 0), 0}) - map({mainFlankU(in, 1), 1}));
    const QPointF up = along / std::hypot(along.x(), along.y()) * 14;
    drawExtension(p, peak, peak + up);
    drawExtension(p, foot, foot + up);
    drawDimension(p, peak + up, foot + up);
    p.setClipping(false);
    drawSymbol(p, {QStringLiteral("pr"), false, QString()}, (peak + foot) / 2 + up + QPointF(4, -2),
               Anchor::LeftMiddle, dim);
    const QString caption = QStringLiteral("detail \u00d7%1").arg(layout.detailMagnification);
    p.setFont(indexFont());
    const QRectF captionBox(frame.topLeft() + QPointF(1, 1),
                            QSizeF(QFontMetricsF(indexFont()).horizontalAdvance(caption) + 4, 12));
    p.fillRect(captionBox, colours.background);
    p.setPen(colours.datum);
    p.drawText(captionBox, Qt::AlignCenter, caption);
    p.restore();

    // Where the detail comes from.
    p.save();
    p.setPen(QPen(colours.datum, 1));
    p.setBrush(Qt::NoBrush);
    const QPointF at = layout.pixel(sketch.protuberancePeak);
    p.drawEllipse(at, 4, 4);
    p.drawLine(at + QPointF(3, 3), frame.topLeft());
    p.restore();
}

}  // namespace

QPointF ToolSketchLayout::detailPixel(const ToolSketch& sketch, SketchPoint p) const
{
    const SketchPoint peak = sketch.protuberancePeak;
    const double s = scale * detailMagnification;
    // The peak a little left of the detail's middle, so that the flank
    // above it shows.
    const QPointF centre = detail.center() + QPointF(-detail.width() * 0.12, detail.height() * 0.08);
    return centre + QPointF((p.u - peak.u) * s, (p.h - peak.h) * s);
}

ToolSketchLayout layoutToolSketch(const ToolSketch& sketch, QSize size)
{
    ToolSketchLayout layout;
    const double depth = sketch.drawn.toolHa - sketch.root;
    layout.scale = std::min((size.height() - kTopMargin - kBottomMargin) / depth, size.width() / kModulesAcross);
    layout.origin = QPointF(size.width() / 2.0, kTopMargin - sketch.root * layout.scale);
    layout.detail = QRectF(size.width() - kDetailSide - kDetailInset, size.height() - kDetailSide - kDetailInset,
                           kDetailSide, kDetailSide);
    const double prPixels = sketch.drawn.pr * layout.scale;
    layout.detailMagnification = kMagnifications.back();
    for (double m : kMagnifications) {
        if (prPixels * m >= kDetailPrPixels) {
            layout.detailMagnification = m;
            break;
        }
    }
    return layout;
}

void paintToolSketch(QPainter& p, const ToolSketch& sketch, QSize size, const ToolSketchColours& colours)
{
    const ToolSketchLayout layout = layoutToolSketch(sketch, size);
    const ToolSketchInput& in = sketch.drawn;
    const auto map = [&](SketchPoint q) { return layout.pixel(q); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRect(QPoint(0, 0), size), colours.background);
    drawRack(p, sketch, map, colours);

    const double y0 = layout.origin.y();
    p.setPen(QPen(colours.datum, 1, Qt::DashDotLine));
    p.drawLine(QPointF(0, y0), QPointF(size.width(), y0));

    const QColor dim = colours.dimension;
    p.setPen(QPen(dim, 1));
    p.setBrush(dim);

    // Depths from the datum line, in the middle of the tooth space on the left.
    const double column = layout.pixel({-sketch.pitch / 2, 0}).x();
    const QPointF tip = layout.pixel(mirrored(sketch.crestOnTip));
    drawExtension(p, tip, QPointF(column, tip.y()));
    drawDimension(p, QPointF(column, y0), QPointF(column, tip.y()));
    drawSymbol(p, {QStringLiteral("h"), true, QStringLiteral("aP0")}, QPointF(column + 4, (y0 + tip.y()) / 2),
               Anchor::LeftMiddle, dim);

    // The crest radius on the left rounding, pointing down and out.
    const SketchPoint centre = mirrored(sketch.crestCentre);
    const SketchPoint onArc{centre.u - in.rho * std::sqrt(0.5), centre.h + in.rho * std::sqrt(0.5)};
    p.drawLine(layout.pixel(centre), layout.pixel(onArc));
    drawArrowHead(p, layout.pixel(onArc), layout.pixel(centre));
    // Below the tip line, clear of the extension line of h*aP0.
    drawSymbol(p, {QStringLiteral("\u03c1"), true, QStringLiteral("aP0")},
               QPointF(layout.pixel(onArc).x() - 3, tip.y() + 4), Anchor::RightTop, dim);

    if (sketch.chamferDrawn) {
        const QPointF start = layout.pixel(mirrored(sketch.chamferStart));
        drawExtension(p, start, QPointF(column, start.y()));
        drawDimension(p, QPointF(column, y0), QPointF(column, start.y()));
        drawSymbol(p, {QStringLiteral("h"), true, QStringLiteral("FfP0")}, QPointF(column + 4, (y0 + start.y()) / 2),
                   Anchor::LeftMiddle, dim);

        // The edge's angle from the normal of the datum line, on the right.
        const QPointF k = layout.pixel(sketch.chamferStart);
        const double radius = 0.38 * layout.scale;
        p.save();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(dim, 1, Qt::DashLine));
        p.drawLine(k, k - QPointF(0, radius * 1.3));
        p.setPen(QPen(dim, 1));
        const double degrees = in.alfaK * 180 / kPi;
        // Qt's angles run counter-clockwise from 3 o'clock, in 1/16 degree.
        p.drawArc(QRectF(k.x() - radius, k.y() - radius, 2 * radius, 2 * radius), 90 * 16,
                  static_cast<int>(-degrees * 16));
        p.restore();
        const double half = in.alfaK / 2;
        drawSymbol(p, {QStringLiteral("\u03b1"), false, QStringLiteral("KP0")},
                   k + QPointF(std::sin(half), -std::cos(half)) * (radius + 3) + QPointF(3, -4), Anchor::LeftMiddle,
                   dim);
    }

    if (sketch.protuberanceDrawn) {
        const QPointF start = layout.pixel(sketch.protuberanceStart);
        const double right = start.x() + 0.5 * layout.scale;
        drawExtension(p, start, QPointF(right, start.y()));
        drawDimension(p, QPointF(right, y0), QPointF(right, start.y()));
        drawSymbol(p, {QStringLiteral("h"), true, QStringLiteral("FaP0")}, QPointF(right + 4, (y0 + start.y()) / 2),
                   Anchor::LeftMiddle, dim);
        drawDetail(p, sketch, layout, colours);
    } else if (sketch.protuberanceImpossible) {
        p.setPen(dim);
        p.setFont(indexFont());
        p.drawText(layout.detail, Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Protuberance:\nno solution"));
    }
    p.restore();
}

QImage toolSketchImage(const ToolSketch& sketch, QSize size, const ToolSketchColours& colours)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintToolSketch(painter, sketch, size, colours);
    return image;
}

}  // namespace trovana
