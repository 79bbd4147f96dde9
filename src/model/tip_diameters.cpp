#include "model/tip_diameters.h"

#include "model/gear_pair_state.h"

namespace trovana {

void computeTipDiameters(GearPairState& s)
{
    // The tips are placed so that each leaves its clearance factor times mn
    // to the root of the mating gear at the zero-backlash centre distance.
    if (s.results.mesh.aw == 0) {
        if (!s.design.gear(Gear::Pinion).daGiven)
            s.design.gear(Gear::Pinion).da = 2 * (s.results.pair.ad - s.design.gear(Gear::Pinion).c * s.design.mn) - s.results.gear(Gear::Wheel).df;
        if (!s.design.gear(Gear::Wheel).daGiven)
            s.design.gear(Gear::Wheel).da = 2 * (s.results.pair.ad - s.design.gear(Gear::Wheel).c * s.design.mn) - s.results.gear(Gear::Pinion).df;
    } else {
        const double extra = (s.design.backlash.method == BacklashMethod::ExtraAmc) ? (s.results.backlash.xsumBacklash - s.results.backlash.xsumNoBacklash) * s.design.mn : 0;
        if (!s.design.gear(Gear::Pinion).daGiven)
            s.design.gear(Gear::Pinion).da = 2 * ((s.results.mesh.aw - s.design.gear(Gear::Pinion).c * s.design.mn) + extra) - s.results.gear(Gear::Wheel).df;
        if (!s.design.gear(Gear::Wheel).daGiven)
            s.design.gear(Gear::Wheel).da = 2 * ((s.results.mesh.aw - s.design.gear(Gear::Wheel).c * s.design.mn) + extra) - s.results.gear(Gear::Pinion).df;
    }
}

}  // namespace trovana
