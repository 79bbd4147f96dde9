/*
 * Checks the roff page that manualPage() builds from a template and a date. The expected entries
 * are rebuilt here from helpText(), so the page, the help and the command line parser are held to
 * one list of options. Two small helpers write an option as roff and count how often a text
 * occurs; the tests then look at the page's groups, its line starts and escapes, and at whether
 * parseCommandLine() knows each option.
 */
#include "command_line.h"
#include "manual_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace trovana;

namespace {

// Counts occurrences that do not overlap: "aa" is found twice in "aaaa". The part must not be
// empty, since the search would then never move on.
int countOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// "--gear G" as the page writes it: the option in bold with minus signs,
// the value's name in italics.
std::string roffOption(const std::string& words)
{
    const std::size_t blank = words.find(' ');
    std::string name = words.substr(0, blank), roff = "\\fB";
    // Only the name has its minus signs escaped; "--gear G" ends as \fB\-\-gear\fR \fIG\fR.
    for (const char c : name)
        roff += c == '-' ? std::string("\\-") : std::string(1, c);
    roff += "\\fR";
    if (blank != std::string::npos)
        roff += " \\fI" + words.substr(blank + 1) + "\\fR";
    return roff;
}

TEST(ManualPage, ListsEveryOptionOfTheHelpOnceInItsGroup)
{
    const std::string page = manualPage(".TH TROVANA 1 \"@DATE@\" \"Trovana @VERSION@\"\n.SH SYNOPSIS\n@SYNOPSIS@\n"
                                        ".SH OPTIONS\n@OPTIONS@\n.SH EXIT STATUS\n@EXIT_STATUS@\n",
                                        "2027-01-04");
    EXPECT_EQ(page.rfind(".TH TROVANA 1 \"2027-01-04\" \"Trovana " TROVANA_VERSION "\"\n", 0), 0u) << page;
    EXPECT_EQ(page.find('@'), std::string::npos) << page;
    const HelpText help = helpText();
    ASSERT_GE(help.options.size(), 2u);
    std::size_t previous = 0;
    for (const HelpGroup& group : help.options) {
        const std::size_t title = page.find(".SS " + group.title + "\n");
        ASSERT_NE(title, std::string::npos) << group.title;
        EXPECT_GT(title, previous) << group.title;
        previous = title;
        for (const HelpRow& row : group.rows) {
            // The closing newline keeps an entry from matching a longer one that starts the same
            // way.
            const std::string entry = ".TP 24n\n" + roffOption(row.words) + "\n";
            EXPECT_EQ(countOf(page, entry), 1) << entry;
            EXPECT_GT(page.find(entry), title) << entry;
        }
    }
    for (const HelpRow& status : help.exitStatuses)
        EXPECT_EQ(countOf(page, ".TP\n.B " + status.words + "\n"), 1) << status.words;
    EXPECT_NE(page.find(".PP\n\\fBtrovana\\fR \\fB\\-\\-export\\-outline\\fR \\fIFILE\\fR [\\fB\\-\\-gear\\fR \\fIG\\fR]"),
              std::string::npos);
}

// Roff reads a line that starts with a dot or an apostrophe as a request
// and a backslash as an escape: the page's own text never does either.
TEST(ManualPage, TextIsNeverReadAsARequest)
{
    const std::string page = manualPage("@SYNOPSIS@\n@OPTIONS@\n@EXIT_STATUS@\n", "");
    std::size_t start = 0;
    while (start < page.size()) {
        // The page must end with a newline: without one, end + 1 would wrap to 0 and the loop
        // would start over.
        const std::size_t end = page.find('\n', start);
        const std::string line = page.substr(start, end - start);
        start = end + 1;
        if (line.starts_with(".") || line.starts_with("'")) {
            EXPECT_TRUE(line == ".PP" || line == ".TP" || line == ".TP 24n" || line.starts_with(".SS ")
                        || line.starts_with(".B "))
                << line;
        }
        // Stepping by two skips the escaped character. A backslash that ends the line fails as
        // well, because line[at + 1] is then the null character.
        for (std::size_t at = line.find('\\'); at != std::string::npos; at = line.find('\\', at + 2))
            EXPECT_NE(std::string("-fe&").find(line[at + 1]), std::string::npos) << line;
    }
}

// Every option the help lists is one the command line takes.
TEST(ManualPage, EveryListedOptionIsTakenByTheCommandLine)
{
    for (const HelpGroup& group : helpText().options)
        for (const HelpRow& row : group.rows) {
            const std::string name = row.words.substr(0, row.words.find(' '));
            std::vector<const char*> args = {"trovana", "--export-outline", "a.dxf", name.c_str()};
            if (row.words.find(' ') != std::string::npos)
                args.push_back("1");
            const CommandLine command = parseCommandLine(static_cast<int>(args.size()), args.data());
            // The value 1 may be refused for other reasons; only an unknown name counts here.
            EXPECT_EQ(command.error.find("unknown option"), std::string::npos) << row.words << ": " << command.error;
        }
}

}  // namespace
