// Lines cut to the picture before the painter gets them: the part kept is
// the part inside, checked against points sampled along the segment, and a
// polyline through points far outside draws the pixels the whole polyline
// draws.

#include "picture/clipping.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <random>

using namespace trovana;

class ClippingTest : public QObject {
    Q_OBJECT

private slots:
    void keptPartIsThePartInside();
    void farPointsDrawThePixelsOfTheWholeLine_data();
    void farPointsDrawThePixelsOfTheWholeLine();
};

// Seeded random segments against a box: a sampled point of the segment
// lies inside the box exactly when it lies between the kept ends.
void ClippingTest::keptPartIsThePartInside()
{
    const QRectF box(-10, -20, 100, 60);
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> coordinate(-300, 300);
    for (int n = 0; n < 500; ++n) {
        const QPointF a(coordinate(random), coordinate(random));
        const QPointF b(coordinate(random), coordinate(random));
        QPointF from = a;
        QPointF to = b;
        const bool kept = clipSegment(from, to, box);
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const auto along = [&](QPointF p) { return std::hypot(p.x() - a.x(), p.y() - a.y()) / length; };
        for (int i = 0; i <= 200; ++i) {
            const double t = i / 200.0;
            const QPointF p = a + t * (b - a);
            // Points within a millionth of an edge may fall either way.
            const QRectF inner = box.adjusted(1e-6, 1e-6, -1e-6, -1e-6);
            const QRectF outer = box.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
            if (inner.contains(p))
                QVERIFY2(kept && t >= along(from) - 1e-9 && t <= along(to) + 1e-9, qPrintable(QString::number(n)));
            if (!outer.contains(p) && kept)
                QVERIFY2(t < along(from) + 1e-9 || t > along(to) - 1e-9, qPrintable(QString::number(n)));
        }
        if (kept) {
            QVERIFY(box.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(from));
            QVERIFY(box.adjusted(-1e-9, -1e-9, 1e-9, 1e-9).contains(to));
        }
    }
}

void ClippingTest::farPointsDrawThePixelsOfTheWholeLine_data()
{
    QTest::addColumn<QList<QPoint>>("points");
    QTest::newRow("inside") << QList<QPoint> {{10, 10}, {200, 40}, {150, 190}};
    QTest::newRow("oneEndFar") << QList<QPoint> {{20, 30}, {1000000, 300000}};
    QTest::newRow("bothEndsFarAcross") << QList<QPoint> {{-800000, -700000}, {900000, 750000}};
    QTest::newRow("throughAndBack") << QList<QPoint> {{100, 100}, {100, -2000000}, {150, 120}, {5000000, 125}};
    QTest::newRow("whollyOutside") << QList<QPoint> {{-100000, 10}, {-90000, 200}};
}

// Solid one-pixel lines: the cut polyline colours the pixels of the box
// the whole one colours, give or take a pixel where a cut end was rounded
// by the painter thousands of pixels away.
void ClippingTest::farPointsDrawThePixelsOfTheWholeLine()
{
    QFETCH(QList<QPoint>, points);
    auto draw = [&](bool cut) {
        QImage image(256, 256, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::white, 1));
        if (cut)
            drawClippedPolyline(painter, points.constData(), int(points.size()));
        else
            painter.drawPolyline(points.constData(), int(points.size()));
        return image;
    };
    const QImage whole = draw(false);
    const QImage cut = draw(true);
    int differing = 0;
    int drawn = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            differing += whole.pixel(x, y) != cut.pixel(x, y);
            drawn += whole.pixel(x, y) != QColor(Qt::black).rgb();
        }
    QVERIFY2(differing <= drawn / 50 + 2, qPrintable(QStringLiteral("%1 of %2").arg(differing).arg(drawn)));
}

QTEST_MAIN(ClippingTest)
#include "clipping_test.moc"
