// "Export outline…" as a user meets it: the button beside "Tool" opens the
// dialog, its choices pick the gear, the format and the tolerance, the save
// dialog names the file, and a refused input stops the export with a reason.

#include "ui/main_window.h"
#include "ui/outline_export_dialog.h"

#include "model/gear_pair_state.h"
#include "support/counting_window_host.h"
#include "support/recording_reporter.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace trovana;
using trovana::testing::CountingWindowHost;
using trovana::testing::RecordingReporter;

// Drives a real MainWindow with mouse clicks and key presses and follows one outline export from
// the button to the file on disk. Each test gets a new state, reporter, host, window and temporary
// folder from init(). The test then opens the dialog, sets its boxes, and exports either through
// the save dialog or by calling exportTo() with a path. The outcome arrives in the exported
// signal, a success flag followed by a message, and the tests compare it with the message boxes
// and the written file.
class OutlineExportDialogTest : public QObject {
    Q_OBJECT

private:
    // The window takes the state by reference and the reporter and host as plain pointers, so
    // these three must outlive it.
    std::unique_ptr<GearPairState> m_state;
    std::unique_ptr<RecordingReporter> m_reporter;
    std::unique_ptr<CountingWindowHost> m_host;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QTemporaryDir> m_folder;

    // Returns null when the button is missing. The click is delivered before mouseClick() returns,
    // so the dialog can be asked for at once; this relies on the dialog opening without an event
    // loop of its own.
    OutlineExportDialog* openDialog()
    {
        auto* button = m_window->findChild<QPushButton*>("outlineExportButton");
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        return m_window->outlineExportDialog();
    }
    QString path(const QString& name) const { return m_folder->filePath(name); }
    // A file that cannot be opened gives an empty string, so a missing export fails the caller's
    // comparison. Trimming drops the line end.
    static QString firstLine(const QString& file)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readLine()).trimmed();
    }

private slots:
    void init()
    {
        m_state = std::make_unique<GearPairState>();
        m_reporter = std::make_unique<RecordingReporter>();
        m_host = std::make_unique<CountingWindowHost>();
        // Set before the window is built, so that a host call made during construction already
        // finds the state.
        m_host->state = m_state.get();
        m_window = std::make_unique<MainWindow>(*m_state, m_reporter.get(), m_host.get());
        m_window->show();
        // Typing needs a window that can hold the focus. If it does not become active, init()
        // fails and the test function is not run.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_folder = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        // The window goes first, while the state, reporter and host it refers to still exist; the
        // next init() replaces those. Resetting the folder then deletes the exported files.
        m_window.reset();
        m_folder.reset();
    }

    // The button stands below "Tool", inside the window, clear of every
    // other control.
    void buttonStandsBesideTool()
    {
        auto* button = m_window->findChild<QPushButton*>("outlineExportButton");
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Export outline…"));
        auto* tool = m_window->findChild<QPushButton*>("Button9");
        QVERIFY(button->geometry().top() >= tool->geometry().bottom());
        QVERIFY(m_window->rect().contains(button->geometry()));
        // geometry() is relative to the parent, so only direct children of the window can be
        // compared with the button.
        for (QWidget* other : m_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != button && other->isVisible())
                QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
    }

    void savesTheChosenGearInTheChosenFormat()
    {
        OutlineExportDialog* dialog = openDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // Entries are picked by position, so reordering a box breaks these tests. In the format
        // box 0 is DXF, 1 is SVG and 2 is CSV.
        dialog->findChild<QComboBox*>("gear")->setCurrentIndex(1);    // Wheel
        dialog->findChild<QComboBox*>("format")->setCurrentIndex(1);  // SVG
        auto* tolerance = dialog->findChild<QDoubleSpinBox*>("tolerance");
        QCOMPARE(tolerance->value(), 1.0);
        // The value must lie within the box's range: a spin box clamps what is outside, and
        // choice() would then not give 10 microns.
        tolerance->setValue(10);
        QCOMPARE(dialog->choice().selection, OutlineSelection::Wheel);
        QCOMPARE(dialog->choice().format, OutlineFormat::Svg);
        QCOMPARE(dialog->choice().toleranceMicrons, 10.0);
        QCOMPARE(dialog->choice().curves, OutlineForm::Arcs);

        // "Save…" asks for the file, offering the gear's name.
        QTest::mouseClick(dialog->findChild<QPushButton*>("save"), Qt::LeftButton);
        QFileDialog* files = dialog->fileDialog();
        QVERIFY(files);
        QVERIFY(files->isVisible());
        QCOMPARE(files->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(!files->testOption(QFileDialog::DontConfirmOverwrite));
        // The suffix follows the chosen format and completes a name typed without one: "my-wheel"
        // becomes "my-wheel.svg".
        QCOMPARE(files->defaultSuffix(), QStringLiteral("svg"));
        // The spy records only what is emitted after it is made, so it has to exist before the
        // file is accepted.
        QSignalSpy exported(dialog, &OutlineExportDialog::exported);
        // The name the dialog offers, then the file chosen and accepted as
        // its "Save" button accepts it.
        auto* name = files->findChild<QLineEdit*>("fileNameEdit");
        // This is the object name inside Qt's own file dialog; a native one has no such child.
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("wheel.svg"));
        files->selectFile(path("my-wheel"));
        // accept() is protected in QFileDialog, so it is invoked by name. The call runs directly,
        // and the export is finished when it returns.
        QVERIFY(QMetaObject::invokeMethod(files, "accept"));
        QVERIFY(!files->isVisible());
        QCOMPARE(exported.count(), 1);
        QVERIFY(exported.front().at(0).toBool());
        QVERIFY(QFile::exists(path("my-wheel.svg")));
        QCOMPARE(firstLine(path("my-wheel.svg")), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        QVERIFY(!dialog->isVisible());
        // The main window says what was written.
        auto* box = m_window->findChild<QMessageBox*>();
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), QStringLiteral("  Info !"));
        QCOMPARE(box->text(), exported.front().at(1).toString());
        QVERIFY(box->text().endsWith(QStringLiteral(" arcs written to ") + path("my-wheel.svg")));
        box->close();
    }

    void writesThePairAsTheWindowHoldsIt()
    {
        QLineEdit* z1 = m_window->field(Field::PinionTeeth);
        QTest::mouseClick(z1, Qt::LeftButton);
        // Selecting everything first makes the "8" replace the old number instead of joining it;
        // Return then enters it.
        QTest::keyClick(z1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(z1, "8");
        QTest::keyClick(z1, Qt::Key_Return);
        OutlineExportDialog* dialog = openDialog();
        dialog->findChild<QComboBox*>("format")->setCurrentIndex(2);  // CSV
        dialog->exportTo(path("undercut.csv"));
        // Only z1 was typed; 47 is the wheel's tooth count the window starts with.
        QVERIFY(firstLine(path("undercut.csv")).startsWith(QStringLiteral("pair;z1 = 8, z2 = 47")));
    }

    // The curves box offers tangent arcs for DXF and SVG, arcs at first; a
    // CSV file holds points, so the box shows chords and cannot be changed
    // then, and the choice comes back with a format that holds arcs.
    void curvesFollowTheFormat()
    {
        OutlineExportDialog* dialog = openDialog();
        auto* format = dialog->findChild<QComboBox*>("format");
        auto* curves = dialog->findChild<QComboBox*>("curves");
        QVERIFY(curves);
        QCOMPARE(curves->currentText(), QStringLiteral("Tangent arcs (CAD, CAM)"));
        QVERIFY(curves->isEnabled());
        QTest::mouseClick(curves, Qt::LeftButton);
        // The list opens in a window of its own, which must be on screen before it gets keys. Down
        // moves from arcs, the first entry, to chords.
        QVERIFY(QTest::qWaitForWindowExposed(curves->view()->window()));
        QTest::keyClick(curves->view(), Qt::Key_Down);
        QTest::keyClick(curves->view(), Qt::Key_Return);
        QCOMPARE(curves->currentText(), QStringLiteral("Chords (points)"));
        QCOMPARE(dialog->choice().curves, OutlineForm::Chords);
        QSignalSpy exported(dialog, &OutlineExportDialog::exported);
        dialog->exportTo(path("chords.dxf"));
        QVERIFY(exported.back().at(1).toString().endsWith(QStringLiteral(" points written to ") + path("chords.dxf")));
        if (auto* box = m_window->findChild<QMessageBox*>())
            box->close();

        // Dialog and boxes are looked up again, so the test holds whether or not the window reuses
        // the dialog. The chords chosen before must still be set.
        dialog = openDialog();
        format = dialog->findChild<QComboBox*>("format");
        curves = dialog->findChild<QComboBox*>("curves");
        QCOMPARE(curves->currentText(), QStringLiteral("Chords (points)"));
        QTest::mouseClick(curves, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(curves->view()->window()));
        QTest::keyClick(curves->view(), Qt::Key_Up);
        QTest::keyClick(curves->view(), Qt::Key_Return);
        QCOMPARE(curves->currentText(), QStringLiteral("Tangent arcs (CAD, CAM)"));
        format->setCurrentIndex(2);  // CSV
        QVERIFY(!curves->isEnabled());
        QCOMPARE(curves->currentText(), QStringLiteral("Chords (points)"));
        // The user's choice has to be kept apart from what the box shows: arcs were chosen, CSV
        // shows chords, and DXF must bring arcs back.
        format->setCurrentIndex(0);  // DXF
        QVERIFY(curves->isEnabled());
        QCOMPARE(curves->currentText(), QStringLiteral("Tangent arcs (CAD, CAM)"));
        QSignalSpy again(dialog, &OutlineExportDialog::exported);
        dialog->exportTo(path("arcs.dxf"));
        QVERIFY(again.back().at(0).toBool());
        QVERIFY(again.back().at(1).toString().endsWith(QStringLiteral(" arcs written to ") + path("arcs.dxf")));
        if (auto* box = m_window->findChild<QMessageBox*>())
            box->close();
    }

    // While the last input is refused the pair is not the one drawn: the
    // export says so and writes nothing.
    void refusedInputStopsTheExport()
    {
        QLineEdit* mn = m_window->field(Field::NormalModule);
        QTest::mouseClick(mn, Qt::LeftButton);
        QTest::keyClick(mn, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(mn, "-2");
        QTest::keyClick(mn, Qt::Key_Return);
        // Makes sure the refusal has happened before the export is tried.
        QCOMPARE(m_reporter->count("Invalid input of normal module mn."), 1);
        OutlineExportDialog* dialog = openDialog();
        QSignalSpy exported(dialog, &OutlineExportDialog::exported);
        dialog->exportTo(path("refused.dxf"));
        QCOMPARE(exported.count(), 1);
        QVERIFY(!exported.front().at(0).toBool());
        const QString reason = QStringLiteral("The last input was refused: correct it before the outline is exported.");
        QCOMPARE(exported.front().at(1).toString(), reason);
        QCOMPARE(dialog->findChild<QLabel*>("result")->text(), reason);
        QVERIFY(!QFile::exists(path("refused.dxf")));
        // Unlike after a successful export, the dialog stays open, and the message box is looked
        // for under it.
        QVERIFY(dialog->isVisible());
        auto* box = dialog->findChild<QMessageBox*>();
        QVERIFY(box);
        QCOMPARE(box->text(), reason);
        box->close();
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(OutlineExportDialogTest)
#include "outline_export_dialog_test.moc"
