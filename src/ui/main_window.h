#pragma once

#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "picture/gear_picture.h"
#include "picture/navigation.h"
#include "picture/view_state.h"
#include "ui/main_window_hooks.h"
#include "ui/message_box_reporter.h"

#include <QColor>
#include <QCursor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <string>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QWindow;

namespace trovana {

class ButtonPressHook;
class PaintBox;

// The main window: the 21 numbered inputs of the pair, the picture, the
// result labels and the buttons that open the dialogs. Its controls keep
// their object names ("Edit21", "Button6", "Label39", ...), so they can be
// found by them.
//
// A field is validated when it is left or Enter is pressed in it. A refused
// value stays stored in the state, its message is shown, the focus goes back
// to the field and nothing is applied; an accepted value runs applyInput.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Outer size of the window at start and its minimum.
    static constexpr int kOuterWidth = 813;
    static constexpr int kOuterHeight = 634;
    static constexpr int kFieldCount = 21;

    // `reporter` shows the messages; without one the window shows them in
    // message boxes of its own. `hooks` are the dialogs (none: the window
    // works without them).
    MainWindow(GearPairState& state, Reporter* reporter = nullptr, MainWindowHooks* hooks = nullptr,
           QWidget* parent = nullptr);
    ~MainWindow() override;

    GearPairState& state() { return m_state; }
    void setHooks(MainWindowHooks* hooks);

    // The common step after an accepted field (also run by the dialogs).
    void applyInput();
    // Repaint request: the picture is recomposed without erasing the box.
    void requestRepaint();
    // Requests of the geometry to the windows.
    void handleRequest(const Request& request);

    // Input field n (1 to 21).
    QLineEdit* field(int n) const { return m_fields[n - 1]; }
    // da1 and da2 written into fields 14 and 15 (3 decimals, field of 6) and
    // shown at once.
    void showTipDiameters();

    int activeInput() const { return m_activeInput; }
    void setActiveInput(int n) { m_activeInput = n; }
    int inputError() const { return m_inputError; }
    void setInputError(int e) { m_inputError = e; }
    bool endPressed() const { return m_endPressed; }
    bool backlashEscPressed() const { return m_backlashEscPressed; }
    void setBacklashEscPressed(bool on) { m_backlashEscPressed = on; }
    bool toolClearPressed() const { return m_toolClearPressed; }
    void setToolClearPressed(bool on) { m_toolClearPressed = on; }
    // The backlash dialog's "Esc" and the tool dialog's "Clear" are watched
    // like "&End": a press sets their flag before the field loses the focus.
    void watchBacklashEscButton(QAbstractButton* button);
    void watchToolClearButton(QAbstractButton* button);

    const std::string& infoText() const { return m_infoText; }
    ViewState& view() { return m_view; }
    bool fillPending() const { return m_fillPending; }
    void setFillPending(bool on) { m_fillPending = on; }
    bool dragging() const { return m_dragging; }
    void setDragging(bool on) { m_dragging = on; }
    ToothProfile& toothProfile() { return m_toothProfile; }
    // The picture in the paint box: element styles, overlays, composition.
    GearPicture& picture() { return m_picture; }
    PaintBox* paintBox() const { return m_paintBox; }
    // The thin white cross over the picture.
    const QCursor& crossCursor() const { return m_crossCursor; }
    QColor zoneColour() const { return m_picture.appearance().zoneColour; }
    void setZoneColour(QColor c) { m_picture.appearance().zoneColour = c; }
    int zoneColourIndex() const { return m_zoneColourIndex; }
    void setZoneColourIndex(int i) { m_zoneColourIndex = i; }

    // The "Window " and "Rule" tools of the picture.
    void setWindowMode(bool on);
    void setRuleMode(bool on);
    bool windowMode() const { return m_windowMode; }
    bool ruleMode() const { return m_ruleMode; }
    const RubberBand& rubberBand() const { return m_rubberBand; }
    const QString& ruleText() const { return m_ruleText; }
    // Both speed buttons up; their handlers do not run.
    void releaseToolButtons();

    // --- moving, zooming and turning the picture (main_window_navigation.cpp) ---
    // The 50 ms tick: the held keys move, zoom or reset the view, then the
    // pair is recomputed and repainted. Idle while a control has the focus.
    void navigationTimerTick();
    QTimer* navigationTimer() const { return m_navigationTimer; }
    const NavKeys& navKeyHeld() const { return m_navKeyHeld; }
    bool rubberBandActive() const { return m_rubberBandActive; }
    int ruleClicks() const { return m_ruleClicks; }

    // The initial view: a tooth depth fills about 100 pixels and the pitch
    // point lies in the middle of the paint box.
    void initialView();

    // Every angle display in the current notation, DEC or DMS.
    void showAngles();

    void endProgram();
    void activatePicture();
    void openHelp();
    void openAppearance();
    void openStartingPosition();
    void openFellowDialog();
    void takeLargestPinionRootRadius();
    void takeLargestWheelRootRadius();
    void openToolDialog();
    void applyAngleNotation();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class FocusSilence;

    void buildControls();
    void addFieldLabel(int y, const QString& symbol, const QString& subscript, int x = 8);
    QLabel* addLabel(const QString& text, int x, int y, int pixelSize, bool bold, const char* name = nullptr);
    void startUp();
    void placeOnScreen();
    void focusFaceButton();

    // Field n receives the focus, loses it, or takes Enter.
    void enterField(int n);
    void leaveField(int n);
    void fieldEnterPressed(int n);
    void validateAndApply(bool validate);
    int fieldNumber(const QObject* object) const;

    // Moves the focus as the user would: the field being left runs its exit
    // handler, the field entered its enter handler.
    void moveFocus(QWidget* target);
    // Puts the focus on a widget without running any handler.
    void setFocusQuietly(QWidget* target);
    // The geometry sends the focus to field n: it is entered, and the field
    // that had the focus is not validated.
    void putFocusInField(int n);

    // --- navigation (main_window_navigation.cpp) ---
    void setUpNavigation();
    // The window's keys reach previewKey from now on (the platform window
    // exists once the window is shown).
    void watchKeys();
    // Key preview: the keys of the window, seen before its controls get them.
    void previewKey(QEvent* event);
    void holdNavigationKey(int key);
    void releaseNavigationKey(int key);
    void turnByCharacter(QChar key);
    void pictureMousePressed(QPoint at);
    void pictureMouseMoved(QPoint at);
    void pictureMouseReleased(QPoint at);
    void toolMouseDown(QPoint at);
    void toolMouseMove(QPoint at);
    void toolMouseUp();
    void followWindowSize();
    // A control of the window (not the window itself) has the focus.
    bool controlHasFocus() const;
    // The guard on x1 + x2 before a recompute that moving the picture
    // causes; when it fails the focus goes to field 5 (x2).
    bool amcSumGuard();
    void recomputeAndRepaint();

    // Runs a step of the geometry under the floating-point guard. After a
    // fault the rest of the user action is abandoned: every later step
    // returns false at once.
    template <class Action>
    bool core(Action&& action)
    {
        if (m_actionAborted)
            return false;
        if (!fp::guarded(m_reporter, std::forward<Action>(action)))
            m_actionAborted = true;
        return !m_actionAborted;
    }

    // --- validation (main_window_inputs.cpp) ---
    // The validator of field n (1 to 21); sets inputError. A backlash above
    // zero opens the backlash dialog on the way.
    void validateInput(int n);
    void applyInputSteps();
    void refuse(int n, const std::string& message);
    void validateWheelTeeth(const std::string& text);
    void validateAmc(int n, const std::string& text);
    void validateAngle(int n);
    void validateBacklash(const std::string& text);
    void validateWholeNumber(int n, const std::string& text);
    void pinionRadiusLimit();
    void wheelRadiusLimit();
    void synchroniseCutter();
    void returnToZeroBacklash(bool complete);
    void clearStoredPoints();
    void writeResultLabels();

    void setFieldText(int n, const std::string& text);
    std::string fieldText(int n) const;

    GearPairState& m_state;
    MessageBoxReporter m_ownReporter;
    Reporter& m_reporter;
    MainWindowHooks m_noHooks;
    MainWindowHooks* m_hooks;
    ButtonPressHook* m_pressHook = nullptr;

    std::array<QLineEdit*, kFieldCount> m_fields{};
    PaintBox* m_paintBox = nullptr;
    QWidget* m_backlashStrip = nullptr;
    QPushButton* m_endButton = nullptr;
    QPushButton* m_faceButton = nullptr;
    QPushButton* m_fellowButton = nullptr;
    QPushButton* m_pinionMaxButton = nullptr;
    QPushButton* m_wheelMaxButton = nullptr;
    QToolButton* m_windowZoomButton = nullptr;
    QToolButton* m_ruleButton = nullptr;
    QRadioButton* m_decimalButton = nullptr;
    QRadioButton* m_dmsButton = nullptr;
    QLabel* m_centreDistanceLabel = nullptr;
    QLabel* m_workingAngleLabel = nullptr;
    QLabel* m_contactRatioLabel = nullptr;

    // --- window state ---
    int m_activeInput = 0;
    int m_inputError = 0;
    QString m_angleTextAtEntry;
    bool m_jnEnterHandled = false;
    bool m_endPressed = false;
    bool m_backlashEscPressed = false;
    bool m_toolClearPressed = false;
    std::string m_infoText;
    ViewState m_view;
    bool m_fillPending = false;
    bool m_dragging = false;
    ToothProfile m_toothProfile;
    GearPicture m_picture{m_state, m_toothProfile, m_reporter};
    QCursor m_crossCursor;
    int m_zoneColourIndex = 1;

    bool m_windowMode = false;
    bool m_ruleMode = false;
    bool m_rubberBandActive = false;
    int m_ruleClicks = 0;
    RubberBand m_rubberBand;
    QString m_ruleText;

    NavKeys m_navKeyHeld;
    QTimer* m_navigationTimer = nullptr;
    QPoint m_lastDragPosition;
    QPointer<QWindow> m_keyWindow;
    bool m_resizedFromStart = false;

    // The field whose enter handler ran last and that has not been left.
    int m_enteredField = 0;
    // While positive, focus events of the fields run no handler: a handler
    // is running, or the focus is being put back by code.
    int m_focusSilence = 0;
    // A floating-point fault stopped the user action being handled.
    bool m_actionAborted = false;
    bool m_activatedOnce = false;
    bool m_deactivatedForOwnWindow = false;
    QPointer<QWidget> m_focusBeforeActivation;
    bool m_placed = false;
};

}  // namespace trovana
