/*
 * Builds a modal dialog with three tabs for choosing a colour, a line type and a line thickness,
 * and carries events and values between its widgets and a form object. edit() gives the form the
 * starting style, runs the dialog and, after acceptance, reads the form's working style back.
 * Widget signals go to m_form, and the form acts on the widgets through the view methods at the
 * end. The sample boxes read the working style from the form when they draw. The pages are built
 * in tab order, because OK and Cancel are stored by tab index.
 */
#include "ui/style_chooser.h"

#include "forms/program_forms.h"
#include "picture/element_styles.h"
#include "picture/style_preview.h"
#include "ui/colour_grid.h"
#include "ui/colour_picker.h"
#include "ui/pixel_font.h"
#include "ui/image_box.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace trovana {

namespace {

constexpr int kPageWidth = 250;
constexpr int kPageHeight = 170;

constexpr std::array<LineType, 4> kLineTypes{LineType::Solid, LineType::Dash, LineType::Dot, LineType::DashDot};

// The result indexes the captions, the sample heights and m_lineTypeButtons, so LineType must
// count from 0 in the order Solid, Dash, Dot, DashDot; button() relies on the same order.
int indexOf(LineType type)
{
    return static_cast<int>(type);
}

}  // namespace

// The form gets this view before any widget is built, so the widget pointers are not yet usable
// while it is being attached.
StyleChooser::StyleChooser(ProgramForms& forms, ColourPicker& colourPicker, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_colourPicker(colourPicker)
    , m_form(forms.attachStyleChooser(*this))
{
    setObjectName("TVzhledPomForm");
    setWindowTitle(QStringLiteral("Choose"));
    setFont(pixelFont(13));
    setModal(true);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName("PageControl1");
    // The page is built before addTab inserts it, so addEndButtons sees the number of tabs already
    // there: 0, then 1, then 2.
    m_pages->addTab(buildColourPage(), QStringLiteral("Colour"));
    m_pages->addTab(buildTypePage(), QStringLiteral("Type"));
    m_pages->addTab(buildThicknessPage(), QStringLiteral("Thickness"));
    m_pages->setGeometry(4, 4, kPageWidth + 8, kPageHeight + 30);
    // Enter is "OK" of the page shown, whatever has the focus on it.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page >= 0 && page < int(m_okButtons.size()))
            m_okButtons[page]->setDefault(true);
    });
    // The first tab became current before the connection above was made, so its OK has to be made
    // the default here.
    m_okButtons[0]->setDefault(true);
    // Leaves a margin of 4 around the tabs: 4 + 258 + 4 = 266 wide and 4 + 200 + 4 = 208 high.
    setFixedSize(kPageWidth + 16, kPageHeight + 38);
}

QWidget* StyleChooser::buildColourPage()
{
    auto* page = new QWidget;
    page->setObjectName("colourPage");
    m_grid = new ColourGrid(page);
    m_grid->setObjectName("ColorGrid1");
    m_grid->move(10, 10);
    connect(m_grid, &ColourGrid::cellChosen, this, [this](int cell) { m_form.gridCellChosen(cell); });

    auto* other = new QPushButton(QStringLiteral("Other"), page);
    other->setObjectName("otherButton");
    other->setGeometry(130, 10, 80, 25);
    connect(other, &QPushButton::clicked, this, [this] { m_form.chooseOtherColour(); });

    m_colourSample = new ImageBox(
        [this](QImage& image) { image.fill(toQColor(m_form.working().colour)); }, page);
    m_colourSample->setObjectName("colourSample");
    m_colourSample->setGeometry(130, 48, 80, 50);
    addEndButtons(page);
    return page;
}

QWidget* StyleChooser::buildTypePage()
{
    auto* page = new QWidget;
    page->setObjectName("typePage");
    constexpr int kSamplesTop = 6;
    m_lineTypeSamples = new ImageBox(
        [this](QImage& image) { drawLineTypeSamples(image, m_background, toQColor(m_form.working().colour)); }, page);
    m_lineTypeSamples->setObjectName("lineTypeSamples");
    m_lineTypeSamples->setGeometry(110, kSamplesTop, 120, 100);

    const char* captions[] = {"Solid", "Dash", "Dot", "Dash-dot"};
    const int sampleY[] = {kSolidSampleY, kDashSampleY, kDotSampleY, kDashDotSampleY};
    auto* group = new QButtonGroup(page);
    for (LineType type : kLineTypes) {
        const int i = indexOf(type);
        auto* b = new QRadioButton(QString::fromLatin1(captions[i]), page);
        b->setObjectName(QStringLiteral("lineType%1").arg(i));
        // Centres the 20 high button on its sample: for a sample at y 30 in the box, the top is 6
        // + 30 - 10 = 26 and the middle 36, which is 6 + 30 on the page.
        b->setGeometry(10, kSamplesTop + sampleY[i] - 10, 95, 20);
        group->addButton(b);
        // A change of choice toggles two buttons, the old one off and the new one on; just the
        // latter is passed on, so the form hears of one choice.
        connect(b, &QRadioButton::toggled, this, [this, type](bool on) {
            if (on)
                m_form.lineTypeChosen(type);
        });
        m_lineTypeButtons[i] = b;
    }
    addEndButtons(page);
    return page;
}

QWidget* StyleChooser::buildThicknessPage()
{
    auto* page = new QWidget;
    page->setObjectName("thicknessPage");
    m_thickness = new QSpinBox(page);
    m_thickness->setObjectName("SpinEdit1");
    m_thickness->setRange(kMinThickness, kThicknessFieldMax);
    m_thickness->setFont(pixelFont(28, FontStyle::Bold));
    m_thickness->setGeometry(10, 10, 90, 44);
    // Connected after setRange, so that a value moved into the range there does not reach the form
    // during building.
    connect(m_thickness, &QSpinBox::valueChanged, this,
            [this](int) { m_form.thicknessChanged(m_thickness->cleanText().toStdString()); });

    auto* note = new QLabel(QStringLiteral("When thickness >1 is chosen, \nonly solid line type is drawn"), page);
    note->setObjectName("thicknessNote");
    note->setGeometry(10, 66, 230, 36);
    addEndButtons(page);
    return page;
}

void StyleChooser::addEndButtons(QWidget* page)
{
    // Valid only while the page is not yet a tab: the count is then the index it will get. Both
    // arrays have room for three pages.
    const int i = m_pages->count();
    auto* ok = new QPushButton(QStringLiteral("OK"), page);
    ok->setObjectName(QStringLiteral("okButton%1").arg(i));
    ok->setFont(pixelFont(13, FontStyle::Bold));
    ok->setGeometry(40, kPageHeight - 36, 80, 26);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), page);
    cancel->setObjectName(QStringLiteral("cancelButton%1").arg(i));
    cancel->setGeometry(130, kPageHeight - 36, 80, 26);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_okButtons[i] = ok;
    m_cancelButtons[i] = cancel;
}

// The background and the working style are set before exec() so that the samples draw with them
// from the start. Going back to the first tab also makes its OK the default again, through
// currentChanged. Any ending other than acceptance gives nullopt, and the working style is not
// handed out.
std::optional<ChooserStyle> StyleChooser::edit(QPoint topLeft, const ChooserStyle& start, const QColor& background)
{
    m_background = background;
    m_pages->setCurrentIndex(0);
    m_form.begin(start);
    move(topLeft);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_form.working();
}

QRadioButton* StyleChooser::lineTypeButton(LineType type) const
{
    return m_lineTypeButtons[indexOf(type)];
}

QPushButton* StyleChooser::okButton() const
{
    return m_okButtons[m_pages->currentIndex()];
}

QPushButton* StyleChooser::cancelButton() const
{
    return m_cancelButtons[m_pages->currentIndex()];
}

// --- the view the form writes into ---

void StyleChooser::setFieldText(ChooserField field, const std::string& text)
{
    // Text that is not a number becomes 0, and the spin box moves a value outside its range to the
    // nearest limit. If the value changes, valueChanged calls the form back before this returns.
    if (field == ChooserField::Thickness)
        m_thickness->setValue(QString::fromStdString(text).toInt());
}

std::string StyleChooser::fieldText(ChooserField field) const
{
    return field == ChooserField::Thickness ? m_thickness->cleanText().toStdString() : std::string();
}

QRadioButton* StyleChooser::button(ChooserControl control) const
{
    switch (control) {
    case ChooserControl::SolidButton: return m_lineTypeButtons[0];
    case ChooserControl::DashButton: return m_lineTypeButtons[1];
    case ChooserControl::DotButton: return m_lineTypeButtons[2];
    case ChooserControl::DashDotButton: return m_lineTypeButtons[3];
    }
    // A value outside the four cases falls back to the solid button, so callers need no null check
    // once the type page is built.
    return m_lineTypeButtons[0];
}

void StyleChooser::setControlVisible(ChooserControl control, bool visible)
{
    button(control)->setVisible(visible);
}

void StyleChooser::setControlText(ChooserControl control, const std::string& text)
{
    button(control)->setText(QString::fromStdString(text));
}

void StyleChooser::selectGridCell(std::optional<int> cell)
{
    m_grid->select(cell);
}

// The argument is not needed, since both boxes take the colour from m_form.working() when they
// redraw. The working style must therefore hold the new colour by then.
void StyleChooser::showWorkingColour(Rgb)
{
    m_colourSample->update();
    m_lineTypeSamples->update();
}

void StyleChooser::checkControl(ChooserControl control)
{
    // Checking a button that was off emits toggled, so lineTypeChosen runs inside this call; a
    // button already on emits nothing.
    button(control)->setChecked(true);
}

std::optional<Rgb> StyleChooser::pickColour(Rgb initial)
{
    return askForColour(m_colourPicker, this, initial);
}

}  // namespace trovana
