#pragma once

// What the flank tests start from: a recompute of the pair, and the
// geometry of rack generation written out directly, to check the results
// against.

#include "flank/chamfer.h"
#include "flank/protuberance.h"
#include "flank/tool_parameters.h"
#include "flank/undercut.h"
#include "model/gear_pair_state.h"
#include "pair/recompute.h"
#include "support/default_pairs.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace trovana::testing {

// One recompute of the pair. Returns false when a protuberance is
// impossible (the recompute stops there).
inline bool runFlankSteps(GearPairState& s, Reporter& r)
{
    recomputePair(s.design, s.results, r);
    return !(s.design.gear(Gear::Pinion).tool.protuberanceOn && s.results.gear(Gear::Pinion).protuberance.impossible)
        && !(s.design.gear(Gear::Wheel).tool.protuberanceOn && s.design.kind == GearKind::External && s.results.gear(Gear::Wheel).protuberance.impossible);
}

// A default pair after one recompute, so that the tip form diameters hold
// the values a previous recompute leaves (a chamfer switched on afterwards
// is not switched off again by the tip form limits).
inline GearPairState solvedDefaultPair(Reporter& r)
{
    GearPairState s = defaultPair();
    runFlankSteps(s, r);
    return s;
}

// Half the angular tooth thickness [rad] of an involute on the diameter D:
// the reference half angle plus inv alfa at the reference circle minus inv
// alfa at D. `halfAngle` is (arc thickness on d) / d.
inline double involuteHalfAngle(double halfAngle, double alfaAtReference, double db, double D)
{
    const double alfaY = std::acos(db / D);
    return halfAngle + (std::tan(alfaAtReference) - alfaAtReference) - (std::tan(alfaY) - alfaY);
}

struct Point {
    double x = 0, y = 0;
};

// The point of the generated (right) flank of an involute on the diameter D.
inline Point involutePoint(double halfAngle, double alfaAtReference, double db, double D)
{
    const double psi = involuteHalfAngle(halfAngle, alfaAtReference, db, D);
    return {D / 2 * std::sin(psi), D / 2 * std::cos(psi)};
}

// How far the gear point p lies from the crest rounding of a rack tool that
// rolls on the circle of radius `pitchRadius`, at its closest over the whole
// roll: the rounding's centre is (uc, vc) [mm] in the rack frame (u along
// the rolling line from the centre line of the gear tooth, v away from the
// gear centre), transverse section. The rounding is a circle in the normal
// section, so the transverse u is shortened by cos beta before measuring.
// A point of the generated fillet gives the crest radius.
inline double distanceToRounding(Point p, double pitchRadius, double uc, double vc, double cosBeta)
{
    const auto distance = [&](double phi) {
        // The rack frame at roll phi: tangent t and normal n of the rolling
        // circle at the point of contact, origin moved by pitchRadius * phi.
        const double u = p.x * std::cos(phi) - p.y * std::sin(phi) + pitchRadius * phi;
        const double v = p.x * std::sin(phi) + p.y * std::cos(phi) - pitchRadius;
        return std::hypot((u - uc) * cosBeta, v - vc);
    };
    constexpr int samples = 30000;
    constexpr double range = 3;
    double best = distance(-range);
    double bestPhi = -range;
    for (int i = 1; i <= samples; ++i) {
        const double phi = -range + 2 * range * i / samples;
        if (const double d = distance(phi); d < best) {
            best = d;
            bestPhi = phi;
        }
    }
    // Golden section around the best sample.
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    double lo = bestPhi - 2 * range / samples;
    double hi = bestPhi + 2 * range / samples;
    for (int i = 0; i < 200; ++i) {
        const double a = hi - ratio * (hi - lo);
        const double b = lo + ratio * (hi - lo);
        if (distance(a) < distance(b))
            hi = b;
        else
            lo = a;
    }
    return std::min(best, distance((lo + hi) / 2));
}

using Real = long double;

inline Real involuteL(Real alpha) { return std::tan(alpha) - alpha; }

// The radius where inv alfaA(r) - inv alfaB(r) = c, rbA < rbB, by plain
// bisection in long double between the base circle of B and four times it:
// the reference for crossings of nearly parallel involutes. Involutes that
// do not cross above that base circle give the base circle itself.
inline Real crossingByBisection(Real rbA, Real rbB, Real c)
{
    const auto f = [&](Real r) { return involuteL(std::acos(rbA / r)) - involuteL(std::acos(rbB / r)) - c; };
    Real lo = rbB;
    Real hi = 4 * rbB;
    for (int i = 0; i < 200; ++i) {
        const Real mid = (lo + hi) / 2;
        (f(mid) < 0 ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

}  // namespace trovana::testing
