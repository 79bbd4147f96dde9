// The pair's file as a user meets it in the window: "Open…", "Save" and
// "Save as…" with their keys, the title's mark while the design has
// unsaved changes, the question before the pair is left, a stage chosen
// from a file of several, and files that cannot be read or written.

#include "program_windows_fixture.h"

#include "forms/main_window_fields.h"
#include "model/number_format.h"
#include "picture/rexs_file.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <unistd.h>

#include <array>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr const char* kTitleEnd = " - Trovana " TROVANA_VERSION " - geometry of an involute gear pair";

QString title(const char* name) { return QString::fromLatin1(name) + QString::fromLatin1(kTitleEnd); }

// Another program's file with two stages: an external pair and an internal one.
constexpr const char* kTwoStages = R"({"model": {"version": "1.4", "applicationId": "Other", "applicationVersion": "1",
 "date": "2026-05-01T08:30:00+02:00",
 "relations": [
  {"id": 1, "type": "stage", "refs": [{"id": 1, "role": "stage"}, {"id": 2, "role": "gear_1"}, {"id": 3, "role": "gear_2"}]},
  {"id": 2, "type": "stage", "refs": [{"id": 4, "role": "stage"}, {"id": 5, "role": "gear_1"}, {"id": 6, "role": "gear_2"}]}],
 "components": [
  {"id": 1, "type": "cylindrical_stage", "name": "Input", "attributes": []},
  {"id": 2, "type": "cylindrical_gear", "name": "P", "attributes": [{"id": "number_of_teeth", "integer": 21},
     {"id": "normal_module", "unit": "mm", "floating_point": 2}]},
  {"id": 3, "type": "cylindrical_gear", "name": "W", "attributes": [{"id": "number_of_teeth", "integer": 55}]},
  {"id": 4, "type": "cylindrical_stage", "name": "Output", "attributes": []},
  {"id": 5, "type": "cylindrical_gear", "name": "S", "attributes": [{"id": "number_of_teeth", "integer": 18},
     {"id": "normal_module", "unit": "mm", "floating_point": 3}]},
  {"id": 6, "type": "ring_gear", "name": "R", "attributes": [{"id": "number_of_teeth", "integer": 60}]}]}})";

}  // namespace

class PairFileWindowTest : public ProgramTest {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_folder;

    QString path(const QString& name) const { return m_folder->filePath(name); }
    std::string file(const char* name) const { return path(QString::fromLatin1(name)).toStdString(); }
    QLineEdit* field(Field f) const { return m_window->field(f); }
    QPushButton* button(const char* name) const { return m_window->findChild<QPushButton*>(name); }
    void type(Field f, const QString& text)
    {
        QTest::mouseClick(field(f), Qt::LeftButton);
        QTest::keyClick(field(f), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field(f), text);
    }
    void enter(Field f, const QString& text)
    {
        type(f, text);
        QTest::keyClick(field(f), Qt::Key_Return);
    }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    // The title as the window keeps it on its timer.
    QString shownTitle()
    {
        QTest::qWait(150);
        return m_window->windowTitle();
    }
    std::array<QString, kFieldCount> fieldTexts() const
    {
        std::array<QString, kFieldCount> texts;
        for (Field f : allFields())
            texts[fieldIndex(f)] = field(f)->text();
        return texts;
    }
    // What the fields read back as: their numbers, the degree sign dropped.
    std::array<double, kFieldCount> fieldValues() const
    {
        std::array<double, kFieldCount> values;
        for (Field f : allFields()) {
            QString text = field(f)->text();
            text.remove(QStringLiteral("°"));
            bool ok = false;
            values[fieldIndex(f)] = text.toDouble(&ok);
            if (!ok)
                values[fieldIndex(f)] = -1e300;
        }
        return values;
    }
    void writeText(const QString& name, const char* text)
    {
        QFile out(path(name));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text);
    }
    int errors() const
    {
        int n = 0;
        for (const RecordedMessage& m : m_reporter->messages)
            n += m.caption == Caption::Error;
        return n;
    }

private slots:
    void init()
    {
        startProgram();
        m_folder = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        endProgram();
        m_folder.reset();
    }

    // The three buttons stand in the window, clear of every other control.
    void buttonsStandInTheWindow()
    {
        for (const char* name : {"openPairButton", "savePairButton", "savePairAsButton"}) {
            QPushButton* b = button(name);
            QVERIFY2(b && b->isVisible(), name);
            QVERIFY(m_window->rect().contains(b->geometry()));
            for (QWidget* other : m_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (other != b && other->isVisible())
                    QVERIFY2(!other->geometry().intersects(b->geometry()), qPrintable(other->objectName()));
        }
        QCOMPARE(button("openPairButton")->text(), QStringLiteral("Open…"));
        QCOMPARE(button("savePairAsButton")->text(), QStringLiteral("Save as…"));
    }

    // Save, change a field: the title marks it; open the file again and the
    // fields and the picture are back.
    void savedPairComesBackWhenOpened()
    {
        QCOMPARE(shownTitle(), title("New pair"));
        enter(Field::PinionShift, QStringLiteral("0.3"));
        enter(Field::HelixAngle, QStringLiteral("14"));
        QCOMPARE(shownTitle(), title("New pair*"));

        m_pairFiles->toSave.push_back(file("pair"));
        click("savePairButton");
        QCOMPARE(m_pairFiles->savedAs.size(), std::size_t(1));
        QVERIFY(QFile::exists(path("pair.rexsj")));
        QCOMPARE(shownTitle(), title("pair.rexsj"));
        const PairDesign saved = m_state->design;
        const std::array<double, kFieldCount> values = fieldValues();
        // An opened pair is shown in its first view, as at start.
        m_window->initialView();
        const QImage picture = m_window->renderPicture();

        enter(Field::PinionTeeth, QStringLiteral("31"));
        QCOMPARE(shownTitle(), title("pair.rexsj*"));
        QVERIFY(m_window->renderPicture() != picture);

        // Back to the saved pair: the changes are given up.
        m_pairFiles->unsaved.push_back(PairFileDialogs::Unsaved::Discard);
        m_pairFiles->toOpen.push_back(file("pair.rexsj"));
        click("openPairButton");
        QCOMPARE(m_pairFiles->askedAbout, std::vector<std::string>{"pair.rexsj"});
        QCOMPARE(m_pairFiles->openedIn, std::vector<std::string>{m_folder->path().toStdString()});
        QVERIFY(m_state->design == saved);
        // The fields read back as the pair's values, the picture is the same.
        for (Field f : allFields())
            QVERIFY2(fieldValues()[fieldIndex(f)] == values[fieldIndex(f)],
                     qPrintable(field(f)->objectName() + QStringLiteral(": ") + field(f)->text()));
        for (Field f : allFields())
            if (f != Field::PinionTipDiameter && f != Field::WheelTipDiameter && fieldRow(f).reading != FieldReading::Angle)
                QCOMPARE(fieldValues()[fieldIndex(f)], fieldValueOf(saved, f));
        QCOMPARE(m_window->renderPicture(), picture);
        QCOMPARE(shownTitle(), title("pair.rexsj"));
        QCOMPARE(errors(), 0);

        // Save goes to the same file without a dialog.
        enter(Field::PinionTeeth, QStringLiteral("27"));
        click("savePairButton");
        QCOMPARE(m_pairFiles->savedAs.size(), std::size_t(1));
        QCOMPARE(shownTitle(), title("pair.rexsj"));
    }

    // The question before another pair replaces one with unsaved changes:
    // Cancel keeps it and opens nothing, Discard opens the file, Save saves
    // first.
    void unsavedChangesAreAskedAboutBeforeOpening_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("savedFirst");
        QTest::newRow("cancel") << static_cast<int>(PairFileDialogs::Unsaved::Cancel) << false << false;
        QTest::newRow("discard") << static_cast<int>(PairFileDialogs::Unsaved::Discard) << true << false;
        QTest::newRow("save") << static_cast<int>(PairFileDialogs::Unsaved::Save) << true << true;
    }
    void unsavedChangesAreAskedAboutBeforeOpening()
    {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        QFETCH(bool, savedFirst);
        // A file of another pair to open, written by the command line's way.
        enter(Field::PinionTeeth, QStringLiteral("19"));
        m_pairFiles->toSave.push_back(file("other.rexsj"));
        click("savePairAsButton");
        const PairDesign other = m_state->design;
        m_pairFiles->toSave.push_back(file("mine.rexsj"));
        enter(Field::PinionTeeth, QStringLiteral("23"));
        click("savePairAsButton");
        enter(Field::WheelTeeth, QStringLiteral("51"));
        const PairDesign changed = m_state->design;

        m_pairFiles->unsaved.push_back(static_cast<PairFileDialogs::Unsaved>(answer));
        m_pairFiles->toOpen.push_back(file("other.rexsj"));
        click("openPairButton");
        QCOMPARE(m_pairFiles->askedAbout, std::vector<std::string>{"mine.rexsj"});
        QCOMPARE(m_pairFiles->openedIn.size(), std::size_t(opened ? 1 : 0));
        QVERIFY(m_state->design == (opened ? other : changed));
        QCOMPARE(shownTitle(), opened ? title("other.rexsj") : title("mine.rexsj*"));
        // What "Save" left in the file of the changed pair.
        const RexsFileReading mine = readRexsFile(file("mine.rexsj"));
        QVERIFY(mine.model);
        const PairOpening reopened = pairFromModel(*mine.model, 0);
        QVERIFY(reopened.pair);
        QCOMPARE(reopened.pair->design.gear(Gear::Wheel).z, savedFirst ? 51.0 : 47.0);
    }

    // Leaving the program (the close box, or "&End", which closes the
    // window): the same question, and Cancel keeps the window.
    void unsavedChangesAreAskedAboutBeforeLeaving_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel") << static_cast<int>(PairFileDialogs::Unsaved::Cancel) << false;
        QTest::newRow("discard") << static_cast<int>(PairFileDialogs::Unsaved::Discard) << true;
        QTest::newRow("save") << static_cast<int>(PairFileDialogs::Unsaved::Save) << true;
    }
    void unsavedChangesAreAskedAboutBeforeLeaving()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        // Nothing changed: nothing is asked.
        QVERIFY(m_window->close());
        QVERIFY(m_pairFiles->askedAbout.empty());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));

        enter(Field::NormalModule, QStringLiteral("5"));
        m_pairFiles->unsaved.push_back(static_cast<PairFileDialogs::Unsaved>(answer));
        m_pairFiles->toSave.push_back(file("left.rexsj"));
        QCOMPARE(m_window->close(), closes);
        QCOMPARE(m_pairFiles->askedAbout, std::vector<std::string>{"New pair"});
        QCOMPARE(m_window->isVisible(), !closes);
        QCOMPARE(QFile::exists(path("left.rexsj")), answer == static_cast<int>(PairFileDialogs::Unsaved::Save));
    }

    // A folder that takes no new file: the message says why, and nothing is
    // left in it; the pair keeps its mark. Without write permission for the
    // user; as root, who may write anywhere, /sys, which takes no file.
    void saveIntoAFolderWithoutWritePermissionSaysSo()
    {
        QString folder = path("locked");
        if (::geteuid() == 0) {
            if (!QDir(QStringLiteral("/sys")).exists())
                QSKIP("running as root without /sys: no folder here refuses a new file");
            folder = QStringLiteral("/sys");
        } else {
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const QStringList before = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        enter(Field::PinionShift, QStringLiteral("0.2"));
        const std::string target = (folder + QStringLiteral("/pair.rexsj")).toStdString();
        m_pairFiles->toSave.push_back(target);
        click("savePairAsButton");
        QCOMPARE(m_reporter->messages.size(), std::size_t(1));
        QCOMPARE(m_reporter->messages[0].caption, Caption::Error);
        QCOMPARE(m_reporter->messages[0].text, "The pair could not be saved to " + target + ": Permission denied.");
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        QCOMPARE(shownTitle(), title("New pair*"));
        if (::geteuid() != 0)
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // The keys do what the buttons do; the field being typed into is read first.
    void keysOpenSaveAndSaveAs()
    {
        type(Field::PinionShift, QStringLiteral("0.25"));
        m_pairFiles->toSave.push_back(file("keys.rexsj"));
        QTest::keyClick(field(Field::PinionShift), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(m_state->design.gear(Gear::Pinion).x, 0.25);
        QVERIFY(QFile::exists(path("keys.rexsj")));
        QCOMPARE(shownTitle(), title("keys.rexsj"));

        m_pairFiles->toSave.push_back(file("keys2.rexsj"));
        QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(m_pairFiles->savedAs.back(), file("keys.rexsj"));
        QVERIFY(QFile::exists(path("keys2.rexsj")));
        QCOMPARE(shownTitle(), title("keys2.rexsj"));

        QTest::keyClick(m_window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(m_pairFiles->openedIn.size(), std::size_t(1));
    }

    // A file of several stages: the user picks one from the list; none
    // picked, nothing changes.
    void aStageIsChosenFromTheList()
    {
        writeText(QStringLiteral("two.rexsj"), kTwoStages);
        const PairDesign before = m_state->design;
        m_pairFiles->toOpen.push_back(file("two.rexsj"));
        click("openPairButton");
        QCOMPARE(m_pairFiles->stagesOffered.size(), std::size_t(1));
        QCOMPARE(m_pairFiles->stagesOffered[0],
                 (std::vector<std::string>{"Stage 1: Input (cylindrical_stage 1), z1 = 21, z2 = 55, mn = 2 mm",
                                           "Stage 2: Output (cylindrical_stage 4), z1 = 18, z2 = 60 (ring gear), mn = 3 mm"}));
        QVERIFY(m_state->design == before);

        m_pairFiles->toOpen.push_back(file("two.rexsj"));
        m_pairFiles->stage.push_back(1);
        click("openPairButton");
        QCOMPARE(m_state->design.gear(Gear::Wheel).z, -60.0);
        QVERIFY(button("Button6")->isVisible());
        QCOMPARE(field(Field::WheelTeeth)->text(), QStringLiteral("-60"));
        QCOMPARE(field(Field::NormalModule)->text(), QStringLiteral("3"));
        // Another program's file: what took its default said once, the file
        // kept as it is: Save asks where the program's own file goes.
        QCOMPARE(m_reporter->messages.size(), std::size_t(1));
        QCOMPARE(m_reporter->messages[0].caption, Caption::Info);
        QVERIFY(m_reporter->messages[0].text.rfind("The file does not give these values; the program takes:", 0) == 0);
        QCOMPARE(shownTitle(), title("two.rexsj"));
        click("savePairButton");
        QCOMPARE(m_pairFiles->savedAs.back(), file("two-trovana.rexsj"));
    }

    // A file that cannot be taken: one message, the pair in the window stays.
    void refusedFilesLeaveThePair_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("notJson") << QStringLiteral("gear pair") << QStringLiteral("The file is not JSON: illegal value near character 1.");
        QTest::newRow("noStage") << QStringLiteral(R"({"model": {"version": "1.4", "relations": [], "components": []}})")
                                 << QStringLiteral("The file holds no cylindrical stage (cylindrical_stage), so there is no "
                                                   "gear pair in it the program can read.");
    }
    void refusedFilesLeaveThePair()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        enter(Field::PinionTeeth, QStringLiteral("29"));
        const PairDesign before = m_state->design;
        const std::array<QString, kFieldCount> texts = fieldTexts();
        writeText(QStringLiteral("broken.rexsj"), text.toUtf8().constData());
        m_pairFiles->unsaved.push_back(PairFileDialogs::Unsaved::Discard);
        m_pairFiles->toOpen.push_back(file("broken.rexsj"));
        click("openPairButton");
        QCOMPARE(m_reporter->messages.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(m_reporter->messages[0].text),
                 QStringLiteral("The pair cannot be opened from %1: %2").arg(path("broken.rexsj"), message));
        QVERIFY(m_state->design == before);
        QCOMPARE(fieldTexts(), texts);
        QCOMPARE(shownTitle(), title("New pair*"));
    }

    // A refused input is no pair to save.
    void aRefusedInputIsNotSaved()
    {
        enter(Field::NormalModule, QStringLiteral("abc"));
        m_reporter->clear();
        m_pairFiles->toSave.push_back(file("refused.rexsj"));
        m_window->savePairAs();
        QCOMPARE(m_reporter->count("The last input was refused: correct it before the pair is saved."), 1);
        QVERIFY(m_pairFiles->savedAs.empty());
        QVERIFY(!QFile::exists(path("refused.rexsj")));
    }

    // The program started with a file, as `trovana FILE.rexsj` starts it.
    void startsWithTheFileGiven()
    {
        enter(Field::PinionTeeth, QStringLiteral("17"));
        enter(Field::HelixAngle, QStringLiteral("20"));
        m_pairFiles->toSave.push_back(file("start.rexsj"));
        click("savePairButton");
        const PairDesign saved = m_state->design;
        endProgram();
        startProgram();
        QVERIFY(m_window->openPairFile(file("start.rexsj")));
        QVERIFY(m_state->design == saved);
        QCOMPARE(field(Field::PinionTeeth)->text(), QStringLiteral("17"));
        QCOMPARE(field(Field::HelixAngle)->text(), QStringLiteral("20.0000°"));
        QCOMPARE(shownTitle(), title("start.rexsj"));
    }
};

QTEST_MAIN(PairFileWindowTest)
#include "pair_file_window_test.moc"
