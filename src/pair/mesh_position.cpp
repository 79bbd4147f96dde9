#include "pair/mesh_position.h"

#include "model/gear_pair_state.h"
#include "pair/backlash.h"

#include <cmath>

namespace trovana {

BacklashOffsets backlashOffsets(GearPairState& s)
{
    BacklashOffsets offsets;
    if (!(s.jn > kVisibleBacklash))
        return offsets;
    computeThinning(s);

    // The backlash goes to the side the starting position names: all to the
    // wheel (position 0), all to the pinion (1), or where the thinning is.
    const bool direct = s.backlashDirect;
    const double angle1 = s.backlashAngle1;
    const double angle2 = s.backlashAngle2;
    const double k = std::cos(s.alfan) * std::cos(s.beta);
    switch (s.teethPosition) {
    case 0:
        if (direct && s.weakenPinion)
            offsets.wheel = s.jn / (k * s.d2 / 2) / 2;  // the wheel is not thinned: its angle is 0
        else if (direct && s.weakenWheel)
            offsets.wheel = angle2 / 4;
        else
            offsets.wheel = angle2 / 2;
        break;
    case 1:
        if (direct && s.weakenWheel)
            offsets.pinion = s.jn / (k * s.d1 / 2) / 2;  // the pinion is not thinned
        else if (direct && s.weakenPinion)
            offsets.pinion = angle1 / 4;
        else
            offsets.pinion = angle1 / 2;
        break;
    default:
        if (direct && s.weakenPinion) {
            offsets.pinion = angle1 / 4;
        } else if (direct && s.weakenWheel) {
            offsets.wheel = angle2 / 4;
        } else if (direct) {
            offsets.pinion = angle1 / 4;
            offsets.wheel = angle2 / 4;
        } else {
            offsets.wheel = angle2 / 2;
        }
        break;
    }
    if (s.gearKind == 2)
        offsets.wheel = -offsets.wheel;
    return offsets;
}

}  // namespace trovana
