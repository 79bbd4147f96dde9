#pragma once

// Drawing one tooth from its screen outline: the flanks, the small marks
// where the involute and the root rounding begin, the tip line, the root
// arc to the tooth before, the bridges of a reground involute and the
// closure of a full ring of teeth. Each operation tests the switches of the
// rows that guard its parts.
//
// Arguments: s is the gear sign (-1 for the pinion and the internal wheel,
// +1 for the external wheel); tipIndex and markIndex are point numbers of
// the involute (1 to involutePoints): the tip end and the end that carries
// the marks (involutePoints and 1 for the pinion and the external wheel,
// 1 and involutePoints for the internal wheel).

#include "model/gear.h"

#include <QPoint>

namespace trovana {

struct Canvas;
struct PairDesign;
struct PairResults;
struct ToothOutline;

enum class MarkDirection { Tangential, Radial };

// Mark of 6 pixels along the tooth's tangent or along its radius, centred
// on `at`.
void drawMark(Canvas& canvas, const ToothOutline& outline, int s, QPoint at, MarkDirection direction);

// The tip line is drawn with the involute unless the chamfer draws it.
bool involuteTipLineDue(const PairDesign& design, const PairResults& results, Gear gear);

// The gear drawn is outline.gear.
void drawInvolute(Canvas& canvas, const PairDesign& design, const PairResults& results, const ToothOutline& outline,
    int s, int tipIndex, int markIndex);
// The tip line alone, from the tip ends of the involute's points, which
// stand on the tip corner where the tip circle cuts the tooth below its
// involute.
void drawTipLine(Canvas& canvas, const ToothOutline& outline, int tipIndex);
void drawProtuberance(Canvas& canvas, const PairDesign& design, const ToothOutline& outline, int s, int markIndex);
void drawChamfer(Canvas& canvas, const PairDesign& design, const ToothOutline& outline, int s, int markIndex);

// Clears outline.firstTooth.
void drawFillet(Canvas& canvas, const PairDesign& design, const PairResults& results, ToothOutline& outline, int s);

// The whole number of teeth of a gear, |z| truncated.
double wholeToothCount(double z);

}  // namespace trovana
