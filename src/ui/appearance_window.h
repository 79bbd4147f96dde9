#pragma once

#include "forms/appearance_form.h"
#include "picture/picture_file.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace trovana {

class ColourPicker;
class ColouringWindow;
class ImageBox;
class MainWindow;
class SaveFileChooser;
class StyleChooser;

// The appearance window "Setting of the graphical appearance", not modal,
// of fixed size: one row per drawn element (its caption, "Define" and its
// check box) beside the preview strip; the background colour, "Standard
// appearance", the colouring mode and saving the picture on the right.
// The window lays out its controls and wires them; its rules are those of
// AppearanceForm. It edits the styles of the main window's picture.
class AppearanceWindow : public QWidget, private AppearanceView {
    Q_OBJECT

public:
    static constexpr int kWidth = 590;
    static constexpr int kHeight = 566;

    AppearanceWindow(MainWindow& mainWindow, ColourPicker& colourPicker, SaveFileChooser& saveFileChooser,
                     QWidget* parent = nullptr);
    ~AppearanceWindow() override;

    // The chooser of the "Define" buttons and the colouring window, created
    // after this window.
    void setStyleChooser(StyleChooser* chooser) { m_chooser = chooser; }
    void setColouringWindow(ColouringWindow* window) { m_colouring = window; }

    AppearanceForm& form() { return *m_form; }

    // Shows the window and brings it to the front.
    void showWindow();

    // Puts a device between the picture's encoder and its file (tests).
    void setOutputFilter(OutputFilter filter) { m_outputFilter = std::move(filter); }

    QPushButton* defineButton(int row) const { return m_defineButtons[row]; }
    QCheckBox* drawnBox(int row) const { return m_drawnBoxes[row]; }
    ImageBox* preview() const { return m_preview; }
    QRadioButton* radioButton(AppearanceControl control) const;
    QPushButton* colouringToggle() const { return m_colouringToggle; }
    QSpinBox* qualityField() const { return m_quality; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // --- the view the form writes into ---
    void setFieldText(AppearanceField field, const std::string& text) override;
    std::string fieldText(AppearanceField field) const override;
    void focusFieldQuietly(AppearanceField field) override;
    void focusControlQuietly(AppearanceControl control) override;
    void moveFocusToField(AppearanceField field) override;
    void moveFocusToControl(AppearanceControl control) override;
    void setControlVisible(AppearanceControl control, bool visible) override;
    void setControlText(AppearanceControl control, const std::string& text) override;
    void requestRepaint() override;
    AppearanceStyles styles() const override;
    void setStyles(const AppearanceStyles& styles) override;
    void setControlChecked(AppearanceControl control, bool checked) override;
    bool controlChecked(AppearanceControl control) const override;
    void setRowChecked(int row, bool checked) override;
    void repaintPreview() override;
    std::optional<Rgb> pickColour(Rgb initial) override;
    ScreenRect defineButtonRect(int row) const override;
    int chooserHeight() const override;
    int screenBottom() const override;
    std::optional<ChooserStyle> runChooser(ScreenPoint at, const ChooserStyle& start) override;
    void hideWindow() override;
    void showPictureTools() override;
    void startColouring() override;
    void endColouring() override;
    std::optional<std::string> chooseSaveFile(const SaveDialogSettings& settings) override;
    std::optional<std::string> savePicture(PictureFormat format, int quality, const std::string& path) override;

    QWidget* control(AppearanceControl control) const;
    void buildRows();
    void buildRightColumn();
    void wireControls();

    MainWindow& m_main;
    ColourPicker& m_colourPicker;
    SaveFileChooser& m_saveFileChooser;
    // Owned, like this window, by the main window.
    StyleChooser* m_chooser = nullptr;
    ColouringWindow* m_colouring = nullptr;
    OutputFilter m_outputFilter;

    std::array<QPushButton*, kElementCount + 1> m_defineButtons{};
    std::array<QCheckBox*, kElementCount + 1> m_drawnBoxes{};
    ImageBox* m_preview = nullptr;
    QRadioButton* m_personalButton = nullptr;
    QRadioButton* m_blackButton = nullptr;
    QRadioButton* m_whiteButton = nullptr;
    QPushButton* m_chooseColourButton = nullptr;
    QPushButton* m_standardButton = nullptr;
    QPushButton* m_colouringToggle = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_okButton = nullptr;
    QSpinBox* m_quality = nullptr;
    QRadioButton* m_jpegButton = nullptr;
    QRadioButton* m_bmpButton = nullptr;

    // Made among the main window's forms once the controls exist.
    AppearanceForm* m_form = nullptr;
};

}  // namespace trovana
