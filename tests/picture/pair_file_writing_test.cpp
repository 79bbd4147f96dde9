// A pair file that cannot be written: the reason comes back, and the
// folder is left as it was, an existing file of that name unchanged and no
// temporary file behind; written whole, the file replaces the old one.

#include "forms/pair_file.h"
#include "picture/rexs_file.h"
#include "support/filling_disk.h"
#include "support/typed_pairs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace trovana;
using namespace trovana::testing;

namespace {

const QByteArray kOld = "the file as it was before";

// Hidden entries and folders are listed too, so a leftover temporary file shows even under a dot
// name. Sorting by name lets two listings be compared directly.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A file that cannot be opened gives an empty array, which never equals kOld, so a vanished file
// fails the comparison as a changed one does.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The model of a session to which no input was applied, with a fixed date. A refusal ends the
// program through qFatal, because QVERIFY returns without a value and cannot stand in a function
// that returns one.
RexsModel defaultPairModel()
{
    Silent silent;
    const PairInputSession session(silent);
    std::string why;
    const std::optional<RexsModel> model = pairModelToSave(session.state(), "2027-01-04T10:00:00+00:00", why);
    if (!model)
        qFatal("%s", why.c_str());
    return *model;
}

}  // namespace

class PairFileWritingTest : public QObject {
    Q_OBJECT

private slots:
    void failureLeavesTheFolderAsItWas_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<qint64>("fullAfter");  // 0: the disk does not fill
        QTest::addColumn<QString>("reason");
        QTest::newRow("jsonDiskFullOverAnOldFile") << "pair.rexsj" << true << qint64(1000) << "No space left on device";
        QTest::newRow("xmlDiskFullOverAnOldFile") << "pair.rexs" << true << qint64(1000) << "No space left on device";
        QTest::newRow("diskFullAtOnce") << "pair.rexsj" << false << qint64(1) << "No space left on device";
        // Only the start of the reason is compared, as the temporary folder's path differs from
        // run to run.
        QTest::newRow("missingFolder") << "gone/pair.rexsj" << false << qint64(0) << "the folder ";
        QTest::newRow("nameOfAFolder") << "sub" << false << qint64(0) << "is a folder";
    }
    void failureLeavesTheFolderAsItWas()
    {
        QFETCH(QString, file);
        QFETCH(bool, existing);
        QFETCH(qint64, fullAfter);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        const QString path = folder.filePath(file);
        if (existing) {
            // The file closes at the end of this block, which flushes the old bytes to disk before
            // the write under test starts.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kOld);
        }
        // Taken after the setup, so the listing holds "sub" and, where there is one, the old file.
        const QStringList before = filesIn(folder.path());
        const std::optional<std::string> failure =
            writeRexsFile(path.toStdString(), defaultPairModel(), fullAfter > 0 ? OutputFilter(diskFullAfter(fullAfter)) : OutputFilter{});
        // The returned optional holds the reason for a failure; an empty one means the file was
        // written.
        QVERIFY(failure);
        QVERIFY2(QString::fromStdString(*failure).contains(reason), failure->c_str());
        // Equal names do not show that the old file kept its bytes, hence the separate comparison
        // of its contents.
        QCOMPARE(filesIn(folder.path()), before);
        if (existing)
            QCOMPARE(contents(path), kOld);
    }

    // Written whole, the file takes the old one's place and reads back as
    // the model written.
    void writtenFileReplacesTheOldOne()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("pair.rexsj"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kOld);
        }
        const RexsModel model = defaultPairModel();
        QVERIFY(!writeRexsFile(path.toStdString(), model));
        // Exactly one entry: the new file under the old name, with no temporary file beside it.
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("pair.rexsj")});
        const RexsFileReading read = readRexsFile(path.toStdString());
        QVERIFY2(read.model, read.error.c_str());
        QVERIFY(*read.model == model);
    }
};

QTEST_GUILESS_MAIN(PairFileWritingTest)
#include "pair_file_writing_test.moc"
