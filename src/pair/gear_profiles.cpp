#include "pair/gear_profiles.h"

#include "cutter/wheel_fillet.h"
#include "flank/flank_curves.h"
#include "flank/tooth_profile.h"
#include "model/pair_design.h"

namespace trovana {

void generateToothProfile(
    const PairDesign& design, const PairResults& results, Gear gear, Reporter& reporter, ToothProfile& p)
{
    if (cutByRackTool(design, gear)) {
        generateRackCutTooth(design, results, gear, p);
        return;
    }
    generateInternalInvolute(design, results, p);
    generateWheelFillet(design, results, reporter, p);
}

}  // namespace trovana
