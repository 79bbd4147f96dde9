#include "flank/backlash_share.h"

#include "model/pair_design.h"

#include <cmath>

namespace trovana {

double backlashShare(const BacklashDesign& backlash, Gear gear)
{
    if (backlash.thinned == ThinnedGear::Both)
        return backlash.jn / 2;
    const ThinnedGear own = gear == Gear::Pinion ? ThinnedGear::Pinion : ThinnedGear::Wheel;
    return backlash.thinned == own ? backlash.jn : 0;
}

double backlashHalfAngle(const PairDesign& design, Gear gear, double d)
{
    if (design.backlash.method != BacklashMethod::Direct)
        return 0;
    // The share's transverse arc on the reference circle is
    // share / (cos alfan cos beta); each flank of the tooth takes half of it.
    return backlashShare(design.backlash, gear) / (std::cos(design.alfan) * (d / 2) * std::cos(design.beta)) / 2;
}

}  // namespace trovana
