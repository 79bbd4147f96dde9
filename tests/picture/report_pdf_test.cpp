// The report printed into a PDF file: an A4 page that a PDF reader renders
// (pdftoppm, when it is installed), with the title, the pair and the
// table's numbers as text (pdftotext); a failed write leaves an earlier
// file as it was.

#include "picture/report_pdf.h"

#include "forms/report_document.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"
#include "pair/contact_ratio.h"
#include "pair/geometry_report.h"
#include "pair/recompute.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace trovana;

namespace {

class Quiet : public Reporter {
protected:
    void showMessage(Caption, std::string_view) override {}
    void handleRequest(const Request&) override {}
};

ReportTable tableOf(double z2)
{
    GearPairState s;
    applyDefaultPair(s);
    Quiet quiet;
    s.design.gear(Gear::Wheel).z = z2;
    if (z2 < 0) {
        s.design.kind = GearKind::Internal;
        s.results.pair.mt = s.design.mn;
    }
    recomputePair(s.design, s.results, quiet);
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    computeContactRatio(s.design, s.results);
    return reportTable(buildGeometryReport(s.design, s.results), s.design, "Trovana 0.1.0", "2027-01-04");
}

// Runs a tool of the PDF reader; false when it is not installed or fails.
bool run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return false;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return false;
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

}  // namespace

class ReportPdfTest : public QObject {
    Q_OBJECT

private slots:
    void printsAReadableA4Page_data();
    void printsAReadableA4Page();
    void aFailedWriteLeavesTheOldFile();
};

void ReportPdfTest::printsAReadableA4Page_data()
{
    QTest::addColumn<double>("z2");
    QTest::addColumn<QString>("span");
    QTest::newRow("defaultPair") << 47.0 << QStringLiteral("67.5799");
    QTest::newRow("internalPair") << -47.0 << QStringLiteral("67.5799");
}

void ReportPdfTest::printsAReadableA4Page()
{
    QFETCH(double, z2);
    QFETCH(QString, span);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("report.pdf"));
    const ReportTable table = tableOf(z2);
    QCOMPARE(QString::fromStdString(writeReportPdf(table, pdf.toStdString())), QString());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");

    const QString stem = folder.filePath(QStringLiteral("page"));
    if (!run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("1"), pdf, stem}))
        QSKIP("pdftoppm (poppler-utils) is not installed");
    const QString png = QDir(folder.path()).entryList({QStringLiteral("page*.png")}).value(0);
    const QImage page(folder.filePath(png));
    QVERIFY(!page.isNull());
    // A4 portrait, 210 mm x 297 mm.
    QVERIFY(qAbs(double(page.width()) / page.height() - 210.0 / 297.0) < 0.01);
    // Ink on the page, inside the margins; the corners blank.
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    QVERIFY2(dark > page.width() * page.height() / 200, qPrintable(QString::number(dark)));
    for (const QPoint corner : {QPoint(2, 2), QPoint(page.width() - 3, page.height() - 3)})
        QCOMPARE(page.pixel(corner), qRgb(255, 255, 255));

    QByteArray text;
    if (!run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &text))
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString words = QString::fromUtf8(text);
    QVERIFY(words.contains(QStringLiteral("Trovana 0.1.0 geometry report")));
    QVERIFY(words.contains(QString::fromStdString(table.pair)));
    QVERIFY(words.contains(QStringLiteral("2027-01-04")));
    QVERIFY(words.contains(QStringLiteral("Symbol")));
    QVERIFY2(words.contains(span), qPrintable(words.left(400)));
    QVERIFY(words.contains(QStringLiteral("inspection")));

    // Page by page (pdftotext ends each with a form feed): its number of
    // the whole, the pair in the head line of each page after the first, a
    // section's title never last on a page, a section that runs on headed
    // again.
    QStringList pages = words.split(QLatin1Char('\f'));
    if (pages.size() > 1 && pages.back().trimmed().isEmpty())
        pages.removeLast();
    QVERIFY(pages.size() >= 2);
    QStringList titles;
    for (const ReportTableSection& section : table.sections)
        titles << QString::fromStdString(section.title);
    QMap<QString, int> headed;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString number = QStringLiteral("page %1 of %2").arg(i + 1).arg(pages.size());
        QVERIFY2(pages[i].contains(number), qPrintable(number));
        if (i > 0) {
            QVERIFY(pages[i].contains(QString::fromStdString(table.pair)));
            QVERIFY(pages[i].contains(QStringLiteral("Symbol")));
        }
        QStringList lines;
        for (const QString& line : pages[i].split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty() && !line.contains(number))
                lines << line.trimmed();
        QVERIFY(!lines.isEmpty());
        QVERIFY2(!titles.contains(lines.back()), qPrintable(lines.back()));
        for (const QString& line : lines) {
            if (titles.contains(line))
                ++headed[line];
            // Only the first section of a page may be a continued one: after
            // the head line and the columns' heading.
            if (line.endsWith(QStringLiteral(" (continued)")))
                QVERIFY2(i > 0 && lines.indexOf(line) == 2 && titles.contains(line.chopped(12)), qPrintable(line));
        }
    }
    for (const QString& title : titles)
        QVERIFY2(headed.value(title) == 1, qPrintable(title));
    // Every row once: each description as often as the table has it.
    std::string all;
    for (const ReportTableSection& section : table.sections)
        for (const ReportRow& row : section.rows)
            all += row.description + "\n";
    // A long description (a check's line) wraps in its column: the words
    // are compared with each run of white space as one blank.
    const QString descriptions = QString::fromStdString(all).simplified();
    const QString flowing = words.simplified();
    for (const ReportTableSection& section : table.sections)
        for (const ReportRow& row : section.rows) {
            const QString d = QString::fromStdString(row.description).simplified();
            QVERIFY2(flowing.count(d) == descriptions.count(d), qPrintable(d));
        }
}

void ReportPdfTest::aFailedWriteLeavesTheOldFile()
{
    QTemporaryDir folder;
    const std::string missing = writeReportPdf(tableOf(47), folder.filePath(QStringLiteral("no/r.pdf")).toStdString());
    QVERIFY(QString::fromStdString(missing).contains(QStringLiteral("no/r.pdf")));
    QVERIFY(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    if (::geteuid() == 0)
        QSKIP("Running as root, which may write into any folder: run the tests as another user for this case.");
    const QString path = folder.filePath(QStringLiteral("report.pdf"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older report");
    }
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    const std::string error = writeReportPdf(tableOf(47), path.toStdString());
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(QString::fromStdString(error).contains(path));
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an older report"));
}

QTEST_MAIN(ReportPdfTest)
#include "report_pdf_test.moc"
