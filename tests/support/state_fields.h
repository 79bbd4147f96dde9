#pragma once

// The parts of GearPairState by name, for tests that report where two
// states disagree.

#include "model/gear_pair_state.h"

#include <string>

namespace trovana::testing {

// The names of the records in which a and b differ (a NaN differs from
// itself), separated by blanks.
inline std::string differingFields(const GearPairState& a, const GearPairState& b)
{
    std::string names;
    const auto compare = [&names](const char* name, bool same) {
        if (!same)
            names += std::string(names.empty() ? "" : " ") + name;
    };
    const PairDesign& da = a.design;
    const PairDesign& db = b.design;
    compare("design.pinion", da.gear(Gear::Pinion) == db.gear(Gear::Pinion));
    compare("design.wheel", da.gear(Gear::Wheel) == db.gear(Gear::Wheel));
    compare("design.kind", da.kind == db.kind);
    compare("design.mn", da.mn == db.mn);
    compare("design.angles", da.betaDeg == db.betaDeg && da.alfanDeg == db.alfanDeg && da.beta == db.beta
                                 && da.alfan == db.alfan);
    compare("design.zone", da.faceWidth == db.faceWidth && da.pinionHand == db.pinionHand);
    compare("design.backlash", da.backlash == db.backlash);
    compare("design.cutter", da.cutter == db.cutter);
    compare("design.start", da.start == db.start);
    compare("design.drawing", da.drawing == db.drawing);
    compare("results.pair", a.results.pair == b.results.pair);
    compare("results.mesh", a.results.mesh == b.results.mesh);
    compare("results.pinion", a.results.gear(Gear::Pinion) == b.results.gear(Gear::Pinion));
    compare("results.wheel", a.results.gear(Gear::Wheel) == b.results.gear(Gear::Wheel));
    compare("results.cutter", a.results.cutter == b.results.cutter);
    compare("results.backlash", a.results.backlash == b.results.backlash);
    compare("results.path", a.results.path == b.results.path);
    compare("view", a.view == b.view);
    return names;
}

}  // namespace trovana::testing
