#include "pair/gear_profiles.h"

#include "cutter/wheel_fillet.h"
#include "flank/tooth_profile.h"
#include "model/gear_pair_state.h"
#include "model/tooth_points.h"

namespace trovana {

void generatePinionProfile(GearPairState& s, Reporter&, ToothProfile& p)
{
    if (s.protuberanceOn1 && s.protuberanceInvolute1)
        generateProtuberanceInvolute1(s, p);
    generateInvolute1(s, p);
    if (s.chamferOn1 && !s.chamferBeyondTip1)
        generateChamfer1(s, p);
    if (s.protuberanceOn1)
        generateProtuberanceFillet1(s, p);
    else
        generateFillet1(s, p);
}

void generateWheelProfile(GearPairState& s, Reporter& reporter, ToothProfile& p)
{
    if (s.gearKind == 2) {
        generateInternalInvolute(s, p);
        generateWheelFillet(s, reporter, p);
        return;
    }
    if (s.protuberanceOn2 && s.protuberanceInvolute2)
        generateProtuberanceInvolute2(s, p);
    generateInvolute2(s, p);
    if (s.chamferOn2 && !s.chamferBeyondTip2)
        generateChamfer2(s, p);
    if (s.protuberanceOn2)
        generateProtuberanceFillet2(s, p);
    else
        generateFillet2(s, p);
}

}  // namespace trovana
