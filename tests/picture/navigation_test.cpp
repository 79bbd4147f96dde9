// Moving, zooming and turning the picture without windows: what one tick of
// the held keys does to the view, the window zoom, the rule's text, the
// guard on x1 + x2 and where the resize puts the controls.

#include "picture/navigation.h"

#include "model/gear_pair_state.h"
#include "model/involute.h"
#include "picture/view_state.h"
#include "picture/recomputed_pair.h"

#include <QtTest>

#include <cmath>
#include <limits>

using namespace trovana;

Q_DECLARE_METATYPE(RubberBand)

namespace {

constexpr int kWidth = 662;
constexpr int kHeight = 545;
constexpr int kCx = kWidth / 2;
constexpr int kCy = kHeight / 2;

NavKeys held(const QList<int>& keys)
{
    NavKeys k;
    for (int key : keys)
        k[static_cast<NavKey>(key)] = true;
    return k;
}

int key(NavKey k) { return static_cast<int>(k); }

// The picture point (mm) under a paint-box pixel.
QPointF pictureAt(const ViewState& v, double px, double py)
{
    return {(px - v.originX) / v.scale, (v.originY - py) / v.scale};
}

// The sum x1 + x2 at which the working pressure angle of the pair becomes
// zero: inv alfawt = inv alfat + 2 tan alfan (x1 + x2) / (z1 + z2) = 0.
double zeroPressureAngleSum(const GearPairState& s)
{
    return -(s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z) * (std::tan(s.results.pair.alfat) - s.results.pair.alfat) / (2 * std::tan(s.design.alfan));
}

}  // namespace

class NavigationTest : public QObject {
    Q_OBJECT

private slots:
    void heldArrowsMoveTogether_data();
    void heldArrowsMoveTogether();
    void zoomKeepsTheMiddleOfTheBox_data();
    void zoomKeepsTheMiddleOfTheBox();
    void scaleLimits_data();
    void scaleLimits();
    void homeRestoresTheInitialView();
    void amcSumGuard_data();
    void amcSumGuard();
    void turningLeftAndRightCancel();
    void turnOfAnyStepStaysWithinOnePeriodOfThePair();
    void windowZoomFitsTheBand_data();
    void windowZoomFitsTheBand();
    void windowZoomIsHeldAtTheScaleLimit_data();
    void windowZoomIsHeldAtTheScaleLimit();
    void ruleText_data();
    void ruleText();
    void layoutFollowsTheOuterSize_data();
    void layoutFollowsTheOuterSize();
};

void NavigationTest::heldArrowsMoveTogether_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("none") << QList<int>{} << 0 << 0;
    QTest::newRow("right") << QList<int>{key(NavKey::Right)} << 40 << 0;
    QTest::newRow("left") << QList<int>{key(NavKey::Left)} << -40 << 0;
    QTest::newRow("upMovesThePictureUp") << QList<int>{key(NavKey::Up)} << 0 << -40;
    QTest::newRow("down") << QList<int>{key(NavKey::Down)} << 0 << 40;
    QTest::newRow("rightAndUpDiagonally") << QList<int>{key(NavKey::Right), key(NavKey::Up)} << 40 << -40;
    QTest::newRow("rightAndLeftCancel") << QList<int>{key(NavKey::Right), key(NavKey::Left)} << 0 << 0;
    QTest::newRow("allFour") << QList<int>{key(NavKey::Right), key(NavKey::Left), key(NavKey::Up), key(NavKey::Down)}
                             << 0 << 0;
}

// Each held arrow moves the picture 40 pixels per tick, and any held key
// asks for the recompute and repaint, even when the moves cancel.
void NavigationTest::heldArrowsMoveTogether()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, dx);
    QFETCH(int, dy);
    const GearPairState s = testing::recomputedPair();
    ViewState view{11.1, 300, 800};
    const bool act = navigationTick(view, held(keys), s.design, s.results, kWidth, kHeight);
    QCOMPARE(act, !keys.isEmpty());
    QCOMPARE(view.originX, 300 + dx);
    QCOMPARE(view.originY, 800 + dy);
    QCOMPARE(view.scale, 11.1);
}

void NavigationTest::zoomKeepsTheMiddleOfTheBox_data()
{
    QTest::addColumn<int>("zoomKey");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("originX");
    QTest::addColumn<int>("originY");
    QTest::newRow("inAtStart") << key(NavKey::PageUp) << 11.1 << 331 << 827;
    QTest::newRow("inOffCentre") << key(NavKey::PageUp) << 11.1 << -517 << 1403;
    QTest::newRow("inFarAway") << key(NavKey::PageUp) << 150000.0 << -7000001 << 2500003;
    QTest::newRow("outAtStart") << key(NavKey::PageDown) << 11.1 << 331 << 827;
    QTest::newRow("outOffCentre") << key(NavKey::PageDown) << 3.7 << 901 << -233;
}

// PgUp and PgDn scale by 1.1 about the middle of the box: the picture point
// under the middle pixel stays there (to the rounding of a pixel), and the
// opposite key brings the view back.
void NavigationTest::zoomKeepsTheMiddleOfTheBox()
{
    QFETCH(int, zoomKey);
    QFETCH(double, scale);
    QFETCH(int, originX);
    QFETCH(int, originY);
    const GearPairState s = testing::recomputedPair();
    const ViewState start{scale, originX, originY};
    const bool in = zoomKey == key(NavKey::PageUp);

    ViewState view = start;
    QVERIFY(navigationTick(view, held({ zoomKey }), s.design, s.results, kWidth, kHeight));
    QCOMPARE(view.scale, in ? scale * 1.1 : scale / 1.1);
    const QPointF middle = pictureAt(start, kCx, kCy);
    const QPoint after = toPixel(view, middle.x(), middle.y());
    QVERIFY2(std::abs(after.x() - kCx) <= 1 && std::abs(after.y() - kCy) <= 1,
             qPrintable(QStringLiteral("middle moved to %1, %2").arg(after.x()).arg(after.y())));

    navigationTick(view, held({ key(in ? NavKey::PageDown : NavKey::PageUp) }), s.design, s.results, kWidth, kHeight);
    QVERIFY(std::abs(view.scale - scale) <= 1e-12 * scale);
    QVERIFY(std::abs(view.originX - originX) <= 1);
    QVERIFY(std::abs(view.originY - originY) <= 1);
}

void NavigationTest::scaleLimits_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("expectedScale");
    QTest::addColumn<bool>("originMoves");
    const double limit = 200000 / 1.1;
    const int up = key(NavKey::PageUp), down = key(NavKey::PageDown);
    QTest::newRow("pgUpAboveTheLimit") << QList<int>{up} << limit * 1.0001 << limit * 1.0001 << false;
    QTest::newRow("pgUpAtTheTop") << QList<int>{up} << 200000.0 << 200000.0 << false;
    QTest::newRow("pgUpBelowTheLimit") << QList<int>{up} << limit * 0.9999 << limit * 0.9999 * 1.1 << true;
    QTest::newRow("pgDnAtOne") << QList<int>{down} << 1.0 << 1.0 << false;
    QTest::newRow("pgDnBelowOne") << QList<int>{down} << 0.95 << 0.95 << false;
    QTest::newRow("pgDnAboveOne") << QList<int>{down} << 1.05 << 1.05 / 1.1 << true;
    // The refused PgUp leaves PgDn alone to act.
    QTest::newRow("bothAboveTheLimit") << QList<int>{up, down} << limit * 1.0001 << limit * 1.0001 / 1.1 << true;
    QTest::newRow("bothNearlyCancel") << QList<int>{up, down} << 11.1 << 11.1 << false;
}

// Above 200000 / 1.1 PgUp changes nothing, not even the origin; at a scale
// of 1 or less PgDn does nothing.
void NavigationTest::scaleLimits()
{
    QFETCH(QList<int>, keys);
    QFETCH(double, scale);
    QFETCH(double, expectedScale);
    QFETCH(bool, originMoves);
    const GearPairState s = testing::recomputedPair();
    ViewState view{scale, 100, 900};
    QVERIFY(navigationTick(view, held(keys), s.design, s.results, kWidth, kHeight));
    if (originMoves) {
        QCOMPARE(view.scale, expectedScale);
        QVERIFY(view.originX != 100 || view.originY != 900);
    } else {
        QVERIFY(std::abs(view.scale - expectedScale) <= 1e-12 * expectedScale);
        if (keys.size() == 1)
            QVERIFY(view.scale == expectedScale);  // exactly: a refused step leaves no trace
        QVERIFY(std::abs(view.originX - 100) <= 1);
        QVERIFY(std::abs(view.originY - 900) <= 1);
    }
}

// Home puts the pitch point of the pair back into the middle with a tooth
// depth of about 100 pixels, whatever the arrows held with it did; a PgUp
// held with it zooms from there.
void NavigationTest::homeRestoresTheInitialView()
{
    const GearPairState s = testing::recomputedPair();
    // Tooth depth 2.25 mn = 9 mm; pitch point rnd(100 * 11.1 / 2) = 555 px above the pinion axis.
    ViewState view{3.3, -40, 17};
    QVERIFY(navigationTick(view, held({ key(NavKey::Right), key(NavKey::Home), key(NavKey::Down) }), s.design,
        s.results, kWidth, kHeight));
    QCOMPARE(view.scale, 11.1);
    QCOMPARE(view.originX, kCx);
    QCOMPARE(view.originY, 555 + kCy);

    navigationTick(view, held({ key(NavKey::Home), key(NavKey::PageUp) }), s.design, s.results, kWidth, kHeight);
    QCOMPARE(view.scale, 11.1 * 1.1);
    QCOMPARE(view.originX, kCx);
    QCOMPARE(view.originY, kCy + 610);  // 555 x 1.1 is 610.5 in doubles, rounded to the even 610
}

void NavigationTest::amcSumGuard_data()
{
    QTest::addColumn<double>("z2");
    QTest::addColumn<double>("offset");  // x1 + x2 - (xlim - 1e-5) for external, - (xlim + 1e-5) for internal
    QTest::addColumn<bool>("passes");
    QTest::newRow("externalStandard") << 47.0 << 1.0 << true;
    QTest::newRow("externalJustAboveTheTolerance") << 47.0 << 1e-8 << true;
    QTest::newRow("externalJustBelowTheTolerance") << 47.0 << -1e-8 << false;
    QTest::newRow("externalFarBelow") << 47.0 << -0.5 << false;
    QTest::newRow("internalStandard") << -47.0 << -0.1 << true;
    QTest::newRow("internalJustBelowTheTolerance") << -47.0 << -1e-8 << true;
    QTest::newRow("internalJustAboveTheTolerance") << -47.0 << 1e-8 << false;
    QTest::newRow("internalFarAbove") << -47.0 << 0.5 << false;
}

// The guard passes only where a positive working pressure angle exists:
// x1 + x2 above the zero-angle sum for an external pair, below it for an
// internal one, with 1e-5 of tolerance; it stores that sum as xlim.
void NavigationTest::amcSumGuard()
{
    QFETCH(double, z2);
    QFETCH(double, offset);
    QFETCH(bool, passes);
    GearPairState s = testing::recomputedPair(z2);
    const double xlim = zeroPressureAngleSum(s);
    const double edge = z2 > 0 ? xlim - 1e-5 : xlim + 1e-5;
    s.design.gear(Gear::Pinion).x = 0.25;
    s.design.gear(Gear::Wheel).x = edge + offset - s.design.gear(Gear::Pinion).x;
    s.results.mesh.xlim = 0;
    QCOMPARE(amcSumPasses(s.design, s.results.mesh), passes);
    QVERIFY(std::abs(s.results.mesh.xlim - xlim) < 1e-12);
    // The standard pair lies on the passing side.
    QVERIFY(z2 > 0 ? xlim < 0 : xlim > 0);
}

// L and R turn the pair by the rotation step (omega z1 / 360 pinion
// pitches) each way and note the turn for the zone of contact.
void NavigationTest::turningLeftAndRightCancel()
{
    GearPairState s = testing::recomputedPair();
    s.design.drawing.omegaDeg = 3.6;
    s.design.drawing.omegaPitches = s.design.drawing.omegaDeg * s.design.gear(Gear::Pinion).z / 360;
    const double start = s.view.pinionPosition;
    QVERIFY(!s.view.turnedSinceStart);

    turnPair(s.view, s.design, Turn::Left);
    QCOMPARE(s.view.pinionPosition, start + 0.25);
    QVERIFY(s.view.turnedLeft);
    QVERIFY(s.view.turnedSinceStart);
    QVERIFY(s.view.zoneStepPending);

    s.view.zoneStepPending = false;
    turnPair(s.view, s.design, Turn::Right);
    QVERIFY(std::abs(s.view.pinionPosition - start) < 1e-15);
    QVERIFY(!s.view.turnedLeft);
    QVERIFY(s.view.turnedSinceStart);
    QVERIFY(s.view.zoneStepPending);

    applyDefaultPair(s);
    QVERIFY(!s.view.turnedSinceStart);
    QVERIFY(s.view.turnedLeft);
    QVERIFY(!s.view.zoneStepPending);
}

void NavigationTest::windowZoomFitsTheBand_data()
{
    QTest::addColumn<RubberBand>("band");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("zooms");
    QTest::newRow("wideBand") << RubberBand{100, 100, 231, 150} << 11.1 << true;
    QTest::newRow("tallBand") << RubberBand{300, 50, 340, 250} << 11.1 << true;
    QTest::newRow("draggedUpAndLeft") << RubberBand{231, 150, 100, 100} << 11.1 << true;
    QTest::newRow("largerThanTheBox") << RubberBand{-200, -100, 900, 700} << 11.1 << true;
    QTest::newRow("twoPixels") << RubberBand{400, 400, 402, 402} << 11.1 << true;
    QTest::newRow("onePixelWide") << RubberBand{100, 100, 101, 300} << 11.1 << false;
    QTest::newRow("onePixelHigh") << RubberBand{100, 100, 300, 99} << 11.1 << false;
    QTest::newRow("aPoint") << RubberBand{1, 1, 1, 1} << 11.1 << false;
}

// The band, enlarged, just fits the box with its middle in the middle of the
// box; a band under 2 pixels either way leaves the view alone.
void NavigationTest::windowZoomFitsTheBand()
{
    QFETCH(RubberBand, band);
    QFETCH(double, scale);
    QFETCH(bool, zooms);
    const ViewState start{scale, 290, 810};
    ViewState view = start;
    QCOMPARE(zoomToBand(view, band, kWidth, kHeight), zooms);
    if (!zooms) {
        QCOMPARE(view.scale, start.scale);
        QCOMPARE(view.originX, start.originX);
        QCOMPARE(view.originY, start.originY);
        return;
    }
    const int w = std::abs(band.right - band.left), h = std::abs(band.bottom - band.top);
    const double f = view.scale / start.scale;
    // One side fills the box, the other fits into it.
    const double across = f * w, down = f * h;
    QVERIFY2(across <= kWidth + 1e-3 && down <= kHeight + 1e-3, qPrintable(QString::number(f)));
    QVERIFY(std::abs(across - kWidth) < 1e-3 || std::abs(down - kHeight) < 1e-3);

    const QPointF middle = pictureAt(start, std::min(band.left, band.right) + w / 2, std::min(band.top, band.bottom) + h / 2);
    const QPoint after = toPixel(view, middle.x(), middle.y());
    QVERIFY2(std::abs(after.x() - kCx) <= 1 && std::abs(after.y() - kCy) <= 1,
             qPrintable(QStringLiteral("band middle at %1, %2").arg(after.x()).arg(after.y())));
}

void NavigationTest::windowZoomIsHeldAtTheScaleLimit_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<RubberBand>("band");
    QTest::addColumn<double>("limit");
    QTest::newRow("smallBandNearTheLargestScale") << 150000.0 << RubberBand{300, 200, 310, 210} << kMaxScale;
    // The mouse dragged far beyond the box: a band 5000 pixels wide.
    QTest::newRow("hugeBandNearTheSmallestScale") << 0.0015 << RubberBand{-2000, -2000, 3000, 3000} << kMinScale;
}

// Zooming onto a small band near the largest scale stops at the scale that
// PgUp does not pass, a huge band near the smallest one at the smallest;
// the band's middle is still in the middle.
void NavigationTest::windowZoomIsHeldAtTheScaleLimit()
{
    QFETCH(double, scale);
    QFETCH(RubberBand, band);
    QFETCH(double, limit);
    const ViewState start{scale, -3000000, 2000000};
    ViewState view = start;
    QVERIFY(zoomToBand(view, band, kWidth, kHeight));
    QCOMPARE(view.scale, limit);
    const QPointF middle = pictureAt(start, (band.left + band.right) / 2, (band.top + band.bottom) / 2);
    const QPoint after = toPixel(view, middle.x(), middle.y());
    QVERIFY(std::abs(after.x() - kCx) <= 1 && std::abs(after.y() - kCy) <= 1);

    QVERIFY(zoomToBand(view, band, kWidth, kHeight));
    QCOMPARE(view.scale, limit);
}

void NavigationTest::ruleText_data()
{
    QTest::addColumn<RubberBand>("band");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QString>("text");
    QTest::newRow("clickWithoutMovingIsOnePixel") << RubberBand{200, 200, 200, 200} << 11.1 << " 0.090 mm ";
    QTest::newRow("threeFourFive") << RubberBand{10, 10, 13, 14} << 1.0 << " 5.000 mm ";
    QTest::newRow("backwards") << RubberBand{13, 14, 10, 10} << 2.0 << " 2.500 mm ";
    QTest::newRow("long") << RubberBand{0, 0, 300, 400} << 0.5 << " 1000.000 mm ";
    QTest::newRow("fineScale") << RubberBand{0, 0, 0, 7} << 200000.0 << " 0.000 mm ";
    // sqrt(2) in single precision is 1.41421354; in double 1.41421356.
    QTest::newRow("singlePrecisionRoot") << RubberBand{0, 0, 1, 1} << 1e-4 << " 14142.135 mm ";
}

void NavigationTest::ruleText()
{
    QFETCH(RubberBand, band);
    QFETCH(double, scale);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(trovana::ruleText(band, scale)), text);
}

void NavigationTest::layoutFollowsTheOuterSize_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("held");
    QTest::addColumn<QSize>("paintBox");
    // labels, alpha, wt, epsilon, alpha index, "Tool", DEC/DMS group
    QTest::addColumn<QList<int>>("tops");
    const QList<int> fixed{562, 562, 570, 562, 570, 561, 556};
    QTest::newRow("belowTheMinimum") << QSize(700, 500) << QSize(813, 634) << QSize(662, 547) << fixed;
    QTest::newRow("atTheMinimum") << QSize(813, 634) << QSize(813, 634) << QSize(662, 547) << fixed;
    QTest::newRow("onePixelMore") << QSize(814, 635) << QSize(814, 635) << QSize(663, 553)
                                  << QList<int>{569, 568, 577, 567, 573, 567, 562};
    QTest::newRow("widerOnly") << QSize(1280, 600) << QSize(1280, 634) << QSize(1129, 547) << fixed;
    QTest::newRow("large") << QSize(1280, 1000) << QSize(1280, 1000) << QSize(1129, 918)
                           << QList<int>{934, 933, 942, 932, 938, 932, 927};
}

void NavigationTest::layoutFollowsTheOuterSize()
{
    QFETCH(QSize, outer);
    QFETCH(QSize, held);
    QFETCH(QSize, paintBox);
    QFETCH(QList<int>, tops);
    const MainWindowLayout l = mainWindowLayout(outer.width(), outer.height());
    QCOMPARE(QSize(l.outerWidth, l.outerHeight), held);
    QCOMPARE(QSize(l.paintWidth, l.paintHeight), paintBox);
    const QList<int> got{l.labelTop, l.alphaTop, l.wtTop, l.epsilonTop, l.alphaIndexTop, l.toolButtonTop,
                         l.notationGroupTop};
    QCOMPARE(got, tops);
}

// A step of 1e20 degrees turns the default pair by 1e20 x 25 / 360 pinion
// pitches: whole periods of 25 x 47 = 1175 pitches (both gears turned by
// whole turns) leave the turn within one period, exactly as the remainder
// of the step says; a small step after it still turns the pair. A pair
// whose teeth are not whole keeps no period; a step that is no number
// does not turn it.
void NavigationTest::turnOfAnyStepStaysWithinOnePeriodOfThePair()
{
    GearPairState s = testing::recomputedPair();
    QCOMPARE(pairPeriod(s.design), 1175.0);
    const double start = s.view.pinionPosition;
    s.design.drawing.omegaPitches = 1e20 * 25 / 360;
    turnPair(s.view, s.design, Turn::Left);
    QVERIFY(std::fabs(s.view.pinionPosition) < 1175);
    QCOMPARE(s.view.pinionPosition, std::fmod(start + std::fmod(1e20 * 25 / 360, 1175.0), 1175.0));
    const double far = s.view.pinionPosition;
    s.design.drawing.omegaPitches = 0.01;
    turnPair(s.view, s.design, Turn::Right);
    QVERIFY(std::fabs(s.view.pinionPosition - (far - 0.01)) < 1e-9);

    s.design.gear(Gear::Pinion).z = 25.5;
    QCOMPARE(pairPeriod(s.design), 0.0);
    s.design.gear(Gear::Pinion).z = 24;
    s.design.gear(Gear::Wheel).z = -36;
    QCOMPARE(pairPeriod(s.design), 72.0);
    const double before = s.view.pinionPosition;
    s.design.drawing.omegaPitches = std::numeric_limits<double>::infinity();
    turnPair(s.view, s.design, Turn::Left);
    QCOMPARE(s.view.pinionPosition, before);
}

QTEST_MAIN(NavigationTest)
#include "navigation_test.moc"
