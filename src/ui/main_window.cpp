/*
 * Builds the main window at fixed pixel positions, passes clicks, keys and focus changes to its
 * form and carries out what the form asks through the view functions. requestRepaint() is where a
 * change spreads: it repaints the picture and emits pairMayHaveChanged, which restarts the timer
 * of the checks line and, through queued connections, updates the report and diagrams windows once
 * they have been opened. The pair's file goes through m_document, after which the view, the
 * notation buttons and the title are brought in line with the state.
 */
#include "ui/main_window.h"

#include "model/fp_guard.h"
#include "pair/recompute.h"
#include "ui/button_press_hook.h"
#include "ui/control_text.h"
#include "ui/cross_cursor.h"
#include "ui/outline_export_dialog.h"
#include "ui/paint_box.h"
#include "ui/pixel_font.h"
#include "ui/diagrams_window.h"
#include "ui/report_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace trovana {

namespace {

// Where a field and its label stand: the field's top, the label's left
// edge, how far the label's top lies below the field's and its font size.
// A subscript follows its symbol, 8 pixels below the field's top, at 11
// pixels.
struct FieldPlace {
    // For example PinionTeethDrawn has its field at y 409, its label 3 pixels lower at 412 and its
    // subscript at 409 + 8 = 417, directly after the measured width of the symbol.
    Field field;
    int y;
    int labelX;
    int labelDy = 1;
    int labelSize = 13;
};

// Top to bottom, which is also the order of the focus; the backlash sits
// between the root radii and the tip diameters.
constexpr std::array<FieldPlace, kFieldCount> kFieldPlaces { {
    { Field::PinionTeeth, 7, 30 },
    { Field::WheelTeeth, 29, 5 },
    { Field::NormalModule, 50, 30 },
    { Field::PinionShift, 71, 30 },
    { Field::WheelShift, 92, 30 },
    { Field::HelixAngle, 114, 30 },
    { Field::PressureAngle, 135, 30 },
    { Field::PinionAddendum, 156, 22 },
    { Field::WheelAddendum, 177, 22 },
    { Field::PinionClearance, 198, 26 },
    { Field::WheelClearance, 219, 26 },
    { Field::PinionRootRadius, 240, 3 },
    { Field::WheelRootRadius, 261, 3 },
    { Field::Backlash, 282, 30 },
    { Field::PinionTipDiameter, 303, 28 },
    { Field::WheelTipDiameter, 324, 28 },
    { Field::RotationStep, 346, 30 },
    { Field::FilletPoints, 367, 4, 4, 11 },
    { Field::InvolutePoints, 388, 4, 4, 11 },
    { Field::PinionTeethDrawn, 409, 18, 3 },
    { Field::WheelTeethDrawn, 430, 18, 3 },
} };

}  // namespace

// A null reporter or host is replaced by the window's own, so the forms have one to refer to in
// either case. The forms get this window as their view before its controls exist; nothing may be
// written into it until buildControls() has run.
MainWindow::MainWindow(GearPairState& state, Reporter* reporter, WindowHost* host, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_ownReporter(this)
    , m_reporter(reporter ? *reporter : m_ownReporter)
    , m_forms(state, m_reporter, *this, host ? *host : m_noHost)
    , m_form(m_forms.mainWindow())
{
    setObjectName("TForm1");
    setWindowTitle(QStringLiteral("Trovana " TROVANA_VERSION " - geometry of an involute gear pair"));
    setFont(pixelFont(13, FontStyle::Italic));
    resize(kOuterWidth, kOuterHeight);
    // Only the window's own reporter needs this link to the form; a reporter passed in keeps
    // whatever handling its owner gave it.
    if (!reporter)
        m_ownReporter.setRequestHandler([this](const Request& r) { m_form.handleRequest(r); });

    // The order matters: startUp() has the form write into the controls and reads the size of the
    // picture box, so both build functions come first.
    buildControls();
    buildFileControls();
    startUp();
    setUpNavigation();
    // Comes after startUp(), so that the default pair counts as the saved state and not as a
    // change by the user.
    m_document.markSaved();
    refreshTitle();
    m_checksTimer->start();
}

MainWindow::~MainWindow()
{
    // The report window's form lives among the forms, which go before the
    // child windows would: the window goes first.
    delete m_reportWindow;
    // This window too holds a reference to a form that lives in m_forms. Either pointer is null if
    // its window was not opened, which delete accepts.
    delete m_diagramsWindow;
    // The fields must not run their exit handlers while the window goes.
    m_fieldFocus.mute();
    for (QLineEdit* e : m_fields)
        e->removeEventFilter(this);
    if (m_keyWindow)
        m_keyWindow->removeEventFilter(this);
}

void MainWindow::setHost(WindowHost* host) { m_form.setHost(host ? *host : m_noHost); }

QLabel* MainWindow::addLabel(const QString& text, int x, int y, int pixelSize, const char* name)
{
    auto* label = new QLabel(text, this);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    label->setFont(pixelFont(pixelSize, FontStyle::BoldItalic));
    label->move(x, y);
    // The label takes the size of its text in the font just set; buildControls() uses that width
    // to place the subscript.
    label->adjustSize();
    return label;
}

void MainWindow::buildControls()
{
    m_paintBox = new PaintBox(this);
    m_paintBox->setGeometry(130, 7, 662, 545);
    // Until the picture is composed the box shows its background.
    m_paintBox->setComposer([this](QImage& bitmap) {
        // The overlays are taken from m_tools at each paint, so a step of the zoom window or the
        // rule needs only a repaint to appear.
        m_picture.overlays() = overlaysOf(m_tools);
        m_picture.paint(bitmap, m_view, m_form.inputError());
    });

    // Qt's default tab order is the order in which widgets are created, so the order of the table
    // becomes the order of the focus. The labels get a loop of their own and take no focus.
    for (const FieldPlace& place : kFieldPlaces) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(fieldRow(place.field).objectName));
        e->setGeometry(64, place.y, 60, 21);
        e->setFont(pixelFont(11, FontStyle::Bold));
        e->installEventFilter(this);
        // Stored by fieldIndex() and not by the position in the table, so that the rows can be
        // reordered without field() returning the wrong widget.
        m_fields[fieldIndex(place.field)] = e;
        m_fieldFocus.addField(place.field, e);
    }
    for (const FieldPlace& place : kFieldPlaces) {
        const FieldRow& row = fieldRow(place.field);
        QLabel* symbol
            = addLabel(QString::fromUtf8(row.symbol), place.labelX, place.y + place.labelDy, place.labelSize);
        if (*row.subscript)
            addLabel(QString::fromUtf8(row.subscript), place.labelX + symbol->width(), place.y + 8, 11);
    }

    m_backlashStrip = new QFrame(this);
    m_backlashStrip->setObjectName("Shape1");
    m_backlashStrip->setGeometry(57, 72, 5, 39);
    // Without this the frame would not paint the palette's Window colour, and the strip would stay
    // invisible.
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
    m_fellowButton->setFont(pixelFont(11, FontStyle::Italic));
    m_pinionMaxButton = button("Button7", QStringLiteral("Max"), {36, 244, 26, 15}, &MainWindow::takeLargestPinionRootRadius);
    m_wheelMaxButton = button("Button8", QStringLiteral("Max"), {36, 265, 26, 15}, &MainWindow::takeLargestWheelRootRadius);
    m_pinionMaxButton->setFont(pixelFont(10, FontStyle::Plain));
    m_wheelMaxButton->setFont(pixelFont(10, FontStyle::Plain));
    m_faceButton = button("Button4", QStringLiteral("Fa&ce"), {5, 458, 48, 25}, &MainWindow::openAppearance);
    m_zoomButton = button("Button2", QStringLiteral("&Zoom"), {64, 458, 49, 25}, &MainWindow::activatePicture);
    button("Button5", QStringLiteral("&Pinion position"), {8, 529, 105, 24}, &MainWindow::openStartingPosition);
    button("Button3", QStringLiteral("&Help"), {9, 564, 48, 25}, &MainWindow::openHelp);
    // F1 anywhere in the window: the help book at the picture and its keys.
    auto* pictureHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    pictureHelp->setContext(Qt::WindowShortcut);
    connect(pictureHelp, &QShortcut::activated, this, [this] { m_form.openPictureHelp(); });
    m_endButton = button("Button1", QStringLiteral("&End"), {64, 564, 49, 25}, &MainWindow::endProgram);
    button("Button9", QStringLiteral("Tool"), {699, 561, 79, 23}, &MainWindow::openToolDialog);
    QPushButton* outline =
        button("outlineExportButton", QStringLiteral("Export outline…"), {680, 585, 98, 18}, &MainWindow::openOutlineExport);
    outline->setFont(pixelFont(11, FontStyle::Plain));
    outline->setToolTip(QStringLiteral("The exact tooth outline of a gear as a DXF, SVG or CSV file"));
    // The geometry report: beside "Export outline…", and on F9 wherever the
    // focus is in the window.
    QPushButton* report = button("reportButton", QStringLiteral("Report (F9)"), {598, 585, 78, 18}, &MainWindow::openReport);
    report->setFont(pixelFont(11, FontStyle::Plain));
    report->setToolTip(QStringLiteral("Every quantity of the pair and the inspection dimensions of both gears"));
    auto* reportKey = new QShortcut(QKeySequence(Qt::Key_F9), this);
    connect(reportKey, &QShortcut::activated, this, &MainWindow::openReport);
    // The diagrams: first on the bottom row, and on F10.
    QPushButton* diagrams
        = button("diagramsButton", QStringLiteral("Diagrams"), {284, 585, 64, 18}, &MainWindow::openDiagrams);
    diagrams->setFont(pixelFont(11, FontStyle::Plain));
    diagrams->setToolTip(
        QStringLiteral("Specific sliding along the path of contact and the x1-x2 blocking contour (F10)"));
    auto* diagramsKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(diagramsKey, &QShortcut::activated, this, &MainWindow::openDiagrams);
    buildChecksLine();

    auto speedButton = [this](const char* name, const QString& caption, QRect place) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setCheckable(true);
        b->setGeometry(place);
        b->hide();
        return b;
    };
    // Both tool buttons start hidden; activatePicture() and showPictureTools() bring them up, and
    // openAppearance() hides them again.
    m_windowZoomButton = speedButton("SpeedButton1", QStringLiteral("Window "), {7, 495, 62, 25});
    m_ruleButton = speedButton("SpeedButton2", QStringLiteral("Rule"), {74, 495, 48, 25});
    // One group in which at most one button is down and both may be up.
    connect(m_windowZoomButton, &QToolButton::clicked, this,
        [this](bool down) { takeToolStep(toolButtonClicked(m_tools, PictureTool::WindowZoom, down)); });
    connect(m_ruleButton, &QToolButton::clicked, this,
        [this](bool down) { takeToolStep(toolButtonClicked(m_tools, PictureTool::Rule, down)); });

    auto* group = new QGroupBox(this);
    group->setObjectName("GroupBox1");
    group->setGeometry(132, 556, 150, 34);
    m_decimalButton = new QRadioButton(QStringLiteral("DEC"), group);
    m_decimalButton->setObjectName("RadioButton1");
    m_decimalButton->setGeometry(10, 8, 60, 20);
    m_dmsButton = new QRadioButton(QStringLiteral("DMS"), group);
    m_dmsButton->setObjectName("RadioButton2");
    m_dmsButton->setGeometry(78, 8, 60, 20);
    // Set before the signals are connected, so that the handler does not run while the window is
    // still being built.
    m_decimalButton->setChecked(true);
    // A change made by code runs the handler as a click does.
    connect(m_decimalButton, &QRadioButton::toggled, this, [this](bool on) { if (on) applyAngleNotation(); });
    // A change of notation makes both buttons emit toggled, one with true and one with false;
    // acting only on true applies the notation once.
    connect(m_dmsButton, &QRadioButton::toggled, this, [this](bool on) { if (on) applyAngleNotation(); });

    m_centreDistanceLabel = addLabel(QString(), 290, 562, 13, "Label39");
    // The Greek letters stand on the line of the values, their subscripts below it.
    addLabel(QStringLiteral("α"), 428, 562, 13, "Label42");
    addLabel(QStringLiteral("wt"), 437, 570, 11, "Label43");
    m_workingAngleLabel = addLabel(QString(), 455, 562, 13, "Label45");
    addLabel(QStringLiteral("ε"), 574, 562, 13, "Label47");
    addLabel(QStringLiteral("α"), 582, 570, 11, "Label48");
    m_contactRatioLabel = addLabel(QString(), 594, 562, 13, "Label49");
    for (const char* name : {"Label41", "Label44"})
        addLabel(QString(), 0, 0, 13, name)->hide();
    m_backlashMethodLabel = addLabel(QString(), 0, 0, 13, "Label46");
    m_backlashMethodLabel->hide();
}

void MainWindow::startUp()
{
    UserAction action(m_form.actions());
    // Computed first, because initialView() in the next step derives the scale and position from
    // the results of this pair.
    m_form.computeDefaultPair(action);
    action.runGuardedStep(m_view, [&] { initialView(); });
    m_form.showStartTexts();
    // event() compares the focus with this widget at the first activation: if the focus is
    // anywhere else by then, it is taken for the user's click and stays there.
    m_focusBeforeActivation = field(Field::PinionTeethDrawn);

    m_crossCursor = crossHairCursor();

    m_picture.appearance().zoneColour = QColor(0, 255, 255);
    m_savedCursor = QCursor(Qt::ArrowCursor);
    m_picture.clearPendingFill();

    m_pressHook = new ButtonPressHook(this);
    // A click is reported only on release, when the press has already taken the focus from the
    // field being edited. The form therefore has to learn of the press itself.
    m_pressHook->watch(m_endButton, [this] { m_form.setEndPressed(true); },
                       // A press on "&End" dragged away ends nothing: the
                       // fields must validate again.
                       [this](bool overButton) {
                           if (!overButton)
                               m_form.setEndPressed(false);
                       });
    m_form.setEndPressed(false);
    m_form.setBacklashEscPressed(false);
}

void MainWindow::watchBacklashEscButton(QAbstractButton* button)
{
    m_pressHook->watch(button, [this] { m_form.setBacklashEscPressed(true); });
}

void MainWindow::watchToolClearButton(QAbstractButton* button)
{
    m_pressHook->watch(button, [this] { m_form.setToolClearPressed(true); });
}

void MainWindow::initialView()
{
    // The view depends on the design, the results and the pixel size of the box, so it has to be
    // made again after another pair is loaded. The qualification selects the free function, which
    // the member of the same name hides.
    m_view = trovana::initialView(m_state.design, m_state.results, m_paintBox->width(), m_paintBox->height());
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchKeys();
    // Later shows leave the window where the user has put it, since the placement is then no
    // longer NotYet.
    if (m_placement == Placement::NotYet)
        placeOnScreen();
}

void MainWindow::placeOnScreen()
{
    // The outer size counts the window manager's frame, which is known only
    // once the window has been framed (and is none without a manager).
    const QSize frame = frameGeometry().size() - geometry().size();
    // A frame of zero size is taken as not yet known, and event() then tries once more at the
    // first activation.
    m_placement = frame.isNull() ? Placement::AwaitingFrame : Placement::Done;
    // The minimum has to be lowered before the resize. On the second pass the first one has left
    // the full outer size as the minimum, and with a frame of, say, 8 by 30 pixels Qt would not
    // let the window shrink by that much.
    setMinimumSize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
    resize(kOuterWidth - frame.width(), kOuterHeight - frame.height());
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // move() places the outer frame, so half of the outer size is subtracted from the centre
        // and not half of the inner one.
        move(available.center() - QPoint(kOuterWidth / 2, kOuterHeight / 2));
    }
    // Kept so that event() can tell whether the user has moved or resized the window before the
    // frame became known.
    m_placedGeometry = geometry();
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate) {
        // A message box closing gives the window back without activating it
        // as a form; another window of the program closing does.
        const QWidget* now = QApplication::activeWindow();
        // If another program takes over, activeWindow() is null and the flag is false; it is false
        // for a message box too. Closing the report window, for example, leaves it true, and the
        // Face button gets the focus on return.
        m_deactivatedForOwnWindow = now && now != this && !qobject_cast<const QMessageBox*>(now);
        // Remembered to recognise a click on return: if the focus is on another widget when the
        // window is activated, the user has chosen it.
        m_focusBeforeActivation = focusWidget();
    } else if (event->type() == QEvent::WindowActivate) {
        if (m_placement == Placement::AwaitingFrame) {
            // Once only: a window the user has resized or moved stays so.
            m_placement = Placement::Done;
            const QSize frame = frameGeometry().size() - geometry().size();
            if (!frame.isNull() && geometry() == m_placedGeometry)
                placeOnScreen();
        }
        const bool first = !m_activatedOnce;
        m_activatedOnce = true;
        // A click that activated the window has put the focus where the
        // user wants it; the activation does not take it away again.
        const bool clicked = focusWidget() != m_focusBeforeActivation;
        if ((first || m_deactivatedForOwnWindow) && !clicked) {
            m_deactivatedForOwnWindow = false;
            // While a handler runs, moveFocus() does not have the field being left read. Queueing
            // the move lets the handler finish first, so that the field is then left in the usual
            // way.
            if (m_fieldFocus.silent())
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

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The keys are looked at on their way into the window and passed on in any case, so the
    // focused widget still receives them.
    if (watched == m_keyWindow) {
        previewKey(event);
        return false;
    }
    if (!m_fieldFocus.fieldOf(watched))
        return QWidget::eventFilter(watched, event);
    return m_fieldFocus.fieldEvent(watched, event);
}

void MainWindow::setFocusQuietly(QWidget* target)
{
    m_fieldFocus.setFocusQuietly(target);
}

void MainWindow::moveFocus(QWidget* target)
{
    m_fieldFocus.moveFocus(target);
}

// --- the view the form writes into ---

void MainWindow::setFieldText(Field f, const std::string& text) { field(f)->setText(QString::fromStdString(text)); }

std::string MainWindow::fieldText(Field f) const { return field(f)->text().toStdString(); }

void MainWindow::focusFieldQuietly(Field f) { setFocusQuietly(field(f)); }

void MainWindow::focusControlQuietly(MainControl c)
{
    setFocusQuietly(control(c));
}

void MainWindow::moveFocusToField(Field f) { moveFocus(field(f)); }

void MainWindow::moveFocusToControl(MainControl c)
{
    moveFocus(control(c));
}

void MainWindow::setControlVisible(MainControl c, bool visible)
{
    control(c)->setVisible(visible);
}

void MainWindow::setControlText(MainControl c, const std::string& text)
{
    trovana::setControlText(control(c), text);
}

// repaint() draws before it returns, while update() would wait for the event loop; the text is
// thus on the screen even if the caller goes straight on computing.
void MainWindow::showFieldNow(Field f) { field(f)->repaint(); }

void MainWindow::endPictureTools()
{
    releaseToolButtons();
    setRuleMode(false);
}

void MainWindow::bringToFront()
{
    raise();
    activateWindow();
}

QWidget* MainWindow::control(MainControl c) const
{
    // The view functions use the result unchecked, so a new MainControl value needs a case here
    // before the form may name it.
    switch (c) {
    case MainControl::FellowButton: return m_fellowButton;
    case MainControl::BacklashStrip: return m_backlashStrip;
    case MainControl::PinionMaxButton: return m_pinionMaxButton;
    case MainControl::WheelMaxButton: return m_wheelMaxButton;
    case MainControl::CentreDistanceLabel: return m_centreDistanceLabel;
    case MainControl::WorkingAngleLabel: return m_workingAngleLabel;
    case MainControl::ContactRatioLabel: return m_contactRatioLabel;
    case MainControl::BacklashMethodLabel: return m_backlashMethodLabel;
    case MainControl::ZoomButton: return m_zoomButton;
    }
    return nullptr;
}

// --- the picture tools ---

void MainWindow::releaseToolButtons()
{
    // setChecked() does not emit clicked, so releasing the buttons by code takes no tool step;
    // whoever calls this must end the rule mode separately, as endPictureTools() does.
    m_windowZoomButton->setChecked(false);
    m_ruleButton->setChecked(false);
}

void MainWindow::requestRepaint()
{
    // The pause lasts to the end of the function, so the repaint request and the slots connected
    // directly to the signal run outside the floating-point guard too.
    fp::GuardPaused paused;
    m_picture.clearPendingFill();
    m_paintBox->requestRepaint();
    emit pairMayHaveChanged();
}

const QImage& MainWindow::renderPicture()
{
    return m_paintBox->renderPicture();
}

void MainWindow::startColouring()
{
    // Must be matched by endColouring() before the next call; a second start would save the cross
    // as the cursor to go back to.
    m_savedCursor = m_paintBox->cursor();
    m_paintBox->setCursor(Qt::CrossCursor);
    m_picture.setColouringMode(true);
}

void MainWindow::endColouring()
{
    m_paintBox->setCursor(m_savedCursor);
    m_picture.setColouringMode(false);
}

void MainWindow::showPictureTools()
{
    releaseToolButtons();
    m_windowZoomButton->show();
    m_ruleButton->show();
}

// --- buttons ---

void MainWindow::endProgram()
{
    m_form.endProgram();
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
    m_form.openHelp();
}

void MainWindow::openAppearance()
{
    // The tools are put away before the form is called, so the rule is off by the time the
    // appearance is opened.
    m_windowZoomButton->hide();
    m_ruleButton->hide();
    m_ruleButton->setChecked(false);
    setRuleMode(false);
    m_form.openAppearance();
}

void MainWindow::openStartingPosition()
{
    m_form.openStartingPosition();
}

void MainWindow::openFellowDialog()
{
    m_form.openFellowDialog();
}

void MainWindow::takeLargestPinionRootRadius()
{
    m_form.takeLargestRootRadius(Gear::Pinion);
}

void MainWindow::takeLargestWheelRootRadius()
{
    m_form.takeLargestRootRadius(Gear::Wheel);
}

void MainWindow::openToolDialog()
{
    m_form.openToolDialog();
}

void MainWindow::openOutlineExport()
{
    if (!m_outlineExportDialog)
        m_outlineExportDialog = new OutlineExportDialog(m_form, this);
    // open() returns at once and blocks only this window. The dialog is kept after closing and
    // used again the next time.
    m_outlineExportDialog->open();
}

// --- the pair's file ---

void MainWindow::buildFileControls()
{
    // Beside "Export outline…", under the result labels.
    // A key takes the focus to its button first, as a click does, so that
    // the field being typed into is read before the pair is saved or left.
    auto button = [this](const char* name, const QString& caption, QRect place, void (MainWindow::*handler)(),
                         const QKeySequence& keys, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(place);
        b->setFont(pixelFont(11, FontStyle::Plain));
        // The key is written as the platform writes it, so the tip can read "Save the gear pair to
        // its REXS file (Ctrl+S)".
        b->setToolTip(tip + QStringLiteral(" (") + keys.toString(QKeySequence::NativeText) + QStringLiteral(")"));
        connect(b, &QPushButton::clicked, this, handler);
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, b, handler] {
            moveFocus(b);
            (this->*handler)();
        });
        return b;
    };
    button("openPairButton", QStringLiteral("Open…"), {352, 585, 74, 18}, &MainWindow::openPair, QKeySequence::Open,
           QStringLiteral("Open a gear pair from a REXS file"));
    button("savePairButton", QStringLiteral("Save"), {430, 585, 74, 18}, &MainWindow::savePair, QKeySequence::Save,
           QStringLiteral("Save the gear pair to its REXS file"));
    button("savePairAsButton", QStringLiteral("Save as…"), {508, 585, 86, 18}, &MainWindow::savePairAs,
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), QStringLiteral("Save the gear pair to another REXS file"));
    // The title is polled ten times a second, so it follows a changed pair without any edit having
    // to report it. refreshTitle() touches the window only if the text differs, which keeps the
    // polling cheap.
    m_titleTimer = new QTimer(this);
    m_titleTimer->setObjectName(QStringLiteral("titleTimer"));
    connect(m_titleTimer, &QTimer::timeout, this, &MainWindow::refreshTitle);
    m_titleTimer->start(100);
}

void MainWindow::setPairFileDialogs(PairFileDialogs* dialogs)
{
    // Null goes back to the window's own dialogs, so the document is not left without any.
    m_document.setDialogs(dialogs ? *dialogs : m_ownPairFileDialogs);
}

void MainWindow::refreshTitle()
{
    const QString title = QString::fromStdString(m_document.title());
    if (windowTitle() != title)
        setWindowTitle(title);
}

void MainWindow::showTakenPair()
{
    // Comes before the repaint, which would otherwise draw the new pair at the scale and position
    // of the old one.
    initialView();
    // The notation's buttons follow the pair without running their handler.
    const bool dms = m_state.design.drawing.notation == AngleNotation::Dms;
    for (QRadioButton* b : {m_decimalButton, m_dmsButton}) {
        const QSignalBlocker quiet(b);
        // With DMS in the pair, (b == m_dmsButton) == dms is false for the decimal button and true
        // for the other. The button that Qt itself switches off may still emit toggled(false),
        // which the connected functions ignore.
        b->setChecked((b == m_dmsButton) == dms);
    }
    refreshTitle();
    requestRepaint();
}

void MainWindow::openPair()
{
    // If no pair was taken, the picture and the view stay as they are.
    if (m_document.open())
        showTakenPair();
    refreshTitle();
}

bool MainWindow::openPairFile(const std::string& path, std::optional<std::size_t> stage)
{
    const bool taken = m_document.openFile(path, stage);
    if (taken)
        showTakenPair();
    return taken;
}

void MainWindow::savePair()
{
    m_document.save();
    refreshTitle();
}

void MainWindow::savePairAs()
{
    m_document.saveAs();
    refreshTitle();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // An ignored close event keeps the window open, with the pair as it was.
    if (!m_document.mayLeave()) {
        event->ignore();
        refreshTitle();
        return;
    }
    QWidget::closeEvent(event);
}

// --- the report ---

void MainWindow::openReport()
{
    // The connection is made together with the window and so exists once, however often the report
    // is opened; later calls just bring the same window to the front.
    if (!m_reportWindow) {
        m_reportWindow = new ReportWindow(m_forms, this);
        // Queued: the report is made once the action that changed the pair
        // has ended, outside its floating-point guard.
        connect(this, &MainWindow::pairMayHaveChanged, m_reportWindow, &ReportWindow::pairMayHaveChanged,
                Qt::QueuedConnection);
    }
    m_reportWindow->show();
    m_reportWindow->raise();
    m_reportWindow->activateWindow();
}

// --- the diagrams ---

void MainWindow::openDiagrams()
{
    // Made on first use and then kept, with its single connection, so opening it again shows the
    // same window.
    if (!m_diagramsWindow) {
        m_diagramsWindow = new DiagramsWindow(m_forms, this);
        // Queued, as the report: outside the floating-point guard of the action.
        connect(this, &MainWindow::pairMayHaveChanged, m_diagramsWindow, &DiagramsWindow::pairMayHaveChanged,
                Qt::QueuedConnection);
    }
    m_diagramsWindow->show();
    m_diagramsWindow->raise();
    m_diagramsWindow->activateWindow();
}

// --- the design checks' line ---

void MainWindow::buildChecksLine()
{
    // Under the bottom row of buttons, from the notation's box on: the
    // results' row has no room left.
    m_checksLine = new QPushButton(this);
    m_checksLine->setObjectName(QStringLiteral("checksLine"));
    m_checksLine->setGeometry(134, 606, 650, 18);
    m_checksLine->setFlat(true);
    // A click on the line opens the report without taking the focus from the field being typed
    // into, so that field is not read or refused by the click.
    m_checksLine->setFocusPolicy(Qt::NoFocus);
    m_checksLine->setCursor(Qt::PointingHandCursor);
    m_checksLine->setFont(pixelFont(11, FontStyle::Bold));
    m_checksLine->setStyleSheet(QStringLiteral("text-align: left; padding: 0 2px;"));
    connect(m_checksLine, &QPushButton::clicked, this, &MainWindow::openReport);
    m_checksTimer = new QTimer(this);
    m_checksTimer->setSingleShot(true);
    // The checks mesh the outlines (milliseconds to a tenth of a second):
    // made once the pair has stopped changing for a moment.
    m_checksTimer->setInterval(150);
    connect(m_checksTimer, &QTimer::timeout, this, &MainWindow::refreshChecksLine);
    // Starting a running timer restarts it: changes at 0, 100 and 200 ms lead to a single check at
    // 350 ms. The connection is direct, as starting the timer computes nothing.
    connect(this, &MainWindow::pairMayHaveChanged, m_checksTimer, qOverload<>(&QTimer::start));
}

void MainWindow::refreshChecksLine()
{
    fp::GuardPaused paused;
    // An input error is passed along with the state, so the line can take into account that the
    // fields hold a refused value.
    const ChecksLine& line = m_checksLineForm.line(m_state, m_form.inputError() != 0);
    m_checksLine->setText(QString::fromStdString(line.text));
    m_checksLine->setToolTip(QString::fromStdString(line.details));
    // Red for faults, amber for warnings, green for whatever level remains.
    const char* colour = line.level == ChecksLevel::Faults ? "#b00000"
        : line.level == ChecksLevel::Warnings              ? "#a05000"
                                                           : "#006000";
    // A new style sheet replaces the old one as a whole, so the alignment and padding set in
    // buildChecksLine() have to be repeated here.
    m_checksLine->setStyleSheet(QStringLiteral("text-align: left; padding: 0 2px; color: %1;").arg(QLatin1String(colour)));
}

void MainWindow::applyAngleNotation()
{
    // Qt has already switched off the other button when toggled(true) arrives, so looking at the
    // DMS button alone is enough for both.
    m_form.setAngleNotation(m_dmsButton->isChecked() ? AngleNotation::Dms : AngleNotation::Decimal);
}

}  // namespace trovana
