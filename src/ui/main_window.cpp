#include "ui/main_window.h"

#include "cutter/shaper_cutter.h"
#include "flank/tool_parameters.h"
#include "model/fp_guard.h"
#include "model/number_format.h"
#include "pair/contact_ratio.h"
#include "pair/recompute.h"
#include "ui/button_press_hook.h"
#include "ui/cross_cursor.h"
#include "ui/paint_box.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolButton>
#include <QWindow>

namespace trovana {

void MainWindowHooks::terminate()
{
    QApplication::quit();
}

// Focus events of the fields run no handler while one of these lives.
class TForm1::FocusSilence {
public:
    explicit FocusSilence(TForm1& form)
        : m_form(form)
    {
        ++m_form.m_focusSilence;
    }
    ~FocusSilence() { --m_form.m_focusSilence; }
    FocusSilence(const FocusSilence&) = delete;
    FocusSilence& operator=(const FocusSilence&) = delete;

private:
    TForm1& m_form;
};

namespace {

// The program's fonts: Arial for the window and its labels, MS Sans Serif
// for the fields; Liberation Sans has Arial's metrics and stands for both.
constexpr const char* kFontFamily = "Liberation Sans";

QFont pixelFont(int pixelSize, bool bold, bool italic)
{
    QFont font(QString::fromLatin1(kFontFamily));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

struct FieldPlace {
    int number;
    int y;
};

// Top to bottom; field 21 (backlash) sits between the root radii and the tip diameters.
constexpr std::array<FieldPlace, TForm1::kFieldCount> kFieldPlaces{{
    {1, 7},    {2, 29},   {3, 50},   {4, 71},   {5, 92},   {6, 114},  {7, 135},
    {8, 156},  {9, 177},  {10, 198}, {11, 219}, {12, 240}, {13, 261}, {21, 282},
    {14, 303}, {15, 324}, {16, 346}, {17, 367}, {18, 388}, {19, 409}, {20, 430},
}};

// What the fields show when the program starts.
constexpr std::array<const char*, TForm1::kFieldCount> kStartTexts{
    "25",   "47",   "4",    "0.0000", "0.0000", "0.0000°", "20.0000°", "1",  "1",  "0.25", "0.25",
    "0.38", "0.38", "108.000", "196.000", "1.0000°", "10",   "15",       "3",  "3",  "0",
};

}  // namespace

TForm1::TForm1(GearPairState& state, Reporter* reporter, MainWindowHooks* hooks, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_ownReporter(this)
    , m_reporter(reporter ? *reporter : m_ownReporter)
    , m_hooks(hooks ? hooks : &m_noHooks)
{
    setObjectName("TForm1");
    setWindowTitle(QStringLiteral("Trovana " TROVANA_VERSION " - geometry of an involute gear pair"));
    setFont(pixelFont(13, false, true));
    resize(kOuterWidth, kOuterHeight);
    if (!reporter)
        m_ownReporter.setRequestHandler([this](const Request& r) { handleRequest(r); });

    buildControls();
    FormCreate();
    setUpNavigation();
}

TForm1::~TForm1()
{
    // The fields must not run their exit handlers while the window goes.
    ++m_focusSilence;
    for (QLineEdit* e : m_edits)
        e->removeEventFilter(this);
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
}

void TForm1::setHooks(MainWindowHooks* hooks)
{
    m_hooks = hooks ? hooks : &m_noHooks;
}

QLabel* TForm1::addLabel(const QString& text, int x, int y, int pixelSize, bool bold, const char* name)
{
    auto* label = new QLabel(text, this);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setFont(pixelFont(pixelSize, bold, true));
    label->move(x, y);
    label->adjustSize();
    return label;
}

void TForm1::addFieldLabel(int y, const QString& symbol, const QString& subscript, int x)
{
    QLabel* main = addLabel(symbol, x, y + 1, 13, true);
    if (!subscript.isEmpty())
        addLabel(subscript, x + main->width(), y + 8, 11, true);
}

void TForm1::buildControls()
{
    m_paintBox = new PaintBox(this);
    m_paintBox->setGeometry(130, 7, 662, 545);
    // Until the picture is composed the box shows its background.
    m_paintBox->setComposer([this](QImage& bitmap) {
        Overlays& overlays = m_picture.overlays();
        overlays.windowZoom = m_windowMode;
        overlays.rule = m_ruleMode;
        overlays.rubberBand = m_rubberBand;
        overlays.ruleText = m_ruleText;
        m_picture.paint(bitmap, m_view, m_inputError);
    });
    connect(m_paintBox, &PaintBox::mouseReleased, this, [this](QMouseEvent* e) {
        if (m_paintBox->rect().contains(e->position().toPoint()))
            Button2Click();
    });

    for (const FieldPlace& place : kFieldPlaces) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(place.number));
        e->setGeometry(64, place.y, 60, 21);
        e->setFont(pixelFont(11, true, false));
        e->installEventFilter(this);
        m_edits[place.number - 1] = e;
    }

    const QString star = QStringLiteral("*");
    addFieldLabel(7, QStringLiteral("z"), QStringLiteral("1"), 30);
    addFieldLabel(29, QStringLiteral("z"), QStringLiteral("2"), 5);
    addFieldLabel(50, QStringLiteral("m"), QStringLiteral("n"), 30);
    addFieldLabel(71, QStringLiteral("x"), QStringLiteral("1"), 30);
    addFieldLabel(92, QStringLiteral("x"), QStringLiteral("2"), 30);
    addFieldLabel(114, QStringLiteral("β"), QString(), 30);
    addFieldLabel(135, QStringLiteral("α"), QStringLiteral("P"), 30);
    addFieldLabel(156, QStringLiteral("h") + star, QStringLiteral("aP1"), 22);
    addFieldLabel(177, QStringLiteral("h") + star, QStringLiteral("aP2"), 22);
    addFieldLabel(198, QStringLiteral("c") + star, QStringLiteral("P1"), 26);
    addFieldLabel(219, QStringLiteral("c") + star, QStringLiteral("P2"), 26);
    addFieldLabel(240, QStringLiteral("ρ") + star, QStringLiteral("fP1"), 3);
    addFieldLabel(261, QStringLiteral("ρ") + star, QStringLiteral("fP2"), 3);
    addFieldLabel(282, QStringLiteral("j"), QStringLiteral("n"), 30);
    addFieldLabel(303, QStringLiteral("d"), QStringLiteral("a1"), 28);
    addFieldLabel(324, QStringLiteral("d"), QStringLiteral("a2"), 28);
    addFieldLabel(346, QStringLiteral("ω"), QString(), 30);
    addLabel(QStringLiteral("Fillet pts."), 4, 371, 11, true);
    addLabel(QStringLiteral("Invol.pts."), 4, 392, 11, true);
    addLabel(QStringLiteral("Pinion"), 18, 412, 13, true);
    addLabel(QStringLiteral("Wheel"), 18, 433, 13, true);

    m_shape1 = new QFrame(this);
    m_shape1->setObjectName("Shape1");
    m_shape1->setGeometry(57, 72, 5, 39);
    m_shape1->setAutoFillBackground(true);
    QPalette lime = m_shape1->palette();
    lime.setColor(QPalette::Window, QColor(0, 255, 0));
    m_shape1->setPalette(lime);

    auto button = [this](const char* name, const QString& caption, QRect place, void (TForm1::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    m_button6 = button("Button6", QStringLiteral("&Fellow"), {21, 29, 38, 20}, &TForm1::Button6Click);
    m_button6->setFont(pixelFont(11, false, true));
    m_button7 = button("Button7", QStringLiteral("Max"), {36, 244, 26, 15}, &TForm1::Button7Click);
    m_button8 = button("Button8", QStringLiteral("Max"), {36, 265, 26, 15}, &TForm1::Button8Click);
    m_button7->setFont(pixelFont(10, false, false));
    m_button8->setFont(pixelFont(10, false, false));
    m_button4 = button("Button4", QStringLiteral("Fa&ce"), {5, 458, 48, 25}, &TForm1::Button4Click);
    button("Button2", QStringLiteral("&Zoom"), {64, 458, 49, 25}, &TForm1::Button2Click);
    button("Button5", QStringLiteral("&Pinion position"), {8, 529, 105, 24}, &TForm1::Button5Click);
    button("Button3", QStringLiteral("&Help"), {9, 564, 48, 25}, &TForm1::Button3Click);
    m_button1 = button("Button1", QStringLiteral("&End"), {64, 564, 49, 25}, &TForm1::Button1Click);
    button("Button9", QStringLiteral("Tool"), {699, 561, 79, 23}, &TForm1::Button9Click);

    auto speedButton = [this](const char* name, const QString& caption, QRect place) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setCheckable(true);
        b->setGeometry(place);
        b->hide();
        return b;
    };
    m_speedButton1 = speedButton("SpeedButton1", QStringLiteral("Window "), {7, 495, 62, 25});
    m_speedButton2 = speedButton("SpeedButton2", QStringLiteral("Rule"), {74, 495, 48, 25});
    // One group in which at most one button is down and both may be up.
    connect(m_speedButton1, &QToolButton::clicked, this, [this](bool down) {
        if (down)
            m_speedButton2->setChecked(false);
        setWindowMode(down);
        m_paintBox->setCursor(down ? m_crossCursor : QCursor(Qt::ArrowCursor));
    });
    connect(m_speedButton2, &QToolButton::clicked, this, [this](bool down) {
        if (down)
            m_speedButton1->setChecked(false);
        setRuleMode(down);
        m_paintBox->setCursor(down ? m_crossCursor : QCursor(Qt::ArrowCursor));
        m_paintBox->update();
    });

    auto* group = new QGroupBox(this);
    group->setObjectName("GroupBox1");
    group->setGeometry(132, 556, 150, 34);
    m_radioButton1 = new QRadioButton(QStringLiteral("DEC"), group);
    m_radioButton1->setObjectName("RadioButton1");
    m_radioButton1->setGeometry(10, 8, 60, 20);
    m_radioButton2 = new QRadioButton(QStringLiteral("DMS"), group);
    m_radioButton2->setObjectName("RadioButton2");
    m_radioButton2->setGeometry(78, 8, 60, 20);
    m_radioButton1->setChecked(true);
    // A change made by code runs the handler as a click does.
    connect(m_radioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton1Click(); });
    connect(m_radioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) RadioButton1Click(); });

    m_label39 = addLabel(QString(), 290, 562, 13, true, "Label39");
    // The Greek letters stand on the line of the values, their subscripts below it.
    addLabel(QStringLiteral("α"), 428, 562, 13, true, "Label42");
    addLabel(QStringLiteral("wt"), 437, 570, 11, true, "Label43");
    m_label45 = addLabel(QString(), 455, 562, 13, true, "Label45");
    addLabel(QStringLiteral("ε"), 574, 562, 13, true, "Label47");
    addLabel(QStringLiteral("α"), 582, 570, 11, true, "Label48");
    m_label49 = addLabel(QString(), 594, 562, 13, true, "Label49");
    for (const char* name : {"Label41", "Label44", "Label46"})
        addLabel(QString(), 0, 0, 13, true, name)->hide();
}

void TForm1::FormCreate()
{
    m_infoText = "     Trovana edition " TROVANA_VERSION;
    core([&] {
        applyDefaultPair(m_state);
        recomputePair(m_state, m_reporter);
        computeContactRatio(m_state);
        initialView();
    });

    // The window is not shown yet: field 19 becomes the field with the
    // focus, but it is not entered.
    m_activeInput = 19;
    setFocusQuietly(edit(19));
    m_focusBeforeActivation = edit(19);
    m_dragging = false;

    for (int n = 1; n <= kFieldCount; ++n)
        edit(n)->setText(QString::fromUtf8(kStartTexts[n - 1]));

    m_label39->setText(QString::fromStdString("a = " + formatFixed(m_state.aw, 6, 4) + " [mm]"));
    m_label45->setText(QString::fromStdString("= " + formatFixed(m_state.alfawtActual * 180 / kPi, 6, 4) + " [°]"));
    m_label49->setText(QString::fromStdString("= " + formatFixed(m_state.epsilonAlfa, 6, 4)));
    for (QLabel* l : {m_label39, m_label45, m_label49})
        l->adjustSize();

    m_crossCursor = crossHairCursor();

    m_button6->hide();
    m_picture.appearance().zoneColour = QColor(0, 255, 255);
    m_zoneColourIndex = 1;
    m_fillPending = false;
    m_shape1->hide();

    m_pressHook = new ButtonPressHook(this);
    m_pressHook->watch(m_button1, [this] { m_endPressed = true; },
                       // A press on "&End" dragged away ends nothing: the
                       // fields must validate again.
                       [this](bool overButton) {
                           if (!overButton)
                               m_endPressed = false;
                       });
    m_endPressed = false;
    m_backlashEscPressed = false;
}

void TForm1::watchBacklashEscButton(QAbstractButton* button)
{
    m_pressHook->watch(button, [this] { m_backlashEscPressed = true; });
}

void TForm1::watchToolClearButton(QAbstractButton* button)
{
    m_pressHook->watch(button, [this] { m_toolClearPressed = true; });
}

void TForm1::initialView()
{
    m_view = trovana::initialView(m_state, m_paintBox->width(), m_paintBox->height());
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchKeys();
    placeOnScreen();
}

void TForm1::placeOnScreen()
{
    if (m_placed)
        return;
    // The outer size counts the window manager's frame, which is known only
    // once the window has been framed; centre it on the screen.
    const QSize frame = frameGeometry().size() - geometry().size();
    if (!frame.isEmpty())
        m_placed = true;
    setMinimumSize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
    resize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(kOuterWidth / 2, kOuterHeight / 2));
    }
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // A message box closing gives the window back without activating it
        // as a form; another window of the program closing does.
        const QWidget* now = QApplication::activeWindow();
        m_deactivatedForOwnWindow = now && now != this && !qobject_cast<const QMessageBox*>(now);
        m_focusBeforeActivation = focusWidget();
    } else if (event->type() == QEvent::WindowActivate) {
        placeOnScreen();
        const bool first = !m_activatedOnce;
        m_activatedOnce = true;
        // A click that activated the window has put the focus where the
        // user wants it; the activation does not take it away again.
        const bool clicked = focusWidget() != m_focusBeforeActivation;
        if ((first || m_deactivatedForOwnWindow) && !clicked) {
            m_deactivatedForOwnWindow = false;
            if (m_focusSilence > 0)
                QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
            else
                FormActivate();
        }
    }
    return QWidget::event(event);
}

void TForm1::FormActivate()
{
    moveFocus(m_button4);
}

// --- focus and the field handlers ---

int TForm1::fieldNumber(const QObject* object) const
{
    for (int n = 1; n <= kFieldCount; ++n)
        if (edit(n) == object)
            return n;
    return 0;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_keyWindow) {
        previewKey(event);
        return false;
    }
    const int n = fieldNumber(watched);
    if (n == 0)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The field that had the focus before another window took it is
        // not entered again when the window comes back.
        if (m_focusSilence == 0 && reason != Qt::PopupFocusReason && n != m_enteredField) {
            // The focus moved while the window was not active (a click that
            // activated it): the field that had it is left only now.
            if (m_enteredField != 0) {
                Edit1Exit(m_enteredField);
                if (focusWidget() != watched)
                    break;  // refused: the focus is back in that field
            }
            Edit1Enter(n);
        }
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing the focus to another window (a message box, a dialog, a
        // menu) is not leaving the field.
        if (m_focusSilence == 0 && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
            && n == m_enteredField)
            Edit1Exit(n);
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_focusSilence == 0)
                Edit1KeyPressEnter(n);
            return true;
        }
        break;
    }
    default: break;
    }
    return false;
}

void TForm1::setFocusQuietly(QWidget* target)
{
    FocusSilence silence(*this);
    target->setFocus(Qt::OtherFocusReason);
}

void TForm1::putFocusInField(int n)
{
    setFocusQuietly(edit(n));
    if (m_enteredField != n)
        Edit1Enter(n);
}

void TForm1::moveFocus(QWidget* target)
{
    const int left = m_enteredField;
    const int entered = fieldNumber(target);
    setFocusQuietly(target);
    // Inside a handler the field being left has been handled already: only
    // the field entered learns of the move.
    if (m_focusSilence == 0 && left != 0 && left != entered) {
        Edit1Exit(left);
        if (focusWidget() != target)
            return;  // the field was refused and kept the focus
    }
    if (entered != 0 && entered != m_enteredField)
        Edit1Enter(entered);
}

void TForm1::Edit1Enter(int n)
{
    m_enteredField = n;
    m_activeInput = n;
    if (n == 6 || n == 7 || n == 16)
        m_angleTextAtEntry = edit(n)->text();
}

void TForm1::Edit1Exit(int n)
{
    if (m_enteredField == n)
        m_enteredField = 0;
    if (m_endPressed)
        return;
    bool validate = true;
    if (m_activeInput == 21) {
        validate = !m_jnEnterHandled;
        m_jnEnterHandled = false;
    }
    validateAndApply(validate);
}

void TForm1::Edit1KeyPressEnter(int)
{
    if (m_endPressed)
        return;
    if (m_activeInput == 21)
        m_jnEnterHandled = true;
    validateAndApply(true);
    // A refused backlash opened nothing: leaving the field reads it again.
    if (m_inputError != 0)
        m_jnEnterHandled = false;
}

void TForm1::validateAndApply(bool validate)
{
    FocusSilence silence(*this);
    releaseSpeedButtons();
    setRuleMode(false);
    m_actionAborted = false;
    if (validate)
        validateInput(m_activeInput);
    if (!m_actionAborted && m_inputError == 0)
        applyInputSteps();
    // A value whose handling stopped on a fault was not applied.
    if (m_actionAborted)
        m_inputError = 1;
}

// --- the picture tools ---

void TForm1::releaseSpeedButtons()
{
    m_speedButton1->setChecked(false);
    m_speedButton2->setChecked(false);
}

void TForm1::setWindowMode(bool on)
{
    m_windowMode = on;
    m_ruleMode = false;
    m_rubberBandActive = false;
    m_ruleClicks = 0;
    m_paintBox->unsetCursor();
    m_rubberBand = RubberBand{};
    m_actionAborted = false;
    core([&] { recomputePair(m_state, m_reporter); });
    Prekresli();
}

void TForm1::setRuleMode(bool on)
{
    m_windowMode = false;
    m_ruleMode = on;
    m_rubberBandActive = false;
    m_ruleClicks = 0;
    m_ruleText = QStringLiteral("Use mouse");
    if (on)
        m_paintBox->setCursor(Qt::CrossCursor);
    else
        m_paintBox->unsetCursor();
    m_rubberBand = RubberBand{};
    Prekresli();
}

void TForm1::Prekresli()
{
    fp::TrapsPaused paused;
    m_fillPending = false;
    m_paintBox->Prekresli();
}

// --- buttons ---

void TForm1::Button1Click()
{
    m_hooks->terminate();
}

void TForm1::Button2Click()
{
    m_speedButton1->show();
    m_speedButton2->show();
    // The window itself takes the focus, so that the keys move the picture.
    moveFocus(this);
}

void TForm1::Button3Click()
{
    m_hooks->showHelp();
}

void TForm1::Button4Click()
{
    m_speedButton1->hide();
    m_speedButton2->hide();
    m_speedButton2->setChecked(false);
    setRuleMode(false);
    m_hooks->showAppearance();
    m_activeInput = 16;
    moveFocus(edit(16));
}

void TForm1::Button5Click()
{
    releaseSpeedButtons();
    setRuleMode(false);
    m_actionAborted = false;
    if (core([&] { recomputePair(m_state, m_reporter); }))
        m_hooks->showStartPositionDialog();
}

void TForm1::Button6Click()
{
    m_hooks->showFellowDialog();
}

void TForm1::Button7Click()
{
    m_actionAborted = false;
    if (!core([&] { m_state.rof1 = toolRhoMax(m_state.haP01, m_state.alfan); }))
        return;
    edit(12)->setText(QString::fromStdString(formatFixed(m_state.rof1, 7, 4)));
    // Through the field and back to the button, so that the field is
    // validated and applied as if typed.
    moveFocus(edit(12));
    moveFocus(m_button7);
}

void TForm1::Button8Click()
{
    m_actionAborted = false;
    if (m_state.gearKind != 2) {
        if (!core([&] { m_state.rof2 = toolRhoMax(m_state.haP02, m_state.alfan); }))
            return;
        edit(13)->setText(QString::fromStdString(formatFixed(m_state.rof2, 7, 4)));
        moveFocus(edit(13));
        moveFocus(m_button8);
        return;
    }
    // Internal wheel: the largest radius is the fully rounded tip of the shaper cutter.
    if (!core([&] {
            m_state.rhoA0Saved = m_state.rhoA0;
            computeCutterGeometry(m_state, m_reporter);
            computeFullRounding(m_state, m_reporter);
        }))
        return;
    m_hooks->setFullRoundTipChecked(true);
    m_state.rof2 = m_state.rhoA0;
    edit(13)->setText(QString::fromStdString(formatFixed(m_state.rof2, 7, 4)));
    setFocusQuietly(m_button8);
    core([&] { computeTipRounding(m_state, m_reporter); });
}

void TForm1::Button9Click()
{
    m_state.showZone = false;
    m_hooks->uncheckShowZone();
    m_hooks->showToolDialog();
}

void TForm1::RadioButton1Click()
{
    m_state.dmsMode = m_radioButton2->isChecked();
    m_actionAborted = false;
    showAngles();
}

// --- requests of the geometry ---

void TForm1::handleRequest(const Request& request)
{
    switch (request.kind) {
    case RequestKind::FocusSumField:
        if (m_hooks->fellowDialogActive())
            m_hooks->focusCutterShift();
        else
            putFocusInField(5);
        break;
    case RequestKind::SetProtuberanceAngle:
        m_hooks->setProtuberanceAngleText(request.gear, request.text);
        break;
    case RequestKind::RefreshAngleDisplays:
        showAngles();
        break;
    }
}

}  // namespace trovana
