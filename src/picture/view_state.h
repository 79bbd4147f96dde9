#pragma once

// Where the picture's millimetres land on the paint box: screen x =
// rnd(scale X) + originX, screen y = originY - rnd(scale Y), with rnd
// rounding to the nearest integer, halves to even. (originX, originY) is
// the pixel of the pinion axis.

#include <QPoint>

namespace trovana {

struct GearPairState;

struct ViewState {
    double scale = 1;  // pixels per millimetre
    int originX = 0;
    int originY = 0;
};

// Rounds to the nearest integer, halves to the even neighbour, held inside
// the range of int so that a far-off point cannot overflow the conversion.
int roundHalfEven(double v);

// A picture point (X, Y) in millimetres as a paint-box pixel.
QPoint toPixel(const ViewState& view, double x, double y);

// A length in millimetres as pixels.
int toPixels(const ViewState& view, double length);

// The initial view: about 100 pixels for a tooth depth, the pitch point in
// the middle of a paint box of the given size.
ViewState initialView(const GearPairState& s, int paintWidth, int paintHeight);

}  // namespace trovana
