/*
 * Computes tangent, arccosine and arcsine from sine, cosine and arctangent, after reporting an
 * argument that is refused and returning 0 for it.
 */
#include "model/numeric.h"

#include "model/reporter.h"

#include <numbers>

namespace trovana {

double tanChecked(double x, Reporter& reporter)
{
    // Exact comparison: a double just beside pi/2 passes and gives a very large tangent.
    if (x == std::numbers::pi / 2) {
        reporter.error("Invalid argument for tangent, impossible gearing parameters");
        return 0;
    }
    return std::sin(x) / std::cos(x);
}

double arccosChecked(double x, Reporter& reporter)
{
    if (x > 1 || x < -1) {
        reporter.error("Invalid argument for arccos, impossible gearing parameters");
        return 0;
    }
    // Both ends are answered directly because the root below becomes 0 there and x would be
    // divided by it.
    if (x == 1)
        return 0;
    if (x == -1)
        return std::numbers::pi;
    return std::numbers::pi / 2 - std::atan(x / std::sqrt(1 - x * x));
}

double arcsinChecked(double x, Reporter& reporter)
{
    if (x > 1 || x < -1) {
        reporter.error("Invalid argument for arcsin, impossible gearing parameters");
        return 0;
    }
    if (x == 1)
        return std::numbers::pi / 2;
    if (x == -1)
        return -std::numbers::pi / 2;
    return std::atan(x / std::sqrt(1 - x * x));
}

}  // namespace trovana
