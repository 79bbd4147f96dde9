#include "flank/trochoid.h"

#include "model/gear_pair_state.h"

#include <cmath>

namespace trovana {

CrestRounding crestRoundingCentre(double flankAngle, double addendum, double rho, double shift)
{
    return {std::tan(flankAngle) * (addendum - rho) + kPi / 4 + rho / std::cos(flankAngle),
            -(addendum - shift - rho), rho};
}

CrestPoint crestTrochoidPoint(const CrestRounding& crest, double a, double tanA, double mn, double cosBeta,
                                 double d)
{
    // The normal at transverse angle a is at phin in the normal section,
    // where the rounding is a circle.
    const double phin = std::atan(tanA * cosBeta);
    const double u = (crest.u - crest.rho * std::cos(phin)) * mn / cosBeta;
    const double v = (crest.v - crest.rho * std::sin(phin)) * mn;
    // Distance from the rack point to the rolling line along the normal,
    // and the roll angle at which that normal passes through the pitch point.
    const double l = v / std::sin(a);
    const double phi = (u - l * std::cos(a)) * 2 / d;
    return {d / 2 * std::sin(phi) + l * std::cos(a - phi), d / 2 * std::cos(phi) + l * std::sin(a - phi)};
}

}  // namespace trovana
