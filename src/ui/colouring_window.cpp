/*
 * Builds a small tool window that stays on top and passes its clicks to a ColouringForm, which
 * answers through the private view overrides. A chosen colour comes back on two paths:
 * setFillSettings hands it to the main window's picture, and showFillColour repaints the sample,
 * which reads it from the form's settings. The form is attached after the controls are made and
 * before their signals are connected. The appearance window is set separately, and calls meant for
 * it do nothing until then.
 */
#include "ui/colouring_window.h"

#include "picture/element_styles.h"
#include "picture/gear_picture.h"
#include "ui/appearance_window.h"
#include "ui/colour_grid.h"
#include "ui/colour_picker.h"
#include "ui/pixel_font.h"
#include "ui/image_box.h"
#include "ui/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>

namespace trovana {

ColouringWindow::ColouringWindow(MainWindow& mainWindow, ColourPicker& colourPicker, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_main(mainWindow)
    , m_colourPicker(colourPicker)
{
    setObjectName("TForm6");
    setWindowTitle(QStringLiteral("Colouring mode"));
    setFont(pixelFont(13));
    setFixedSize(250, 230);

    m_grid = new ColourGrid(this);
    m_grid->setObjectName("ColorGrid1");
    m_grid->move(10, 10);

    m_otherColour = new QPushButton(QStringLiteral("Other colour"), this);
    m_otherColour->setObjectName("otherColourButton");
    m_otherColour->setGeometry(130, 10, 110, 26);

    // The lambda reads m_form at the time of drawing, so the box must not be drawn before m_form
    // is set further down.
    m_sample = new ImageBox([this](QImage& image) { image.fill(toQColor(m_form->settings().fillColour)); }, this);
    m_sample->setObjectName("Shape1");
    m_sample->setGeometry(130, 48, 110, 60);

    m_backgroundOnly = new QCheckBox(QStringLiteral("Only on the background colour"), this);
    m_backgroundOnly->setObjectName("CheckBox1");
    m_backgroundOnly->setGeometry(10, 122, 230, 22);
    // The Czech tip says that unchecked, a click fills wherever it lands; checked, it fills only
    // the background colour and clicks on another colour are ignored.
    m_backgroundOnly->setToolTip(QStringLiteral(
        "Pokud není zapnuto, vyplňuje všude kam se klikne, pokud je zapnuto, vyplňuje pouze na barvu pozadí, "
        "kliknutí na jinou barvu je pak ignorováno"));

    m_savePicture = new QPushButton(QStringLiteral("Save picture"), this);
    m_savePicture->setObjectName("savePictureButton");
    m_savePicture->setGeometry(10, 156, 230, 28);

    m_end = new QPushButton(QStringLiteral("End of colouring"), this);
    m_end->setObjectName("endButton");
    m_end->setGeometry(10, 192, 230, 28);

    // Attached before the connections, so anything written into the check box up to here makes no
    // call on the form.
    m_form = &m_main.forms().attachColouring(static_cast<ColouringView&>(*this));

    connect(m_grid, &ColourGrid::cellChosen, this, [this](int cell) { m_form->gridCellChosen(cell); });
    connect(m_otherColour, &QPushButton::clicked, this, [this] { m_form->chooseOtherColour(); });
    connect(m_backgroundOnly, &QCheckBox::toggled, this, [this](bool on) { m_form->backgroundOnlyChanged(on); });
    connect(m_savePicture, &QPushButton::clicked, this, [this] { m_form->savePicture(); });
    connect(m_end, &QPushButton::clicked, this, [this] { m_form->endColouring(); });
}

ColouringWindow::~ColouringWindow() = default;

void ColouringWindow::showWindow()
{
    // When the window is already visible, show() causes no showEvent, so the form's shown() is not
    // repeated and the window is just raised.
    show();
    raise();
}

void ColouringWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_form->shown();
}

void ColouringWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The base class runs first because it settles whether the close is accepted; a refused close
    // must not end the mode.
    if (event->isAccepted())
        m_form->closedByUser();
}

// --- the view the form writes into ---

void ColouringWindow::focusControlQuietly(ColouringControl)
{
    // The check box is the one control the form can address, so the argument is ignored here and
    // in the methods below. It has no focus handler, so the quiet and the plain move are the same.
    m_backgroundOnly->setFocus();
}

void ColouringWindow::moveFocusToControl(ColouringControl control)
{
    focusControlQuietly(control);
}

void ColouringWindow::setControlVisible(ColouringControl, bool visible)
{
    m_backgroundOnly->setVisible(visible);
}

void ColouringWindow::setControlText(ColouringControl, const std::string& text)
{
    m_backgroundOnly->setText(QString::fromStdString(text));
}

void ColouringWindow::requestRepaint()
{
    m_main.requestRepaint();
}

void ColouringWindow::setControlChecked(ColouringControl, bool checked)
{
    // Signals are not blocked: a real change calls backgroundOnlyChanged on the form. Setting the
    // state it already has emits nothing, which ends the round trip.
    m_backgroundOnly->setChecked(checked);
}

void ColouringWindow::selectGridCell(std::optional<int> cell)
{
    m_grid->select(cell);
}

void ColouringWindow::showFillColour(Rgb)
{
    // The colour passed in is not used; the repaint takes it from m_form->settings(), so the form
    // must have stored it by then.
    m_sample->update();
}

std::optional<Rgb> ColouringWindow::pickColour(Rgb initial)
{
    return askForColour(m_colourPicker, this, initial);
}

void ColouringWindow::setFillSettings(const ColouringSettings& settings)
{
    m_main.picture().setFillStyle({toQColor(settings.fillColour), settings.backgroundOnly
                                                                      ? GearPicture::FillTarget::BackgroundOnly
                                                                      : GearPicture::FillTarget::ClickedColour});
}

void ColouringWindow::releaseColouringToggle()
{
    if (m_appearance)
        m_appearance->form().releaseColouringToggle();
}

void ColouringWindow::showAppearanceWindow()
{
    if (m_appearance)
        m_appearance->showWindow();
}

}  // namespace trovana
