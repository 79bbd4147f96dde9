/*
 * The tests pin the text conversions in both directions: formatFixed and formatLimit turn a number
 * into padded text, parseNumber and parseWholeNumber read text and give a value or the 1-based
 * position of the error. The locale test changes a process-wide setting and has to put it back
 * before it ends.
 */
#include "model/number_format.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace trovana;

namespace {

TEST(FormatFixed, RoundsAndFillsOnTheLeft)
{
    struct Case {
        double value;
        int width, decimals;
        const char* text;
    };
    // The width is a minimum: 144 with four decimals takes eight characters and is not cut to six,
    // while 1 gets one blank to reach seven. 2.5 without decimals gives 2, a tie rounded to the
    // even digit.
    const Case cases[] = {
        {144, 6, 4, "144.0000"},   {0, 6, 4, "0.0000"},        {1, 7, 4, " 1.0000"},
        {-1.474178, 7, 5, "-1.47418"}, {0.45044, 8, 5, " 0.45044"}, {108, 6, 3, "108.000"},
        {0.001, 4, 3, "0.001"},    {2.5, 0, 0, "2"},           {3.14159, 6, 4, "3.1416"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.width, c.decimals), c.text) << c.value;
}

// A limit in a message is spelled out up to twelve digits before the point,
// beyond them in the exponent form: the critical sum of a pair of 1e20
// teeth is no string of twenty digits.
TEST(FormatLimit, SpellsOutOnlyReadableNumbers)
{
    struct Case {
        double value;
        int width, decimals;
        const char* text;
    };
    const Case cases[] = {
        {-1.474178, 8, 5, "-1.47418"},
        {0.45044, 8, 5, " 0.45044"},
        {-999999999999.0, 8, 5, "-999999999999.00000"},
        {-1123097279582323200.0, 8, 5, "-1.12310e+18"},
        {4.1961521891045e306, 8, 5, "4.19615e+306"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatLimit(c.value, c.width, c.decimals), c.text) << c.value;
}

TEST(FormatFixed, UsesAPointWhateverTheLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, since a later setlocale call may overwrite the string that previous points
    // to.
    const std::string saved = previous ? previous : "C";
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        std::setlocale(LC_NUMERIC, "C.UTF-8");
    EXPECT_EQ(formatFixed(1.5, 6, 4), "1.5000");
    EXPECT_DOUBLE_EQ(parseNumber("1.5").value, 1.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ParseNumber, AcceptsTheNumberForms)
{
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"25", 25}, {"  -47", -47}, {"+4", 4}, {"0.25", 0.25}, {".5", 0.5},
        {"5.", 5},  {"1e3", 1000}, {"2.5E-1", 0.25}, {"1e+2", 100}, {"-0", 0},
    };
    for (const Case& c : cases) {
        const ParsedNumber n = parseNumber(c.text);
        EXPECT_TRUE(n.ok()) << c.text;
        EXPECT_DOUBLE_EQ(n.value, c.value) << c.text;
    }
}

TEST(ParseNumber, ReportsThePositionOfTheFirstWrongCharacter)
{
    struct Case {
        const char* text;
        int position;
    };
    // Text that stops too early is reported one past its end, as 3 for "1e". Leading blanks count
    // towards the position, a trailing blank is an error, and the overflowing 1e999 is reported at
    // 1.
    const Case cases[] = {
        {"", 1}, {"zzq", 1}, {"12a", 3}, {"1,5", 2}, {"-", 2}, {"1e", 3},
        {"25 ", 3}, {"1.2.3", 4}, {"inf", 1}, {"nan", 1}, {"1e999", 1}, {" x", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseNumber(c.text).errorPosition, c.position) << '"' << c.text << '"';
}

// A minus sign and leading blanks are accepted too; the point or exponent that parseNumber takes
// is the first wrong character here.
TEST(ParseWholeNumber, TakesDigitsOnly)
{
    EXPECT_EQ(parseWholeNumber("200").value, 200);
    EXPECT_EQ(parseWholeNumber(" 12").value, 12);
    EXPECT_EQ(parseWholeNumber("-3").value, -3);
    EXPECT_EQ(parseWholeNumber("2.5").errorPosition, 2);
    EXPECT_EQ(parseWholeNumber("1e2").errorPosition, 2);
    EXPECT_EQ(parseWholeNumber("").errorPosition, 1);
}

}  // namespace
