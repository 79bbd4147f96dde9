#pragma once

// The default pair and its internal twin as the geometry tests start them.

#include "model/gear_pair_state.h"

#include <numbers>
#include <string>

namespace trovana::testing {

inline constexpr double kTwentyDegrees = std::numbers::pi / 9;
inline const std::string kBelowCritical = "Sum of Addendum Modification Coefficients x1+x2 is smaller than critical ";
inline const std::string kAboveCritical = "Sum of Addendum Modification Coefficients x1+x2 is greater than critical ";

inline GearPairState defaultPair()
{
    GearPairState s;
    applyDefaultPair(s);
    return s;
}

// The helix angle and the rack flank angle as their fields set them.
inline void setBeta(GearPairState& s, double degrees)
{
    s.design.betaDeg = degrees;
    s.design.beta = degrees * std::numbers::pi / 180;
}

inline void setAlfan(GearPairState& s, double degrees)
{
    s.design.alfanDeg = degrees;
    s.design.alfan = degrees * std::numbers::pi / 180;
}

// z2 = -47 before any recompute. The recompute sets the transverse module
// before the geometry; the shaper cutter of an internal wheel takes its
// reference circle from it, so it is set here.
inline GearPairState internalPair()
{
    GearPairState s = defaultPair();
    s.design.gear(Gear::Wheel).z = -47;
    s.design.gear(Gear::Wheel).da = -188;
    s.design.kind = GearKind::Internal;
    s.results.pair.mt = s.design.mn;
    return s;
}

}  // namespace trovana::testing
