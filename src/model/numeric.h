#pragma once

// Trigonometric helpers of the geometry. The checked forms refuse an
// argument outside their domain with the program's message and return 0;
// the calling computation goes on with that value. The plain forms check
// nothing: outside their domain they raise a floating-point invalid
// operation, which the guard of the user action reports.

#include <cmath>

namespace trovana {

class Reporter;

// sin x / cos x; "Invalid argument for tangent, impossible gearing
// parameters" when x is exactly pi/2.
double tanChecked(double x, Reporter& reporter);

// arccos x in [0, pi]; "Invalid argument for arccos, impossible gearing
// parameters" when |x| > 1 (exact comparison).
double arccosChecked(double x, Reporter& reporter);

// arcsin x in [-pi/2, pi/2]; "Invalid argument for arcsin, impossible
// gearing parameters" when |x| > 1 (exact comparison).
double arcsinChecked(double x, Reporter& reporter);

inline double tan(double x) { return std::tan(x); }

// atan2(sqrt(1 - x^2), x), without a domain check.
inline double arccos(double x) { return std::atan2(std::sqrt(1 - x * x), x); }

// atan2(x, sqrt(1 - x^2)), without a domain check.
inline double arcsin(double x) { return std::atan2(x, std::sqrt(1 - x * x)); }

// The side of 0 a gap lies on, for the sign-change searches: 0 counts
// with the positive side.
inline bool nonNegative(double v) { return v >= 0; }

// The involute function, inv a = tan a - a, with the plain tangent.
inline double inv(double alpha) { return std::tan(alpha) - alpha; }

}  // namespace trovana
