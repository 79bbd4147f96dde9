#pragma once

#include "forms/colouring_form.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QPushButton;

namespace trovana {

class AppearanceWindow;
class ColourGrid;
class ColourPicker;
class ImageBox;
class MainWindow;

// The colouring window "Colouring mode", a small tool window on top of the
// others while the picture is frozen for colouring: the colour grid, "Other
// colour", the sample, "Only on the background colour", "Save picture" and
// "End of colouring". Its rules are those of ColouringForm.
class ColouringWindow : public QWidget, private ColouringView {
    Q_OBJECT

public:
    ColouringWindow(MainWindow& mainWindow, ColourPicker& colourPicker, QWidget* parent = nullptr);
    ~ColouringWindow() override;

    void setAppearanceWindow(AppearanceWindow* window) { m_appearance = window; }

    ColouringForm& form() { return *m_form; }
    void showWindow();

    ColourGrid* grid() const { return m_grid; }
    ImageBox* sample() const { return m_sample; }
    QCheckBox* backgroundOnlyBox() const { return m_backgroundOnly; }
    QPushButton* otherColourButton() const { return m_otherColour; }
    QPushButton* savePictureButton() const { return m_savePicture; }
    QPushButton* endButton() const { return m_end; }

protected:
    void showEvent(QShowEvent* event) override;
    // The close box ends the colouring mode as "End of colouring" does.
    void closeEvent(QCloseEvent* event) override;

private:
    // --- the view the form writes into ---
    void setFieldText(ColouringField, const std::string&) override { }
    std::string fieldText(ColouringField) const override { return {}; }
    void focusFieldQuietly(ColouringField) override { }
    void focusControlQuietly(ColouringControl control) override;
    void moveFocusToField(ColouringField) override { }
    void moveFocusToControl(ColouringControl control) override;
    void setControlVisible(ColouringControl control, bool visible) override;
    void setControlText(ColouringControl control, const std::string& text) override;
    void requestRepaint() override;
    void setControlChecked(ColouringControl control, bool checked) override;
    void selectGridCell(std::optional<int> cell) override;
    void showFillColour(Rgb colour) override;
    std::optional<Rgb> pickColour(Rgb initial) override;
    void setFillSettings(const ColouringSettings& settings) override;
    void releaseColouringToggle() override;
    void showAppearanceWindow() override;

    MainWindow& m_main;
    ColourPicker& m_colourPicker;
    // Owned, like this window, by the main window.
    AppearanceWindow* m_appearance = nullptr;

    ColourGrid* m_grid = nullptr;
    ImageBox* m_sample = nullptr;
    QCheckBox* m_backgroundOnly = nullptr;
    QPushButton* m_otherColour = nullptr;
    QPushButton* m_savePicture = nullptr;
    QPushButton* m_end = nullptr;

    // Made among the main window's forms once the controls exist.
    ColouringForm* m_form = nullptr;
};

}  // namespace trovana
