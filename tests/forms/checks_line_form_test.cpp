// The main window's line of the design checks: its words and colour level
// from the verdicts, and the pair it was made for kept while an input
// stands refused.

#include "forms/checks_line.h"
#include "pair/typed_design.h"

#include <gtest/gtest.h>

namespace trovana {
namespace {

DesignCheck withVerdict(const char* title, CheckVerdict verdict)
{
    DesignCheck c;
    c.title = title;
    c.verdict = verdict;
    return c;
}

TEST(ChecksLine, LevelAndDetailsFollowTheVerdicts)
{
    const DesignCheck ok = withVerdict("Tip clearance of the pinion", CheckVerdict::Ok);
    const DesignCheck thin = withVerdict("Pointed tip of the pinion", CheckVerdict::Warning);
    const DesignCheck knocks = withVerdict("Transverse contact ratio", CheckVerdict::Fails);
    const ChecksLine pass = checksLine({ok});
    EXPECT_EQ(pass.level, ChecksLevel::Pass);
    EXPECT_EQ(pass.text, "All 1 design checks pass");
    EXPECT_EQ(pass.details, "Click for the report, where each check says why.");
    const ChecksLine warns = checksLine({ok, thin});
    EXPECT_EQ(warns.level, ChecksLevel::Warnings);
    EXPECT_EQ(warns.details, "Warns: Pointed tip of the pinion.\nClick for the report, where each check says why.");
    const ChecksLine fails = checksLine({thin, knocks, ok});
    EXPECT_EQ(fails.level, ChecksLevel::Faults);
    // The failing check is named first, the warning counted.
    EXPECT_EQ(fails.text, "1 check fails, 1 warns: transverse contact ratio and 1 other");
    EXPECT_EQ(warns.text, "1 check warns: pointed tip of the pinion");
    // A title too long for the line leaves the counts alone.
    const std::string longTitle(120, 'W');
    const DesignCheck wordy = withVerdict(longTitle.c_str(), CheckVerdict::Fails);
    EXPECT_EQ(checksLine({wordy, ok}).text, "1 check fails");
    EXPECT_EQ(fails.details, "Fails: Transverse contact ratio.\nWarns: Pointed tip of the pinion.\n"
                             "Click for the report, where each check says why.");
}

TEST(ChecksLine, FollowsThePairAndKeepsTheLastAcceptedOneWhileAnInputIsRefused)
{
    ChecksLineForm form;
    const GearPairState standard = testing::typedPair({});
    const GearPairState undercut = testing::typedPair({testing::typed(Field::PinionTeeth, 8)});
    EXPECT_EQ(form.line(standard, false).level, ChecksLevel::Pass);
    EXPECT_EQ(form.line(undercut, true).level, ChecksLevel::Pass);
    EXPECT_EQ(form.line(undercut, false).level, ChecksLevel::Faults);
    EXPECT_EQ(form.line(standard, false).level, ChecksLevel::Pass);
}

}  // namespace
}  // namespace trovana
