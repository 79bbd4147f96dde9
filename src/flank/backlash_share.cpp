#include "flank/backlash_share.h"

#include <cmath>

namespace trovana {

double backlashShare(const GearPairState& s, Gear gear)
{
    const bool ownShare = gear == Gear::Pinion ? (s.design.backlash.thinned == ThinnedGear::Pinion) : (s.design.backlash.thinned == ThinnedGear::Wheel);
    if ((s.design.backlash.thinned == ThinnedGear::Both))
        return s.design.backlash.jn / 2;
    return ownShare ? s.design.backlash.jn : 0;
}

double backlashHalfAngle(const GearPairState& s, Gear gear, double d)
{
    if (!(s.design.backlash.method == BacklashMethod::Direct))
        return 0;
    // The share's transverse arc on the reference circle is
    // share / (cos alfan cos beta); each flank of the tooth takes half of it.
    return backlashShare(s, gear) / (std::cos(s.design.alfan) * (d / 2) * std::cos(s.design.beta)) / 2;
}

}  // namespace trovana
