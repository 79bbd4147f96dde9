#pragma once

// The rules of the appearance window "Setting of the graphical appearance":
// the on/off switch and the chooser of each of the eleven elements, the
// background colour, "Standard appearance", the colouring mode toggle and
// saving the picture to a file, written against the window's view.

#include "forms/appearance_styles.h"
#include "forms/field_view.h"
#include "forms/picture_saving.h"
#include "forms/style_chooser_form.h"
#include "model/reporter.h"

#include <optional>
#include <string>

namespace trovana {

// The window's one field, "Quality of JPG picture".
enum class AppearanceField { Quality };

// The window's controls its rules know, besides the field.
enum class AppearanceControl {
    // The group "Background colour", one of them checked.
    PersonalButton,
    BlackBackgroundButton,
    WhiteBackgroundButton,
    // The toggle "Colouring mode".
    ColouringToggle,
    // The format of a saved picture, one of them checked.
    JpegButton,
    BmpButton,
};

// A rectangle or a point in screen pixels; right and bottom are the first
// pixels outside.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Where the chooser of a "Define" button goes: its left edge at the
// button's left edge and its top at the button's bottom edge; when its
// bottom would then lie below the bottom of the screen, its top goes to the
// button's top minus its own height minus 22 pixels (above the button, with
// room for its title bar).
ScreenPoint chooserPosition(const ScreenRect& button, int chooserHeight, int screenBottom);

// The appearance window as its rules see it.
class AppearanceView : public FieldView<AppearanceField, AppearanceControl> {
public:
    // The styles of the picture, read and written whole.
    virtual AppearanceStyles styles() const = 0;
    virtual void setStyles(const AppearanceStyles& styles) = 0;

    // Checks or unchecks a radio button or the toggle; a change runs its
    // handler as a click does.
    virtual void setControlChecked(AppearanceControl control, bool checked) = 0;
    virtual bool controlChecked(AppearanceControl control) const = 0;
    // The check box of a row (its element drawn or not), without its handler.
    virtual void setRowChecked(int row, bool checked) = 0;

    // The preview strip is painted again; requestRepaint repaints the picture.
    virtual void repaintPreview() = 0;

    // The full colour dialog, with custom colours, opened on `initial`; none
    // when it is cancelled.
    virtual std::optional<Rgb> pickColour(Rgb initial) = 0;

    // The screen rectangle of the "Define" button of a row, the outer
    // height of the chooser and the bottom of the screen.
    virtual ScreenRect defineButtonRect(int row) const = 0;
    virtual int chooserHeight() const = 0;
    virtual int screenBottom() const = 0;
    // Shows the chooser at `at` (its outer top left) on `start`, modal;
    // returns its working copy when it ends with "OK", none otherwise.
    virtual std::optional<ChooserStyle> runChooser(ScreenPoint at, const ChooserStyle& start) = 0;

    // The window hides.
    virtual void hideWindow() = 0;
    // The main window's "Window " and "Rule" are shown again, both up.
    virtual void showPictureTools() = 0;

    // Colouring mode. Start: the picture's cursor is kept and becomes the
    // cross, the picture freezes (fills go into it), the colouring window
    // shows. End: the cursor comes back, the picture is no longer frozen
    // and no fill waits, the colouring window hides.
    virtual void startColouring() = 0;
    virtual void endColouring() = 0;

    // The save dialog; the chosen file, none when it is cancelled.
    virtual std::optional<std::string> chooseSaveFile(const SaveDialogSettings& settings) = 0;
    // Brings the picture up to date with one paint and saves what it shows;
    // the reason of a failure, none when the file is written.
    virtual std::optional<std::string> savePicture(PictureFormat format, int quality, const std::string& path) = 0;

protected:
    ~AppearanceView() = default;
};

// The rules of the appearance window; made by ProgramForms with the window's view.
class AppearanceForm {
public:
    // Created with the window: "Standard appearance" without repainting,
    // the quality 100, and the save dialog to open first in `firstFolder`.
    AppearanceForm(AppearanceView& view, Reporter& reporter, std::string firstFolder);
    AppearanceForm(const AppearanceForm&) = delete;
    AppearanceForm& operator=(const AppearanceForm&) = delete;

    // The window is shown: the check boxes take the elements' switches.
    void shown();

    // The check box of `row` changed: the element is drawn or not.
    void rowDrawnChanged(int row, bool drawn);
    // "Define" of `row`: the chooser edits the row's colour, type and thickness.
    void defineRow(int row);

    // --- "Background colour" ---
    void personalChosen();
    void blackBackgroundChosen();
    void whiteBackgroundChosen();
    void chooseColour();

    // "Standard appearance" pressed by the user.
    void standardAppearance();

    // "Ok".
    void ok();

    // The toggle "Colouring mode" went down or up.
    void colouringToggled(bool down);
    // Colouring ends as the toggle going up ends it (the colouring window's
    // "End of colouring" or its close box).
    void releaseColouringToggle();

    // "Save to the file".
    void saveToFile();

    // True while "Personal" is being selected by the rules themselves: it
    // then opens no colour dialog.
    bool personalGuard() const { return m_personalGuard; }
    const std::string& saveFolder() const { return m_saveFolder; }

private:
    enum class Trigger { Creation, User };
    void restoreStandard(Trigger trigger);
    void setLineColours(Rgb background, Rgb lines);
    void refreshCheckBoxes();
    void repaintBoth();

    AppearanceView& m_view;
    Reporter& m_reporter;
    bool m_personalGuard = false;
    std::string m_saveFolder;
};

}  // namespace trovana
