/*
 * Lays out the modal cutter dialog at fixed pixel positions and connects it to its form, which
 * holds the rules. Key and focus events of the three fields pass through eventFilter() to
 * m_fieldFocus, which calls the form; the form answers through the view functions at the end,
 * which change the widgets. When the dialog is shown or activated the form is called under a
 * Silence, so that focus changes it makes start no field handlers. The widgets must exist before
 * the form first writes into the view.
 */
#include "ui/fellow_cutter_dialog.h"

#include "forms/program_forms.h"
#include "ui/control_text.h"
#include "ui/pixel_font.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>

namespace trovana {

namespace {

// Left edge of the titles, of the fields and of the result values; the
// symbols of the inputs end at kSymbolEnd, their subscripts follow.
constexpr int kTitleX = 16;
// The input titles run from 16 to here, so they are 200 - 16 = 184 pixels wide; the subscript has
// the 20 pixels up to the field at 220.
constexpr int kSymbolEnd = 200;
constexpr int kFieldX = 220;
constexpr int kFieldWidth = 72;
constexpr int kValueX = 186;
constexpr int kUnitX = 240;

// A title whose last word, after its run of blanks, is the symbol of the
// field beside it: the words stand at the left edge, the symbol at the
// right one, in whatever font the blanks were measured for.
class SymbolTitle : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Splits at the last blank: "Addendum modif.coeff.        x" gives "Addendum modif.coeff." on
    // the left, once trimmed, and "x" on the right. Both parts are drawn into the same rectangle,
    // so the number of blanks between them does not matter.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QString title = text();
        const qsizetype split = title.lastIndexOf(QLatin1Char(' '));
        painter.drawText(contentsRect(), Qt::AlignLeft | Qt::AlignVCenter, title.left(split).trimmed());
        painter.drawText(contentsRect(), Qt::AlignRight | Qt::AlignVCenter, title.mid(split + 1));
    }
};

}  // namespace

// The form gets this dialog as its view before any widget exists, so it must not call the view
// until buildControls() has run. Qt::CustomizeWindowHint drops the default title bar parts, and
// the hints after it bring back the title, the system menu and the close box.
FellowCutterDialog::FellowCutterDialog(ProgramForms& forms, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_form(forms.attachFellowCutter(*this))
{
    setObjectName("TForm4");
    setWindowTitle(QStringLiteral("Fellow cutter"));
    setWindowModality(Qt::ApplicationModal);
    setFont(pixelFont(13, FontStyle::Plain));
    setFixedSize(kWidth, kHeight);
    buildControls();
}

FellowCutterDialog::~FellowCutterDialog()
{
    // The fields must not run their exit handlers while the dialog goes.
    m_fieldFocus.mute();
    // The base class deletes the child widgets when the members of this class are already gone, so
    // their last events must not reach eventFilter(), which reads m_fieldFocus.
    for (QLineEdit* e : m_fields)
        e->removeEventFilter(this);
}

QLabel* FellowCutterDialog::addLabel(const QString& text, int x, int y, int pixelSize, const char* name)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(pixelFont(pixelSize, FontStyle::Plain));
    label->move(x, y);
    label->adjustSize();
    return label;
}

void FellowCutterDialog::addSubscript(QLabel* title, const QString& symbolEnd, const QString& subscript,
                                      const char* name)
{
    // Measured in the title's own font, so that must be set first: a title at 16 whose symbolEnd
    // is 120 pixels wide gets its subscript at 136.
    const int x = title->x() + QFontMetrics(title->font()).horizontalAdvance(symbolEnd);
    addLabel(subscript, x, title->y() + 7, 10, name);
}

void FellowCutterDialog::buildControls()
{
    // The three inputs, each under its title.
    const std::array<int, 3> fieldY{18, 52, 86};
    // The loop index serves as the CutterField value and field() uses that value as the index into
    // m_fields, so the rows must stand in the order of the enum.
    for (int i = 0; i < 3; ++i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        e->setGeometry(kFieldX, fieldY[i], kFieldWidth, 21);
        e->setFont(pixelFont(11, FontStyle::Bold));
        e->installEventFilter(this);
        m_fields[i] = e;
        m_fieldFocus.addField(static_cast<CutterField>(i), e);
    }
    m_fields[0]->setText(QStringLiteral("35"));

    const auto addSymbolTitle = [this](const QString& text, int y, const char* name, const char* subscriptName) {
        auto* title = new SymbolTitle(text, this);
        title->setObjectName(QString::fromLatin1(name));
        title->setFont(pixelFont(13, FontStyle::Plain));
        title->setGeometry(kTitleX, y, kSymbolEnd - kTitleX, title->sizeHint().height());
        addLabel(QStringLiteral("0"), kSymbolEnd, y + 7, 10, subscriptName);
    };
    addSymbolTitle(QStringLiteral("Number of teeth                       z"), fieldY[0] + 2, "Label1", "Label4");
    addSymbolTitle(QStringLiteral("Addendum modif.coeff.        x"), fieldY[1] + 2, "Label2", "Label5");

    // "Tip rounding radius factor ρ*a0": the rho, its subscript and its star.
    addLabel(QStringLiteral("Tip rounding radius factor"), kTitleX, fieldY[2] + 2, 13, "Label15");
    QLabel* rho = addLabel(QStringLiteral("ρ"), 0, fieldY[2] + 2, 13, "Label17");
    // The width of the rho is known only once addLabel() has measured it, so it is made at x = 0
    // and then moved to end at kSymbolEnd, like the symbols above it.
    rho->move(kSymbolEnd - rho->width(), rho->y());
    addSubscript(rho, QStringLiteral("ρ"), QStringLiteral("a0"), "Label16");
    addLabel(QStringLiteral("*"), rho->x() + rho->width(), rho->y() - 3, 13, "Label18");

    m_fullRoundTipBox = new QCheckBox(QStringLiteral("Fully rounded tip"), this);
    m_fullRoundTipBox->setObjectName("CheckBox2");
    m_fullRoundTipBox->move(kTitleX, 126);
    m_fullRoundTipBox->adjustSize();
    // Only the user's click: a change made by code runs the box's handler
    // through the form.
    connect(m_fullRoundTipBox, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.tipRoundingClicked(checked ? TipRounding::FullyRounded : TipRounding::AsTyped);
    });

    // The cutter's results: a title with its subscript, the value, the unit.
    struct Result {
        const char* title;
        const char* titleName;
        // Must be the beginning of the title exactly as written there, since its measured width
        // decides where the subscript starts.
        QString symbolEnd;
        const char* subscriptName;
        const char* equalsName;  // nullptr: "=" is part of the title
        const char* valueName;
        const char* designText;
        const char* unitName;
        int y;
    };
    const std::array<Result, 3> results{{
        {"Height of rounding c", "Label33", QStringLiteral("Height of rounding c"), "Label3", "Label34", "Label35", "",
         "Label6", 176},
        {"Tip diameter d      = ", "Label23", QStringLiteral("Tip diameter d"), "Label24", nullptr, "Label25",
         "150.000", "Label26", 206},
        {"Tip thickness s      =", "Label27", QStringLiteral("Tip thickness s"), "Label28", nullptr, "Label30",
         "1.972", "Label29", 236},
    }};
    std::array<QLabel*, 3> values{};
    for (std::size_t i = 0; i < results.size(); ++i) {
        const Result& r = results[i];
        QLabel* title = addLabel(QString::fromUtf8(r.title), kTitleX, r.y, 13, r.titleName);
        addSubscript(title, r.symbolEnd, QStringLiteral("a0"), r.subscriptName);
        // The other titles keep room for the subscript in the blanks before their own "="; this
        // sign is a separate label 14 pixels past the title, beyond the start of the subscript.
        if (r.equalsName)
            addLabel(QStringLiteral(" ="), title->x() + title->width() + 14, r.y, 13, r.equalsName);
        values[i] = addLabel(QString::fromLatin1(r.designText), kValueX, r.y, 13, r.valueName);
        addLabel(QStringLiteral("[mm]"), kUnitX, r.y, 13, r.unitName);
    }
    // The indices follow the order of the rows in results; moving a row means changing them too.
    m_roundingHeightValue = values[0];
    m_tipDiameterValue = values[1];
    m_tipThicknessValue = values[2];

    m_okButton = new QPushButton(QStringLiteral("&OK"), this);
    m_okButton->setObjectName("OKBtn");
    m_okButton->setGeometry((kWidth - 75) / 2, 276, 75, 25);
    // Enter reads the field that has the focus; it never closes the dialog.
    m_okButton->setAutoDefault(false);
    m_okButton->setDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, [this] { m_form.acceptDialog(); });
}

// --- showing, activating, closing ---

void FellowCutterDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FieldFocus<FellowCutterForm, CutterField>::Silence silence(m_fieldFocus);
    m_form.dialogShown();
}

bool FellowCutterDialog::event(QEvent* event)
{
    // When another program takes the activation, activeWindow() is null and the flag becomes
    // false, so coming back runs dialogActivated(). After a message box the flag is true: that one
    // return is skipped and the flag cleared.
    if (event->type() == QEvent::WindowDeactivate) {
        m_deactivatedForMessage = qobject_cast<const QMessageBox*>(QApplication::activeWindow()) != nullptr;
    } else if (event->type() == QEvent::WindowActivate) {
        if (!m_deactivatedForMessage) {
            FieldFocus<FellowCutterForm, CutterField>::Silence silence(m_fieldFocus);
            m_form.dialogActivated();
        }
        m_deactivatedForMessage = false;
    }
    return QDialog::event(event);
}

void FellowCutterDialog::reject()
{
    // The form hears of it while the dialog is still open. closeDialog() goes through accept()
    // instead, so a close the form asks for does not come here.
    m_form.dialogClosedByCaption();
    QDialog::reject();
}

void FellowCutterDialog::closeDialog()
{
    QDialog::accept();
}

void FellowCutterDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Esc with reject() and Enter by clicking the default button, so neither
    // key is passed on. Enter in a field does not get this far, because the event filter takes it.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter outside the fields recomputes the pair and refreshes the dialog.
        FieldFocus<FellowCutterForm, CutterField>::Silence silence(m_fieldFocus);
        m_form.enterPressedOutsideFields();
        return;
    }
    case Qt::Key_Escape: return;
    default: QDialog::keyPressEvent(event);
    }
}

// --- focus and the field handlers ---

bool FellowCutterDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_fieldFocus.fieldOf(watched))
        return QDialog::eventFilter(watched, event);
    return m_fieldFocus.fieldEvent(watched, event);
}

// --- the view the form writes into ---

void FellowCutterDialog::setFieldText(CutterField f, const std::string& text)
{
    field(f)->setText(QString::fromStdString(text));
}

std::string FellowCutterDialog::fieldText(CutterField f) const { return field(f)->text().toStdString(); }

void FellowCutterDialog::focusFieldQuietly(CutterField f) { m_fieldFocus.setFocusQuietly(field(f)); }

void FellowCutterDialog::focusControlQuietly(CutterControl c)
{
    m_fieldFocus.setFocusQuietly(control(c));
}

void FellowCutterDialog::moveFocusToField(CutterField f) { m_fieldFocus.moveFocus(field(f)); }

void FellowCutterDialog::moveFocusToControl(CutterControl c)
{
    m_fieldFocus.moveFocus(control(c));
}

void FellowCutterDialog::setControlVisible(CutterControl c, bool visible)
{
    control(c)->setVisible(visible);
}

void FellowCutterDialog::setControlText(CutterControl c, const std::string& text)
{
    // The qualification is needed: the member function of the same name hides the free one.
    trovana::setControlText(control(c), text);
}

void FellowCutterDialog::requestRepaint()
{
    update();
}

void FellowCutterDialog::showTipRounding(TipRounding rounding)
{
    // setChecked() does not emit clicked, so showing the form's choice does not come back to it as
    // tipRoundingClicked().
    m_fullRoundTipBox->setChecked(rounding == TipRounding::FullyRounded);
}

void FellowCutterDialog::makeFieldReadOnly(CutterField f) { field(f)->setReadOnly(true); }

void FellowCutterDialog::makeFieldEditable(CutterField f) { field(f)->setReadOnly(false); }

QWidget* FellowCutterDialog::control(CutterControl c) const
{
    // The view functions use the result without a null check, so every CutterControl value needs
    // its case here.
    switch (c) {
    case CutterControl::FullRoundTipBox: return m_fullRoundTipBox;
    case CutterControl::TipDiameterValue: return m_tipDiameterValue;
    case CutterControl::TipThicknessValue: return m_tipThicknessValue;
    case CutterControl::RoundingHeightValue: return m_roundingHeightValue;
    case CutterControl::OkButton: return m_okButton;
    }
    return nullptr;
}

}  // namespace trovana
