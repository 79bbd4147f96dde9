/*
 * Checks the table of drawing styles, one per picture element, and the function that turns a row
 * of it into a painter's pen and brush. The first test compares the table's values directly, while
 * the others call setElementPen on a painter over a small image and look at the pixels drawn or at
 * the painter's state. Each test builds its own Appearance and image, so nothing is shared and the
 * tests can run in any order.
 */
#include "picture/element_styles.h"

#include "pixel_probe.h"

#include <QPainter>
#include <QtTest>

using namespace trovana;
using trovana::testing::blackPicture;

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// its namesake, which then runs once per row.
class ElementStylesTest : public QObject {
    Q_OBJECT

private slots:
    void standardAppearance_data();
    void standardAppearance();
    void linePatternFollowsTypeAndThickness_data();
    void linePatternFollowsTypeAndThickness();
    void closedFiguresAreOutlinesInTheRowsColour();
    void rowOutsideTableLeavesPainterAlone_data();
    void rowOutsideTableLeavesPainterAlone();
};

void ElementStylesTest::standardAppearance_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("lineType");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<bool>("drawn");
    const QColor blue(0, 0, 255), white(255, 255, 255), grey(128, 128, 128), red(255, 0, 0), yellow(255, 255, 0);
    const int solid = int(LineType::Solid), dash = int(LineType::Dash), dashDot = int(LineType::DashDot);
    QTest::newRow("baseCircle") << 1 << "Base circle" << blue << solid << 1 << true;
    QTest::newRow("rootCircle") << 2 << "Root circle" << white << solid << 1 << false;
    QTest::newRow("referenceCircle") << 3 << "Reference circle" << grey << dashDot << 1 << true;
    QTest::newRow("pitchCircle") << 4 << "Pitch circle" << red << solid << 1 << true;
    QTest::newRow("tipCircle") << 5 << "Tip circle" << grey << solid << 1 << true;
    QTest::newRow("involute") << 6 << "Involute" << white << solid << 1 << true;
    QTest::newRow("rootRounding") << 7 << "Root rounding" << white << solid << 1 << true;
    QTest::newRow("meshingLine") << 8 << "Meshing line" << yellow << solid << 1 << true;
    QTest::newRow("axes") << 9 << "Axes" << white << dash << 1 << true;
    QTest::newRow("involuteBeginning") << 10 << "Involute beginning" << white << solid << 1 << true;
    QTest::newRow("rootRoundingBeginning") << 11 << "Root rounding beginning" << white << solid << 1 << true;
}

// Every row of the standard appearance, which is also the appearance at
// start, with its caption; "Standard appearance" brings it back, with the
// black background and the aqua zone of contact, after any change.
void ElementStylesTest::standardAppearance()
{
    QFETCH(int, row);
    QFETCH(QString, caption);
    QFETCH(QColor, colour);
    QFETCH(int, lineType);
    QFETCH(int, thickness);
    QFETCH(bool, drawn);

    Appearance changed;
    // Every field gets a value that differs from the standard one, the drawn flag by negation, so
    // a field that setStandard left alone would fail the comparison below.
    for (ElementStyle& style : changed.elementStyles)
        style = {QColor(1, 2, 3), LineType::Dot, 7, !style.drawn};
    changed.backgroundColour = QColor(9, 9, 9);
    changed.zoneColour = QColor(8, 8, 8);
    changed.setStandard();

    const Appearance atStart;
    // The cast gives both list entries the same pointer type; without it the element type of the
    // braced list could not be deduced.
    for (const Appearance* appearance : {&atStart, static_cast<const Appearance*>(&changed)}) {
        const ElementStyle& style = appearance->elementStyles[row];
        QCOMPARE(style.colour, colour);
        QCOMPARE(int(style.lineType), lineType);
        QCOMPARE(style.thickness, thickness);
        QCOMPARE(style.drawn, drawn);
        QCOMPARE(appearance->backgroundColour, QColor(0, 0, 0));
        QCOMPARE(appearance->zoneColour, QColor(0, 255, 255));
    }
    QCOMPARE(QString::fromUtf8(elementCaption(row)), caption);
}

void ElementStylesTest::linePatternFollowsTypeAndThickness_data()
{
    QTest::addColumn<int>("lineType");
    QTest::addColumn<int>("thickness");
    QTest::addColumn<bool>("solid");
    QTest::newRow("solid1") << int(LineType::Solid) << 1 << true;
    QTest::newRow("dash1") << int(LineType::Dash) << 1 << false;
    QTest::newRow("dot1") << int(LineType::Dot) << 1 << false;
    QTest::newRow("dashDot1") << int(LineType::DashDot) << 1 << false;
    QTest::newRow("dash2") << int(LineType::Dash) << 2 << true;
    QTest::newRow("dot3") << int(LineType::Dot) << 3 << true;
    QTest::newRow("dashDot24") << int(LineType::DashDot) << 24 << true;
}

// A pen wider than one pixel draws solid whatever its line type; a thin
// one leaves the gaps of its pattern.
void ElementStylesTest::linePatternFollowsTypeAndThickness()
{
    QFETCH(int, lineType);
    QFETCH(int, thickness);
    QFETCH(bool, solid);

    Appearance appearance;
    ElementStyle& style = appearance[Element::Axes];
    style.colour = QColor(0, 255, 0);
    style.lineType = static_cast<LineType>(lineType);
    style.thickness = thickness;

    // Tall enough for the widest pen of the table: 24 pixels about row 30 stay within the 60 rows.
    QImage image = blackPicture(300, 60);
    {
        // The inner block destroys the painter, which ends the painting before the pixels are
        // read.
        QPainter painter(&image);
        setElementPen(painter, appearance, Element::Axes);
        painter.drawLine(10, 30, 289, 30);
    }
    // Both end points belong to the line, so an unbroken one lights 289 - 10 + 1 = 280 pixels.
    // Only exact matches of the colour count, which works because the painter does not antialias
    // by default.
    int lit = 0;
    for (int x = 10; x <= 289; ++x)
        lit += image.pixelColor(x, 30) == style.colour;
    // A pattern needs both bounds: above 40 shows that the line was drawn at all, below 260 that
    // it has gaps.
    if (solid)
        QCOMPARE(lit, 280);
    else
        QVERIFY2(lit > 40 && lit < 260, qPrintable(QString("%1 of 280 pixels lit").arg(lit)));
    // A pen 3 wide covers rows 29 to 31. One 2 wide has no middle row and may widen to either
    // side, so row 31 is not checked for it.
    if (thickness > 2)
        QCOMPARE(image.pixelColor(150, 31), style.colour);
}

void ElementStylesTest::closedFiguresAreOutlinesInTheRowsColour()
{
    Appearance appearance;
    // Unlike the picture's black, so that an inside filled with the background colour would show
    // up as well as one filled with the row's blue.
    appearance.backgroundColour = QColor(10, 20, 30);
    QImage image = blackPicture(100, 100);
    {
        QPainter painter(&image);
        setElementPen(painter, appearance, Element::BaseCircle);
        painter.drawEllipse(QPoint(50, 50), 30, 30);
        painter.drawRect(5, 5, 10, 10);
    }
    // The ellipse reaches x = 50 + 30 = 80 and the rectangle's left side is x = 5; the two points
    // after these lie inside the figures.
    QCOMPARE(image.pixelColor(80, 50), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(5, 10), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(50, 50), QColor(0, 0, 0));
    QCOMPARE(image.pixelColor(10, 10), QColor(0, 0, 0));
}

void ElementStylesTest::rowOutsideTableLeavesPainterAlone_data()
{
    QTest::addColumn<int>("row");
    // Rows run from 1 to 11, so 0 and 12 are the nearest values outside on either side.
    QTest::newRow("zero") << 0;
    QTest::newRow("twelve") << 12;
    QTest::newRow("negative") << -1;
}

void ElementStylesTest::rowOutsideTableLeavesPainterAlone()
{
    QFETCH(int, row);
    const Appearance appearance;
    QImage image = blackPicture(10, 10);
    QPainter painter(&image);
    // Pen and brush both differ from a new painter's defaults, so a reset to those would be
    // noticed too.
    const QPen pen(QColor(1, 2, 3), 5, Qt::DotLine);
    const QBrush brush(QColor(4, 5, 6), Qt::SolidPattern);
    painter.setPen(pen);
    painter.setBrush(brush);
    setElementPen(painter, appearance, row);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
}

QTEST_MAIN(ElementStylesTest)
#include "element_styles_test.moc"
