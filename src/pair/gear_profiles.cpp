#include "pair/gear_profiles.h"

#include "cutter/wheel_fillet.h"
#include "flank/tooth_profile.h"
#include "model/pair_design.h"

namespace trovana {

void generateToothProfile(
    const PairDesign& design, const PairResults& results, Gear gear, Reporter& reporter, ToothProfile& p)
{
    // An internal wheel is cut by the shaper cutter, every other gear by its rack tool.
    if (gear == Gear::Wheel && design.internal()) {
        generateInternalInvolute(design, results, p);
        generateWheelFillet(design, results, reporter, p);
        return;
    }
    generateRackCutTooth(design, results, gear, p);
}

}  // namespace trovana
