// The colouring window's rules without widgets.

#include "forms/colouring_form.h"

#include "support/recording_field_view.h"
#include "support/scripted_answers.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

// Stands in for the colouring window so that its rules run without widgets. ColouringForm calls it
// through ColouringView; it keeps the latest check state and grid cell, appends each sample colour
// and each pushed setting to a list, and counts the remaining requests. The tests drive the form
// and then read these records.
class RecordingColouringView : public RecordingFieldView<ColouringView, ColouringField, ColouringControl> {
public:
    std::optional<bool> backgroundOnlyChecked;
    // Empty is a real result, a colour with no cell in the grid, so the start value has to differ
    // from it.
    std::optional<int> gridCell = -1;  // -1: never set
    std::vector<Rgb> samples;
    std::vector<ColouringSettings> pushed;
    ScriptedAnswers<Rgb> dialog;
    int toggleReleased = 0;
    int appearanceShown = 0;

    void setControlChecked(ColouringControl, bool on) override { backgroundOnlyChecked = on; }
    void selectGridCell(std::optional<int> cell) override { gridCell = cell; }
    void showFillColour(Rgb colour) override { samples.push_back(colour); }
    std::optional<Rgb> pickColour(Rgb initial) override { return dialog.ask(initial); }
    void setFillSettings(const ColouringSettings& s) override { pushed.push_back(s); }
    void releaseColouringToggle() override { ++toggleReleased; }
    void showAppearanceWindow() override { ++appearanceShown; }
    void moveFocusToField(ColouringField n) override { focus = onField(n); }
    void moveFocusToControl(ColouringControl c) override { focus = onControl(c); }
};

class ColouringFormTest : public ::testing::Test {
protected:
    RecordingColouringView view;
    // Declared after the view, which must exist first: the form already pushes settings to it
    // while being constructed.
    ColouringForm form{view};
};

TEST_F(ColouringFormTest, StartsWhiteOnTheBackgroundOnly)
{
    EXPECT_EQ(view.backgroundOnlyChecked, true);
    ASSERT_EQ(view.pushed.size(), 1u);
    EXPECT_EQ(view.pushed[0], (ColouringSettings{{255, 255, 255}, true}));
    EXPECT_EQ(view.samples.back(), (Rgb{255, 255, 255}));
    form.shown();
    EXPECT_EQ(view.gridCell, 15);
}

TEST_F(ColouringFormTest, ColoursAndTheSwitchReachThePicture)
{
    form.gridCellChosen(13);
    EXPECT_EQ(view.pushed.back(), (ColouringSettings{{255, 0, 255}, true}));
    EXPECT_EQ(view.samples.back(), (Rgb{255, 0, 255}));
    form.backgroundOnlyChanged(false);
    EXPECT_EQ(view.pushed.back(), (ColouringSettings{{255, 0, 255}, false}));

    // One answer for each of the three calls below: a cancel, a colour outside the grid, then the
    // colour of cell 2.
    view.dialog.answers = {std::nullopt, Rgb{1, 2, 3}, Rgb{0, 128, 0}};
    form.chooseOtherColour();
    EXPECT_EQ(view.dialog.openedOn.back(), (Rgb{255, 0, 255}));
    // The three are the starting white, the cell chosen and the switch.
    EXPECT_EQ(view.pushed.size(), 3u);  // cancelled: nothing new
    form.chooseOtherColour();
    EXPECT_EQ(view.pushed.back().fillColour, (Rgb{1, 2, 3}));
    EXPECT_EQ(view.gridCell, std::nullopt);
    form.chooseOtherColour();
    EXPECT_EQ(view.gridCell, 2);
    // Showing the window again selects the cell of the current colour, not the starting cell 15.
    form.shown();
    EXPECT_EQ(view.gridCell, 2);
}

TEST_F(ColouringFormTest, EndOfColouringAndTheCloseBoxBothEndTheMode)
{
    form.endColouring();
    EXPECT_EQ(view.toggleReleased, 1);
    EXPECT_EQ(view.repaints, 1);
    form.closedByUser();
    EXPECT_EQ(view.toggleReleased, 2);
    EXPECT_EQ(view.repaints, 2);
    form.savePicture();
    EXPECT_EQ(view.appearanceShown, 1);
}

}  // namespace
