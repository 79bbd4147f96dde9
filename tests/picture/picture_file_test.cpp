// Saving the picture to a file: a whole file or none, and an existing file
// left as it was whenever a save fails.

#include "picture/picture_file.h"

#include "sample_picture.h"
#include "support/filling_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace trovana;
using namespace trovana::testing;

namespace {

// A file that cannot be opened gives an empty array, which never equals kOld, so a lost file fails
// the comparison too.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden files are listed so that a temporary file left under a dotted name is noticed. Subfolders
// are left out.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

// These bytes are no image, so if a save left them in place, reading the picture back would fail.
const QByteArray kOld("an older picture, kept");

}  // namespace

class PictureFileTest : public QObject {
    Q_OBJECT

private slots:
    void writesTheWholeFile_data();
    void writesTheWholeFile();
    void failureLeavesTheFolderAsItWas_data();
    void failureLeavesTheFolderAsItWas();
    void folderWithoutWritePermission();
};

void PictureFileTest::writesTheWholeFile_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("existing");
    QTest::newRow("newJpeg") << int(PictureFormat::Jpeg) << false;
    QTest::newRow("newBmp") << int(PictureFormat::Bmp16) << false;
    QTest::newRow("replacedJpeg") << int(PictureFormat::Jpeg) << true;
    QTest::newRow("replacedBmp") << int(PictureFormat::Bmp16) << true;
}

void PictureFileTest::writesTheWholeFile()
{
    QFETCH(int, format);
    QFETCH(bool, existing);
    QTemporaryDir folder;
    // The extension names no picture format, so the format argument alone has to decide what is
    // written.
    const QString path = folder.filePath(QStringLiteral("obrazek.pic"));
    if (existing) {
        // The block closes the file, which flushes kOld to disk before the save starts.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kOld);
    }
    const QImage picture = samplePicture(300, 200);
    QCOMPARE(savePictureFile(picture, PictureFormat(format), 90, path), std::nullopt);
    QImage read;
    QVERIFY(read.loadFromData(contents(path), format == int(PictureFormat::Jpeg) ? "JPEG" : "BMP"));
    QCOMPARE(read.size(), picture.size());
    // Exactly one entry: the save left no temporary file beside the picture.
    QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("obrazek.pic")});
}

// The rows fail at different stages: while writing, at the path, or in the picture itself. Where
// an old file exists, its contents are checked as well.
void PictureFileTest::failureLeavesTheFolderAsItWas_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("fullAfter");  // 0: the disk does not fill
    QTest::addColumn<QString>("reason");
    const QImage sample = samplePicture();
    // A JPEG frame is at most 65500 pixels wide.
    QImage tooWide(65501, 1, QImage::Format_RGB32);
    tooWide.fill(Qt::white);
    QTest::newRow("jpegDiskFullMidway") << sample << int(PictureFormat::Jpeg) << true << "obrazek.JPG" << qint64(5000)
                                        << "No space left on device";
    QTest::newRow("bmpDiskFullMidway") << sample << int(PictureFormat::Bmp16) << true << "obrazek.BMP" << qint64(60000)
                                       << "No space left on device";
    // A BMP file header is 14 bytes long, so 10 bytes run out before it is complete.
    QTest::newRow("bmpDiskFullInTheHeader") << sample << int(PictureFormat::Bmp16) << false << "obrazek.BMP"
                                            << qint64(10) << "No space left on device";
    // The folder "gone" is never created, whereas "sub" in the next row is made by the test
    // itself.
    QTest::newRow("missingFolder") << sample << int(PictureFormat::Jpeg) << false << "gone/obrazek.JPG" << qint64(0)
                                   << "does not exist";
    QTest::newRow("nameOfAFolder") << sample << int(PictureFormat::Bmp16) << false << "sub" << qint64(0)
                                   << "is a folder";
    QTest::newRow("jpegOfAnEmptyPicture") << QImage() << int(PictureFormat::Jpeg) << false << "obrazek.JPG"
                                          << qint64(0) << "The picture is empty.";
    QTest::newRow("jpegWiderThanAFrameOverAnOldFile")
        << tooWide << int(PictureFormat::Jpeg) << true << "obrazek.JPG" << qint64(0)
        << "Maximum supported image dimension is 65500 pixels";
}

void PictureFileTest::failureLeavesTheFolderAsItWas()
{
    QFETCH(QImage, picture);
    QFETCH(int, format);
    QFETCH(bool, existing);
    QFETCH(QString, file);
    QFETCH(qint64, fullAfter);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    // filesIn() lists files only, so this folder does not show up in the comparison.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString path = folder.filePath(file);
    if (existing) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kOld);
    }
    // Taken after the old file is written, so the list must come back unchanged: no partial or
    // temporary file added, and the old one not removed.
    const QStringList before = filesIn(folder.path());

    // A limit of 0 passes an empty OutputFilter, so these rows must fail for their own reason and
    // not for a full disk.
    const auto failure = savePictureFile(picture, PictureFormat(format), 100, path,
                                         fullAfter > 0 ? OutputFilter(diskFullAfter(fullAfter)) : OutputFilter{});
    QVERIFY(failure.has_value());
    // Only a part of the message is compared, so the text around the reason may vary.
    QVERIFY2(failure->contains(reason), qPrintable(*failure));
    QCOMPARE(filesIn(folder.path()), before);
    if (existing)
        QCOMPARE(contents(path), kOld);
}

// The folder is read-only, but the old file keeps its own write permission. Simply opening and
// overwriting it would succeed, so the reported failure and the kept contents show that the save
// does not do that.
void PictureFileTest::folderWithoutWritePermission()
{
    // Permission bits do not stop root, so the save would succeed and the case would prove
    // nothing.
    if (geteuid() == 0)
        QSKIP("Running as root, which may write into any folder: run the tests as another user for this case.");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("obrazek.JPG"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kOld);
    }
    // Read and execute remain, so files can still be listed and opened, but none can be created,
    // renamed or removed.
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    const auto failure = savePictureFile(samplePicture(), PictureFormat::Jpeg, 100, path);
    // Restored before the result is checked, because a failing QVERIFY returns at once and
    // QTemporaryDir could not then delete the file in its folder.
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(failure.has_value());
    QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("obrazek.JPG")});
    QCOMPARE(contents(path), kOld);
}

QTEST_MAIN(PictureFileTest)
#include "picture_file_test.moc"
