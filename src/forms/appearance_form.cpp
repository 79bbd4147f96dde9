/*
 * Turns clicks in the appearance window into changes of the picture's styles. Each edit reads the
 * whole set of styles from the view, changes part of it and writes the whole set back, because the
 * view's copy is the one in force and the form keeps none. Between calls the form remembers just
 * the save folder and a flag that tells a "Personal" selected by the rules from one clicked by the
 * user.
 */
#include "forms/appearance_form.h"

namespace trovana {

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// Room for the chooser's title bar when it goes above its button.
constexpr int kTitleBarAllowance = 22;

}  // namespace

// With a button from y = 700 to 725, a chooser 300 high and a screen bottom of 1000, 725 + 300 =
// 1025 does not fit, so y becomes 700 - 300 - 22 = 378. A chooser ending exactly at the screen
// bottom still goes below the button.
ScreenPoint chooserPosition(const ScreenRect& button, int chooserHeight, int screenBottom)
{
    ScreenPoint at{button.left, button.bottom};
    if (at.y + chooserHeight > screenBottom)
        at.y = button.top - chooserHeight - kTitleBarAllowance;
    return at;
}

AppearanceForm::AppearanceForm(AppearanceView& view, Reporter& reporter, std::string firstFolder)
    : m_view(view)
    , m_reporter(reporter)
    , m_saveFolder(std::move(firstFolder))
{
    // Creation sets the styles without touching the check boxes; shown() fills them later from the
    // same styles.
    restoreStandard(Trigger::Creation);
    m_view.setFieldText(AppearanceField::Quality, std::to_string(kMaxJpegQuality));
    m_view.setControlChecked(AppearanceControl::JpegButton, true);
}

void AppearanceForm::shown()
{
    refreshCheckBoxes();
}

void AppearanceForm::refreshCheckBoxes()
{
    const AppearanceStyles styles = m_view.styles();
    for (int row = 1; row <= kElementCount; ++row)
        m_view.setRowChecked(row, styles.rows[row].drawn);
}

void AppearanceForm::repaintBoth()
{
    m_view.repaintPreview();
    m_view.requestRepaint();
}

void AppearanceForm::rowDrawnChanged(int row, bool drawn)
{
    // Row 0 is the unused entry of the style table, and a row above kElementCount would index past
    // its end.
    if (row < 1 || row > kElementCount)
        return;
    AppearanceStyles styles = m_view.styles();
    styles.rows[row].drawn = drawn;
    m_view.setStyles(styles);
    m_view.requestRepaint();
}

void AppearanceForm::defineRow(int row)
{
    if (row < 1 || row > kElementCount)
        return;
    const ScreenPoint at = chooserPosition(m_view.defineButtonRect(row), m_view.chooserHeight(), m_view.screenBottom());
    const StyleRow before = m_view.styles().rows[row];
    const std::optional<ChooserStyle> chosen = m_view.runChooser(at, {before.colour, before.thickness, before.lineType});
    if (!chosen)
        return;
    // Read again: the styles are the picture's, not a copy kept across the
    // modal chooser.
    AppearanceStyles styles = m_view.styles();
    StyleRow& edited = styles.rows[row];
    edited.colour = chosen->colour;
    edited.thickness = chosen->thickness;
    edited.lineType = chosen->lineType;
    m_view.setStyles(styles);
    repaintBoth();
}

// --- background colour ---

void AppearanceForm::setLineColours(Rgb background, Rgb lines)
{
    AppearanceStyles styles = m_view.styles();
    styles.background = background;
    for (int row = 1; row <= kElementCount; ++row)
        styles.rows[row].colour = lines;
    styles.zone = lines;
    m_view.setStyles(styles);
    // With the guard down, the next click on "Personal" opens the colour dialog.
    m_personalGuard = false;
    repaintBoth();
}

void AppearanceForm::blackBackgroundChosen()
{
    setLineColours(kBlack, kWhite);
}

void AppearanceForm::whiteBackgroundChosen()
{
    setLineColours(kWhite, kBlack);
}

void AppearanceForm::personalChosen()
{
    if (!m_personalGuard)
        chooseColour();
    // The guard serves for one selection. Clearing it here also covers a chooseColour() that found
    // the button already checked, so that no handler ran to use the guard up.
    m_personalGuard = false;
}

void AppearanceForm::chooseColour()
{
    AppearanceStyles styles = m_view.styles();
    if (const std::optional<Rgb> chosen = m_view.pickColour(styles.background)) {
        styles.background = *chosen;
        m_view.setStyles(styles);
        repaintBoth();
    }
    // Selected by the rules, "Personal" opens no second dialog.
    m_personalGuard = true;
    m_view.setControlChecked(AppearanceControl::PersonalButton, true);
}

// --- standard appearance ---

void AppearanceForm::standardAppearance()
{
    restoreStandard(Trigger::User);
}

void AppearanceForm::restoreStandard(Trigger trigger)
{
    // Raised before the button is checked, because a change of the button runs personalChosen(),
    // which would otherwise open the colour dialog.
    m_personalGuard = true;
    m_view.setControlChecked(AppearanceControl::PersonalButton, true);
    m_view.setStyles(trovana::standardAppearance());
    if (trigger == Trigger::User) {
        refreshCheckBoxes();
        repaintBoth();
    }
}

void AppearanceForm::ok()
{
    m_view.hideWindow();
    m_view.showPictureTools();
}

// --- colouring mode ---

void AppearanceForm::colouringToggled(bool down)
{
    if (down) {
        m_view.startColouring();
        m_view.hideWindow();
    } else {
        m_view.endColouring();
    }
    m_view.requestRepaint();
}

void AppearanceForm::releaseColouringToggle()
{
    // Nothing is ended here directly: the toggle going up runs its handler, and
    // colouringToggled(false) does the work.
    m_view.setControlChecked(AppearanceControl::ColouringToggle, false);
}

// --- saving the picture ---

void AppearanceForm::saveToFile()
{
    // The quality is read before the format is known, so an unreadable one stops the saving of a
    // bitmap too.
    const std::optional<int> quality = readJpegQuality(m_view.fieldText(AppearanceField::Quality));
    if (!quality) {
        m_reporter.error(unreadableQualityMessage());
        return;
    }
    const PictureFormat format =
        m_view.controlChecked(AppearanceControl::BmpButton) ? PictureFormat::Bmp16 : PictureFormat::Jpeg;
    const std::optional<std::string> path = m_view.chooseSaveFile(saveDialogSettings(format, m_saveFolder));
    if (!path)
        return;
    // The folder is remembered before the picture is written, so it stays chosen even when the
    // saving fails. A path without a folder keeps the previous one.
    if (const std::string folder = folderOf(*path); !folder.empty())
        m_saveFolder = folder;
    if (const std::optional<std::string> failure = m_view.savePicture(format, *quality, *path))
        m_reporter.error(saveFailedMessage(*path, *failure));
    else
        m_reporter.message(Caption::PlainInfo, savedMessage(format));
}

}  // namespace trovana
