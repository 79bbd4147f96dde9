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
    s.design.gear(Gear::Wheel).z = z2;
    s.design.kind = z2 < 0 ? GearKind::Internal : GearKind::External;
    if (z2 < 0) {
        s.design.gear(Gear::Wheel).rof = 0;
        s.design.cutter.z0 = std::min(s.design.cutter.z0, std::fabs(z2) - 1);
    }
    RecordingReporter reporter;
    const fp::Fault fault = fp::runGuarded([&] {
        recomputePair(s.design, s.results, reporter);
        computeContactRatio(s.design, s.results);
    });
    if (fault != fp::Fault::None || !reporter.messages.empty())
        qFatal("the pair did not recompute cleanly");
    s.results.mesh.a = s.results.mesh.aw;
    s.results.mesh.alfawtActual = s.results.mesh.alfawt;
    return s;
}

}  // namespace trovana::testing
