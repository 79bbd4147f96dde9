#pragma once

namespace trovana {

struct GearPairState;

// Transverse contact ratio epsilonAlfa, from the root and tip form
// diameters; 0 when the pair does not mesh.
void computeContactRatio(GearPairState& s);

}  // namespace trovana
