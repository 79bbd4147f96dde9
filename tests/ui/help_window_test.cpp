/*
 * Checks the help window's text, font and closing by Esc, and the pixels of the cross hair cursor.
 * Each test makes its own window or cursor on the stack, so they share no state and can run in any
 * order.
 */
#include "ui/cross_cursor.h"
#include "ui/help_window.h"

#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

using namespace trovana;

class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheImagingRulesInAFixedPitchFont()
    {
        HelpWindow help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
        QCOMPARE(help.objectName(), QStringLiteral("TForm2"));
        QCOMPARE(help.findChild<QLabel*>("Label1")->text(), QStringLiteral("Imaging rules"));
        auto* memo = help.findChild<QPlainTextEdit*>("Memo1");
        QVERIFY(memo->isReadOnly());
        // QFontInfo tells about the font actually found on the system, while QFont would only
        // repeat what was asked for.
        QVERIFY(QFontInfo(memo->font()).fixedPitch());
        const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
        // The checks below go by line index, so a line added to or taken from the text shifts
        // those after it.
        QCOMPARE(lines.size(), 34);
        // How the diagram takes the keys comes first.
        QCOMPARE(lines[0], QStringLiteral("Click the diagram or press Zoom,"));
        QCOMPARE(lines[1], QStringLiteral("then the keys below move it."));
        QCOMPARE(lines[2], QStringLiteral("Diagram lost     - Home"));
        QCOMPARE(lines[4], QStringLiteral("Diagram moving   - arrows,mouse"));
        QCOMPARE(lines[10], QStringLiteral("Rotation step    - Omega [°]"));
        QCOMPARE(lines[13], QString());
        QCOMPARE(lines[15], QStringLiteral("for fillet np      - Fillet pts"));
        QCOMPARE(lines[30], QStringLiteral("window."));
        QCOMPARE(lines[32], QStringLiteral("F1 - the help book on the diagram"));
        QCOMPARE(lines.last(), QStringLiteral(" "));
        QVERIFY(!help.isModal());
    }

    void escapeClosesIt()
    {
        HelpWindow help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QTest::keyClick(&help, Qt::Key_Escape);
        QVERIFY(!help.isVisible());
    }

    void crossHairIsAThinWhiteCrossWithItsHotSpotAtTheCrossing()
    {
        const QCursor cursor = crossHairCursor();
        QCOMPARE(cursor.hotSpot(), QPoint(10, 10));
        const QImage image = cursor.pixmap().toImage();
        QCOMPARE(image.size(), QSize(20, 20));
        QCOMPARE(image.pixelColor(10, 0), QColor(Qt::white));
        QCOMPARE(image.pixelColor(0, 10), QColor(Qt::white));
        QCOMPARE(image.pixelColor(10, 19), QColor(Qt::white));
        // Points off both arms must be transparent. (11, 12) lies right beside the upright arm in
        // column 10, so a thicker line would show there.
        QCOMPARE(image.pixelColor(3, 3).alpha(), 0);
        QCOMPARE(image.pixelColor(11, 12).alpha(), 0);
    }
};

QTEST_MAIN(HelpWindowTest)
#include "help_window_test.moc"
