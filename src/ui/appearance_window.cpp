/*
 * Builds the appearance window's controls, passes their signals to the form that holds the rules,
 * and carries out what that form asks through the private view interface. A click travels from the
 * control to the form, which comes back through the view methods to read or change controls, the
 * styles of the main window's picture, or other windows. The styles live in that picture, not
 * here. Construction order matters: controls, then form, then signals. The style chooser and the
 * colouring window are set later, so the methods that use them accept null.
 */
#include "ui/appearance_window.h"

#include "picture/element_styles.h"
#include "picture/gear_picture.h"
#include "picture/style_preview.h"
#include "ui/colour_picker.h"
#include "ui/colouring_window.h"
#include "ui/pixel_font.h"
#include "ui/image_box.h"
#include "ui/main_window.h"
#include "ui/save_file_chooser.h"
#include "ui/style_chooser.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

namespace trovana {

namespace {

constexpr int kPreviewLeft = 165;
constexpr int kPreviewTop = 10;
// The right column ends at 350 + 230 = 580, which leaves 10 pixels to the window's edge at 590.
constexpr int kRightColumn = 350;
constexpr int kRightWidth = 230;

// The middle of row `row` in the window, level with its line in the strip.
int rowMiddle(int row)
{
    // previewLineY is measured from the top of the strip, so the strip's own offset in the window
    // is added.
    return kPreviewTop + previewLineY(row);
}

// The folder of the program file, or the home folder when that one is not
// writable.
std::string firstFolder()
{
    const QString program = QCoreApplication::applicationDirPath();
    const QFileInfo info(program);
    return firstSaveFolder(program.toStdString(), info.isDir() && info.isWritable(), QDir::homePath().toStdString());
}

}  // namespace

// Qt::Window makes this a separate top-level window even when a parent is given; the parent still
// owns it.
AppearanceWindow::AppearanceWindow(MainWindow& mainWindow, ColourPicker& colourPicker,
                                   SaveFileChooser& saveFileChooser, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_main(mainWindow)
    , m_colourPicker(colourPicker)
    , m_saveFileChooser(saveFileChooser)
{
    setObjectName("TForm5");
    setWindowTitle(QStringLiteral("Setting of the graphical appearance"));
    setFont(pixelFont(13));
    setFixedSize(kWidth, kHeight);

    buildRows();
    buildRightColumn();
    // As the window is designed: "Personal" selected. The form then starts
    // with the standard appearance, and only then do the controls talk to it.
    m_personalButton->setChecked(true);
    // The form may call back into the view while it is being attached, so the controls must exist
    // by now. The cast to the private base is possible only inside this class.
    m_form = &m_main.forms().attachAppearance(static_cast<AppearanceView&>(*this), firstFolder());
    // Connected last: while attachAppearance runs, m_form is still null, and a handler fired by a
    // control the form sets would call through it.
    wireControls();
}

// The handlers read m_form when they run, not when they are connected. The JPEG and BMP buttons
// and the quality field have no handler; their state is read through controlChecked and fieldText.
void AppearanceWindow::wireControls()
{
    for (int row = 1; row <= kElementCount; ++row) {
        connect(m_defineButtons[row], &QPushButton::clicked, this, [this, row] { m_form->defineRow(row); });
        // Unlike clicked, toggled also fires when code changes the box, which is why setRowChecked
        // blocks the signal.
        connect(m_drawnBoxes[row], &QCheckBox::toggled, this, [this, row](bool on) { m_form->rowDrawnChanged(row, on); });
    }
    // A change made by the rules runs the handler as a click does.
    connect(m_personalButton, &QRadioButton::toggled, this, [this](bool on) { if (on) m_form->personalChosen(); });
    // Moving from one radio button to another fires toggled twice, once for the button going off;
    // the test of `on` lets just the newly chosen one reach the form.
    connect(m_blackButton, &QRadioButton::toggled, this, [this](bool on) { if (on) m_form->blackBackgroundChosen(); });
    connect(m_whiteButton, &QRadioButton::toggled, this, [this](bool on) { if (on) m_form->whiteBackgroundChosen(); });
    connect(m_chooseColourButton, &QPushButton::clicked, this, [this] { m_form->chooseColour(); });
    connect(m_standardButton, &QPushButton::clicked, this, [this] { m_form->standardAppearance(); });
    connect(m_colouringToggle, &QPushButton::toggled, this, [this](bool down) { m_form->colouringToggled(down); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { m_form->saveToFile(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { m_form->ok(); });
}

AppearanceWindow::~AppearanceWindow() = default;

// All widgets made here have this window as parent, so Qt deletes them with it and the member
// pointers own nothing.
void AppearanceWindow::buildRows()
{
    // The appearance is fetched inside the lambda at each call, so a new preview needs no more
    // than an update of the box.
    m_preview = new ImageBox([this](QImage& image) { drawStylePreview(image, m_main.picture().appearance()); }, this);
    m_preview->setObjectName("PaintBox1");
    m_preview->setGeometry(kPreviewLeft, kPreviewTop, kPreviewWidth, kPreviewHeight);

    // Rows count from 1, as in the form; slot 0 of both arrays stays null and must not be used.
    for (int row = 1; row <= kElementCount; ++row) {
        // Each control is set half its height above the middle so that the row lines up: for a
        // middle of 100 the caption spans 91 to 109, the button 88 to 112 and the box 90 to 110.
        const int middle = rowMiddle(row);
        auto* caption = new QLabel(QString::fromLatin1(elementCaption(row)), this);
        caption->setObjectName(QStringLiteral("caption%1").arg(row));
        caption->setGeometry(10, middle - 9, 150, 18);

        auto* define = new QPushButton(QStringLiteral("Define"), this);
        define->setObjectName(QStringLiteral("defineButton%1").arg(row));
        define->setFont(pixelFont(13, FontStyle::Bold));
        define->setGeometry(254, middle - 12, 62, 24);
        m_defineButtons[row] = define;

        auto* drawn = new QCheckBox(this);
        drawn->setObjectName(QStringLiteral("drawnBox%1").arg(row));
        drawn->setGeometry(324, middle - 10, 20, 20);
        m_drawnBoxes[row] = drawn;
    }
}

// Stacks the groups with gaps of 10 pixels: the first ends at 6 + 138 = 144 and the next control
// starts at 154, and so on down to the saving group, which ends at 498. A change of one height
// means moving what stands below it.
void AppearanceWindow::buildRightColumn()
{
    auto* background = new QGroupBox(QStringLiteral("Background colour"), this);
    background->setObjectName("GroupBox1");
    background->setGeometry(kRightColumn, 6, kRightWidth, 138);
    // The parent decides which radio buttons exclude one another: Qt does this among siblings, so
    // the three background buttons and the two format buttons form independent sets.
    auto radio = [](const QString& caption, const char* name, QWidget* group, int y) {
        auto* b = new QRadioButton(caption, group);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(12, y, kRightWidth - 20, 20);
        return b;
    };
    m_personalButton = radio(QStringLiteral("Personal"), "personalButton", background, 22);
    m_blackButton = radio(QStringLiteral("Black background - white lines"), "blackBackgroundButton", background, 46);
    m_whiteButton = radio(QStringLiteral("White background - black lines"), "whiteBackgroundButton", background, 70);
    m_chooseColourButton = new QPushButton(QStringLiteral("Choose colour"), background);
    m_chooseColourButton->setObjectName("chooseColourButton");
    m_chooseColourButton->setGeometry(12, 100, 120, 26);

    m_standardButton = new QPushButton(QStringLiteral("Standard appearance"), this);
    m_standardButton->setObjectName("standardButton");
    m_standardButton->setFont(pixelFont(13, FontStyle::Bold));
    m_standardButton->setGeometry(kRightColumn, 154, kRightWidth, 30);

    auto* colouring = new QGroupBox(QStringLiteral("Colouring of areas"), this);
    colouring->setObjectName("GroupBox2");
    colouring->setGeometry(kRightColumn, 194, kRightWidth, 88);
    auto* colouringNote = new QLabel(QStringLiteral("It will open window with colours"), colouring);
    colouringNote->setObjectName("colouringNote");
    colouringNote->setFont(pixelFont(13, FontStyle::Italic));
    colouringNote->setGeometry(12, 22, kRightWidth - 20, 18);
    m_colouringToggle = new QPushButton(QStringLiteral("Colouring mode"), colouring);
    m_colouringToggle->setObjectName("colouringToggle");
    // Checkable, so that the button stays down while the mode is on and its toggled signal carries
    // the new state.
    m_colouringToggle->setCheckable(true);
    m_colouringToggle->setGeometry(12, 46, 140, 28);

    auto* saving = new QGroupBox(QStringLiteral("Saving picture to the file"), this);
    saving->setObjectName("GroupBox3");
    saving->setGeometry(kRightColumn, 292, kRightWidth, 206);
    auto* qualityLabel = new QLabel(QStringLiteral("Quality of JPG picture"), saving);
    qualityLabel->setObjectName("qualityLabel");
    qualityLabel->setGeometry(12, 22, kRightWidth - 20, 18);
    m_quality = new QSpinBox(saving);
    m_quality->setObjectName("qualityField");
    // The range also bounds values set by code, which setFieldText relies on.
    m_quality->setRange(kMinJpegQuality, kMaxJpegQuality);
    m_quality->setGeometry(12, 42, 70, 24);
    qualityLabel->setBuddy(m_quality);
    auto* qualityNote = new QLabel(QStringLiteral("100 = best   1 = minimum file size"), saving);
    qualityNote->setObjectName("qualityNote");
    qualityNote->setGeometry(12, 70, kRightWidth - 20, 18);
    m_jpegButton = radio(QStringLiteral("JPEG"), "jpegButton", saving, 98);
    m_bmpButton = radio(QStringLiteral("BMP 16 colours"), "bmpButton", saving, 122);
    m_saveButton = new QPushButton(QStringLiteral("Save to the file"), saving);
    m_saveButton->setObjectName("saveButton");
    m_saveButton->setGeometry(12, 156, 140, 28);

    m_okButton = new QPushButton(QStringLiteral("Ok"), this);
    m_okButton->setObjectName("okButton");
    m_okButton->setFont(pixelFont(13, FontStyle::Bold));
    // Centred under the column: 350 + (230 - 80) / 2 = 425.
    m_okButton->setGeometry(kRightColumn + (kRightWidth - 80) / 2, 516, 80, 30);
}

// show() does nothing for a window already visible, perhaps behind others, so it is also raised
// and activated.
void AppearanceWindow::showWindow()
{
    show();
    raise();
    activateWindow();
}

// Reaches the form at every show event, whether from showWindow or from the window system
// restoring a minimised window. The constructor does not show the window, so m_form is set by
// then.
void AppearanceWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_form->shown();
}

QRadioButton* AppearanceWindow::radioButton(AppearanceControl c) const
{
    // Gives null for the colouring toggle, which is a push button.
    return qobject_cast<QRadioButton*>(control(c));
}

// Maps the form's control names to widgets. focusControlQuietly and setControlVisible use the
// result without a null test, so a new enumerator needs its case here; the methods that cast to a
// button pass over null.
QWidget* AppearanceWindow::control(AppearanceControl c) const
{
    switch (c) {
    case AppearanceControl::PersonalButton: return m_personalButton;
    case AppearanceControl::BlackBackgroundButton: return m_blackButton;
    case AppearanceControl::WhiteBackgroundButton: return m_whiteButton;
    case AppearanceControl::ColouringToggle: return m_colouringToggle;
    case AppearanceControl::JpegButton: return m_jpegButton;
    case AppearanceControl::BmpButton: return m_bmpButton;
    }
    return nullptr;
}

// --- the view the form writes into ---

void AppearanceWindow::setFieldText(AppearanceField field, const std::string& text)
{
    // Text that is not a number converts to 0, which the spin box then brings into its range.
    if (field == AppearanceField::Quality)
        m_quality->setValue(QString::fromStdString(text).toInt());
}

std::string AppearanceWindow::fieldText(AppearanceField field) const
{
    return field == AppearanceField::Quality ? m_quality->cleanText().toStdString() : std::string();
}

void AppearanceWindow::focusFieldQuietly(AppearanceField field)
{
    if (field == AppearanceField::Quality)
        m_quality->setFocus();
}

void AppearanceWindow::focusControlQuietly(AppearanceControl c)
{
    control(c)->setFocus();
}

// Both kinds of focus call end in the same setFocus, since this window attaches no handler to
// focus changes.
void AppearanceWindow::moveFocusToField(AppearanceField field) { focusFieldQuietly(field); }

void AppearanceWindow::moveFocusToControl(AppearanceControl c)
{
    focusControlQuietly(c);
}

void AppearanceWindow::setControlVisible(AppearanceControl c, bool visible)
{
    control(c)->setVisible(visible);
}

void AppearanceWindow::setControlText(AppearanceControl c, const std::string& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control(c)))
        button->setText(QString::fromStdString(text));
}

// Concerns the main window's picture; the strip in this window is refreshed by repaintPreview.
void AppearanceWindow::requestRepaint()
{
    m_main.requestRepaint();
}

// Returns a copy: changes to it reach the picture only when handed back through setStyles.
AppearanceStyles AppearanceWindow::styles() const
{
    return m_main.picture().appearance().styles();
}

void AppearanceWindow::setStyles(const AppearanceStyles& styles)
{
    m_main.picture().appearance().setStyles(styles);
}

// Signals are not blocked, so a real change re-enters the form through the handlers of
// wireControls before this returns. Qt ignores unchecking the checked button of an exclusive set;
// checking a sibling is the way to clear it.
void AppearanceWindow::setControlChecked(AppearanceControl c, bool checked)
{
    if (auto* button = qobject_cast<QAbstractButton*>(control(c)))
        button->setChecked(checked);
}

bool AppearanceWindow::controlChecked(AppearanceControl c) const
{
    const auto* button = qobject_cast<const QAbstractButton*>(control(c));
    return button && button->isChecked();
}

void AppearanceWindow::setRowChecked(int row, bool checked)
{
    // Silences the box until the end of the method, so that rowDrawnChanged does not run for a
    // value the form itself has set.
    const QSignalBlocker quiet(m_drawnBoxes[row]);
    m_drawnBoxes[row]->setChecked(checked);
}

void AppearanceWindow::repaintPreview()
{
    // update() only schedules a paint, so several calls in a row cost one redraw.
    m_preview->update();
}

std::optional<Rgb> AppearanceWindow::pickColour(Rgb initial)
{
    return askForColour(m_colourPicker, this, initial);
}

// Screen coordinates, with right and bottom just past the button: a 62 x 24 button at (300, 200)
// gives 300, 200, 362, 224.
ScreenRect AppearanceWindow::defineButtonRect(int row) const
{
    const QPushButton* button = m_defineButtons[row];
    const QPoint topLeft = button->mapToGlobal(QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), topLeft.x() + button->width(), topLeft.y() + button->height()};
}

int AppearanceWindow::chooserHeight() const
{
    // The frame's height includes the title bar, the space the chooser really takes on the screen.
    return m_chooser ? m_chooser->frameGeometry().height() : 0;
}

int AppearanceWindow::screenBottom() const
{
    const QScreen* s = screen();
    // QRect::bottom() is the last row inside, so 1 is added: a screen 1080 high starting at 0
    // gives 1080, counted like the bottom of defineButtonRect. It is the whole screen, task bar
    // included.
    return s ? s->geometry().bottom() + 1 : 0;
}

// Without a chooser the answer is the empty one. The background colour is read at the call, so the
// chooser gets the current one.
std::optional<ChooserStyle> AppearanceWindow::runChooser(ScreenPoint at, const ChooserStyle& start)
{
    if (!m_chooser)
        return std::nullopt;
    return m_chooser->edit(QPoint(at.x, at.y), start, m_main.picture().appearance().backgroundColour);
}

void AppearanceWindow::hideWindow()
{
    hide();
}

void AppearanceWindow::showPictureTools()
{
    m_main.showPictureTools();
}

// The main window enters the mode even when no colouring window has been set; endColouring undoes
// both steps in the same order.
void AppearanceWindow::startColouring()
{
    m_main.startColouring();
    if (m_colouring)
        m_colouring->showWindow();
}

void AppearanceWindow::endColouring()
{
    m_main.endColouring();
    if (m_colouring)
        m_colouring->hide();
}

std::optional<std::string> AppearanceWindow::chooseSaveFile(const SaveDialogSettings& settings)
{
    if (const std::optional<QString> file = m_saveFileChooser.choose(this, settings))
        return file->toStdString();
    return std::nullopt;
}

// An empty result means success; otherwise it holds the failure text. The picture is rendered
// before the file is touched, and the output filter, if one was set, goes along to the writer.
std::optional<std::string> AppearanceWindow::savePicture(PictureFormat format, int quality, const std::string& path)
{
    const QImage picture = m_main.renderPicture();
    if (const std::optional<QString> failure =
            savePictureFile(picture, format, quality, QString::fromStdString(path), m_outputFilter))
        return failure->toStdString();
    return std::nullopt;
}

}  // namespace trovana
