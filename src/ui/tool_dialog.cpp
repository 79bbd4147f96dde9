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

// A quantity's symbol as a designer writes it: h*aP01 with the star raised
// and the index lowered.
QString symbolHtml(const QString& letter, bool starred, const QString& index)
{
    // For rho, starred, with aP01 this gives an italic rho, a raised star and a lowered aP01. With
    // an empty letter the star and index come alone, to follow a caption that already ends in the
    // letter.
    return QStringLiteral("<i>%1</i>%2<sub>%3</sub>")
        .arg(letter, starred ? QStringLiteral("<sup>*</sup>") : QString(), index);
}

// One input row of a half: its caption, its symbol and its unit.
struct Row {
    ToolInput input;
    const char* caption;  // as the dialog shows it; some end in the symbol's letter
    const char* letter;   // the symbol's letter when the caption does not end in it
    bool starred;
    const char* index;    // the pinion's; the wheel's ends in 2
    const char* unit;
};

constexpr Row kRows[] = {
    { ToolInput::Addendum, "Adendum factor                        h", "", true, "aP01", "" },
    { ToolInput::CrestRadius, "Crest radius factor", "\u03c1", true, "aP01", "" },
    { ToolInput::ChamferHeight, "Height to a chamfering factor    h", "", true, "FfP01", "" },
    { ToolInput::ChamferAngle, "Angle of a chamfering edge", "\u03b1", false, "KP01", "" },
    { ToolInput::ProtuberanceHeight, "Height to a protuberance factor h", "", true, "FaP01", "" },
    { ToolInput::ProtuberanceSize, "Protuberance size                     pr", "", false, "P01", "[ mm ]" },
};

// A layout normally closes the gap of a hidden widget; this makes it hold the space.
void keepRoomWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

// The inputs of one half.
constexpr std::size_t kInputsPerTool = 7;

// What tells the two halves apart: their captions, object names and the
// index their symbols end in.
struct HalfNames {
    const char* title;
    const char* group;
    const char* picture;
    const char* chamferBox;
    const char* protuberanceBox;
    const char* angleLabel;
    char index;
};

constexpr PerGear<HalfNames> kHalves {
    { "Tool for a pinion", "GroupBox1", "Image1", "CheckBox1", "CheckBox2", "Label35", '1' },
    { "Tool for a wheel", "GroupBox2", "Image2", "CheckBox3", "CheckBox4", "Label36", '2' },
};

// A symbol's index as the half of `gear` writes it: the pinion's "aP01"
// is the wheel's "aP02".
QString halfIndex(const char* pinionIndex, Gear gear)
{
    QString index = QString::fromLatin1(pinionIndex);
    index.back() = QLatin1Char(kHalves[gear].index);
    return index;
}

}  // namespace

std::size_t ToolDialog::fieldSlot(ToolField field)
{
    return static_cast<std::size_t>(field.input) + (field.gear == Gear::Wheel ? kInputsPerTool : 0);
}

ToolDialog::ToolDialog(ProgramForms& forms, QWidget* parent)
    : QDialog(parent)
    , m_state(forms.state())
    , m_form(forms.attachToolDialog(*this))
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
    // The fields are child widgets, deleted by the base class after m_form and m_fieldFocus are
    // gone. The hidden fields are in this array too; removing a filter they never had does
    // nothing.
    for (QLineEdit* e : m_fields)
        e->removeEventFilter(this);
}

QGroupBox* ToolDialog::buildHalf(Gear gear)
{
    const HalfNames& names = kHalves[gear];
    auto* group = new QGroupBox(QString::fromLatin1(names.title), this);
    group->setObjectName(names.group);

    auto* picture = new QLabel(group);
    picture->setObjectName(names.picture);
    picture->setFixedSize(kToolPictureSize);
    picture->setFrameShape(QFrame::NoFrame);
    m_pictures[gear] = picture;

    auto* chamfer = new QCheckBox(QStringLiteral("Chamfering edge"), group);
    auto* protuberance = new QCheckBox(QStringLiteral("Protuberance"), group);
    chamfer->setObjectName(names.chamferBox);
    protuberance->setObjectName(names.protuberanceBox);
    m_chamferBoxes[gear] = chamfer;
    m_protuberanceBoxes[gear] = protuberance;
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
        const ToolField field { gear, row.input };
        const std::size_t n = fieldSlot(field);
        auto* caption = new QLabel(QString::fromUtf8(row.caption), group);
        caption->setTextFormat(Qt::PlainText);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* symbol
            = new QLabel(symbolHtml(QString::fromUtf8(row.letter), row.starred, halfIndex(row.index, gear)), group);
        symbol->setTextFormat(Qt::RichText);
        symbol->setContentsMargins(*row.letter ? 5 : 0, 0, 6, 0);
        auto* e = new QLineEdit(group);
        e->setObjectName(QStringLiteral("Edit%1").arg(n + 1));
        e->setFixedWidth(64);
        e->installEventFilter(this);
        m_fields[n] = e;
        m_fieldFocus.addField(field, e);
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
        if (row.input != ToolInput::ChamferAngle)
            continue;
        // The protuberance angle, computed, with the fifth field that is
        // never shown beside it.
        auto* caption = new QLabel(QStringLiteral("Protuberance angle"), group);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* symbol = new QLabel(symbolHtml(QStringLiteral("\u03b1"), false, halfIndex("prP01", gear)), group);
        symbol->setContentsMargins(5, 0, 6, 0);
        auto* angle = new QLabel(group);
        angle->setObjectName(names.angleLabel);
        angle->setMinimumWidth(64);
        m_angleLabels[gear] = angle;
        m_angleRows[gear] = { caption, symbol, angle };
        const ToolField hidden { gear, ToolInput::Hidden };
        auto* e = new QLineEdit(group);
        e->setObjectName(QStringLiteral("Edit%1").arg(fieldSlot(hidden) + 1));
        e->hide();
        m_fields[fieldSlot(hidden)] = e;
        m_fieldFocus.addField(hidden, e);
        grid->addWidget(caption, line, 0);
        grid->addWidget(symbol, line, 1);
        grid->addWidget(angle, line, 2);
        ++line;
    }

    // The rows of a feature keep their room while hidden, so that the
    // dialog does not change its size under the mouse.
    for (ToolInput input : { ToolInput::ChamferHeight, ToolInput::ChamferAngle, ToolInput::ProtuberanceHeight,
             ToolInput::ProtuberanceSize }) {
        const ToolField f { gear, input };
        keepRoomWhenHidden(field(f));
        for (QWidget* w : m_fieldRows[fieldSlot(f)])
            keepRoomWhenHidden(w);
    }
    for (QWidget* w : m_angleRows[gear])
        keepRoomWhenHidden(w);

    auto* layout = new QVBoxLayout(group);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addLayout(boxes);
    layout->addLayout(grid);
    layout->addStretch();
    return group;
}

QCheckBox* ToolDialog::chamferBox(Gear gear) const { return m_chamferBoxes[gear]; }

QCheckBox* ToolDialog::protuberanceBox(Gear gear) const { return m_protuberanceBoxes[gear]; }

// --- showing ---

void ToolDialog::showModal()
{
    // Opening comes before placing, since the form may change what is shown and the position
    // depends on the finished size.
    m_form.open();
    placeOnScreen();
    exec();
}

// show() returns at once, but the dialog is still modal and blocks the other windows of the
// program.
void ToolDialog::showOpened()
{
    m_form.open();
    placeOnScreen();
    show();
}

void ToolDialog::placeOnScreen()
{
    // The size must be settled before it is halved below. On a free area of 1920 by 1040 at the
    // origin the centre is (959, 519), so a dialog of 700 by 500 goes to (609, 269).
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

// F1 works even while the "Help" button is hidden. Other keys go to QDialog, which turns Esc into
// reject().
void ToolDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        m_form.helpRequested();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Does not call QDialog::reject(), so the dialog stays up until the form closes it through
// closeDialog().
void ToolDialog::reject()
{
    // Esc and the window's close button.
    m_form.escapePressed();
}

// --- focus and the field handlers ---

bool ToolDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_fieldFocus.fieldOf(watched))
        return QDialog::eventFilter(watched, event);
    return m_fieldFocus.fieldEvent(watched, event);
}

// --- the view the form writes into ---

void ToolDialog::setFieldText(ToolField f, const std::string& text) { field(f)->setText(QString::fromStdString(text)); }

std::string ToolDialog::fieldText(ToolField f) const { return field(f)->text().toStdString(); }

void ToolDialog::focusFieldQuietly(ToolField f) { m_fieldFocus.setFocusQuietly(field(f)); }

void ToolDialog::focusControlQuietly(ToolControl c)
{
    m_fieldFocus.setFocusQuietly(control(c));
}

void ToolDialog::moveFocusToField(ToolField f) { m_fieldFocus.moveFocus(field(f)); }

void ToolDialog::moveFocusToControl(ToolControl c)
{
    m_fieldFocus.moveFocus(control(c));
}

void ToolDialog::setControlVisible(ToolControl c, bool visible)
{
    switch (c) {
    case ToolControl::PinionProtuberanceAngle:
        for (QWidget* w : m_angleRows[Gear::Pinion])
            w->setVisible(visible);
        break;
    case ToolControl::WheelProtuberanceAngle:
        for (QWidget* w : m_angleRows[Gear::Wheel])
            w->setVisible(visible);
        break;
    default: control(c)->setVisible(visible); break;
    }
}

void ToolDialog::setControlText(ToolControl c, const std::string& text)
{
    // The namespace must be written out: inside the class the plain name finds this member
    // function and hides the free one.
    trovana::setControlText(control(c), text);
}

void ToolDialog::requestRepaint()
{
    update();
}

void ToolDialog::setFieldVisible(ToolField f, bool visible)
{
    field(f)->setVisible(visible && f.input != ToolInput::Hidden);
    for (QWidget* w : m_fieldRows[fieldSlot(f)])
        w->setVisible(visible);
}

void ToolDialog::setBoxChecked(ToolControl box, bool checked)
{
    // The cast gives null for a control that is not a check box, such as the wheel's group, and
    // the call then has no effect.
    auto* b = qobject_cast<QCheckBox*>(control(box));
    if (b)
        b->setChecked(checked);  // clicked() is not emitted for a change by code
}

void ToolDialog::showToolPicture(Gear gear, ToolPicture kind)
{
    const ToolFeatures features{kind == ToolPicture::Chamfer || kind == ToolPicture::ChamferAndProtuberance,
                                kind == ToolPicture::Protuberance || kind == ToolPicture::ChamferAndProtuberance};
    const ToolSketch sketch = sketchToolTooth(toolSketchInput(m_state.design, gear, features));
    m_pictures[gear]->setPixmap(QPixmap::fromImage(toolSketchImage(sketch)));
    m_shownPictures[gear] = kind;
}

void ToolDialog::closeDialog()
{
    // Ends the exec() in showModal(), which ignores the result code. done() does not pass through
    // reject(), so the form's Esc handler is not run again.
    done(QDialog::Accepted);
}

bool ToolDialog::openHelpTopic(int topic)
{
    // Without an opener the answer is false; the test comes first because calling an empty
    // std::function throws.
    return m_helpOpener && m_helpOpener(topic);
}

QWidget* ToolDialog::control(ToolControl c) const
{
    switch (c) {
    case ToolControl::PinionChamferBox:
        return m_chamferBoxes[Gear::Pinion];
    case ToolControl::PinionProtuberanceBox:
        return m_protuberanceBoxes[Gear::Pinion];
    case ToolControl::WheelChamferBox:
        return m_chamferBoxes[Gear::Wheel];
    case ToolControl::WheelProtuberanceBox:
        return m_protuberanceBoxes[Gear::Wheel];
    case ToolControl::PinionProtuberanceAngle:
        return m_angleLabels[Gear::Pinion];
    case ToolControl::WheelProtuberanceAngle:
        return m_angleLabels[Gear::Wheel];
    case ToolControl::WheelTool: return m_wheelGroup;
    }
    return nullptr;
}

}  // namespace trovana
