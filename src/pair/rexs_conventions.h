#pragma once

// Where REXS's conventions and the program's own meet, and nowhere else.
//
// A REXS file speaks in magnitudes: a number of teeth, every diameter and
// the centre distance are positive, and an internal wheel is a component
// of its own type (ring_gear). The program gives an internal wheel a
// negative number of teeth, negative diameters and an internal pair a
// negative centre distance. The hand of a helix is the sign of each gear's
// helix angle in the file (right-handed positive, as ISO 21771 counts it):
// opposite on the two gears of an external pair, the same on an internal
// one; the program keeps one angle and the pinion's hand.

#include "model/gear.h"
#include "model/pair_design.h"

#include <optional>
#include <string>
#include <string_view>

namespace trovana {

// The component type of a gear of the pair: "cylindrical_gear", or
// "ring_gear" for the wheel of an internal pair.
const char* rexsGearType(GearKind kind, Gear gear);

// A teeth number, a diameter or a centre distance as the file holds it.
double rexsMagnitude(double programValue);
// The same read back for the gear `gear` of a pair of kind `kind` (or, for
// a centre distance, for the pair): negative for the ring gear and the
// internal pair. The file's sign is not looked at: some writers give a
// ring gear negative diameters.
double programSigned(double fileValue, GearKind kind, Gear gear);
double programCentreDistance(double fileValue, GearKind kind);

// The helix angle of each gear as the file holds it [deg], signed by its hand.
PerGear<double> rexsHelixAngles(double betaDeg, HelixHand pinionHand, GearKind kind);

// The helix angle and the pinion's hand from both gears' signed angles [deg].
// A spur pair (both 0) takes `spurHand`. Refused (none) when the magnitudes
// differ by more than a millionth of a degree, or the hands break the rule
// of the pair: why is in `refusal`.
struct HelixFromRexs {
    double betaDeg = 0;
    HelixHand pinionHand = HelixHand::Right;
};
std::optional<HelixFromRexs> programHelix(
    double pinionDeg, double wheelDeg, GearKind kind, HelixHand spurHand, std::string& refusal);

// The enum literals of the program's own attributes (custom_trovana_...),
// lower snake case as the database writes its own.
const char* rexsName(HelixHand hand);
const char* rexsName(BacklashMethod method);
const char* rexsName(ThinnedGear gear);
const char* rexsName(ThinningTechnology technology);
const char* rexsName(AngleNotation notation);
std::optional<HelixHand> helixHandNamed(std::string_view name);
std::optional<BacklashMethod> backlashMethodNamed(std::string_view name);
std::optional<ThinnedGear> thinnedGearNamed(std::string_view name);
std::optional<ThinningTechnology> thinningTechnologyNamed(std::string_view name);
std::optional<AngleNotation> angleNotationNamed(std::string_view name);

// Degrees to the program's radians, by the same expression as the fields.
constexpr double radiansOf(double degrees) { return degrees * (kPi / 180); }

}  // namespace trovana
