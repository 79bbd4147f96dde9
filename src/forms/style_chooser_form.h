#pragma once

// The rules of the chooser "Choose": it edits a working copy of one
// element's colour, line type and thickness on its pages "Colour", "Type"
// and "Thickness"; the appearance window writes the copy back into the
// element only when the chooser ends with "OK".

#include "forms/appearance_styles.h"
#include "forms/field_view.h"

#include <optional>
#include <string>

namespace trovana {

// What the chooser edits of an element.
struct ChooserStyle {
    Rgb colour;
    int thickness = 1;
    LineType lineType = LineType::Solid;
    friend bool operator==(const ChooserStyle&, const ChooserStyle&) = default;
};

// The chooser's one field, on the page "Thickness".
enum class ChooserField { Thickness };

// The line-type buttons of the page "Type".
enum class ChooserControl { SolidButton, DashButton, DotButton, DashDotButton };

// The chooser's widgets as its rules see them.
class StyleChooserView : public FieldView<ChooserField, ChooserControl> {
public:
    // The cell of the colour grid that is selected; none for no cell.
    virtual void selectGridCell(std::optional<int> cell) = 0;
    // The sample box and the line-type samples show the working colour.
    virtual void showWorkingColour(Rgb colour) = 0;
    // Checks a line-type button; a change runs its handler as a click does.
    virtual void checkControl(ChooserControl control) = 0;
    // The full colour dialog, opened on `initial`; none when it is cancelled.
    virtual std::optional<Rgb> pickColour(Rgb initial) = 0;

protected:
    ~StyleChooserView() = default;
};

// Thickness of a line in the working copy: the field offers 1 to 24, the
// copy holds what it is given within these bounds.
inline constexpr int kMinThickness = 1;
inline constexpr int kMaxThickness = 100;
inline constexpr int kThicknessFieldMax = 24;

// The rules of the chooser; it keeps the working copy of the style edited.
class StyleChooserForm {
public:
    explicit StyleChooserForm(StyleChooserView& view);

    // The chooser is shown for an element: the working copy takes its
    // style, the grid selects its colour if it is a standard one, the
    // thickness field shows the thickness (held to 0..100) and the button
    // of its line type is checked (any other type checks "Solid").
    void begin(const ChooserStyle& style);

    // --- page "Colour" ---
    void gridCellChosen(int cell);
    // "Other": the colour dialog opens on the working colour; a colour
    // confirmed there becomes the working colour.
    void chooseOtherColour();

    // --- page "Type" ---
    void lineTypeChosen(LineType type);

    // --- page "Thickness" ---
    // Every change of the field: the working thickness is its value held to
    // 1..100; a text that is no whole number leaves the thickness.
    void thicknessChanged(const std::string& text);

    const ChooserStyle& working() const { return m_working; }

    static ChooserControl buttonOf(LineType type);

private:
    void setWorkingColour(Rgb colour);

    StyleChooserView& m_view;
    ChooserStyle m_working;
};

}  // namespace trovana
