// The chooser's rules without widgets: what it shows for an element and
// how its three pages change the working copy.

#include "forms/style_chooser_form.h"

#include "support/recording_field_view.h"
#include "support/scripted_answers.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

// Keeps what the form sends it so that a test can compare the outcome afterwards. Two members do
// more than record: checkControl calls back into the form, as a real button would, and pickColour
// answers from a script.
class RecordingChooserView : public RecordingFieldView<StyleChooserView, ChooserField, ChooserControl> {
public:
    // Must be set before the form checks a button, because checkControl uses it without a test for
    // null. It is a pointer because the form needs the view for its own construction, so the view
    // has to exist first.
    StyleChooserForm* form = nullptr;
    // An empty value means that the form asked for no cell to be selected. The start value of -1
    // keeps that apart from a form that never made the call.
    std::optional<int> gridCell = -1;  // -1: never set
    std::vector<Rgb> shownColours;
    std::optional<ChooserControl> checkedButton;
    ScriptedAnswers<Rgb> dialog;

    void selectGridCell(std::optional<int> cell) override { gridCell = cell; }
    void showWorkingColour(Rgb colour) override { shownColours.push_back(colour); }
    // A line-type button checked by the rules runs its handler when it
    // changes, as a click does.
    void checkControl(ChooserControl c) override
    {
        // Checking the button that is already checked runs no handler. As checkedButton starts
        // empty, the first check does run it, and as it is set before the call below, a handler
        // that checks the same button again stops here.
        if (checkedButton == c)
            return;
        checkedButton = c;
        // The button's enum value is the index, so the four line-type buttons must have the values
        // 0 to 3 in this order. Any other control would read past the end of the table.
        const LineType types[] = {LineType::Solid, LineType::Dash, LineType::Dot, LineType::DashDot};
        form->lineTypeChosen(types[static_cast<int>(c)]);
    }
    // An empty answer stands for a colour dialog that was cancelled.
    std::optional<Rgb> pickColour(Rgb initial) override { return dialog.ask(initial); }
    void moveFocusToField(ChooserField n) override { focus = onField(n); }
    void moveFocusToControl(ChooserControl c) override { focus = onControl(c); }
};

class StyleChooserFormTest : public ::testing::Test {
protected:
    RecordingChooserView view;
    // Declared after the view because members are constructed in order of declaration and the form
    // is built on the view.
    StyleChooserForm form{view};
    StyleChooserFormTest() { view.form = &form; }
};

struct BeginCase {
    const char* name;
    ChooserStyle style;
    std::optional<int> cell;
    const char* thicknessText;
    ChooserControl button;
    // Kept apart from style.lineType because the two differ for a type outside the four: 7 goes in
    // and Solid is expected in the working copy.
    LineType workingType;
};

class ChooserBegins : public StyleChooserFormTest, public ::testing::WithParamInterface<BeginCase> {};

TEST_P(ChooserBegins, ShowsTheElementsStyle)
{
    const BeginCase& c = GetParam();
    form.begin(c.style);
    EXPECT_EQ(view.gridCell, c.cell);
    // Stops the test here if no colour was shown, since back() on an empty vector is undefined.
    ASSERT_FALSE(view.shownColours.empty());
    EXPECT_EQ(view.shownColours.back(), c.style.colour);
    EXPECT_EQ(view.fieldText(ChooserField::Thickness), c.thicknessText);
    EXPECT_EQ(view.checkedButton, c.button);
    EXPECT_EQ(form.working().colour, c.style.colour);
    EXPECT_EQ(form.working().lineType, c.workingType);
}

INSTANTIATE_TEST_SUITE_P(
    StyleChooserForm, ChooserBegins,
    ::testing::Values(
        BeginCase{"standardColour", {{0, 0, 255}, 1, LineType::Solid}, 12, "1", ChooserControl::SolidButton,
                  LineType::Solid},
        BeginCase{"otherColourSelectsNoCell", {{1, 2, 3}, 4, LineType::Dash}, std::nullopt, "4",
                  ChooserControl::DashButton, LineType::Dash},
        BeginCase{"dot", {{128, 128, 128}, 24, LineType::Dot}, 8, "24", ChooserControl::DotButton, LineType::Dot},
        BeginCase{"dashDot", {{255, 255, 255}, 2, LineType::DashDot}, 15, "2", ChooserControl::DashDotButton,
                  LineType::DashDot},
        BeginCase{"thicknessHeldTo100", {{0, 0, 0}, 250, LineType::Solid}, 0, "100", ChooserControl::SolidButton,
                  LineType::Solid},
        BeginCase{"thicknessHeldTo0", {{0, 0, 0}, -3, LineType::Solid}, 0, "0", ChooserControl::SolidButton,
                  LineType::Solid},
        // A type outside the four checks "Solid", whose handler makes it so.
        BeginCase{"unknownTypeIsSolid", {{0, 0, 0}, 1, static_cast<LineType>(7)}, 0, "1", ChooserControl::SolidButton,
                  LineType::Solid}),
    [](const ::testing::TestParamInfo<BeginCase>& info) { return info.param.name; });

TEST_F(StyleChooserFormTest, EveryPageChangesTheWorkingCopyOnly)
{
    form.begin({{255, 255, 255}, 1, LineType::Solid});
    form.gridCellChosen(9);
    EXPECT_EQ(form.working().colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(view.shownColours.back(), (Rgb{255, 0, 0}));
    form.lineTypeChosen(LineType::DashDot);
    form.thicknessChanged("7");
    EXPECT_EQ(form.working(), (ChooserStyle{{255, 0, 0}, 7, LineType::DashDot}));
    // Beginning again starts from the element, not from the last copy.
    form.begin({{0, 0, 255}, 1, LineType::Solid});
    EXPECT_EQ(form.working(), (ChooserStyle{{0, 0, 255}, 1, LineType::Solid}));
}

TEST_F(StyleChooserFormTest, OtherColourOpensOnTheWorkingColour)
{
    form.begin({{255, 255, 0}, 1, LineType::Solid});
    form.gridCellChosen(3);
    // Used up in order, one for each chooseOtherColour call: a cancel, a colour that is in no grid
    // cell, and the colour of cell 14.
    view.dialog.answers = {std::nullopt, Rgb{7, 8, 9}, Rgb{0, 255, 255}};
    form.chooseOtherColour();
    EXPECT_EQ(view.dialog.openedOn.back(), (Rgb{128, 128, 0}));
    // The cancel leaves the colour that cell 3 had set.
    EXPECT_EQ(form.working().colour, (Rgb{128, 128, 0}));
    form.chooseOtherColour();
    EXPECT_EQ(form.working().colour, (Rgb{7, 8, 9}));
    // {7, 8, 9} matches no cell, so the earlier selection must be cleared.
    EXPECT_EQ(view.gridCell, std::nullopt);
    form.chooseOtherColour();
    EXPECT_EQ(view.dialog.openedOn.back(), (Rgb{7, 8, 9}));
    EXPECT_EQ(view.gridCell, 14);
}

TEST_F(StyleChooserFormTest, ThicknessIsHeldToItsRange)
{
    form.begin({{0, 0, 0}, 3, LineType::Solid});
    struct Case {
        const char* text;
        int thickness;
    };
    // Each change starts where the one before left the thickness.
    const Case cases[] = {{"24", 24}, {"1", 1}, {"0", 1}, {"150", 100}, {"", 100}, {"x", 100}, {" 12", 12}};
    // The form is not begun again between rows, so "" and "x" expect the 100 that "150" was cut
    // to, and " 12" shows that a leading blank does not stop the number from being read.
    for (const Case& c : cases) {
        form.thicknessChanged(c.text);
        EXPECT_EQ(form.working().thickness, c.thickness) << "\"" << c.text << "\"";
    }
}

}  // namespace
