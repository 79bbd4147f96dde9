#include "ui/paint_box.h"

#include <QPainter>
#include <QtTest>

using namespace trovana;

class PaintBoxTest : public QObject {
    Q_OBJECT

private slots:
    void bitmapHasTheBoxSizeAndReachesTheScreen_data();
    void bitmapHasTheBoxSizeAndReachesTheScreen();
};

void PaintBoxTest::bitmapHasTheBoxSizeAndReachesTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("atStart") << QSize(662, 545);
    QTest::newRow("enlarged") << QSize(1200, 700);
    QTest::newRow("small") << QSize(40, 30);
}

// Every paint composes the picture once into a bitmap of exactly the box's
// size, and the box shows that bitmap as it is.
void PaintBoxTest::bitmapHasTheBoxSizeAndReachesTheScreen()
{
    QFETCH(QSize, size);
    PaintBox box;
    box.resize(662, 545);
    box.resize(size);
    int compositions = 0;
    QSize composedSize;
    box.setComposer([&](QImage& bitmap) {
        ++compositions;
        composedSize = bitmap.size();
        bitmap.fill(QColor(0, 0, 255));
        QPainter painter(&bitmap);
        painter.fillRect(0, 0, 10, 10, QColor(255, 0, 0));
    });
    const QImage shown = box.grab().toImage();
    QCOMPARE(compositions, 1);
    QCOMPARE(composedSize, size);
    QCOMPARE(box.bitmap().size(), size);
    QCOMPARE(shown.size(), size);
    QCOMPARE(shown.pixelColor(5, 5), QColor(255, 0, 0));
    QCOMPARE(shown.pixelColor(size.width() - 1, size.height() - 1), QColor(0, 0, 255));
    QCOMPARE(box.renderPicture().size(), size);
    QCOMPARE(compositions, 2);
    // Text sized in points is sized for the screen the box is on.
    QCOMPARE(box.bitmap().logicalDpiX(), box.logicalDpiX());
    QVERIFY(box.testAttribute(Qt::WA_OpaquePaintEvent));
}

QTEST_MAIN(PaintBoxTest)
#include "paint_box_test.moc"
