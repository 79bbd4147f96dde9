// The appearance window and its chooser driven as a user drives them, on
// the real main window: "Fa&ce" and "Ok", the three pages of the chooser,
// the background colour, the switches of the rows and the preview strip.
// What the rules decide is tested on the forms.

#include "ui/appearance_window.h"

#include "picture/element_styles.h"
#include "picture/style_preview.h"
#include "program_windows_fixture.h"
#include "ui/colour_grid.h"
#include "ui/image_box.h"
#include "ui/paint_box.h"
#include "ui/style_chooser.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace trovana;
using namespace trovana::testing;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kLime(0, 255, 0);

int nearestEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

class AppearanceWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramUnderTest> m_program;

    MainWindow& main() { return *m_program->main; }
    AppearanceWindow& appearance() { return *m_program->windows.appearance(); }
    StyleChooser& chooser() { return *m_program->windows.styleChooser(); }
    GearPicture& picture() { return main().picture(); }
    QToolButton* speedButton(const char* name) { return main().findChild<QToolButton*>(name); }

    void openAppearance()
    {
        QTest::mouseClick(main().findChild<QPushButton*>("Button4"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&appearance()));
    }

    // Clicks "Define" of `row`; `inChooser` acts in the chooser while it
    // runs, modal, and ends it.
    void define(int row, std::function<void()> inChooser)
    {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            QVERIFY(chooser().isVisible());
            inChooser();
            ran = true;
        });
        QTest::mouseClick(appearance().defineButton(row), Qt::LeftButton);
        QVERIFY(ran);
        QVERIFY(!chooser().isVisible());
    }

    // A radio button takes a click on its circle or its caption.
    static void clickRadio(QRadioButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }

    void choosePage(int index)
    {
        QTabBar* tabs = chooser().pages()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        QCOMPARE(chooser().pages()->currentIndex(), index);
    }

    // The three pages changed: lime, dot, 3 pixels.
    void changeAllPages()
    {
        QTest::mouseClick(chooser().grid(), Qt::LeftButton, {}, ColourGrid::cellRect(10).center());
        choosePage(1);
        clickRadio(chooser().lineTypeButton(LineType::Dot));
        choosePage(2);
        QSpinBox* thickness = chooser().thicknessField();
        thickness->setFocus();
        QTest::keyClick(thickness, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(thickness, QStringLiteral("3"));
        QCOMPARE(chooser().form().working(), (ChooserStyle{{0, 255, 0}, 3, LineType::Dot}));
    }

    QImage mainPicture() { return main().paintBox()->grab().toImage(); }

    // The top of the pinion's base circle, on the vertical axis inside the
    // middle tooth, where nothing else is drawn over it.
    QPoint baseCircleTop()
    {
        const ViewState& v = main().view();
        return {v.originX, v.originY - nearestEven(v.scale * m_program->state.results.gear(Gear::Pinion).db / 2)};
    }

private slots:
    void init()
    {
        m_program = std::make_unique<ProgramUnderTest>();
        openAppearance();
    }
    void cleanup() { m_program.reset(); }

    void faceOpensTheWindowAndOkGivesBackThePictureTools();
    void chooserCancelledAfterAllPagesLeavesTheRow();
    void chooserOkRestylesThatElementInThePicture();
    void chooserNearTheScreensBottomOpensAboveItsButton();
    void backgroundButtonsAndTheColourDialog();
    void rowSwitchedOffStaysInTheStripAndLeavesThePicture();
    void standardAppearanceRestoresTheWindow();
};

void AppearanceWindowTest::faceOpensTheWindowAndOkGivesBackThePictureTools()
{
    QCOMPARE(appearance().objectName(), QStringLiteral("TForm5"));
    QCOMPARE(appearance().windowTitle(), QStringLiteral("Setting of the graphical appearance"));
    QCOMPARE(appearance().minimumSize(), appearance().maximumSize());
    QCOMPARE(appearance().preview()->size(), QSize(81, 545));
    for (int row = 1; row <= kElementCount; ++row) {
        QCOMPARE(appearance().defineButton(row)->text(), QStringLiteral("Define"));
        QVERIFY(appearance().defineButton(row)->font().bold());
        if (row > 1)
            QCOMPARE(appearance().defineButton(row)->y() - appearance().defineButton(row - 1)->y(), 52);
        // Each row's middle is level with its line in the strip.
        const QPushButton* define = appearance().defineButton(row);
        QCOMPARE(define->y() + define->height() / 2 - appearance().preview()->y(), previewLineY(row));
    }
    QCOMPARE(chooser().objectName(), QStringLiteral("TVzhledPomForm"));
    QCOMPARE(chooser().windowTitle(), QStringLiteral("Choose"));
    QVERIFY(chooser().windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!speedButton("SpeedButton1")->isVisible());
    QVERIFY(!speedButton("SpeedButton2")->isVisible());

    // The rule switched on meanwhile: "Ok" gives both buttons back, up.
    QTest::mouseClick(main().findChild<QPushButton*>("Button2"), Qt::LeftButton);
    QTest::mouseClick(speedButton("SpeedButton2"), Qt::LeftButton);
    QVERIFY(main().ruleMode());
    openAppearance();
    QVERIFY(!main().ruleMode());
    QTest::mouseClick(appearance().findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QVERIFY(!appearance().isVisible());
    for (const char* name : {"SpeedButton1", "SpeedButton2"}) {
        QVERIFY(speedButton(name)->isVisible());
        QVERIFY(!speedButton(name)->isChecked());
    }
}

void AppearanceWindowTest::chooserCancelledAfterAllPagesLeavesTheRow()
{
    const AppearanceStyles before = picture().appearance().styles();
    define(1, [&] {
        QCOMPARE(chooser().pages()->currentIndex(), 0);
        QCOMPARE(chooser().grid()->selected(), std::optional<int>(12));  // blue
        changeAllPages();
        QTest::mouseClick(chooser().cancelButton(), Qt::LeftButton);
    });
    QVERIFY(picture().appearance().styles() == before);
}

// "OK" writes the working copy into exactly its row; the picture draws the
// base circle 3 pixels wide (solid: wider than 1) in lime.
void AppearanceWindowTest::chooserOkRestylesThatElementInThePicture()
{
    const QPoint top = baseCircleTop();
    QCOMPARE(mainPicture().pixelColor(top), kBlue);
    AppearanceStyles expected = picture().appearance().styles();
    expected.rows[1] = {{0, 255, 0}, LineType::Dot, 3, true};

    define(1, [&] {
        changeAllPages();
        QTest::mouseClick(chooser().okButton(), Qt::LeftButton);
    });
    QVERIFY(picture().appearance().styles() == expected);

    const QImage shown = mainPicture();
    for (int dx : {-6, 0, 6})
        for (int dy = -1; dy <= 1; ++dy)
            QCOMPARE(shown.pixelColor(top + QPoint(dx, dy)), kLime);
    QVERIFY(shown.pixelColor(top + QPoint(0, -3)) != kLime);
    QVERIFY(shown.pixelColor(top + QPoint(0, 3)) != kLime);
    // The preview strip shows the row as drawn.
    const QImage strip = appearance().preview()->render();
    QCOMPARE(strip.pixelColor(40, previewLineY(1) - 1), kLime);
    QCOMPARE(strip.pixelColor(40, previewLineY(1) + 1), kLime);

    // The next "Define" of the row starts from what it is now.
    define(1, [&] {
        QCOMPARE(chooser().grid()->selected(), std::optional<int>(10));
        QCOMPARE(chooser().thicknessField()->value(), 3);
        QVERIFY(chooser().lineTypeButton(LineType::Dot)->isChecked());
        QTest::mouseClick(chooser().cancelButton(), Qt::LeftButton);
    });
}

void AppearanceWindowTest::chooserNearTheScreensBottomOpensAboveItsButton()
{
    const QRect screen = appearance().screen()->geometry();
    appearance().move(screen.left() + 10, screen.bottom() + 1 - appearance().height() - 4);
    QTest::qWait(0);
    const QPushButton* button = appearance().defineButton(11);
    const QPoint buttonTop = button->mapToGlobal(QPoint(0, 0));
    QRect shown;
    // Shown for the first time, the chooser's frame is not known before:
    // it lies above the button all the same.
    define(11, [&] {
        shown = chooser().frameGeometry();
        QTest::mouseClick(chooser().cancelButton(), Qt::LeftButton);
    });
    QCOMPARE(shown.left(), buttonTop.x());
    QVERIFY(shown.bottom() < buttonTop.y());
    // From then on its outer height is known: its top is the button's top
    // less that height less 22 pixels.
    define(11, [&] {
        shown = chooser().frameGeometry();
        QTest::mouseClick(chooser().cancelButton(), Qt::LeftButton);
    });
    QCOMPARE(shown.topLeft(), QPoint(buttonTop.x(), buttonTop.y() - shown.height() - 22));
    QPoint shownAt;

    // The first row, high up: under its button.
    appearance().move(screen.left() + 10, screen.top() + 10);
    QTest::qWait(0);
    define(1, [&] {
        shownAt = chooser().frameGeometry().topLeft();
        QTest::mouseClick(chooser().cancelButton(), Qt::LeftButton);
    });
    const QPushButton* first = appearance().defineButton(1);
    QCOMPARE(shownAt, first->mapToGlobal(QPoint(0, first->height())));
}

void AppearanceWindowTest::backgroundButtonsAndTheColourDialog()
{
    QRadioButton* personal = appearance().radioButton(AppearanceControl::PersonalButton);
    QRadioButton* black = appearance().radioButton(AppearanceControl::BlackBackgroundButton);
    QRadioButton* white = appearance().radioButton(AppearanceControl::WhiteBackgroundButton);
    ScriptedColourPicker& dialog = m_program->colours;
    QVERIFY(personal->isChecked());

    clickRadio(white);
    QCOMPARE(picture().appearance().backgroundColour, QColor(255, 255, 255));
    QCOMPARE(mainPicture().pixelColor(0, 0), QColor(255, 255, 255));
    QCOMPARE(appearance().preview()->render().pixelColor(40, previewLineY(1)), QColor(0, 0, 0));

    clickRadio(black);
    clickRadio(personal);
    QCOMPARE(dialog.openedOn.size(), std::size_t(1));
    QCOMPARE(dialog.openedOn[0], QColor(0, 0, 0));
    QVERIFY(personal->isChecked());

    // "Choose colour" cancelled from "White ...": the background stays,
    // "Personal" is selected, and no second dialog opens.
    clickRadio(white);
    QTest::mouseClick(appearance().findChild<QPushButton*>("chooseColourButton"), Qt::LeftButton);
    QCOMPARE(dialog.openedOn.size(), std::size_t(2));
    QVERIFY(personal->isChecked());
    QCOMPARE(picture().appearance().backgroundColour, QColor(255, 255, 255));

    // Confirmed: the picture takes the colour at once.
    dialog.answers = {QColor(0, 0, 90)};
    QTest::mouseClick(appearance().findChild<QPushButton*>("chooseColourButton"), Qt::LeftButton);
    QCOMPARE(picture().appearance().backgroundColour, QColor(0, 0, 90));
    QCOMPARE(mainPicture().pixelColor(0, 0), QColor(0, 0, 90));

    // "Standard appearance" selects "Personal" without the dialog.
    clickRadio(black);
    QTest::mouseClick(appearance().findChild<QPushButton*>("standardButton"), Qt::LeftButton);
    QVERIFY(personal->isChecked());
    QCOMPARE(dialog.openedOn.size(), std::size_t(3));
}

void AppearanceWindowTest::rowSwitchedOffStaysInTheStripAndLeavesThePicture()
{
    const QPoint top = baseCircleTop();
    // Beside the vertical axis, inside the middle tooth.
    const QPoint beside = top + QPoint(6, 0);
    QCheckBox* box = appearance().drawnBox(1);
    QVERIFY(box->isChecked());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(!picture().appearance()[Element::BaseCircle].drawn);
    QCOMPARE(mainPicture().pixelColor(beside), QColor(0, 0, 0));
    QCOMPARE(appearance().preview()->render().pixelColor(40, previewLineY(1)), kBlue);
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(mainPicture().pixelColor(beside), kBlue);
}

void AppearanceWindowTest::standardAppearanceRestoresTheWindow()
{
    QTest::mouseClick(appearance().drawnBox(5), Qt::LeftButton);
    clickRadio(appearance().radioButton(AppearanceControl::WhiteBackgroundButton));
    define(3, [&] {
        QTest::mouseClick(chooser().grid(), Qt::LeftButton, {}, ColourGrid::cellRect(9).center());
        QTest::mouseClick(chooser().okButton(), Qt::LeftButton);
    });
    QTest::mouseClick(appearance().findChild<QPushButton*>("standardButton"), Qt::LeftButton);
    QVERIFY(picture().appearance().styles() == standardAppearance());
    for (int row = 1; row <= kElementCount; ++row)
        QCOMPARE(appearance().drawnBox(row)->isChecked(), row != 2);
    QCOMPARE(mainPicture().pixelColor(0, 0), QColor(0, 0, 0));
    QCOMPARE(mainPicture().pixelColor(baseCircleTop()), kBlue);

    // Hidden and shown again, the boxes take the switches as they are.
    QTest::mouseClick(appearance().findChild<QPushButton*>("okButton"), Qt::LeftButton);
    picture().appearance()[Element::Axes].drawn = false;
    openAppearance();
    QVERIFY(!appearance().drawnBox(9)->isChecked());
}

QTEST_MAIN(AppearanceWindowTest)
#include "appearance_window_test.moc"
