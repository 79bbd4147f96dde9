#pragma once

// What is drawn once per gear before its teeth: the gear's circles, the
// axes through the centres and the meshing line. The pinion centre is the
// view's origin; the wheel centre lies a millimetres above it (below it for
// an internal pair, whose a is negative).

#include <QPoint>

namespace trovana {

struct Canvas;
struct PairDesign;
struct PairResults;

// A circle of `radius` pixels about `centre` in the current pen, exact also
// when it is far larger than the picture (only its visible arcs are drawn).
void drawCircle(Canvas& canvas, QPoint centre, int radius);

// Base, root, reference, pitch and tip circles of the pinion, each if its
// row is drawn; nothing when no pinion tooth is drawn. The pitch circle only
// when it differs from the reference circle: z1 != -z2 and |x1 + x2| > 0.001
// or the wheels are shifted apart for backlash.
void drawPinionCircles(Canvas& canvas, const PairDesign& design, const PairResults& results);

// Axes, wheel circles and the line of action of an external pair; called
// only when at least one wheel tooth is drawn.
void drawExternalWheelFrame(Canvas& canvas, const PairDesign& design, const PairResults& results);

// Axes, wheel circles and the line of action of an internal pair. With the
// axes on and no wheel tooth drawn only the axes are drawn; nothing at all
// when no tooth of either gear is drawn.
void drawInternalWheelFrame(Canvas& canvas, const PairDesign& design, const PairResults& results);

}  // namespace trovana
