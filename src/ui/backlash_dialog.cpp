/*
 * Builds a fixed-size modal dialog and ties its widgets to a form that holds the rules. Radio
 * toggles, button clicks, Enter, Esc and leaving a field become calls on m_form, and the form
 * answers through the view overrides, which write text, visibility, check marks and focus into the
 * widgets. The event filter and several of those overrides share the counter m_focusSilence, so a
 * focus move made by a running handler does not start another one. The controls have to exist
 * before the form writes into the view, because the overrides use the widget pointers directly.
 */
#include "ui/backlash_dialog.h"

#include "picture/technology_sketches.h"
#include "ui/main_window.h"
#include "ui/pixel_font.h"
#include "ui/scoped_count.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>

namespace trovana {

// Focus events of the fields run no handler while one of these lives.
class BacklashDialog::FocusSilence : public ScopedCount {
public:
    // Works on a counter rather than a flag so that silences can nest: a handler started by
    // eventFilter may call focusFieldQuietly, and the end of that inner silence leaves the outer
    // one in force.
    explicit FocusSilence(BacklashDialog& dialog)
        : ScopedCount(dialog.m_focusSilence)
    {
    }
};

namespace {

// Indexes m_radioButtons, from Direct = 0 to Regrind = 7, so a new entry also needs a larger
// array. The entries fall into three sets by parent widget: the dialog holds the first three,
// m_directGroup the next three and m_technologyGroup the last two. Qt makes radio buttons
// exclusive among siblings, so each set keeps its own choice.
enum RadioIndex { Direct, ExtraAmc, Shift, Both, Pinion, Wheel, Cutter, Regrind };

}  // namespace

// The form receives *this while the widget pointers are not yet set, so the view is usable only
// after buildControls; that is why create() comes last.
BacklashDialog::BacklashDialog(MainWindow& mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_form(mainWindow.forms().attachBacklashDialog(*this))
{
    setObjectName("TVuleF");
    setWindowTitle(QStringLiteral("Methods of backlash creating"));
    setModal(true);
    // Has to precede buildControls: the radio buttons inherit this font, and placeSigmaAfterX
    // measures the caption with it.
    setFont(pixelFont(13, FontStyle::Plain));
    // The children sit at fixed pixel positions without a layout, so the window must not be
    // resized.
    setFixedSize(544, 359);
    buildControls(mainWindow);
    m_form.create();
}

void BacklashDialog::runModal()
{
    // exec() blocks until done() is called, so the form has to be shown first.
    m_form.show();
    exec();
}

void BacklashDialog::buildControls(MainWindow& mainWindow)
{
    // The font is set before adjustSize(), which measures the text with it; the other way round
    // the label could clip its text.
    auto label = [this](QWidget* parent, const char* name, const QString& text, QPoint at, QFont font) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(font);
        l->move(at);
        l->adjustSize();
        return l;
    };
    auto radio = [](QWidget* parent, const char* name, const QString& text, QRect place) {
        auto* b = new QRadioButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        return b;
    };

    // The methods.
    m_radioButtons[Direct] = radio(this, "RadioButton1", QStringLiteral("Direct input of backlash"), {12, 12, 270, 20});
    m_radioButtons[ExtraAmc]
        = radio(this, "RadioButton2", QStringLiteral("Backlash by extra AMC   (a  const.)"), {12, 36, 270, 20});
    const QString shiftText = QStringLiteral("Backlash by wheels shifting   (x   konst.)");
    m_radioButtons[Shift] = radio(this, "RadioButton3", shiftText, {12, 60, 290, 20});
    auto* sigma = label(this, "Label2", QStringLiteral("Σ"), {0, 0}, pixelFont(13, FontStyle::Plain));
    // The string passed here must equal the start of shiftText up to and including the x, since
    // its width decides where the Σ lands.
    placeSigmaAfterX(m_radioButtons[Shift], QStringLiteral("Backlash by wheels shifting   (x"), sigma);
    // The defaults are checked before any toggled signal is connected, so they run no handler.
    m_radioButtons[Direct]->setChecked(true);

    m_directGroup = new QGroupBox(QStringLiteral("Direct input"), this);
    m_directGroup->setObjectName("GroupBox1");
    m_directGroup->setGeometry(12, 92, 280, 88);
    m_radioButtons[Both]
        = radio(m_directGroup, "RadioButton4", QStringLiteral("To weaken both wheels same"), {10, 18, 260, 20});
    m_radioButtons[Pinion]
        = radio(m_directGroup, "RadioButton5", QStringLiteral("To weaken only pinion"), {10, 40, 260, 20});
    m_radioButtons[Wheel]
        = radio(m_directGroup, "RadioButton6", QStringLiteral("To weaken only wheel"), {10, 62, 260, 20});
    m_radioButtons[Both]->setChecked(true);

    m_technologyGroup = new QGroupBox(QStringLiteral("Technology"), this);
    m_technologyGroup->setObjectName("GroupBox2");
    m_technologyGroup->setGeometry(12, 190, 404, 66);
    m_radioButtons[Cutter] = radio(m_technologyGroup, "RadioButton7",
                                   QStringLiteral("To widen a cutter (including a chamfer and a protuberance)"),
                                   {10, 18, 390, 20});
    m_radioButtons[Regrind] = radio(m_technologyGroup, "RadioButton8",
                                    QStringLiteral("To weaken by regrinding of an involute"), {10, 40, 390, 20});
    // Starts hidden with neither button checked; setControlVisible can bring it up, and its radio
    // buttons appear and vanish with it.
    m_technologyGroup->hide();

    // Both sketches get the same rectangle, so their visibility decides which one is seen.
    auto sketch = [this](const char* name, const QImage& image) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setPixmap(QPixmap::fromImage(image));
        l->setGeometry(432, 110, sketch::kWidth, sketch::kHeight);
        return l;
    };
    m_cutterSketch = sketch("Image1", widenedCutterSketch());
    m_regrindSketch = sketch("Image2", regrindingSketch());

    // The values: the zero-backlash centre distance in the upper right
    // corner, then a, the sum and jn.
    label(this, "Label4", QStringLiteral("a   without backlash ="), {318, 14}, pixelFont(13, FontStyle::Plain));
    m_centreDistanceWithoutBacklash
        = label(this, "Label6", QStringLiteral("22.00000"), {466, 14}, pixelFont(13, FontStyle::Bold));
    const QFont symbolFont = pixelFont(13, FontStyle::Bold);
    const QFont subscriptFont = pixelFont(11, FontStyle::Bold);
    // The filter is what brings focus loss and Enter to eventFilter. In each row the label stands
    // 3 pixels below the top of the edit and a subscript 9 pixels: for the edit at 72, x is at 75
    // and Σ at 81.
    auto edit = [this](const char* name, int y) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFont(pixelFont(13, FontStyle::Bold));
        e->setGeometry(360, y, 96, 22);
        e->installEventFilter(this);
        return e;
    };
    label(this, "Label12", QStringLiteral("a"), {338, 47}, symbolFont);
    // The index into m_fields must be the numeric value of the BacklashField, because field()
    // casts the enumerator straight to an index.
    m_fields[0] = edit("Edit1", 44);
    label(this, "Label8", QStringLiteral("[mm]"), {462, 47}, pixelFont(13, FontStyle::Plain));
    label(this, "Label9", QStringLiteral("x"), {332, 75}, symbolFont);
    label(this, "Label31", QStringLiteral("Σ"), {340, 81}, subscriptFont);
    m_fields[1] = edit("Edit2", 72);
    label(this, "Label7", QStringLiteral("j"), {334, 103}, symbolFont);
    label(this, "Label10", QStringLiteral("n"), {340, 109}, subscriptFont);
    m_fields[2] = edit("Edit3", 100);
    label(this, "Label11", QStringLiteral("[mm]"), {462, 103}, pixelFont(13, FontStyle::Plain));
    // The sketches sit below the values.
    m_cutterSketch->move(432, 136);
    m_regrindSketch->move(432, 136);

    auto button = [this](const char* name, const QString& caption, int x) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 318, 84, 28);
        // Enter in a field reads the field; it presses no button.
        b->setAutoDefault(false);
        b->setDefault(false);
        return b;
    };
    QPushButton* escButton = button("Button1", QStringLiteral("Esc"), 12);
    QPushButton* helpButton = button("Button2", QStringLiteral("Help"), 230);
    QPushButton* okButton = button("Button3", QStringLiteral("Ok"), 448);
    // clicked arrives only when the mouse button is released, after a press may already have taken
    // the focus from a field and run leaveField. The main window therefore gets the button itself
    // to watch.
    mainWindow.watchBacklashEscButton(escButton);
    connect(escButton, &QPushButton::clicked, this, [this] { m_form.escButtonClicked(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { m_form.helpClicked(); });
    connect(okButton, &QPushButton::clicked, this, [this] { m_form.okClicked(); });

    // A radio button the user checks runs its handler; one checked by the
    // rules has run it already.
    auto onChecked = [this](int index, auto handler) {
        connect(m_radioButtons[index], &QRadioButton::toggled, this, [handler](bool on) {
            if (on)
                handler();
        });
    };
    onChecked(Direct, [this] { m_form.chooseMethod(BacklashMethod::Direct); });
    onChecked(ExtraAmc, [this] { m_form.chooseMethod(BacklashMethod::ExtraAmc); });
    onChecked(Shift, [this] { m_form.chooseMethod(BacklashMethod::Shift); });
    onChecked(Both, [this] { m_form.chooseThinnedGear(ThinnedGear::Both); });
    onChecked(Pinion, [this] { m_form.chooseThinnedGear(ThinnedGear::Pinion); });
    onChecked(Wheel, [this] { m_form.chooseThinnedGear(ThinnedGear::Wheel); });
    onChecked(Cutter, [this] { m_form.chooseTechnology(ThinningTechnology::WidenedCutter); });
    onChecked(Regrind, [this] { m_form.chooseTechnology(ThinningTechnology::Regrinding); });
}

// Expects button and sigma to have the same parent, since the position is computed in the button's
// parent coordinates.
void BacklashDialog::placeSigmaAfterX(QRadioButton* button, const QString& textBeforeSigma, QLabel* sigma)
{
    // The Σ stands in the blanks after the x of the caption, as a subscript.
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button)
        + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
    // Adds up the button's left edge, the indicator with its spacing, the width of the text and
    // one pixel of air. With a button at x = 12, an indicator part of 19 and a text width of 180,
    // the Σ starts at 212.
    const int x = button->x() + indicator + QFontMetrics(button->font()).horizontalAdvance(textBeforeSigma) + 1;
    sigma->setFont(pixelFont(11, FontStyle::Plain));
    sigma->adjustSize();
    sigma->move(x, button->y() + 6);
    sigma->raise();
}

// --- focus and the field handlers ---

std::optional<BacklashField> BacklashDialog::fieldOf(const QObject* object) const
{
    for (BacklashField f : { BacklashField::CentreDistance, BacklashField::Sum, BacklashField::Backlash })
        if (field(f) == object)
            return f;
    return std::nullopt;
}

// Runs before the field handles the event itself. Returning false lets the line edit go on with
// it, which a focus loss needs for its normal repaint and cursor handling; true stops the event
// here. A focus loss while the dialog is hidden is not reported to the form.
bool BacklashDialog::eventFilter(QObject* watched, QEvent* event)
{
    const std::optional<BacklashField> found = fieldOf(watched);
    if (!found)
        return QDialog::eventFilter(watched, event);
    const BacklashField n = *found;
    switch (event->type()) {
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing the focus to another window (a message box, the help) is
        // not leaving the field.
        if (m_focusSilence == 0 && isVisible() && reason != Qt::PopupFocusReason
            && reason != Qt::ActiveWindowFocusReason) {
            // leaveField may move the focus or open a message box; the silence keeps the focus
            // events this causes from entering the handler again.
            FocusSilence silence(*this);
            m_form.leaveField(n);
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_focusSilence == 0) {
                FocusSilence silence(*this);
                m_form.fieldEnterPressed(n);
            }
            // Enter is swallowed during a silence too, so it reaches neither the line edit nor
            // QDialog's own handling of the key.
            return true;
        }
        break;
    }
    default: break;
    }
    return false;
}

void BacklashDialog::keyPressEvent(QKeyEvent* event)
{
    // The dialog sees the Esc key wherever the focus is.
    if (event->key() == Qt::Key_Escape) {
        // Esc is not passed to QDialog, which would reject the dialog at once; the form decides
        // what happens.
        m_form.escapeKeyPressed();
        return;
    }
    QDialog::keyPressEvent(event);
}

// --- the view the form writes into ---

void BacklashDialog::setFieldText(BacklashField f, const std::string& text)
{
    // Starts no handler, because the fields are watched for focus loss and Enter, not for changes
    // of text.
    field(f)->setText(QString::fromStdString(text));
}

std::string BacklashDialog::fieldText(BacklashField f) const { return field(f)->text().toStdString(); }

// In an active window setFocus delivers the FocusOut of the old field before it returns, so the
// silence covers it and leaveField is not run for that field.
void BacklashDialog::focusFieldQuietly(BacklashField f)
{
    FocusSilence silence(*this);
    field(f)->setFocus(Qt::OtherFocusReason);
}

void BacklashDialog::focusControlQuietly(BacklashControl c)
{
    FocusSilence silence(*this);
    control(c)->setFocus(Qt::OtherFocusReason);
}

// Unlike focusFieldQuietly, this lets the field being left run leaveField, unless the call comes
// from inside a handler, where the silence of eventFilter is still in force.
void BacklashDialog::moveFocusToField(BacklashField f) { field(f)->setFocus(Qt::OtherFocusReason); }

void BacklashDialog::moveFocusToControl(BacklashControl c) { control(c)->setFocus(Qt::OtherFocusReason); }

void BacklashDialog::setControlVisible(BacklashControl c, bool visible) { control(c)->setVisible(visible); }

// Controls that are not labels are left unchanged. Without a layout the label has to be resized by
// hand to fit its new text.
void BacklashDialog::setControlText(BacklashControl c, const std::string& text)
{
    if (auto* label = qobject_cast<QLabel*>(control(c))) {
        label->setText(QString::fromStdString(text));
        label->adjustSize();
    }
}

void BacklashDialog::requestRepaint() { update(); }

void BacklashDialog::setFieldEnabled(BacklashField f, bool enabled) { field(f)->setEnabled(enabled); }

void BacklashDialog::setChecked(BacklashControl c, bool checked)
{
    auto* button = qobject_cast<QRadioButton*>(control(c));
    if (!button)
        return;
    // The form made this choice itself, so its handler must not run again. The sibling that loses
    // its check still emits toggled(false), which onChecked ignores.
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

void BacklashDialog::closeDialog(DialogResult result)
{
    // done() hides the dialog and ends exec(); hiding takes the focus from the current field,
    // which must not count as leaving it.
    FocusSilence silence(*this);
    done(result == DialogResult::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void BacklashDialog::showHelpWindow()
{
    // The QPointer is null when no help window was set and also after the window has been
    // destroyed.
    if (!m_helpWindow)
        return;
    m_helpWindow->show();
    m_helpWindow->raise();
    m_helpWindow->activateWindow();
}

// Every control the form names needs a case here: the visibility and focus methods use the result
// without a test, while setControlText and setChecked skip a null.
QWidget* BacklashDialog::control(BacklashControl c) const
{
    switch (c) {
    case BacklashControl::DirectMethod: return m_radioButtons[Direct];
    case BacklashControl::ExtraAmcMethod: return m_radioButtons[ExtraAmc];
    case BacklashControl::ShiftMethod: return m_radioButtons[Shift];
    case BacklashControl::WeakenBoth: return m_radioButtons[Both];
    case BacklashControl::WeakenPinion: return m_radioButtons[Pinion];
    case BacklashControl::WeakenWheel: return m_radioButtons[Wheel];
    case BacklashControl::WidenCutter: return m_radioButtons[Cutter];
    case BacklashControl::RegrindInvolute: return m_radioButtons[Regrind];
    case BacklashControl::DirectGroup: return m_directGroup;
    case BacklashControl::TechnologyGroup: return m_technologyGroup;
    case BacklashControl::CutterSketch: return m_cutterSketch;
    case BacklashControl::RegrindSketch: return m_regrindSketch;
    case BacklashControl::CentreDistanceWithoutBacklash: return m_centreDistanceWithoutBacklash;
    }
    return nullptr;
}

}  // namespace trovana
