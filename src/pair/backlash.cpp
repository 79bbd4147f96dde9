#include "pair/backlash.h"

#include "model/gear_pair_state.h"

#include <cmath>

namespace trovana {

void computeThinning(GearPairState& s)
{
    // A normal backlash jn is the arc jn / (cos alfan cos beta) on the
    // reference circle in the transverse section; as an angle of the gear it
    // is that arc over the reference radius.
    const double k = std::cos(s.alfan) * std::cos(s.beta);
    const double angle1 = s.jn / (k * s.d1 / 2);
    const double angle2 = s.jn / (k * s.d2 / 2);
    if (s.backlashDirect && s.weakenPinion) {
        s.backlashAngle1 = 2 * angle1;
        s.backlashAngle2 = 0;
    } else if (s.backlashDirect && s.weakenWheel) {
        s.backlashAngle1 = 0;
        s.backlashAngle2 = 2 * angle2;
    } else {
        s.backlashAngle1 = angle1;
        s.backlashAngle2 = angle2;
    }
}

}  // namespace trovana
