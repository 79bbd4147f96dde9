#include "picture/gear_picture.h"

#include "model/gear_pair_state.h"
#include "picture/view_state.h"
#include "pixel_probe.h"
#include "recomputed_pair.h"
#include "support/recording_reporter.h"

#include <QtTest>

#include <cmath>
#include <functional>

using namespace trovana;
using namespace trovana::testing;

namespace {

const QColor kBackground(0, 0, 80);

}  // namespace

class GearPictureTest : public QObject {
    Q_OBJECT

private slots:
    void paintFillsBackgroundThenDrawsPair_data();
    void paintFillsBackgroundThenDrawsPair();
    void faultIsReportedOnceAfterThePaint();
    void pairOutOfViewIsSaidInTheTopLine_data();
    void pairOutOfViewIsSaidInTheTopLine();
    void colouringModeKeepsThePicture();
    void fillInsideAToothStopsAtItsOutline();
    void clickOnAnOutlineFillsNothingOnTheBackgroundOnly();
    void clickOnALineRecoloursTheWholeConnectedLine();
    void fillIsPerformedOnce();
    void frozenPictureKeepsNoOverlayAndFollowsAResize();
    void leavingTheModeDropsTheColouring();
};

namespace {

const QColor kFill(255, 0, 255);

// The default pair painted as at start, then frozen for colouring.
struct ColouringFixture {
    GearPairState s = recomputedPair();
    RecordingReporter reporter;
    ToothProfile profile;
    GearPicture picture{s, profile, reporter};
    QImage bitmap = blackPicture(662, 545);
    ViewState view = initialView(s.design, s.results, 662, 545);

    // `style` changes the appearance before the picture is painted.
    explicit ColouringFixture(const std::function<void(Appearance&)>& style = {})
    {
        if (style)
            style(picture.appearance());
        picture.paint(bitmap, view, 0);
        picture.setColouringMode(true);
        picture.paint(bitmap, view, 0);
    }

    QImage fillAt(QPoint at, GearPicture::FillTarget target = GearPicture::FillTarget::BackgroundOnly)
    {
        picture.setFillStyle({kFill, target});
        picture.requestFill(at);
        picture.paint(bitmap, view, 0);
        return bitmap;
    }

    QPoint pixel(double x, double y) const { return pixelOf(view.scale, view.originX, view.originY, x, y); }

    // A pixel of the middle pinion tooth's tip line, which crosses the
    // vertical axis on the tip circle.
    QPoint tipLinePixel(const QColor& involute = QColor(255, 255, 255)) const
    {
        const QPoint tip = pixel(0.6, s.design.gear(Gear::Pinion).da / 2);
        for (int dy = -2; dy <= 2; ++dy)
            if (hasColourAt(bitmap, tip.x(), tip.y() + dy, involute))
                return tip + QPoint(0, dy);
        qFatal("no tip line at the tip of the middle tooth");
        return {};
    }
};

}  // namespace

// The middle pinion tooth stands on the vertical axis. A click into its
// body, on the background colour, fills the body between its flanks, tip
// and the base circle that crosses it, and nothing outside the tooth.
void GearPictureTest::fillInsideAToothStopsAtItsOutline()
{
    ColouringFixture f;
    const QImage before = f.bitmap;
    const QPoint seed = f.pixel(1.0, 49);
    QCOMPARE(before.pixelColor(seed), QColor(0, 0, 0));
    const QImage after = f.fillAt(seed);
    QCOMPARE(after.pixelColor(seed), kFill);
    QCOMPARE(after.pixelColor(0, 0), QColor(0, 0, 0));
    QCOMPARE(after.pixelColor(661, 544), QColor(0, 0, 0));

    const double tolerance = 2 / f.view.scale;  // the outline's pixels
    const double halfPitch = kPi / f.s.design.gear(Gear::Pinion).z;
    int filled = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixelColor(x, y) == before.pixelColor(x, y))
                continue;
            ++filled;
            QCOMPARE(before.pixelColor(x, y), QColor(0, 0, 0));
            QCOMPARE(after.pixelColor(x, y), kFill);
            const double mx = (x - f.view.originX) / f.view.scale;
            const double my = (f.view.originY - y) / f.view.scale;
            const double r = std::hypot(mx, my);
            QVERIFY2(r > f.s.results.gear(Gear::Pinion).db / 2 - tolerance && r < f.s.design.gear(Gear::Pinion).da / 2 + tolerance, qPrintable(QString::number(r)));
            QVERIFY(std::fabs(std::atan2(mx, my)) < halfPitch);
        }
    // The tooth from the base circle to the tip: some 4 mm wide and 7 mm
    // high at about 11 pixels a millimetre.
    QVERIFY2(filled > 1500, qPrintable(QString::number(filled)));
}

void GearPictureTest::clickOnAnOutlineFillsNothingOnTheBackgroundOnly()
{
    ColouringFixture f;
    const QImage before = f.bitmap;
    QCOMPARE(f.fillAt(f.tipLinePixel()), before);
}

// Off the background only, the click recolours the line it hits: every
// pixel of its colour joined to it side by side, and nothing else. The
// involutes are drawn 2 pixels wide, so that their slanted stretches join
// side by side too (a one-pixel slanted line steps from corner to corner).
void GearPictureTest::clickOnALineRecoloursTheWholeConnectedLine()
{
    const QColor green(0, 255, 0);
    ColouringFixture f([&](Appearance& a) {
        a[Element::Involute].colour = green;
        a[Element::Involute].thickness = 2;
    });
    const QImage before = f.bitmap;
    const QImage after = f.fillAt(f.tipLinePixel(green), GearPicture::FillTarget::ClickedColour);
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (after.pixelColor(x, y) != before.pixelColor(x, y)) {
                ++changed;
                QCOMPARE(before.pixelColor(x, y), green);
                QCOMPARE(after.pixelColor(x, y), kFill);
            } else if (after.pixelColor(x, y) == green) {
                // No pixel of the line's colour is left beside a recoloured one.
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                    QVERIFY(!hasColourAt(after, x + d.x(), y + d.y(), kFill));
            }
        }
    // Both flanks and the tip of the tooth, each some 9 mm at 11 pixels a
    // millimetre, 2 pixels wide.
    QVERIFY2(changed > 400, qPrintable(QString::number(changed)));
}

// A paint without a new click (a window moved off the picture) fills
// nothing again, not even after another colour was chosen.
void GearPictureTest::fillIsPerformedOnce()
{
    ColouringFixture f;
    const QPoint onLine = f.tipLinePixel();
    const QImage filled = f.fillAt(onLine, GearPicture::FillTarget::ClickedColour);
    QVERIFY(!f.picture.fillPending());
    f.picture.setFillStyle({QColor(0, 255, 0), GearPicture::FillTarget::ClickedColour});
    f.picture.paint(f.bitmap, f.view, 0);
    QCOMPARE(f.bitmap, filled);
    // The same click again: the line has the fill colour already.
    f.picture.setFillStyle({kFill, GearPicture::FillTarget::ClickedColour});
    f.picture.requestFill(onLine);
    f.picture.paint(f.bitmap, f.view, 0);
    QCOMPARE(f.bitmap, filled);
    // A fill cleared before the paint is not performed.
    f.picture.setFillStyle({QColor(0, 255, 0), GearPicture::FillTarget::BackgroundOnly});
    f.picture.requestFill(QPoint(2, 2));
    f.picture.clearPendingFill();
    f.picture.paint(f.bitmap, f.view, 0);
    QCOMPARE(f.bitmap, filled);
}

void GearPictureTest::frozenPictureKeepsNoOverlayAndFollowsAResize()
{
    ColouringFixture f;
    const QImage frozen = f.fillAt(f.pixel(1.0, 49));
    f.picture.overlays().rule = true;
    f.picture.overlays().rubberBand = RubberBand{20, 20, 300, 200};
    f.picture.paint(f.bitmap, f.view, 0);
    QVERIFY(f.bitmap != frozen);
    f.picture.overlays().rule = false;
    f.picture.paint(f.bitmap, f.view, 0);
    QCOMPARE(f.bitmap, frozen);

    // The paint box grows: the frozen picture stays at the top left, the
    // new part shows the background colour.
    f.picture.appearance().backgroundColour = QColor(0, 0, 80);
    QImage larger = blackPicture(800, 600);
    larger.fill(QColor(1, 1, 1));  // as a new bitmap may hold anything
    f.picture.paint(larger, f.view, 0);
    QCOMPARE(larger.copy(0, 0, 662, 545), frozen);
    QCOMPARE(larger.pixelColor(700, 100), QColor(0, 0, 80));
    QCOMPARE(larger.pixelColor(100, 580), QColor(0, 0, 80));
}

void GearPictureTest::leavingTheModeDropsTheColouring()
{
    ColouringFixture f;
    f.fillAt(f.pixel(1.0, 49));
    QVERIFY(countColour(f.bitmap, kFill) > 0);
    f.picture.requestFill(QPoint(5, 5));
    f.picture.setColouringMode(false);
    QVERIFY(!f.picture.fillPending());
    f.picture.paint(f.bitmap, f.view, 0);
    QCOMPARE(countColour(f.bitmap, kFill), 0);
    QCOMPARE(f.bitmap.pixelColor(5, 5), QColor(0, 0, 0));
}

void GearPictureTest::paintFillsBackgroundThenDrawsPair_data()
{
    QTest::addColumn<int>("inputError");
    QTest::addColumn<bool>("rule");
    QTest::newRow("accepted") << 0 << false;
    QTest::newRow("refused") << 1 << false;
    QTest::newRow("refusedWithRule") << 1 << true;
    // A text unreadable from its third character on stored nothing: the
    // pair is still drawn.
    QTest::newRow("readingErrorLater") << 3 << false;
}

// While an input is refused the picture is the background alone, with the
// overlays over it.
void GearPictureTest::paintFillsBackgroundThenDrawsPair()
{
    QFETCH(int, inputError);
    QFETCH(bool, rule);
    GearPairState s = recomputedPair();
    RecordingReporter reporter;
    ToothProfile profile;
    GearPicture picture(s, profile, reporter);
    picture.appearance().backgroundColour = kBackground;
    picture.overlays().rule = rule;
    QImage bitmap = blackPicture(662, 545);
    const ViewState view = initialView(s.design, s.results, 662, 545);
    QCOMPARE(picture.paint(bitmap, view, inputError), fp::Fault::None);

    QCOMPARE(bitmap.pixelColor(0, 0), rule ? QColor(0, 255, 255) : kBackground);
    QCOMPARE(bitmap.pixelColor(661, 544), kBackground);
    if (!rule)
        QCOMPARE(countColour(bitmap, QColor(0, 0, 0)), 0);
    const int drawn = countDrawn(bitmap, kBackground);
    if (inputError != 1)
        QVERIFY(drawn > 2000);
    else if (!rule)
        QCOMPARE(drawn, 0);
    else
        QCOMPARE(countDrawn(bitmap.copy(0, 100, 662, 445), kBackground), 0);
    QTest::qWait(0);
    QVERIFY(reporter.messages.empty());
}

void GearPictureTest::pairOutOfViewIsSaidInTheTopLine_data()
{
    QTest::addColumn<int>("originX");
    QTest::addColumn<int>("originY");
    QTest::addColumn<int>("pinionTeeth");
    QTest::addColumn<int>("wheelTeeth");
    QTest::addColumn<bool>("hint");
    // At 1 pixel per mm the pair lies about (400, 400), well below the top line.
    QTest::newRow("pairInView") << 400 << 400 << 3 << 3 << false;
    QTest::newRow("pairFarToTheRight") << 400 + 1000000 << 400 << 3 << 3 << true;
    QTest::newRow("pairFarBelow") << 400 << 400 + 5000 << 3 << 3 << true;
    QTest::newRow("onlyTheWheelDrawnAndOff") << 400 - 20000 << 400 << 0 << 3 << true;
    QTest::newRow("noTeethToDraw") << 400 + 1000000 << 400 << 0 << 0 << false;
}

// With teeth to draw and none of them in the picture, the picture says in
// its top line how to see the pair again (in white on a dark background);
// with the pair in view, or with nothing to draw, it says nothing.
void GearPictureTest::pairOutOfViewIsSaidInTheTopLine()
{
    QFETCH(int, originX);
    QFETCH(int, originY);
    QFETCH(int, pinionTeeth);
    QFETCH(int, wheelTeeth);
    QFETCH(bool, hint);
    GearPairState s = recomputedPair();
    s.design.gear(Gear::Pinion).teethDrawn = pinionTeeth;
    s.design.gear(Gear::Wheel).teethDrawn = wheelTeeth;
    RecordingReporter reporter;
    ToothProfile profile;
    GearPicture picture(s, profile, reporter);
    picture.appearance().backgroundColour = kBackground;
    QImage bitmap = blackPicture(662, 545);
    const ViewState view { 1.0, originX, originY };
    QCOMPARE(picture.paint(bitmap, view, 0), fp::Fault::None);

    int white = 0;
    int inkBelowTheLine = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const QColor c = bitmap.pixelColor(x, y);
            // The text's pixels, smoothed at their edges.
            if (y < 24 && c.lightness() > 160)
                ++white;
            if (y >= 24 && c != kBackground)
                ++inkBelowTheLine;
        }
    QCOMPARE(white > 50, hint);
    if (hint || pinionTeeth + wheelTeeth == 0)
        QCOMPARE(inkBelowTheLine, 0);
    QVERIFY(reporter.messages.empty());
    // Nothing is drawn while the last input is refused, the hint neither.
    QImage refused = blackPicture(662, 545);
    picture.paint(refused, view, 1);
    QCOMPARE(refused.pixelColor(20, 12), kBackground);
    for (int x = 0; x < 400; ++x)
        QCOMPARE(refused.pixelColor(x, 12), kBackground);
}

// A fault met while composing is shown after the paint, not inside it, and
// only once while every repaint meets it again.
void GearPictureTest::faultIsReportedOnceAfterThePaint()
{
    GearPairState s = recomputedPair();
    const GearPairState sound = s;
    s.results.gear(Gear::Pinion).dFf = s.results.gear(Gear::Pinion).db / 2;  // no involute inside the base circle
    RecordingReporter reporter;
    ToothProfile profile;
    GearPicture picture(s, profile, reporter);
    QImage bitmap = blackPicture(662, 545);
    const ViewState view = initialView(s.design, s.results, 662, 545);

    QCOMPARE(picture.paint(bitmap, view, 0), fp::Fault::InvalidOperation);
    QVERIFY(reporter.messages.empty());
    QTest::qWait(0);
    QCOMPARE(reporter.messages.size(), std::size_t(1));
    QCOMPARE(reporter.messages[0].caption, Caption::Error);
    QCOMPARE(reporter.messages[0].text, std::string(fp::faultText(fp::Fault::InvalidOperation)));

    picture.paint(bitmap, view, 0);
    QTest::qWait(0);
    QCOMPARE(reporter.messages.size(), std::size_t(1));

    // Once a paint has gone through, the same fault is news again.
    s = sound;
    QCOMPARE(picture.paint(bitmap, view, 0), fp::Fault::None);
    s.results.gear(Gear::Pinion).dFf = s.results.gear(Gear::Pinion).db / 2;
    picture.paint(bitmap, view, 0);
    QTest::qWait(0);
    QCOMPARE(reporter.messages.size(), std::size_t(2));
}

void GearPictureTest::colouringModeKeepsThePicture()
{
    GearPairState s = recomputedPair();
    RecordingReporter reporter;
    ToothProfile profile;
    GearPicture picture(s, profile, reporter);
    QImage bitmap = blackPicture(662, 545);
    const ViewState view = initialView(s.design, s.results, 662, 545);
    picture.paint(bitmap, view, 0);
    bitmap.setPixelColor(5, 500, QColor(1, 2, 3));  // as a flood fill would
    const QImage before = bitmap;

    picture.setColouringMode(true);
    s.view.pinionPosition += 0.5;
    picture.paint(bitmap, view, 0);
    QCOMPARE(bitmap, before);

    picture.overlays().windowZoom = true;
    picture.overlays().rubberBand = RubberBand{10, 10, 100, 100};
    picture.paint(bitmap, view, 0);
    QCOMPARE(bitmap.pixelColor(5, 500), QColor(1, 2, 3));
    QVERIFY(countColour(bitmap.copy(10, 10, 91, 1), QColor(255, 255, 255)) > 30);
}

QTEST_MAIN(GearPictureTest)
#include "gear_picture_test.moc"
