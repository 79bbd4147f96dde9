#pragma once

// Pairs set up as the main window leaves them after an accepted input, and
// the geometry of their generated teeth placed in the picture, for the
// tests of the path of contact, the starting positions and the zone.

#include "cutter/shaper_cutter.h"
#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/contact_ratio.h"
#include "pair/gear_profiles.h"
#include "pair/recompute.h"
#include "support/guarded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace trovana::testing {

struct PairInputs {
    const char* name;
    double z1, z2;
    double x1, x2;
    double betaDeg;
    // A pinion tip diameter typed in the main window [mm]; 0 leaves the one
    // of the clearance condition.
    double da1 = 0;
};

// The pair of `in` at its zero-backlash centre distance, recomputed, with
// its contact ratio; an internal wheel gets the shaper cutter the main
// window gives it (root rounding 0, cutter smaller than the wheel).
inline GearPairState meshedPair(const PairInputs& in, Reporter& r)
{
    GearPairState s;
    applyDefaultPair(s);
    GearDesign& pinion = s.design.gear(Gear::Pinion);
    GearDesign& wheel = s.design.gear(Gear::Wheel);
    pinion.z = in.z1;
    wheel.z = in.z2;
    pinion.x = s.design.backlash.xNoBacklash[Gear::Pinion] = in.x1;
    wheel.x = s.design.backlash.xNoBacklash[Gear::Wheel] = in.x2;
    s.design.betaDeg = in.betaDeg;
    s.design.beta = in.betaDeg * kPi / 180;
    s.design.drawing.involutePoints = 200;
    s.design.drawing.filletPoints = 50;
    if (in.da1 > 0) {
        pinion.da = in.da1;
        pinion.daGiven = true;
    }
    if (in.z2 < 0) {
        s.design.kind = GearKind::Internal;
        wheel.rof = 0;
        if (std::abs(wheel.z) <= s.design.cutter.z0)
            s.design.cutter.z0 = std::abs(wheel.z) - 1;
    }
    EXPECT_NO_FP_FAULT({
        recomputePair(s.design, s.results, r);
        if (s.design.internal()) {
            s.design.cutter.rhoA0 = s.design.cutter.rhoA0Saved = wheel.rof;
            s.results.cutter.rhoA0mm = wheel.rof * s.design.mn;
            computeTipRounding(s.design, s.results, r);
            recomputePair(s.design, s.results, r);
        }
        s.results.mesh.a = s.results.mesh.aw;
        s.results.mesh.alfawtActual = s.results.mesh.alfawt;
        computeContactRatio(s.design, s.results);
    });
    return s;
}

struct Vec {
    double x = 0;
    double y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(double k, Vec a) { return {k * a.x, k * a.y}; }
inline double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline double length(Vec a) { return std::hypot(a.x, a.y); }

// The line of action of a pair that is not z1 = -z2: through the pitch
// point C, t from A toward E, n across it away from the wheel side.
struct LineOfAction {
    Vec c, t, n;
};
inline LineOfAction lineOfAction(const GearPairState& s)
{
    const double a = s.results.mesh.alfawtActual;
    return {{0, s.results.gear(Gear::Pinion).dw / 2}, {std::cos(a), std::sin(a)}, {std::sin(a), -std::cos(a)}};
}

// A point at the angle u from the vertical axis, counter-clockwise positive,
// on the pinion circle of diameter d.
inline Vec pinionPoint(double d, double u) { return {-d / 2 * std::sin(u), d / 2 * std::cos(u)}; }

inline Vec wheelCentre(const GearPairState& s) { return {0, s.results.mesh.a}; }

using Polyline = std::vector<Vec>;

// The flank that faces E (the generated one) of the k-th pinion tooth as
// the picture places it, turned back by the backlash offset p.
inline Polyline pinionFlank(const GearPairState& s, const ToothProfile& profile, int k, double p = 0)
{
    const double theta = (s.view.pinionPosition + 0.5 - k) * s.results.gear(Gear::Pinion).tau - p;
    Polyline flank;
    for (int i = 0; i < s.design.drawing.involutePoints; ++i) {
        const double x = profile.involute.xRight[i], y = profile.involute.yRight[i];
        flank.push_back({x * std::cos(theta) - y * std::sin(theta), x * std::sin(theta) + y * std::cos(theta)});
    }
    return flank;
}

// Both flanks of every wheel tooth drawn, turned forward by the backlash
// offset w: the k-th at (pinionPosition - k) tau2 + w in the wheel's frame,
// which is mirrored for an external wheel.
inline std::vector<Polyline> wheelFlanks(const GearPairState& s, const ToothProfile& profile, double w = 0)
{
    std::vector<Polyline> flanks;
    const double up = s.design.internal() ? 1 : -1;
    for (int k = 1; k <= s.design.gear(Gear::Wheel).teethDrawn; ++k) {
        const double theta = (s.view.pinionPosition - k) * s.results.gear(Gear::Wheel).tau + w;
        for (const auto* xs : {&profile.involute.xRight, &profile.involute.xLeft}) {
            Polyline flank;
            for (int i = 0; i < s.design.drawing.involutePoints; ++i) {
                const double x = (*xs)[i], y = profile.involute.yRight[i];
                flank.push_back({x * std::cos(theta) - y * std::sin(theta),
                                 s.results.mesh.a + up * (x * std::sin(theta) + y * std::cos(theta))});
            }
            flanks.push_back(flank);
        }
    }
    return flanks;
}

inline double distanceToSegment(Vec p, Vec a, Vec b)
{
    const Vec ab = b - a;
    const double l2 = dot(ab, ab);
    const double u = l2 > 0 ? std::clamp(dot(p - a, ab) / l2, 0.0, 1.0) : 0;
    return length(p - (a + u * ab));
}

inline double distanceToPolyline(Vec p, const Polyline& line)
{
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t i = 1; i < line.size(); ++i)
        best = std::min(best, distanceToSegment(p, line[i - 1], line[i]));
    return best;
}

inline double distanceToAny(Vec p, const std::vector<Polyline>& lines)
{
    double best = std::numeric_limits<double>::infinity();
    for (const Polyline& line : lines)
        best = std::min(best, distanceToPolyline(p, line));
    return best;
}

// Where a flank first crosses the line through `origin` with the unit
// normal `normal`, as the distance along `direction` from `origin`; false
// when it does not cross.
inline bool crossing(const Polyline& flank, Vec origin, Vec direction, Vec normal, double& along)
{
    for (std::size_t i = 1; i < flank.size(); ++i) {
        const double d0 = dot(flank[i - 1] - origin, normal);
        const double d1 = dot(flank[i] - origin, normal);
        if ((d0 <= 0) != (d1 <= 0)) {
            const Vec p = flank[i - 1] + (d0 / (d0 - d1)) * (flank[i] - flank[i - 1]);
            along = dot(p - origin, direction);
            return true;
        }
    }
    return false;
}

}  // namespace trovana::testing
