/*
 * Keeps a working copy of a line style in step with the chooser's widgets. begin() loads both,
 * then each handler changes one part of the copy, which working() exposes. Grid and dialog colours
 * both pass through setWorkingColour(), so copy and samples change together.
 */
#include "forms/style_chooser_form.h"

#include <algorithm>
#include <charconv>

namespace trovana {

StyleChooserForm::StyleChooserForm(StyleChooserView& view)
    : m_view(view)
{
}

ChooserControl StyleChooserForm::buttonOf(LineType type)
{
    switch (type) {
    case LineType::Dash: return ChooserControl::DashButton;
    case LineType::Dot: return ChooserControl::DotButton;
    case LineType::DashDot: return ChooserControl::DashDotButton;
    case LineType::Solid: break;
    }
    return ChooserControl::SolidButton;
}

void StyleChooserForm::begin(const ChooserStyle& style)
{
    // Stored before the widgets are set, because checking a button can run a handler that writes
    // into this copy.
    m_working = style;
    m_view.selectGridCell(standardColourIndex(style.colour));
    m_view.showWorkingColour(style.colour);
    // Only the text is clamped: 250 is written as "100", while this line leaves 250 in the copy.
    m_view.setFieldText(ChooserField::Thickness, std::to_string(std::clamp(style.thickness, 0, kMaxThickness)));
    m_view.checkControl(buttonOf(style.lineType));
}

void StyleChooserForm::gridCellChosen(int cell)
{
    if (const std::optional<Rgb> colour = standardColourAt(cell))
        setWorkingColour(*colour);
}

void StyleChooserForm::chooseOtherColour()
{
    if (const std::optional<Rgb> chosen = m_view.pickColour(m_working.colour)) {
        setWorkingColour(*chosen);
        m_view.selectGridCell(standardColourIndex(*chosen));
    }
}

void StyleChooserForm::setWorkingColour(Rgb colour)
{
    m_working.colour = colour;
    m_view.showWorkingColour(colour);
}

void StyleChooserForm::lineTypeChosen(LineType type)
{
    m_working.lineType = type;
}

void StyleChooserForm::thicknessChanged(const std::string& text)
{
    // from_chars does not skip leading blanks itself.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return;
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + first, end, value);
    // Rejects overflow and partial reads such as "3.5" or "3 ".
    if (error != std::errc() || stop != end)
        return;
    // Clamped before narrowing, so 5000000000 gives 100 and 0 gives 1.
    m_working.thickness = static_cast<int>(std::clamp<long long>(value, kMinThickness, kMaxThickness));
}

}  // namespace trovana
