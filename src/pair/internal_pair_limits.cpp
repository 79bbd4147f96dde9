#include "pair/internal_pair_limits.h"

#include "model/numeric.h"

#include <cmath>

namespace trovana {

WheelTipAtT1 wheelTipAtT1(const PairResults& results)
{
    // T1 lies |a| sin alfawt from T2 along the line of action, which is
    // tangent to the wheel's base circle at T2.
    const double rb2 = std::fabs(results.gear(Gear::Wheel).db) / 2;
    const double t1t2 = std::fabs(results.mesh.a) * std::sin(results.mesh.alfawtActual);
    return {std::fabs(results.gear(Gear::Wheel).dFa), 2 * std::hypot(rb2, t1t2)};
}

std::optional<double> tipInterferenceGs(const PairDesign& design, const PairResults& results)
{
    const double z1 = std::fabs(design.gear(Gear::Pinion).z);
    const double z2 = std::fabs(design.gear(Gear::Wheel).z);
    const double ra1 = std::fabs(design.gear(Gear::Pinion).da) / 2;
    const double ra2 = std::fabs(design.gear(Gear::Wheel).da) / 2;
    const double rb1 = std::fabs(results.gear(Gear::Pinion).db) / 2;
    const double rb2 = std::fabs(results.gear(Gear::Wheel).db) / 2;
    const double a = std::fabs(results.mesh.a);
    if (!(a > 0) || !(ra1 >= rb1) || !(ra2 >= rb2) || !(rb1 > 0) || !(rb2 > 0))
        return std::nullopt;
    // The triangle of the two centres and a crossing of the tip circles.
    const double cos1 = (ra2 * ra2 - ra1 * ra1 - a * a) / (2 * a * ra1);
    const double cos2 = (ra2 * ra2 - ra1 * ra1 + a * a) / (2 * a * ra2);
    if (!(std::fabs(cos1) <= 1) || !(std::fabs(cos2) <= 1))
        return std::nullopt;
    const double delta1 = std::acos(cos1);
    const double delta2 = std::acos(cos2);
    return z1 * (inv(std::acos(rb1 / ra1)) + delta1) - z2 * (inv(std::acos(rb2 / ra2)) + delta2)
        + (z2 - z1) * inv(results.mesh.alfawtActual);
}

}  // namespace trovana
