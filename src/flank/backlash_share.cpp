#include "flank/backlash_share.h"

#include <cmath>

namespace trovana {

double backlashShare(const GearPairState& s, Gear gear)
{
    const bool ownShare = gear == Gear::Pinion ? s.weakenPinion : s.weakenWheel;
    if (s.weakenBoth)
        return s.jn / 2;
    return ownShare ? s.jn : 0;
}

double backlashHalfAngle(const GearPairState& s, Gear gear, double d)
{
    if (!s.backlashDirect)
        return 0;
    // The share's transverse arc on the reference circle is
    // share / (cos alfan cos beta); each flank of the tooth takes half of it.
    return backlashShare(s, gear) / (std::cos(s.alfan) * (d / 2) * std::cos(s.beta)) / 2;
}

}  // namespace trovana
