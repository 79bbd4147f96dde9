/*
 * Starts the program through the shared fixture and checks which windows the main window, the
 * appearance and the backlash window own, in what order, and that none of them shows before it is
 * asked for.
 */
#include "program_windows_fixture.h"

#include <QtTest>

using namespace trovana;
using namespace trovana::testing;

namespace {

// The windows a window owns, in the order they were made.
QStringList ownedWindows(const QWidget* owner)
{
    QStringList names;
    // children() lists direct children in the order they were added, so a window owned by another
    // owned window is missing here and needs its own call. Ordinary controls are passed over by
    // isWindow().
    for (const QObject* child : owner->children())
        if (const auto* w = qobject_cast<const QWidget*>(child); w && w->isWindow())
            names << w->objectName();
    return names;
}

}  // namespace

class ProgramWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void createdOnceHiddenInTheirOrder()
    {
        ProgramUnderTest program;
        // Help, starting position, Fellow cutter, appearance (with its style
        // chooser), colouring, backlash (with its help), tool.
        QCOMPARE(ownedWindows(program.main.get()),
                 QStringList({"TForm2", "TForm3", "TForm4", "TForm5", "TForm6", "TVuleF", "TNastrojDlg"}));
        auto* appearance = program.main->findChild<QWidget*>("TForm5");
        auto* backlash = program.main->findChild<QWidget*>("TVuleF");
        QVERIFY(appearance && backlash);
        QCOMPARE(ownedWindows(appearance), QStringList({"TVzhledPomForm"}));
        QCOMPARE(ownedWindows(backlash), QStringList({"TForm7"}));
        for (const char* name :
             {"TForm2", "TForm3", "TForm4", "TForm5", "TVzhledPomForm", "TForm6", "TVuleF", "TForm7", "TNastrojDlg"}) {
            // findChild() searches all levels, so the nested "TVzhledPomForm" and "TForm7" are
            // found from the main window too.
            const auto* w = program.main->findChild<QWidget*>(name);
            QVERIFY2(w, name);
            QVERIFY2(!w->isVisible(), name);
        }
    }
};

QTEST_MAIN(ProgramWindowsTest)
#include "program_windows_test.moc"
