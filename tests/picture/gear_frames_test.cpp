/*
 * Draws the frames of a gear pair, that is circles, axes, line of action and base radii, into
 * black images and checks single pixels against positions worked out from the pair's geometry.
 * pairGeometry fills a pair by hand, so the expected places depend on plain formulas and not on
 * the pair calculation. A test then changes the pair or the Picture's appearance, paints through
 * Picture::draw, and only afterwards probes the image, telling elements apart by the colour of
 * their row. Checks for absence count a colour over the whole image or look for black where a line
 * must have ended.
 */
#include "picture/gear_frames.h"

#include "model/gear_pair_state.h"
#include "picture/canvas.h"
#include "pixel_probe.h"

#include <QPainter>
#include <QtTest>

#include <array>
#include <cmath>

using namespace trovana;
using namespace trovana::testing;

namespace {

// The background of the test images: a pixel expected to be kBlack is one where nothing may have
// been drawn.
const QColor kBlack(0, 0, 0);
const double kAlpha = 20 * M_PI / 180;

// The default pair z1 = 25, z2 = 47, mn = 4 mm, alpha = 20 deg, x1 = x2 = 0,
// ha* = 1, c* = 0.25, spur: d = z mn, db = d cos alpha, df = d - 2.5 mn,
// da = d + 2 mn, a = (d1 + d2) / 2. With `internal` the wheel has z2 = -47
// and its diameters are negative: da2 = d2 + 2 mn, df2 = d2 - 2.5 mn.
GearPairState pairGeometry(bool internal = false)
{
    GearPairState s;
    s.design.gear(Gear::Pinion).z = 25;
    s.design.gear(Gear::Wheel).z = internal ? -47 : 47;
    s.design.kind = internal ? GearKind::Internal : GearKind::External;
    s.results.gear(Gear::Pinion).d = 100;
    // The sign of z carries through everything derived from d. For z2 = -47, d2 = -188, da2 = -180
    // and df2 = -198, so in magnitude the root circle is the largest and the tip circle lies
    // inside the reference circle, as an internal wheel needs.
    s.results.gear(Gear::Wheel).d = 4 * s.design.gear(Gear::Wheel).z;
    s.results.gear(Gear::Pinion).db = s.results.gear(Gear::Pinion).d * std::cos(kAlpha);
    s.results.gear(Gear::Wheel).db = s.results.gear(Gear::Wheel).d * std::cos(kAlpha);
    s.results.gear(Gear::Pinion).dw = s.results.gear(Gear::Pinion).d;
    s.results.gear(Gear::Wheel).dw = s.results.gear(Gear::Wheel).d;
    s.results.gear(Gear::Pinion).df = s.results.gear(Gear::Pinion).d - 10;
    s.results.gear(Gear::Wheel).df = s.results.gear(Gear::Wheel).d - 10;
    s.design.gear(Gear::Pinion).da = s.results.gear(Gear::Pinion).d + 8;
    s.design.gear(Gear::Wheel).da = s.results.gear(Gear::Wheel).d + 8;
    // External: (100 + 188) / 2 = 144 mm, the wheel above the pinion. Internal: (100 - 188) / 2 =
    // -44 mm, the wheel's centre below the pinion's.
    s.results.mesh.a = (s.results.gear(Gear::Pinion).d + s.results.gear(Gear::Wheel).d) / 2;
    // The working pressure angle equals alpha because dw = d here. A test that changes dw leaves
    // this angle and the centre distance as they are.
    s.results.mesh.alfawtActual = kAlpha;
    s.design.gear(Gear::Pinion).teethDrawn = 3;
    s.design.gear(Gear::Wheel).teethDrawn = 3;
    return s;
}

// An image with the appearance and view used to paint it. Changes to the appearance or a
// replacement image must come before draw(), and the probes use the same view, so that a position
// in mm lands on the pixel where it was painted.
struct Picture {
    Appearance appearance = distinctAppearance();
    // 2 pixels per mm with the pinion's centre at pixel (300, 520). Both wheels then fit in 600 x
    // 1000: the external one reaches from y = 36 to 428, the internal one from 410 to 806.
    ViewState view{2.0, 300, 520};
    QImage image = blackPicture(600, 1000);

    template <class Draw>
    void draw(Draw&& draw)
    {
        // The painter ends with this function, so painting on the image is finished before a test
        // reads its pixels.
        QPainter painter(&image);
        Canvas canvas{painter, appearance, view};
        // Here `draw` is the parameter, which hides the member function of the same name: this
        // runs the caller's drawing code and does not recurse.
        draw(canvas);
    }

    QPoint pixel(double x, double y) const { return pixelOf(view.scale, view.originX, view.originY, x, y); }

    // The pixel of a circle of radius rnd(r scale) about `centre` at angle
    // phi from the upward vertical.
    static QPoint onCircle(QPoint centre, int radius, double phi)
    {
        // Image y grows downwards, hence the minus: phi = 0 is the top of the circle and positive
        // angles run clockwise. Radius 100 at phi = 0.5 gives the offset (48, -88). The offsets
        // are rounded before being added to the whole-pixel centre.
        return QPoint(centre.x() + nearestEven(radius * std::sin(phi)), centre.y() - nearestEven(radius * std::cos(phi)));
    }

    bool circleSeen(QPoint centre, double radiusMm, Element row, double phi) const
    {
        // The magnitude is taken because an internal wheel's radii are negative: df2 / 2 = -99 mm
        // becomes 198 pixels.
        const int r = nearestEven(std::fabs(radiusMm) * view.scale);
        return hasColourNear(image, onCircle(centre, r, phi), rowColour(row));
    }
};

// An element's row with the radius at which it should appear. The radius keeps the sign of the
// gear's diameter; circleSeen drops it.
struct CircleProbe {
    Element row;
    double radius;  // mm
};

// The wheel's circles but the pitch circle, which has its own test.
std::array<CircleProbe, 4> wheelCircles(const GearPairState& s)
{
    // For the external wheel the base and root radii are 88.33 and 89 mm, little more than a pixel
    // apart at this scale, so it is the row's colour that tells the two circles apart.
    return {{{Element::BaseCircle, s.results.gear(Gear::Wheel).db / 2},
             {Element::RootCircle, s.results.gear(Gear::Wheel).df / 2},
             {Element::ReferenceCircle, s.results.gear(Gear::Wheel).d / 2},
             {Element::TipCircle, s.design.gear(Gear::Wheel).da / 2}}};
}

// The point a fraction t of the way from p to q.
QPointF along(QPointF p, QPointF q, double t)
{
    return p + t * (q - p);
}

}  // namespace

// Qt Test runs a slot once for each row of its _data partner. The names and types in QFETCH must
// match those given to addColumn, so a column has to be renamed in both places.
class GearFramesTest : public QObject {
    Q_OBJECT

private slots:
    void pinionCirclesAtTheirRadii_data();
    void pinionCirclesAtTheirRadii();
    void pitchCircleOnlyWhenItDiffersFromReference_data();
    void pitchCircleOnlyWhenItDiffersFromReference();
    void externalFrameAxesCirclesAndLineOfAction_data();
    void externalFrameAxesCirclesAndLineOfAction();
    void internalFrameShowsWheelOnlyWithItsTeethOrWithoutAxes_data();
    void internalFrameShowsWheelOnlyWithItsTeethOrWithoutAxes();
    void largeCirclesStayExact_data();
    void largeCirclesStayExact();
};

void GearFramesTest::pinionCirclesAtTheirRadii_data()
{
    QTest::addColumn<int>("teethDrawn");
    // 0 means that no row is switched off, so a row whose own value is 0 could not be chosen
    // through this column.
    QTest::addColumn<int>("rowOff");
    QTest::newRow("allRows") << 3 << 0;
    QTest::newRow("baseCircleOff") << 3 << int(Element::BaseCircle);
    QTest::newRow("tipCircleOff") << 3 << int(Element::TipCircle);
    QTest::newRow("noTeethNoCircles") << 0 << 0;
}

void GearFramesTest::pinionCirclesAtTheirRadii()
{
    QFETCH(int, teethDrawn);
    QFETCH(int, rowOff);
    GearPairState s = pairGeometry();
    s.design.gear(Gear::Pinion).teethDrawn = teethDrawn;
    // Lifts |x1 + x2| above the 0.001 up to which the pitch circle is left out; without it the
    // PitchCircle probe would fail.
    s.design.gear(Gear::Pinion).x = 0.5;
    s.results.gear(Gear::Pinion).dw = 104;  // distinct from d1, so that the pitch circle is drawn apart from it
    Picture p;
    if (rowOff != 0)
        p.appearance.elementStyles[rowOff].drawn = false;
    p.draw([&](Canvas& c) { drawPinionCircles(c, s.design, s.results); });

    const QPoint centre(300, 520);
    const CircleProbe circles[] = {{Element::BaseCircle, s.results.gear(Gear::Pinion).db / 2}, {Element::RootCircle, s.results.gear(Gear::Pinion).df / 2},
                                   {Element::ReferenceCircle, s.results.gear(Gear::Pinion).d / 2}, {Element::PitchCircle, s.results.gear(Gear::Pinion).dw / 2},
                                   {Element::TipCircle, s.design.gear(Gear::Pinion).da / 2}};
    for (const auto& circle : circles) {
        // Without teeth no circle may appear; otherwise just the switched-off row is missing,
        // which also shows that its switch leaves the other circles alone.
        const bool expected = teethDrawn > 0 && static_cast<int>(circle.row) != rowOff;
        for (double phi : {0.0, 1.0, 2.5, -2.0})
            QCOMPARE(p.circleSeen(centre, circle.radius, circle.row, phi), expected);
    }
    // The probes look at a few points of known circles; this rules out a mark anywhere else.
    if (teethDrawn == 0)
        QCOMPARE(countDrawn(p.image, kBlack), 0);
}

void GearFramesTest::pitchCircleOnlyWhenItDiffersFromReference_data()
{
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<bool>("shifted");
    QTest::addColumn<double>("z2");
    QTest::addColumn<bool>("pitchCircles");
    QTest::newRow("zeroSum") << 0.0 << 0.0 << false << 47.0 << false;
    // The two rows enclose the limit: 0.3005 - 0.3 = 0.0005 is within 0.001, 0.3011 - 0.3 = 0.0011
    // is beyond it.
    QTest::newRow("sumWithinTolerance") << 0.3005 << -0.3 << false << 47.0 << false;
    QTest::newRow("sumJustBeyond") << 0.3011 << -0.3 << false << 47.0 << true;
    QTest::newRow("positiveSum") << 0.3 << 0.0 << false << 47.0 << true;
    QTest::newRow("negativeSum") << -0.2 << 0.0 << false << 47.0 << true;
    QTest::newRow("wheelsShifted") << 0.0 << 0.0 << true << 47.0 << true;
    QTest::newRow("internalShifted") << 0.0 << 0.0 << true << -47.0 << true;
    QTest::newRow("internalZeroSum") << 0.0 << 0.0 << false << -47.0 << false;
    // z1 + z2 = 0: no pitch circles are expected, although the sum 0.3 and the shifting would each
    // bring them out in the other rows.
    QTest::newRow("pinionAsLargeAsWheel") << 0.3 << 0.0 << true << -25.0 << false;
}

// With |x1 + x2| <= 0.001 and no shifting apart the pitch circles coincide
// with the reference circles and are left out, for both gears.
void GearFramesTest::pitchCircleOnlyWhenItDiffersFromReference()
{
    QFETCH(double, x1);
    QFETCH(double, x2);
    QFETCH(bool, shifted);
    QFETCH(double, z2);
    QFETCH(bool, pitchCircles);
    GearPairState s = pairGeometry(z2 < 0);
    // Replaces only the tooth number. The row with z2 = -25 keeps the diameters and the centre
    // distance of the wheel with 47 teeth.
    s.design.gear(Gear::Wheel).z = z2;
    s.design.gear(Gear::Pinion).x = x1;
    s.design.gear(Gear::Wheel).x = x2;
    s.design.backlash.method = (shifted) ? BacklashMethod::Shift : BacklashMethod::Direct;
    // 104 and 192 differ from the reference diameters 100 and 188, so a pitch circle that is drawn
    // stands 4 pixels outside its reference circle and is not hidden by it.
    s.results.gear(Gear::Pinion).dw = 104;
    s.results.gear(Gear::Wheel).dw = z2 < 0 ? -192 : 192;
    Picture p;
    p.draw([&](Canvas& c) {
        if (z2 < 0)
            drawInternalWheelFrame(c, s.design, s.results);
        else
            drawExternalWheelFrame(c, s.design, s.results);
        drawPinionCircles(c, s.design, s.results);
    });
    const QColor red = rowColour(Element::PitchCircle);
    if (!pitchCircles) {
        // Both gears were painted into the same image, so a count of zero covers the pinion and
        // the wheel together.
        QCOMPARE(countColour(p.image, red), 0);
        return;
    }
    const QPoint pinion(300, 520);
    const QPoint wheel = p.pixel(0, s.results.mesh.a);
    // None of these angles lies on the vertical line of centres, where the axis crosses the
    // circles.
    for (double phi : {0.5, 2.0, -2.5}) {
        QVERIFY(p.circleSeen(pinion, s.results.gear(Gear::Pinion).dw / 2, Element::PitchCircle, phi));
        QVERIFY(p.circleSeen(wheel, s.results.gear(Gear::Wheel).dw / 2, Element::PitchCircle, phi));
    }
}

void GearFramesTest::externalFrameAxesCirclesAndLineOfAction_data()
{
    QTest::addColumn<int>("pinionTeeth");
    QTest::newRow("withPinion") << 3;
    QTest::newRow("wheelAlone") << 0;
}

void GearFramesTest::externalFrameAxesCirclesAndLineOfAction()
{
    QFETCH(int, pinionTeeth);
    GearPairState s = pairGeometry();
    s.design.gear(Gear::Pinion).teethDrawn = pinionTeeth;
    Picture p;
    p.draw([&](Canvas& c) { drawExternalWheelFrame(c, s.design, s.results); });

    const QColor axes = rowColour(Element::Axes);
    // The centre distance of 144 mm is 288 pixels, upwards from the pinion's centre.
    const QPoint wheel(300, 520 - 288);
    // The arms of the cross end 15 pixels from the centre. Pixel 15 must be lit and pixel 17
    // black; 16 is left unchecked, so a line end one pixel longer still passes.
    QCOMPARE(p.image.pixelColor(300, wheel.y() - 15), axes);
    QCOMPARE(p.image.pixelColor(300, wheel.y() - 17), kBlack);
    QCOMPARE(p.image.pixelColor(315, wheel.y()), axes);
    QCOMPARE(p.image.pixelColor(285, wheel.y()), axes);
    QCOMPARE(p.image.pixelColor(317, wheel.y()), kBlack);
    if (pinionTeeth > 0) {
        QCOMPARE(p.image.pixelColor(300, 520 + 15), axes);
        QCOMPARE(p.image.pixelColor(300, 520 + 17), kBlack);
        QCOMPARE(p.image.pixelColor(315, 520), axes);
        QCOMPARE(p.image.pixelColor(285, 520), axes);
    } else {
        // From 10 pixels inside the pinion's root circle up to the wheel.
        const int start = 520 - 90 + 10;
        // The pinion's root radius is 45 mm, or 90 pixels, so the axis begins at y = 440 and runs
        // up the image; y = 442, nearer to the pinion's centre, is already black.
        QCOMPARE(p.image.pixelColor(300, start), axes);
        QCOMPARE(p.image.pixelColor(300, start + 2), kBlack);
        QCOMPARE(p.image.pixelColor(315, 520), kBlack);
    }

    const auto circles = wheelCircles(s);
    for (const auto& circle : circles)
        for (double phi : {2.5, -2.8, 1.2})
            QVERIFY(p.circleSeen(wheel, circle.radius, circle.row, phi));

    // The line of action touches both base circles; the base radii lead to
    // the tangent points.
    const QPointF t1(-std::sin(kAlpha) * s.results.gear(Gear::Pinion).db / 2, std::cos(kAlpha) * s.results.gear(Gear::Pinion).db / 2);
    // With the wheel's centre at y = 144 this gives T2 = (30.2, 61.0) and T1 = (-16.1, 44.2). The
    // line between them crosses x = 0 at y = 50, the pitch point on the pinion's reference circle.
    const QPointF t2(std::sin(kAlpha) * s.results.gear(Gear::Wheel).db / 2, s.results.mesh.a - std::cos(kAlpha) * s.results.gear(Gear::Wheel).db / 2);
    const QColor line = rowColour(Element::MeshingLine);
    for (const QPointF& at : {along(t1, t2, 0.2), along(t1, t2, 0.8), along(t1, QPointF(0, 0), 0.5),
                              along(QPointF(0, s.results.mesh.a), t2, 0.5)}) {
        // The wheel's circles are expected in both rows, but the line of action and the base radii
        // need both gears and vanish with the pinion.
        QCOMPARE(hasColourNear(p.image, p.pixel(at.x(), at.y()), line), pinionTeeth > 0);
    }
    if (pinionTeeth == 0)
        QCOMPARE(countColour(p.image, line), 0);
}

void GearFramesTest::internalFrameShowsWheelOnlyWithItsTeethOrWithoutAxes_data()
{
    // The rows spell out one rule: the wheel is seen when it has teeth of its own, or when the
    // axes are off and the pinion has teeth.
    QTest::addColumn<int>("pinionTeeth");
    QTest::addColumn<int>("wheelTeeth");
    QTest::addColumn<bool>("axesOn");
    QTest::addColumn<bool>("wheelSeen");
    QTest::newRow("axesNoWheelTeeth") << 3 << 0 << true << false;
    QTest::newRow("noAxesNoWheelTeeth") << 3 << 0 << false << true;
    QTest::newRow("axesAndBothGears") << 3 << 3 << true << true;
    QTest::newRow("axesWheelAlone") << 0 << 3 << true << true;
    QTest::newRow("noTeethAtAll") << 0 << 0 << true << false;
    QTest::newRow("noTeethNoAxes") << 0 << 0 << false << false;
}

void GearFramesTest::internalFrameShowsWheelOnlyWithItsTeethOrWithoutAxes()
{
    QFETCH(int, pinionTeeth);
    QFETCH(int, wheelTeeth);
    QFETCH(bool, axesOn);
    QFETCH(bool, wheelSeen);
    GearPairState s = pairGeometry(true);
    s.design.gear(Gear::Pinion).teethDrawn = pinionTeeth;
    s.design.gear(Gear::Wheel).teethDrawn = wheelTeeth;
    Picture p;
    p.appearance[Element::Axes].drawn = axesOn;
    p.draw([&](Canvas& c) { drawInternalWheelFrame(c, s.design, s.results); });

    // With no teeth on either gear the image stays empty whatever the axes are set to, so the
    // later checks do not apply.
    if (pinionTeeth == 0 && wheelTeeth == 0) {
        QCOMPARE(countDrawn(p.image, kBlack), 0);
        return;
    }
    const QPoint wheel = p.pixel(0, s.results.mesh.a);
    QCOMPARE(wheel, QPoint(300, 520 + 88));  // a = -44 mm
    const auto circles = wheelCircles(s);
    for (const auto& circle : circles)
        for (double phi : {0.5, -0.7, 2.5})
            QCOMPARE(p.circleSeen(wheel, circle.radius, circle.row, phi), wheelSeen);

    // Line of action from T2 to T2 mirrored through the pitch point, with
    // the base radii to T1 and T2.
    const double sinA = std::sin(kAlpha), cosA = std::cos(kAlpha);
    const QPointF t1(-sinA * s.results.gear(Gear::Pinion).db / 2, cosA * s.results.gear(Gear::Pinion).db / 2);
    const QPointF t2(sinA * s.results.gear(Gear::Wheel).db / 2, s.results.mesh.a - cosA * s.results.gear(Gear::Wheel).db / 2);
    // Mirrors T2 through the pitch point (0, a - d2 / 2), with d2 / 2 written as the base radius
    // over cos alpha. In numbers, T2 = (-30.2, 39.0) and its mirror (30.2, 61.0) have their middle
    // at (0, 50).
    const QPointF t2Mirrored(-sinA * s.results.gear(Gear::Wheel).db / 2, s.results.mesh.a - (2 / cosA - cosA) * s.results.gear(Gear::Wheel).db / 2);
    const QColor line = rowColour(Element::MeshingLine);
    // Seeing the wheel is not enough: in the row axesWheelAlone its circles appear, but no line of
    // action.
    const bool lineSeen = wheelSeen && pinionTeeth > 0;
    for (const QPointF& at : {along(t2, t2Mirrored, 0.2), along(t2, t2Mirrored, 0.8), along(t1, QPointF(0, 0), 0.5),
                              along(QPointF(0, s.results.mesh.a), t2, 0.5)})
        QCOMPARE(hasColourNear(p.image, p.pixel(at.x(), at.y()), line), lineSeen);
    if (!lineSeen)
        QCOMPARE(countColour(p.image, line), 0);

    const QColor axes = rowColour(Element::Axes);
    if (!axesOn) {
        QCOMPARE(countColour(p.image, axes), 0);
        return;
    }
    // The horizontal arm at a gear's centre follows that gear's own teeth, independently of the
    // other gear.
    QCOMPARE(p.image.pixelColor(315, 520), pinionTeeth > 0 ? axes : kBlack);
    QCOMPARE(p.image.pixelColor(315, wheel.y()), wheelTeeth > 0 ? axes : kBlack);
    if (wheelTeeth == 0) {
        // Through the pinion only: 15 pixels below its centre to 10 beyond its tip.
        QCOMPARE(p.image.pixelColor(300, 520 + 15), axes);
        // The pinion's tip radius of 54 mm is 108 pixels, so the axis ends at y = 402.
        QCOMPARE(p.image.pixelColor(300, 520 - 108 - 10), axes);
        QCOMPARE(p.image.pixelColor(300, 520 - 108 - 12), kBlack);
    } else {
        // From 15 pixels below the wheel centre to 15 beyond its root circle.
        const int rootTop = 520 - nearestEven((s.results.mesh.a - s.results.gear(Gear::Wheel).df / 2) * 2);
        // The wheel's centre is at y = 608, so the axis ends at 623 below. The top of the root
        // circle is at (-44 + 99) * 2 = 110 pixels above the pinion's centre, y = 410, so the
        // upper end is at 395.
        QCOMPARE(p.image.pixelColor(300, wheel.y() + 15), axes);
        QCOMPARE(p.image.pixelColor(300, wheel.y() + 17), kBlack);
        QCOMPARE(p.image.pixelColor(300, rootTop - 15), axes);
        QCOMPARE(p.image.pixelColor(300, rootTop - 17), kBlack);
    }
}

void GearFramesTest::largeCirclesStayExact_data()
{
    QTest::addColumn<double>("radius");
    QTest::newRow("justAbovePainterLimit") << 1500.0;
    QTest::newRow("hundredThousand") << 1e5;
    QTest::newRow("tenMillion") << 1e7;
}

// Zoomed far in, a circle is much larger than the picture; the pixels it
// lights must still lie on it.
void GearFramesTest::largeCirclesStayExact()
{
    QFETCH(double, radius);
    const int r = static_cast<int>(radius);
    for (double phi : {0.3, 0.8, 1.2}) {
        // The centre is placed so that the circle passes through (150, 150)
        // at the angle phi from the vertical.
        const QPoint centre(150 - nearestEven(r * std::sin(phi)), 150 + nearestEven(r * std::cos(phi)));
        // A fresh image for each angle, since the check of all lit pixels below allows for one
        // circle only.
        Picture p;
        p.image = blackPicture(300, 300);
        p.draw([&](Canvas& c) {
            setElementPen(c.painter, c.appearance, Element::BaseCircle);
            drawCircle(c, centre, r);
        });
        const QColor blue = rowColour(Element::BaseCircle);
        int lit = 0;
        for (int x = 0; x < 300; x += 10) {
            const double dx = x - centre.x();
            // The circle does not reach this column, and the root below would be taken of a
            // negative number. It happens for r = 1500 at phi = 1.2: the centre is near x = -1248,
            // so x = 260 is 1508 away.
            if (std::fabs(dx) >= r)
                continue;
            // The upper half of the circle, which holds (150, 150) because phi is less than a
            // right angle. The product is formed in double: 1e7 squared does not fit an int.
            const double y = centre.y() - std::sqrt(static_cast<double>(r) * r - dx * dx);
            if (y < 2 || y > 297)
                continue;
            QVERIFY2(hasColourNear(p.image, QPoint(x, nearestEven(y)), blue),
                     qPrintable(QString("phi %1, x %2, y %3").arg(phi).arg(x).arg(y)));
            ++lit;
        }
        // Guards against a loop that skipped its columns and so checked nothing. The steepest
        // case, phi = 1.2, falls about 2.6 pixels per column and still leaves roughly 11 columns
        // to probe.
        QVERIFY(lit > 5);
        // Nothing but the circle: every lit pixel within a pixel of it.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                if (p.image.pixelColor(x, y) == blue) {
                    const double distance = std::hypot(x - centre.x(), y - centre.y());
                    // The 1.5 pixels leave room for rounding to whole pixels, yet would expose a
                    // circle replaced by a coarse polygon or shifted by a few pixels.
                    QVERIFY2(std::fabs(distance - r) < 1.5, qPrintable(QString("pixel %1, %2").arg(x).arg(y)));
                }
    }

    // A circle wholly round the picture, and one wholly beside it, show nothing.
    Picture p;
    p.image = blackPicture(300, 300);
    p.draw([&](Canvas& c) {
        setElementPen(c.painter, c.appearance, Element::BaseCircle);
        // The farthest corner is about 212 pixels from this centre, well inside even the smallest
        // radius of 1500.
        drawCircle(c, QPoint(150, 150), r);
        // The top of this circle is at y = 150 + 400 = 550 for any r, below the last row of the
        // image, 299.
        drawCircle(c, QPoint(150, 150 + r + 400), r);
    });
    QCOMPARE(countDrawn(p.image, kBlack), 0);
}

// Supplies main() and runs the slots. The class is declared in a source file, so its generated
// meta-object code has to be included after it.
QTEST_MAIN(GearFramesTest)
#include "gear_frames_test.moc"
