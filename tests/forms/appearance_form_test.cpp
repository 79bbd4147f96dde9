// The appearance window's rules without widgets: the rows' switches and
// their chooser, the background colour with the guard on "Personal",
// "Standard appearance", "Ok", the colouring toggle and saving the picture.

#include "forms/appearance_form.h"

#include "support/recording_field_view.h"
#include "support/scripted_answers.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// The window as its rules see it. Its radio buttons behave as radio
// buttons do: checking one unchecks the others of its group, and a change
// runs the handler of the button checked, as a click would.
class RecordingAppearanceView : public RecordingFieldView<AppearanceView, AppearanceField, AppearanceControl> {
public:
    // Stays null until the body of the fixture's constructor sets it; runHandler does nothing
    // while it is null.
    AppearanceForm* form = nullptr;
    AppearanceStyles current{};
    std::map<AppearanceControl, bool> checked;
    // Rows count from 1, so the array has one element more and index 0 stays unused. An empty
    // optional means that the form has never set that check box.
    std::array<std::optional<bool>, kElementCount + 1> rowChecked{};
    int previewRepaints = 0;

    ScriptedAnswers<Rgb> dialog;  // the colour dialog

    // The chooser: where it was shown, on what, and its answer.
    ScreenRect buttonRect{100, 200, 162, 224};
    // With the default button, whose lower edge is at 224, the chooser would end at 224 + 230 =
    // 454, well above the screen bottom at 1024, so the position changes only in tests that move
    // the button.
    int chooserOuterHeight = 230;
    int screenBottomEdge = 1024;
    std::vector<ScreenPoint> chooserShownAt;
    std::vector<ChooserStyle> chooserStartedOn;
    // Empty means that the user cancelled the chooser.
    std::optional<ChooserStyle> chooserAnswer;

    int hidden = 0;
    int pictureToolsShown = 0;
    int colouringStarted = 0;
    int colouringEnded = 0;

    // The save dialog and the save itself.
    std::vector<SaveDialogSettings> saveDialogs;
    // Empty means that the save dialog was cancelled, which is also the state a test starts with.
    std::optional<std::string> chosenFile;
    struct Saved {
        PictureFormat format;
        int quality;
        std::string path;
    };
    std::vector<Saved> saved;
    // The reason savePicture reports; empty means that the save succeeded.
    std::optional<std::string> saveFailure;

    AppearanceStyles styles() const override { return current; }
    void setStyles(const AppearanceStyles& s) override { current = s; }

    // Only a real change gets past the first test, so setting a control to the state it already
    // has runs no handler. The other buttons of the group are unchecked directly in the map,
    // without a handler run for them.
    void setControlChecked(AppearanceControl c, bool on) override
    {
        if (isChecked(c) == on)
            return;
        checked[c] = on;
        if (on)
            for (AppearanceControl other : groupOf(c))
                if (other != c)
                    checked[other] = false;
        // Runs last, when the whole group is settled: a handler may ask for the state of a control
        // or set another one, and must not find two buttons of a group checked.
        runHandler(c, on);
    }
    bool controlChecked(AppearanceControl c) const override { return isChecked(c); }
    void setRowChecked(int row, bool on) override { rowChecked[row] = on; }
    void repaintPreview() override { ++previewRepaints; }
    std::optional<Rgb> pickColour(Rgb initial) override { return dialog.ask(initial); }
    // Every row gets the same rectangle, so a test that cares about the position sets buttonRect
    // first.
    ScreenRect defineButtonRect(int) const override { return buttonRect; }
    int chooserHeight() const override { return chooserOuterHeight; }
    int screenBottom() const override { return screenBottomEdge; }
    std::optional<ChooserStyle> runChooser(ScreenPoint at, const ChooserStyle& start) override
    {
        chooserShownAt.push_back(at);
        chooserStartedOn.push_back(start);
        return chooserAnswer;
    }
    void hideWindow() override { ++hidden; }
    void showPictureTools() override { ++pictureToolsShown; }
    void startColouring() override { ++colouringStarted; }
    void endColouring() override { ++colouringEnded; }
    std::optional<std::string> chooseSaveFile(const SaveDialogSettings& s) override
    {
        saveDialogs.push_back(s);
        return chosenFile;
    }
    std::optional<std::string> savePicture(PictureFormat format, int quality, const std::string& path) override
    {
        saved.push_back({format, quality, path});
        return saveFailure;
    }
    void moveFocusToField(AppearanceField n) override { focus = onField(n); }
    void moveFocusToControl(AppearanceControl c) override { focus = onControl(c); }

    // A click of the user on a radio button or the toggle.
    void click(AppearanceControl c)
    {
        // The toggle flips with each click, while a radio button can only be checked. Clicking a
        // radio button that is already checked therefore changes nothing and runs no handler.
        if (c == AppearanceControl::ColouringToggle)
            setControlChecked(c, !isChecked(c));
        else
            setControlChecked(c, true);
    }

    // A control that was never set has no entry in the map and counts as unchecked.
    bool isChecked(AppearanceControl c) const
    {
        const auto it = checked.find(c);
        return it != checked.end() && it->second;
    }

private:
    // The group includes c itself, which the caller skips. The toggle forms a group of its own, so
    // checking it unchecks nothing else.
    static std::vector<AppearanceControl> groupOf(AppearanceControl c)
    {
        switch (c) {
        case AppearanceControl::PersonalButton:
        case AppearanceControl::BlackBackgroundButton:
        case AppearanceControl::WhiteBackgroundButton:
            return {AppearanceControl::PersonalButton, AppearanceControl::BlackBackgroundButton,
                    AppearanceControl::WhiteBackgroundButton};
        case AppearanceControl::JpegButton:
        case AppearanceControl::BmpButton: return {AppearanceControl::JpegButton, AppearanceControl::BmpButton};
        case AppearanceControl::ColouringToggle: return {c};
        }
        return {c};
    }

    void runHandler(AppearanceControl c, bool on)
    {
        if (!form)
            return;  // the form is being created: its controls are not wired yet
        switch (c) {
        // The background buttons react only to being checked. The guard on the state keeps a
        // button that is switched off from being taken for a choice, while the toggle below
        // reports both directions.
        case AppearanceControl::PersonalButton: if (on) form->personalChosen(); break;
        case AppearanceControl::BlackBackgroundButton: if (on) form->blackBackgroundChosen(); break;
        case AppearanceControl::WhiteBackgroundButton: if (on) form->whiteBackgroundChosen(); break;
        case AppearanceControl::ColouringToggle: form->colouringToggled(on); break;
        // Choosing a format calls nothing on the form; the choice shows its effect only when a
        // picture is saved.
        case AppearanceControl::JpegButton:
        case AppearanceControl::BmpButton: break;
        }
    }
};

// Styles that differ from the standard ones in every row.
AppearanceStyles personalStyles()
{
    // Row 3, for example, gets the colour {30, 103, 197}, dotted lines of thickness 3 and is not
    // drawn; row 4 is drawn. As the values depend on the row number, mixing up two rows shows in a
    // comparison.
    AppearanceStyles s;
    for (int row = 1; row <= kElementCount; ++row)
        s.rows[row] = {{10 * row, 100 + row, 200 - row}, LineType::Dot, row, row % 2 == 0};
    s.background = {1, 2, 3};
    s.zone = {4, 5, 6};
    return s;
}

// Every test gets a fresh view and a form built on it. The form reaches the view through the
// AppearanceView interface, and the view calls the form back through its pointer, so a simulated
// click runs the form's real rules.
class AppearanceFormTest : public ::testing::Test {
protected:
    RecordingReporter reporter;
    RecordingAppearanceView view;
    // Members are constructed in the order of declaration, so reporter and view must stay above
    // the form, which uses both while it is being constructed.
    AppearanceForm form{createdOn(view), reporter, "/opt/trovana"};

    AppearanceFormTest()
    {
        // Wired only after the form is complete: controls checked during its construction run no
        // handler. The counters are then zeroed, so that tests count only the repaints they cause
        // themselves.
        view.form = &form;
        view.repaints = 0;
        view.previewRepaints = 0;
    }

    // The window as it is designed: "Personal" selected, styles still
    // those of another run.
    static RecordingAppearanceView& createdOn(RecordingAppearanceView& v)
    {
        // Written straight into the map, as the state the form finds and not as a click. It runs
        // before the form's constructor, because it supplies that constructor's argument.
        v.checked[AppearanceControl::PersonalButton] = true;
        v.current = personalStyles();
        return v;
    }

    bool personalSelected() const { return view.isChecked(AppearanceControl::PersonalButton); }
};

// The view starts on personalStyles(), which differ from the standard ones, so the first check
// holds only if the constructor replaces them. The empty dialog list shows that it asks for no
// colour while doing so.
TEST_F(AppearanceFormTest, StartsWithTheStandardAppearanceWithoutRepainting)
{
    EXPECT_EQ(view.current, standardAppearance());
    EXPECT_TRUE(personalSelected());
    EXPECT_TRUE(view.isChecked(AppearanceControl::JpegButton));
    EXPECT_FALSE(view.isChecked(AppearanceControl::BmpButton));
    EXPECT_EQ(view.fieldText(AppearanceField::Quality), "100");
    EXPECT_TRUE(view.dialog.openedOn.empty());
    EXPECT_EQ(form.saveFolder(), "/opt/trovana");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(AppearanceFormTest, ShowingGivesTheCheckBoxesTheSwitches)
{
    // Replaces the styles after construction, so the check boxes can match only if shown() reads
    // the switches the view holds at that moment. Even rows are drawn, odd ones are not.
    view.current = personalStyles();
    form.shown();
    for (int row = 1; row <= kElementCount; ++row)
        EXPECT_EQ(view.rowChecked[row], row % 2 == 0) << "row " << row;
}

TEST_F(AppearanceFormTest, CheckBoxSwitchesItsRowAloneAndRepaintsThePicture)
{
    // Row 4 is drawn in the standard table, so switching it off and on again must lead back to
    // exactly that table. Comparing whole styles also catches a change to another row.
    form.rowDrawnChanged(4, false);
    AppearanceStyles expected = standardAppearance();
    expected.rows[4].drawn = false;
    EXPECT_EQ(view.current, expected);
    EXPECT_EQ(view.repaints, 1);
    // The strip shows a row whether it is drawn or not.
    EXPECT_EQ(view.previewRepaints, 0);
    form.rowDrawnChanged(4, true);
    EXPECT_EQ(view.current, standardAppearance());
}

// Steps of the user in the group "Background colour", with what the colour
// dialog answers when it opens.
enum class Step { Personal, Black, White, ChooseColour, Standard };

struct BackgroundCase {
    const char* name;
    std::vector<Step> steps;
    // What the colour dialog answers, one entry for each expected opening and in that order; an
    // empty entry is a cancelled dialog.
    std::deque<std::optional<Rgb>> answers;
    int dialogs;
    Rgb background;
    // The lines and the zone follow the last black or white choice. A colour from the dialog
    // replaces the background alone: white, then teal, leaves black lines on teal.
    Rgb lines;  // every row's colour at the end
    Rgb zone;
};

class BackgroundColour : public AppearanceFormTest, public ::testing::WithParamInterface<BackgroundCase> {};

// All cases start from the standard appearance with "Personal" selected. In
// "blackThenPersonalOpensTheDialog" the first click sets a black background with white lines; the
// second opens the dialog, whose cancelling leaves both as they are, so one opening is counted.
TEST_P(BackgroundColour, GuardKeepsThePersonalDialogToTheUser)
{
    const BackgroundCase& c = GetParam();
    view.dialog.answers = c.answers;
    for (Step step : c.steps) {
        switch (step) {
        case Step::Personal: view.click(AppearanceControl::PersonalButton); break;
        case Step::Black: view.click(AppearanceControl::BlackBackgroundButton); break;
        case Step::White: view.click(AppearanceControl::WhiteBackgroundButton); break;
        case Step::ChooseColour: form.chooseColour(); break;
        case Step::Standard: form.standardAppearance(); break;
        }
    }
    EXPECT_EQ(static_cast<int>(view.dialog.openedOn.size()), c.dialogs);
    EXPECT_EQ(view.current.background, c.background);
    for (int row = 1; row <= kElementCount; ++row)
        EXPECT_EQ(view.current.rows[row].colour, c.lines) << "row " << row;
    EXPECT_EQ(view.current.zone, c.zone);
}

constexpr Rgb kTeal{0, 128, 128};
constexpr Rgb kOdd{12, 34, 56};

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits and underscores, so the name strings must not contain spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    AppearanceForm, BackgroundColour,
    ::testing::Values(
        BackgroundCase{"blackThenPersonalOpensTheDialog", {Step::Black, Step::Personal}, {std::nullopt}, 1, kBlack,
                       kWhite, kWhite},
        BackgroundCase{"personalDialogConfirmed", {Step::White, Step::Personal}, {kTeal}, 1, kTeal, kBlack, kBlack},
        BackgroundCase{"whiteBackgroundBlackLines", {Step::White}, {}, 0, kWhite, kBlack, kBlack},
        BackgroundCase{"blackBackgroundWhiteLines", {Step::White, Step::Black}, {}, 0, kBlack, kWhite, kWhite},
        // Cancelled, the background stays; "Personal" is selected without
        // a second dialog.
        BackgroundCase{"chooseColourCancelled", {Step::White, Step::ChooseColour}, {std::nullopt}, 1, kWhite, kBlack,
                       kBlack},
        BackgroundCase{"chooseColourConfirmed", {Step::Black, Step::ChooseColour}, {kOdd}, 1, kOdd, kWhite, kWhite},
        // "Standard appearance" selected "Personal" quietly; the guard
        // does not outlive the next choice.
        BackgroundCase{"personalAfterStandard",
                       {Step::White, Step::Standard, Step::Black, Step::Personal},
                       {std::nullopt},
                       1,
                       kBlack,
                       kWhite,
                       kWhite},
        // After "Choose colour" selected it, "Personal" opens the dialog
        // again only once another choice has been made.
        BackgroundCase{"personalAgainAfterChoose",
                       {Step::ChooseColour, Step::White, Step::Personal},
                       {kOdd, kTeal},
                       2,
                       kTeal,
                       kBlack,
                       kBlack}),
    [](const ::testing::TestParamInfo<BackgroundCase>& info) { return info.param.name; });

// "Standard appearance" selects "Personal" without the dialog.
TEST_F(AppearanceFormTest, StandardAppearanceRestoresTheTableAndRefreshesTheWindow)
{
    // Takes the selection away from "Personal", so that the later check proves it was selected
    // again. The next three lines spoil a switch, a line type and a thickness, each in another
    // row.
    view.click(AppearanceControl::BlackBackgroundButton);
    view.current.rows[2].drawn = true;
    view.current.rows[3].lineType = LineType::Solid;
    view.current.rows[7].thickness = 9;
    // The click on the black background has already repainted both, so the counts restart here.
    view.repaints = view.previewRepaints = 0;

    form.standardAppearance();
    EXPECT_EQ(view.current, standardAppearance());
    EXPECT_TRUE(personalSelected());
    EXPECT_TRUE(view.dialog.openedOn.empty());
    for (int row = 1; row <= kElementCount; ++row)
        EXPECT_EQ(view.rowChecked[row], row != 2) << "row " << row;
    EXPECT_EQ(view.repaints, 1);
    EXPECT_EQ(view.previewRepaints, 1);
}

// The styles are changed by two routes, a radio button and the colour dialog, and each change
// repaints strip and picture once. The dialog opens on the current background, here the white just
// chosen.
TEST_F(AppearanceFormTest, BackgroundChangesRepaintStripAndPicture)
{
    view.click(AppearanceControl::WhiteBackgroundButton);
    EXPECT_EQ(view.repaints, 1);
    EXPECT_EQ(view.previewRepaints, 1);
    view.dialog.answers = {std::nullopt};
    form.chooseColour();
    EXPECT_EQ(view.repaints, 1);  // cancelled: nothing changed
    EXPECT_EQ(view.dialog.openedOn.back(), kWhite);
    view.dialog.answers = {kOdd};
    form.chooseColour();
    EXPECT_EQ(view.repaints, 2);
    EXPECT_EQ(view.previewRepaints, 2);
}

TEST_F(AppearanceFormTest, ChooserOkWritesBackExactlyItsRow)
{
    // ChooserStyle lists colour, thickness, line type, whereas a row lists colour, line type,
    // thickness, drawn. The order of the middle values differs, so {{0, 255, 0}, 5, Dot} has to
    // arrive in the row as {{0, 255, 0}, Dot, 5, true}.
    const ChooserStyle edited{{0, 255, 0}, 5, LineType::Dot};
    view.chooserAnswer = edited;
    form.defineRow(6);
    ASSERT_EQ(view.chooserStartedOn.size(), 1u);
    EXPECT_EQ(view.chooserStartedOn[0], (ChooserStyle{{255, 255, 255}, 1, LineType::Solid}));
    AppearanceStyles expected = standardAppearance();
    // The chooser carries no drawn switch; row 6 keeps the one it had, which is on in the standard
    // table.
    expected.rows[6] = {{0, 255, 0}, LineType::Dot, 5, true};
    EXPECT_EQ(view.current, expected);
    EXPECT_EQ(view.repaints, 1);
    EXPECT_EQ(view.previewRepaints, 1);
}

TEST_F(AppearanceFormTest, ChooserCancelledChangesNothing)
{
    // Makes the row differ from the standard table, so that restoring the standard row on cancel
    // would show as a change.
    view.current.rows[9].drawn = false;
    const AppearanceStyles before = view.current;
    view.chooserAnswer = std::nullopt;
    form.defineRow(9);
    EXPECT_EQ(view.chooserStartedOn.at(0), (ChooserStyle{{255, 255, 255}, 1, LineType::Dash}));
    EXPECT_EQ(view.current, before);
    EXPECT_EQ(view.repaints, 0);
    EXPECT_EQ(view.previewRepaints, 0);
}

// The chooser takes the button's left edge and hangs from its lower edge as long as it ends no
// lower than the screen: 794 + 230 = 1024 still fits. One pixel more gives 1025, and it moves to
// its own height plus 22 above the button's upper edge: 771 - 230 - 22 = 519.
TEST(ChooserPosition, UnderTheButtonOrAboveItNearTheScreensBottom)
{
    struct Case {
        const char* name;
        ScreenRect button;
        int height;
        int screenBottom;
        ScreenPoint at;
    };
    const Case cases[] = {
        {"under", {100, 200, 162, 224}, 230, 1024, {100, 224}},
        {"justFits", {100, 770, 162, 794}, 230, 1024, {100, 794}},
        {"onePixelTooLow", {100, 771, 162, 795}, 230, 1024, {100, 771 - 230 - 22}},
        {"lastRow", {254, 930, 316, 954}, 230, 1024, {254, 678}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooserPosition(c.button, c.height, c.screenBottom), c.at) << c.name;
}

// Checks that defineRow passes the view's own measurements to the position rule. Under the button
// the chooser would end at 924 + 230 = 1154, beyond 1024, so it goes to 900 - 252 = 648.
TEST_F(AppearanceFormTest, DefineNearTheBottomShowsTheChooserAboveItsButton)
{
    view.buttonRect = {254, 900, 316, 924};
    view.screenBottomEdge = 1024;
    form.defineRow(11);
    ASSERT_EQ(view.chooserShownAt.size(), 1u);
    EXPECT_EQ(view.chooserShownAt[0], (ScreenPoint{254, 900 - 230 - 22}));
}

// The fixture does not reset these two counters, so a count of 1 also shows that building the form
// neither hid the window nor showed the tools.
TEST_F(AppearanceFormTest, OkHidesTheWindowAndGivesBackThePictureTools)
{
    form.ok();
    EXPECT_EQ(view.hidden, 1);
    EXPECT_EQ(view.pictureToolsShown, 1);
}

// The click reaches the form through runHandler, and so does the release, because unchecking the
// toggle is a change like any other. A second release finds it unchecked, so no handler runs and
// the mode is not ended twice.
TEST_F(AppearanceFormTest, ColouringToggleStartsAndEndsTheColouringMode)
{
    view.click(AppearanceControl::ColouringToggle);
    EXPECT_EQ(view.colouringStarted, 1);
    EXPECT_EQ(view.hidden, 1);
    EXPECT_EQ(view.repaints, 1);
    EXPECT_EQ(view.colouringEnded, 0);

    // "End of colouring" in the colouring window releases the toggle.
    form.releaseColouringToggle();
    EXPECT_FALSE(view.isChecked(AppearanceControl::ColouringToggle));
    EXPECT_EQ(view.colouringEnded, 1);
    EXPECT_EQ(view.repaints, 2);
    // Released again, nothing more happens.
    form.releaseColouringToggle();
    EXPECT_EQ(view.colouringEnded, 1);
}

struct SaveCase {
    const char* name;
    AppearanceControl format;
    std::string quality;
    // No file stands for a cancelled dialog; no failure stands for a successful save.
    std::optional<std::string> file;
    std::optional<std::string> failure;
};

class SaveToFile : public AppearanceFormTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveToFile, SavesTheChosenFormatAndSaysHowItWent)
{
    const SaveCase& c = GetParam();
    // JPEG is already selected when the form is built, so this click changes the selection only in
    // the BMP cases.
    view.click(c.format);
    view.fields[AppearanceField::Quality] = c.quality;
    view.chosenFile = c.file;
    view.saveFailure = c.failure;
    form.saveToFile();

    const bool jpeg = c.format == AppearanceControl::JpegButton;
    ASSERT_EQ(view.saveDialogs.size(), 1u);
    EXPECT_EQ(view.saveDialogs[0].filterIndex, jpeg ? 2 : 1);
    EXPECT_EQ(view.saveDialogs[0].defaultSuffix, jpeg ? "JPG" : "BMP");
    EXPECT_EQ(view.saveDialogs[0].folder, "/opt/trovana");
    // Cancelling is not an error: nothing is saved and the user gets no message.
    if (!c.file) {
        EXPECT_TRUE(view.saved.empty());
        EXPECT_TRUE(reporter.messages.empty());
        return;
    }
    ASSERT_EQ(view.saved.size(), 1u);
    EXPECT_EQ(view.saved[0].format, jpeg ? PictureFormat::Jpeg : PictureFormat::Bmp16);
    // The quality is passed on as typed for both formats, so the BMP case expects its 100 as well.
    EXPECT_EQ(view.saved[0].quality, std::stoi(c.quality));
    EXPECT_EQ(view.saved[0].path, *c.file);
    // One message whichever way the save went: the error names the file and the reason from the
    // view, the success names the format.
    ASSERT_EQ(reporter.messages.size(), 1u);
    if (c.failure) {
        EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
        EXPECT_EQ(reporter.messages[0].text, saveFailedMessage(*c.file, *c.failure));
    } else {
        EXPECT_EQ(reporter.messages[0].caption, Caption::PlainInfo);
        EXPECT_EQ(captionText(Caption::PlainInfo), "Info");
        EXPECT_EQ(reporter.messages[0].text,
                  jpeg ? "Picture JPEG is successfully saved!" : "Picture BMP is successfully saved!");
    }
}

// "failed" feeds the view a reason text, which must turn up in the message built by
// saveFailedMessage. "cancelled" leaves the file empty, so its test stops before the checks on the
// saved picture.
INSTANTIATE_TEST_SUITE_P(
    AppearanceForm, SaveToFile,
    ::testing::Values(SaveCase{"jpeg", AppearanceControl::JpegButton, "100", "/tmp/a/obrazek.JPG", std::nullopt},
                      SaveCase{"jpegOfLowQuality", AppearanceControl::JpegButton, "7", "/tmp/a/o.JPG", std::nullopt},
                      SaveCase{"bmp", AppearanceControl::BmpButton, "100", "/tmp/a/obrazek.BMP", std::nullopt},
                      SaveCase{"cancelled", AppearanceControl::BmpButton, "100", std::nullopt, std::nullopt},
                      SaveCase{"failed", AppearanceControl::JpegButton, "50", "/tmp/a/o.JPG",
                               "Permission denied"}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return info.param.name; });

// The first dialog ends with a file, whose path without the file name becomes the next folder in
// place of "/opt/trovana". The second is cancelled, which is enough, since the view records the
// settings before it answers.
TEST_F(AppearanceFormTest, NextSaveDialogOpensInTheFolderOfTheLastFile)
{
    view.chosenFile = "/home/u/gears/obrazek.JPG";
    form.saveToFile();
    view.chosenFile = std::nullopt;
    form.saveToFile();
    ASSERT_EQ(view.saveDialogs.size(), 2u);
    EXPECT_EQ(view.saveDialogs[1].folder, "/home/u/gears");
}

// The quality has to be read before the dialog opens: with an empty field the user gets the error
// at once, without first choosing a file that could not be saved.
TEST_F(AppearanceFormTest, UnreadableQualityOpensNoDialog)
{
    view.fields[AppearanceField::Quality] = "";
    form.saveToFile();
    EXPECT_TRUE(view.saveDialogs.empty());
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
}

}  // namespace
