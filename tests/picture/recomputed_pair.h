#pragma once

// The default pair (z1 = 25, z2 = 47, or an internal wheel with z2 < 0)
// brought up to date as the main window does after an accepted input: the
// recompute, the contact ratio and the pair as built taken from the mesh.

#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "pair/contact_ratio.h"
#include "pair/recompute.h"
#include "support/recording_reporter.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace trovana::testing {

inline GearPairState recomputedPair(double z2 = 47)
{
    GearPairState s;
    applyDefaultPair(s);
    s.z2 = z2;
    s.gearKind = z2 < 0 ? 2 : 1;
    if (z2 < 0) {
        s.rof2 = 0;
        s.z0 = std::min(s.z0, std::fabs(z2) - 1);
    }
    RecordingReporter reporter;
    const fp::Fault fault = fp::runGuarded([&] {
        recomputePair(s, reporter);
        computeContactRatio(s);
    });
    if (fault != fp::Fault::None || !reporter.messages.empty())
        qFatal("the pair did not recompute cleanly");
    s.a = s.aw;
    s.alfawtActual = s.alfawt;
    return s;
}

}  // namespace trovana::testing
