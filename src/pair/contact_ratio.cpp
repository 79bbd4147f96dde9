#include "pair/contact_ratio.h"

#include "model/gear_pair_state.h"
#include "model/numeric.h"
#include "pair/path_of_contact.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trovana {

namespace {

// The pinion's diameter is compared as it is, so that a tip diameter below
// 0 counts as inside its base circle; the wheel's by its magnitude (an
// internal wheel's diameters are negative).
bool insideBaseCircle(Gear g, double d, double db)
{
    if (g == Gear::Pinion)
        return d < db;
    return std::abs(d) < std::abs(db);
}

// The diameter of gear g that meets the mate's root form circle on the line
// of action, t = tan alfawt (db1 + db2) long between the base tangency
// points, limited by the gear's tip, base and tip form circles. Signed as
// the gear's diameters.
double contactEndDiameter(const PairDesign& design, const PerGear<GearResult>& gears, Gear g, double t)
{
    const GearDesign& gear = design.gear(g);
    const GearResult& out = gears[g];
    const GearResult& other = gears[mate(g)];
    double d = std::copysign(std::sqrt(std::pow(t - std::tan(other.alfaFf) * other.db, 2) + out.db * out.db), gear.z);
    if (d > gear.da)
        d = gear.da;
    if (insideBaseCircle(g, d, out.db))
        d = out.db;
    if (d > out.dFa)
        d = out.dFa;
    return d;
}

// Length of the line of action from the base tangency point of a gear to
// its contact end on the diameter d.
double rollLength(double d, const GearResult& out) { return std::sqrt(d * d - out.db * out.db); }

}  // namespace

void computeContactRatio(const PairDesign& design, PairResults& results)
{
    PerGear<GearResult>& gears = results.gears;
    MeshResult& mesh = results.mesh;
    for (Gear g : kBothGears)
        gears[g].alfaFf = arccos(gears[g].db / gears[g].dFf);
    if (degeneratePair(design)) {
        // Both base circles share the line of action at a right angle, where
        // the tangent of the working angle is no number to work with: the
        // contact is measured along that line itself.
        const DegenerateContact contact = degenerateContact(results);
        mesh.epsilonAlfa = std::max(0.0, contact.end - contact.start) / results.pair.pbt;
        return;
    }
    const GearResult& pinion = gears[Gear::Pinion];
    const GearResult& wheel = gears[Gear::Wheel];
    const double tanWorking = std::tan(mesh.alfawtActual);
    const double t = tanWorking * (pinion.db + wheel.db);

    // The contact ends on each gear: where it meets the mate's root form
    // circle, limited by its own tip and form circles.
    PerGear<double> dA;
    for (Gear g : kBothGears)
        dA[g] = contactEndDiameter(design, gears, g, t);
    const double dA1 = dA[Gear::Pinion];
    const double dA2 = dA[Gear::Wheel];

    const double basePitch = std::numbers::pi * design.mn * std::cos(results.pair.alfat) / std::cos(design.beta);
    const double centreTerm = std::sin(mesh.alfawtActual) * mesh.a;

    mesh.epsilonAlfa = 0;
    if (!design.internal()) {
        if (dA1 >= pinion.db && dA2 >= wheel.db)
            mesh.epsilonAlfa = ((rollLength(dA1, pinion) + rollLength(dA2, wheel)) / 2 - centreTerm) / basePitch;
        // The usable involute of a gear must begin before the interference
        // point of the other on the line of action.
        const double span = std::abs(wheel.db) + pinion.db;
        bool interferes = false;
        for (Gear g : kBothGears) {
            const double phi = std::atan(tanWorking * span / std::abs(gears[g].db));
            interferes = interferes || gears[g].alfaFf >= phi;
        }
        if (interferes)
            mesh.epsilonAlfa = 0;
        if (mesh.epsilonAlfa < 0)
            mesh.epsilonAlfa = 0;
    } else {
        // The internal wheel's contact end lies on the same side of its base
        // tangency point as the pinion's.
        if (dA1 >= pinion.db && std::abs(dA2) >= std::abs(wheel.db))
            mesh.epsilonAlfa = ((rollLength(dA1, pinion) - rollLength(dA2, wheel)) / 2 - centreTerm) / basePitch;
        if ((pinion.dFf + wheel.dFf) / 2 >= mesh.a)
            mesh.epsilonAlfa = 0;
    }
}

}  // namespace trovana
