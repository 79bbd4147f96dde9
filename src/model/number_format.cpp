/*
 * Turns doubles into padded or exact text and typed text back into doubles. Both parsers walk the
 * text by index, check its whole form themselves, and only then hand the unsigned rest to one
 * shared conversion. A refusal is reported as a position counted from 1, so the index where the
 * walk stopped goes out plus one.
 */
#include "model/number_format.h"

#include <charconv>
#include <cmath>
#include <string>

namespace trovana {

std::string formatFixed(double v, int width, int decimals)
{
    // The largest double has 309 digits before the point; with a sign and the point, 89 decimals
    // still fit.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v,
                                      std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // The width is a minimum: 0.5 with width 7 and 2 decimals gets three leading spaces, while
    // longer text is kept whole.
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

std::string formatLimit(double v, int width, int decimals)
{
    constexpr double kLargestSpelledOut = 1e12;
    // The negated comparison sends NaN down the fixed path as well; infinities go on to the
    // scientific one.
    if (!(std::fabs(v) >= kLargestSpelledOut))
        return formatFixed(v, width, decimals);
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, decimals);
    std::string text(buffer, result.ptr);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Takes the digits without their sign because std::from_chars rejects a leading plus. A value out
// of range is refused at its first character: "-1e999" arrives with offset 1 and reports position
// 2.
ParsedNumber convert(std::string_view body, bool negative, std::size_t offset)
{
    ParsedNumber parsed;
    double value = 0;
    const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    if (result.ec != std::errc() || !std::isfinite(value)) {
        parsed.errorPosition = static_cast<int>(offset) + 1;
        return parsed;
    }
    parsed.value = negative ? -value : value;
    return parsed;
}

}  // namespace

std::string exactText(double v)
{
    char buffer[32];
    // Adding 0.0 turns -0.0 into 0.0, so no "-0" is written; without a precision, to_chars gives
    // the shortest text that reads back as the same double.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v + 0.0);
    return std::string(buffer, result.ptr);
}

ParsedNumber parseNumber(std::string_view text)
{
    ParsedNumber failed;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits on either side of the point count together, so "5." and ".5" pass but "." does not.
    if (digits == 0) {
        failed.errorPosition = static_cast<int>(i) + 1;
        return failed;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0) {
            failed.errorPosition = static_cast<int>(i) + 1;
            return failed;
        }
    }
    // Anything left over is refused, trailing spaces included: "12x" stops at index 2 and reports
    // position 3.
    if (i != text.size()) {
        failed.errorPosition = static_cast<int>(i) + 1;
        return failed;
    }
    return convert(text.substr(start), negative, start);
}

ParsedNumber parseWholeNumber(std::string_view text)
{
    ParsedNumber failed;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    if (i == start || i != text.size()) {
        failed.errorPosition = static_cast<int>(i) + 1;
        return failed;
    }
    return convert(text.substr(start), negative, start);
}

}  // namespace trovana
