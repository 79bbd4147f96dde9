#pragma once

namespace trovana {

struct PairDesign;
struct PairResults;

// Corrects the design: da1 and da2, those not typed by the user, from the
// clearance condition: each tip leaves its clearance factor times mn to the
// root of the mating gear at aw (ad while aw is 0), widened under the
// extra-AMC backlash. Reads the root diameters, ad and aw of `results`.
void computeTipDiameters(PairDesign& design, const PairResults& results);

}  // namespace trovana
