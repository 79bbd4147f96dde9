#include "pair/mesh_position.h"

#include "model/gear_pair_state.h"
#include "pair/backlash.h"

#include <cmath>

namespace trovana {

BacklashOffsets backlashOffsets(GearPairState& s)
{
    BacklashOffsets offsets;
    if (!(s.design.backlash.jn > kVisibleBacklash))
        return offsets;
    computeThinning(s);

    // The backlash goes to the side the starting position names: all to the
    // wheel (position 0), all to the pinion (1), or where the thinning is.
    const bool direct = (s.design.backlash.method == BacklashMethod::Direct);
    const double angle1 = s.results.backlash.backlashAngle[Gear::Pinion];
    const double angle2 = s.results.backlash.backlashAngle[Gear::Wheel];
    const double k = std::cos(s.design.alfan) * std::cos(s.design.beta);
    switch (s.design.start.teethPosition) {
    case 0:
        if (direct && (s.design.backlash.thinned == ThinnedGear::Pinion))
            offsets.wheel = s.design.backlash.jn / (k * s.results.gear(Gear::Wheel).d / 2) / 2;  // the wheel is not thinned: its angle is 0
        else if (direct && (s.design.backlash.thinned == ThinnedGear::Wheel))
            offsets.wheel = angle2 / 4;
        else
            offsets.wheel = angle2 / 2;
        break;
    case 1:
        if (direct && (s.design.backlash.thinned == ThinnedGear::Wheel))
            offsets.pinion = s.design.backlash.jn / (k * s.results.gear(Gear::Pinion).d / 2) / 2;  // the pinion is not thinned
        else if (direct && (s.design.backlash.thinned == ThinnedGear::Pinion))
            offsets.pinion = angle1 / 4;
        else
            offsets.pinion = angle1 / 2;
        break;
    default:
        if (direct && (s.design.backlash.thinned == ThinnedGear::Pinion)) {
            offsets.pinion = angle1 / 4;
        } else if (direct && (s.design.backlash.thinned == ThinnedGear::Wheel)) {
            offsets.wheel = angle2 / 4;
        } else if (direct) {
            offsets.pinion = angle1 / 4;
            offsets.wheel = angle2 / 4;
        } else {
            offsets.wheel = angle2 / 2;
        }
        break;
    }
    if (s.design.kind == GearKind::Internal)
        offsets.wheel = -offsets.wheel;
    return offsets;
}

}  // namespace trovana
