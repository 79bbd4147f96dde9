#include "model/tip_diameters.h"

#include "model/pair_design.h"
#include "model/pair_results.h"

namespace trovana {

void computeTipDiameters(PairDesign& design, const PairResults& results)
{
    // The tips are placed so that each leaves its clearance factor times mn
    // to the root of the mating gear at the zero-backlash centre distance.
    const double aw = results.mesh.aw;
    // The extra addendum modification widens both tips (formed only once
    // aw is known).
    const auto extra = [&] {
        return design.backlash.method == BacklashMethod::ExtraAmc
            ? (design.backlash.xsumBacklash - results.backlash.xsumNoBacklash) * design.mn
            : 0;
    };
    for (Gear g : kBothGears) {
        GearDesign& gear = design.gear(g);
        if (gear.daGiven)
            continue;
        const double mateRoot = results.gear(mate(g)).df;
        if (aw == 0)
            gear.da = 2 * (results.pair.ad - gear.c * design.mn) - mateRoot;
        else
            gear.da = 2 * ((aw - gear.c * design.mn) + extra()) - mateRoot;
    }
}

}  // namespace trovana
