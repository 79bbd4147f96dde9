#include "pair/mesh_position.h"

#include "pair/backlash.h"

#include <cmath>

namespace trovana {

BacklashOffsets backlashOffsets(
    const PairDesign& design, const PerGear<GearResult>& gears, PerGear<double>& backlashAngle)
{
    BacklashOffsets offsets;
    const BacklashDesign& backlash = design.backlash;
    if (!(backlash.jn > kVisibleBacklash))
        return offsets;
    backlashAngle = thinningAngles(design, gears);

    // The backlash goes to the side the starting position names: all to the
    // wheel (position 0), all to the pinion (1), or where the thinning is.
    const double k = std::cos(design.alfan) * std::cos(design.beta);
    const auto takingAll = [&](Gear g) {
        if (thinnedAlone(backlash, mate(g)))
            return backlash.jn / (k * gears[g].d / 2) / 2;  // g is not thinned: its angle is 0
        if (thinnedAlone(backlash, g))
            return backlashAngle[g] / 4;
        return backlashAngle[g] / 2;
    };
    switch (design.start.teethPosition) {
    case 0:
        offsets.wheel = takingAll(Gear::Wheel);
        break;
    case 1:
        offsets.pinion = takingAll(Gear::Pinion);
        break;
    default:
        // The direct method turns each gear by a quarter of its thinning
        // (a gear not thinned has none); the other methods turn the wheel.
        if (backlash.method == BacklashMethod::Direct) {
            for (Gear g : kBothGears)
                offsets[g] = backlashAngle[g] / 4;
        } else {
            offsets.wheel = backlashAngle[Gear::Wheel] / 2;
        }
        break;
    }
    if (design.internal())
        offsets.wheel = -offsets.wheel;
    return offsets;
}

}  // namespace trovana
