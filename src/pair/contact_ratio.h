#pragma once

#include "model/pair_design.h"
#include "model/pair_results.h"

namespace trovana {

// The transverse contact ratio mesh.epsilonAlfa of the pair as built (a,
// alfawtActual), from the root and tip form diameters; 0 when the pair does
// not mesh. First writes the pressure angle alfaFf at the root form circle
// of each gear; writes nothing else.
void computeContactRatio(const PairDesign& design, PairResults& results);

}  // namespace trovana
