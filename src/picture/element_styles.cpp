#include "picture/element_styles.h"

#include <QPainter>

#include <algorithm>

namespace trovana {

namespace {

const QColor kBlue(0, 0, 255);
const QColor kWhite(255, 255, 255);
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
const QColor kYellow(255, 255, 0);

// The patterns of the classic one-pixel cosmetic pens, in pixels on and off.
const QList<qreal> kDashPattern{18, 6};
const QList<qreal> kDotPattern{3, 3};
const QList<qreal> kDashDotPattern{9, 6, 3, 6};

}  // namespace

Appearance::Appearance()
{
    setStandard();
}

void Appearance::setStandard()
{
    elementStyles[1] = {kBlue, LineType::Solid, 1, true};
    elementStyles[2] = {kWhite, LineType::Solid, 1, false};
    elementStyles[3] = {kGrey, LineType::DashDot, 1, true};
    elementStyles[4] = {kRed, LineType::Solid, 1, true};
    elementStyles[5] = {kGrey, LineType::Solid, 1, true};
    elementStyles[6] = {kWhite, LineType::Solid, 1, true};
    elementStyles[7] = {kWhite, LineType::Solid, 1, true};
    elementStyles[8] = {kYellow, LineType::Solid, 1, true};
    elementStyles[9] = {kWhite, LineType::Dash, 1, true};
    elementStyles[10] = {kWhite, LineType::Solid, 1, true};
    elementStyles[11] = {kWhite, LineType::Solid, 1, true};
    backgroundColour = QColor(0, 0, 0);
    zoneColour = QColor(0, 255, 255);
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
    return row >= 1 && row <= kElementCount ? captions[row] : "";
}

QPen linePen(const QColor& colour, LineType lineType, int thickness)
{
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
