// The geometry report window as a user meets it: F9 or "Report (F9)" opens
// it beside the main window; it follows a changed input at once; the ball
// diameter fields; copy gives tab-separated text; each format is saved.

#include "program_windows_fixture.h"

#include "ui/report_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace trovana;
using namespace trovana::testing;

namespace {

// The value the table shows for a symbol in a section; empty when absent.
QString shown(const ReportWindow* window, const QString& section, const QString& symbol)
{
    const QTableWidget* table = window->table();
    bool inSection = false;
    for (int r = 0; r < table->rowCount(); ++r) {
        // A row whose first cell spans several columns is a section heading. Symbols such as d
        // recur in different sections, so the heading decides which rows count. It must match in
        // full: "Pinion" does not select the rows of "Pinion: inspection".
        if (table->columnSpan(r, 0) > 1) {
            inSection = table->item(r, 0)->text() == section;
            continue;
        }
        if (inSection && table->item(r, 0)->text() == symbol)
            return table->item(r, 1)->text();
    }
    // A missing section and a missing symbol both end here, so a comparison with an expected value
    // fails, and isEmpty() can serve as a test for presence.
    return {};
}


}  // namespace

// Each test function gets a new program from init(), so inputs typed and messages recorded in one
// test never reach the next. The counts of messages below rely on this.
class ReportWindowTest : public ProgramTest {
    Q_OBJECT

private:
    // Sends F9 to an input field, not to the window itself. The result may be null and callers
    // check it: QVERIFY leaves its function without a value, so it does not fit in one that
    // returns a pointer.
    ReportWindow* openWithF9()
    {
        m_window->field(Field::PinionTeeth)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(m_window->field(Field::PinionTeeth), Qt::Key_F9);
        return m_window->reportWindow();
    }

private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    // "Report (F9)" stands beside "Export outline…", clear of the other controls.
    void buttonStandsBesideTheOutlineExport()
    {
        auto* button = m_window->findChild<QPushButton*>("reportButton");
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Report (F9)"));
        QVERIFY(m_window->rect().contains(button->geometry()));
        // Only direct children are compared, because geometry() is relative to the parent and
        // siblings share one coordinate system.
        for (QWidget* other : m_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != button && other->isVisible())
                QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(m_window->reportWindow());
        QVERIFY(m_window->reportWindow()->isVisible());
    }

    // A larger window moves the bottom row down; the button stays on it.
    void buttonFollowsTheBottomRow()
    {
        auto* button = m_window->findChild<QPushButton*>("reportButton");
        auto* outline = m_window->findChild<QPushButton*>("outlineExportButton");
        // resize() takes the size without the window frame, so the frame's share is subtracted
        // from the outer sizes. With a frame of 2 by 30, an outer 1000 by 800 becomes resize(998,
        // 770).
        const QSize frame = m_window->frameGeometry().size() - m_window->size();
        // The second size is smaller than the first, so the button has to follow the row up as
        // well as down.
        for (const QSize outer : {QSize(1000, 800), QSize(813, 634)}) {
            m_window->resize(outer - frame);
            QCoreApplication::processEvents();
            QCOMPARE(button->y(), outline->y());
            // QRect::right() is the last column inside the rectangle, so a strict comparison means
            // that the two buttons share no pixel column.
            QVERIFY(button->geometry().right() < outline->geometry().left());
            QVERIFY(m_window->rect().contains(button->geometry()));
        }
    }

    void f9OpensTheReportFromAField()
    {
        ReportWindow* report = openWithF9();
        QVERIFY(report);
        QVERIFY(report->isVisible());
        QVERIFY(report->table()->rowCount() > 80);
        QCOMPARE(shown(report, "Pinion", "d_a"), QStringLiteral("108.0000"));
        QCOMPARE(shown(report, "Pinion: inspection", "W_k"), QStringLiteral("30.9219"));
        QCOMPARE(shown(report, "Wheel: inspection", "k"), QStringLiteral("6"));
        QVERIFY(m_reporter->messages.empty());
        // A second F9 brings the same window back.
        report->hide();
        QCOMPARE(openWithF9(), report);
        QVERIFY(report->isVisible());
    }

    void followsAChangedInputAtOnce()
    {
        ReportWindow* report = openWithF9();
        QVERIFY(report);
        typeInto(m_window->field(Field::PinionTeeth), QStringLiteral("30"));
        // Waits until the table shows the new value. The expected diameters are 4 mm per tooth: 30
        // teeth give 120, and 61 give 244 below.
        QTRY_COMPARE(shown(report, "Pinion", "d"), QStringLiteral("120.0000"));
        QCOMPARE(shown(report, "Pair", "a"), QStringLiteral("154.0000"));
        // A negative tooth count makes the wheel internal. Its section then has another heading
        // and its diameter is shown without the sign, so the lookup stays empty until the table
        // has been rebuilt.
        typeInto(m_window->field(Field::WheelTeeth), QStringLiteral("-61"));
        QTRY_COMPARE(shown(report, "Internal wheel", "d"), QStringLiteral("244.0000"));
        QVERIFY(!shown(report, "Internal wheel: shaper cutter", "z_0").isEmpty());
        // A refused value: the pair as last accepted, with a note.
        typeInto(m_window->field(Field::NormalModule), QStringLiteral("abc"));
        auto* note = report->findChild<QLabel*>("note");
        QTRY_VERIFY(note->isVisible());
        QVERIFY(note->text().contains(QStringLiteral("refused")));
        QCOMPARE(shown(report, "Internal wheel", "d"), QStringLiteral("244.0000"));
    }

    void ballDiametersAreTypedPerGear()
    {
        ReportWindow* report = openWithF9();
        QVERIFY(report);
        QLineEdit* wheel = report->ballDiameterField(Gear::Wheel);
        typeInto(wheel, QStringLiteral("7"));
        // Compared without waiting: the table must be up to date by the time the Enter key has
        // been handled.
        QCOMPARE(shown(report, "Wheel: inspection", "D_M"), QStringLiteral("7.0000"));
        typeInto(wheel, QStringLiteral("seven"));
        // Exactly one message also shows that the accepted 7 before it reported nothing.
        QCOMPARE(m_reporter->messages.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(m_reporter->messages[0].text).startsWith("The ball diameter must be"));
        QCOMPARE(shown(report, "Wheel: inspection", "D_M"), QStringLiteral("7.0000"));
        // QWidget::focusWidget() gives the focus within this window, whether or not the window is
        // active.
        QCOMPARE(report->focusWidget(), wheel);
    }

    // A dimension off the active flank says where it touches in words too
    // long for one line: its row wraps them, and follows the column's width;
    // the other rows keep one line. The balls left out say why in a note.
    void aLongDescriptionWraps()
    {
        typeInto(m_window->field(Field::PinionTeeth), QStringLiteral("10"));
        typeInto(m_window->field(Field::PinionShift), QStringLiteral("-0.5"));
        ReportWindow* report = openWithF9();
        QVERIFY(report);
        QTableWidget* table = report->table();
        // The height of a row that nobody has resized, used below as the measure of a single line.
        const int line = table->verticalHeader()->defaultSectionSize();
        int span = -1;
        // item() is null for a cell that was never set, so it is tested before its text is read.
        // If several rows match, the last one counts.
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 3) && table->item(r, 3)->text().contains(QStringLiteral("OUTSIDE")))
                span = r;
        QVERIFY(span >= 0);
        QVERIFY(table->item(span, 3)->text().endsWith(QStringLiteral("below the root form circle d_Ff = 38.3827 mm")));
        QVERIFY2(table->rowHeight(span) > line, qPrintable(QString::number(table->rowHeight(span))));
        QCOMPARE(table->rowHeight(span + 1), line);
        // The note under the inspection rows spans the value, unit and
        // description columns.
        int note = -1;
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 1) && table->item(r, 1)->text().startsWith(QStringLiteral("Note: No ball touches")))
                note = r;
        // Since span is at least 0 here, this also fails when no note was found and note is still
        // -1.
        QVERIFY(note > span);
        QCOMPARE(table->columnSpan(note, 1), 3);
        // Wide enough for one line, the row keeps one line.
        report->resize(2000, report->height());
        QTRY_COMPARE(table->rowHeight(span), line);
    }

    void copyGivesTabSeparatedText()
    {
        ReportWindow* report = openWithF9();
        QVERIFY(report);
        QTest::mouseClick(report->findChild<QPushButton*>("copy"), Qt::LeftButton);
        const QString text = QApplication::clipboard()->text();
        const QStringList lines = text.split('\n');
        QVERIFY(lines.size() > 80);
        // split() keeps empty lines, so they count towards index 3. The size check above makes the
        // access valid.
        QCOMPARE(lines[3], QStringLiteral("Symbol\tValue\tUnit\tDescription"));
        QVERIFY(lines.contains(QStringLiteral("d_a\t108.0000\tmm\ttip diameter")));
    }

    void savesEachFormat_data()
    {
        // format is the index in the format box. name is both the file name the report must
        // suggest and the one the scripted chooser answers with; begins holds the first bytes
        // expected in the file.
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("begins");
        QTest::newRow("pdf") << 0 << "report.pdf" << QByteArray("%PDF-");
        QTest::newRow("html") << 1 << "report.html" << QByteArray("<!DOCTYPE html>");
        QTest::newRow("text") << 2 << "report.txt" << QByteArray("Trovana");
        QTest::newRow("json") << 3 << "report.json" << QByteArray("{");
    }
    void savesEachFormat()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(QByteArray, begins);
        ReportWindow* report = openWithF9();
        QVERIFY(report);
        QTemporaryDir folder;
        ScriptedSaveFileChooser chooser;
        chooser.answer = folder.filePath(name);
        // The chooser is a local object, so the last line of this test takes it away from the
        // report again before it is destroyed.
        report->setSaveFileChooser(&chooser);
        report->formatBox()->setCurrentIndex(format);
        // The spy has to exist before the click, as it records only signals sent after its
        // construction. The count is then checked without waiting, so the save must finish within
        // the click.
        QSignalSpy saved(report, &ReportWindow::saved);
        QTest::mouseClick(report->findChild<QPushButton*>("save"), Qt::LeftButton);
        QCOMPARE(saved.size(), 1);
        QVERIFY2(saved[0][0].toBool(), qPrintable(saved[0][1].toString()));
        QCOMPARE(chooser.opened.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(chooser.opened[0].fileName), name);
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray contents = file.readAll();
        QVERIFY(contents.startsWith(begins));
        if (format == 3) {
            const QJsonObject json = QJsonDocument::fromJson(contents).object();
            QCOMPARE(json.value("trovana").toString(), QStringLiteral(TROVANA_VERSION));
            // A missing key yields an empty object and finally 0, so a wrong structure fails the
            // comparison with 108 instead of crashing.
            const double da1 = json.value("gear_1").toObject().value("tip_diameter").toObject().value("value").toDouble();
            QVERIFY(qAbs(da1 - 108) < 1e-6);
            QVERIFY(json.value("gear_2").toObject().contains("span_measurement"));
        }
        report->setSaveFileChooser(nullptr);
    }

    void aFailedSaveSaysWhy()
    {
        ReportWindow* report = openWithF9();
        QVERIFY(report);
        QTemporaryDir folder;
        QSignalSpy saved(report, &ReportWindow::saved);
        // The temporary folder is new and has no subfolder "missing", so the file cannot be
        // created. The failure must still send saved once, with false, and the message must name
        // the path.
        report->saveTo(folder.filePath(QStringLiteral("missing/report.txt")));
        QCOMPARE(saved.size(), 1);
        QVERIFY(!saved[0][0].toBool());
        QCOMPARE(m_reporter->messages.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(m_reporter->messages[0].text).contains(QStringLiteral("missing/report.txt")));
    }
};

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
