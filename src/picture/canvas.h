#pragma once

// What every drawing operation of the picture works with: the painter on
// the off-screen picture, the element styles and the view that maps the
// gears' millimetres to pixels.

#include "picture/element_styles.h"
#include "picture/view_state.h"

#include <QBrush>
#include <QPainter>
#include <QPen>

#include <array>
#include <optional>

namespace trovana {

// The painter, the styles and the view of one paint, and the pens made for
// it; the paint that composes the picture holds one.
struct Canvas {
    QPainter& painter;
    const Appearance& appearance;
    const ViewState& view;

    // The elements' pens, made on first use: a paint of many small teeth
    // sets them thousands of times.
    mutable std::array<std::optional<QPen>, kElementCount + 1> pens{};
    mutable std::optional<QBrush> noFill{};
    // Teeth of either gear drawn where the picture shows them, in this paint.
    mutable int teethShown = 0;

    bool drawn(Element e) const { return appearance.drawn(e); }
    // As setElementPen does for the element.
    void pen(Element e) const
    {
        std::optional<QPen>& p = pens[static_cast<int>(e)];
        if (!p) {
            const ElementStyle& style = appearance.elementStyles[static_cast<int>(e)];
            p = linePen(style.colour, style.lineType, style.thickness);
        }
        if (!noFill)
            noFill = QBrush(appearance.backgroundColour, Qt::NoBrush);
        painter.setPen(*p);
        painter.setBrush(*noFill);
    }
};

}  // namespace trovana
