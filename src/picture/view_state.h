#pragma once

// Where the picture's millimetres land on the paint box: screen x =
// rnd(scale X) + originX, screen y = originY - rnd(scale Y), with rnd
// rounding to the nearest integer, halves to even. (originX, originY) is
// the pixel of the pinion axis.

#include <QPoint>

namespace trovana {

struct PairDesign;
struct PairResults;

// The scales of a view, in pixels per millimetre. Above the largest the
// pixels of the gears no longer fit the range of the screen mapping; below
// the smallest a pair of any sensible size shrinks to nothing, and a scale
// of 0 would make every length on the screen infinite.
inline constexpr double kMaxScale = 200000;
inline constexpr double kMinScale = 0.001;

// Where the picture stands on the paint box; the main window's navigation
// writes it, every paint reads it.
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

// The scale of the initial view: about 100 pixels for a tooth depth, in
// whole tenths of a pixel per mm; a tooth so deep that this would be 0 gets
// 100 pixels exactly. Held between kMinScale and kMaxScale; a depth that is
// not positive (a tip typed inside the root or base circle) gets kMinScale.
double initialScale(double toothDepth);

// The initial view: the scale above, the pitch point in the middle of a
// paint box of the given size.
ViewState initialView(const PairDesign& design, const PairResults& results, int paintWidth, int paintHeight);

}  // namespace trovana
