/*
 * A table of named setups supplies gear pairs, and two helpers measure closed point lists. A test
 * takes a case by iterating the table or by name, and pairOf turns it into a finished state. The
 * setups are stored as functions and run only inside pairOf, between its two recomputes, so they
 * change inputs and leave derived values to the second pass.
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

struct OutlineCase {
    const char* name;
    std::function<void(GearPairState&)> setup;
};

inline void setHelix(GearPairState& s, double degrees)
{
    s.betaDeg = degrees;
    s.beta = degrees * kPi / 180;
}

// Clears the tip rounding as well, so a case that wants a rounded tip must set its radii after
// this call.
inline void makeInternal(GearPairState& s, double z2)
{
    s.z2 = z2;
    s.gearKind = 2;
    s.rof2 = 0;
    s.rhoA0 = 0;
    s.rhoA0mm = 0;
}

// The backlash of the direct method, both gears thinned by a widened cutter
// or by a reground involute.
inline void directBacklash(GearPairState& s, double jn, bool regrind)
{
    s.jn = jn;
    s.backlashDirect = true;
    s.weakenBoth = true;
    s.regrindInvolute = regrind;
    s.noBacklashBase = false;
}

inline GearPairState pairOf(const OutlineCase& c)
{
    GearPairState s;
    applyDefaultPair(s);
    RecordingReporter r;
    EXPECT_NO_FP_FAULT(recomputePair(s, r));
    c.setup(s);
    EXPECT_NO_FP_FAULT(recomputePair(s, r));
    // The main window's apply step: the centre distance shown and drawn.
    if (s.backlashDirect) {
        // Has to follow the second recompute: copied earlier, both values would date from before
        // the case's inputs.
        s.a = s.aw;
        s.alfawtActual = s.alfawt;
    }
    // One reporter collects from both recomputes, so a message from either fails the case. The
    // streamed text is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(r.messages.empty()) << c.name << ": " << r.messages.front().text;
    return s;
}

inline const std::vector<OutlineCase>& outlineCases()
{
    // Built once, on the first call, and kept until the program ends, so references to its cases
    // stay valid.
    static const std::vector<OutlineCase> cases = {
        {"defaultPair", [](GearPairState&) {}},
        {"undercutPinion", [](GearPairState& s) { s.z1 = 8; }},
        {"chamferAndProtuberance",
         [](GearPairState& s) {
             s.chamferOn1 = s.chamferOn2 = true;
             s.protuberanceOn1 = s.protuberanceOn2 = true;
         }},
        {"helicalShifted",
         [](GearPairState& s) {
             s.z1 = 19;
             s.z2 = 61;
             s.x1 = 0.4;
             s.x2 = -0.2;
             setHelix(s, 18);
         }},
        {"directBacklashWidenedCutter", [](GearPairState& s) { directBacklash(s, 0.2, false); }},
        {"directBacklashReground",
         [](GearPairState& s) {
             directBacklash(s, 0.2, true);
             s.chamferOn1 = true;
         }},
        {"internalSharpTip", [](GearPairState& s) { makeInternal(s, -47); }},
        {"internalRoundedTip",
         [](GearPairState& s) {
             makeInternal(s, -47);
             s.rof2 = s.rhoA0 = 0.38;
             s.rhoA0mm = 0.38 * s.mn;
         }},
        {"internalRoundedTipHelical",
         [](GearPairState& s) {
             makeInternal(s, -61);
             setHelix(s, 15);
             s.rof2 = s.rhoA0 = 0.3;
             s.rhoA0mm = 0.3 * s.mn;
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
    // Records a non-fatal failure; the test then carries on with the first case, as a reference
    // must be returned.
    ADD_FAILURE() << "no case " << name;
    return outlineCases().front();
}

// Shoelace area [mm^2]: positive for a counter-clockwise polygon.
inline double polygonArea(const std::vector<ProfilePoint>& p)
{
    // The modulo joins the last point to the first, so the start need not be repeated. The unit
    // square (0,0), (1,0), (1,1), (0,1) sums 0 + 1 + 1 + 0 = 2, giving area 1. An empty list gives
    // 0.
    double twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const ProfilePoint& a = p[i];
        const ProfilePoint& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

inline double polygonPerimeter(const std::vector<ProfilePoint>& p)
{
    // Counts the closing edge too: two points 3 mm apart give 6.
    double length = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        length += std::hypot(p[(i + 1) % p.size()].x - p[i].x, p[(i + 1) % p.size()].y - p[i].y);
    return length;
}

}  // namespace trovana::testing
