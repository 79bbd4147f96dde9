// The fields of both rack tools in the tool dialog, without widgets: what
// each accepts and refuses at its limits, the exact messages, what stays
// stored and what an accepted value changes in the main window.

#include "forms/tool_dialog_form.h"

#include "forms/tool_dialog_form_fixture.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

// The shortest text that reads back as exactly v.
std::string exactText(double v)
{
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out and
    // the error code of to_chars needs no check.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    // Built from the two ends because to_chars writes no terminating null.
    return std::string(buffer, end);
}

// Reads the value straight from the design, past the dialog, so the test sees what was really kept
// and not what the field displays.
double stored(const GearPairState& s, Gear gear, ToolInput f)
{
    const RackTool& tool = s.design.gear(gear).tool;
    switch (f) {
    case ToolInput::Addendum:
        return tool.haP0;
    case ToolInput::CrestRadius:
        return tool.rhoaP0;
    case ToolInput::ChamferHeight:
        return tool.hFfP0;
    case ToolInput::ChamferAngle:
        return tool.alfaKP0Deg;
    case ToolInput::ProtuberanceHeight:
        return tool.hFaP0;
    case ToolInput::ProtuberanceSize:
        return tool.prP0;
    case ToolInput::Hidden:
        break;
    }
    // NaN compares equal to nothing, so a case for a field without a stored value fails instead of
    // matching by chance.
    return std::nan("");
}

// Decides which checks EveryToolField makes: whether one message is expected, whether the focus
// must return, whether the field is rewritten and whether the gear inputs are applied.
enum class Outcome {
    Accepted,       // no message
    Refused,        // its message, the focus back in the field
    Corrected,      // a warning, the limit taken instead
    NoProtuberance  // in range, but the protuberance is impossible
};

struct FieldCase {
    std::string name;
    Gear gear;
    ToolInput field;
    std::string text;
    Outcome outcome;
    // Compared only when a message is expected; in the rows of Accepted it has no effect.
    Caption caption;
    std::string message;
    // The value in the design after the entry, for refused input as well. A number out of range is
    // stored all the same (addendum "2.2" leaves 2.2), while a text that is no number leaves the
    // value from before (crest radius "x" leaves 0.38).
    double stored;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name instead of
// dumping its bytes.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

// Builds the rows for one gear. Values and limits are the same for both halves; only the wording
// of the messages and the prefix of the names depend on the gear.
std::vector<FieldCase> halfCases(Gear gear)
{
    const bool p = gear == Gear::Pinion;
    const std::string g = p ? "pinion" : "wheel";
    const std::string invalid = "Invalid format of the number";
    const std::string impossible = "Impossible parameters of the protuberance";
    // The radius that rounds the whole crest at an addendum factor of 1.25: (pi/4 - 1.25 tan 20°)
    // cos 20° / (1 - sin 20°) = 0.47191. The unrounded value is needed because the rows around the
    // limit lie only 0.0001 and 0.0002 above it.
    const double rhoMax = fullRoundingRadius(1.25);
    // The limit is the height at which the 20° flanks of the rack tooth meet in a point, pi / (4
    // tan 20°) = 2.15786. The rows 2.1578 and 2.1579 enclose it. The two halves differ in wording
    // ("be" and "lay"), and the comparison is exact, so neither text can be derived from the other
    // by swapping the gear's name.
    const std::string addendum =
        p ? "Addendum factor of a tool for the pinion must be from 0 to 2.15786"
          : "Addendum factor of a tool for the wheel must lay from 0 to 2.15786";
    // The wheel's text goes on with a comma and a line break that the pinion's does not have.
    const std::string crest = "Crest rounding radius factor of a tool for the " + g + " must be from 0 to 0.47191"
        + (p ? "" : ",\n");
    const std::string chamferHeight =
        std::string("Height to a chamfering factor must be from 0 to 1.00000 ") + (p ? "(ha1*)." : "(ha2*).");
    const std::string chamferAngle = std::string("Angle of a chamfering edge must ") + (p ? "be" : "lay")
        + " from 20.0000° (alfan) to 90°.";
    // Here "lay" belongs to the pinion and "be" to the wheel, the reverse of the addendum message.
    // The two blanks before 1.2500 are part of the expected text.
    const std::string protuberanceHeight = "Addendum factor of a tool cutting edge for making of the " + g
        + " operating involute\n" + (p ? "must lay from 0 to  1.2500 (haP01*)" : "must be from 0 to  1.2500 (haP02*)");
    const std::string protuberanceSize = "Protuberance size of the tool for the " + g
        + " must be from 0 to 0.68404 [mm]\n(maximum is valid for a sharp crest of the tool).";
    const Caption E = Caption::Error;
    const Caption W = Caption::Warning;
    const auto ok = Outcome::Accepted;
    const auto no = Outcome::Refused;
    // For most limits one row lies just inside and another on or just outside, so a change of a
    // comparison or of its margin shows up. For the chamfer angle the margin itself is tested:
    // 20.000005 is refused as too close to 20, and 20.00001 is accepted.
    std::vector<FieldCase> cases = {
        { "addendum", gear, ToolInput::Addendum, "1.4", ok, E, "", 1.4 },
        { "addendumJustAboveZero", gear, ToolInput::Addendum, "0.0001", ok, E, "", 0.0001 },
        { "addendumOfTheClearanceAlone", gear, ToolInput::Addendum, "0.2501", ok, E, "", 0.2501 },
        { "addendumAtZero", gear, ToolInput::Addendum, "0", no, E, addendum, 0 },
        { "addendumJustBelowPointedTooth", gear, ToolInput::Addendum, "2.1578", ok, E, "", 2.1578 },
        { "addendumJustAbovePointedTooth", gear, ToolInput::Addendum, "2.1579", no, E, addendum, 2.1579 },
        { "addendum2_2", gear, ToolInput::Addendum, "2.2", no, E, addendum, 2.2 },
        { "addendumNoNumber", gear, ToolInput::Addendum, "1,25", no, E, invalid, 1.25 },

        { "crestRadius", gear, ToolInput::CrestRadius, "0.3", ok, W, "", 0.3 },
        { "crestRadiusZero", gear, ToolInput::CrestRadius, "0", ok, W, "", 0 },
        { "crestRadiusTenThousandthAboveLimit", gear, ToolInput::CrestRadius, exactText(rhoMax + 0.0001), ok, W, "",
            rhoMax + 0.0001 },
        { "crestRadiusTwoTenThousandthsAboveLimit", gear, ToolInput::CrestRadius, exactText(rhoMax + 0.0002),
            Outcome::Corrected, W, crest, rhoMax },
        { "crestRadiusNegative", gear, ToolInput::CrestRadius, "-0.0001", Outcome::Corrected, W, crest, rhoMax },
        { "crestRadiusNoNumber", gear, ToolInput::CrestRadius, "x", no, E, invalid, 0.38 },

        { "chamferHeight", gear, ToolInput::ChamferHeight, "0.6", ok, W, "", 0.6 },
        { "chamferHeightJustAboveZero", gear, ToolInput::ChamferHeight, "0.0001", ok, W, "", 0.0001 },
        { "chamferHeightZero", gear, ToolInput::ChamferHeight, "0", no, W, chamferHeight, 0 },
        { "chamferHeightAtTheAddendum", gear, ToolInput::ChamferHeight, "1", ok, W, "", 1 },
        { "chamferHeightAboveTheAddendum", gear, ToolInput::ChamferHeight, "1.0001", no, W, chamferHeight, 1.0001 },
        { "chamferHeightNoNumber", gear, ToolInput::ChamferHeight, ".x", no, E, invalid, 0.75 },

        { "chamferAngle", gear, ToolInput::ChamferAngle, "30", ok, W, "", 30 },
        { "chamferAngleAtTheFlankAngle", gear, ToolInput::ChamferAngle, "20", no, W, chamferAngle, 20 },
        { "chamferAngleWithinTheMarginOfTheFlank", gear, ToolInput::ChamferAngle, "20.000005", no, W, chamferAngle,
            20.000005 },
        { "chamferAngleJustSteeperThanTheFlank", gear, ToolInput::ChamferAngle, "20.00001", ok, W, "", 20.00001 },
        { "chamferAngleJustBelowRight", gear, ToolInput::ChamferAngle, "89.99999", ok, W, "", 89.99999 },
        { "chamferAngleWithinTheMarginOfRight", gear, ToolInput::ChamferAngle, "89.999995", no, W, chamferAngle,
            89.999995 },
        { "chamferAngleRight", gear, ToolInput::ChamferAngle, "90", no, W, chamferAngle, 90 },
        { "chamferAngleNoNumber", gear, ToolInput::ChamferAngle, "4x5", no, E, invalid, 45 },

        { "protuberanceHeight", gear, ToolInput::ProtuberanceHeight, "0.6", ok, W, "", 0.6 },
        { "protuberanceHeightJustBelowTheDatum", gear, ToolInput::ProtuberanceHeight, "0.0001", ok, W, "", 0.0001 },
        { "protuberanceHeightZero", gear, ToolInput::ProtuberanceHeight, "0", no, W, protuberanceHeight, 0 },
        { "protuberanceHeightJustAboveTheTip", gear, ToolInput::ProtuberanceHeight, "1.2499", Outcome::NoProtuberance,
            E, impossible, 1.2499 },
        { "protuberanceHeightAtTheTip", gear, ToolInput::ProtuberanceHeight, "1.25", no, W, protuberanceHeight, 1.25 },
        { "protuberanceHeightNoNumber", gear, ToolInput::ProtuberanceHeight, "z", no, E, invalid, 0.75 },

        { "protuberanceSize", gear, ToolInput::ProtuberanceSize, "0.1", ok, W, "", 0.1 },
        { "protuberanceSizeJustAboveZero", gear, ToolInput::ProtuberanceSize, "0.001", ok, W, "", 0.001 },
        { "protuberanceSizeZero", gear, ToolInput::ProtuberanceSize, "0", no, W, protuberanceSize, 0 },
        { "protuberanceSizeOfASharpCrest", gear, ToolInput::ProtuberanceSize, "0.68404", Outcome::NoProtuberance, E,
            impossible, 0.68404 },
        { "protuberanceSizeAboveASharpCrest", gear, ToolInput::ProtuberanceSize, "0.6841", no, W, protuberanceSize,
            0.6841 },
        { "protuberanceSizeNoNumber", gear, ToolInput::ProtuberanceSize, "--1", no, E, invalid, 0.05 },
    };
    // Both halves use the same row names, and GoogleTest requires unique names within a suite; the
    // prefix makes them "pinion_addendum" and "wheel_addendum".
    for (FieldCase& c : cases)
        c.name = g + "_" + c.name;
    return cases;
}

std::vector<FieldCase> allCases()
{
    std::vector<FieldCase> cases = halfCases(Gear::Pinion);
    const std::vector<FieldCase> wheel = halfCases(Gear::Wheel);
    cases.insert(cases.end(), wheel.begin(), wheel.end());
    return cases;
}

class EveryToolField : public ToolDialogFormTest, public ::testing::WithParamInterface<FieldCase> {};

// Each field of both halves, with the feature it belongs to switched on:
// the message (exact text and caption, once), the value stored afterwards,
// where the focus is, and whether the gear inputs were applied.
TEST_P(EveryToolField, AcceptsRefusesOrCorrects)
{
    const FieldCase& c = GetParam();
    openDialog();
    // The fields of the chamfer and of the protuberance are tested with their feature switched on,
    // so the matching box is clicked first. The addendum and the crest radius are tested with both
    // boxes left alone, which is the state in which they apply the gear inputs.
    const bool chamferField = c.field == ToolInput::ChamferHeight || c.field == ToolInput::ChamferAngle;
    const bool protuberanceField = c.field == ToolInput::ProtuberanceHeight || c.field == ToolInput::ProtuberanceSize;
    if (chamferField)
        clickBox(chamferBox(c.gear), c.gear, true);
    if (protuberanceField)
        clickBox(protuberanceBox(c.gear), c.gear, true);
    // Nothing may have been reported so far, otherwise the count of one message below would not
    // belong to the entry.
    ASSERT_TRUE(reporter.messages.empty()) << firstMessage();
    // Taken after the boxes are clicked, so that a later difference can come only from the entry
    // itself.
    const std::string labelBefore = centreDistance();

    const ToolField n { c.gear, c.field };
    enter(n, c.text);

    if (c.outcome == Outcome::Accepted) {
        EXPECT_TRUE(reporter.messages.empty()) << firstMessage();
    } else {
        // Must stop the test on failure, because the next lines index the first message.
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].caption, c.caption);
        EXPECT_EQ(reporter.messages[0].text, c.message);
    }
    EXPECT_DOUBLE_EQ(stored(state, c.gear, c.field), c.stored);
    // NoProtuberance is left out on purpose: its value is within the range of the field, and the
    // test asks nothing about the focus in that case.
    if (c.outcome == Outcome::Refused) {
        EXPECT_EQ(view.focus, onField(n));
        EXPECT_EQ(tool.enteredField(), n);
    }
    if (c.outcome == Outcome::Corrected) {
        // The field is rewritten with the limit as formatted text, while the design keeps rhoMax
        // unrounded, as the check of the stored value above shows.
        EXPECT_EQ(field(n), formatFixed(c.stored, 6, 4));
    }

    // The addendum and the crest radius of a tool without protuberance apply
    // the gear inputs at once; nothing else does.
    const bool applies = (c.field == ToolInput::Addendum || c.field == ToolInput::CrestRadius)
        && (c.outcome == Outcome::Accepted || c.outcome == Outcome::Corrected);
    if (applies) {
        EXPECT_TRUE(startsWith(centreDistance(), "a   = ")) << centreDistance();
    } else {
        // Covers the refused values and also accepted ones of the chamfer and the protuberance:
        // none of them may touch the label of the centre distance.
        EXPECT_EQ(centreDistance(), labelBefore);
    }

    // A refused value is refused again when the field is left, and the
    // focus comes back to it.
    if (c.outcome == Outcome::Refused) {
        // Drops the message of the entry, so that the count below is that of leaving the field
        // alone.
        reporter.clear();
        const ToolField pinionAddendum { Gear::Pinion, ToolInput::Addendum };
        // The click must go to another field, or the refused one would not be left. The pinion's
        // addendum serves for all cases but its own, which uses the crest radius beside it.
        clickInto(n == pinionAddendum ? ToolField { Gear::Pinion, ToolInput::CrestRadius } : pinionAddendum);
        EXPECT_EQ(reporter.messages.size(), 1u);
        // The focus must be back in the refused field, not in the one just clicked.
        EXPECT_EQ(view.focus, onField(n));
    }
}

INSTANTIATE_TEST_SUITE_P(ToolDialogForm, EveryToolField, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

}  // namespace
