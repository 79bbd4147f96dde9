// The diagrams window's rules: the diagrams follow every accepted input of
// the main window and stay as last accepted while an input is refused; a
// point chosen in the blocking contour is typed into x1 and x2 by their own
// rules, and a point beyond the critical sum is refused with x1's message.

#include "forms/diagrams_form.h"
#include "main_window_form_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trovana {
namespace {

using testing::MainWindowFormTest;

class RecordingDiagramsView : public DiagramsView {
public:
    struct Shown {
        PairDesign design;
        PathResult path;
        ContourPoint current;
        std::size_t curves;
        std::string note;
    };
    std::vector<Shown> shown;

    void showDiagrams(const GearPairState& pair, const BlockingContour& contour, const std::string& note) override
    {
        shown.push_back({pair.design, pair.results.path, contour.current, contour.curves.size(), note});
    }
};

class DiagramsFormTest : public MainWindowFormTest {
protected:
    RecordingDiagramsView diagramsView;
    DiagramsForm& diagrams = forms.attachDiagrams(diagramsView);

    // The working centre distance of the default pair (z1 + z2 = 72, mn = 4,
    // alfan = 20 deg) with the sum x1 + x2, from inv alfaw = 2 sum tan alfan /
    // (z1 + z2) + inv alfan and aw = a cos alfan / cos alfaw (ISO 21771).
    static double workingCentreDistance(double sum)
    {
        const double alfa = 20 * kPi / 180;
        const double target = 2 * sum * std::tan(alfa) / 72 + (std::tan(alfa) - alfa);
        double w = alfa;
        for (int i = 0; i < 60; ++i)
            w -= (std::tan(w) - w - target) / (std::tan(w) * std::tan(w));
        return 144 * std::cos(alfa) / std::cos(w);
    }
};

TEST_F(DiagramsFormTest, FollowTheAcceptedPair)
{
    diagrams.refresh();
    ASSERT_EQ(diagramsView.shown.size(), 1u);
    EXPECT_EQ(diagramsView.shown[0].current.x1, 0);
    EXPECT_GT(diagramsView.shown[0].curves, 5u);
    // The path of contact of the default pair, formed for the sliding.
    EXPECT_NEAR(diagramsView.shown[0].path.gApproach, 10.2955, 5e-5);
    diagrams.refresh();
    EXPECT_EQ(diagramsView.shown.size(), 1u);

    enter(Field::PinionShift, "0.25");
    diagrams.refresh();
    ASSERT_EQ(diagramsView.shown.size(), 2u);
    EXPECT_EQ(diagramsView.shown[1].current.x1, 0.25);
    EXPECT_EQ(diagramsView.shown[1].design.gear(Gear::Pinion).x, 0.25);

    // A refused value: the pair as last accepted, with a note, once.
    enter(Field::PinionTeeth, "abc");
    ASSERT_NE(form.inputError(), 0);
    diagrams.refresh();
    diagrams.refresh();
    ASSERT_EQ(diagramsView.shown.size(), 3u);
    EXPECT_EQ(diagramsView.shown[2].current.x1, 0.25);
    EXPECT_NE(diagramsView.shown[2].note.find("refused"), std::string::npos);
}

TEST_F(DiagramsFormTest, APointChosenIsTypedIntoBothShifts)
{
    struct Case {
        const char* name;
        double fromX1, fromX2;  // typed first
        double x1, x2;          // chosen
        double expectedX1, expectedX2;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0.21234, -0.10049, 0.212, -0.100},
        // x1 first would pass the critical sum on the way (-0.9 + -0.9 = -1.8
        // < xlim = -1.474): x2 goes first.
        {"orderThatKeepsTheSum", 0.8, -0.9, -0.9, 0.8, -0.9, 0.8},
        {"orderTheOtherWay", -0.9, 0.8, 0.8, -0.9, 0.8, -0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(Field::PinionShift, std::to_string(c.fromX1));
        enter(Field::WheelShift, std::to_string(c.fromX2));
        ASSERT_EQ(form.inputError(), 0);
        reporter.messages.clear();
        EXPECT_TRUE(diagrams.choosePoint(c.x1, c.x2));
        EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
        EXPECT_EQ(state.design.gear(Gear::Pinion).x, c.expectedX1);
        EXPECT_EQ(state.design.gear(Gear::Wheel).x, c.expectedX2);
        EXPECT_EQ(std::stod(field(Field::PinionShift)), c.expectedX1);
        EXPECT_EQ(std::stod(field(Field::WheelShift)), c.expectedX2);
        // The pair is rebuilt at the new working centre distance.
        EXPECT_NEAR(state.results.mesh.a, workingCentreDistance(c.expectedX1 + c.expectedX2), 1e-9);
    }
}

// The default pair's critical sum: xlim = -(z1 + z2) / 2 (tan alfan - alfan) / tan alfan = -1.47418.
TEST_F(DiagramsFormTest, APointBeyondTheCriticalSumIsRefusedWithTheFieldsMessage)
{
    const std::string start = "Sum of Addendum Modification Coefficients x1+x2 is ";
    const std::string limit = " than critical (xlim = -1.47418) - negative pressure angle.";
    const PairDesign before = state.design;
    const double a = state.results.mesh.a;
    // x1 alone takes the sum beyond: refused by its field, nothing changes.
    EXPECT_FALSE(diagrams.choosePoint(-1.6, 0.1));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, start + "equal or less" + limit);
    EXPECT_EQ(state.results.mesh.a, a);
    EXPECT_EQ(state.design.gear(Gear::Wheel).x, before.gear(Gear::Wheel).x);
    EXPECT_NE(form.inputError(), 0);
    EXPECT_FALSE(diagrams.choosePoint(std::nan(""), 0));
}

TEST_F(DiagramsFormTest, APointBeyondWithBothShiftsIsRefusedByTheFieldOfX2)
{
    // Each shift alone keeps the sum: x1 is taken, x2's field refuses.
    EXPECT_FALSE(diagrams.choosePoint(-1, -0.8));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Sum of Addendum Modification Coefficients x1+x2 is less than critical "
                                         "(xlim = -1.47418) - negative pressure angle.");
    EXPECT_NEAR(state.results.mesh.a, workingCentreDistance(-1), 1e-9);
    EXPECT_NE(form.inputError(), 0);
}

}  // namespace
}  // namespace trovana
