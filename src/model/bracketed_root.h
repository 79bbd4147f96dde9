#pragma once

// The root of a continuous function on an interval where it changes sign,
// by Brent's method (R. P. Brent, "Algorithms for Minimization without
// Derivatives", 1973, ch. 4: inverse quadratic interpolation and secant
// steps, safeguarded by bisection). The bracket shrinks on every step, so
// the search cannot stop before the root is pinned down: it ends when the
// bracket is a few units in the last place wide, or on an exact zero.

#include <algorithm>
#include <cmath>
#include <limits>

namespace trovana {

// Where the search ended.
struct BracketedRoot {
    double x = 0;   // the end of the final bracket with the smaller |f|
    double fx = 0;  // f there
};

// f(a) = fa and f(b) = fb must not have the same strict sign. `absolute`
// is the width [same unit as x] below which the bracket counts as closed,
// on top of four units in the last place of x (0: as far as doubles go).
// The evaluations are bounded; 200 are far more than the bisection
// safeguard ever needs for a double interval.
template <class F>
BracketedRoot brentRoot(F&& f, double a, double b, double fa, double fb, double absolute = 0)
{
    constexpr int kMaxEvaluations = 200;
    constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
    if (fa == 0)
        return {a, fa};
    if (fb == 0)
        return {b, fb};
    double c = a;
    double fc = fa;
    double d = b - a;
    double e = d;
    for (int evaluation = 0; evaluation < kMaxEvaluations; ++evaluation) {
        if ((fb > 0) == (fc > 0)) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::abs(fc) < std::abs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tolerance = 2 * kEpsilon * std::abs(b) + absolute / 2;
        const double m = (c - b) / 2;
        if (std::abs(m) <= tolerance || fb == 0)
            return {b, fb};
        if (std::abs(e) >= tolerance && std::abs(fa) > std::abs(fb)) {
            // Interpolation: secant with two points, inverse quadratic with three.
            double p = 0;
            double q = 0;
            const double s = fb / fa;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            // Accepted only well inside the bracket and shrinking fast enough.
            if (2 * p < std::min(3 * m * q - std::abs(tolerance * q), std::abs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        } else {
            d = m;
            e = m;
        }
        a = b;
        fa = fb;
        b += std::abs(d) > tolerance ? d : (m > 0 ? tolerance : -tolerance);
        fb = f(b);
    }
    return std::abs(fb) <= std::abs(fc) ? BracketedRoot{b, fb} : BracketedRoot{c, fc};
}

}  // namespace trovana
