// The picture as a progressive JPEG, read back with the JPEG library.

#include "picture/jpeg_writer.h"

#include "sample_picture.h"
#include "support/filling_disk.h"

#include <QBuffer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

using namespace trovana;
using namespace trovana::testing;

namespace {

// The flag and the pixels that decode() takes from one JPEG; the image is always in Format_RGB888,
// whatever format was encoded.
struct Decoded {
    bool progressive = false;
    QImage image;
};

// Decodes the whole stream in memory with the library's standard error handler. That handler
// prints its message and exits the process on a fatal error, so unreadable bytes end the test
// program instead of failing one check.
Decoded decode(const QByteArray& bytes)
{
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    // The handler must be in place before jpeg_create_decompress, which already reports its own
    // errors through it.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    // The library reads straight from this memory and makes no copy, so bytes must stay alive and
    // unchanged until decoding ends.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    Decoded d;
    d.progressive = cinfo.progressive_mode;
    // Set between the two calls on purpose: jpeg_read_header chooses a default colour space and
    // jpeg_start_decompress fixes the choice. JCS_RGB gives three bytes per pixel in the order
    // Format_RGB888 expects.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // output_width and output_height are final only after jpeg_start_decompress.
    d.image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    // jpeg_read_scanlines advances output_scanline itself, so the loop needs no counter.
    while (cinfo.output_scanline < cinfo.output_height) {
        // QImage pads rows to four bytes: at 662 pixels a row holds 1986 bytes but takes 1988, so
        // each address comes from scanLine.
        JSAMPROW row = d.image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return d;
}

// Returns the encoded bytes for quality 1 to 100 or beyond. It returns a value, so it cannot use
// QVERIFY; a failed write stops the run through qFatal.
QByteArray encode(const QImage& picture, int quality)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const auto failure = writeProgressiveJpeg(picture, quality, buffer);
    if (failure)
        qFatal("%s", qPrintable(*failure));
    return buffer.data();
}

// Mean of |difference| over all channels of all pixels.
double meanError(const QImage& a, const QImage& b)
{
    // b must be at least as large as a, and a must not be empty, or the division at the end is 0 /
    // 0.
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // pixel() converts to QRgb from either image's own format, so an RGB888 result can be
            // compared with a picture stored differently.
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // One pixel off by 3 in a single channel gives 3 / 3 = 1.0.
    return sum / (3.0 * a.width() * a.height());
}

}  // namespace

class JpegWriterTest : public QObject {
    Q_OBJECT

private slots:
    void isProgressiveOfThePicturesSize();
    void decodesCloseToThePicture();
    void lowerQualityGivesASmallerFile();
    void refusedWriteIsReported();
    void pictureThatNoJpegCanHoldWritesNothing_data();
    void pictureThatNoJpegCanHoldWritesNothing();
};

// The frame is a progressive one (SOF2, marker FF C2), no baseline frame.
void JpegWriterTest::isProgressiveOfThePicturesSize()
{
    const QImage picture = samplePicture(662, 545);
    const QByteArray bytes = encode(picture, 100);
    QVERIFY(bytes.startsWith("\xff\xd8"));
    // Within compressed picture data a byte FF is followed by a stuffed 00, so picture content
    // cannot produce these marker pairs by chance.
    QVERIFY(bytes.contains(QByteArray("\xff\xc2", 2)));
    QVERIFY(!bytes.contains(QByteArray("\xff\xc0", 2)));
    const Decoded d = decode(bytes);
    QVERIFY(d.progressive);
    QCOMPARE(d.image.size(), QSize(662, 545));
}

void JpegWriterTest::decodesCloseToThePicture()
{
    const QImage picture = samplePicture();
    const double best = meanError(decode(encode(picture, 100)).image, picture);
    const double worst = meanError(decode(encode(picture, 1)).image, picture);
    QVERIFY2(best < 1.5, qPrintable(QString::number(best)));
    // Fails if the quality were ignored, since both errors would then be equal.
    QVERIFY2(worst > 2 * best, qPrintable(QString("%1 %2").arg(worst).arg(best)));
}

void JpegWriterTest::lowerQualityGivesASmallerFile()
{
    const QImage picture = samplePicture();
    const qsizetype q1 = encode(picture, 1).size();
    const qsizetype q50 = encode(picture, 50).size();
    const qsizetype q100 = encode(picture, 100).size();
    QVERIFY2(q1 < q50 && q50 < q100, qPrintable(QString("%1 %2 %3").arg(q1).arg(q50).arg(q100)));
    // Out of range, the quality is held to 1..100.
    QCOMPARE(encode(picture, 0).size(), q1);
    QCOMPARE(encode(picture, 500).size(), q100);
}

void JpegWriterTest::refusedWriteIsReported()
{
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    // The device takes 20000 bytes, fewer than this picture needs at quality 100, so the refusal
    // comes while the file is being written.
    FillingDisk device(sink, 20000);
    const auto failure = writeProgressiveJpeg(samplePicture(), 100, device);
    QVERIFY(failure.has_value());
    QCOMPARE(*failure, QString::fromLatin1(FillingDisk::kReason));
    // The library is left in order: the next picture compresses.
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    FillingDisk roomy(whole, 100'000'000);
    QVERIFY(!writeProgressiveJpeg(samplePicture(), 100, roomy).has_value());
    // Confirms that the limit of 20000 above really lay below the full size.
    QVERIFY(whole.size() > 20000);
    QVERIFY(decode(whole.data()).progressive);
}

void JpegWriterTest::pictureThatNoJpegCanHoldWritesNothing_data()
{
    QTest::addColumn<QSize>("size");  // empty: a null picture
    QTest::addColumn<QString>("reason");
    const QString tooBig = QStringLiteral("Maximum supported image dimension is %1 pixels").arg(JPEG_MAX_DIMENSION);
    // QSize() is -1 x -1 and the next row has no height; QImage makes a null picture of both.
    QTest::newRow("empty") << QSize() << QStringLiteral("The picture is empty.");
    QTest::newRow("noRows") << QSize(662, 0) << QStringLiteral("The picture is empty.");
    // The other side is 1 pixel, so the limit is passed by one without a large picture.
    QTest::newRow("widerThanJpegAllows") << QSize(JPEG_MAX_DIMENSION + 1, 1) << tooBig;
    QTest::newRow("tallerThanJpegAllows") << QSize(1, JPEG_MAX_DIMENSION + 1) << tooBig;
}

// A picture with no pixels, or wider or taller than a JPEG frame can be,
// is refused with its reason before a byte reaches the device: an empty one
// by our own check, the others by the library's error exit.
void JpegWriterTest::pictureThatNoJpegCanHoldWritesNothing()
{
    QFETCH(QSize, size);
    QFETCH(QString, reason);
    QImage picture(size, QImage::Format_RGB32);
    if (!picture.isNull())
        picture.fill(Qt::white);
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    const auto failure = writeProgressiveJpeg(picture, 100, sink);
    QVERIFY(failure.has_value());
    QCOMPARE(*failure, reason);
    QCOMPARE(sink.size(), qint64(0));
}

QTEST_MAIN(JpegWriterTest)
#include "jpeg_writer_test.moc"
