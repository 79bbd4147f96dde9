#pragma once

#include "forms/style_chooser_form.h"

#include <QColor>
#include <QDialog>

#include <array>
#include <optional>

class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace trovana {

class ColourGrid;
class ProgramForms;
class ColourPicker;
class ImageBox;

// The chooser "Choose" of the appearance window: a small tool window on
// top of the others with the pages "Colour", "Type" and "Thickness", each
// ending with "OK" or "Cancel". It edits a working copy of one element's
// style; the rules are those of StyleChooserForm.
class StyleChooser : public QDialog, private StyleChooserView {
    Q_OBJECT

public:
    // The chooser's form is made among the program's forms.
    StyleChooser(ProgramForms& forms, ColourPicker& colourPicker, QWidget* parent = nullptr);

    // Shows the chooser modally with its outer top left at `topLeft`, on
    // the page "Colour", for `start`; the line-type samples lie on
    // `background`. Returns the working copy when "OK" ended it.
    std::optional<ChooserStyle> edit(QPoint topLeft, const ChooserStyle& start, const QColor& background);

    const StyleChooserForm& form() const { return m_form; }
    QTabWidget* pages() const { return m_pages; }
    ColourGrid* grid() const { return m_grid; }
    QRadioButton* lineTypeButton(LineType type) const;
    QSpinBox* thicknessField() const { return m_thickness; }
    // "OK" and "Cancel" of the page shown.
    QPushButton* okButton() const;
    QPushButton* cancelButton() const;
    // The sample box of the working colour and the line-type samples.
    ImageBox* colourSample() const { return m_colourSample; }
    ImageBox* lineTypeSamples() const { return m_lineTypeSamples; }

private:
    // --- the view the form writes into ---
    void setFieldText(ChooserField field, const std::string& text) override;
    std::string fieldText(ChooserField field) const override;
    void focusFieldQuietly(ChooserField) override { }
    void focusControlQuietly(ChooserControl) override {}
    void moveFocusToField(ChooserField) override { }
    void moveFocusToControl(ChooserControl) override {}
    void setControlVisible(ChooserControl control, bool visible) override;
    void setControlText(ChooserControl control, const std::string& text) override;
    void requestRepaint() override {}
    void selectGridCell(std::optional<int> cell) override;
    void showWorkingColour(Rgb colour) override;
    void checkControl(ChooserControl control) override;
    std::optional<Rgb> pickColour(Rgb initial) override;

    QWidget* buildColourPage();
    QWidget* buildTypePage();
    QWidget* buildThicknessPage();
    void addEndButtons(QWidget* page);
    QRadioButton* button(ChooserControl control) const;

    ColourPicker& m_colourPicker;
    StyleChooserForm& m_form;
    QColor m_background;

    QTabWidget* m_pages = nullptr;
    ColourGrid* m_grid = nullptr;
    ImageBox* m_colourSample = nullptr;
    ImageBox* m_lineTypeSamples = nullptr;
    std::array<QRadioButton*, 4> m_lineTypeButtons{};
    QSpinBox* m_thickness = nullptr;
    std::array<QPushButton*, 3> m_okButtons{};
    std::array<QPushButton*, 3> m_cancelButtons{};
};

}  // namespace trovana
