/*
 * Converts between the signed numbers of the program and the magnitudes, signed helix angles and
 * enum literals of the file. Each direction has its own functions: the rexs... ones write, the
 * program... and ...Named ones read. Writing drops signs and reading restores them from the kind
 * of pair, so the kind must be known before any number is read back. Enum names go both ways
 * through one table per enum, which keeps what is written readable. The functions share no
 * changing state; only a refused helix leaves a message, in the caller's string.
 */
#include "pair/rexs_conventions.h"

#include <array>
#include <cmath>
#include <utility>

namespace trovana {

namespace {

// Equal helix angles on both gears, in degrees: the file's two numbers are
// one angle written twice.
constexpr double kHelixAgreement = 1e-6;

// The match is exact, including case. An unknown name gives none, so the caller decides between a
// default and an error.
template <class Enum, std::size_t N>
std::optional<Enum> named(const std::array<std::pair<Enum, const char*>, N>& names, std::string_view name)
{
    for (const auto& [value, text] : names)
        if (name == text)
            return value;
    return std::nullopt;
}

// A value without a row gets the name of the first row, so a new enumerator needs its row in the
// table or it is written under another's name.
template <class Enum, std::size_t N>
const char* nameOf(const std::array<std::pair<Enum, const char*>, N>& names, Enum value)
{
    for (const auto& [v, text] : names)
        if (v == value)
            return text;
    return names.front().second;
}

constexpr std::array<std::pair<HelixHand, const char*>, 2> kHands{{{HelixHand::Right, "right"}, {HelixHand::Left, "left"}}};
constexpr std::array<std::pair<BacklashMethod, const char*>, 3> kMethods{{
    {BacklashMethod::Direct, "direct"},
    {BacklashMethod::ExtraAmc, "extra_amc"},
    {BacklashMethod::Shift, "shift"},
}};
constexpr std::array<std::pair<ThinnedGear, const char*>, 3> kThinned{{
    {ThinnedGear::Both, "both"},
    {ThinnedGear::Pinion, "pinion"},
    {ThinnedGear::Wheel, "wheel"},
}};
constexpr std::array<std::pair<ThinningTechnology, const char*>, 2> kTechnologies{{
    {ThinningTechnology::WidenedCutter, "widened_cutter"},
    {ThinningTechnology::Regrinding, "regrinding"},
}};
constexpr std::array<std::pair<AngleNotation, const char*>, 2> kNotations{{
    {AngleNotation::Decimal, "decimal"},
    {AngleNotation::Dms, "dms"},
}};

// +1 for a right-handed helix, -1 for a left-handed one.
double handSign(HelixHand hand) { return hand == HelixHand::Right ? 1 : -1; }

}  // namespace

const char* rexsGearType(GearKind kind, Gear gear)
{
    return kind == GearKind::Internal && gear == Gear::Wheel ? "ring_gear" : "cylindrical_gear";
}

double rexsMagnitude(double programValue) { return std::abs(programValue); }

// The sign is dropped before it is set, so 80 and -80 both become -80 for the ring gear, while the
// pinion of the same internal pair stays positive.
double programSigned(double fileValue, GearKind kind, Gear gear)
{
    const double magnitude = std::abs(fileValue);
    return kind == GearKind::Internal && gear == Gear::Wheel ? -magnitude : magnitude;
}

double programCentreDistance(double fileValue, GearKind kind)
{
    const double magnitude = std::abs(fileValue);
    return kind == GearKind::Internal ? -magnitude : magnitude;
}

PerGear<double> rexsHelixAngles(double betaDeg, HelixHand pinionHand, GearKind kind)
{
    // 0 + 0.0 makes a spur gear's -0 a plain 0.
    const double pinion = handSign(pinionHand) * betaDeg + 0.0;
    // Negating a spur pinion's 0 gives -0 again, hence the second sum. With 20 degrees and a
    // left-handed pinion, an external pair gets -20 and 20, an internal one -20 and -20.
    const double wheel = (kind == GearKind::External ? -pinion : pinion) + 0.0;
    return {pinion, wheel};
}

// `refusal` is written only when none is returned; on success it keeps its earlier text.
std::optional<HelixFromRexs> programHelix(
    double pinionDeg, double wheelDeg, GearKind kind, HelixHand spurHand, std::string& refusal)
{
    if (std::abs(std::abs(pinionDeg) - std::abs(wheelDeg)) > kHelixAgreement) {
        refusal = "the two gears have different helix angles";
        return std::nullopt;
    }
    HelixFromRexs helix;
    helix.betaDeg = std::abs(pinionDeg);
    // Zero angles carry no hand, so this case must leave before the sign tests: two zeros count as
    // the same sign, and an external spur pair would be refused.
    if (pinionDeg == 0 && wheelDeg == 0) {
        helix.pinionHand = spurHand;
        return helix;
    }
    // For 15 and -15 this is false: an external pair passes with a right-handed pinion, an
    // internal one is refused.
    const bool sameSign = (pinionDeg > 0) == (wheelDeg > 0);
    if (kind == GearKind::External && sameSign) {
        refusal = "the gears of an external pair must have opposite hands (helix angles of opposite signs)";
        return std::nullopt;
    }
    if (kind == GearKind::Internal && !sameSign) {
        refusal = "the pinion and the ring gear of an internal pair must have the same hand (helix angles of one sign)";
        return std::nullopt;
    }
    helix.pinionHand = pinionDeg > 0 ? HelixHand::Right : HelixHand::Left;
    return helix;
}

const char* rexsName(HelixHand hand) { return nameOf(kHands, hand); }
const char* rexsName(BacklashMethod method) { return nameOf(kMethods, method); }
const char* rexsName(ThinnedGear gear) { return nameOf(kThinned, gear); }
const char* rexsName(ThinningTechnology technology) { return nameOf(kTechnologies, technology); }
const char* rexsName(AngleNotation notation) { return nameOf(kNotations, notation); }
std::optional<HelixHand> helixHandNamed(std::string_view name) { return named(kHands, name); }
std::optional<BacklashMethod> backlashMethodNamed(std::string_view name) { return named(kMethods, name); }
std::optional<ThinnedGear> thinnedGearNamed(std::string_view name) { return named(kThinned, name); }
std::optional<ThinningTechnology> thinningTechnologyNamed(std::string_view name) { return named(kTechnologies, name); }
std::optional<AngleNotation> angleNotationNamed(std::string_view name) { return named(kNotations, name); }

}  // namespace trovana
