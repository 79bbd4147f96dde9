#pragma once

#include "forms/program_forms.h"
#include "forms/tool_dialog_form.h"
#include "forms/tool_dialog_view.h"
#include "ui/field_focus.h"

#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace trovana {

// The tool dialog "Nástroje pro výrobu pastorku a kola", modal: the rack
// tools that cut the pinion ("Tool for a pinion") and the wheel ("Tool for a
// wheel"), each with its fields, its two check boxes and the picture of its
// tooth. Its fields keep their object names ("Edit1" to "Edit14"; the
// protuberance angles "Label35" and "Label36").
//
// The dialog lays out its controls and wires their events; what a field
// accepts and what a button does are the rules of its form (ToolDialogForm).
class ToolDialog : public QDialog, public ToolDialogView {
    Q_OBJECT

public:
    // The dialog's form is made among the program's forms.
    ToolDialog(ProgramForms& forms, QWidget* parent = nullptr);
    ~ToolDialog() override;

    ToolDialogForm& form() { return m_form; }

    // The widget of a field.
    QLineEdit* field(ToolField f) const { return m_fields[fieldSlot(f)]; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* clearButton() const { return m_clearButton; }
    QPushButton* helpButton() const { return m_helpButton; }
    QCheckBox* chamferBox(Gear gear) const;
    QCheckBox* protuberanceBox(Gear gear) const;
    // The picture of a half as it is shown, and which of the four it is.
    QLabel* picture(Gear gear) const { return m_pictures[gear]; }
    ToolPicture shownPicture(Gear gear) const { return m_shownPictures[gear]; }

    // Opens the program's help at a topic; true when it could be shown.
    void setHelpOpener(std::function<bool(int topic)> opener) { m_helpOpener = std::move(opener); }

    // Centred on the screen, with its fields as the switches are now; returns
    // when it is closed.
    void showModal();
    // The same without waiting (for a dialog driven from outside).
    void showOpened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    // --- the view the form writes into ---
    void setFieldText(ToolField field, const std::string& text) override;
    std::string fieldText(ToolField field) const override;
    void focusFieldQuietly(ToolField field) override;
    void focusControlQuietly(ToolControl control) override;
    void moveFocusToField(ToolField field) override;
    void moveFocusToControl(ToolControl control) override;
    void setControlVisible(ToolControl control, bool visible) override;
    void setControlText(ToolControl control, const std::string& text) override;
    void requestRepaint() override;
    void setFieldVisible(ToolField field, bool visible) override;
    void setBoxChecked(ToolControl box, bool checked) override;
    void showToolPicture(Gear gear, ToolPicture picture) override;
    void closeDialog() override;
    bool openHelpTopic(int topic) override;
    QWidget* control(ToolControl control) const;

    // The place of a field among the dialog's 14, the pinion's first; its
    // object name is "Edit" and the place counted from 1.
    static std::size_t fieldSlot(ToolField field);

    QGroupBox* buildHalf(Gear gear);
    void placeOnScreen();

    GearPairState& m_state;
    ToolDialogForm& m_form;
    std::function<bool(int)> m_helpOpener;

    static constexpr std::size_t kFieldCount = 14;
    std::array<QLineEdit*, kFieldCount> m_fields{};
    // The caption, symbol and unit of each field, shown and hidden with it.
    std::array<std::vector<QWidget*>, kFieldCount> m_fieldRows;
    // Each half's "Chamfering edge" and "Protuberance".
    PerGear<QCheckBox*> m_chamferBoxes {};
    PerGear<QCheckBox*> m_protuberanceBoxes {};
    PerGear<std::vector<QWidget*>> m_angleRows;
    PerGear<QLabel*> m_angleLabels {};
    PerGear<QLabel*> m_pictures {};
    PerGear<ToolPicture> m_shownPictures { ToolPicture::Plain, ToolPicture::Plain };
    QGroupBox* m_wheelGroup = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_helpButton = nullptr;

    FieldFocus<ToolDialogForm, ToolField> m_fieldFocus { m_form };
};

}  // namespace trovana
