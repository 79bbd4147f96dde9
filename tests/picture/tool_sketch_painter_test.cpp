#include "picture/tool_sketch_painter.h"

#include <QtTest>

#include <cmath>
#include <functional>

using namespace trovana;

namespace {

const ToolSketchColours kColours;

ToolSketch sketchOf(ToolFeatures features, double hFf = 0.75)
{
    ToolSketchInput in;
    in.features = features;
    in.hFf = hFf;
    return sketchToolTooth(in);
}

int colourDistance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The outline's colour within a pixel of `at` (the line is smoothed).
bool outlineNear(const QImage& image, QPointF at)
{
    const QPoint c = at.toPoint();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.rect().contains(c.x() + dx, c.y() + dy)
                && colourDistance(image.pixelColor(c.x() + dx, c.y() + dy), kColours.outline) < 90)
                return true;
    return false;
}

bool bodyAt(const QImage& image, QPointF at)
{
    return image.pixelColor(at.toPoint()) == kColours.body;
}

// Pixels in which two pictures differ, among those `where` selects. The
// smoothing of a line may come out a shade different where the rest of its
// path changed; that is no difference in the picture.
int differing(const QImage& a, const QImage& b, const std::function<bool(int x, int y)>& where)
{
    constexpr int kShade = 24;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (where(x, y) && colourDistance(a.pixelColor(x, y), b.pixelColor(x, y)) > kShade)
                ++count;
    return count;
}

}  // namespace

class ToolSketchPainterTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureShowsTheToothToScale_data();
    void everyPictureShowsTheToothToScale();
    void chamferChangesOnlyTheFlankAboveItsStart();
    void protuberanceChangesOnlyTheCrest();
    void bothFeaturesAreTheirUnion();
    void pictureFollowsTheChamferStart();
    void impossibleProtuberanceKeepsThePlainTooth();
};

void ToolSketchPainterTest::everyPictureShowsTheToothToScale_data()
{
    QTest::addColumn<bool>("chamfer");
    QTest::addColumn<bool>("protuberance");
    QTest::newRow("plain") << false << false;
    QTest::newRow("chamfer") << true << false;
    QTest::newRow("protuberance") << false << true;
    QTest::newRow("both") << true << true;
}

// The rack in every picture: the tool's body above its root line, the
// tooth space white below, the flanks pi/4 from the centre line on the
// datum line, the tip line toolHa below it, all in one scale.
void ToolSketchPainterTest::everyPictureShowsTheToothToScale()
{
    QFETCH(bool, chamfer);
    QFETCH(bool, protuberance);
    const ToolSketch sketch = sketchOf({chamfer, protuberance});
    const QImage image = toolSketchImage(sketch);
    QCOMPARE(image.size(), QSize(273, 230));
    const ToolSketchLayout layout = layoutToolSketch(sketch, image.size());
    QCOMPARE(layout.scale, layoutToolSketch(sketchOf({}), image.size()).scale);

    QCOMPARE(image.pixelColor(1, 1), kColours.body);
    QCOMPARE(image.pixelColor(271, 1), kColours.body);
    QCOMPARE(image.pixelColor(1, 228), kColours.background);
    for (double u : {-kPi / 4, kPi / 4})
        QVERIFY(outlineNear(image, layout.pixel({u, 0})));
    // Inside the tooth, just above its tip, and in the tooth space beside it.
    QVERIFY(bodyAt(image, layout.pixel({0, sketch.drawn.toolHa - 0.1})));
    QCOMPARE(image.pixelColor(layout.pixel({-kPi / 2 + 0.3, 0.6}).toPoint()), kColours.background);
    QVERIFY(outlineNear(image, layout.pixel({0, sketch.drawn.toolHa})));
}

// The chamfering edge is above its start hFfP: below the datum line the
// picture is the plain one; above the start the left flank has moved out to
// the edge, and the body fills where the plain flank was.
void ToolSketchPainterTest::chamferChangesOnlyTheFlankAboveItsStart()
{
    const ToolSketch plain = sketchOf({});
    const ToolSketch chamfer = sketchOf({.chamfer = true});
    const QImage a = toolSketchImage(plain);
    const QImage b = toolSketchImage(chamfer);
    const ToolSketchLayout layout = layoutToolSketch(plain, a.size());
    const int datum = qRound(layout.origin.y());
    QCOMPARE(differing(a, b, [&](int, int y) { return y > datum + 2; }), 0);
    QVERIFY(differing(a, b, [&](int, int y) { return y < datum - 2; }) > 50);

    const double h = (chamfer.chamferStart.h + chamfer.root) / 2;
    const double plainU = mainFlankU(plain.drawn, h);
    const double edgeU = chamfer.chamferStart.u + (chamfer.chamferStart.h - h) * std::tan(chamfer.drawn.alfaK);
    QVERIFY(outlineNear(a, layout.pixel({-plainU, h})));
    QVERIFY(!outlineNear(b, layout.pixel({-plainU, h})));
    QVERIFY(bodyAt(b, layout.pixel({-plainU, h})));
    QVERIFY(outlineNear(b, layout.pixel({-edgeU, h})));
}

// The protuberance is at the crest: above the datum line the picture is the
// plain one; on the left half, only the crest and its radius change; the
// detail shows it magnified on the right.
void ToolSketchPainterTest::protuberanceChangesOnlyTheCrest()
{
    const ToolSketch plain = sketchOf({});
    const ToolSketch protuberance = sketchOf({.protuberance = true});
    QVERIFY(protuberance.protuberanceDrawn);
    const QImage a = toolSketchImage(plain);
    const QImage b = toolSketchImage(protuberance);
    const ToolSketchLayout layout = layoutToolSketch(protuberance, a.size());
    const int datum = qRound(layout.origin.y());
    QCOMPARE(differing(a, b, [&](int, int y) { return y < datum - 2; }), 0);

    const QPointF start = layout.pixel({-protuberance.protuberanceStart.u, protuberance.protuberanceStart.h});
    const double middle = layout.origin.x();
    // The crest below the start of the protuberance, and the label of its
    // radius under the tip line, which moves out with the rounding.
    constexpr double kLabelWidth = 45;
    const auto crest = [&](int x, int y) { return x >= start.x() - kLabelWidth && x < middle && y >= start.y() - 2; };
    QVERIFY(differing(a, b, crest) > 0);
    QCOMPARE(differing(a, b, [&](int x, int y) { return x < middle && !crest(x, y); }), 0);

    const QRectF detail = layout.detail;
    QVERIFY(differing(a, b, [&](int x, int y) { return detail.contains(x, y); }) > 500);
    QCOMPARE(b.pixelColor(detail.topRight().toPoint() + QPoint(-1, 20)), kColours.datum);
    QCOMPARE(a.pixelColor(detail.topRight().toPoint() + QPoint(-1, 20)), kColours.background);
}

// With both features the picture is the chamfer's above the datum line and
// the protuberance's below it.
void ToolSketchPainterTest::bothFeaturesAreTheirUnion()
{
    const QImage chamfer = toolSketchImage(sketchOf({.chamfer = true}));
    const QImage protuberance = toolSketchImage(sketchOf({.protuberance = true}));
    const ToolSketch bothSketch = sketchOf({true, true});
    const QImage both = toolSketchImage(bothSketch);
    const int datum = qRound(layoutToolSketch(bothSketch, both.size()).origin.y());
    QCOMPARE(differing(both, chamfer, [&](int, int y) { return y < datum - 2; }), 0);
    QCOMPARE(differing(both, protuberance, [&](int, int y) { return y > datum + 2; }), 0);
}

// A chamfering edge that starts lower moves the corner of the flank down.
void ToolSketchPainterTest::pictureFollowsTheChamferStart()
{
    const ToolSketch high = sketchOf({.chamfer = true}, 0.75);
    const ToolSketch low = sketchOf({.chamfer = true}, 0.5);
    const QImage a = toolSketchImage(high);
    const QImage b = toolSketchImage(low);
    const ToolSketchLayout layout = layoutToolSketch(high, a.size());
    QCOMPARE(layout.scale, layoutToolSketch(low, b.size()).scale);
    const int datum = qRound(layout.origin.y());
    QCOMPARE(differing(a, b, [&](int, int y) { return y > datum + 2; }), 0);
    // Between the two starts the lower edge has left the main flank.
    const double h = -0.62;
    QVERIFY(outlineNear(a, layout.pixel({mainFlankU(high.drawn, h), h})));
    QVERIFY(bodyAt(b, layout.pixel({mainFlankU(high.drawn, h), h})));
}

// A protuberance without a solution is not drawn: the plain tooth, and the
// note in the place of the detail.
void ToolSketchPainterTest::impossibleProtuberanceKeepsThePlainTooth()
{
    ToolSketchInput in;
    in.hFa = 1.0;
    in.features = {.protuberance = true};
    const ToolSketch impossible = sketchToolTooth(in);
    QVERIFY(impossible.protuberanceImpossible);
    in.features = {};
    const QImage a = toolSketchImage(sketchToolTooth(in));
    const QImage b = toolSketchImage(impossible);
    const QRectF detail = layoutToolSketch(impossible, a.size()).detail;
    QVERIFY(differing(a, b, [&](int x, int y) { return detail.contains(x, y); }) > 20);
    QCOMPARE(differing(a, b, [&](int x, int y) { return !detail.contains(x, y); }), 0);
}

QTEST_MAIN(ToolSketchPainterTest)
#include "tool_sketch_painter_test.moc"
