// The picture as a 4-bit BMP, read back byte by byte and by Qt's reader.

#include "picture/bmp16_writer.h"

#include "forms/appearance_styles.h"
#include "sample_picture.h"

#include <QBuffer>
#include <QtTest>

#include <cstdint>

using namespace trovana;
using namespace trovana::testing;

namespace {

// Reads four bytes from offset at, lowest byte first. Each goes through uchar because a plain char
// may be signed, and a byte of 0x80 or more would then smear ones over the higher bits. Width 662
// is stored as 96 02 00 00: 0x96 + 0x200 = 662.
std::uint32_t u32(const QByteArray& b, int at)
{
    return std::uint32_t(uchar(b[at])) | std::uint32_t(uchar(b[at + 1])) << 8 | std::uint32_t(uchar(b[at + 2])) << 16 |
           std::uint32_t(uchar(b[at + 3])) << 24;
}
std::uint16_t u16(const QByteArray& b, int at)
{
    return std::uint16_t(uchar(b[at]) | uchar(b[at + 1]) << 8);
}

// Encodes into memory, so the tests can index the bytes by file offset. A true result from
// writeBmp16 counts as failure, and qFatal then ends the run before a partial file is compared.
QByteArray encode(const QImage& picture)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (writeBmp16(picture, buffer))
        qFatal("the BMP was not written");
    return buffer.data();
}

// Squared distance in RGB; the root is left out because only the order of distances matters. The
// largest value, 3 * 255 * 255 = 195075, fits an int.
int squaredDistance(QRgb a, QRgb b)
{
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    return dr * dr + dg * dg + db * db;
}

}  // namespace

class Bmp16WriterTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot first, then runs the test of the same name once for each row.
    void headerSaysFourBitsAndTheStandardPalette_data();
    void headerSaysFourBitsAndTheStandardPalette();
    void everyPixelIsTheNearestPaletteColour();
};

void Bmp16WriterTest::headerSaysFourBitsAndTheStandardPalette_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("paintBox") << QSize(662, 545);
    // Rows of 1, 4 and 5 bytes before their padding to 4.
    QTest::newRow("onePixel") << QSize(1, 1);
    QTest::newRow("eightWide") << QSize(8, 3);
    QTest::newRow("nineWide") << QSize(9, 2);
}

void Bmp16WriterTest::headerSaysFourBitsAndTheStandardPalette()
{
    QFETCH(QSize, size);
    const QByteArray b = encode(samplePicture(size.width(), size.height()));
    // Two pixels to a byte, rounded up to whole groups of 4 bytes: width 9 needs 5 bytes and takes
    // 8, width 662 needs 331 and takes 332.
    const std::uint32_t rowBytes = ((std::uint32_t(size.width()) + 7) / 8) * 4;
    QCOMPARE(b.left(2), QByteArray("BM"));
    QCOMPARE(u32(b, 2), std::uint32_t(b.size()));
    QCOMPARE(u32(b, 10), std::uint32_t(14 + 40 + 64));
    QCOMPARE(u32(b, 14), std::uint32_t(40));
    QCOMPARE(u32(b, 18), std::uint32_t(size.width()));
    QCOMPARE(u32(b, 22), std::uint32_t(size.height()));
    QCOMPARE(u16(b, 26), std::uint16_t(1));
    QCOMPARE(u16(b, 28), std::uint16_t(4));
    QCOMPARE(u32(b, 30), std::uint32_t(0));
    QCOMPARE(u32(b, 34), rowBytes * std::uint32_t(size.height()));
    QCOMPARE(u32(b, 46), std::uint32_t(16));
    // Nothing may follow the pixel rows: the 1 x 1 picture takes 118 + 4 = 122 bytes.
    QCOMPARE(std::uint32_t(b.size()), 14 + 40 + 64 + rowBytes * std::uint32_t(size.height()));
    for (int i = 0; i < 16; ++i) {
        const Rgb c = standardColours()[i];
        // The palette follows the 14 + 40 header bytes, four bytes an entry with blue first; entry
        // 15 starts at 114, so the pixels begin at 118.
        const int at = 54 + 4 * i;
        QCOMPARE(int(uchar(b[at])), c.blue);
        QCOMPARE(int(uchar(b[at + 1])), c.green);
        QCOMPARE(int(uchar(b[at + 2])), c.red);
    }
}

// Read back as the bytes say (rows bottom up, high nibble first) and by
// Qt: each pixel is a palette colour that no other entry beats for the
// pixel of the picture.
void Bmp16WriterTest::everyPixelIsTheNearestPaletteColour()
{
    const QImage picture = samplePicture(203, 97);
    const QByteArray b = encode(picture);
    QImage read;
    QVERIFY(read.loadFromData(b, "BMP"));
    QCOMPARE(read.size(), picture.size());
    const int rowBytes = ((picture.width() + 7) / 8) * 4;
    int offPalette = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            // Picture row 0 is the last one stored, hence the flipped y.
            const uchar byte = uchar(b[118 + (picture.height() - 1 - y) * rowBytes + x / 2]);
            const int index = x % 2 == 0 ? byte >> 4 : byte & 0x0f;
            const Rgb c = standardColours()[index];
            const QRgb written = qRgb(c.red, c.green, c.blue);
            // Alpha is forced to opaque because qRgb sets it so.
            QCOMPARE(read.pixel(x, y) | 0xff000000u, written);
            const QRgb original = picture.pixel(x, y);
            offPalette += !standardColourIndex({qRed(original), qGreen(original), qBlue(original)}).has_value();
            // Ties pass, so the writer may pick either of two equally near colours.
            for (const Rgb& other : standardColours())
                QVERIFY(squaredDistance(original, written) <= squaredDistance(original, qRgb(other.red, other.green, other.blue)));
        }
    // The band of odd colours was there to be reduced.
    QVERIFY(offPalette > 1000);
}

QTEST_MAIN(Bmp16WriterTest)
#include "bmp16_writer_test.moc"
