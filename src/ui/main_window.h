#pragma once

#include "forms/checks_line.h"
#include "forms/main_window_form.h"
#include "forms/main_window_view.h"
#include "forms/pair_document.h"
#include "forms/program_forms.h"
#include "model/gear_pair_state.h"
#include "picture/gear_picture.h"
#include "picture/navigation.h"
#include "picture/picture_tools.h"
#include "picture/rexs_file.h"
#include "picture/view_state.h"
#include "ui/field_focus.h"
#include "ui/message_box_reporter.h"
#include "ui/pair_file_dialogs.h"
#include "ui/quitting_host.h"

#include <QColor>
#include <QCursor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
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
class OutlineExportDialog;
class PaintBox;
class ReportWindow;
class DiagramsWindow;

// The main window: the 21 inputs of the pair (Field), the picture, the
// result labels and the buttons that open the dialogs. Its controls keep
// their object names ("Edit21", "Button6", "Label39", ...), so they can be
// found by them.
//
// The window lays out its controls and wires their events; what a field
// accepts and what a button does to the pair are the rules of its form
// (MainWindowForm), which writes back through the MainWindowView. The
// window owns the forms of all the program's windows (ProgramForms).
class MainWindow : public QWidget, public MainWindowView {
    Q_OBJECT

public:
    // Outer size of the window at start and its minimum.
    static constexpr int kOuterWidth = 813;
    static constexpr int kOuterHeight = 634;

    // `reporter` shows the messages; without one the window shows them in
    // message boxes of its own. `host` are the program's other windows
    // (none: the window works without them, and "&End" ends the program).
    MainWindow(
        GearPairState& state, Reporter* reporter = nullptr, WindowHost* host = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    GearPairState& state() { return m_state; }
    MainWindowForm& form() { return m_form; }
    // The forms of all the program's windows; the dialogs attach theirs.
    ProgramForms& forms() { return m_forms; }
    // Where the window and its dialogs show their messages.
    Reporter& reporter() { return m_reporter; }
    void setHost(WindowHost* host);

    // The widget of an input field.
    QLineEdit* field(Field f) const { return m_fields[fieldIndex(f)]; }

    // The picture is recomposed without erasing the box first.
    void requestRepaint() override;

    // The backlash dialog's "Esc" and the tool dialog's "Clear" are watched
    // like "&End": a press sets their flag before the field loses the focus.
    void watchBacklashEscButton(QAbstractButton* button);
    void watchToolClearButton(QAbstractButton* button);

    ViewState& view() { return m_view; }
    // A flood fill waits for the next paint (colouring mode).
    bool fillPending() const { return m_picture.fillPending(); }
    bool dragging() const { return m_tools.dragging; }
    // The picture in the paint box: element styles, overlays, composition.
    GearPicture& picture() { return m_picture; }
    PaintBox* paintBox() const { return m_paintBox; }
    // The thin white cross over the picture.
    const QCursor& crossCursor() const { return m_crossCursor; }
    QColor zoneColour() const { return m_picture.appearance().zoneColour; }
    void setZoneColour(QColor c) { m_picture.appearance().zoneColour = c; }

    // The picture as it shows after one paint, for saving it.
    const QImage& renderPicture();

    // The colouring mode: the picture's cursor is kept and becomes the
    // cross, the picture freezes and a mouse button released on it fills
    // an area. Its end gives the cursor back, drops any fill waiting and
    // lets the picture be recomposed again.
    void startColouring();
    void endColouring();

    // "Window " and "Rule" shown again, both up.
    void showPictureTools();

    // The "Window " and "Rule" tools of the picture (main_window_navigation.cpp).
    void setWindowMode(bool on);
    void setRuleMode(bool on);
    // The state of the picture tools: the tool in use, its band, the drag
    // and the held keys.
    const PictureTools& pictureTools() const { return m_tools; }
    bool windowMode() const { return m_tools.tool == PictureTool::WindowZoom; }
    bool ruleMode() const { return m_tools.tool == PictureTool::Rule; }
    const RubberBand& rubberBand() const { return m_tools.band; }
    QString ruleText() const { return QString::fromStdString(m_tools.ruleText); }
    // Both tool buttons up; their handlers do not run.
    void releaseToolButtons();

    // --- moving, zooming and turning the picture (main_window_navigation.cpp) ---
    // The 50 ms tick: the held keys move, zoom or reset the view, then the
    // pair is recomputed and repainted. Idle while a control has the focus.
    void navigationTimerTick();
    QTimer* navigationTimer() const { return m_navigationTimer; }
    const NavKeys& navKeyHeld() const { return m_tools.held; }
    bool rubberBandActive() const { return m_tools.bandFollowsMouse; }
    int ruleClicks() const { return m_tools.ruleClicks; }

    // The initial view: a tooth depth fills about 100 pixels and the pitch
    // point lies in the middle of the paint box.
    void initialView();

    // The buttons; "&Zoom" also serves a click on the picture.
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
    // "Export outline…": the exact outline of a gear into a DXF, SVG or CSV
    // file, from its own small dialog (created on first use).
    void openOutlineExport();
    OutlineExportDialog* outlineExportDialog() const { return m_outlineExportDialog; }
    // "Report" and F9: the geometry report of the pair in a window of its
    // own (created on first use), kept current while the inputs change.
    void openReport();
    ReportWindow* reportWindow() const { return m_reportWindow; }
    // "Diagrams" and F10: the specific sliding and the blocking contour of
    // the pair in a window of its own, kept current.
    void openDiagrams();
    DiagramsWindow* diagramsWindow() const { return m_diagramsWindow; }
    // The line beside the results that counts the design checks that warn
    // and fail; a click opens the report.
    QPushButton* checksLine() const { return m_checksLine; }

    // --- the pair's file: "Open…" (Ctrl+O), "Save" (Ctrl+S), "Save as…"
    // (Ctrl+Shift+S), the title and the question before leaving ---
    PairDocumentForm& document() { return m_document; }
    // The dialogs of the pair's files; none gives back the program's own.
    void setPairFileDialogs(PairFileDialogs* dialogs);
    void openPair();
    void savePair();
    void savePairAs();
    // The pair of the file at `path`, as "Open…" takes it, without the
    // question about unsaved changes (the program starting with a file).
    bool openPairFile(const std::string& path, std::optional<std::size_t> stage = std::nullopt);
    // The title as the document says it: the file's name, with a mark while
    // the design has unsaved changes. Also kept so by a timer.
    void refreshTitle();

signals:
    // A repaint was asked for: the pair may have changed.
    void pairMayHaveChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The window closes (also when the program ends) only once the pair's
    // unsaved changes are saved or given up.
    void closeEvent(QCloseEvent* event) override;

private:
    // --- the view the form writes into ---
    void setFieldText(Field field, const std::string& text) override;
    std::string fieldText(Field field) const override;
    void focusFieldQuietly(Field field) override;
    void focusControlQuietly(MainControl control) override;
    void moveFocusToField(Field field) override;
    void moveFocusToControl(MainControl control) override;
    void setControlVisible(MainControl control, bool visible) override;
    void setControlText(MainControl control, const std::string& text) override;
    void showFieldNow(Field field) override;
    void endPictureTools() override;
    void bringToFront() override;
    QWidget* control(MainControl control) const;

    void buildControls();
    void buildFileControls();
    // The window after a pair was taken from a file: the picture's first
    // view, the notation's buttons and the title of the new pair.
    void showTakenPair();
    // A bold italic label of the window.
    QLabel* addLabel(const QString& text, int x, int y, int pixelSize, const char* name = nullptr);
    void startUp();
    // Sizes and centres the window for its outer size at start.
    void placeOnScreen();
    void focusFaceButton();

    // Moves the focus as the user would: the field being left runs its exit
    // handler, the field entered its enter handler.
    void moveFocus(QWidget* target);
    // Puts the focus on a widget without running any handler.
    void setFocusQuietly(QWidget* target);

    // --- navigation (main_window_navigation.cpp) ---
    void setUpNavigation();
    // The window's keys reach previewKey from now on (the platform window
    // exists once the window is shown).
    void watchKeys();
    // Key preview: the keys of the window, seen before its controls get them,
    // go to the picture tools.
    void previewKey(QEvent* event);
    // The window as the picture tools' steps see it.
    ToolContext toolContext() const;
    // Keeps the step's state of the picture tools and does its commands.
    void takeToolStep(ToolStep step);
    void carryOut(const ToolCommand& command);
    void followWindowSize();
    // A control of the window (not the window itself) has the focus.
    bool controlHasFocus() const;

    GearPairState& m_state;
    MessageBoxReporter m_ownReporter;
    Reporter& m_reporter;
    QuittingHost m_noHost;
    ProgramForms m_forms;
    MainWindowForm& m_form;
    RexsFileStore m_pairFiles;
    DialogPairFileDialogs m_ownPairFileDialogs{this};
    PairDocumentForm m_document{m_forms, m_ownPairFileDialogs, m_pairFiles};
    QTimer* m_titleTimer = nullptr;
    ButtonPressHook* m_pressHook = nullptr;

    std::array<QLineEdit*, kFieldCount> m_fields{};
    FieldFocus<MainWindowForm, Field> m_fieldFocus { m_form };
    PaintBox* m_paintBox = nullptr;
    QWidget* m_backlashStrip = nullptr;
    QPushButton* m_endButton = nullptr;
    QPushButton* m_faceButton = nullptr;
    QPushButton* m_fellowButton = nullptr;
    OutlineExportDialog* m_outlineExportDialog = nullptr;
    ReportWindow* m_reportWindow = nullptr;
    DiagramsWindow* m_diagramsWindow = nullptr;
    // The design checks' line, made again a moment after the pair changed.
    void buildChecksLine();
    void refreshChecksLine();
    QPushButton* m_checksLine = nullptr;
    QTimer* m_checksTimer = nullptr;
    ChecksLineForm m_checksLineForm;
    QPushButton* m_pinionMaxButton = nullptr;
    QPushButton* m_wheelMaxButton = nullptr;
    QToolButton* m_windowZoomButton = nullptr;
    QToolButton* m_ruleButton = nullptr;
    QRadioButton* m_decimalButton = nullptr;
    QRadioButton* m_dmsButton = nullptr;
    QLabel* m_centreDistanceLabel = nullptr;
    QLabel* m_workingAngleLabel = nullptr;
    QLabel* m_contactRatioLabel = nullptr;
    QLabel* m_backlashMethodLabel = nullptr;
    QPushButton* m_zoomButton = nullptr;

    // --- window state ---
    ViewState m_view;
    GearPicture m_picture{m_state, m_form.toothProfile(), m_reporter};
    QCursor m_crossCursor;
    // The picture's cursor before the colouring mode began.
    QCursor m_savedCursor{Qt::ArrowCursor};

    // Only the steps of picture_tools.h change it (takeToolStep).
    PictureTools m_tools;
    QTimer* m_navigationTimer = nullptr;
    QPointer<QWindow> m_keyWindow;
    bool m_resizedFromStart = false;

    bool m_activatedOnce = false;
    bool m_deactivatedForOwnWindow = false;
    QPointer<QWidget> m_focusBeforeActivation;
    // The window is placed on its first show; a frame that the window
    // manager adds only afterwards is allowed for once, at the first
    // activation, if the window still stands where it was placed.
    enum class Placement { NotYet, AwaitingFrame, Done };
    Placement m_placement = Placement::NotYet;
    QRect m_placedGeometry;
};

}  // namespace trovana
