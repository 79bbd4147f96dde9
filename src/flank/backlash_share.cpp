#include "flank/backlash_share.h"

#include "model/pair_design.h"

#include <cmath>

namespace trovana {

double backlashShare(const BacklashDesign& backlash, Gear gear)
{
    switch (backlash.thinned) {
    case ThinnedGear::Both:
        return backlash.jn / 2;
    case ThinnedGear::Pinion:
        return gear == Gear::Pinion ? backlash.jn : 0;
    case ThinnedGear::Wheel:
        return gear == Gear::Wheel ? backlash.jn : 0;
    }
    return 0;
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
