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
    s.results.gear(Gear::Pinion).alfaFf = arccos(s.results.gear(Gear::Pinion).db / s.results.gear(Gear::Pinion).dFf);
    s.results.gear(Gear::Wheel).alfaFf = arccos(s.results.gear(Gear::Wheel).db / s.results.gear(Gear::Wheel).dFf);
    if (degeneratePair(s)) {
        // Both base circles share the line of action at a right angle, where
        // the tangent of the working angle is no number to work with: the
        // contact is measured along that line itself.
        const DegenerateContact contact = degenerateContact(s);
        s.results.mesh.epsilonAlfa = std::max(0.0, contact.end - contact.start) / s.results.pair.pbt;
        return;
    }
    const double tanWorking = std::tan(s.results.mesh.alfawtActual);
    const double t = tanWorking * (s.results.gear(Gear::Pinion).db + s.results.gear(Gear::Wheel).db);

    // End of contact on the pinion: the pinion diameter that meets the
    // wheel's root form circle, limited by the pinion's tip and form circles.
    double dA1 = std::sqrt(std::pow(t - std::tan(s.results.gear(Gear::Wheel).alfaFf) * s.results.gear(Gear::Wheel).db, 2) + s.results.gear(Gear::Pinion).db * s.results.gear(Gear::Pinion).db);
    if (dA1 > s.design.gear(Gear::Pinion).da)
        dA1 = s.design.gear(Gear::Pinion).da;
    if (dA1 < s.results.gear(Gear::Pinion).db)
        dA1 = s.results.gear(Gear::Pinion).db;
    if (dA1 > s.results.gear(Gear::Pinion).dFa)
        dA1 = s.results.gear(Gear::Pinion).dFa;

    double dA2 = std::copysign(std::sqrt(std::pow(t - std::tan(s.results.gear(Gear::Pinion).alfaFf) * s.results.gear(Gear::Pinion).db, 2) + s.results.gear(Gear::Wheel).db * s.results.gear(Gear::Wheel).db), s.design.gear(Gear::Wheel).z);
    if (dA2 > s.design.gear(Gear::Wheel).da)
        dA2 = s.design.gear(Gear::Wheel).da;
    if (std::abs(dA2) < std::abs(s.results.gear(Gear::Wheel).db))
        dA2 = s.results.gear(Gear::Wheel).db;
    if (dA2 > s.results.gear(Gear::Wheel).dFa)
        dA2 = s.results.gear(Gear::Wheel).dFa;

    const double basePitch = std::numbers::pi * s.design.mn * std::cos(s.results.pair.alfat) / std::cos(s.design.beta);
    const double centreTerm = std::sin(s.results.mesh.alfawtActual) * s.results.mesh.a;

    if (s.design.kind != GearKind::Internal) {
        s.results.mesh.epsilonAlfa = 0;
        if (dA1 >= s.results.gear(Gear::Pinion).db && dA2 >= s.results.gear(Gear::Wheel).db)
            s.results.mesh.epsilonAlfa = ((std::sqrt(dA1 * dA1 - s.results.gear(Gear::Pinion).db * s.results.gear(Gear::Pinion).db) + std::sqrt(dA2 * dA2 - s.results.gear(Gear::Wheel).db * s.results.gear(Gear::Wheel).db)) / 2
                             - centreTerm)
                / basePitch;
        // The usable involute of a gear must begin before the interference
        // point of the other on the line of action.
        const double span = std::abs(s.results.gear(Gear::Wheel).db) + s.results.gear(Gear::Pinion).db;
        const double phi1 = std::atan(tanWorking * span / s.results.gear(Gear::Pinion).db);
        const double phi2 = std::atan(tanWorking * span / std::abs(s.results.gear(Gear::Wheel).db));
        if (s.results.gear(Gear::Pinion).alfaFf >= phi1 || s.results.gear(Gear::Wheel).alfaFf >= phi2)
            s.results.mesh.epsilonAlfa = 0;
        if (s.results.mesh.epsilonAlfa < 0)
            s.results.mesh.epsilonAlfa = 0;
    } else {
        s.results.mesh.epsilonAlfa = 0;
        if (dA1 >= s.results.gear(Gear::Pinion).db && std::abs(dA2) >= std::abs(s.results.gear(Gear::Wheel).db))
            s.results.mesh.epsilonAlfa = ((std::sqrt(dA1 * dA1 - s.results.gear(Gear::Pinion).db * s.results.gear(Gear::Pinion).db) - std::sqrt(dA2 * dA2 - s.results.gear(Gear::Wheel).db * s.results.gear(Gear::Wheel).db)) / 2
                             - centreTerm)
                / basePitch;
        if ((s.results.gear(Gear::Pinion).dFf + s.results.gear(Gear::Wheel).dFf) / 2 >= s.results.mesh.a)
            s.results.mesh.epsilonAlfa = 0;
    }
}

}  // namespace trovana
