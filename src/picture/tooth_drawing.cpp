/*
 * Draws one gear tooth from the pixel points of a ToothOutline: tip line, involute, chamfer,
 * protuberance and fillet, each in the pen of its Element and each skipped when that Element is
 * switched off. The routines choose a pen just before drawing and leave it set, so a line takes
 * the style of the last canvas.pen call before it. All but drawFillet leave the outline as it is;
 * drawFillet also joins the tooth to its neighbour and clears firstTooth, so the teeth of a gear
 * must go through it in order, with the same outline.
 */
#include "picture/tooth_drawing.h"

#include "model/gear_pair_state.h"
#include "picture/canvas.h"
#include "picture/clipping.h"
#include "picture/tooth_outline.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace trovana {

namespace {

constexpr int kMarkHalfLength = 3;

// Point number k (1 to n) of a flank.
template <std::size_t N>
QPoint point(const std::array<QPoint, N>& flank, int k)
{
    // Indexes count from 1, and one out of range gives the nearest end: 0 yields the first point,
    // N + 1 the last.
    return flank[static_cast<std::size_t>(std::clamp(k, 1, static_cast<int>(N)) - 1)];
}

template <std::size_t N>
void polyline(QPainter& painter, const std::array<QPoint, N>& flank, int count)
{
    // Point counts come from the drawing settings and may exceed the array, so they are cut to N,
    // the same limit point() applies.
    drawClippedPolyline(painter, flank.data(), std::clamp(count, 0, static_cast<int>(N)));
}

void polyline(QPainter& painter, QPoint a, QPoint b, QPoint c)
{
    const QPoint points[] = {a, b, c};
    drawClippedPolyline(painter, points, 3);
}

}  // namespace

// The sign is dropped and a fraction cut off, not rounded: -37.6 gives 37.
double wholeToothCount(double z)
{
    return std::trunc(std::fabs(z));
}

void drawMark(Canvas& canvas, const ToothOutline& outline, int s, QPoint at, MarkDirection direction)
{
    // The offsets are whole pixels. At an angle of 0, c = 3 and n = 0: a tangential mark is level
    // and a radial one upright, each reaching 3 pixels to either side. s, 1 or -1, flips the
    // vertical part, and the two directions stay at right angles with either sign.
    const int c = roundHalfEven(kMarkHalfLength * std::cos(outline.toothAngle));
    const int n = roundHalfEven(kMarkHalfLength * std::sin(outline.toothAngle));
    if (direction == MarkDirection::Tangential)
        drawClippedLine(canvas.painter, QPoint(at.x() - c, at.y() - s * n), QPoint(at.x() + c, at.y() + s * n));
    else
        drawClippedLine(canvas.painter, QPoint(at.x() + n, at.y() - s * c), QPoint(at.x() - n, at.y() + s * c));
}

bool involuteTipLineDue(const PairDesign& design, const PairResults& results, Gear gear)
{
    const GearDesign& toothed = design.gear(gear);
    const GearResult& result = results.gear(gear);
    // The internal wheel is cut by the shaper cutter, which has no
    // chamfering edge.
    const bool internalWheel = gear == Gear::Wheel && design.internal();
    // One reason is enough. Where none holds, drawInvolute leaves the tip open, and drawChamfer
    // can close it from the ends of its own flanks. Equal da and dFa count as due.
    return !toothed.tool.chamferOn || (toothed.da <= result.dFa && !internalWheel) || result.chamfer.beyondTip;
}

// The marks follow their own switch and appear even with the involute off. tipIndex is passed in
// because the tip lies at a different end of the array on the internal wheel, whose involute has
// its root end last.
void drawInvolute(Canvas& canvas, const PairDesign& design, const PairResults& results, const ToothOutline& outline,
    int s, int tipIndex, int markIndex)
{
    if (canvas.drawn(Element::InvoluteBeginning)) {
        canvas.pen(Element::InvoluteBeginning);
        drawMark(canvas, outline, s, point(outline.involutePlus, markIndex), MarkDirection::Tangential);
        drawMark(canvas, outline, s, point(outline.involuteMinus, markIndex), MarkDirection::Tangential);
    }
    if (!canvas.drawn(Element::Involute))
        return;
    canvas.pen(Element::Involute);
    polyline(canvas.painter, outline.involuteMinus, design.drawing.involutePoints);
    polyline(canvas.painter, outline.involutePlus, design.drawing.involutePoints);
    if (involuteTipLineDue(design, results, outline.gear))
        polyline(canvas.painter, point(outline.involutePlus, tipIndex), outline.tipPoint,
                 point(outline.involuteMinus, tipIndex));
}

// The same line as in drawInvolute, but without the involuteTipLineDue test and without the
// flanks.
void drawTipLine(Canvas& canvas, const ToothOutline& outline, int tipIndex)
{
    if (!canvas.drawn(Element::Involute))
        return;
    canvas.pen(Element::Involute);
    polyline(canvas.painter, point(outline.involutePlus, tipIndex), outline.tipPoint, point(outline.involuteMinus, tipIndex));
}

void drawProtuberance(Canvas& canvas, const PairDesign& design, const ToothOutline& outline, int s, int markIndex)
{
    if (canvas.drawn(Element::InvoluteBeginning)) {
        canvas.pen(Element::InvoluteBeginning);
        drawMark(canvas, outline, s, point(outline.protuberancePlus, markIndex), MarkDirection::Tangential);
        drawMark(canvas, outline, s, point(outline.protuberanceMinus, markIndex), MarkDirection::Tangential);
    }
    // The protuberance flanks take the style and switch of the root rounding, not those of the
    // involute.
    if (canvas.drawn(Element::RootRounding)) {
        canvas.pen(Element::RootRounding);
        polyline(canvas.painter, outline.protuberanceMinus, design.drawing.filletPointsReduced);
        polyline(canvas.painter, outline.protuberancePlus, design.drawing.filletPointsReduced);
    }
}

void drawChamfer(Canvas& canvas, const PairDesign& design, const ToothOutline& outline, int s, int markIndex)
{
    // Unlike in drawInvolute, this switch also suppresses the marks.
    if (!canvas.drawn(Element::Involute))
        return;
    if (canvas.drawn(Element::InvoluteBeginning)) {
        canvas.pen(Element::InvoluteBeginning);
        drawMark(canvas, outline, s, point(outline.chamferPlus, markIndex), MarkDirection::Tangential);
        drawMark(canvas, outline, s, point(outline.chamferMinus, markIndex), MarkDirection::Tangential);
    }
    canvas.pen(Element::Involute);
    // An m above the array size is cut to the same last point for flanks and tip line, so they
    // still meet.
    const int m = design.drawing.involutePointsReduced;
    polyline(canvas.painter, outline.chamferMinus, m);
    polyline(canvas.painter, outline.chamferPlus, m);
    polyline(canvas.painter, point(outline.chamferPlus, m), outline.tipPoint, point(outline.chamferMinus, m));
}

void drawFillet(Canvas& canvas, const PairDesign& design, const PairResults& results, ToothOutline& outline, int s)
{
    if (!canvas.drawn(Element::RootRounding))
        return;
    if (canvas.drawn(Element::RootRoundingBeginning)) {
        canvas.pen(Element::RootRoundingBeginning);
        drawMark(canvas, outline, s, point(outline.filletPlus, 1), MarkDirection::Radial);
        drawMark(canvas, outline, s, point(outline.filletMinus, 1), MarkDirection::Radial);
    }
    canvas.pen(Element::RootRounding);
    const int np = design.drawing.filletPoints;
    polyline(canvas.painter, outline.filletMinus, np);
    polyline(canvas.painter, outline.filletPlus, np);

    // The joints between the flanks of neighbouring teeth take the root
    // circle's style, but follow the root rounding's switch.
    canvas.pen(Element::RootCircle);
    // The first tooth has no neighbour yet. For later ones previousFilletMinusStart must already
    // hold the start of the preceding tooth's minus fillet.
    if (!outline.firstTooth)
        polyline(canvas.painter, point(outline.filletPlus, 1), outline.rootPoint, outline.previousFilletMinusStart);

    const GearDesign& toothed = design.gear(outline.gear);
    const bool internalWheel = outline.gear == Gear::Wheel && design.internal();
    const bool protuberanceFlank = results.gear(outline.gear).protuberance.involute;
    const BacklashDesign& backlash = design.backlash;
    if (backlash.jn > 0 && backlash.technology == ThinningTechnology::Regrinding && !protuberanceFlank) {
        // The reground involute stands back from the fillet: a step at the
        // joint, at the involute's root end (its last point on the internal
        // wheel).
        const int k = internalWheel ? design.drawing.involutePoints : 1;
        // Still in the root circle's pen. The fillet's last point lies at the involute, its first
        // at the root.
        drawClippedLine(canvas.painter, point(outline.filletMinus, np), point(outline.involuteMinus, k));
        drawClippedLine(canvas.painter, point(outline.filletPlus, np), point(outline.involutePlus, k));
    }

    const double teethDrawn = toothed.teethDrawn;
    // Closes the ring from the last tooth back to the first, when every tooth is drawn: with z =
    // -37, 37 drawn teeth close it and 36 leave the gap open.
    if (outline.lastTooth && teethDrawn == wholeToothCount(toothed.z))
        polyline(canvas.painter, point(outline.filletMinus, 1), outline.firstRootPoint, outline.firstFilletPlusStart);

    // From the next call on, the joint to the preceding tooth is drawn. With the root rounding
    // off, the early return leaves the flag as it was.
    outline.firstTooth = false;
}

}  // namespace trovana
