#pragma once

// The rules of the colouring window "Colouring mode": the colour a click
// on the frozen picture fills with, whether it fills only areas of the
// background colour, "Save picture" and "End of colouring".

#include "forms/appearance_styles.h"
#include "forms/field_view.h"

#include <optional>

namespace trovana {

// How a click on the picture fills while the colouring mode is on.
struct ColouringSettings {
    Rgb fillColour{255, 255, 255};
    // "Only on the background colour": a click on any other colour fills
    // nothing. Off, a click fills the area of the colour it hits.
    bool backgroundOnly = true;
    friend bool operator==(const ColouringSettings&, const ColouringSettings&) = default;
};

// The window has no fields.
enum class ColouringField {};

// The window's one control its rules know.
enum class ColouringControl { BackgroundOnlyBox };

// The colouring window's widgets as its rules see them.
class ColouringView : public FieldView<ColouringField, ColouringControl> {
public:
    virtual void setControlChecked(ColouringControl control, bool checked) = 0;
    // The cell of the colour grid that is selected; none for no cell.
    virtual void selectGridCell(std::optional<int> cell) = 0;
    // The sample box shows the fill colour.
    virtual void showFillColour(Rgb colour) = 0;
    // The full colour dialog opened on `initial`; none when it is cancelled.
    virtual std::optional<Rgb> pickColour(Rgb initial) = 0;
    // The picture fills with these settings from the next click on.
    virtual void setFillSettings(const ColouringSettings& settings) = 0;
    // The appearance window's toggle "Colouring mode" goes up, which ends
    // the colouring mode.
    virtual void releaseColouringToggle() = 0;
    // The appearance window is shown (its group "Saving picture to the file").
    virtual void showAppearanceWindow() = 0;

protected:
    ~ColouringView() = default;
};

// The rules of the colouring window; it keeps the fill settings.
class ColouringForm {
public:
    // White fill, only on the background colour.
    explicit ColouringForm(ColouringView& view);

    // The window is shown: the grid selects the fill colour if it is one of
    // its colours.
    void shown();

    void gridCellChosen(int cell);
    // "Other colour": a colour confirmed in the dialog becomes the fill
    // colour, and the grid selects it if it is one of its colours.
    void chooseOtherColour();
    void backgroundOnlyChanged(bool on);

    // "Save picture".
    void savePicture();
    // "End of colouring": the toggle goes up and the colouring mode ends,
    // then the picture is repainted, recomposed without any colouring.
    void endColouring();
    // The window closed by its close box ends the colouring mode as "End of
    // colouring" does.
    void closedByUser();

    const ColouringSettings& settings() const { return m_settings; }

private:
    void setFillColour(Rgb colour);

    ColouringView& m_view;
    ColouringSettings m_settings;
};

}  // namespace trovana
