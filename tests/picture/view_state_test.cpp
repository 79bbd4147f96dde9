#include "picture/view_state.h"

#include "model/gear_pair_state.h"

#include <QtTest>

using namespace trovana;

class ViewStateTest : public QObject {
    Q_OBJECT

private slots:
    void mappingRoundsHalvesToEven_data();
    void mappingRoundsHalvesToEven();
    void initialScaleIsHeldInRange_data();
    void initialScaleIsHeldInRange();
    void initialViewPutsPitchPointInTheMiddle_data();
    void initialViewPutsPitchPointInTheMiddle();
};

void ViewStateTest::mappingRoundsHalvesToEven_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QPoint>("pixel");
    // scale 2, origin (100, 200): x' = rnd(2x) + 100, y' = 200 - rnd(2y).
    QTest::newRow("origin") << 0.0 << 0.0 << QPoint(100, 200);
    QTest::newRow("halfUpToEven") << 1.25 << 1.75 << QPoint(102, 196);  // 2.5 -> 2, 3.5 -> 4
    QTest::newRow("negativeHalves") << -1.25 << -1.75 << QPoint(98, 204);
    QTest::newRow("belowHalf") << 1.2 << -0.2 << QPoint(102, 200);
    QTest::newRow("aboveHalf") << 1.3 << 0.3 << QPoint(103, 199);
}

void ViewStateTest::mappingRoundsHalvesToEven()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(QPoint, pixel);
    const ViewState view{2.0, 100, 200};
    QCOMPARE(toPixel(view, x, y), pixel);
    QCOMPARE(toPixels(view, 2.25), 4);   // 4.5 -> 4
    QCOMPARE(toPixels(view, 2.75), 6);   // 5.5 -> 6
}

void ViewStateTest::initialScaleIsHeldInRange_data()
{
    QTest::addColumn<double>("toothDepth");
    QTest::addColumn<double>("scale");
    // About 100 pixels per tooth depth, in whole tenths while there is one.
    QTest::newRow("defaultPair") << 9.0 << 11.1;
    QTest::newRow("module40") << 90.0 << 1.1;
    QTest::newRow("module400") << 900.0 << 0.1;
    QTest::newRow("lastTenth") << 999.0 << 0.1;
    // Module 1000: a tenth would be 0, so 100 pixels exactly.
    QTest::newRow("module1000") << 2250.0 << 100 / 2250.0;
    QTest::newRow("module1e6HeldAtTheSmallest") << 2.25e6 << kMinScale;
    // A tip typed on or inside the root and base circles.
    QTest::newRow("noDepth") << 0.0 << kMinScale;
    QTest::newRow("negativeDepth") << -5.0 << kMinScale;
    QTest::newRow("nearlyTheLargest") << 6e-4 << 166666.6;
    QTest::newRow("beyondTheLargest") << 4e-4 << kMaxScale;
    QTest::newRow("depthThatWouldOverflow") << 1e-310 << kMaxScale;
}

// The initial scale is never 0, negative or infinite: every length on the
// screen, the rule's among them, stays a finite number.
void ViewStateTest::initialScaleIsHeldInRange()
{
    QFETCH(double, toothDepth);
    QFETCH(double, scale);
    QCOMPARE(initialScale(toothDepth), scale);
}

void ViewStateTest::initialViewPutsPitchPointInTheMiddle_data()
{
    QTest::addColumn<double>("toothDepth");
    QTest::addColumn<double>("z2");
    QTest::addColumn<double>("pitchDiameter");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("originY");
    // A 662 x 545 box: originX = 331, originY = rnd(pitch diameter * scale / 2) + 272,
    // with dw1 as the pitch diameter, d1 when z1 = -z2.
    QTest::newRow("defaultPair") << 9.0 << 47.0 << 100.0 << 11.1 << 555 + 272;
    QTest::newRow("shallowTeeth") << 7.0 << 47.0 << 101.0 << 14.2 << 717 + 272;  // 717.1
    QTest::newRow("halfDownToEven") << 5.0 << 47.0 << 100.25 << 20.0 << 1002 + 272;  // 1002.5
    QTest::newRow("halfUpToEven") << 5.0 << 47.0 << 100.75 << 20.0 << 1008 + 272;  // 1007.5
    QTest::newRow("equalInternal") << 9.0 << -25.0 << 100.0 << 11.1 << 555 + 272;
}

void ViewStateTest::initialViewPutsPitchPointInTheMiddle()
{
    QFETCH(double, toothDepth);
    QFETCH(double, z2);
    QFETCH(double, pitchDiameter);
    QFETCH(double, scale);
    QFETCH(int, originY);
    GearPairState s;
    s.design.gear(Gear::Pinion).z = 25;
    s.design.gear(Gear::Wheel).z = z2;
    s.results.pair.toothDepth = toothDepth;
    if (z2 == -25) {
        s.results.gear(Gear::Pinion).d = pitchDiameter;
        s.results.gear(Gear::Pinion).dw = 1e20;  // the working pitch diameter of the pair z1 = -z2
    } else {
        s.results.gear(Gear::Pinion).d = 100.5;
        s.results.gear(Gear::Pinion).dw = pitchDiameter;
    }
    const ViewState view = initialView(s.design, s.results, 662, 545);
    QCOMPARE(view.scale, scale);
    QCOMPARE(view.originX, 331);
    QCOMPARE(view.originY, originY);
}

QTEST_MAIN(ViewStateTest)
#include "view_state_test.moc"
