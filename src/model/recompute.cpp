/*
 * Derives the transverse module and pitches, then runs computePairGeometry for the rest; alfat
 * comes first because pbt needs its cosine.
 */
#include "model/recompute.h"

#include "model/gear_pair_state.h"
#include "model/mesh.h"

#include <cmath>
#include <numbers>

namespace trovana {

void recomputePair(GearPairState& s, Reporter& reporter)
{
    s.alfat = std::atan(std::tan(s.alfan) / std::cos(s.beta));
    s.mt = s.mn / std::cos(s.beta);
    s.pt = std::numbers::pi * s.mt;
    s.pbt = std::cos(s.alfat) * s.pt;
    computePairGeometry(s, reporter);
}

}  // namespace trovana
