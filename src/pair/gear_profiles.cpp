#include "pair/gear_profiles.h"

#include "cutter/wheel_fillet.h"
#include "flank/flank_curves.h"
#include "flank/tooth_profile.h"
#include "model/pair_design.h"
#include "pair/generated_flank.h"

#include <cmath>

namespace trovana {

namespace {

// The internal wheel's point sets where its tip circle cuts the fillet,
// outside the start of the involute: the involute and the fillet points
// within the tip circle shrink onto the corner.
void cutInternalTip(const PairDesign& design, const ToothTip& tip, ToothProfile& p)
{
    const std::size_t involutePoints = segmentPointCount(design.drawing.involutePoints, p.involute.capacity);
    const std::size_t filletPoints = segmentPointCount(design.drawing.filletPoints, p.fillet.capacity);
    // The generated flank of the point sets may face -x, the flank's corner
    // lies at x >= 0.
    const ProfilePoint middle = p.involute.point(involutePoints / 2);
    const ProfilePoint corner{middle.x < 0 ? -tip.corner.x : tip.corner.x, tip.corner.y};
    for (std::size_t k = 0; k < involutePoints; ++k)
        p.involute.setPoint(k, corner.x, corner.y);
    bool reached = false;
    for (std::size_t k = 0; k < filletPoints; ++k) {
        const ProfilePoint f = p.fillet.point(k);
        reached = reached || std::hypot(f.x, f.y) < tip.tipRadius;
        if (reached)
            p.fillet.setPoint(k, corner.x, corner.y);
    }
}

}  // namespace

void generateToothProfile(
    const PairDesign& design, const PairResults& results, Gear gear, Reporter& reporter, ToothProfile& p)
{
    if (cutByRackTool(design, gear)) {
        const ToothTip tip = toothTip(design, results, gear, FlankThinning::None);
        if (tip.belowInvolute()) {
            const LowTipFlank flank = tip.curve == OutlineCurve::Fillet ? LowTipFlank::Fillet
                                                                        : LowTipFlank::ProtuberanceInvolute;
            generateRackCutToothWithLowTip(design, results, gear, {flank, tip.corner}, p);
        } else {
            generateRackCutTooth(design, results, gear, p);
        }
        return;
    }
    generateInternalInvolute(design, results, p);
    generateWheelFillet(design, results, reporter, p);
    const ToothTip tip = toothTip(design, results, gear, FlankThinning::AsDesigned);
    if (tip.belowInvolute())
        cutInternalTip(design, tip, p);
}

}  // namespace trovana
