#include "ui/tool_dialog.h"

#include "flank/tool_sketch.h"
#include "picture/tool_sketch_painter.h"
#include "ui/control_text.h"
#include "ui/pixel_font.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace trovana {

namespace {

using F = ToolDialogForm::Field;

// A quantity's symbol as a designer writes it: h*aP01 with the star raised
// and the index lowered.
QString symbolHtml(const QString& letter, bool starred, const QString& index)
{
    return QStringLiteral("<i>%1</i>%2<sub>%3</sub>")
        .arg(letter, starred ? QStringLiteral("<sup>*</sup>") : QString(), index);
}

struct Row {
    F field;
    const char* caption;  // as the dialog shows it; some end in the symbol's letter
    const char* letter;   // the symbol's letter when the caption does not end in it
    bool starred;
    const char* index;    // the pinion's; the wheel's ends in 2
    const char* unit;
};

constexpr Row kRows[] = {
    {F::AddendumField, "Adendum factor                        h", "", true, "aP01", ""},
    {F::CrestRadiusField, "Crest radius factor", "\u03c1", true, "aP01", ""},
    {F::ChamferHeightField, "Height to a chamfering factor    h", "", true, "FfP01", ""},
    {F::ChamferAngleField, "Angle of a chamfering edge", "\u03b1", false, "KP01", ""},
    {F::ProtuberanceHeightField, "Height to a protuberance factor h", "", true, "FaP01", ""},
    {F::ProtuberanceSizeField, "Protuberance size                     pr", "", false, "P01", "[ mm ]"},
};

QString wheelIndex(QString index)
{
    index.back() = QLatin1Char('2');
    return index;
}

void keepRoomWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

int half(Gear gear)
{
    return gear == Gear::Pinion ? 0 : 1;
}

}  // namespace

ToolDialog::ToolDialog(MainWindowForm& main, MainWindowView& mainView, Reporter& reporter, QWidget* parent)
    : QDialog(parent)
    , m_state(main.state())
    , m_form(main, mainView, *this, reporter)
{
    setObjectName("TNastrojDlg");
    setWindowTitle(QStringLiteral("Nástroje pro výrobu pastorku a kola"));
    setModal(true);
    setFont(pixelFont(12));

    auto* halves = new QHBoxLayout;
    halves->addWidget(buildHalf(Gear::Pinion));
    m_wheelGroup = buildHalf(Gear::Wheel);
    halves->addWidget(m_wheelGroup);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName("OKBtn");
    m_clearButton = new QPushButton(QStringLiteral("Clear"), this);
    m_clearButton->setObjectName("ClearBtn");
    m_helpButton = new QPushButton(QStringLiteral("Help"), this);
    m_helpButton->setObjectName("HelpBtn");
    m_helpButton->hide();
    // Enter belongs to the fields: no button is the default one.
    for (QPushButton* b : {m_okButton, m_clearButton, m_helpButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setMinimumWidth(80);
    }
    connect(m_okButton, &QPushButton::clicked, this, [this] { m_form.okClicked(); });
    connect(m_clearButton, &QPushButton::clicked, this, [this] { m_form.clearClicked(); });
    connect(m_helpButton, &QPushButton::clicked, this, [this] { m_form.helpRequested(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_clearButton);
    buttons->addWidget(m_helpButton);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(halves);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_form.create();
}

ToolDialog::~ToolDialog()
{
    // The fields must not run their exit handlers while the dialog goes.
    m_fieldFocus.mute();
    for (QLineEdit* e : m_fields)
        e->removeEventFilter(this);
}

QGroupBox* ToolDialog::buildHalf(Gear gear)
{
    const bool pinion = gear == Gear::Pinion;
    auto* group = new QGroupBox(pinion ? QStringLiteral("Tool for a pinion") : QStringLiteral("Tool for a wheel"), this);
    group->setObjectName(pinion ? "GroupBox1" : "GroupBox2");

    auto* picture = new QLabel(group);
    picture->setObjectName(pinion ? "Image1" : "Image2");
    picture->setFixedSize(kToolPictureSize);
    picture->setFrameShape(QFrame::NoFrame);
    m_pictures[half(gear)] = picture;

    auto* chamfer = new QCheckBox(QStringLiteral("Chamfering edge"), group);
    auto* protuberance = new QCheckBox(QStringLiteral("Protuberance"), group);
    chamfer->setObjectName(pinion ? "CheckBox1" : "CheckBox3");
    protuberance->setObjectName(pinion ? "CheckBox2" : "CheckBox4");
    m_boxes[2 * half(gear)] = chamfer;
    m_boxes[2 * half(gear) + 1] = protuberance;
    // A click runs the box's handler; a change made by the rules does not
    // come here (the rules run what the click would run).
    connect(chamfer, &QCheckBox::clicked, this, [this, gear](bool on) { m_form.setChamferOn(gear, on); });
    connect(protuberance, &QCheckBox::clicked, this, [this, gear](bool on) { m_form.setProtuberanceOn(gear, on); });
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(chamfer);
    boxes->addWidget(protuberance);
    boxes->addStretch();

    // No gap between a caption and its symbol: a caption that ends in the
    // symbol's letter runs on into the star and the index.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(3);
    int line = 0;
    auto addRow = [&](const Row& row) {
        const int n = ToolDialogForm::fieldOf(gear, row.field);
        auto* caption = new QLabel(QString::fromUtf8(row.caption), group);
        caption->setTextFormat(Qt::PlainText);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QString index = pinion ? QString::fromLatin1(row.index) : wheelIndex(QString::fromLatin1(row.index));
        auto* symbol = new QLabel(symbolHtml(QString::fromUtf8(row.letter), row.starred, index), group);
        symbol->setTextFormat(Qt::RichText);
        symbol->setContentsMargins(*row.letter ? 5 : 0, 0, 6, 0);
        auto* e = new QLineEdit(group);
        e->setObjectName(QStringLiteral("Edit%1").arg(n));
        e->setFixedWidth(64);
        e->installEventFilter(this);
        m_fields[n - 1] = e;
        grid->addWidget(caption, line, 0);
        grid->addWidget(symbol, line, 1);
        grid->addWidget(e, line, 2);
        m_fieldRows[n] = {caption, symbol};
        if (*row.unit) {
            auto* unit = new QLabel(QString::fromLatin1(row.unit), group);
            unit->setContentsMargins(6, 0, 0, 0);
            grid->addWidget(unit, line, 3);
            m_fieldRows[n].push_back(unit);
        }
        ++line;
    };
    for (const Row& row : kRows) {
        addRow(row);
        if (row.field != F::ChamferAngleField)
            continue;
        // The protuberance angle, computed, with the fifth field that is
        // never shown beside it.
        auto* caption = new QLabel(QStringLiteral("Protuberance angle"), group);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* symbol = new QLabel(symbolHtml(QStringLiteral("\u03b1"), false, pinion ? QStringLiteral("prP01") : QStringLiteral("prP02")), group);
        symbol->setContentsMargins(5, 0, 6, 0);
        auto* angle = new QLabel(group);
        angle->setObjectName(pinion ? "Label35" : "Label36");
        angle->setMinimumWidth(64);
        m_angleLabels[half(gear)] = angle;
        m_angleRows[half(gear)] = {caption, symbol, angle};
        const int hidden = ToolDialogForm::fieldOf(gear, F::HiddenField);
        auto* e = new QLineEdit(group);
        e->setObjectName(QStringLiteral("Edit%1").arg(hidden));
        e->hide();
        m_fields[hidden - 1] = e;
        grid->addWidget(caption, line, 0);
        grid->addWidget(symbol, line, 1);
        grid->addWidget(angle, line, 2);
        ++line;
    }

    // The rows of a feature keep their room while hidden, so that the
    // dialog does not change its size under the mouse.
    for (F f : {F::ChamferHeightField, F::ChamferAngleField, F::ProtuberanceHeightField, F::ProtuberanceSizeField}) {
        const int n = ToolDialogForm::fieldOf(gear, f);
        keepRoomWhenHidden(field(n));
        for (QWidget* w : m_fieldRows[n])
            keepRoomWhenHidden(w);
    }
    for (QWidget* w : m_angleRows[half(gear)])
        keepRoomWhenHidden(w);

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addLayout(boxes);
    layout->addLayout(grid);
    layout->addStretch();
    return group;
}

QCheckBox* ToolDialog::chamferBox(Gear gear) const
{
    return m_boxes[2 * half(gear)];
}

QCheckBox* ToolDialog::protuberanceBox(Gear gear) const
{
    return m_boxes[2 * half(gear) + 1];
}

// --- showing ---

void ToolDialog::showModal()
{
    m_form.open();
    placeOnScreen();
    exec();
}

void ToolDialog::showOpened()
{
    m_form.open();
    placeOnScreen();
    show();
}

void ToolDialog::placeOnScreen()
{
    adjustSize();
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(width() / 2, height() / 2));
    }
}

void ToolDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The keys (Esc, F1, Enter in a field) belong to the dialog as soon as
    // it is up.
    raise();
    activateWindow();
}

void ToolDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        m_form.helpRequested();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ToolDialog::reject()
{
    // Esc and the window's close button.
    m_form.escapePressed();
}

// --- focus and the field handlers ---

bool ToolDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (m_fieldFocus.fieldNumber(watched) == 0)
        return QDialog::eventFilter(watched, event);
    return m_fieldFocus.fieldEvent(watched, event);
}

// --- the view the form writes into ---

void ToolDialog::setFieldText(int n, const std::string& text)
{
    field(n)->setText(QString::fromStdString(text));
}

std::string ToolDialog::fieldText(int n) const
{
    return field(n)->text().toStdString();
}

void ToolDialog::focusFieldQuietly(int n)
{
    m_fieldFocus.setFocusQuietly(field(n));
}

void ToolDialog::focusControlQuietly(ToolControl c)
{
    m_fieldFocus.setFocusQuietly(control(c));
}

void ToolDialog::moveFocusToField(int n)
{
    m_fieldFocus.moveFocus(field(n));
}

void ToolDialog::moveFocusToControl(ToolControl c)
{
    m_fieldFocus.moveFocus(control(c));
}

void ToolDialog::setControlVisible(ToolControl c, bool visible)
{
    switch (c) {
    case ToolControl::PinionProtuberanceAngle:
    case ToolControl::WheelProtuberanceAngle:
        for (QWidget* w : m_angleRows[c == ToolControl::PinionProtuberanceAngle ? 0 : 1])
            w->setVisible(visible);
        break;
    default: control(c)->setVisible(visible); break;
    }
}

void ToolDialog::setControlText(ToolControl c, const std::string& text)
{
    trovana::setControlText(control(c), text);
}

void ToolDialog::requestRepaint()
{
    update();
}

void ToolDialog::setFieldVisible(int n, bool visible)
{
    field(n)->setVisible(visible && ToolDialogForm::fieldOf(Gear::Pinion, F::HiddenField) != n
                         && ToolDialogForm::fieldOf(Gear::Wheel, F::HiddenField) != n);
    for (QWidget* w : m_fieldRows[n])
        w->setVisible(visible);
}

void ToolDialog::setBoxChecked(ToolControl box, bool checked)
{
    auto* b = qobject_cast<QCheckBox*>(control(box));
    if (b)
        b->setChecked(checked);  // clicked() is not emitted for a change by code
}

void ToolDialog::showToolPicture(Gear gear, ToolPicture kind)
{
    const ToolFeatures features{kind == ToolPicture::Chamfer || kind == ToolPicture::ChamferAndProtuberance,
                                kind == ToolPicture::Protuberance || kind == ToolPicture::ChamferAndProtuberance};
    const ToolSketch sketch = sketchToolTooth(toolSketchInput(m_state.design, gear, features));
    m_pictures[half(gear)]->setPixmap(QPixmap::fromImage(toolSketchImage(sketch)));
    m_shownPictures[half(gear)] = kind;
}

void ToolDialog::closeDialog()
{
    done(QDialog::Accepted);
}

bool ToolDialog::openHelpTopic(int topic)
{
    return m_helpOpener && m_helpOpener(topic);
}

QWidget* ToolDialog::control(ToolControl c) const
{
    switch (c) {
    case ToolControl::PinionChamferBox: return m_boxes[0];
    case ToolControl::PinionProtuberanceBox: return m_boxes[1];
    case ToolControl::WheelChamferBox: return m_boxes[2];
    case ToolControl::WheelProtuberanceBox: return m_boxes[3];
    case ToolControl::PinionProtuberanceAngle: return m_angleLabels[0];
    case ToolControl::WheelProtuberanceAngle: return m_angleLabels[1];
    case ToolControl::WheelTool: return m_wheelGroup;
    }
    return nullptr;
}

}  // namespace trovana
