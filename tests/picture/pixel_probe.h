#pragma once

// Looking at a rendered picture: whether a colour lies at or near a pixel
// that the geometry predicts, and how many pixels carry a colour.

#include <QColor>
#include <QImage>
#include <QPoint>

#include <cmath>

namespace trovana::testing {

// A black picture of the given size, as the paint box's bitmap.
inline QImage blackPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 0));
    return image;
}

inline bool hasColourAt(const QImage& image, int x, int y, const QColor& colour)
{
    return image.rect().contains(x, y) && image.pixelColor(x, y) == colour;
}

// The colour within `tolerance` pixels (a square) of (x, y): one pixel for
// the rounding of the mapping and of the line drawing.
inline bool hasColourNear(const QImage& image, QPoint at, const QColor& colour, int tolerance = 1)
{
    for (int dy = -tolerance; dy <= tolerance; ++dy)
        for (int dx = -tolerance; dx <= tolerance; ++dx)
            if (hasColourAt(image, at.x() + dx, at.y() + dy, colour))
                return true;
    return false;
}

inline int countColour(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// Pixels that are not `background`.
inline int countDrawn(const QImage& image, const QColor& background)
{
    return image.width() * image.height() - countColour(image, background);
}

// Rounding of the picture's mapping: nearest, halves to the even neighbour.
inline int nearestEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

// A picture point in millimetres as the pixel the mapping gives it.
inline QPoint pixelOf(double scale, int originX, int originY, double x, double y)
{
    return QPoint(nearestEven(scale * x) + originX, originY - nearestEven(scale * y));
}

}  // namespace trovana::testing

#include "picture/element_styles.h"

namespace trovana::testing {

// The colour that distinctAppearance gives a row.
inline QColor rowColour(int row)
{
    return QColor(20 * row, 255 - 20 * row, 60 + 10 * row);
}

inline QColor rowColour(Element e)
{
    return rowColour(static_cast<int>(e));
}

// Every row drawn, solid, one pixel, in a colour of its own, so that a
// pixel tells which element drew it.
inline Appearance distinctAppearance()
{
    Appearance appearance;
    for (int row = 1; row <= kElementCount; ++row)
        appearance.elementStyles[row] = {rowColour(row), LineType::Solid, 1, true};
    return appearance;
}

}  // namespace trovana::testing
