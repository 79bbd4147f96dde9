/*
 * Converts the style table between its Qt form and its plain form, and turns one row of it into a
 * painter's pen. Construction and the standard reset both go through setStyles, so that is where a
 * whole table is loaded. Drawing reads the table row by row through setElementPen, which leaves
 * the pen's shape to linePen.
 */
#include "picture/element_styles.h"

#include <QPainter>

#include <algorithm>

namespace trovana {

namespace {

// The patterns of the classic one-pixel cosmetic pens, in pixels on and off.
const QList<qreal> kDashPattern{18, 6};
const QList<qreal> kDotPattern{3, 3};
// Qt counts dash patterns in pen widths, so these numbers are pixels only at width 1; this one
// repeats every 9 + 6 + 3 + 6 = 24.
const QList<qreal> kDashDotPattern{9, 6, 3, 6};

}  // namespace

QColor toQColor(Rgb colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

Rgb toRgb(const QColor& colour)
{
    // Alpha is dropped here, so a translucent colour comes back opaque through toQColor.
    const QColor rgb = colour.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

Appearance::Appearance()
{
    setStandard();
}

void Appearance::setStandard()
{
    setStyles(standardAppearance());
}

AppearanceStyles Appearance::styles() const
{
    AppearanceStyles s;
    for (int row = 1; row <= kElementCount; ++row) {
        const ElementStyle& e = elementStyles[row];
        s.rows[row] = {toRgb(e.colour), e.lineType, e.thickness, e.drawn};
    }
    s.background = toRgb(backgroundColour);
    s.zone = toRgb(zoneColour);
    return s;
}

void Appearance::setStyles(const AppearanceStyles& s)
{
    // Thickness is stored unchecked; linePen raises it when drawing.
    for (int row = 1; row <= kElementCount; ++row) {
        const StyleRow& r = s.rows[row];
        elementStyles[row] = {toQColor(r.colour), r.lineType, r.thickness, r.drawn};
    }
    backgroundColour = toQColor(s.background);
    zoneColour = toQColor(s.zone);
}

const char* elementCaption(int row)
{
    static const char* const captions[] = {
        "",
        "Base circle",
        "Root circle",
        "Reference circle",
        "Pitch circle",
        "Tip circle",
        "Involute",
        "Root rounding",
        "Meshing line",
        "Axes",
        "Involute beginning",
        "Root rounding beginning",
    };
    // The bound is kElementCount, not the array's length, so a new row needs its caption above.
    return row >= 1 && row <= kElementCount ? captions[row] : "";
}

QPen linePen(const QColor& colour, LineType lineType, int thickness)
{
    // Thickness 0 or -3 becomes 1 and so still gets its line type's pattern.
    const int width = std::max(1, thickness);
    QPen pen(colour, width);
    if (width > 1) {
        // A wide pen has no pattern; its ends and corners are round.
        pen.setStyle(Qt::SolidLine);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    } else {
        switch (lineType) {
        case LineType::Solid: pen.setStyle(Qt::SolidLine); break;
        case LineType::Dash: pen.setDashPattern(kDashPattern); break;
        case LineType::Dot: pen.setDashPattern(kDotPattern); break;
        case LineType::DashDot: pen.setDashPattern(kDashDotPattern); break;
        }
    }
    return pen;
}

void setElementPen(QPainter& painter, const Appearance& appearance, int row)
{
    if (row < 1 || row > kElementCount)
        return;
    const ElementStyle& style = appearance.elementStyles[row];
    painter.setPen(linePen(style.colour, style.lineType, style.thickness));
    painter.setBrush(QBrush(appearance.backgroundColour, Qt::NoBrush));
}

}  // namespace trovana
