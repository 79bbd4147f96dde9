#pragma once

// The limits an internal pair has and an external one has not, as the pair
// is built (its centre distance a and working pressure angle alfawtActual):
// - involute interference of the wheel's tip: the internal wheel's tip form
//   circle must stay outside the pinion's base tangency point T1, where the
//   pinion's involute ends on the line of action;
// - tip (trochoid) interference as the pinion leaves the mesh (DIN 3993,
//   Dudley): where the two tip circles cross, the pinion's tip corner must
//   pass the wheel's, G_s >= 0.
//
// Diameters of the internal wheel as magnitudes, in millimetres.

#include "model/pair_design.h"
#include "model/pair_results.h"

#include <optional>

namespace trovana {

struct WheelTipAtT1 {
    double tipForm = 0;  // |dFa2| [mm]
    double limit = 0;    // the wheel's circle through T1, 2 sqrt(rb2^2 + (|a| sin alfawt)^2) [mm]
};
WheelTipAtT1 wheelTipAtT1(const PairResults& results);

// G_s = z1 (inv alfaa1 + delta1) - |z2| (inv alfaa2 + delta2) + (|z2| - z1)
// inv alfawt, delta1 and delta2 the angles at the pinion's and the wheel's
// centre from the line of centres to where the tip circles cross. Nothing
// where the tip circles do not cross or a tip lies inside its base circle.
std::optional<double> tipInterferenceGs(const PairDesign& design, const PairResults& results);

}  // namespace trovana
