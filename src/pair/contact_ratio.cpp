#include "pair/contact_ratio.h"

#include "model/gear_pair_state.h"
#include "model/numeric.h"
#include "pair/path_of_contact.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trovana {

void computeContactRatio(GearPairState& s)
{
    s.alfaFf1 = arccos(s.db1 / s.dFf1);
    s.alfaFf2 = arccos(s.db2 / s.dFf2);
    if (degeneratePair(s)) {
        // Both base circles share the line of action at a right angle, where
        // the tangent of the working angle is no number to work with: the
        // contact is measured along that line itself.
        const DegenerateContact contact = degenerateContact(s);
        s.epsilonAlfa = std::max(0.0, contact.end - contact.start) / s.pbt;
        return;
    }
    const double tanWorking = std::tan(s.alfawtActual);
    const double t = tanWorking * (s.db1 + s.db2);

    // End of contact on the pinion: the pinion diameter that meets the
    // wheel's root form circle, limited by the pinion's tip and form circles.
    double dA1 = std::sqrt(std::pow(t - std::tan(s.alfaFf2) * s.db2, 2) + s.db1 * s.db1);
    if (dA1 > s.da1)
        dA1 = s.da1;
    if (dA1 < s.db1)
        dA1 = s.db1;
    if (dA1 > s.dFa1)
        dA1 = s.dFa1;

    double dA2 = std::copysign(std::sqrt(std::pow(t - std::tan(s.alfaFf1) * s.db1, 2) + s.db2 * s.db2), s.z2);
    if (dA2 > s.da2)
        dA2 = s.da2;
    if (std::abs(dA2) < std::abs(s.db2))
        dA2 = s.db2;
    if (dA2 > s.dFa2)
        dA2 = s.dFa2;

    const double basePitch = std::numbers::pi * s.mn * std::cos(s.alfat) / std::cos(s.beta);
    const double centreTerm = std::sin(s.alfawtActual) * s.a;

    if (s.gearKind != 2) {
        s.epsilonAlfa = 0;
        if (dA1 >= s.db1 && dA2 >= s.db2)
            s.epsilonAlfa = ((std::sqrt(dA1 * dA1 - s.db1 * s.db1) + std::sqrt(dA2 * dA2 - s.db2 * s.db2)) / 2
                             - centreTerm)
                / basePitch;
        // The usable involute of a gear must begin before the interference
        // point of the other on the line of action.
        const double span = std::abs(s.db2) + s.db1;
        const double phi1 = std::atan(tanWorking * span / s.db1);
        const double phi2 = std::atan(tanWorking * span / std::abs(s.db2));
        if (s.alfaFf1 >= phi1 || s.alfaFf2 >= phi2)
            s.epsilonAlfa = 0;
        if (s.epsilonAlfa < 0)
            s.epsilonAlfa = 0;
    } else {
        s.epsilonAlfa = 0;
        if (dA1 >= s.db1 && std::abs(dA2) >= std::abs(s.db2))
            s.epsilonAlfa = ((std::sqrt(dA1 * dA1 - s.db1 * s.db1) - std::sqrt(dA2 * dA2 - s.db2 * s.db2)) / 2
                             - centreTerm)
                / basePitch;
        if ((s.dFf1 + s.dFf2) / 2 >= s.a)
            s.epsilonAlfa = 0;
    }
}

}  // namespace trovana
