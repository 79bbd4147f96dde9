#pragma once

// The eleven drawn elements of the picture, each with its own colour, line
// type, thickness and on/off switch, and the two further colours of the
// appearance: the background and the zone of contact.

#include "forms/appearance_styles.h"

#include <QColor>
#include <QPen>

#include <array>

class QPainter;

namespace trovana {

// How one element is drawn; the appearance window edits it.
struct ElementStyle {
    QColor colour;
    LineType lineType = LineType::Solid;
    int thickness = 1;  // pixels
    bool drawn = true;
};

// Row numbers of the style table; the number is the element's identity.
enum class Element {
    BaseCircle = 1,
    RootCircle = 2,
    ReferenceCircle = 3,
    PitchCircle = 4,
    TipCircle = 5,
    Involute = 6,
    RootRounding = 7,
    MeshingLine = 8,
    Axes = 9,
    InvoluteBeginning = 10,
    RootRoundingBeginning = 11,
};

// The styles of the picture, rows 1 to 11, with the background and zone
// colours. Starts with the standard appearance.
struct Appearance {
    std::array<ElementStyle, kElementCount + 1> elementStyles;  // index 0 unused
    QColor backgroundColour;
    QColor zoneColour;

    Appearance();

    ElementStyle& operator[](Element e) { return elementStyles[static_cast<int>(e)]; }
    const ElementStyle& operator[](Element e) const { return elementStyles[static_cast<int>(e)]; }

    bool drawn(Element e) const { return (*this)[e].drawn; }

    // "Standard appearance": the values at start.
    void setStandard();

    // The same table without Qt, as the appearance window's rules edit it.
    AppearanceStyles styles() const;
    void setStyles(const AppearanceStyles& styles);
};

QColor toQColor(Rgb colour);
Rgb toRgb(const QColor& colour);

// The caption of a row in the appearance window, e.g. "Base circle".
const char* elementCaption(int row);

// A pen of the given colour, line type and thickness; wider than 1 pixel it
// is solid whatever the line type.
QPen linePen(const QColor& colour, LineType lineType, int thickness);

// Sets the painter up to draw the element of `row` (1 to 11): its colour,
// thickness and line type, and no fill (closed figures become outlines;
// the fill colour is the background). A pen thicker than 1 pixel draws
// solid whatever its line type. A row outside 1..11 changes nothing. The
// row's `drawn` switch is not looked at.
void setElementPen(QPainter& painter, const Appearance& appearance, int row);

inline void setElementPen(QPainter& painter, const Appearance& appearance, Element e)
{
    setElementPen(painter, appearance, static_cast<int>(e));
}

}  // namespace trovana
