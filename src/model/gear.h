#pragma once

// The two gears of a pair and a value held once for each of them, so that
// a rule about a gear is written once and run for the pinion and the wheel.

#include <array>

namespace trovana {

// Which gear of the pair an operation works on.
enum class Gear { Pinion, Wheel };

inline constexpr std::array<Gear, 2> kBothGears{Gear::Pinion, Gear::Wheel};

// The gear that meshes with `gear`.
constexpr Gear mate(Gear gear)
{
    return gear == Gear::Pinion ? Gear::Wheel : Gear::Pinion;
}

// 1 for the pinion, 2 for the wheel, as the symbols number them (z1, z2).
constexpr int gearNumber(Gear gear)
{
    return gear == Gear::Pinion ? 1 : 2;
}

// One T for the pinion and one for the wheel.
template <class T>
struct PerGear {
    T pinion{};
    T wheel{};

    constexpr T& operator[](Gear gear) { return gear == Gear::Pinion ? pinion : wheel; }
    constexpr const T& operator[](Gear gear) const { return gear == Gear::Pinion ? pinion : wheel; }

    bool operator==(const PerGear&) const = default;
};

}  // namespace trovana
