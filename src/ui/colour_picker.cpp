/*
 * Asks for a colour through a picker, converting between the Rgb of the forms and QColor.
 */
#include "ui/colour_picker.h"

#include "picture/element_styles.h"

#include <QColorDialog>

namespace trovana {

std::optional<QColor> DialogColourPicker::pick(QWidget* parent, const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, parent);
    // A cancelled dialog returns an invalid colour, which becomes an empty result.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<Rgb> askForColour(ColourPicker& picker, QWidget* parent, Rgb initial)
{
    if (const std::optional<QColor> chosen = picker.pick(parent, toQColor(initial)))
        return toRgb(*chosen);
    return std::nullopt;
}

}  // namespace trovana
