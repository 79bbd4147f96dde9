#include "pair/gear_profiles.h"

#include "cutter/wheel_fillet.h"
#include "flank/tooth_profile.h"
#include "model/gear_pair_state.h"

namespace trovana {

void generatePinionProfile(GearPairState& s, Reporter&, ToothProfile& p)
{
    generateRackCutTooth(s, p, Gear::Pinion);
}

void generateWheelProfile(GearPairState& s, Reporter& reporter, ToothProfile& p)
{
    if (s.design.kind == GearKind::Internal) {
        generateInternalInvolute(s, p);
        generateWheelFillet(s, reporter, p);
        return;
    }
    generateRackCutTooth(s, p, Gear::Wheel);
}

}  // namespace trovana
