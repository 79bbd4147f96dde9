// The diagrams window as a user meets it: "Diagrams (F10)" or F10 opens it;
// both diagrams follow a changed input at once; a click in the blocking
// contour sets x1, x2 and the picture; a click beyond the critical sum is
// refused with the field's message. With TROVANA_SHOTS set to a folder, the
// windows are saved there as PNG files to be looked at.

#include "program_windows_fixture.h"

#include "ui/diagrams_window.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace trovana;
using namespace trovana::testing;

namespace {

void shoot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("TROVANA_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace

class DiagramsWindowTest : public ProgramTest {
    Q_OBJECT

private:
    DiagramsWindow* openWithButton()
    {
        auto* button = m_window->findChild<QPushButton*>("diagramsButton");
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        DiagramsWindow* diagrams = m_window->diagramsWindow();
        if (diagrams && !QTest::qWaitForWindowExposed(diagrams))
            return nullptr;
        return diagrams;
    }

    DiagramsWindow* openWithF10()
    {
        m_window->field(Field::PinionTeeth)->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(m_window->field(Field::PinionTeeth), Qt::Key_F10);
        DiagramsWindow* diagrams = m_window->diagramsWindow();
        if (diagrams && !QTest::qWaitForWindowExposed(diagrams))
            return nullptr;
        return diagrams;
    }

    // A click in the blocking contour at the point x1, x2.
    static void clickAt(DiagramsWindow* diagrams, double x1, double x2)
    {
        DiagramBox* box = diagrams->contourBox();
        const QPointF at = box->scene().toPixel(x1, x2);
        QTest::mouseClick(box, Qt::LeftButton, {}, at.toPoint());
    }

private slots:
    void init() { startProgram(); }
    void cleanup() { endProgram(); }

    // The button stands on the bottom row, clear of the other controls; F10 opens the same window.
    void buttonAndKeyOpenTheWindow()
    {
        auto* button = m_window->findChild<QPushButton*>("diagramsButton");
        QVERIFY(button);
        QVERIFY(m_window->rect().contains(button->geometry()));
        for (QWidget* other : m_window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != button && other->isVisible())
                QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
        shoot(m_window, QStringLiteral("main_window"));
        DiagramsWindow* diagrams = openWithF10();
        QVERIFY(diagrams);
        QVERIFY(diagrams->isVisible());
        QCOMPARE(diagrams->form().contour().current.x1, 0.0);
        shoot(diagrams, QStringLiteral("diagrams_default"));
        diagrams->hide();
        QCOMPARE(openWithButton(), diagrams);
        QVERIFY(diagrams->isVisible());
        QVERIFY(m_reporter->messages.empty());
    }

    void followAChangedInputAtOnce()
    {
        DiagramsWindow* diagrams = openWithF10();
        QVERIFY(diagrams);
        typeInto(m_window->field(Field::PinionTeeth), QStringLiteral("8"));
        QTRY_COMPARE(diagrams->form().pair().design.gear(Gear::Pinion).z, 8.0);
        // The undercut pinion's limit x1min = 1 - 8 sin^2(20 deg) / 2 is drawn.
        bool undercutLine = false;
        for (const ContourCurve& c : diagrams->form().contour().curves)
            if (c.limit == ContourLimit::PinionUndercut)
                undercutLine = std::abs(c.points.front().x1 - (1 - 4 * std::pow(std::sin(20 * kPi / 180), 2))) < 1e-3;
        QVERIFY(undercutLine);
        diagrams->raise();
        shoot(diagrams, QStringLiteral("diagrams_z1_8"));
        typeInto(m_window->field(Field::PinionTeeth), QStringLiteral("25"));
        typeInto(m_window->field(Field::WheelTeeth), QStringLiteral("-60"));
        QTRY_VERIFY(diagrams->form().contour().internal);
        shoot(diagrams, QStringLiteral("diagrams_internal"));
    }

    void aClickSetsTheShiftsAndThePicture()
    {
        DiagramsWindow* diagrams = openWithF10();
        QVERIFY(diagrams);
        const QImage before = m_window->grab().toImage();
        clickAt(diagrams, 0.3, 0.2);
        // The pixel's point, to the field's three decimals.
        QTRY_VERIFY(std::abs(m_state->design.gear(Gear::Pinion).x - 0.3) < 0.01);
        QVERIFY(std::abs(m_state->design.gear(Gear::Wheel).x - 0.2) < 0.01);
        QCOMPARE(m_window->field(Field::PinionShift)->text().toDouble(), m_state->design.gear(Gear::Pinion).x);
        QCOMPARE(m_window->field(Field::WheelShift)->text().toDouble(), m_state->design.gear(Gear::Wheel).x);
        QVERIFY(m_reporter->messages.empty());
        // The diagrams and the picture follow.
        QTRY_COMPARE(diagrams->form().contour().current.x1, m_state->design.gear(Gear::Pinion).x);
        QTRY_VERIFY(m_window->grab().toImage() != before);
    }

    // Below the line x1 + x2 = xlim = -1.474 of the default pair: typed as
    // a designer types the two, x1 = -0.95 is taken and the field of x2
    // refuses the sum with its message, keeping the focus.
    void aClickBeyondTheCriticalSumIsRefused()
    {
        DiagramsWindow* diagrams = openWithF10();
        QVERIFY(diagrams);
        clickAt(diagrams, -0.95, -0.95);
        QTRY_COMPARE(m_reporter->messages.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(m_reporter->messages[0].text),
                 QStringLiteral("Sum of Addendum Modification Coefficients x1+x2 is less than critical (xlim = "
                                "-1.47418) - negative pressure angle."));
        QVERIFY(m_window->form().inputError() != 0);
        // The diagrams keep the pair as last accepted and say so.
        auto* note = diagrams->findChild<QLabel*>("diagramsNote");
        QTRY_VERIFY(note->isVisible());
        shoot(diagrams, QStringLiteral("diagrams_refused"));
        // A point inside is taken again.
        clickAt(diagrams, 0.1, 0.1);
        QTRY_COMPARE(m_window->form().inputError(), 0);
        QVERIFY(std::abs(m_state->design.gear(Gear::Wheel).x - 0.1) < 0.01);
        QCOMPARE(m_reporter->messages.size(), std::size_t{1});
    }
};

QTEST_MAIN(DiagramsWindowTest)
#include "diagrams_window_test.moc"
