#pragma once

#include "forms/fellow_cutter_form.h"
#include "forms/fellow_cutter_view.h"
#include "ui/field_focus.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trovana {

class ProgramForms;

// The Fellow cutter dialog, modal: the shaper cutter of an internal wheel.
// Its controls keep their object names ("Edit1" z0, "Edit2" x0, "Edit3" the
// tip rounding radius factor, "CheckBox2" "Fully rounded tip", "Label25",
// "Label30" and "Label35" the cutter's tip diameter, tip thickness and
// rounding height, "OKBtn"). The dialog lays out and wires its controls;
// what they do is the rules of its form (FellowCutterForm).
class FellowCutterDialog : public QDialog, public FellowCutterView {
    Q_OBJECT

public:
    static constexpr int kWidth = 316;
    static constexpr int kHeight = 324;

    // The dialog's form is made among the program's forms.
    FellowCutterDialog(ProgramForms& forms, QWidget* parent = nullptr);
    ~FellowCutterDialog() override;

    FellowCutterForm& form() { return m_form; }
    // The widget of a field.
    QLineEdit* field(CutterField f) const { return m_fields[static_cast<std::size_t>(f)]; }

    // The close box: the dialog closes with the values accepted so far
    // (Esc does not close it).
    void reject() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // --- the view the form writes into ---
    void setFieldText(CutterField field, const std::string& text) override;
    std::string fieldText(CutterField field) const override;
    void focusFieldQuietly(CutterField field) override;
    void focusControlQuietly(CutterControl control) override;
    void moveFocusToField(CutterField field) override;
    void moveFocusToControl(CutterControl control) override;
    void setControlVisible(CutterControl control, bool visible) override;
    void setControlText(CutterControl control, const std::string& text) override;
    void requestRepaint() override;
    void showTipRounding(TipRounding rounding) override;
    void makeFieldReadOnly(CutterField field) override;
    void makeFieldEditable(CutterField field) override;
    void closeDialog() override;
    QWidget* control(CutterControl control) const;

    void buildControls();
    QLabel* addLabel(const QString& text, int x, int y, int pixelSize, const char* name);
    // A title whose symbol is followed by a subscript label: the subscript
    // starts where `symbolEnd`, the title up to the symbol, ends.
    void addSubscript(QLabel* title, const QString& symbolEnd, const QString& subscript, const char* name);

    FellowCutterForm& m_form;
    std::array<QLineEdit*, 3> m_fields{};
    FieldFocus<FellowCutterForm, CutterField> m_fieldFocus { m_form };
    QCheckBox* m_fullRoundTipBox = nullptr;
    QLabel* m_tipDiameterValue = nullptr;
    QLabel* m_tipThicknessValue = nullptr;
    QLabel* m_roundingHeightValue = nullptr;
    QPushButton* m_okButton = nullptr;

    // The dialog lost the activation to one of the program's message boxes:
    // getting it back is no new activation.
    bool m_deactivatedForMessage = false;
};

}  // namespace trovana
