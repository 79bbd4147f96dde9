#pragma once

// What the program owns of a gear pair for the whole run: the design the
// user gives, the results derived from it, the pair's turn in mesh and
// what the picture keeps between paints. One instance lives as long as the
// windows; a user action that faults puts the whole of it back.

#include "model/gear.h"
#include "model/pair_design.h"
#include "model/pair_results.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace trovana {

// The pair's position in mesh, turned by the keys L and R and set by the
// starting position; and what the zone of contact keeps between paints.
struct PairView {
    double pinionPosition = 1.5;  // rotational position of the pinion in pinion pitches
    bool turnedSinceStart = false;  // turned since the starting position was set
    bool turnedLeft = true;         // the last turn was by L
    bool zoneStepPending = false;   // a turn waits to be followed by the zone of contact
    double contactLineOffset = 0;   // distance from A to the main contact line [mm]

    bool operator==(const PairView&) const = default;
};

struct GearPairState {
    PairDesign design;
    PairResults results;
    PairView view;

    // Part by part; a NaN anywhere makes a state unequal to itself.
    bool operator==(const GearPairState&) const = default;
};

// The pair z1 = -z2: an internal wheel with as many teeth as the pinion,
// whose mesh has formulas of its own (working pressure angle pi/2, working
// pitch circles at infinity). Recognised to a billionth of the teeth, where
// the general formulas have lost their accuracy and the own formulas are
// exact to a billionth of the module.
inline bool degeneratePair(const PairDesign& d)
{
    return std::abs(d.gear(Gear::Pinion).z + d.gear(Gear::Wheel).z) <= 1e-9 * std::abs(d.gear(Gear::Pinion).z);
}
inline bool degeneratePair(const GearPairState& s)
{
    return degeneratePair(s.design);
}

// Puts the inputs of the pair, the values derived from them, the mesh
// results and the shared flags back to the default pair (z1 = 25, z2 = 47,
// mn = 4, alfan = 20 deg, ...), the shaper cutter to z0 = 35, x0 = 0, and
// the pair to not turned by L and R, the zone of contact to hidden with a
// face width of 40 mm and a right-handed pinion.
// Tool, chamfer and picture settings are left alone.
void applyDefaultPair(GearPairState& s);

}  // namespace trovana
