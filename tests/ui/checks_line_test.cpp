// The design checks' line of the main window as a user meets it: it says
// how the pair fares and follows a changed input; it stands clear of the
// other controls at every size; a click on it opens the report, whose last
// group holds the checks.

#include "program_windows_fixture.h"

#include "ui/report_window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace trovana;
using namespace trovana::testing;

class ChecksLineTest : public ProgramTest {
    Q_OBJECT

private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    void saysHowThePairFaresAndFollowsAnInput()
    {
        QPushButton* line = m_window->checksLine();
        QVERIFY(line);
        QTRY_VERIFY(line->text().startsWith(QStringLiteral("All ")));
        QVERIFY(line->text().endsWith(QStringLiteral(" design checks pass")));
        // An undercut pinion whose contact ratio is below 1.
        typeInto(m_window->field(Field::PinionTeeth), QStringLiteral("8"));
        QTRY_VERIFY(line->text().contains(QStringLiteral("fail")));
        QVERIFY(line->toolTip().contains(QStringLiteral("Transverse contact ratio")));
        QVERIFY(line->toolTip().contains(QStringLiteral("Warns: ")));
        typeInto(m_window->field(Field::PinionTeeth), QStringLiteral("25"));
        QTRY_VERIFY(line->text().startsWith(QStringLiteral("All ")));
    }

    void standsClearOfTheOtherControls()
    {
        QPushButton* line = m_window->checksLine();
        QTRY_VERIFY(!line->text().isEmpty());
        const QSize frame = m_window->frameGeometry().size() - m_window->size();
        for (const QSize outer : {QSize(813, 634), QSize(1000, 800), QSize(813, 634)}) {
            m_window->resize(outer - frame);
            QCoreApplication::processEvents();
            QVERIFY(m_window->rect().contains(line->geometry()));
            for (QWidget* other : m_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (other != line && other->isVisible())
                    QVERIFY2(!other->geometry().intersects(line->geometry()), qPrintable(other->objectName()));
        }
    }

    void aClickOpensTheReportWithTheChecks()
    {
        QPushButton* line = m_window->checksLine();
        QTRY_VERIFY(!line->text().isEmpty());
        QTest::mouseClick(line, Qt::LeftButton);
        ReportWindow* report = m_window->reportWindow();
        QVERIFY(report);
        QVERIFY(report->isVisible());
        const QTableWidget* table = report->table();
        int checks = -1;
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->columnSpan(r, 0) > 1 && table->item(r, 0)->text() == QStringLiteral("Checks"))
                checks = r;
        QVERIFY(checks > 0);
        QVERIFY(table->rowCount() - checks > 10);
        QVERIFY(table->item(checks + 1, 3)->text().startsWith(QStringLiteral("[ok] ")));
    }
};

QTEST_MAIN(ChecksLineTest)
#include "checks_line_test.moc"
