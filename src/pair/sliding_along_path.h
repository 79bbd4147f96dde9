#pragma once

// Specific sliding of the two flanks along the path of contact, in the
// transverse section (ISO 21771, DIN 3960): at a point Y of the line of
// action, with rho1 = T1Y and rho2 = T2Y the radii of curvature of the two
// involutes there,
//   zeta1 = 1 - (rho2 omega2) / (rho1 omega1),
//   zeta2 = 1 - (rho1 omega1) / (rho2 omega2),
// omega2 / omega1 = db1 / |db2|. Negative on the flank below the pitch point
// (approaching the gear's own base circle it falls without bound), 0 at C,
// below 1 toward the tip.
//
// Positions on the line of action are distances [mm] from T1, the point
// where it touches the pinion's base circle, growing from A toward E. For
// an external pair T2 lies at T1T2 = a sin(alfawt) on the same side as C;
// for an internal pair on the other side, rho2 = T1Y + |a| sin(alfawt).
//
// The contact runs from A (the pinion's root side, the wheel's tip side) to
// E (the pinion's tip side, the wheel's root side), as results.path gives
// them (gApproach, gRecess): computePathOfContact must have run on the
// results. The pair z1 = -z2 and a pair that does not mesh have no path of
// specific sliding.

#include "model/gear.h"
#include "model/pair_design.h"
#include "model/pair_results.h"

#include <optional>
#include <vector>

namespace trovana {

// The points of the path of contact, as distances from T1 [mm]: A and E, the
// pitch point C, B = E - pbt and D = A + pbt (the inner points of single
// tooth contact, in order only while 1 <= contact ratio <= 2), and T2.
struct ContactPathPoints {
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
    double e = 0;
    // Signed place of T2: positive (beyond C) for an external pair,
    // negative (behind T1) for an internal one.
    double t2 = 0;
    double pbt = 0;
    bool internal = false;
    // B and D lie between A and E in the order A <= B <= D <= E.
    bool singleContactPointsInOrder() const { return a <= b && b <= d && d <= e; }
};

// The points of the pair's path of contact; nothing for the pair z1 = -z2,
// a pair with no path (A not before E, a path off the line between the base
// circles of an external pair) or one whose numbers are not finite.
std::optional<ContactPathPoints> contactPathPoints(const PairDesign& design, const PairResults& results);

// zeta of each gear at the place `fromT1` [mm] on the line of action. A gear
// whose radius of curvature there is 0 or less (its base tangency point or
// beyond) has no value: its zeta is unbounded.
struct SlidingAtPoint {
    double fromT1 = 0;
    PerGear<std::optional<double>> zeta;
};
SlidingAtPoint specificSlidingAt(const ContactPathPoints& points, double fromT1);

// The specific sliding at the ends of each gear's active flank: its start
// (the root side: the start of the active profile, diameter dNf; the pinion
// at A, the wheel at E) and its end (the tip side, dNa: the pinion at E, the
// wheel at A).
struct FlankEndSliding {
    PerGear<std::optional<double>> atActiveRoot;
    PerGear<std::optional<double>> atActiveTip;
};
FlankEndSliding specificSlidingAtFlankEnds(const ContactPathPoints& points);

// `count` points (at least 2, at most 10000) evenly spaced from A to E for
// the diagram, A and E included.
std::vector<SlidingAtPoint> specificSlidingCurve(const ContactPathPoints& points, int count);

}  // namespace trovana
