#pragma once

#include "forms/backlash_dialog_form.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <optional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace trovana {

class MainWindow;

// The modal dialog "Methods of backlash creating": the three methods of
// making the backlash typed into the main window, the distribution and
// technology of the thinning, the centre distance, the sum of the
// modification coefficients and the backlash of the method in force. The
// rules are those of its form (BacklashDialogForm).
class BacklashDialog : public QDialog, public BacklashDialogView {
    Q_OBJECT

public:
    // The dialog's form is made among the main window's forms.
    explicit BacklashDialog(MainWindow& mainWindow, QWidget* parent = nullptr);

    BacklashDialogForm& form() { return m_form; }
    // Shown for the backlash of the main window, modal: returns when it is
    // closed.
    void runModal();
    QLineEdit* field(BacklashField f) const { return m_fields[static_cast<std::size_t>(f)]; }
    // The window "Help" shows when it is clicked.
    void setHelpWindow(QWidget* help) { m_helpWindow = help; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    class FocusSilence;

    // --- the view the form writes into ---
    void setFieldText(BacklashField field, const std::string& text) override;
    std::string fieldText(BacklashField field) const override;
    void focusFieldQuietly(BacklashField field) override;
    void focusControlQuietly(BacklashControl control) override;
    void moveFocusToField(BacklashField field) override;
    void moveFocusToControl(BacklashControl control) override;
    void setControlVisible(BacklashControl control, bool visible) override;
    void setControlText(BacklashControl control, const std::string& text) override;
    void requestRepaint() override;
    void setFieldEnabled(BacklashField field, bool enabled) override;
    void setChecked(BacklashControl control, bool checked) override;
    void closeDialog(DialogResult result) override;
    void showHelpWindow() override;

    void buildControls(MainWindow& mainWindow);
    QWidget* control(BacklashControl c) const;
    std::optional<BacklashField> fieldOf(const QObject* object) const;
    void placeSigmaAfterX(QRadioButton* button, const QString& textBeforeSigma, QLabel* sigma);

    BacklashDialogForm& m_form;
    std::array<QLineEdit*, 3> m_fields {};
    std::array<QRadioButton*, 8> m_radioButtons{};
    QGroupBox* m_directGroup = nullptr;
    QGroupBox* m_technologyGroup = nullptr;
    QLabel* m_cutterSketch = nullptr;
    QLabel* m_regrindSketch = nullptr;
    QLabel* m_centreDistanceWithoutBacklash = nullptr;
    QPointer<QWidget> m_helpWindow;
    // While positive, focus events of the fields run no handler.
    int m_focusSilence = 0;
};

}  // namespace trovana
