#pragma once

// Where the teeth of the two gears stand in mesh when a backlash is made:
// the offsets that turn the pinion back and the wheel forward so that the
// backlash shows on the side the starting position names.

namespace trovana {

struct GearPairState;

// Below this normal backlash [mm] the teeth stand without offsets.
inline constexpr double kVisibleBacklash = 1e-9;

// Angles [rad] by which the pinion's teeth are turned back (P) and the
// wheel's forward (W) so that the backlash shows where the starting position
// puts it.
struct BacklashOffsets {
    double pinion = 0;
    double wheel = 0;
};

// The offsets for the method and starting position in force; runs
// computeThinning first (it writes backlashAngle1, backlashAngle2) when jn
// exceeds kVisibleBacklash. The internal wheel's offset is negated.
BacklashOffsets backlashOffsets(GearPairState& s);

}  // namespace trovana
