#pragma once

#include "forms/starting_position_form.h"
#include "forms/starting_position_view.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trovana {

class MainWindow;

// "Defining of starting position of pinion" (object name "TForm3"): the
// five positions of the teeth with their angles from the vertical axis,
// and the zone of contact with its face width, helix hand and colour. Not
// modal; shown beside the main window, which stays usable. Its rules are
// those of StartingPositionForm; the dialog lays out its controls and
// forwards their events.
class StartingPositionDialog : public QDialog, public StartingPositionView {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 380;

    // The dialog's form is made among the main window's forms.
    StartingPositionDialog(MainWindow& mainWindow, QWidget* parent = nullptr);

    StartingPositionForm& form() { return m_form; }

    // Shown beside the main window, in front, active.
    void showBesideMainWindow();

    QLineEdit* faceWidthField() const { return m_faceWidthEdit; }
    QRadioButton* positionButton(TeethPosition position) const
    {
        return m_positionButtons[static_cast<std::size_t>(position)];
    }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // --- the view the form writes into ---
    void setFieldText(StartingField field, const std::string& text) override;
    std::string fieldText(StartingField field) const override;
    void focusFieldQuietly(StartingField field) override;
    void focusControlQuietly(StartingControl control) override;
    void moveFocusToField(StartingField field) override;
    void moveFocusToControl(StartingControl control) override;
    void setControlVisible(StartingControl control, bool visible) override;
    void setControlText(StartingControl control, const std::string& text) override;
    void requestRepaint() override;
    void setControlEnabled(StartingControl control, bool enabled) override;
    void setDefaultButton(DefaultButton button) override;
    void setWindowHeight(int height) override;
    void selectPosition(TeethPosition position) override;
    void uncheckZoneBox() override;
    void showZoneBox(bool checked) override;
    void showHelixHand(HelixHand hand) override;
    void showFieldNow(StartingField field) override;
    void setZoneColour(ZoneColour colour) override;
    void closeDialog() override;
    QWidget* control(StartingControl control) const;

    void buildControls();
    // The outer height asked for, less the frame once the window has one.
    void applyHeight();

    MainWindow& m_mainWindow;
    StartingPositionForm& m_form;

    std::array<QRadioButton*, 5> m_positionButtons{};
    QButtonGroup* m_positions = nullptr;
    QLabel* m_firstToothValue = nullptr;
    QLabel* m_startingPointValue = nullptr;
    QLabel* m_endPointValue = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_colourButton = nullptr;
    QCheckBox* m_zoneBox = nullptr;
    QLineEdit* m_faceWidthEdit = nullptr;
    QGroupBox* m_helixGroup = nullptr;
    QButtonGroup* m_helixHands = nullptr;

    int m_outerHeight = StartingPositionForm::kOuterHeightWithoutZone;
    // At least kClientWidth, wider where the font needs it for the angles.
    int m_clientWidth = kClientWidth;
    bool m_placed = false;
    // While positive, leaving the face width field runs no handler.
    int m_focusSilence = 0;
};

}  // namespace trovana
