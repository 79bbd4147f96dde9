// The preview strip of the appearance window and the chooser's line-type
// samples.

#include "picture/style_preview.h"

#include "picture/element_styles.h"
#include "pixel_probe.h"

#include <QtTest>

using namespace trovana;
using namespace trovana::testing;

// Draws into black bitmaps and then reads single pixels or counts them by colour.
// distinctAppearance gives each row a colour of its own, so a count belongs to one line only.
class StylePreviewTest : public QObject {
    Q_OBJECT

private slots:
    void everyRowHasItsLineAtItsHeight();
    void lineShowsTypeAndThickness();
    void lineTypeSamples();
};

// A row switched off still shows its line; between the lines is the
// background colour.
void StylePreviewTest::everyRowHasItsLineAtItsHeight()
{
    Appearance appearance = distinctAppearance();
    appearance.backgroundColour = QColor(10, 20, 30);
    // The loop below still expects this row's line, because the preview ignores the switch.
    appearance[Element::Axes].drawn = false;
    QImage strip = blackPicture(kPreviewWidth, kPreviewHeight);
    drawStylePreview(strip, appearance);
    for (int row = 1; row <= kElementCount; ++row) {
        // The lines are 52 pixels apart and the first is at 12, so row 2 is at 64 and row 3 at
        // 116.
        const int y = 52 * (row - 1) + 12;
        for (int x : {0, 40, 80})
            QCOMPARE(strip.pixelColor(x, y), rowColour(row));
        QCOMPARE(strip.pixelColor(40, y - 5), QColor(10, 20, 30));
        QCOMPARE(strip.pixelColor(40, y + 5), QColor(10, 20, 30));
    }
    // One full-width pixel row for each element: a gap, a second pixel of thickness or a stray
    // mark would change the total.
    QCOMPARE(countDrawn(strip, QColor(10, 20, 30)), kElementCount * kPreviewWidth);
}

void StylePreviewTest::lineShowsTypeAndThickness()
{
    Appearance appearance = distinctAppearance();
    appearance[Element::RootCircle].thickness = 5;
    appearance[Element::RootCircle].lineType = LineType::Dash;  // wide: drawn solid
    appearance[Element::Involute].lineType = LineType::Dot;
    QImage strip = blackPicture(kPreviewWidth, kPreviewHeight);
    drawStylePreview(strip, appearance);
    const int root = previewLineY(2);
    // Five pixels thick, solid; its round ends may leave a corner pixel.
    for (int dy = -2; dy <= 2; ++dy)
        QCOMPARE(countColour(strip.copy(3, root + dy, kPreviewWidth - 6, 1), rowColour(Element::RootCircle)),
                 kPreviewWidth - 6);
    QCOMPARE(countColour(strip.copy(0, root + 3, kPreviewWidth, 1), rowColour(Element::RootCircle)), 0);
    // Dots leave gaps, so the count is held between bounds instead of to an exact pattern. A
    // failure prints the count.
    const int lit = countColour(strip.copy(0, previewLineY(6), kPreviewWidth, 1), rowColour(Element::Involute));
    QVERIFY2(lit > 20 && lit < 60, qPrintable(QString::number(lit)));
}

void StylePreviewTest::lineTypeSamples()
{
    QImage box = blackPicture(120, 100);
    drawLineTypeSamples(box, QColor(0, 0, 128), QColor(255, 255, 0));
    // Counts the yellow pixels in the single pixel row y of the box.
    auto lit = [&](int y) { return countColour(box.copy(0, y, 120, 1), QColor(255, 255, 0)); };
    QCOMPARE(lit(15), 120);
    QVERIFY(lit(40) > 60 && lit(40) < 120);
    QVERIFY(lit(64) > 40 && lit(64) < 80);
    QVERIFY(lit(87) > 40 && lit(87) < 120);
    // The four rows account for everything that is not background, so each sample is one pixel
    // high and nothing lies between them.
    QCOMPARE(countDrawn(box, QColor(0, 0, 128)), lit(15) + lit(40) + lit(64) + lit(87));
}

QTEST_MAIN(StylePreviewTest)
#include "style_preview_test.moc"
