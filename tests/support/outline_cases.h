/*
 * Builds named gear pairs for tests and measures closed polygons. A test takes a case from the
 * fixed table, directly or by name, and pairOf turns it into a finished state by running the
 * case's setup between two recomputes. The small setters are the building blocks of those setups
 * and change the state in place, so where two of them write the same field the later call wins.
 * Floating-point faults and reported messages become test failures, but none of them stops the
 * run.
 */
#pragma once

// Pairs whose outlines the outline and outline-file tests measure, each set
// up as the windows leave it (default pair recomputed, the inputs of the
// case, recomputed again), and the plain geometry of a polygon.

#include "cutter/shaper_cutter.h"
#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/recompute.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace trovana::testing {

// The setup runs on a default pair that is already recomputed, so it needs to write only what
// differs. The name is the lookup key and also labels failures.
struct OutlineCase {
    const char* name;
    std::function<void(GearPairState&)> setup;
};

// The angle is held twice, in degrees and in radians, and both must change together: 18 degrees
// gives about 0.314 in beta.
inline void setHelix(GearPairState& s, double degrees)
{
    s.design.betaDeg = degrees;
    s.design.beta = degrees * kPi / 180;
}

// Expects z2 with its minus sign, as in -47. The tip rounding is cleared in all three places that
// hold it, so a case with a rounded tip must set its radii after this call.
inline void makeInternal(GearPairState& s, double z2)
{
    s.design.gear(Gear::Wheel).z = z2;
    s.design.kind = GearKind::Internal;
    s.design.gear(Gear::Wheel).rof = 0;
    s.design.cutter.rhoA0 = 0;
    s.results.cutter.rhoA0mm = 0;
}

// The backlash of the direct method, both gears thinned by a widened cutter
// or by a reground involute.
inline void directBacklash(GearPairState& s, double jn, bool regrind)
{
    s.design.backlash.jn = jn;
    s.design.backlash.method = BacklashMethod::Direct;
    s.design.backlash.thinned = ThinnedGear::Both;
    s.design.backlash.technology = (regrind) ? ThinningTechnology::Regrinding : ThinningTechnology::WidenedCutter;
    s.results.backlash.noBacklashBase = false;
}

// A tip diameter typed into the main window, and the pair recomputed as
// the window recomputes it.
inline void tipDiameter(GearPairState& s, Gear gear, double da)
{
    s.design.gear(gear).da = da;
    s.design.gear(gear).daGiven = true;
    RecordingReporter r;
    EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(r.messages.empty()) << r.messages.front().text;
}

// Both recomputes share one reporter, which is checked once at the end under the case's name. The
// state is returned even after a failure.
inline GearPairState pairOf(const OutlineCase& c)
{
    GearPairState s;
    applyDefaultPair(s);
    RecordingReporter r;
    EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    c.setup(s);
    EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
    // The main window's apply step: the centre distance shown and drawn.
    if ((s.design.backlash.method == BacklashMethod::Direct)) {
        s.results.mesh.a = s.results.mesh.aw;
        s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    }
    EXPECT_TRUE(r.messages.empty()) << c.name << ": " << r.messages.front().text;
    return s;
}

// Built once on the first call and constant from then on, so references to its cases stay valid
// between calls.
inline const std::vector<OutlineCase>& outlineCases()
{
    static const std::vector<OutlineCase> cases = {
        {"defaultPair", [](GearPairState&) {}},
        {"undercutPinion", [](GearPairState& s) { s.design.gear(Gear::Pinion).z = 8; }},
        {"chamferAndProtuberance",
         [](GearPairState& s) {
             s.design.gear(Gear::Pinion).tool.chamferOn = s.design.gear(Gear::Wheel).tool.chamferOn = true;
             s.design.gear(Gear::Pinion).tool.protuberanceOn = s.design.gear(Gear::Wheel).tool.protuberanceOn = true;
         }},
        {"helicalShifted",
         [](GearPairState& s) {
             s.design.gear(Gear::Pinion).z = 19;
             s.design.gear(Gear::Wheel).z = 61;
             s.design.gear(Gear::Pinion).x = 0.4;
             s.design.gear(Gear::Wheel).x = -0.2;
             setHelix(s, 18);
         }},
        {"directBacklashWidenedCutter", [](GearPairState& s) { directBacklash(s, 0.2, false); }},
        {"directBacklashReground",
         [](GearPairState& s) {
             directBacklash(s, 0.2, true);
             s.design.gear(Gear::Pinion).tool.chamferOn = true;
         }},
        {"internalSharpTip", [](GearPairState& s) { makeInternal(s, -47); }},
        {"internalRoundedTip",
         [](GearPairState& s) {
             makeInternal(s, -47);
             // rof and rhoA0 are factors of the module, while rhoA0mm is the same radius in
             // millimetres, hence the product with mn.
             s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0 = 0.38;
             s.results.cutter.rhoA0mm = 0.38 * s.design.mn;
         }},
        {"internalRoundedTipHelical",
         [](GearPairState& s) {
             makeInternal(s, -61);
             setHelix(s, 15);
             s.design.gear(Gear::Wheel).rof = s.design.cutter.rhoA0 = 0.3;
             s.results.cutter.rhoA0mm = 0.3 * s.design.mn;
         }},
        {"internalSharpTipBacklash",
         [](GearPairState& s) {
             makeInternal(s, -47);
             directBacklash(s, 0.1, false);
         }},
    };
    return cases;
}

inline const OutlineCase& outlineCase(const std::string& name)
{
    for (const OutlineCase& c : outlineCases())
        if (name == c.name)
            return c;
    // An unknown name fails the test, yet the first case is still returned because the caller
    // needs a valid reference.
    ADD_FAILURE() << "no case " << name;
    return outlineCases().front();
}

// Shoelace area [mm^2]: positive for a counter-clockwise polygon.
inline double polygonArea(const std::vector<ProfilePoint>& p)
{
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const ProfilePoint& a = p[i];
        // The modulo joins the last point to the first, so the start need not be repeated. The
        // unit square (0,0), (1,0), (1,1), (0,1) sums to 2 and gives area 1; in reverse order it
        // gives -1. An empty list gives 0.
        const ProfilePoint& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// Includes the closing edge: (0,0), (3,0), (3,4) gives 3 + 4 + 5 = 12.
inline double polygonPerimeter(const std::vector<ProfilePoint>& p)
{
    double length = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        length += std::hypot(p[(i + 1) % p.size()].x - p[i].x, p[(i + 1) % p.size()].y - p[i].y);
    return length;
}

}  // namespace trovana::testing
