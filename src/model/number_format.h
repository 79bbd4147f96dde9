#pragma once

// Numbers as the windows show and read them: a fixed number of decimals,
// filled with blanks on the left to a minimum width, and always a decimal
// point, whatever the locale.

#include <string>
#include <string_view>

namespace trovana {

// v rounded to `decimals` decimals, blank-filled on the left to at least
// `width` characters: formatFixed(3.14159, 6, 4) is "3.1416",
// formatFixed(1, 7, 4) is " 1.0000".
std::string formatFixed(double v, int width, int decimals);

// The shortest text that reads back as the same double ("0.25", "1e-07",
// "108.00000000027933"); a negative zero is written as 0.
std::string exactText(double v);

// A limit written into a message: as formatFixed while it has at most
// twelve digits before the point, beyond that in the exponent form with as
// many decimals ("-1.12310e+18"), so that no message spells out a number
// of hundreds of digits.
std::string formatLimit(double v, int width, int decimals);

// Result of reading a number typed into a field. `errorPosition` is 0 when
// the text was a number, otherwise the 1-based position of the first
// character that does not belong to one (one past the end when the text
// stops too early, 1 for an empty text).
struct ParsedNumber {
    double value = 0;
    int errorPosition = 0;
    bool ok() const { return errorPosition == 0; }
};

// Reads a decimal number: leading blanks, an optional sign, digits with an
// optional decimal point, an optional exponent (e or E, optional sign,
// digits). Nothing may follow.
ParsedNumber parseNumber(std::string_view text);

// Reads a whole number: leading blanks, an optional sign, digits.
ParsedNumber parseWholeNumber(std::string_view text);

}  // namespace trovana
