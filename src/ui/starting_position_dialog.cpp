/*
 * Builds the dialog that sets the pinion's starting position, with its controls placed by hand,
 * and connects them to its form. Clicks and keys go to the form, and the form writes texts,
 * visibility, height and focus back through the view methods. A counter shared by the event filter
 * and the quiet focus methods keeps focus moves made by code from being taken for the user leaving
 * the facewidth field. Dismissing hides the dialog without destroying it, so it comes back where
 * it was.
 */
#include "ui/starting_position_dialog.h"

#include "ui/main_window.h"
#include "ui/paint_box.h"
#include "ui/pixel_font.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace trovana {

namespace {

// [px] between the main window and the dialog beside it.
constexpr int kGapToMainWindow = 8;

// Whether the focus left a widget for another one of the same window (not
// for a message box, another window or a menu).
bool leftWithinWindow(const QEvent* event)
{
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

// The form is attached before any control exists, so attaching must not call the view; setUpView
// runs last, when the form can write into finished controls. The font has to be set before
// buildControls, which measures the captions with it.
StartingPositionDialog::StartingPositionDialog(MainWindow& mainWindow, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_mainWindow(mainWindow)
    , m_form(mainWindow.forms().attachStartingPosition(*this))
{
    setObjectName("TForm3");
    setWindowTitle(QStringLiteral("Defining of starting position of pinion"));
    setModal(false);
    setFont(pixelFont(12));
    buildControls();
    // Key preview: the dialog sees Esc before the control with the focus.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    setFixedWidth(m_clientWidth);
    m_form.setUpView();
}

void StartingPositionDialog::buildControls()
{
    auto* positionGroup = new QGroupBox(QStringLiteral("Position of teeth"), this);
    positionGroup->setObjectName("RadioGroup1");
    positionGroup->setFont(pixelFont(13));
    positionGroup->setGeometry(8, 4, 150, 140);
    m_positions = new QButtonGroup(this);
    const char* positionNames[5] = {"Basic position 1", "Basic position 2", "Starting point", "Pitch point",
                                    "End point"};
    // The index is at once the button's id, its place in the array and the value cast to
    // TeethPosition on a click, so the names must follow that enumeration. Tops run from 20 to
    // 112, and the last button ends at 132 inside the group's 140.
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(positionNames[i]), positionGroup);
        b->setGeometry(10, 20 + 23 * i, 134, 20);
        m_positions->addButton(b, i);
        m_positionButtons[static_cast<std::size_t>(i)] = b;
    }
    m_positionButtons[0]->setChecked(true);
    // idClicked follows the user's click and not setChecked, so selectPosition can mark a button
    // without calling the form back. The helix buttons and the zone's check box rely on the same
    // difference.
    connect(m_positions, &QButtonGroup::idClicked, this,
            [this](int id) { m_form.choosePosition(static_cast<TeethPosition>(id)); });

    auto* heading = new QLabel(QStringLiteral("Angle from vertical axis"), this);
    heading->setObjectName("Label9");
    QFont headingFont = pixelFont(12);
    headingFont.setItalic(true);
    headingFont.setUnderline(true);
    heading->setFont(headingFont);
    heading->move(170, 10);
    heading->adjustSize();

    // Each angle: its caption, its Greek letter (with a subscript) just
    // before the caption's "=", and its value after it.
    struct AngleRow {
        const char* caption;
        const char* captionName;
        const char* letter;
        const char* letterName;
        const char* subscript;
        const char* subscriptName;
        const char* valueName;
        QLabel** value;
    };
    const AngleRow rows[3] = {
        {"First tooth axis               =     ", "Label1", "γ", "Label4", nullptr, nullptr, "Label13",
         &m_firstToothValue},
        {"Starting point                  = ", "Label2", "α", "Label5", "A", "Label7", "Label14",
         &m_startingPointValue},
        {"End point                         =", "Label3", "α", "Label6", "E", "Label8", "Label15", &m_endPointValue},
    };
    const QFontMetrics metrics(font());
    // The values stand in one column behind the widest caption, measured up to and including its
    // equals sign. If that is 150 wide, they start at 150 + 170 + 8 = 328, and a widest angle of
    // 80 asks for a dialog of 328 + 80 + 6 = 414 unless kClientWidth is larger.
    int valueX = 0;
    for (const AngleRow& row : rows) {
        const QString caption = QString::fromUtf8(row.caption);
        valueX = std::max(valueX, metrics.horizontalAdvance(caption.left(caption.indexOf('=') + 1)));
    }
    valueX += 170 + 8;
    // The widest angle the labels show, in degrees, minutes and seconds.
    m_clientWidth = std::max(kClientWidth, valueX + metrics.horizontalAdvance(QStringLiteral("-88°88' 88.8\"")) + 6);
    for (int i = 0; i < 3; ++i) {
        const AngleRow& row = rows[i];
        const int y = 36 + 24 * i;
        const QString caption = QString::fromUtf8(row.caption);
        auto* captionLabel = new QLabel(caption, this);
        captionLabel->setObjectName(QString::fromLatin1(row.captionName));
        captionLabel->move(170, y);
        captionLabel->adjustSize();
        // Measured without the equals sign, as the letter goes into the blanks before it. With the
        // sign at 300, a letter 8 wide and a subscript 6 wide, the letter starts at 300 - 6 - 8 -
        // 6 = 280 and the subscript at 288, which leaves 6 free before the sign.
        const int equalsX = 170 + metrics.horizontalAdvance(caption.left(caption.indexOf('=')));

        auto* letter = new QLabel(QString::fromUtf8(row.letter), this);
        letter->setObjectName(QString::fromLatin1(row.letterName));
        letter->setFont(pixelFont(13));
        letter->adjustSize();
        int letterX = equalsX - letter->width() - 6;
        if (row.subscript) {
            auto* subscript = new QLabel(QString::fromLatin1(row.subscript), this);
            subscript->setObjectName(QString::fromLatin1(row.subscriptName));
            subscript->setFont(pixelFont(9));
            subscript->adjustSize();
            letterX -= subscript->width();
            subscript->move(letterX + letter->width(), y + 6);
        }
        letter->move(letterX, y - 1);

        auto* value = new QLabel(QStringLiteral("       "), this);
        value->setObjectName(QString::fromLatin1(row.valueName));
        value->move(valueX, y);
        value->adjustSize();
        *row.value = value;
    }

    auto button = [this](const char* name, const QString& caption, QRect place) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        // In a dialog a push button would otherwise become the default as it gets the focus; here
        // setDefaultButton alone decides what Enter presses.
        b->setAutoDefault(false);
        return b;
    };
    m_okButton = button("Button1", QStringLiteral("O&K"), {170, 112, 64, 25});
    auto* escButton = button("Button2", QStringLiteral("E&sc"), {242, 112, 64, 25});
    m_colourButton = button("Button3", QStringLiteral("&Colour"), {242, 151, 64, 25});
    connect(m_okButton, &QPushButton::clicked, this, [this] { m_form.accept(); });
    connect(escButton, &QPushButton::clicked, this, [this] { m_form.dismiss(); });
    connect(m_colourButton, &QPushButton::clicked, this, [this] { m_form.nextZoneColour(); });

    m_zoneBox = new QCheckBox(QStringLiteral("Show zone of contact"), this);
    m_zoneBox->setObjectName("CheckBox1");
    m_zoneBox->setGeometry(8, 154, 180, 20);
    connect(m_zoneBox, &QCheckBox::clicked, this, [this](bool checked) { m_form.setZoneShown(checked); });

    // The lower part, shown while the zone is.
    auto* faceWidthLabel = new QLabel(QStringLiteral("Facewidth"), this);
    faceWidthLabel->setObjectName("Label16");
    faceWidthLabel->setFont(pixelFont(13));
    faceWidthLabel->move(8, 212);
    faceWidthLabel->adjustSize();
    auto* b = new QLabel(QStringLiteral("b"), this);
    b->setObjectName("Label19");
    QFont bold = pixelFont(13);
    bold.setBold(true);
    b->setFont(bold);
    b->move(faceWidthLabel->x() + faceWidthLabel->width() + 6, 212);
    b->adjustSize();
    m_faceWidthEdit = new QLineEdit(this);
    m_faceWidthEdit->setObjectName("Edit1");
    QFont fieldFont = pixelFont(11);
    fieldFont.setBold(true);
    m_faceWidthEdit->setFont(fieldFont);
    m_faceWidthEdit->setGeometry(b->x() + b->width() + 6, 209, 56, 21);
    m_faceWidthEdit->installEventFilter(this);
    auto* unit = new QLabel(QStringLiteral("[mm]"), this);
    unit->setObjectName("Label18");
    unit->move(m_faceWidthEdit->x() + m_faceWidthEdit->width() + 4, 212);
    unit->adjustSize();

    m_helixGroup = new QGroupBox(QStringLiteral("Pinion helix "), this);
    m_helixGroup->setObjectName("RadioGroup2");
    // Deep enough that the first button stands clear of the group's title.
    m_helixGroup->setGeometry(206, 190, 166, 62);
    m_helixHands = new QButtonGroup(this);
    auto* right = new QRadioButton(QStringLiteral("Right-handed"), m_helixGroup);
    right->setGeometry(10, 20, 150, 18);
    auto* left = new QRadioButton(QStringLiteral("Left-handed"), m_helixGroup);
    left->setGeometry(10, 39, 150, 18);
    m_helixHands->addButton(right, 0);
    m_helixHands->addButton(left, 1);
    right->setChecked(true);
    connect(m_helixHands, &QButtonGroup::idClicked, this,
            [this](int id) { m_form.chooseHelixHand(id == 0 ? HelixHand::Right : HelixHand::Left); });
}

// Places the dialog at its first showing alone, so a place the user moved it to is kept. On a
// screen from 0 to 1919 with a dialog 380 wide, a main window from 400 to 1700 has no room on its
// right, since 1708 + 380 = 2088, and the dialog goes to 400 - 8 - 380 = 12. A main window
// starting at 200 would give -188, so the dialog goes to 1919 - 380 = 1539.
void StartingPositionDialog::showBesideMainWindow()
{
    if (!m_placed) {
        m_placed = true;
        // Beside the main window where the screen has room, on the right
        // before the left; else at the screen's right edge.
        const QRect main = m_mainWindow.frameGeometry();
        const int width = frameGeometry().width();
        QPoint at(main.right() + kGapToMainWindow, main.top());
        if (const QScreen* screen = m_mainWindow.screen()) {
            const QRect available = screen->availableGeometry();
            if (at.x() + width > available.right()) {
                at.setX(main.left() - kGapToMainWindow - width);
                if (at.x() < available.left())
                    at.setX(available.right() - width);
            }
        }
        move(at);
    }
    show();
    raise();
    activateWindow();
}

// The frame's height may not be known before the window is on the screen, so the height is worked
// out again at each activation, before the form acts on it.
bool StartingPositionDialog::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        applyHeight();
        m_form.activate();
    }
    return QDialog::event(event);
}

// A return from the minimised state comes as a spontaneous event and does not start the form's
// showing again.
void StartingPositionDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        m_form.show();
}

// Esc is taken from the control on both press and release, and the release is handed to
// keyReleaseEvent, which dismisses. The facewidth field is also watched for being left and for
// Enter, but not while m_focusSilence is raised.
bool StartingPositionDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            if (event->type() == QEvent::KeyRelease)
                keyReleaseEvent(key);
            return true;
        }
    }
    if (watched == m_faceWidthEdit && m_focusSilence == 0) {
        if (event->type() == QEvent::FocusOut && leftWithinWindow(event) && isVisible()) {
            // The form may move the focus while it deals with the entry; the raised counter keeps
            // that from starting another leave inside this one. It is a count and not a flag
            // because focusFieldQuietly can nest in it: 1, 2, then back to 1 and 0.
            ++m_focusSilence;
            m_form.leaveFaceWidth();
            --m_focusSilence;
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                ++m_focusSilence;
                m_form.faceWidthEnterPressed();
                --m_focusSilence;
                // Enter stops here, so it does not go on to press the dialog's default button.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void StartingPositionDialog::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the dialog when it is released, as any key of the dialog
    // is seen first by the dialog.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// A held Esc sends repeated releases; those go to the base class, and the real one dismisses.
void StartingPositionDialog::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && !event->isAutoRepeat()) {
        m_form.dismiss();
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// With an outer height of 290 and a frame of 40 the inside would get 250, but the helix group ends
// at 190 + 62 = 252 and needs 260 with its margin, so 260 is used. Without the zone the least is
// 154 + 20 + 8 = 182.
void StartingPositionDialog::applyHeight()
{
    const int frame = frameGeometry().height() - geometry().height();
    // The outer height counts the window manager's frame; however tall the
    // frame, the lowest control shown (the helix group with the zone, the
    // zone's check box without) keeps its margin to the window's edge.
    constexpr int kBottomMargin = 8;
    const bool zoneShown = m_outerHeight > StartingPositionForm::kOuterHeightWithoutZone;
    const int lowest = (zoneShown ? m_helixGroup : static_cast<QWidget*>(m_zoneBox))->geometry().bottom() + 1;
    setFixedHeight(std::max(m_outerHeight - std::max(0, frame), lowest + kBottomMargin));
}

// --- the view the form writes into ---

void StartingPositionDialog::setFieldText(StartingField, const std::string& text)
{
    m_faceWidthEdit->setText(QString::fromStdString(text));
}

std::string StartingPositionDialog::fieldText(StartingField) const { return m_faceWidthEdit->text().toStdString(); }

void StartingPositionDialog::focusFieldQuietly(StartingField)
{
    ++m_focusSilence;
    m_faceWidthEdit->setFocus(Qt::OtherFocusReason);
    --m_focusSilence;
}

// setFocus sends the focus events before it returns, so raising the counter around the call is
// enough to keep leaveFaceWidth from running.
void StartingPositionDialog::focusControlQuietly(StartingControl c)
{
    ++m_focusSilence;
    control(c)->setFocus(Qt::OtherFocusReason);
    --m_focusSilence;
}

void StartingPositionDialog::moveFocusToField(StartingField) { m_faceWidthEdit->setFocus(Qt::OtherFocusReason); }

// Not silenced: moving away from the facewidth field reports it as left, just as the Tab key
// would, unless a caller has already raised the counter.
void StartingPositionDialog::moveFocusToControl(StartingControl c)
{
    control(c)->setFocus(Qt::OtherFocusReason);
}

void StartingPositionDialog::setControlVisible(StartingControl c, bool visible)
{
    control(c)->setVisible(visible);
}

// Texts for controls that are not labels are dropped. The labels stand in no layout, so each is
// resized to its new text; otherwise a longer angle would be cut off.
void StartingPositionDialog::setControlText(StartingControl c, const std::string& text)
{
    if (auto* label = qobject_cast<QLabel*>(control(c))) {
        label->setText(QString::fromStdString(text));
        label->adjustSize();
    }
}

void StartingPositionDialog::requestRepaint()
{
    m_mainWindow.requestRepaint();
}

void StartingPositionDialog::setControlEnabled(StartingControl c, bool enabled)
{
    control(c)->setEnabled(enabled);
}

// Any other value clears the default, and with autoDefault off Enter then presses no button.
void StartingPositionDialog::setDefaultButton(DefaultButton button)
{
    m_okButton->setDefault(button == DefaultButton::Ok);
}

void StartingPositionDialog::setWindowHeight(int height)
{
    m_outerHeight = height;
    applyHeight();
}

void StartingPositionDialog::selectPosition(TeethPosition position)
{
    positionButton(position)->setChecked(true);
}

void StartingPositionDialog::uncheckZoneBox()
{
    m_zoneBox->setChecked(false);
}

void StartingPositionDialog::showZoneBox(bool checked)
{
    m_zoneBox->setChecked(checked);
}

void StartingPositionDialog::showHelixHand(HelixHand hand)
{
    m_helixHands->button(hand == HelixHand::Right ? 0 : 1)->setChecked(true);
}

// Paints the field at once, without waiting for the event loop.
void StartingPositionDialog::showFieldNow(StartingField) { m_faceWidthEdit->repaint(); }

// The colour has to be set before the paint box repaints, which happens within this call.
void StartingPositionDialog::setZoneColour(ZoneColour colour)
{
    m_mainWindow.setZoneColour(QColor(colour.red, colour.green, colour.blue));
    m_mainWindow.paintBox()->repaint();
}

void StartingPositionDialog::closeDialog()
{
    hide();
}

// The methods above use the result without a test, so a value added to StartingControl needs a
// case here; setControlText alone copes with a null result.
QWidget* StartingPositionDialog::control(StartingControl c) const
{
    switch (c) {
    case StartingControl::FirstToothValue: return m_firstToothValue;
    case StartingControl::StartingPointValue: return m_startingPointValue;
    case StartingControl::EndPointValue: return m_endPointValue;
    case StartingControl::ColourButton: return m_colourButton;
    case StartingControl::FaceWidthEdit: return m_faceWidthEdit;
    case StartingControl::HelixGroup: return m_helixGroup;
    }
    return nullptr;
}

}  // namespace trovana
