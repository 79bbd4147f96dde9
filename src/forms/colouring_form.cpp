/*
 * Holds the fill settings and passes them whole to the view after each change, starting in the
 * constructor so that the picture and the controls agree from the beginning.
 */
#include "forms/colouring_form.h"

namespace trovana {

ColouringForm::ColouringForm(ColouringView& view)
    : m_view(view)
{
    m_view.setControlChecked(ColouringControl::BackgroundOnlyBox, m_settings.backgroundOnly);
    m_view.showFillColour(m_settings.fillColour);
    m_view.setFillSettings(m_settings);
}

void ColouringForm::shown()
{
    // A colour outside the grid yields no index, which clears the selection.
    m_view.selectGridCell(standardColourIndex(m_settings.fillColour));
}

void ColouringForm::gridCellChosen(int cell)
{
    // A cell outside 0 to 15 has no colour and leaves the settings alone.
    if (const std::optional<Rgb> colour = standardColourAt(cell))
        setFillColour(*colour);
}

void ColouringForm::chooseOtherColour()
{
    if (const std::optional<Rgb> chosen = m_view.pickColour(m_settings.fillColour)) {
        setFillColour(*chosen);
        m_view.selectGridCell(standardColourIndex(*chosen));
    }
}

void ColouringForm::setFillColour(Rgb colour)
{
    m_settings.fillColour = colour;
    m_view.showFillColour(colour);
    m_view.setFillSettings(m_settings);
}

void ColouringForm::backgroundOnlyChanged(bool on)
{
    m_settings.backgroundOnly = on;
    m_view.setFillSettings(m_settings);
}

void ColouringForm::savePicture()
{
    m_view.showAppearanceWindow();
}

void ColouringForm::endColouring()
{
    // The toggle goes up first, so the repaint happens with the mode ended.
    m_view.releaseColouringToggle();
    m_view.requestRepaint();
}

void ColouringForm::closedByUser()
{
    endColouring();
}

}  // namespace trovana
