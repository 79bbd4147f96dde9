#include "model/tip_diameters.h"

#include "model/gear_pair_state.h"

namespace trovana {

void computeTipDiameters(GearPairState& s)
{
    // The tips are placed so that each leaves its clearance factor times mn
    // to the root of the mating gear at the zero-backlash centre distance.
    if (s.aw == 0) {
        if (!s.da1Given)
            s.da1 = 2 * (s.ad - s.c1 * s.mn) - s.df2;
        if (!s.da2Given)
            s.da2 = 2 * (s.ad - s.c2 * s.mn) - s.df1;
    } else {
        const double extra = s.backlashExtraAmc ? (s.xsumBacklash - s.xsumNoBacklash) * s.mn : 0;
        if (!s.da1Given)
            s.da1 = 2 * ((s.aw - s.c1 * s.mn) + extra) - s.df2;
        if (!s.da2Given)
            s.da2 = 2 * ((s.aw - s.c2 * s.mn) + extra) - s.df1;
    }
}

}  // namespace trovana
