#pragma once

// Where the teeth of the two gears stand in mesh when a backlash is made:
// the offsets that turn the pinion back and the wheel forward so that the
// backlash shows on the side the starting position names.

#include "model/gear.h"
#include "model/pair_design.h"
#include "model/pair_results.h"

namespace trovana {

// Below this normal backlash [mm] the teeth stand without offsets.
inline constexpr double kVisibleBacklash = 1e-9;

// Angles [rad] by which the pinion's teeth are turned back and the wheel's
// forward so that the backlash shows where the starting position puts it.
using BacklashOffsets = PerGear<double>;

// The offsets for the method and starting position in force. When jn
// exceeds kVisibleBacklash, first brings `backlashAngle` (the thinning
// angles of the backlash record) up to date with thinningAngles; writes
// nothing otherwise. The internal wheel's offset is negated.
BacklashOffsets backlashOffsets(
    const PairDesign& design, const PerGear<GearResult>& gears, PerGear<double>& backlashAngle);

}  // namespace trovana
