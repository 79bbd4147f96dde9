// The diagrams as images: the shading, the curves and the pair's mark of the
// blocking contour where the geometry puts them; the sliding curves through
// their values at A; the SVG text holds the same shapes as the painted scene.

#include "picture/diagrams.h"

#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "pair/blocking_contour.h"
#include "pair/pair_of_design.h"
#include "pair/sliding_along_path.h"

#include <QImage>
#include <QtTest>

#include <array>
#include <cmath>
#include <optional>

using namespace trovana;

namespace {

class Quiet : public Reporter {
protected:
    void showMessage(Caption, std::string_view) override {}
    void handleRequest(const Request&) override {}
};

GearPairState pairWithPath(double z1, double z2)
{
    GearPairState s;
    applyDefaultPair(s);
    s.design.gear(Gear::Pinion).z = z1;
    s.design.gear(Gear::Wheel).z = z2;
    if (z2 < 0) {
        s.design.kind = GearKind::Internal;
        s.design.gear(Gear::Wheel).rof = 0;
    }
    Quiet quiet;
    GearPairState p = pairOfDesign(s.design, quiet);
    completeResultsForFile(p.design, p.results, quiet);
    return p;
}

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Whether a pixel near `at` (within two pixels) has the colour.
bool near(const QImage& image, QPointF at, const QColor& colour, int tolerance = 40)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const QColor c = image.pixelColor(static_cast<int>(std::lround(at.x())) + dx,
                                              static_cast<int>(std::lround(at.y())) + dy);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                    + std::abs(c.blue() - colour.blue())
                < tolerance)
                return true;
        }
    return false;
}

}  // namespace

class DiagramsTest : public QObject {
    Q_OBJECT

private slots:
    // The default pair: admissible shading around its point, none beyond the
    // critical sum, the pair's ring at (0, 0), the undercut line at x1min.
    void blockingContourWhereTheGeometryPutsIt()
    {
        const GearPairState p = pairWithPath(25, 47);
        const BlockingContour contour = traceBlockingContour(p.design, p.results);
        const DiagramScene scene = blockingContourScene(contour, 900, 640);
        const QImage image = sceneImage(scene);
        QCOMPARE(image.size(), QSize(900, 640));
        const QColor admissible(200, 238, 200);
        QCOMPARE(image.pixelColor(scene.toPixel(0.3, 0.3).toPoint()), admissible);
        QCOMPARE(image.pixelColor(scene.toPixel(-0.1, -0.3).toPoint()), admissible);
        // Beyond x1 + x2 = xlim = -1.474: no pair, no shading.
        QCOMPARE(image.pixelColor(scene.toPixel(-0.95, -0.9).toPoint()), QColor(Qt::white));
        // The ring of the pair's mark, 5 px round its point.
        QVERIFY(near(image, scene.toPixel(0, 0) + QPointF(5, 0), Qt::black, 120));
        QCOMPARE(image.pixelColor(scene.toPixel(0, 0).toPoint()), QColor(Qt::white));
        // The undercut limit at x1min = 1 - 25 sin^2(20 deg) / 2 = -0.4622, dashed.
        const double xmin = 1 - 12.5 * std::pow(std::sin(20 * kPi / 180), 2);
        int onLine = 0;
        for (double x2 = -0.9; x2 < 1.4; x2 += 0.05)
            onLine += near(image, scene.toPixel(xmin, x2), limitColour(ContourLimit::PinionUndercut)) ? 1 : 0;
        QVERIFY2(onLine > 20, qPrintable(QString::number(onLine)));
        // A click maps back to the plane.
        const std::optional<QPointF> back = scene.toData(scene.toPixel(0.25, -0.5));
        QVERIFY(back);
        QVERIFY(std::abs(back->x() - 0.25) < 1e-9 && std::abs(back->y() + 0.5) < 1e-9);
        QVERIFY(!scene.toData(QPointF(2, 2)));
    }

    // zeta1 at A of the default pair, -2.318, and zeta2 there, 0.699, lie on
    // the curves of the pinion and the wheel.
    void slidingCurvesThroughTheirValuesAtA()
    {
        const GearPairState p = pairWithPath(25, 47);
        const DiagramScene scene = specificSlidingScene(p.design, p.results, 900, 640);
        const QImage image = sceneImage(scene);
        const std::optional<ContactPathPoints> points = contactPathPoints(p.design, p.results);
        QVERIFY(points);
        const FlankEndSliding ends = specificSlidingAtFlankEnds(*points);
        QVERIFY(near(image, scene.toPixel(0, *ends.atActiveRoot[Gear::Pinion]) + QPointF(1, 0), QColor(25, 80, 200), 120));
        QVERIFY(near(image, scene.toPixel(0.2, *ends.atActiveTip[Gear::Wheel]), QColor(200, 40, 40), 120));
        QVERIFY(near(image, scene.toPixel(points->e - points->a - 0.2, *ends.atActiveTip[Gear::Pinion]),
                     QColor(25, 80, 200), 120));
        // Both cross 0 at the pitch point C.
        QVERIFY(near(image, scene.toPixel(points->c - points->a, 0), QColor(25, 80, 200), 150));
    }

    // The pair z1 = -z2 has no path of contact: the diagram says so and draws no curve.
    void aPairWithoutAPathSaysSo()
    {
        const GearPairState p = pairWithPath(25, -25);
        const DiagramScene scene = specificSlidingScene(p.design, p.results, 640, 480);
        QVERIFY(scene.lines.isEmpty());
        bool said = false;
        for (const DiagramText& t : scene.texts)
            said = said || t.text.contains(QStringLiteral("no path of contact"));
        QVERIFY(said);
    }

    // Every tick of a curve points to where its limit is passed: the pair
    // recomputed at the tick's outer end has a negative margin of that limit,
    // at the end mirrored across the curve a positive one. The internal pair's
    // own limits stand in the key, and the names written on the curves
    // never overlap one another or the pair's coordinates.
    void ticksOnThePassedSideAndNamesApart()
    {
        const GearPairState p = pairWithPath(25, -60);
        const BlockingContour contour = traceBlockingContour(p.design, p.results);
        const DiagramScene scene = blockingContourScene(contour, 900, 640);
        QStringList texts;
        QVector<QRectF> named;
        for (const DiagramText& t : scene.texts) {
            texts << t.text;
            if (!t.halo)
                continue;
            // The names' boxes, as far as the text's advance goes: 0.5 of its size a letter.
            const double w = 0.5 * t.size * t.text.size();
            const double left = t.anchor == TextAnchor::Middle ? t.at.x() - w / 2
                : t.anchor == TextAnchor::End                ? t.at.x() - w
                                                             : t.at.x();
            const QRectF box(left, t.at.y() - 0.75 * t.size, w, 0.9 * t.size);
            QVERIFY2(scene.plot.contains(box), qPrintable(t.text));
            for (const QRectF& other : named)
                QVERIFY2(!other.intersects(box), qPrintable(t.text));
            named.push_back(box);
        }
        QVERIFY(texts.contains(QStringLiteral("dFa2 through T1")));
        QVERIFY(texts.contains(QStringLiteral("Gs = 0 (tips leaving)")));
        QVERIFY(texts.contains(limitMark(ContourLimit::WheelTipThroughT1)));
        QVERIFY(texts.contains(QStringLiteral("(0.0000, 0.0000)")));

        std::array<int, kContourLimitCount> tried{};
        for (const DiagramLine& l : scene.lines) {
            if (l.points.size() != 2 || l.width != 1.2 || !scene.plot.contains(l.points[0]))
                continue;
            std::optional<ContourLimit> limit;
            for (std::size_t k = 0; k < kContourLimitCount; ++k)
                if (limitColour(static_cast<ContourLimit>(k)) == l.colour)
                    limit = static_cast<ContourLimit>(k);
            QVERIFY(limit);
            const std::size_t k = static_cast<std::size_t>(*limit);
            // A few ticks of each limit, spread along its curves.
            if (tried[k]++ % 5 != 0)
                continue;
            const QPointF outward = l.points[1] - l.points[0];
            const std::optional<QPointF> passed = scene.toData(l.points[0] + 2 * outward);
            const std::optional<QPointF> kept = scene.toData(l.points[0] - 2 * outward);
            QVERIFY(passed && kept);
            const ContourSample atPassed = contourSampleAt(p.design, p.results, {passed->x(), passed->y()});
            const ContourSample atKept = contourSampleAt(p.design, p.results, {kept->x(), kept->y()});
            // Beyond a critical sum there is no pair at all; elsewhere both
            // sides have the limit's margin.
            if (*limit == ContourLimit::CriticalSum || *limit == ContourLimit::CutterCriticalSum) {
                QVERIFY(!atPassed.valid);
                continue;
            }
            if (!atPassed.valid || !atKept.valid || !atPassed.margin(*limit) || !atKept.margin(*limit))
                continue;
            QVERIFY2(*atPassed.margin(*limit) < 0, contourLimitInfo(*limit).id.data());
            QVERIFY2(*atKept.margin(*limit) >= 0, contourLimitInfo(*limit).id.data());
        }
        for (ContourLimit limit : {ContourLimit::WheelTipThroughT1, ContourLimit::TipInterference,
                                   ContourLimit::PinionRootInterference, ContourLimit::CriticalSum})
            QVERIFY2(tried[static_cast<std::size_t>(limit)] >= 5, contourLimitInfo(limit).id.data());

        // The CSV says the side kept: the default pair's undercut line runs
        // up the plane, x1 > x1min on its right.
        const GearPairState standard = pairWithPath(25, 47);
        const std::string csv = blockingContourCsv(traceBlockingContour(standard.design, standard.results));
        QVERIFY(csv.find("# pinion_undercut: x1 = x1min; kept on the right of the curve") != std::string::npos);
    }

    void svgHoldsTheScenesShapes()
    {
        const GearPairState p = pairWithPath(25, -60);
        const BlockingContour contour = traceBlockingContour(p.design, p.results);
        const DiagramScene scene = blockingContourScene(contour, 800, 600);
        const std::string svg = sceneSvg(scene);
        QCOMPARE(count(svg, "<polyline") + count(svg, "<polygon"), static_cast<int>(scene.lines.size()));
        QCOMPARE(count(svg, "<rect "), static_cast<int>(scene.rects.size()) + 1);
        QCOMPARE(count(svg, "<text "), static_cast<int>(scene.texts.size()));
        QCOMPARE(count(svg, "<circle "), static_cast<int>(scene.markers.size()));
        QVERIFY(svg.find("internal pair") != std::string::npos);
        QVERIFY(svg.find("nan") == std::string::npos && svg.find("inf") == std::string::npos);
    }
};

QTEST_MAIN(DiagramsTest)
#include "diagrams_test.moc"
