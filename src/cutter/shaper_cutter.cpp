#include "cutter/shaper_cutter.h"

#include "model/gear_pair_state.h"
#include "model/reporter.h"

namespace trovana {

// Seam for the shaper cutter of an internal wheel; filled in with the cutter.
void computeCutterBasics(GearPairState&, Reporter&) {}

}  // namespace trovana
