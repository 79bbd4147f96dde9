/*
 * Checks the backlash help window on a real, shown widget: its names, its text, its size and how
 * it closes. The expected text stands in a table, which the first test compares with the memo
 * entry by entry after checking that both have the same length. The second test closes the window
 * with Escape, once through the memo and once through the window itself. Each test builds its own
 * window on the stack, so nothing carries over from one to the other.
 */
#include "ui/backlash_help_window.h"

#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QtTest>

using namespace trovana;

namespace {

// The text a designer reads, line by line; "" marks an empty line.
const char* const kExpectedLines[] = {
    "In this window it is possible to choose the method using which",
    "the demanded backlash will be created.",
    "There are three possible ways -",
    "",
    "1)   Direct input of backlash - teeth weakening",
    "2)   Backlash by an extra Addendum Modification Coefficient (AMC)",
    "3)   Backlash by wheels shifting",
    "",
    "1) Direct input of backlash - after this method is chosen there is necessary",
    "   to decide by which way will be weakening of teeth done. Meshing parameters",
    "   are not changing. When backlash is created using regrinding (after previous",
    "   manufacturing) gears with protuberance or chamfered tips, meshing parameters",
    "   will be changed (involute is lenghtened). The notch will appear at the root",
    "   (it need not create for protuberance gear).",
    "   Three possible ways are available -",
    "",
    "   a) weaken both wheels same - engaged backlash will be created by teeth weakening",
    "      of both pinion and wheel in this case half-and-half.",
    "   b) weaken only pinion - whole backlash will be created by teeth weakening of",
    "      the pinion only.",
    "   c) weaken only wheel - whole backlash will be created by teeth weakening of",
    "      the wheel only.",
    "",
    "2) Backlash by extra AMC - the internal calculation is doing in this case. This",
    "   calculation solves a relation between the necessary AMC xsuma and the",
    "   backlash jn. These both inputs are possible arbitrarily changed. The size of",
    "   the AMC xsuma for gearing with backlash is of course smaller then for zero",
    "   backlash gearing. It is important that original zero backlash parameters like",
    "   the working transverse pressure angle alfawt and the working centre distance 'a'",
    "   are not changing.",
    "",
    "3) Backlash by wheels shifting - the internal calculation is making too in this",
    "   case. This calculation solves a relation between the new working centre distance.",
    "   (after shifting) and demanded backlash jn. These both inputs are possible",
    "   arbitrarily changed. Original value of 'a' and alfawt will grow up of course.",
    "   The original zero backlash working centre distance is showed in the upper right",
    "   corner of the window.",
    "",
    "Note - when methods 2) or 3) are using, tip clearances caP1,2 will grow up.",
    "       So there is a possibility for the next useful increasing of gearing",
    "       tip diameters (with regard to the used tool).",
    "       When method 2) or 3) is chosen the sum of AMC is constant and single",
    "       AMC x1 or x2 will be calculated to this sum when one is changed.",
    "       This situation is marked with the green strip beside x1 and x2 inputs.",
    "",
    "",
};

}  // namespace

class BacklashHelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void explainsTheMethodsLineByLine()
    {
        BacklashHelpWindow help;
        help.show();
        // show() only asks for the window; the window system maps it later, so the checks wait
        // until it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QCOMPARE(help.objectName(), QStringLiteral("TForm7"));
        QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
        QCOMPARE(help.findChild<QLabel*>("Label1")->text(), QStringLiteral("Backlash input"));
        QVERIFY(help.findChild<QLabel*>("Label1")->font().bold());
        auto* memo = help.findChild<QPlainTextEdit*>("Memo1");
        QVERIFY(memo->isReadOnly());
        // QFontInfo describes the font really in use, while QFont would only repeat what was asked
        // for. The indented lines of the text line up only in a fixed pitch.
        QVERIFY(QFontInfo(memo->font()).fixedPitch());
        // A block is a paragraph, not a wrapped row: 45 line breaks make 46 blocks, the two empty
        // lines at the end included.
        QCOMPARE(memo->document()->blockCount(), 46);
        const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
        // Keeps the loop inside the table: QCOMPARE leaves the test on a mismatch, so k stays
        // below 46.
        QCOMPARE(lines.size(), 46);
        for (int k = 0; k < lines.size(); ++k)
            QCOMPARE(lines[k], QString::fromUtf8(kExpectedLines[k]));
        QCOMPARE(help.size(), QSize(697, 624));
        QVERIFY(!help.isModal());
    }

    void escapeClosesItWhereverTheFocusIs()
    {
        BacklashHelpWindow help;
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        auto* memo = help.findChild<QPlainTextEdit*>("Memo1");
        memo->setFocus();
        // With the focus in the memo, the key reaches the memo first and has to get past it to
        // close the window.
        QTest::keyClick(memo, Qt::Key_Escape);
        QVERIFY(!help.isVisible());

        // Closing has to hide the window without deleting it: the object is on the stack and is
        // shown a second time here.
        help.show();
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        QTest::keyClick(&help, Qt::Key_Escape);
        QVERIFY(!help.isVisible());
    }
};

QTEST_MAIN(BacklashHelpWindowTest)
#include "backlash_help_window_test.moc"
