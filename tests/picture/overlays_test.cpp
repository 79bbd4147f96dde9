/*
 * Checks the window-zoom frame, the rule and the choice between them by painting on black images
 * and then looking at single pixels and pixel counts. The first two tests call the drawing
 * functions directly, while the last goes through drawOverlays with the modes set. Expected
 * positions follow from the rubber band's corners, except for the rule's text box, which is looked
 * for at (10, 10). Painting has to end before the image is read, so each painter is closed or goes
 * out of scope first.
 */
#include "picture/overlays.h"

#include "pixel_probe.h"

#include <QPainter>
#include <QtTest>

using namespace trovana;
using namespace trovana::testing;

namespace {

const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kAqua(0, 255, 255);

// Both ends count, so 20 to 220 looks at 201 pixels. Only an exact colour match adds one.
int countOnRow(const QImage& image, int y, int x1, int x2, const QColor& colour)
{
    int n = 0;
    for (int x = x1; x <= x2; ++x)
        n += image.pixelColor(x, y) == colour;
    return n;
}

}  // namespace

class OverlaysTest : public QObject {
    Q_OBJECT

private slots:
    void windowFrameOutlinesTheBand_data();
    void windowFrameOutlinesTheBand();
    void ruleDrawsLineAndTextAndRestoresPainter();
    void overlaysFollowTheirModes_data();
    void overlaysFollowTheirModes();
};

// Both rows describe the same rectangle, so the fixed coordinates in the test hold only if the
// direction of the drag makes no difference.
void OverlaysTest::windowFrameOutlinesTheBand_data()
{
    QTest::addColumn<RubberBand>("band");
    QTest::newRow("draggedDownRight") << RubberBand{20, 30, 220, 130};
    QTest::newRow("draggedUpLeft") << RubberBand{220, 130, 20, 30};
}

void OverlaysTest::windowFrameOutlinesTheBand()
{
    QFETCH(RubberBand, band);
    QImage image = blackPicture(300, 200);
    {
        QPainter painter(&image);
        drawWindowFrame(painter, band);
    }
    // Dash-dot: half of each edge is white, in dashes and dots; inside stays black.
    const int top = countOnRow(image, 30, 20, 220, kWhite);
    const int bottom = countOnRow(image, 130, 20, 220, kWhite);
    // Of 201 pixels, a solid line would give 201 and a missing one 0; both fall outside the
    // bounds.
    QVERIFY2(top > 60 && top < 180, qPrintable(QString::number(top)));
    QVERIFY2(bottom > 60 && bottom < 180, qPrintable(QString::number(bottom)));
    int left = 0;
    for (int y = 30; y <= 130; ++y)
        left += image.pixelColor(20, y) == kWhite;
    QVERIFY(left > 30 && left < 95);
    // Covers x 22 to 218 and y 32 to 128, which leaves one pixel of slack inside the frame.
    QCOMPARE(countDrawn(image.copy(22, 32, 197, 97), kBlack), 0);
    QCOMPARE(countDrawn(image.copy(0, 0, 300, 29), kBlack), 0);
}

void OverlaysTest::ruleDrawsLineAndTextAndRestoresPainter()
{
    QImage image = blackPicture(300, 300);
    QPainter painter(&image);
    // Pen, brush and font are all unusual, so a default left behind by drawRule would show.
    const QPen pen(QColor(1, 2, 3), 4, Qt::DotLine);
    const QBrush brush(QColor(4, 5, 6), Qt::Dense4Pattern);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(7);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setFont(font);
    drawRule(painter, RubberBand{60, 150, 260, 250}, QStringLiteral(" 12.345 mm "));
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    QCOMPARE(painter.font(), font);
    painter.end();

    // A 2-pixel aqua line from the first corner to the second.
    for (double t : {0.1, 0.5, 0.9}) {
        // For t = 0.5 this is (160, 200), the middle of the band.
        const QPoint at(60 + int(200 * t), 150 + int(100 * t));
        QVERIFY(hasColourNear(image, at, kAqua));
    }
    // The line passes x = 100 at y = 170, well below this point.
    QCOMPARE(image.pixelColor(100, 100), kBlack);
    // The text box starts at (10, 10): white with black letters in it.
    QCOMPARE(image.pixelColor(10, 10), kWhite);
    QCOMPARE(image.pixelColor(9, 9), kBlack);
    const QImage box = image.copy(10, 10, 60, 12);
    QVERIFY(countColour(box, kWhite) > 200);
    QVERIFY(countDrawn(box, kWhite) > 20);
}

void OverlaysTest::overlaysFollowTheirModes_data()
{
    QTest::addColumn<bool>("windowZoom");
    QTest::addColumn<bool>("rule");
    QTest::newRow("none") << false << false;
    QTest::newRow("windowZoom") << true << false;
    QTest::newRow("rule") << false << true;
}

void OverlaysTest::overlaysFollowTheirModes()
{
    QFETCH(bool, windowZoom);
    QFETCH(bool, rule);
    Overlays overlays;
    overlays.windowZoom = windowZoom;
    overlays.rule = rule;
    // Both overlays get the same band, so only the mode flags can decide what appears.
    overlays.rubberBand = RubberBand{150, 150, 250, 250};
    QImage image = blackPicture(300, 300);
    {
        QPainter painter(&image);
        drawOverlays(painter, overlays);
    }
    QCOMPARE(countColour(image, kAqua) > 0, rule);
    QCOMPARE(image.pixelColor(10, 10) == kWhite, rule);
    // Row 150 is the band's top edge, 101 pixels long; the rule only starts there, in aqua, and
    // adds no white.
    QCOMPARE(countOnRow(image, 150, 150, 250, kWhite) > 50, windowZoom);
    if (!windowZoom && !rule)
        QCOMPARE(countDrawn(image, kBlack), 0);
}

QTEST_MAIN(OverlaysTest)
#include "overlays_test.moc"
