#include "picture/gear_picture.h"

#include "model/gear_pair_state.h"
#include "picture/view_state.h"
#include "pixel_probe.h"
#include "recomputed_pair.h"
#include "support/recording_reporter.h"

#include <QtTest>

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
    void colouringModeKeepsThePicture();
};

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
    const ViewState view = initialView(s, 662, 545);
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

// A fault met while composing is shown after the paint, not inside it, and
// only once while every repaint meets it again.
void GearPictureTest::faultIsReportedOnceAfterThePaint()
{
    GearPairState s = recomputedPair();
    const GearPairState sound = s;
    s.dFf1 = s.db1 / 2;  // no involute inside the base circle
    RecordingReporter reporter;
    ToothProfile profile;
    GearPicture picture(s, profile, reporter);
    QImage bitmap = blackPicture(662, 545);
    const ViewState view = initialView(s, 662, 545);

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
    s.dFf1 = s.db1 / 2;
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
    const ViewState view = initialView(s, 662, 545);
    picture.paint(bitmap, view, 0);
    bitmap.setPixelColor(5, 500, QColor(1, 2, 3));  // as a flood fill would
    const QImage before = bitmap;

    picture.setColouringMode(true);
    s.pinionPosition += 0.5;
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
