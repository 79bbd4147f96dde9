#include "picture/composition.h"

#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/recompute.h"
#include "picture/canvas.h"
#include "pixel_probe.h"
#include "recomputed_pair.h"
#include "support/recording_reporter.h"

#include <QPainter>
#include <QtTest>

#include <cmath>

using namespace trovana;
using namespace trovana::testing;

namespace {

const QColor kBlack(0, 0, 0);
const double kAlpha = 20 * M_PI / 180;

// Every element in a colour of its own, the root circle off as it is at
// start, so that the root arcs between the teeth show on their own.
Appearance compositionAppearance()
{
    Appearance appearance = distinctAppearance();
    appearance[Element::RootCircle].drawn = false;
    return appearance;
}

// A picture of the paint box's size at start, in the initial view.
struct Composition {
    GearPairState s;
    Appearance appearance = compositionAppearance();
    ViewState view;
    ToothProfile profile;
    RecordingReporter reporter;
    QImage image = blackPicture(662, 545);
    fp::Fault fault = fp::Fault::None;

    explicit Composition(GearPairState state)
        : s(std::move(state))
        , view(initialView(s.design, s.results, 662, 545))
    {
    }

    void compose(int inputError = 0, const ZoneOfContactPainter& zone = {})
    {
        QPainter painter(&image);
        Canvas canvas{painter, appearance, view};
        ToothGeneration generation(s, reporter, profile);
        fault = composePicture(canvas, s.design, s.results, s.view, generation, inputError, zone);
    }

    QPoint pixel(double x, double y) const { return pixelOf(view.scale, view.originX, view.originY, x, y); }

    // The point (0, r) of a gear's frame turned by `angle`: on the pinion,
    // on the external wheel (mirrored about its centre at (0, a)) or on the
    // internal wheel.
    QPoint pinionPoint(double r, double angle) const { return pixel(-r * std::sin(angle), r * std::cos(angle)); }
    QPoint wheelPoint(double r, double angle) const
    {
        const double up = s.design.kind == GearKind::Internal ? 1 : -1;
        return pixel(-r * std::sin(angle), s.results.mesh.a + up * r * std::cos(angle));
    }

    bool seen(QPoint at, Element row) const { return hasColourNear(image, at, rowColour(row)); }
};

}  // namespace

class CompositionTest : public QObject {
    Q_OBJECT

private slots:
    void defaultPairCentresAndCircles();
    void pinionTeethStandAtTheirPitchAngles_data();
    void pinionTeethStandAtTheirPitchAngles();
    void wheelToothSpaceFacesPinionTooth_data();
    void wheelToothSpaceFacesPinionTooth();
    void ringOfRootArcsClosesWithAllTeeth_data();
    void ringOfRootArcsClosesWithAllTeeth();
    void nothingButBackground_data();
    void nothingButBackground();
    void backlashOffsetsFollowMethodAndPosition_data();
    void backlashOffsetsFollowMethodAndPosition();
    void backlashTurnsTheTeeth();
    void faultStopsComposition();
    void zoneOfContactLiesBetweenCirclesAndPinionTeeth_data();
    void zoneOfContactLiesBetweenCirclesAndPinionTeeth();
    void partOfThePictureMatchesTheWhole_data();
    void partOfThePictureMatchesTheWhole();
    void denseTeethMakeARingWithoutGaps_data();
    void denseTeethMakeARingWithoutGaps();
    void tipCircleCutsTheTeeth_data();
    void tipCircleCutsTheTeeth();
    void turnByWholeTurnsOfThePairLooksTheSame_data();
    void turnByWholeTurnsOfThePairLooksTheSame();
    void pointCountsBeyondTheSegmentsDrawAsTheGenerated_data();
    void pointCountsBeyondTheSegmentsDrawAsTheGenerated();
};

void CompositionTest::defaultPairCentresAndCircles()
{
    Composition c(recomputedPair());
    c.appearance.setStandard();
    // Both centres in the picture.
    c.view = ViewState{2.0, 331, 500};
    c.image = blackPicture(662, 700);
    c.compose();
    QCOMPARE(c.fault, fp::Fault::None);

    const QColor white(255, 255, 255);
    const QPoint pinion(c.view.originX, c.view.originY);
    const QPoint wheel(331, 500 - 288);
    QCOMPARE(c.pixel(0, c.s.results.mesh.a), wheel);
    // The axes cross at both centres; their dashes start at the left ends.
    QCOMPARE(c.image.pixelColor(pinion.x() - 15, pinion.y()), white);
    QCOMPARE(c.image.pixelColor(pinion.x() - 17, pinion.y()), kBlack);
    QCOMPARE(c.image.pixelColor(wheel.x() - 15, wheel.y()), white);
    QCOMPARE(c.image.pixelColor(wheel.x() - 17, wheel.y()), kBlack);

    // Base (blue), reference (grey, dash-dot) and tip circles (grey) of both
    // gears at their radii, probed away from the teeth.
    const QColor blue(0, 0, 255), grey(128, 128, 128);
    const struct {
        QPoint centre;
        double diameter;
        QColor colour;
        int minimumHits;
    } circles[] = {{pinion, 100 * std::cos(kAlpha), blue, 12}, {pinion, 100, grey, 5}, {pinion, 108, grey, 12},
                   {wheel, 188 * std::cos(kAlpha), blue, 12}, {wheel, 188, grey, 5}, {wheel, 196, grey, 12}};
    for (const auto& circle : circles) {
        const int r = nearestEven(circle.diameter / 2 * c.view.scale);
        int hits = 0;
        for (int i = 0; i < 12; ++i) {
            // Lower half of the pinion and upper half of the wheel, away from the mesh.
            const double phi = (circle.centre == pinion ? 2.0 : -0.9) + 0.15 * i;
            const QPoint at(circle.centre.x() + nearestEven(r * std::sin(phi)),
                            circle.centre.y() - nearestEven(r * std::cos(phi)));
            hits += hasColourNear(c.image, at, circle.colour);
        }
        QVERIFY2(hits >= circle.minimumHits, qPrintable(QString("diameter %1: %2 hits").arg(circle.diameter).arg(hits)));
    }
    // x1 + x2 = 0: no pitch circle.
    QCOMPARE(countColour(c.image, QColor(255, 0, 0)), 0);
}

void CompositionTest::pinionTeethStandAtTheirPitchAngles_data()
{
    QTest::addColumn<int>("teeth");
    QTest::addColumn<double>("position");
    QTest::addColumn<QList<double>>("pitches");  // tooth angles in pitches tau1
    QTest::newRow("threeCentred") << 3 << 1.5 << QList<double>{1, 0, -1};
    QTest::newRow("twoAroundAxis") << 2 << 1.0 << QList<double>{0.5, -0.5};
    QTest::newRow("threeTurnedHalf") << 3 << 2.0 << QList<double>{1.5, 0.5, -0.5};
}

// The k-th pinion tooth stands at (pinionPosition + 0.5 - k) tau1: its tip
// point on the tip circle, the tip line through it, and no tooth beyond.
void CompositionTest::pinionTeethStandAtTheirPitchAngles()
{
    QFETCH(int, teeth);
    QFETCH(double, position);
    QFETCH(QList<double>, pitches);
    GearPairState s = recomputedPair();
    s.design.gear(Gear::Pinion).teethDrawn = teeth;
    s.design.gear(Gear::Wheel).teethDrawn = 0;
    s.view.pinionPosition = position;
    Composition c(s);
    c.compose();
    QCOMPARE(c.fault, fp::Fault::None);

    const double tau = 2 * M_PI / 25;
    const double tipRadius = 54;
    for (double p : pitches)
        QVERIFY2(c.seen(c.pinionPoint(tipRadius, p * tau), Element::Involute), qPrintable(QString::number(p)));
    QVERIFY(!c.seen(c.pinionPoint(tipRadius, (pitches.first() + 1) * tau), Element::Involute));
    QVERIFY(!c.seen(c.pinionPoint(tipRadius, (pitches.last() - 1) * tau), Element::Involute));
    if (teeth == 3 && position == 1.5)
        QCOMPARE(c.pinionPoint(tipRadius, 0), QPoint(c.view.originX, c.view.originY - nearestEven(54 * c.view.scale)));

    // Teeth placed symmetrically about the vertical axis make a symmetric
    // picture (within the pixel of the line drawing).
    const bool symmetric = std::fabs(pitches.first() + pitches.last()) < 1e-12;
    if (symmetric) {
        for (int y = 0; y < c.image.height(); ++y)
            for (int x = 0; x < c.image.width(); ++x) {
                const QColor colour = c.image.pixelColor(x, y);
                if (colour == kBlack)
                    continue;
                QVERIFY2(hasColourNear(c.image, QPoint(2 * c.view.originX - x, y), colour),
                         qPrintable(QString("no mirror of %1, %2").arg(x).arg(y)));
            }
    }
}

void CompositionTest::wheelToothSpaceFacesPinionTooth_data()
{
    QTest::addColumn<double>("z2");
    QTest::newRow("external") << 47.0;
    QTest::newRow("internal") << -47.0;
}

// With 3 teeth of each gear at pinionPosition 1.5 the wheel teeth stand at
// tau2/2, -tau2/2 and -3 tau2/2: a wheel tooth space, with its root arc,
// faces the pinion tooth on the axis.
void CompositionTest::wheelToothSpaceFacesPinionTooth()
{
    QFETCH(double, z2);
    Composition c(recomputedPair(z2));
    c.appearance[Element::Axes].drawn = false;
    c.compose();
    QCOMPARE(c.fault, fp::Fault::None);
    QCOMPARE(c.s.results.mesh.a < 0, z2 < 0);

    const double tau2 = 2 * M_PI / 47;
    const double tipRadius = std::fabs(c.s.design.gear(Gear::Wheel).da) / 2;
    for (double p : {0.5, -0.5, -1.5})
        QVERIFY2(c.seen(c.wheelPoint(tipRadius, p * tau2), Element::Involute), qPrintable(QString::number(p)));
    QVERIFY(!c.seen(c.wheelPoint(tipRadius, 1.5 * tau2), Element::Involute));
    QVERIFY(!c.seen(c.wheelPoint(tipRadius, -2.5 * tau2), Element::Involute));

    const double rootRadius = std::fabs(c.s.results.gear(Gear::Wheel).df) / 2;
    QVERIFY(c.seen(c.wheelPoint(rootRadius, 0), Element::RootCircle));
    QVERIFY(c.seen(c.wheelPoint(rootRadius, -tau2), Element::RootCircle));
    // No arc before the first tooth drawn.
    QVERIFY(!c.seen(c.wheelPoint(rootRadius, tau2), Element::RootCircle));

    // The pinion tooth on the axis and its neighbours' spaces.
    const double tau1 = 2 * M_PI / 25;
    QVERIFY(c.seen(c.pinionPoint(54, 0), Element::Involute));
    QVERIFY(c.seen(c.pinionPoint(45, tau1 / 2), Element::RootCircle));
    QVERIFY(c.seen(c.pinionPoint(45, -tau1 / 2), Element::RootCircle));
}

void CompositionTest::ringOfRootArcsClosesWithAllTeeth_data()
{
    QTest::addColumn<bool>("wheel");
    QTest::addColumn<int>("teeth");
    QTest::addColumn<int>("fillPoints");
    QTest::addColumn<bool>("closed");
    QTest::newRow("allPinionTeeth") << false << 25 << 10 << true;
    QTest::newRow("onePinionToothFewer") << false << 24 << 10 << false;
    QTest::newRow("allPinionTeethMostFilletPoints") << false << 25 << 200 << true;
    QTest::newRow("allWheelTeeth") << true << 47 << 10 << true;
    QTest::newRow("oneWheelToothFewer") << true << 46 << 10 << false;
}

// Every space between two drawn teeth has its root arc; the space between
// the last tooth and the first is closed only when every tooth is drawn.
void CompositionTest::ringOfRootArcsClosesWithAllTeeth()
{
    QFETCH(bool, wheel);
    QFETCH(int, teeth);
    QFETCH(int, fillPoints);
    QFETCH(bool, closed);
    GearPairState s = recomputedPair();
    s.design.drawing.filletPoints = static_cast<std::uint16_t>(fillPoints);
    s.design.drawing.filletPointsReduced = static_cast<std::uint16_t>(std::max(2, nearestEven(fillPoints / 8.0)));
    s.view.pinionPosition = 0.25;
    s.design.gear(Gear::Pinion).teethDrawn = wheel ? 0 : teeth;
    s.design.gear(Gear::Wheel).teethDrawn = wheel ? teeth : 0;
    Composition c(s);
    c.appearance[Element::RootRoundingBeginning].drawn = false;
    // The whole gear in the picture.
    c.view = ViewState{4.0, 500, wheel ? 990 : 500};
    c.image = blackPicture(1000, 1000);
    c.compose();
    QCOMPARE(c.fault, fp::Fault::None);

    const double tau = wheel ? 2 * M_PI / 47 : 2 * M_PI / 25;
    const double rootRadius = wheel ? 178.0 / 2 : 90.0 / 2;
    // Tooth k stands at (0.25 + offset - k) tau; the space toward larger
    // angles of the first one is where the ring closes.
    const double first = (0.25 + (wheel ? 0 : 0.5) - 1) * tau;
    const auto root = [&](double angle) { return wheel ? c.wheelPoint(rootRadius, angle) : c.pinionPoint(rootRadius, angle); };
    for (int k = 2; k <= teeth; ++k)
        QVERIFY2(c.seen(root(first - (k - 1.5) * tau), Element::RootCircle), qPrintable(QString::number(k)));
    QCOMPARE(c.seen(root(first + tau / 2), Element::RootCircle), closed);
}

void CompositionTest::nothingButBackground_data()
{
    QTest::addColumn<double>("z2");
    QTest::addColumn<int>("pinionTeeth");
    QTest::addColumn<int>("wheelTeeth");
    QTest::addColumn<int>("inputError");
    QTest::newRow("noTeethExternal") << 47.0 << 0 << 0 << 0;
    QTest::newRow("noTeethInternal") << -47.0 << 0 << 0 << 0;
    QTest::newRow("inputRefused") << 47.0 << 3 << 3 << 1;
    QTest::newRow("inputRefusedInternal") << -47.0 << 3 << 3 << 1;
}

void CompositionTest::nothingButBackground()
{
    QFETCH(double, z2);
    QFETCH(int, pinionTeeth);
    QFETCH(int, wheelTeeth);
    QFETCH(int, inputError);
    GearPairState s = recomputedPair(z2);
    s.design.gear(Gear::Pinion).teethDrawn = pinionTeeth;
    s.design.gear(Gear::Wheel).teethDrawn = wheelTeeth;
    Composition c(s);
    c.compose(inputError);
    QCOMPARE(c.fault, fp::Fault::None);
    QCOMPARE(countDrawn(c.image, kBlack), 0);
}

void CompositionTest::backlashOffsetsFollowMethodAndPosition_data()
{
    QTest::addColumn<QString>("method");  // both, pinion, wheel (direct), amc, shift
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("jn");
    QTest::addColumn<double>("z2");
    QTest::addColumn<double>("pinion");  // expected P in units of J1
    QTest::addColumn<double>("wheel");   // expected W in units of J2 (before the internal negation)
    QTest::newRow("noBacklash") << "both" << 2 << 0.0 << 47.0 << 0.0 << 0.0;
    QTest::newRow("atThreshold") << "both" << 2 << 1e-9 << 47.0 << 0.0 << 0.0;
    QTest::newRow("justAboveThreshold") << "both" << 2 << 1.1e-9 << 47.0 << 0.25 << 0.25;
    QTest::newRow("bothPosition0") << "both" << 0 << 0.2 << 47.0 << 0.0 << 0.5;
    QTest::newRow("bothPosition1") << "both" << 1 << 0.2 << 47.0 << 0.5 << 0.0;
    QTest::newRow("bothPosition3") << "both" << 3 << 0.2 << 47.0 << 0.25 << 0.25;
    QTest::newRow("pinionPosition0") << "pinion" << 0 << 0.2 << 47.0 << 0.0 << 0.5;
    QTest::newRow("pinionPosition1") << "pinion" << 1 << 0.2 << 47.0 << 0.5 << 0.0;
    QTest::newRow("pinionPosition4") << "pinion" << 4 << 0.2 << 47.0 << 0.5 << 0.0;
    QTest::newRow("wheelPosition0") << "wheel" << 0 << 0.2 << 47.0 << 0.0 << 0.5;
    QTest::newRow("wheelPosition1") << "wheel" << 1 << 0.2 << 47.0 << 0.5 << 0.0;
    QTest::newRow("wheelPosition2") << "wheel" << 2 << 0.2 << 47.0 << 0.0 << 0.5;
    QTest::newRow("amcPosition0") << "amc" << 0 << 0.2 << 47.0 << 0.0 << 0.5;
    QTest::newRow("amcPosition1") << "amc" << 1 << 0.2 << 47.0 << 0.5 << 0.0;
    QTest::newRow("shiftPosition3") << "shift" << 3 << 0.2 << 47.0 << 0.0 << 0.5;
    QTest::newRow("internalBothPosition0") << "both" << 0 << 0.2 << -47.0 << 0.0 << 0.5;
    QTest::newRow("internalBothPosition2") << "both" << 2 << 0.2 << -47.0 << 0.25 << 0.25;
}

void CompositionTest::backlashOffsetsFollowMethodAndPosition()
{
    QFETCH(QString, method);
    QFETCH(int, position);
    QFETCH(double, jn);
    QFETCH(double, z2);
    QFETCH(double, pinion);
    QFETCH(double, wheel);
    GearPairState s;
    s.design.gear(Gear::Pinion).z = 25;
    s.design.gear(Gear::Wheel).z = z2;
    s.design.kind = z2 < 0 ? GearKind::Internal : GearKind::External;
    s.design.beta = 12 * M_PI / 180;
    s.design.alfan = kAlpha;
    s.results.gear(Gear::Pinion).d = 25 * 4 / std::cos(s.design.beta);
    s.results.gear(Gear::Wheel).d = z2 * 4 / std::cos(s.design.beta);
    s.design.backlash.jn = jn;
    s.design.start.teethPosition = position;
    s.design.backlash.method = (method == "amc") ? BacklashMethod::ExtraAmc
        : (method == "shift") ? BacklashMethod::Shift : BacklashMethod::Direct;
    s.design.backlash.thinned = (method == "pinion") ? ThinnedGear::Pinion
        : (method == "wheel") ? ThinnedGear::Wheel : ThinnedGear::Both;

    BacklashOffsets offsets;
    QCOMPARE(fp::runGuarded([&] { offsets = backlashOffsets(s.design, s.results.gears, s.results.backlash.backlashAngle); }), fp::Fault::None);
    // J = jn / (cos alfan d/2 cos beta): the normal backlash as an angle of the gear.
    const double k = std::cos(kAlpha) * std::cos(s.design.beta);
    const double j1 = jn / (k * s.results.gear(Gear::Pinion).d / 2);
    const double j2 = jn / (k * s.results.gear(Gear::Wheel).d / 2);
    const double internalSign = z2 < 0 ? -1 : 1;
    QVERIFY(std::fabs(offsets.pinion - pinion * j1) < 1e-15);
    QVERIFY(std::fabs(offsets.wheel - internalSign * wheel * j2) < 1e-15);
    if (jn > 0)
        QVERIFY(pinion == 0 || offsets.pinion > 0);
}

// "Basic position 2" turns the pinion back by half the backlash, J1/2,
// and the widened cutter has thinned each flank by J1/4: the flanks cross
// the reference circle at +-(st1 / d1 - J1/4) - J1/2 instead of +-st1 / d1.
void CompositionTest::backlashTurnsTheTeeth()
{
    GearPairState s = recomputedPair();
    s.design.backlash.jn = 1;
    s.design.start.teethPosition = 1;
    s.design.gear(Gear::Wheel).teethDrawn = 0;
    Composition c(s);
    c.compose();
    QCOMPARE(c.fault, fp::Fault::None);
    const double j1 = 1 / (std::cos(kAlpha) * 50);
    QVERIFY(std::fabs(c.s.results.backlash.backlashAngle[Gear::Pinion] - j1) < 1e-15);
    const double halfThickness = M_PI * 4 / 2 / 100;  // x1 = 0: half the pitch on d1
    const double left = halfThickness - j1 / 4 - j1 / 2;
    const double right = -halfThickness + j1 / 4 - j1 / 2;
    QVERIFY(c.seen(c.pinionPoint(50, left), Element::Involute));
    QVERIFY(c.seen(c.pinionPoint(50, right), Element::Involute));
    QVERIFY(!c.seen(c.pinionPoint(50, halfThickness), Element::Involute));

    // Without backlash the flanks stand at +-st1 / d1.
    Composition plain(recomputedPair());
    plain.s.design.gear(Gear::Wheel).teethDrawn = 0;
    plain.compose();
    QVERIFY(plain.seen(plain.pinionPoint(50, halfThickness), Element::Involute));
    QVERIFY(plain.seen(plain.pinionPoint(50, -halfThickness), Element::Involute));
}

// A floating-point fault while the pinion's flanks are generated stops the
// composition there: the wheel drawn before it stays, no pinion tooth follows.
void CompositionTest::faultStopsComposition()
{
    GearPairState s = recomputedPair();
    s.results.gear(Gear::Pinion).dFf = s.results.gear(Gear::Pinion).db / 2;  // a root form circle inside the base circle: arccos beyond 1
    Composition c(s);
    c.appearance[Element::Axes].drawn = false;
    c.compose();
    QCOMPARE(c.fault, fp::Fault::InvalidOperation);
    const double tau2 = 2 * M_PI / 47;
    QVERIFY(c.seen(c.wheelPoint(98, 0.5 * tau2), Element::Involute));
    QVERIFY(!c.seen(c.pinionPoint(54, 0), Element::Involute));
    QCOMPARE(countColour(c.image, rowColour(Element::BaseCircle)) > 0, true);  // the wheel's circles
}

void CompositionTest::zoneOfContactLiesBetweenCirclesAndPinionTeeth_data()
{
    QTest::addColumn<bool>("showZone");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden") << false;
}

// The zone of contact is drawn over the wheel and the pinion's circles and
// under the pinion's teeth, only while it is shown.
void CompositionTest::zoneOfContactLiesBetweenCirclesAndPinionTeeth()
{
    QFETCH(bool, showZone);
    GearPairState s = recomputedPair();
    s.design.start.showZone = showZone;
    Composition c(s);
    const QColor zone(0, 255, 255);
    int calls = 0;
    c.compose(0, [&](Canvas& canvas, const PairDesign&, const PairResults&, PairView&) {
        ++calls;
        canvas.painter.fillRect(canvas.painter.device()->width() / 2 - 100, 0, 200, 545, zone);
    });
    QCOMPARE(calls, showZone ? 1 : 0);
    QCOMPARE(c.seen(c.pinionPoint(54, 0), Element::Involute), true);
    // The wheel tooth at -tau2/2 and the pinion's tip circle under the zone.
    const double tau2 = 2 * M_PI / 47;
    QCOMPARE(c.seen(c.wheelPoint(98, -0.5 * tau2), Element::Involute), !showZone);
    QCOMPARE(c.seen(c.pinionPoint(54, 0.05), Element::TipCircle), !showZone);
}

void CompositionTest::partOfThePictureMatchesTheWhole_data()
{
    QTest::addColumn<double>("z2");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("externalAtMesh") << 80.0 << QPoint(350, 300);
    QTest::newRow("externalAtSide") << 80.0 << QPoint(20, 420);
    QTest::newRow("internalAtMesh") << -80.0 << QPoint(350, 300);
    // A million wheel teeth, all of them drawn: the few near the mesh show.
    QTest::newRow("hugeExternalWheelAtMesh") << 1e6 << QPoint(350, 300);
    QTest::newRow("hugeExternalWheelAtSide") << 1e6 << QPoint(650, 250);
    QTest::newRow("hugeInternalWheelAtMesh") << -1e6 << QPoint(350, 300);
    QTest::newRow("hugeInternalWheelAtSide") << -1e6 << QPoint(20, 300);
}

// Teeth that cannot reach the picture are left out of the drawing: a small
// picture of part of the pair shows exactly that part of a large one.
void CompositionTest::partOfThePictureMatchesTheWhole()
{
    QFETCH(double, z2);
    QFETCH(QPoint, corner);
    GearPairState s;
    applyDefaultPair(s);
    s.design.gear(Gear::Pinion).z = 40;
    s.design.gear(Gear::Wheel).z = z2;
    s.design.kind = z2 < 0 ? GearKind::Internal : GearKind::External;
    if (z2 < 0)
        s.design.gear(Gear::Wheel).rof = 0;
    s.design.gear(Gear::Pinion).teethDrawn = 40;
    s.design.gear(Gear::Wheel).teethDrawn = static_cast<int>(std::fabs(z2));
    RecordingReporter reporter;
    QCOMPARE(fp::runGuarded([&] { recomputePair(s.design, s.results, reporter); }), fp::Fault::None);
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;

    Composition whole(s);
    whole.image = blackPicture(1000, 800);
    whole.view = initialView(s.design, s.results, 1000, 800);
    whole.view.scale /= 2;
    whole.view.originY = 400 + nearestEven(s.results.gear(Gear::Pinion).dw * whole.view.scale / 2);
    whole.compose();
    Composition part(s);
    part.image = blackPicture(300, 200);
    part.view = ViewState{whole.view.scale, whole.view.originX - corner.x(), whole.view.originY - corner.y()};
    part.compose();
    QCOMPARE(whole.fault, fp::Fault::None);
    QCOMPARE(part.fault, fp::Fault::None);

    const QImage crop = whole.image.copy(corner.x(), corner.y(), 300, 200);
    int compared = 0;
    for (int y = 2; y < 198; ++y)
        for (int x = 2; x < 298; ++x) {
            const QColor inPart = part.image.pixelColor(x, y);
            const QColor inWhole = crop.pixelColor(x, y);
            if (inPart != kBlack)
                QVERIFY2(hasColourNear(crop, QPoint(x, y), inPart), qPrintable(QString("%1, %2").arg(x).arg(y)));
            if (inWhole != kBlack) {
                QVERIFY2(hasColourNear(part.image, QPoint(x, y), inWhole), qPrintable(QString("%1, %2").arg(x).arg(y)));
                ++compared;
            }
        }
    QVERIFY(compared > 500);
}

void CompositionTest::denseTeethMakeARingWithoutGaps_data()
{
    QTest::addColumn<double>("z1");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("teeth");
    // Tip radius 2 z1 + 4 mm, about 240 pixels; the pitch at the tip 0.38
    // and 0.038 pixels.
    QTest::newRow("fourThousandTeeth") << 4000.0 << 0.03 << 4000;
    QTest::newRow("fortyThousandTeeth") << 40000.0 << 0.003 << 40000;
    QTest::newRow("fortyThousandHalfDrawn") << 40000.0 << 0.003 << 20000;
}

// Teeth closer together than a pixel fill the band between their root and
// tip circles wherever teeth are drawn, with no gap along it, and nothing
// lies outside the band or beyond the last tooth drawn.
void CompositionTest::denseTeethMakeARingWithoutGaps()
{
    QFETCH(double, z1);
    QFETCH(double, scale);
    QFETCH(int, teeth);
    GearPairState s;
    applyDefaultPair(s);
    s.design.gear(Gear::Pinion).z = z1;
    RecordingReporter reporter;
    QCOMPARE(fp::runGuarded([&] { recomputePair(s.design, s.results, reporter); }), fp::Fault::None);
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    s.design.gear(Gear::Pinion).teethDrawn = teeth;
    s.design.gear(Gear::Wheel).teethDrawn = 0;
    s.view.pinionPosition = teeth / 2.0;
    Composition c(s);
    // No circles; no marks, whose length would hide a gap.
    for (Element e : {Element::BaseCircle, Element::ReferenceCircle, Element::PitchCircle, Element::TipCircle,
                      Element::InvoluteBeginning, Element::RootRoundingBeginning})
        c.appearance[e].drawn = false;
    c.image = blackPicture(600, 600);
    c.view = ViewState{scale, 300, 300};
    c.compose();
    QCOMPARE(c.fault, fp::Fault::None);
    QVERIFY(reporter.messages.empty());

    const double tau = 2 * M_PI / z1;
    const double inner = s.results.gear(Gear::Pinion).df / 2 * scale, outer = s.design.gear(Gear::Pinion).da / 2 * scale;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x) {
            if (c.image.pixelColor(x, y) == kBlack)
                continue;
            const double r = std::hypot(x - 300, y - 300);
            QVERIFY2(r > inner - 2 && r < outer + 2, qPrintable(QString("%1, %2 at radius %3").arg(x).arg(y).arg(r)));
        }
    // The teeth stand at (teeth/2 + 0.5 - k) tau for k = 1 to teeth, each
    // within half a pitch and a pixel or two.
    const double slack = 2 / outer;
    const double last = (0.5 - teeth / 2.0) * tau - slack, first = (teeth / 2.0 - 0.5) * tau + slack;
    const double middle = (s.results.gear(Gear::Pinion).df + s.design.gear(Gear::Pinion).da) / 4;
    const int samples = 3000;
    int lit = 0, unlit = 0;
    for (int i = 0; i < samples; ++i) {
        const double angle = -M_PI + 2 * M_PI * i / samples;
        const QPoint at = c.pinionPoint(middle, angle);
        bool drawnHere = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                drawnHere = drawnHere || c.image.pixelColor(at.x() + dx, at.y() + dy) != kBlack;
        const bool amongTheTeeth = angle > last + 2 * slack && angle < first - 2 * slack;
        const bool beyondThem = angle < last - slack || angle > first + slack;
        if (teeth == int(z1) || amongTheTeeth) {
            QVERIFY2(drawnHere, qPrintable(QString("gap at %1").arg(angle)));
            ++lit;
        } else if (beyondThem) {
            QVERIFY2(!drawnHere, qPrintable(QString("drawn at %1").arg(angle)));
            ++unlit;
        }
    }
    QVERIFY(lit > samples / 3);
}

void CompositionTest::turnByWholeTurnsOfThePairLooksTheSame_data()
{
    QTest::addColumn<double>("turns");
    // 25 x 47 = 1175 pinion pitches turn both gears of the default pair
    // by whole turns; the largest leaves the position a quarter pitch to
    // spare in a double, where its angle in radians would have none.
    QTest::newRow("one") << 1.0;
    QTest::newRow("aMillion") << 1e6;
    QTest::newRow("twoToThe40") << 0x1p40;
}

// A pair turned by whole turns of both gears stands as it did: each gear's
// angle is taken within one of its own turns before its teeth are placed,
// so the picture is the same pixel for pixel, and a paint of a pair turned
// 10^15 pitches far ends as quickly as any.
void CompositionTest::turnByWholeTurnsOfThePairLooksTheSame()
{
    QFETCH(double, turns);
    GearPairState s = recomputedPair();
    s.view.pinionPosition = 1.75;
    Composition plain(s);
    plain.compose();
    s.view.pinionPosition = 1.75 + turns * 1175;
    Composition turned(s);
    turned.compose();
    QCOMPARE(turned.fault, fp::Fault::None);
    QCOMPARE(turned.image, plain.image);
}

void CompositionTest::pointCountsBeyondTheSegmentsDrawAsTheGenerated_data()
{
    QTest::addColumn<bool>("involute");
    QTest::newRow("involutePoints") << true;
    QTest::newRow("filletPoints") << false;
}

// A count refused in its field stays stored, up to 65535: the generators
// make 200 points of it, and the picture draws those 200, as it draws a
// count of 200, instead of reading and writing past the segments.
void CompositionTest::pointCountsBeyondTheSegmentsDrawAsTheGenerated()
{
    QFETCH(bool, involute);
    GearPairState s = recomputedPair();
    s.design.gear(Gear::Pinion).teethDrawn = 25;
    s.design.gear(Gear::Wheel).teethDrawn = 47;
    std::uint16_t& count = involute ? s.design.drawing.involutePoints : s.design.drawing.filletPoints;
    count = 200;
    Composition full(s);
    count = 65535;
    Composition stored(s);
    // Small on the screen the teeth are drawn from fewer points, thinned
    // out of the generated ones.
    stored.view = full.view = ViewState{0.5, 331, 400};
    full.compose();
    stored.compose();
    QCOMPARE(stored.fault, fp::Fault::None);
    QCOMPARE(stored.image, full.image);
}

void CompositionTest::tipCircleCutsTheTeeth_data()
{
    QTest::addColumn<double>("da1");
    QTest::addColumn<bool>("involuteLeft");
    QTest::addColumn<bool>("toothLeft");
    QTest::newRow("tipOnTheInvolute") << 108.0 << true << true;
    QTest::newRow("tipInsideTheBaseCircle") << 92.0 << false << true;
    QTest::newRow("tipOnTheRootCircle") << 90.0 << false << false;
}

// The pinion alone, its tip circle where the table puts it: no pixel of its
// teeth lies beyond that circle; below the start of the involute only the
// fillets and the tip lines are left, with no mark where an involute would
// begin, and with the tip circle on the root circle no tooth is drawn.
void CompositionTest::tipCircleCutsTheTeeth()
{
    QFETCH(double, da1);
    QFETCH(bool, involuteLeft);
    QFETCH(bool, toothLeft);
    GearPairState s = recomputedPair();
    s.design.gear(Gear::Pinion).da = da1;
    s.design.gear(Gear::Pinion).daGiven = true;
    s.design.gear(Gear::Wheel).teethDrawn = 0;
    RecordingReporter r;
    recomputePair(s.design, s.results, r);
    Composition c(s);
    // The top pinion tooth large: 40 pixels per millimetre.
    c.view = ViewState{40.0, 331, 545 + 40 * 40};
    c.compose();
    QCOMPARE(c.fault, fp::Fault::None);

    const double tip = da1 / 2 * c.view.scale;
    int fillet = 0, tipLine = 0, marks = 0, beyond = 0;
    for (int y = 0; y < c.image.height(); ++y) {
        for (int x = 0; x < c.image.width(); ++x) {
            const QColor colour = c.image.pixelColor(x, y);
            const bool isFillet = colour == rowColour(Element::RootRounding);
            const bool isInvolute = colour == rowColour(Element::Involute);
            fillet += isFillet;
            tipLine += isInvolute;
            marks += colour == rowColour(Element::InvoluteBeginning);
            if ((isFillet || isInvolute) && std::hypot(x - c.view.originX, y - c.view.originY) > tip + 1.5)
                ++beyond;
        }
    }
    QCOMPARE(beyond, 0);
    QCOMPARE(fillet > 0, toothLeft);
    QCOMPARE(tipLine > 0, toothLeft);
    QCOMPARE(marks > 0, involuteLeft);
}

QTEST_MAIN(CompositionTest)
#include "composition_test.moc"
