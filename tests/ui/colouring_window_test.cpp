// The colouring mode and saving the picture, driven as a user drives them
// on the real windows: the toggle, clicks on the frozen picture, "End of
// colouring" and the close box, "Save picture", and "Save to the file" in
// both formats, with the save failing in the ways a disk can fail.

#include "ui/colouring_window.h"

#include "program_windows_fixture.h"
#include "support/filling_disk.h"
#include "ui/appearance_window.h"
#include "ui/colour_grid.h"
#include "ui/image_box.h"
#include "ui/paint_box.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

#include <unistd.h>

using namespace trovana;
using namespace trovana::testing;

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// Gives an empty array both for an empty file and for one that cannot be opened, so a lost file
// differs from the old contents it is compared with.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesIn(const QString& folder)
{
    // Hidden files are listed too, so that a temporary file left behind by a failed save shows up
    // in the comparison.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

}  // namespace

// Each test gets a ProgramUnderTest of its own, with real windows and with recorded answers in
// place of the file and colour dialogs. The tests click the controls, then grab the paint box and
// look at single pixels; pixel() turns a point of the gears into the position used both for
// clicking and for reading the image. Saving goes through save(), which prepares the dialog's
// answer, clears the reporter and then presses the button.
class ColouringWindowTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ProgramUnderTest> m_program;
    // Shared by the tests of this class and removed with it. The failing saves use a folder of
    // their own, since they change its permissions.
    QTemporaryDir m_folder;

    MainWindow& main() { return *m_program->main; }
    AppearanceWindow& appearance() { return *m_program->windows.appearance(); }
    ColouringWindow& colouring() { return *m_program->windows.colouring(); }
    PaintBox* paintBox() { return main().paintBox(); }
    // Renders the paint box at the moment of the call, so each result is an independent snapshot.
    // Reading it at widget coordinates needs one image pixel per widget pixel.
    QImage picture() { return paintBox()->grab().toImage(); }

    void openAppearance()
    {
        QTest::mouseClick(main().findChild<QPushButton*>("Button4"), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&appearance()));
    }
    void startColouring()
    {
        // The toggle sits in the appearance window, which must be open to be clicked; it hides
        // itself when the colouring starts.
        openAppearance();
        QTest::mouseClick(appearance().colouringToggle(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(&colouring()));
    }
    void endColouring() { QTest::mouseClick(colouring().endButton(), Qt::LeftButton); }

    // A pixel of the picture at a point of the gears, in millimetres.
    QPoint pixel(double x, double y)
    {
        // Gears are measured upwards and pixels downwards, so y is subtracted from the origin.
        // With a scale of 4 and the origin at (400, 300), the point (1.0, 49) falls on (400 + 4,
        // 300 - 196) = (404, 104).
        const ViewState& v = main().view();
        return {static_cast<int>(std::nearbyint(v.scale * x)) + v.originX,
                v.originY - static_cast<int>(std::nearbyint(v.scale * y))};
    }
    // Inside the middle pinion tooth, beside the vertical axis, between the
    // base circle and the tip.
    QPoint toothBody() { return pixel(1.0, 49); }

    // "Save to the file" in `format`, the dialog answering `file`.
    void save(AppearanceControl format, const QString& file)
    {
        // The window is hidden during colouring, so it is opened only when needed.
        if (!appearance().isVisible())
            openAppearance();
        QRadioButton* button = appearance().radioButton(format);
        // Clicks near the left edge, on the indicator. A radio button reacts only over its
        // indicator and label, so the centre of a wide button with a short label may miss.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
        QVERIFY(button->isChecked());
        // The answer has to be in place before the click, as the file dialog is asked during it.
        // Clearing the reporter limits the later counts to this save.
        m_program->files.answer = file;
        m_program->reporter.clear();
        QTest::mouseClick(appearance().findChild<QPushButton*>("saveButton"), Qt::LeftButton);
    }

    int messages(Caption caption) const
    {
        int n = 0;
        for (const RecordedMessage& m : m_program->reporter.messages)
            n += m.caption == caption;
        return n;
    }

private slots:
    void init() { m_program = std::make_unique<ProgramUnderTest>(); }
    // Destroys the program before init builds the next one. Without this, the assignment in init
    // would create the new program while the old one was still alive.
    void cleanup() { m_program.reset(); }

    void toggleFreezesThePictureUntilTheEndOfColouring();
    void clicksFillTheFrozenPicture();
    void closeBoxEndsTheColouringMode();
    void savePictureShowsTheSavingGroup();
    void savedFilesHoldWhatThePictureShows();
    void failedSaveLeavesTheFolderAsItWas_data();
    void failedSaveLeavesTheFolderAsItWas();
};

void ColouringWindowTest::toggleFreezesThePictureUntilTheEndOfColouring()
{
    startColouring();
    QCOMPARE(colouring().objectName(), QStringLiteral("TForm6"));
    QCOMPARE(colouring().windowTitle(), QStringLiteral("Colouring mode"));
    QVERIFY(colouring().windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!appearance().isVisible());
    QVERIFY(main().picture().colouringMode());
    QCOMPARE(paintBox()->cursor().shape(), Qt::CrossCursor);
    QVERIFY(colouring().backgroundOnlyBox()->isChecked());
    QVERIFY(!colouring().backgroundOnlyBox()->toolTip().isEmpty());
    QCOMPARE(colouring().grid()->selected(), std::optional<int>(15));  // white

    // The pair changes and the picture is asked to follow, as after an
    // accepted input: it stays frozen.
    const QImage frozen = picture();
    // The state is changed directly, and the repaint is then requested by hand in place of the
    // input that would normally cause it.
    m_program->state.design.gear(Gear::Pinion).teethDrawn = 5;
    main().requestRepaint();
    QCOMPARE(picture(), frozen);

    endColouring();
    QVERIFY(!colouring().isVisible());
    QVERIFY(!appearance().colouringToggle()->isChecked());
    QVERIFY(!main().picture().colouringMode());
    QCOMPARE(paintBox()->cursor().shape(), Qt::ArrowCursor);
    // Shows that the changed number of teeth was only held back: the picture is composed anew when
    // the mode ends. It also proves that the change was a visible one, so the equality above means
    // something.
    QVERIFY(picture() != frozen);
}

void ColouringWindowTest::clicksFillTheFrozenPicture()
{
    startColouring();
    // Cell 9 of the grid is the red that the following checks expect.
    QTest::mouseClick(colouring().grid(), Qt::LeftButton, {}, ColourGrid::cellRect(9).center());
    const QImage before = picture();
    QCOMPARE(before.pixelColor(toothBody()), kBlack);

    QTest::mouseClick(paintBox(), Qt::LeftButton, {}, toothBody());
    QImage after = picture();
    QCOMPARE(after.pixelColor(toothBody()), kRed);
    // The corner lies outside the tooth, so the fill has stopped at the tooth's outline.
    QCOMPARE(after.pixelColor(0, 0), kBlack);
    int body = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            body += after.pixelColor(x, y) == kRed;
    // A count this large tells a filled area from a single coloured pixel.
    QVERIFY2(body > 1500, qPrintable(QString::number(body)));

    // On a line, with "Only on the background colour", nothing happens;
    // without it, the line takes the colour.
    QPoint onLine = pixel(0.6, m_program->state.design.gear(Gear::Pinion).da / 2);
    // Rounding can put the computed point beside the thin tip circle, so up to two pixels above
    // and below are tried until a white one is found. The condition is tested before each move, so
    // a hit ends the search at once; the check after the loop covers the last position.
    for (int dy = -2; dy <= 2 && after.pixelColor(onLine) != QColor(255, 255, 255); ++dy)
        onLine = pixel(0.6, m_program->state.design.gear(Gear::Pinion).da / 2) + QPoint(0, dy);
    QCOMPARE(after.pixelColor(onLine), QColor(255, 255, 255));
    QTest::mouseClick(paintBox(), Qt::LeftButton, {}, onLine);
    // The box is still ticked here, and a white line pixel is not background, so the whole image
    // must stay the same.
    QCOMPARE(picture(), after);
    QTest::mouseClick(colouring().backgroundOnlyBox(), Qt::LeftButton);
    QVERIFY(!colouring().backgroundOnlyBox()->isChecked());
    QTest::mouseClick(paintBox(), Qt::LeftButton, {}, onLine);
    after = picture();
    QCOMPARE(after.pixelColor(onLine), kRed);

    // The same click again, and a paint of its own: nothing more changes.
    QTest::mouseClick(paintBox(), Qt::LeftButton, {}, onLine);
    // repaint() paints at once, which shows that painting alone neither repeats a fill nor loses
    // one.
    paintBox()->repaint();
    QCOMPARE(picture(), after);

    // "Other colour" confirmed: the sample and the next fill take it.
    m_program->colours.answers = {QColor(1, 2, 3)};
    QTest::mouseClick(colouring().otherColourButton(), Qt::LeftButton);
    // The colour dialog starts from the colour in use, here the red of cell 9. The new colour was
    // not picked from the grid, so no cell stays selected.
    QCOMPARE(m_program->colours.openedOn.back(), kRed);
    QCOMPARE(colouring().grid()->selected(), std::nullopt);
    QCOMPARE(colouring().sample()->render().pixelColor(5, 5), QColor(1, 2, 3));

    endColouring();
    // Fills live only in the frozen picture; the recomposed one has none.
    QCOMPARE(picture().pixelColor(toothBody()), kBlack);
}

// The close box of the colouring window ends the colouring mode as "End
// of colouring" does: cursor back, toggle up, picture recomposed.
void ColouringWindowTest::closeBoxEndsTheColouringMode()
{
    startColouring();
    QTest::mouseClick(paintBox(), Qt::LeftButton, {}, toothBody());
    // White is selected when the mode starts, so this fill is white without a click in the grid.
    QCOMPARE(picture().pixelColor(toothBody()), QColor(255, 255, 255));
    colouring().close();
    QVERIFY(!colouring().isVisible());
    QVERIFY(!appearance().colouringToggle()->isChecked());
    QVERIFY(!main().picture().colouringMode());
    QCOMPARE(paintBox()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(picture().pixelColor(toothBody()), kBlack);

    // A click on the picture fills nothing any more.
    QTest::mouseClick(paintBox(), Qt::LeftButton, {}, toothBody());
    QCOMPARE(picture().pixelColor(toothBody()), kBlack);
}

void ColouringWindowTest::savePictureShowsTheSavingGroup()
{
    startColouring();
    QTest::mouseClick(colouring().savePictureButton(), Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(&appearance()));
    // Saving must not end the mode: the frozen picture with its fills is what is to be saved.
    QVERIFY(colouring().isVisible());
    QVERIFY(main().picture().colouringMode());
    QVERIFY(appearance().colouringToggle()->isChecked());
}

// A coloured picture saved as JPEG keeps its colour; ended and saved as
// BMP it is the recomposed picture, with the rule drawn over it when the
// rule is on.
void ColouringWindowTest::savedFilesHoldWhatThePictureShows()
{
    startColouring();
    QTest::mouseClick(colouring().grid(), Qt::LeftButton, {}, ColourGrid::cellRect(9).center());
    QTest::mouseClick(paintBox(), Qt::LeftButton, {}, toothBody());

    const QString jpeg = m_folder.filePath(QStringLiteral("obrazek.JPG"));
    save(AppearanceControl::JpegButton, jpeg);
    QCOMPARE(m_program->files.opened.back().filterIndex, 2);
    QCOMPARE(m_program->files.opened.back().defaultSuffix, std::string("JPG"));
    QCOMPARE(m_program->reporter.messages.size(), std::size_t(1));
    QCOMPARE(m_program->reporter.messages[0].caption, Caption::PlainInfo);
    QCOMPARE(m_program->reporter.messages[0].text, std::string("Picture JPEG is successfully saved!"));
    QImage saved(jpeg);
    QCOMPARE(saved.size(), paintBox()->size());
    const QColor body = saved.pixelColor(toothBody());
    // JPEG is lossy, so the red is checked within bounds and not exactly.
    QVERIFY2(body.red() > 200 && body.green() < 60 && body.blue() < 60, qPrintable(body.name()));
    // The file's size before the quality is changed, for comparison with the one at quality 1.
    const qint64 best = QFile(jpeg).size();

    // The quality field: 1 makes a smaller file.
    QSpinBox* quality = appearance().qualityField();
    quality->setFocus();
    QTest::keyClick(quality, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(quality, QStringLiteral("1"));
    const QString small = m_folder.filePath(QStringLiteral("small.JPG"));
    save(AppearanceControl::JpegButton, small);
    QVERIFY(QFile(small).size() < best);

    // Ends the mode first, so that the BMP shows the recomposed picture, with the tooth black
    // again.
    endColouring();
    QTest::mouseClick(main().findChild<QPushButton*>("Button2"), Qt::LeftButton);
    QToolButton* rule = main().findChild<QToolButton*>("SpeedButton2");
    QTest::mouseClick(rule, Qt::LeftButton);
    // The rule runs from the click at (20, 300) to the mouse at (200, 300). The pixel read from
    // the file at (100, 300) lies between them and must have the rule's colour.
    QTest::mouseClick(paintBox(), Qt::LeftButton, {}, QPoint(20, 300));
    QTest::mouseMove(paintBox(), QPoint(200, 300));
    const QString bmp = m_folder.filePath(QStringLiteral("obrazek.BMP"));
    save(AppearanceControl::BmpButton, bmp);
    QCOMPARE(m_program->files.opened.back().filterIndex, 1);
    QCOMPARE(m_program->reporter.messages.size(), std::size_t(1));
    QCOMPARE(m_program->reporter.messages[0].text, std::string("Picture BMP is successfully saved!"));
    const QByteArray bytes = contents(bmp);
    // Offset 28 of a BMP file is the low byte of the bits per pixel: 14 bytes of file header, then
    // 14 into the info header. 4 bits mean a palette of at most 16 colours.
    QCOMPARE(int(uchar(bytes[28])), 4);
    QImage read(bmp);
    QCOMPARE(read.size(), paintBox()->size());
    QCOMPARE(read.pixelColor(toothBody()), kBlack);
    QCOMPARE(read.pixelColor(100, 300), QColor(0, 255, 255));
}

void ColouringWindowTest::failedSaveLeavesTheFolderAsItWas_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("existing");
    // An old file is put in place for some rows, since a failed save must not damage what was
    // there. The missing folder cannot hold one.
    QTest::newRow("diskFullMidwayOverAnOldFile") << "diskFull" << true;
    QTest::newRow("diskFullMidway") << "diskFull" << false;
    QTest::newRow("folderDoesNotExist") << "missingFolder" << false;
    QTest::newRow("folderNotWritable") << "notWritable" << true;
}

void ColouringWindowTest::failedSaveLeavesTheFolderAsItWas()
{
    QFETCH(QString, how);
    QFETCH(bool, existing);
    if (how == "notWritable" && geteuid() == 0)
        QSKIP("Running as root, which may write into any folder: run the tests as another user for this case.");
    QTemporaryDir folder;
    const QString path = folder.filePath(how == "missingFolder" ? "gone/obrazek.BMP" : "obrazek.BMP");
    const QByteArray old("an older picture, kept");
    if (existing) {
        // The block closes the file, so its contents are on disk before the save begins.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    if (how == "diskFull")
        appearance().setOutputFilter(diskFullAfter(3000));
    // Taken away only after the old file has been written, which itself needs a writable folder.
    if (how == "notWritable")
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QStringList before = filesIn(folder.path());

    openAppearance();
    save(AppearanceControl::BmpButton, path);
    // Write permission comes back straight after the save and before any check, because a failed
    // check returns at once and the temporary folder could then not be cleaned up.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(m_program->reporter.messages.size(), std::size_t(1));
    QCOMPARE(messages(Caption::Error), 1);
    QCOMPARE(messages(Caption::PlainInfo), 0);
    const std::string& text = m_program->reporter.messages[0].text;
    QVERIFY2(text.find(path.toStdString()) != std::string::npos, text.c_str());
    // The same names as before: neither a partial picture nor a temporary file is left.
    QCOMPARE(filesIn(folder.path()), before);
    if (existing)
        QCOMPARE(contents(path), old);
}

QTEST_MAIN(ColouringWindowTest)
#include "colouring_window_test.moc"
