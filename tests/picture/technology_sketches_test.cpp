#include "picture/technology_sketches.h"

#include <QtTest>

using namespace trovana;

// The pixels of each sketch where its layout puts the material, the tool,
// the slice ground off and the room the thinning leaves.
class TechnologySketchesTest : public QObject {
    Q_OBJECT

private slots:
    void bothHaveTheSizeOfTheirPlaceInTheDialog()
    {
        QCOMPARE(widenedCutterSketch().size(), QSize(98, 166));
        QCOMPARE(regrindingSketch().size(), QSize(98, 166));
    }

    // The widened cutter thins the whole outline: beside the start of the
    // fillet, where the tooth as cut had material, there is none.
    void aWidenedCutterThinsTheFilletToo()
    {
        const QImage image = widenedCutterSketch();
        const sketch::ToothLayout& t = sketch::kCutterTooth;
        QCOMPARE(image.pixelColor(t.centreX, (t.tipY + t.formY) / 2), sketch::kMaterial);
        QCOMPARE(image.pixelColor(t.centreX + t.formHalf - 2, t.formY - 2), sketch::kBackground);
        QCOMPARE(image.pixelColor(t.centreX - t.formHalf + 2, t.formY + 2), sketch::kBackground);
        QCOMPARE(image.pixelColor(t.centreX, t.rootY + 4), sketch::kMaterial);
        // The cutter above: its tooth reaches out beyond its outline as cut.
        QCOMPARE(image.pixelColor(49 + 17, 26), sketch::kTool);
        QCOMPARE(image.pixelColor(49 - 17, 26), sketch::kTool);
        QCOMPARE(image.pixelColor(49, 40), sketch::kTool);
    }

    // Regrinding takes a slice off the involute only: the fillet keeps its
    // material, and the slice shows where the involute was.
    void regrindingLeavesTheFilletAsCut()
    {
        const QImage image = regrindingSketch();
        const sketch::ToothLayout& t = sketch::kReground;
        QCOMPARE(image.pixelColor(t.centreX, (t.tipY + t.formY) / 2), sketch::kMaterial);
        QCOMPARE(image.pixelColor(t.centreX - t.formHalf + t.involuteInset / 2, t.formY - 3), sketch::kGroundOff);
        QCOMPARE(image.pixelColor(t.centreX + t.formHalf - t.involuteInset / 2, t.formY - 3), sketch::kGroundOff);
        QCOMPARE(image.pixelColor(t.centreX - t.formHalf + 2, t.formY + 2), sketch::kMaterial);
        QCOMPARE(image.pixelColor(t.centreX + t.formHalf - 2, t.formY + 2), sketch::kMaterial);
        QCOMPARE(image.pixelColor(t.centreX - t.rootHalf - 4, t.rootY - 4), sketch::kBackground);
    }
};

QTEST_MAIN(TechnologySketchesTest)
#include "technology_sketches_test.moc"
