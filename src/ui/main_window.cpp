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
class MainWindow::FocusSilence {
public:
    explicit FocusSilence(MainWindow& form)
        : m_form(form)
    {
        ++m_form.m_focusSilence;
    }
    ~FocusSilence() { --m_form.m_focusSilence; }
    FocusSilence(const FocusSilence&) = delete;
    FocusSilence& operator=(const FocusSilence&) = delete;

private:
    MainWindow& m_form;
};

namespace {

// Liberation Sans for the window, its labels and its fields.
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
constexpr std::array<FieldPlace, MainWindow::kFieldCount> kFieldPlaces{{
    {1, 7},    {2, 29},   {3, 50},   {4, 71},   {5, 92},   {6, 114},  {7, 135},
    {8, 156},  {9, 177},  {10, 198}, {11, 219}, {12, 240}, {13, 261}, {21, 282},
    {14, 303}, {15, 324}, {16, 346}, {17, 367}, {18, 388}, {19, 409}, {20, 430},
}};

// What the fields show when the program starts.
constexpr std::array<const char*, MainWindow::kFieldCount> kStartTexts{
    "25",   "47",   "4",    "0.0000", "0.0000", "0.0000°", "20.0000°", "1",  "1",  "0.25", "0.25",
    "0.38", "0.38", "108.000", "196.000", "1.0000°", "10",   "15",       "3",  "3",  "0",
};

}  // namespace

MainWindow::MainWindow(GearPairState& state, Reporter* reporter, MainWindowHooks* hooks, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_ownReporter(this)
    , m_reporter(reporter ? *reporter : m_ownReporter)
    , m_hooks(hooks ? hooks : &m_noHooks)
{
    setObjectName("MainWindow");
    setWindowTitle(QStringLiteral("Trovana " TROVANA_VERSION " - geometry of an involute gear pair"));
    setFont(pixelFont(13, false, true));
    resize(kOuterWidth, kOuterHeight);
    if (!reporter)
        m_ownReporter.setRequestHandler([this](const Request& r) { handleRequest(r); });

    buildControls();
    startUp();
    setUpNavigation();
}

MainWindow::~MainWindow()
{
    // The fields must not run their exit handlers while the window goes.
    ++m_focusSilence;
    for (QLineEdit* e : m_fields)
        e->removeEventFilter(this);
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
}

void MainWindow::setHooks(MainWindowHooks* hooks)
{
    m_hooks = hooks ? hooks : &m_noHooks;
}

QLabel* MainWindow::addLabel(const QString& text, int x, int y, int pixelSize, bool bold, const char* name)
{
    auto* label = new QLabel(text, this);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setFont(pixelFont(pixelSize, bold, true));
    label->move(x, y);
    label->adjustSize();
    return label;
}

void MainWindow::addFieldLabel(int y, const QString& symbol, const QString& subscript, int x)
{
    QLabel* main = addLabel(symbol, x, y + 1, 13, true);
    if (!subscript.isEmpty())
        addLabel(subscript, x + main->width(), y + 8, 11, true);
}

void MainWindow::buildControls()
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
            activatePicture();
    });

    for (const FieldPlace& place : kFieldPlaces) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Edit%1").arg(place.number));
        e->setGeometry(64, place.y, 60, 21);
        e->setFont(pixelFont(11, true, false));
        e->installEventFilter(this);
        m_fields[place.number - 1] = e;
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

    m_backlashStrip = new QFrame(this);
    m_backlashStrip->setObjectName("Shape1");
    m_backlashStrip->setGeometry(57, 72, 5, 39);
    m_backlashStrip->setAutoFillBackground(true);
    QPalette lime = m_backlashStrip->palette();
    lime.setColor(QPalette::Window, QColor(0, 255, 0));
    m_backlashStrip->setPalette(lime);

    auto button = [this](const char* name, const QString& caption, QRect place, void (MainWindow::*handler)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    m_fellowButton = button("Button6", QStringLiteral("&Fellow"), {21, 29, 38, 20}, &MainWindow::openFellowDialog);
    m_fellowButton->setFont(pixelFont(11, false, true));
    m_pinionMaxButton = button("Button7", QStringLiteral("Max"), {36, 244, 26, 15}, &MainWindow::takeLargestPinionRootRadius);
    m_wheelMaxButton = button("Button8", QStringLiteral("Max"), {36, 265, 26, 15}, &MainWindow::takeLargestWheelRootRadius);
    m_pinionMaxButton->setFont(pixelFont(10, false, false));
    m_wheelMaxButton->setFont(pixelFont(10, false, false));
    m_faceButton = button("Button4", QStringLiteral("Fa&ce"), {5, 458, 48, 25}, &MainWindow::openAppearance);
    button("Button2", QStringLiteral("&Zoom"), {64, 458, 49, 25}, &MainWindow::activatePicture);
    button("Button5", QStringLiteral("&Pinion position"), {8, 529, 105, 24}, &MainWindow::openStartingPosition);
    button("Button3", QStringLiteral("&Help"), {9, 564, 48, 25}, &MainWindow::openHelp);
    m_endButton = button("Button1", QStringLiteral("&End"), {64, 564, 49, 25}, &MainWindow::endProgram);
    button("Button9", QStringLiteral("Tool"), {699, 561, 79, 23}, &MainWindow::openToolDialog);

    auto speedButton = [this](const char* name, const QString& caption, QRect place) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setCheckable(true);
        b->setGeometry(place);
        b->hide();
        return b;
    };
    m_windowZoomButton = speedButton("SpeedButton1", QStringLiteral("Window "), {7, 495, 62, 25});
    m_ruleButton = speedButton("SpeedButton2", QStringLiteral("Rule"), {74, 495, 48, 25});
    // One group in which at most one button is down and both may be up.
    connect(m_windowZoomButton, &QToolButton::clicked, this, [this](bool down) {
        if (down)
            m_ruleButton->setChecked(false);
        setWindowMode(down);
        m_paintBox->setCursor(down ? m_crossCursor : QCursor(Qt::ArrowCursor));
    });
    connect(m_ruleButton, &QToolButton::clicked, this, [this](bool down) {
        if (down)
            m_windowZoomButton->setChecked(false);
        setRuleMode(down);
        m_paintBox->setCursor(down ? m_crossCursor : QCursor(Qt::ArrowCursor));
        m_paintBox->update();
    });

    auto* group = new QGroupBox(this);
    group->setObjectName("GroupBox1");
    group->setGeometry(132, 556, 150, 34);
    m_decimalButton = new QRadioButton(QStringLiteral("DEC"), group);
    m_decimalButton->setObjectName("RadioButton1");
    m_decimalButton->setGeometry(10, 8, 60, 20);
    m_dmsButton = new QRadioButton(QStringLiteral("DMS"), group);
    m_dmsButton->setObjectName("RadioButton2");
    m_dmsButton->setGeometry(78, 8, 60, 20);
    m_decimalButton->setChecked(true);
    // A change made by code runs the handler as a click does.
    connect(m_decimalButton, &QRadioButton::toggled, this, [this](bool on) { if (on) applyAngleNotation(); });
    connect(m_dmsButton, &QRadioButton::toggled, this, [this](bool on) { if (on) applyAngleNotation(); });

    m_centreDistanceLabel = addLabel(QString(), 290, 562, 13, true, "Label39");
    // The Greek letters stand on the line of the values, their subscripts below it.
    addLabel(QStringLiteral("α"), 428, 562, 13, true, "Label42");
    addLabel(QStringLiteral("wt"), 437, 570, 11, true, "Label43");
    m_workingAngleLabel = addLabel(QString(), 455, 562, 13, true, "Label45");
    addLabel(QStringLiteral("ε"), 574, 562, 13, true, "Label47");
    addLabel(QStringLiteral("α"), 582, 570, 11, true, "Label48");
    m_contactRatioLabel = addLabel(QString(), 594, 562, 13, true, "Label49");
    for (const char* name : {"Label41", "Label44", "Label46"})
        addLabel(QString(), 0, 0, 13, true, name)->hide();
}

void MainWindow::startUp()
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
    setFocusQuietly(field(19));
    m_focusBeforeActivation = field(19);
    m_dragging = false;

    for (int n = 1; n <= kFieldCount; ++n)
        field(n)->setText(QString::fromUtf8(kStartTexts[n - 1]));

    m_centreDistanceLabel->setText(QString::fromStdString("a = " + formatFixed(m_state.aw, 6, 4) + " [mm]"));
    m_workingAngleLabel->setText(QString::fromStdString("= " + formatFixed(m_state.alfawtActual * 180 / kPi, 6, 4) + " [°]"));
    m_contactRatioLabel->setText(QString::fromStdString("= " + formatFixed(m_state.epsilonAlfa, 6, 4)));
    for (QLabel* l : {m_centreDistanceLabel, m_workingAngleLabel, m_contactRatioLabel})
        l->adjustSize();

    m_crossCursor = crossHairCursor();

    m_fellowButton->hide();
    m_picture.appearance().zoneColour = QColor(0, 255, 255);
    m_zoneColourIndex = 1;
    m_fillPending = false;
    m_backlashStrip->hide();

    m_pressHook = new ButtonPressHook(this);
    m_pressHook->watch(m_endButton, [this] { m_endPressed = true; },
                       // A press on "&End" dragged away ends nothing: the
                       // fields must validate again.
                       [this](bool overButton) {
                           if (!overButton)
                               m_endPressed = false;
                       });
    m_endPressed = false;
    m_backlashEscPressed = false;
}

void MainWindow::watchBacklashEscButton(QAbstractButton* button)
{
    m_pressHook->watch(button, [this] { m_backlashEscPressed = true; });
}

void MainWindow::watchToolClearButton(QAbstractButton* button)
{
    m_pressHook->watch(button, [this] { m_toolClearPressed = true; });
}

void MainWindow::initialView()
{
    m_view = trovana::initialView(m_state, m_paintBox->width(), m_paintBox->height());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchKeys();
    placeOnScreen();
}

void MainWindow::placeOnScreen()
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

bool MainWindow::event(QEvent* event)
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
                QMetaObject::invokeMethod(this, &MainWindow::focusFaceButton, Qt::QueuedConnection);
            else
                focusFaceButton();
        }
    }
    return QWidget::event(event);
}

void MainWindow::focusFaceButton()
{
    moveFocus(m_faceButton);
}

// --- focus and the field handlers ---

int MainWindow::fieldNumber(const QObject* object) const
{
    for (int n = 1; n <= kFieldCount; ++n)
        if (field(n) == object)
            return n;
    return 0;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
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
                leaveField(m_enteredField);
                if (focusWidget() != watched)
                    break;  // refused: the focus is back in that field
            }
            enterField(n);
        }
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing the focus to another window (a message box, a dialog, a
        // menu) is not leaving the field.
        if (m_focusSilence == 0 && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason
            && n == m_enteredField)
            leaveField(n);
        break;
    }
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_focusSilence == 0)
                fieldEnterPressed(n);
            return true;
        }
        break;
    }
    default: break;
    }
    return false;
}

void MainWindow::setFocusQuietly(QWidget* target)
{
    FocusSilence silence(*this);
    target->setFocus(Qt::OtherFocusReason);
}

void MainWindow::putFocusInField(int n)
{
    setFocusQuietly(field(n));
    if (m_enteredField != n)
        enterField(n);
}

void MainWindow::moveFocus(QWidget* target)
{
    const int left = m_enteredField;
    const int entered = fieldNumber(target);
    setFocusQuietly(target);
    // Inside a handler the field being left has been handled already: only
    // the field entered learns of the move.
    if (m_focusSilence == 0 && left != 0 && left != entered) {
        leaveField(left);
        if (focusWidget() != target)
            return;  // the field was refused and kept the focus
    }
    if (entered != 0 && entered != m_enteredField)
        enterField(entered);
}

void MainWindow::enterField(int n)
{
    m_enteredField = n;
    m_activeInput = n;
    if (n == 6 || n == 7 || n == 16)
        m_angleTextAtEntry = field(n)->text();
}

void MainWindow::leaveField(int n)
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

void MainWindow::fieldEnterPressed(int)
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

void MainWindow::validateAndApply(bool validate)
{
    FocusSilence silence(*this);
    releaseToolButtons();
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

void MainWindow::releaseToolButtons()
{
    m_windowZoomButton->setChecked(false);
    m_ruleButton->setChecked(false);
}

void MainWindow::setWindowMode(bool on)
{
    m_windowMode = on;
    m_ruleMode = false;
    m_rubberBandActive = false;
    m_ruleClicks = 0;
    m_paintBox->unsetCursor();
    m_rubberBand = RubberBand{};
    m_actionAborted = false;
    core([&] { recomputePair(m_state, m_reporter); });
    requestRepaint();
}

void MainWindow::setRuleMode(bool on)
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
    requestRepaint();
}

void MainWindow::requestRepaint()
{
    fp::TrapsPaused paused;
    m_fillPending = false;
    m_paintBox->requestRepaint();
}

// --- buttons ---

void MainWindow::endProgram()
{
    m_hooks->terminate();
}

void MainWindow::activatePicture()
{
    m_windowZoomButton->show();
    m_ruleButton->show();
    // The window itself takes the focus, so that the keys move the picture.
    moveFocus(this);
}

void MainWindow::openHelp()
{
    m_hooks->showHelp();
}

void MainWindow::openAppearance()
{
    m_windowZoomButton->hide();
    m_ruleButton->hide();
    m_ruleButton->setChecked(false);
    setRuleMode(false);
    m_hooks->showAppearance();
    m_activeInput = 16;
    moveFocus(field(16));
}

void MainWindow::openStartingPosition()
{
    releaseToolButtons();
    setRuleMode(false);
    m_actionAborted = false;
    if (core([&] { recomputePair(m_state, m_reporter); }))
        m_hooks->showStartPositionDialog();
}

void MainWindow::openFellowDialog()
{
    m_hooks->showFellowDialog();
}

void MainWindow::takeLargestPinionRootRadius()
{
    m_actionAborted = false;
    if (!core([&] { m_state.rof1 = toolRhoMax(m_state.haP01, m_state.alfan); }))
        return;
    field(12)->setText(QString::fromStdString(formatFixed(m_state.rof1, 7, 4)));
    // Through the field and back to the button, so that the field is
    // validated and applied as if typed.
    moveFocus(field(12));
    moveFocus(m_pinionMaxButton);
}

void MainWindow::takeLargestWheelRootRadius()
{
    m_actionAborted = false;
    if (m_state.gearKind != 2) {
        if (!core([&] { m_state.rof2 = toolRhoMax(m_state.haP02, m_state.alfan); }))
            return;
        field(13)->setText(QString::fromStdString(formatFixed(m_state.rof2, 7, 4)));
        moveFocus(field(13));
        moveFocus(m_wheelMaxButton);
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
    field(13)->setText(QString::fromStdString(formatFixed(m_state.rof2, 7, 4)));
    setFocusQuietly(m_wheelMaxButton);
    core([&] { computeTipRounding(m_state, m_reporter); });
}

void MainWindow::openToolDialog()
{
    m_state.showZone = false;
    m_hooks->uncheckShowZone();
    m_hooks->showToolDialog();
}

void MainWindow::applyAngleNotation()
{
    m_state.dmsMode = m_dmsButton->isChecked();
    m_actionAborted = false;
    showAngles();
}

// --- requests of the geometry ---

void MainWindow::handleRequest(const Request& request)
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
