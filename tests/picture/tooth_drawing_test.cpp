/*
 * Draws single parts of a gear tooth into a small black picture and checks, pixel by pixel, which
 * lines appear and in which element's colour. The tests start from a hand-made outline of straight
 * lines, or for the marks from a bare one with only an angle, so the expected pixels can be worked
 * out on paper. The tests of whole parts combine that outline with a small gear pair state, change
 * the few fields a row is about, call one drawing function and then probe the picture. State,
 * outline and picture are made afresh for a row, so nothing carries over between them.
 */
#include "picture/tooth_drawing.h"

#include "model/gear_pair_state.h"
#include "picture/canvas.h"
#include "picture/tooth_outline.h"
#include "pixel_probe.h"

#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace trovana;
using namespace trovana::testing;

namespace {

// An upright tooth drawn as straight lines, easy to probe: involute flanks
// at x = 40 and 60 from y = 150 (point 1) up to 100, the tip point above
// them, fillets from the root at y = 170 to the involute start, the space
// to the left (larger angles) and the stored neighbour points.
ToothOutline uprightTooth()
{
    // The parts lie at separate heights so that a probe meets only the line it is meant for:
    // protuberance y = 190 to 175, fillet 170 to 150, involute 150 to 100, chamfer 102 to 94. Only
    // the chamfer and the involute overlap, by two pixels. Moving a point here means reworking the
    // fixed coordinates probed in the tests below.
    ToothOutline o;
    for (int i = 0; i < 5; ++i) {
        o.involuteMinus[i] = QPoint(60, 150 - 12 * i);
        o.involutePlus[i] = QPoint(40, 150 - 12 * i);
        o.chamferMinus[i] = QPoint(60 - i, 102 - 2 * i);
        o.chamferPlus[i] = QPoint(40 + i, 102 - 2 * i);
    }
    // Steps of 12 would end at y = 102. The last point is set to 100 so that the involute is
    // exactly 50 pixels long and its middle, y = 125, can be probed.
    o.involuteMinus[4] = QPoint(60, 100);
    o.involutePlus[4] = QPoint(40, 100);
    for (int i = 0; i < 4; ++i) {
        o.filletMinus[i] = QPoint(70 - 3 * i, 170 - 6 * i);
        o.filletPlus[i] = QPoint(30 + 3 * i, 170 - 6 * i);
        o.protuberanceMinus[i] = QPoint(70 + i, 190 - 5 * i);
        o.protuberancePlus[i] = QPoint(30 - i, 190 - 5 * i);
    }
    // The loop leaves the last fillet points at (61, 152) and (39, 152). They are put on the first
    // involute points instead, so the two curves meet without a gap unless a test moves the
    // involute.
    o.filletMinus[3] = QPoint(60, 150);
    o.filletPlus[3] = QPoint(40, 150);
    o.tipPoint = QPoint(50, 90);
    // The root points lie 10 pixels outside the fillet starts and 6 below them. To the left the
    // chain runs (30, 170), (20, 176), (10, 170), to the right (70, 170), (80, 176), (90, 170).
    // The join to the previous tooth and the closing of the ring therefore fall on opposite sides
    // and cannot be mistaken for each other.
    o.rootPoint = QPoint(20, 176);
    o.previousFilletMinusStart = QPoint(10, 170);
    o.firstRootPoint = QPoint(80, 176);
    o.firstFilletPlusStart = QPoint(90, 170);
    // The usual tooth has a neighbour before it, so the arc to that neighbour is due unless a test
    // sets this flag.
    o.firstTooth = false;
    // At angle 0 a tangential mark is horizontal and a radial one vertical, reaching 3 pixels
    // either way. This is why marks are probed at x ± 3 or y + 3 from their point.
    o.toothAngle = 0;
    return o;
}

// A state that fits uprightTooth(). Three teeth drawn out of 25 and 47 keep the ring open, and dFa
// equal to da leaves the pinion no height for a chamfer until a test changes one of them.
GearPairState uprightToothState()
{
    GearPairState s;
    // The counts must match the points filled in by uprightTooth(), 5 on the involute and 4 on the
    // fillet. The full and the reduced count are the same, so the picture does not depend on which
    // of them is used.
    s.design.drawing.involutePoints = 5;
    s.design.drawing.involutePointsReduced = 5;
    s.design.drawing.filletPoints = 4;
    s.design.drawing.filletPointsReduced = 4;
    s.design.gear(Gear::Pinion).z = 25;
    s.design.gear(Gear::Wheel).z = 47;
    s.design.gear(Gear::Pinion).da = 108;
    s.results.gear(Gear::Pinion).dFa = 108;
    s.design.gear(Gear::Pinion).teethDrawn = 3;
    s.design.gear(Gear::Wheel).teethDrawn = 3;
    return s;
}

// What one picture needs, with the appearance open to change before painting. The elements are
// told apart by their rowColour(), so a probed pixel shows not only that a line was drawn but in
// whose style. The picture of 120 by 220 has room for the whole outline and its marks.
struct Drawing {
    Appearance appearance = distinctAppearance();
    ViewState view;
    QImage image = blackPicture(120, 220);
};

// Integer division drops halves, so the result can lie slightly off a slanting line. Probes at
// such points therefore use hasColourNear() rather than one exact pixel. Example: (40, 100) and
// (50, 90) give (45, 95).
QPoint midpoint(QPoint a, QPoint b)
{
    return QPoint((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
}

}  // namespace

// QtTest pairs a slot with the one of the same name ending in _data and runs it once for each row
// added there. Rename the two together, or the test loses its rows and QFETCH finds no data.
class ToothDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void marksHaveSixPixelsAlongTangentOrRadius_data();
    void marksHaveSixPixelsAlongTangentOrRadius();
    void involuteDrawsTipLineUnlessChamferDoes_data();
    void involuteDrawsTipLineUnlessChamferDoes();
    void involuteAndChamferFollowTheirSwitches_data();
    void involuteAndChamferFollowTheirSwitches();
    void protuberanceFlanksInRootRoundingStyle();
    void filletJoinsTeethInRootCircleStyle_data();
    void filletJoinsTeethInRootCircleStyle();
    void ringClosesOnlyWhenEveryToothIsDrawn_data();
    void ringClosesOnlyWhenEveryToothIsDrawn();
    void regroundInvoluteIsBridgedToFillet_data();
    void regroundInvoluteIsBridgedToFillet();
};

// The sign s sets the sense in which the angle turns the mark. An upright tangential mark cannot
// show it, since sin 0 = 0; the quarter turns can, where the same angle gives (0, -3) for s = -1
// and (0, 3) for s = 1.
void ToothDrawingTest::marksHaveSixPixelsAlongTangentOrRadius_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("s");
    QTest::addColumn<bool>("radial");
    QTest::addColumn<QPoint>("end");  // offset of one end from the centre; the other is opposite
    // c = rnd(3 cos angle), n = rnd(3 sin angle); tangential ends at (-c, -s n) and (c, s n),
    // radial ends at (n, -s c) and (-n, s c).
    QTest::newRow("tangentialUpright") << 0.0 << -1 << false << QPoint(3, 0);
    QTest::newRow("radialUpright") << 0.0 << -1 << true << QPoint(0, 3);
    QTest::newRow("tangentialQuarterPinion") << M_PI / 2 << -1 << false << QPoint(0, -3);
    QTest::newRow("tangentialQuarterWheel") << M_PI / 2 << 1 << false << QPoint(0, 3);
    // 3 cos 0.6 = 2.48 and 3 sin 0.6 = 1.69 round to 2; 3 cos 1 = 1.62 to 2, 3 sin 1 = 2.52 to 3.
    QTest::newRow("tangentialOblique") << 0.6 << -1 << false << QPoint(2, -2);
    // Worked through: c = 2, n = 3 and s = 1 give the radial end (n, -s c) = (3, -2), with the
    // other end at (-3, 2).
    QTest::newRow("radialObliqueWheel") << 1.0 << 1 << true << QPoint(3, -2);
}

void ToothDrawingTest::marksHaveSixPixelsAlongTangentOrRadius()
{
    QFETCH(double, angle);
    QFETCH(int, s);
    QFETCH(bool, radial);
    QFETCH(QPoint, end);
    Drawing d;
    ToothOutline outline;
    outline.toothAngle = angle;
    const QPoint centre(60, 60);
    {
        // The inner block destroys the painter before the picture is read, so painting has ended
        // by the time the pixels are probed. The other tests keep the same order.
        QPainter painter(&d.image);
        Canvas canvas{painter, d.appearance, d.view};
        setElementPen(painter, d.appearance, Element::InvoluteBeginning);
        drawMark(canvas, outline, s, centre, radial ? MarkDirection::Radial : MarkDirection::Tangential);
    }
    const QColor mark = rowColour(Element::InvoluteBeginning);
    QCOMPARE(d.image.pixelColor(centre + end), mark);
    QCOMPARE(d.image.pixelColor(centre - end), mark);
    // One pixel past either end must still be black, which fixes the length as well as the
    // direction. QPoint rounds when divided, so (2, -2) / 3 is (1, -1) and the probe moves on to
    // (3, -3); truncation would give zero and probe the end itself again.
    QCOMPARE(d.image.pixelColor(centre + end + end / 3), QColor(0, 0, 0));
    QCOMPARE(d.image.pixelColor(centre - end - end / 3), QColor(0, 0, 0));
}

// The line over the tip has one owner. The chamfer takes it when it is switched on, starts away
// from the tip and is not beyondTip; otherwise the involute has to draw it, or the tooth would
// stay open at the top.
void ToothDrawingTest::involuteDrawsTipLineUnlessChamferDoes_data()
{
    QTest::addColumn<bool>("wheel");
    QTest::addColumn<bool>("chamferOn");
    QTest::addColumn<double>("da");
    QTest::addColumn<double>("dFa");
    QTest::addColumn<bool>("beyondTip");
    QTest::addColumn<bool>("internal");
    QTest::addColumn<bool>("tipLine");
    QTest::newRow("noChamfer") << false << false << 108.0 << 106.0 << false << false << true;
    QTest::newRow("chamferCut") << false << true << 108.0 << 106.0 << false << false << false;
    QTest::newRow("chamferStartsAtTip") << false << true << 108.0 << 108.0 << false << false << true;
    QTest::newRow("chamferBeyondTip") << false << true << 108.0 << 106.0 << true << false << true;
    QTest::newRow("wheelNoChamfer") << true << false << 196.0 << 194.0 << false << false << true;
    QTest::newRow("wheelChamferCut") << true << true << 196.0 << 194.0 << false << false << false;
    QTest::newRow("wheelChamferStartsAtTip") << true << true << 196.0 << 196.0 << false << false << true;
    QTest::newRow("wheelChamferBeyondTip") << true << true << 196.0 << 194.0 << true << false << true;
    // Diameters of an internal wheel are negative, so here dFa is numerically greater than da
    // although the chamfer still owns the tip line. A condition of dFa < da alone would fail this
    // row.
    QTest::newRow("internalWheelChamfer") << true << true << -180.0 << -178.0 << false << true << false;
}

void ToothDrawingTest::involuteDrawsTipLineUnlessChamferDoes()
{
    QFETCH(bool, wheel);
    QFETCH(bool, chamferOn);
    QFETCH(double, da);
    QFETCH(double, dFa);
    QFETCH(bool, beyondTip);
    QFETCH(bool, internal);
    QFETCH(bool, tipLine);
    GearPairState s = uprightToothState();
    const Gear gear = wheel ? Gear::Wheel : Gear::Pinion;
    s.design.gear(gear).tool.chamferOn = chamferOn;
    s.design.gear(gear).da = da;
    s.results.gear(gear).dFa = dFa;
    s.results.gear(gear).chamfer.beyondTip = beyondTip;
    s.design.kind = internal ? GearKind::Internal : GearKind::External;
    // The rule is checked by itself first and then through the picture, so a failure shows whether
    // the decision or the drawing is wrong.
    QCOMPARE(involuteTipLineDue(s.design, s.results, gear), tipLine);

    Drawing d;
    ToothOutline outline = uprightTooth();
    // drawInvolute() gets no separate gear argument, so the outline has to name the same gear
    // whose da, dFa and chamfer were set above.
    outline.gear = gear;
    {
        QPainter painter(&d.image);
        Canvas canvas{painter, d.appearance, d.view};
        drawInvolute(canvas, s.design, s.results, outline, -1, 5, 1);
    }
    const QColor involute = rowColour(Element::Involute);
    QCOMPARE(hasColourNear(d.image, midpoint(outline.involutePlus[4], outline.tipPoint), involute), tipLine);
    QCOMPARE(hasColourNear(d.image, midpoint(outline.tipPoint, outline.involuteMinus[4]), involute), tipLine);
    // The flanks have to be there in all rows, whoever draws the tip line. Otherwise an empty
    // picture would pass the rows that expect no tip line.
    QCOMPARE(d.image.pixelColor(60, 125), involute);
    QCOMPARE(d.image.pixelColor(40, 125), involute);
}

// For the involute the two switches act independently: flanks and marks can be shown one without
// the other. For the chamfer the marks need both switches.
void ToothDrawingTest::involuteAndChamferFollowTheirSwitches_data()
{
    QTest::addColumn<bool>("involuteDrawn");
    QTest::addColumn<bool>("beginningDrawn");
    QTest::addColumn<bool>("chamfer");
    QTest::addColumn<bool>("flanksSeen");
    QTest::addColumn<bool>("marksSeen");
    QTest::newRow("involuteBoth") << true << true << false << true << true;
    QTest::newRow("involuteMarksOnly") << false << true << false << false << true;
    QTest::newRow("involuteFlanksOnly") << true << false << false << true << false;
    QTest::newRow("chamferBoth") << true << true << true << true << true;
    // The chamfer's marks belong to the involute: without it they go too.
    QTest::newRow("chamferInvoluteOff") << false << true << true << false << false;
    QTest::newRow("chamferFlanksOnly") << true << false << true << true << false;
}

void ToothDrawingTest::involuteAndChamferFollowTheirSwitches()
{
    QFETCH(bool, involuteDrawn);
    QFETCH(bool, beginningDrawn);
    QFETCH(bool, chamfer);
    QFETCH(bool, flanksSeen);
    QFETCH(bool, marksSeen);
    GearPairState s = uprightToothState();
    s.design.gear(Gear::Pinion).tool.chamferOn = chamfer;
    s.design.gear(Gear::Pinion).da = 108;
    s.results.gear(Gear::Pinion).dFa = 104;
    Drawing d;
    d.appearance[Element::Involute].drawn = involuteDrawn;
    d.appearance[Element::InvoluteBeginning].drawn = beginningDrawn;
    const ToothOutline outline = uprightTooth();
    {
        QPainter painter(&d.image);
        Canvas canvas{painter, d.appearance, d.view};
        if (chamfer)
            drawChamfer(canvas, s.design, outline, -1, 1);
        else
            drawInvolute(canvas, s.design, s.results, outline, -1, 5, 1);
    }
    const QColor involute = rowColour(Element::Involute);
    const QColor mark = rowColour(Element::InvoluteBeginning);
    if (chamfer) {
        // Chamfer flanks from (40, 102) and (60, 102) up to (44, 94) and (56, 94), tip line over them.
        QCOMPARE(hasColourAt(d.image, 42, 98, involute), flanksSeen);
        QCOMPARE(hasColourNear(d.image, midpoint(outline.chamferMinus[4], outline.tipPoint), involute), flanksSeen);
        // The mark sits on the chamfer's first point, (60, 102). Its end at x = 63 is clear of the
        // flank, so the flank cannot cover the pixel.
        QCOMPARE(hasColourAt(d.image, 63, 102, mark), marksSeen);
        QCOMPARE(hasColourAt(d.image, 37, 102, mark), marksSeen);
    } else {
        QCOMPARE(hasColourAt(d.image, 60, 125, involute), flanksSeen);
        QCOMPARE(hasColourAt(d.image, 63, 150, mark), marksSeen);
        QCOMPARE(hasColourAt(d.image, 37, 150, mark), marksSeen);
    }
}

void ToothDrawingTest::protuberanceFlanksInRootRoundingStyle()
{
    GearPairState s = uprightToothState();
    Drawing d;
    const ToothOutline outline = uprightTooth();
    {
        QPainter painter(&d.image);
        Canvas canvas{painter, d.appearance, d.view};
        drawProtuberance(canvas, s.design, outline, -1, 1);
    }
    // (72, 180) and (28, 180) are the third points of the two protuberance flanks. The marks sit
    // on the first points, (70, 190) and (30, 190), and are probed at their outer ends.
    QCOMPARE(d.image.pixelColor(72, 180), rowColour(Element::RootRounding));
    QCOMPARE(d.image.pixelColor(28, 180), rowColour(Element::RootRounding));
    QCOMPARE(d.image.pixelColor(73, 190), rowColour(Element::InvoluteBeginning));
    QCOMPARE(d.image.pixelColor(27, 190), rowColour(Element::InvoluteBeginning));

    // With both styles off the picture must stay entirely black. The involute's own switch is left
    // alone, so a flank drawn in that style by mistake would be counted.
    Drawing off;
    off.appearance[Element::RootRounding].drawn = false;
    off.appearance[Element::InvoluteBeginning].drawn = false;
    {
        QPainter painter(&off.image);
        Canvas canvas{painter, off.appearance, off.view};
        drawProtuberance(canvas, s.design, outline, -1, 1);
    }
    QCOMPARE(countDrawn(off.image, QColor(0, 0, 0)), 0);
}

// The switch of the root rounding governs the whole fillet, including arcs and marks. The root
// circle's switch has no say over the arcs, which only borrow its colour.
void ToothDrawingTest::filletJoinsTeethInRootCircleStyle_data()
{
    QTest::addColumn<bool>("rootRoundingDrawn");
    QTest::addColumn<bool>("rootCircleDrawn");
    QTest::addColumn<bool>("marksDrawn");
    QTest::addColumn<bool>("firstTooth");
    QTest::addColumn<bool>("filletSeen");
    QTest::addColumn<bool>("arcSeen");
    QTest::addColumn<bool>("markSeen");
    // The standard appearance has the root circle off, yet the arcs between the teeth show.
    QTest::newRow("rootCircleOff") << true << false << true << false << true << true << true;
    QTest::newRow("rootCircleOn") << true << true << true << false << true << true << true;
    // A first tooth has no tooth before it to join, so the arc is left out while fillet and marks
    // remain.
    QTest::newRow("firstToothHasNoArc") << true << false << true << true << true << false << true;
    QTest::newRow("marksOff") << true << false << false << false << true << true << false;
    QTest::newRow("rootRoundingOff") << false << true << true << false << false << false << false;
}

void ToothDrawingTest::filletJoinsTeethInRootCircleStyle()
{
    QFETCH(bool, rootRoundingDrawn);
    QFETCH(bool, rootCircleDrawn);
    QFETCH(bool, marksDrawn);
    QFETCH(bool, firstTooth);
    QFETCH(bool, filletSeen);
    QFETCH(bool, arcSeen);
    QFETCH(bool, markSeen);
    const GearPairState s = uprightToothState();
    Drawing d;
    d.appearance[Element::RootRounding].drawn = rootRoundingDrawn;
    d.appearance[Element::RootCircle].drawn = rootCircleDrawn;
    d.appearance[Element::RootRoundingBeginning].drawn = marksDrawn;
    ToothOutline outline = uprightTooth();
    outline.firstTooth = firstTooth;
    {
        QPainter painter(&d.image);
        Canvas canvas{painter, d.appearance, d.view};
        drawFillet(canvas, s.design, s.results, outline, -1);
    }
    const QColor arc = rowColour(Element::RootCircle);
    QCOMPARE(hasColourAt(d.image, 36, 158, rowColour(Element::RootRounding)), filletSeen);  // on filletPlus
    QCOMPARE(hasColourAt(d.image, 64, 158, rowColour(Element::RootRounding)), filletSeen);  // on filletMinus
    // The arc is probed on both halves, at (25, 173) and (15, 173). Both lie clear of the radial
    // mark at x = 30.
    QCOMPARE(hasColourNear(d.image, midpoint(outline.filletPlus[0], outline.rootPoint), arc), arcSeen);
    QCOMPARE(hasColourNear(d.image, midpoint(outline.rootPoint, outline.previousFilletMinusStart), arc), arcSeen);
    // Radial marks: vertical through filletPlus and filletMinus point 1.
    QCOMPARE(hasColourAt(d.image, 30, 173, rowColour(Element::RootRoundingBeginning)), markSeen);
    QCOMPARE(hasColourAt(d.image, 70, 173, rowColour(Element::RootRoundingBeginning)), markSeen);
    // drawFillet() changes the outline it is given: having drawn the first tooth it clears
    // firstTooth, so the tooth after it gets its joining arc. Passing the same outline on from
    // tooth to tooth relies on this.
    QCOMPARE(outline.firstTooth, firstTooth && !rootRoundingDrawn);
    if (!rootRoundingDrawn)
        QCOMPARE(countDrawn(d.image, QColor(0, 0, 0)), 0);
}

// Closing takes two things: the tooth is the last one, and the number drawn equals the whole
// number of teeth without its sign. So 25.7 counts as 25 and -47 as 47, while 24 of 25 leaves the
// gap open.
void ToothDrawingTest::ringClosesOnlyWhenEveryToothIsDrawn_data()
{
    QTest::addColumn<bool>("wheel");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("teethDrawn");
    QTest::addColumn<bool>("lastTooth");
    QTest::addColumn<bool>("closed");
    QTest::newRow("allPinionTeeth") << false << 25.0 << 25 << true << true;
    QTest::newRow("oneToothFewer") << false << 25.0 << 24 << true << false;
    QTest::newRow("notYetLastTooth") << false << 25.0 << 25 << false << false;
    QTest::newRow("fractionalTeethTruncated") << false << 25.7 << 25 << true << true;
    QTest::newRow("allInternalWheelTeeth") << true << -47.0 << 47 << true << true;
    QTest::newRow("allExternalWheelTeeth") << true << 47.0 << 47 << true << true;
    QTest::newRow("externalWheelOneFewer") << true << 47.0 << 46 << true << false;
}

void ToothDrawingTest::ringClosesOnlyWhenEveryToothIsDrawn()
{
    QFETCH(bool, wheel);
    QFETCH(double, z);
    QFETCH(int, teethDrawn);
    QFETCH(bool, lastTooth);
    QFETCH(bool, closed);
    GearPairState s = uprightToothState();
    // Only the gear under test gets the row's numbers. The other keeps 3 teeth drawn, so comparing
    // the wrong gear's counts would leave the ring open and fail the rows that expect it closed.
    if (wheel) {
        s.design.gear(Gear::Wheel).z = z;
        s.design.kind = z < 0 ? GearKind::Internal : GearKind::External;
        s.design.gear(Gear::Wheel).teethDrawn = teethDrawn;
    } else {
        s.design.gear(Gear::Pinion).z = z;
        s.design.gear(Gear::Pinion).teethDrawn = teethDrawn;
    }
    Drawing d;
    ToothOutline outline = uprightTooth();
    outline.gear = wheel ? Gear::Wheel : Gear::Pinion;
    outline.lastTooth = lastTooth;
    {
        QPainter painter(&d.image);
        Canvas canvas{painter, d.appearance, d.view};
        // The turning sign is 1 for the external wheel and -1 for the pinion and the internal
        // wheel.
        drawFillet(canvas, s.design, s.results, outline, wheel && z > 0 ? 1 : -1);
    }
    const QColor arc = rowColour(Element::RootCircle);
    // The closing arc runs on the right, past (75, 173) and (85, 173). The arc to the previous
    // tooth, drawn here as well, stays on the left and cannot satisfy these probes.
    QCOMPARE(hasColourNear(d.image, midpoint(outline.filletMinus[0], outline.firstRootPoint), arc), closed);
    QCOMPARE(hasColourNear(d.image, midpoint(outline.firstRootPoint, outline.firstFilletPlusStart), arc), closed);
}

// Regrinding with backlash takes material off the involute but not the fillet, so their ends part
// and a line has to join them. A widened cutter thins both and zero backlash thins neither, so no
// bridge is due. A protuberance flank (protuberance.involute) also rules it out.
void ToothDrawingTest::regroundInvoluteIsBridgedToFillet_data()
{
    QTest::addColumn<double>("jn");
    QTest::addColumn<bool>("regrind");
    QTest::addColumn<bool>("protuberanceFlank");
    QTest::addColumn<bool>("internalWheel");
    QTest::addColumn<bool>("bridged");
    QTest::newRow("reground") << 0.1 << true << false << false << true;
    QTest::newRow("regroundInternalWheel") << 0.1 << true << false << true << true;
    QTest::newRow("widenedCutter") << 0.1 << false << false << false << false;
    QTest::newRow("noBacklash") << 0.0 << true << false << false << false;
    QTest::newRow("protuberanceFlank") << 0.1 << true << true << false << false;
}

void ToothDrawingTest::regroundInvoluteIsBridgedToFillet()
{
    QFETCH(double, jn);
    QFETCH(bool, regrind);
    QFETCH(bool, protuberanceFlank);
    QFETCH(bool, internalWheel);
    QFETCH(bool, bridged);
    GearPairState s = uprightToothState();
    s.design.backlash.jn = jn;
    s.design.backlash.technology = (regrind) ? ThinningTechnology::Regrinding : ThinningTechnology::WidenedCutter;
    s.results.gear(Gear::Pinion).protuberance.involute = protuberanceFlank;
    if (internalWheel) {
        // The negative tooth number and the kind are set together, so the state describes an
        // internal wheel whichever of the two is looked at.
        s.design.gear(Gear::Wheel).z = -47;
        s.design.kind = GearKind::Internal;
    }
    Drawing d;
    ToothOutline outline = uprightTooth();
    outline.gear = internalWheel ? Gear::Wheel : Gear::Pinion;
    // The thinned involute stands 10 pixels inside the fillet's end; for the
    // internal wheel its last point is the one at the fillet.
    const int k = internalWheel ? 4 : 0;
    // Only the involute points move; the fillets still end at (60, 150) and (40, 150). The gaps
    // therefore run from x = 50 to 60 and from 30 to 40, and the probes below take their middles,
    // 55 and 35.
    outline.involuteMinus[k] = QPoint(50, 150);
    outline.involutePlus[k] = QPoint(30, 150);
    {
        QPainter painter(&d.image);
        Canvas canvas{painter, d.appearance, d.view};
        // The involute itself is not drawn, so root circle colour in the gap can only come from
        // the bridge.
        drawFillet(canvas, s.design, s.results, outline, -1);
    }
    const QColor bridge = rowColour(Element::RootCircle);
    QCOMPARE(hasColourAt(d.image, 55, 150, bridge), bridged);
    QCOMPARE(hasColourAt(d.image, 35, 150, bridge), bridged);
}

// The test class is declared in a source file, so the generated moc code has to be included here,
// after the class. Without it the meta-object that Q_OBJECT declares would have no definition.
QTEST_MAIN(ToothDrawingTest)
#include "tooth_drawing_test.moc"
