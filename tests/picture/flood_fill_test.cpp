// The flood fill of the colouring mode: 4-connected areas, checked against
// a plain breadth-first fill on random pictures and on shapes whose area is
// known.

#include "picture/flood_fill.h"

#include <QPainter>
#include <QtTest>

#include <queue>
#include <random>

using namespace trovana;

namespace {

// The fill as its definition says it: every pixel of the target colour
// reachable from the seed through side neighbours, one at a time.
QImage referenceFill(QImage image, QPoint seed, QRgb target, QRgb fill)
{
    auto same = [&](int x, int y) {
        return image.rect().contains(x, y) && (image.pixel(x, y) & 0xffffff) == (target & 0xffffff);
    };
    if ((target & 0xffffff) == (fill & 0xffffff) || !same(seed.x(), seed.y()))
        return image;
    std::queue<QPoint> queue;
    queue.push(seed);
    image.setPixel(seed, fill);
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop();
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint q = p + d;
            if (same(q.x(), q.y())) {
                image.setPixel(q, fill);
                queue.push(q);
            }
        }
    }
    return image;
}

int countDifferent(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);

QImage blank(int w, int h, QRgb colour = kBlack)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

}  // namespace

class FloodFillTest : public QObject {
    Q_OBJECT

private slots:
    void matchesThePlainFillOnRandomPictures();
    void stopsAtAClosedOutline();
    void doesNotLeakThroughACorner();
    void recoloursAWholeConnectedLine();
    void changesNothing_data();
    void changesNothing();
    void fillsAWholePictureEdgeToEdge();
};

// Pictures of random blobs in three colours, with their mazes of
// concave and winding areas; many seeds each. Seeded.
void FloodFillTest::matchesThePlainFillOnRandomPictures()
{
    std::mt19937 random(20240517);
    const QRgb colours[] = {kBlack, kWhite, qRgb(0, 0, 255)};
    for (int picture = 0; picture < 40; ++picture) {
        const int w = 1 + int(random() % 60), h = 1 + int(random() % 50);
        QImage image = blank(w, h);
        // Neighbouring pixels often share a colour, so that areas grow large.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned r = random() % 10;
                if (r < 3 && x > 0)
                    image.setPixel(x, y, image.pixel(x - 1, y));
                else if (r < 6 && y > 0)
                    image.setPixel(x, y, image.pixel(x, y - 1));
                else
                    image.setPixel(x, y, colours[random() % 3]);
            }
        for (int seed = 0; seed < 10; ++seed) {
            const QPoint at(int(random() % w), int(random() % h));
            const QRgb target = image.pixel(at);
            QImage filled = image;
            const QImage expected = referenceFill(image, at, target, kRed);
            const qsizetype n = floodFill(filled, at, target, kRed);
            QCOMPARE(countDifferent(filled, expected), 0);
            QCOMPARE(n, qsizetype(countDifferent(image, expected)));
        }
    }
}

// A white ring drawn as the picture draws its circles: the inside fills,
// the ring and the outside stay.
void FloodFillTest::stopsAtAClosedOutline()
{
    QImage image = blank(120, 100);
    {
        QPainter painter(&image);
        painter.setPen(QPen(QColor(255, 255, 255), 1));
        painter.drawEllipse(QPoint(60, 50), 40, 30);
    }
    const QImage before = image;
    const qsizetype n = floodFill(image, QPoint(60, 50), kBlack, kRed);
    // About pi a b pixels inside the ellipse.
    QVERIFY(n > 3.14159 * 38 * 28 && n < 3.14159 * 40 * 30);
    QCOMPARE(image.pixel(0, 0), kBlack);
    QCOMPARE(image.pixel(119, 99), kBlack);
    QCOMPARE(image.pixel(60, 50), kRed);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (before.pixel(x, y) == kWhite)
                QCOMPARE(image.pixel(x, y), kWhite);
}

// Two black areas that touch only at a corner are two areas.
void FloodFillTest::doesNotLeakThroughACorner()
{
    QImage image = blank(4, 4, kWhite);
    // Black top-left 2 x 2 and bottom-right 2 x 2.
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1), QPoint(2, 2), QPoint(3, 2),
                           QPoint(2, 3), QPoint(3, 3)})
        image.setPixel(p, kBlack);
    QCOMPARE(floodFill(image, QPoint(0, 0), kBlack, kRed), qsizetype(4));
    QCOMPARE(image.pixel(2, 2), kBlack);
    QCOMPARE(image.pixel(1, 1), kRed);
}

// A click on a line with its own colour as the target: the line, joined
// through its corners side by side, takes the new colour whole; a line that
// only touches it diagonally does not.
void FloodFillTest::recoloursAWholeConnectedLine()
{
    QImage image = blank(50, 50);
    {
        QPainter painter(&image);
        painter.setPen(QPen(QColor(255, 255, 255), 1));
        painter.drawLine(5, 5, 40, 5);
        painter.drawLine(40, 5, 40, 40);
        painter.drawLine(40, 40, 10, 40);
    }
    image.setPixel(9, 41, kWhite);  // diagonal neighbour of the line's end
    const QImage before = image;
    const qsizetype n = floodFill(image, QPoint(40, 20), kWhite, kRed);
    QCOMPARE(n, qsizetype(36 + 35 + 30));
    QCOMPARE(image.pixel(9, 41), kWhite);
    QCOMPARE(image.pixel(5, 5), kRed);
    QCOMPARE(image.pixel(10, 40), kRed);
    QCOMPARE(countDifferent(before, image), int(n));
}

void FloodFillTest::changesNothing_data()
{
    QTest::addColumn<QPoint>("seed");
    QTest::addColumn<uint>("target");
    QTest::addColumn<uint>("fill");
    QTest::newRow("seedOnAnotherColour") << QPoint(10, 10) << uint(kBlack) << uint(kRed);
    QTest::newRow("fillIsTheTarget") << QPoint(2, 2) << uint(kBlack) << uint(kBlack);
    QTest::newRow("seedLeftOfThePicture") << QPoint(-1, 2) << uint(kBlack) << uint(kRed);
    QTest::newRow("seedBelowThePicture") << QPoint(2, 20) << uint(kBlack) << uint(kRed);
    // The same fill again: the area already has the fill colour.
    QTest::newRow("secondIdenticalFill") << QPoint(3, 3) << uint(kWhite) << uint(kWhite);
}

void FloodFillTest::changesNothing()
{
    QFETCH(QPoint, seed);
    QFETCH(uint, target);
    QFETCH(uint, fill);
    QImage image = blank(20, 20);
    image.setPixel(10, 10, kWhite);
    // A first fill; whatever the case, doing it again is a no-op.
    QImage once = image;
    floodFill(once, QPoint(3, 3), kBlack, kWhite);
    QImage again = once;
    QCOMPARE(floodFill(again, QPoint(3, 3), kBlack, kWhite), qsizetype(0));
    QCOMPARE(again, once);

    const QImage before = image;
    QCOMPARE(floodFill(image, seed, target, fill), qsizetype(0));
    QCOMPARE(image, before);
}

// The whole of a picture of one colour, corners included; the image of
// another pixel format is filled as well.
void FloodFillTest::fillsAWholePictureEdgeToEdge()
{
    QImage image(97, 31, QImage::Format_RGB888);
    image.fill(QColor(0, 0, 0));
    QCOMPARE(floodFill(image, QPoint(96, 30), kBlack, kRed), qsizetype(97 * 31));
    QCOMPARE(image.pixel(0, 0), kRed);
    QCOMPARE(image.pixel(96, 0), kRed);
    QCOMPARE(image.pixel(0, 30), kRed);
}

QTEST_MAIN(FloodFillTest)
#include "flood_fill_test.moc"
