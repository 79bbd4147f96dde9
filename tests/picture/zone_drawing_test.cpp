// The zone of contact in pixels: its outline beside the line of action, the
// contact lines where the geometry of the path puts them, three pixels
// wide, and nothing of them outside the zone.

#include "picture/zone_drawing.h"

#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/starting_position.h"
#include "pair/zone_of_contact.h"
#include "picture/canvas.h"
#include "picture/composition.h"
#include "pixel_probe.h"
#include "recomputed_pair.h"
#include "support/recording_reporter.h"

#include <QPainter>
#include <QtTest>

#include <cmath>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

const QColor kZone(0, 255, 255);
const QColor kBlack(0, 0, 0);

struct Zone {
    GearPairState s;
    Appearance appearance;
    ViewState view;
    QImage image = blackPicture(662, 545);
    fp::Fault fault = fp::Fault::None;

    Zone(GearPairState state, TeethPosition position, double faceWidth = 40, HelixHand hand = HelixHand::Right)
        : s(std::move(state))
    {
        s.design.start.teethPosition = static_cast<int>(position);
        s.design.faceWidth = faceWidth;
        s.design.pinionHand = hand;
        s.design.start.showZone = true;
        RecordingReporter reporter;
        if (fp::runGuarded([&] {
                startingPositionAngles(s.design, s.results, s.view, reporter);
                countContactLines(s.design, s.results, reporter);
            }) != fp::Fault::None
            || !reporter.messages.empty())
            qFatal("the starting position did not compute cleanly");
        // Six pixels a millimetre, the pitch point (or the pinion centre of
        // the pair z1 = -z2) placed so that the whole zone shows.
        view.scale = 6;
        view.originX = 331;
        view.originY = degeneratePair(s) ? 300 : 80 + nearestEven(6 * s.results.gear(Gear::Pinion).dw / 2);
        appearance.zoneColour = kZone;
    }

    void draw()
    {
        QPainter painter(&image);
        painter.setPen(QPen(QColor(255, 255, 255), 1));
        Canvas canvas{painter, appearance, view};
        fault = drawZoneOfContact(canvas, s.design, s.results, s.view);
    }

    QPoint pixel(double x, double y) const { return pixelOf(view.scale, view.originX, view.originY, x, y); }
    QPoint pixel(ZonePoint p) const { return pixel(p.x, p.y); }

    // The point `along` mm from A and `fromFarEdge` mm in from the far edge
    // on the contact line that leaves the far edge at `along`.
    QPoint onLine(double along, double fromFarEdge) const
    {
        const ZoneOfContact z = zoneOfContact(s.design, s.results, s.view);
        return pixel(z.at(along + z.slope * fromFarEdge, z.nearEdge + z.width - fromFarEdge));
    }
    bool zoneAt(QPoint p, int tolerance = 1) const { return hasColourNear(image, p, kZone, tolerance); }

    // The zone pixels in a row through the pixel nearest to p that has the
    // zone colour.
    int runAcross(QPoint p) const
    {
        for (const int dx : {0, -1, 1, -2, 2}) {
            const QPoint at(p.x() + dx, p.y());
            if (!hasColourAt(image, at.x(), at.y(), kZone))
                continue;
            int left = at.x(), right = at.x();
            while (hasColourAt(image, left - 1, at.y(), kZone))
                --left;
            while (hasColourAt(image, right + 1, at.y(), kZone))
                ++right;
            return right - left + 1;
        }
        return 0;
    }

    // Every zone pixel lies in the zone, its outline taken 1.5 pixels wide.
    int pixelsOutsideTheZone() const
    {
        const ZoneOfContact z = zoneOfContact(s.design, s.results, s.view);
        const double tolerance = 1.5 / view.scale;
        int outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != kZone)
                    continue;
                const double mx = (x - view.originX) / view.scale - z.origin.x;
                const double my = (view.originY - y) / view.scale - z.origin.y;
                const double along = mx * z.along.x + my * z.along.y;
                const double across = mx * z.across.x + my * z.across.y;
                if (along < -tolerance || along > z.length + tolerance || across < z.nearEdge - tolerance
                    || across > z.nearEdge + z.width + tolerance)
                    ++outside;
            }
        return outside;
    }
};

// The default pair with a helix angle of 15 degrees.
GearPairState helicalPair()
{
    GearPairState s;
    applyDefaultPair(s);
    s.design.betaDeg = 15;
    s.design.beta = 15 * M_PI / 180;
    RecordingReporter reporter;
    if (fp::runGuarded([&] { recomputePair(s.design, s.results, reporter); }) != fp::Fault::None || !reporter.messages.empty())
        qFatal("the helical pair did not recompute cleanly");
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    return s;
}

}  // namespace

class ZoneDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void contactLinesOfTheDefaultPair_data();
    void contactLinesOfTheDefaultPair();
    void outlineBesideTheLineOfAction();
    void helicalLinesLeanByTheHand_data();
    void helicalLinesLeanByTheHand();
    void verticalZoneOfTheSameTeethPair();
    void faceWidthFarBeyondThePicture();
    void compositionDrawsTheZoneWhileShown();
};

void ZoneDrawingTest::contactLinesOfTheDefaultPair_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<double>>("inside");  // [mm] from A
    QTest::addColumn<QList<double>>("between");
    QTest::newRow("basicPosition1") << 0 << QList<double>{1.4392, 13.2477} << QList<double>{7.3, 17.0};
    QTest::newRow("basicPosition2") << 1 << QList<double>{7.3434, 19.1519} << QList<double>{1.5, 13.2};
}

// Default pair, b = 40 mm: of the seven lines one base pitch apart only the
// two inside the zone show, three pixels wide; the zone between them and
// everything outside it stays dark.
void ZoneDrawingTest::contactLinesOfTheDefaultPair()
{
    QFETCH(int, position);
    QFETCH(QList<double>, inside);
    QFETCH(QList<double>, between);
    Zone z(recomputedPair(), static_cast<TeethPosition>(position));
    z.draw();
    QCOMPARE(z.fault, fp::Fault::None);
    for (const double along : inside) {
        for (const double depth : {5.0, 20.0, 35.0}) {
            QVERIFY2(z.zoneAt(z.onLine(along, depth)), qPrintable(QString("line at %1 mm").arg(along)));
            // Three pixels wide: a row crosses the steep line in a run of
            // 3 / cos 20 deg pixels.
            QCOMPARE(z.runAcross(z.onLine(along, depth)) >= 3 && z.runAcross(z.onLine(along, depth)) <= 4, true);
        }
    }
    for (const double along : between)
        for (const double depth : {10.0, 20.0, 30.0})
            QVERIFY2(!z.zoneAt(z.onLine(along, depth), 0), qPrintable(QString("nothing at %1 mm").arg(along)));
    QCOMPARE(z.pixelsOutsideTheZone(), 0);
}

// The outline: near edge 2 mn beside the line of action from A to E, far
// edge b further.
void ZoneDrawingTest::outlineBesideTheLineOfAction()
{
    Zone z(recomputedPair(), TeethPosition::BasicPosition1);
    z.draw();
    const double alpha = z.s.results.mesh.alfawtActual;
    const double tx = std::cos(alpha), ty = std::sin(alpha), nx = std::sin(alpha), ny = -std::cos(alpha);
    const double ax = -z.s.results.path.gApproach * tx, ay = z.s.results.gear(Gear::Pinion).dw / 2 - z.s.results.path.gApproach * ty;
    const double length = z.s.results.path.gApproach + z.s.results.path.gRecess;
    for (const double across : {8.0, 48.0}) {
        for (const double along : {2.0, 10.0, 18.0})
            QVERIFY(z.zoneAt(z.pixel(ax + along * tx + across * nx, ay + along * ty + across * ny)));
    }
    for (const double along : {0.0, length})
        for (const double across : {15.0, 30.0})
            QVERIFY(z.zoneAt(z.pixel(ax + along * tx + across * nx, ay + along * ty + across * ny)));
    // Nothing on the line of action itself.
    QVERIFY(!z.zoneAt(z.pixel(ax + 5 * tx + 4 * nx, ay + 5 * ty + 4 * ny), 0));
}

void ZoneDrawingTest::helicalLinesLeanByTheHand_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("rightHanded") << true;
    QTest::newRow("leftHanded") << false;
}

// A helical pair in "Starting point": the main line leaves the far edge at A
// and leans toward E for a right-handed pinion; a left-handed one leans it
// toward A, out of the zone, and the line a pitch on toward E leans back in.
void ZoneDrawingTest::helicalLinesLeanByTheHand()
{
    QFETCH(bool, right);
    Zone z(helicalPair(), TeethPosition::StartingPoint, 30, right ? HelixHand::Right : HelixHand::Left);
    z.draw();
    QCOMPARE(z.fault, fp::Fault::None);
    const ZoneOfContact zone = zoneOfContact(z.s.design, z.s.results, z.s.view);
    const double lead = std::tan(z.s.results.pair.betab);
    QVERIFY(lead > 0.2);
    if (right) {
        for (const double depth : {2.0, 15.0, 28.0})
            QVERIFY(z.zoneAt(z.onLine(0, depth)));
    } else {
        // The line a pitch on, from pbt at the far edge toward A.
        for (const double depth : {2.0, 15.0, 28.0})
            QVERIFY(z.zoneAt(z.onLine(zone.pitch, depth)));
        QVERIFY(z.zoneAt(z.onLine(zone.pitch, 0)));
    }
    QCOMPARE(z.pixelsOutsideTheZone(), 0);
}

// z1 = -z2: the path runs up the pinion's vertical tangent; the zone stands
// upright beside it and the lines cross it horizontally.
void ZoneDrawingTest::verticalZoneOfTheSameTeethPair()
{
    GearPairState s = recomputedPair(-25);
    QVERIFY(degeneratePair(s));
    Zone z(s, TeethPosition::StartingPoint);
    z.draw();
    QCOMPARE(z.fault, fp::Fault::None);
    const ZoneOfContact zone = zoneOfContact(z.s.design, z.s.results, z.s.view);
    const double rb1 = z.s.results.gear(Gear::Pinion).db / 2;
    const double yA = zone.origin.y;
    const double yE = yA + zone.length;
    QVERIFY(zone.length > 1);
    // Near and far edges upright, 2 mn and 2 mn + b right of the path.
    for (const double y : {yA + 0.25 * zone.length, yA + 0.75 * zone.length}) {
        QVERIFY(z.zoneAt(z.pixel(2 * z.s.design.mn - rb1, y)));
        QVERIFY(z.zoneAt(z.pixel(2 * z.s.design.mn - rb1 + 40, y)));
    }
    // The main line on the A edge, across the zone.
    for (const double x : {5.0, 20.0, 35.0})
        QVERIFY(z.zoneAt(z.pixel(2 * z.s.design.mn - rb1 + x, yA)));
    QVERIFY(yE > yA);
    QCOMPARE(z.pixelsOutsideTheZone(), 0);
}

// A face width of a kilometre: the zone and its lines are drawn where they
// cross the picture, without a fault.
void ZoneDrawingTest::faceWidthFarBeyondThePicture()
{
    Zone z(helicalPair(), TeethPosition::BasicPosition1, 1e6);
    QVERIFY(z.s.results.path.contactLineCount > 1000);
    z.draw();
    QCOMPARE(z.fault, fp::Fault::None);
    QVERIFY(countColour(z.image, kZone) > 1000);
    QCOMPARE(z.pixelsOutsideTheZone(), 0);
}

void ZoneDrawingTest::compositionDrawsTheZoneWhileShown()
{
    for (const bool shown : {true, false}) {
        Zone z(recomputedPair(), TeethPosition::BasicPosition1);
        z.s.design.start.showZone = shown;
        ToothProfile profile;
        RecordingReporter reporter;
        ToothGeneration generation(z.s, reporter, profile);
        QPainter painter(&z.image);
        Canvas canvas{painter, z.appearance, z.view};
        QCOMPARE(composePicture(canvas, z.s.design, z.s.results, z.s.view, generation, 0), fp::Fault::None);
        painter.end();
        // The main line deep in the zone, where no tooth reaches.
        QCOMPARE(z.zoneAt(z.onLine(13.2477, 30)), shown);
    }
}

QTEST_MAIN(ZoneDrawingTest)
#include "zone_drawing_test.moc"
