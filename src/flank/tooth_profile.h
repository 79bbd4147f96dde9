#pragma once

// The outline of one tooth of one gear as its tool generates it, as point
// sets in millimetres: origin at the gear centre, y along the centre line of
// the tooth towards the tip, x across the tooth. The generated flank is
// (xRight, yRight), with x >= 0 near the reference circle; the mirror flank
// (xLeft = -xRight, yLeft = yRight) is kept in step by setPoint.
//
// Point k of the program's numbering (1 to n) is stored at index k - 1.

#include <array>
#include <cstddef>

namespace trovana {

struct GearPairState;
class Reporter;

template <std::size_t Capacity>
struct ProfileSegment {
    static constexpr std::size_t capacity = Capacity;
    std::array<double, Capacity> xLeft{};
    std::array<double, Capacity> xRight{};
    std::array<double, Capacity> yLeft{};
    std::array<double, Capacity> yRight{};

    // Stores point `index` (0-based) of the generated flank and its mirror.
    void setPoint(std::size_t index, double x, double y)
    {
        xRight[index] = x;
        yRight[index] = y;
        xLeft[index] = -x;
        yLeft[index] = y;
    }

    void clear() { *this = ProfileSegment{}; }
};

struct ToothProfile {
    ProfileSegment<25> chamfer;        // involutePointsReduced points, dFa -> da
    ProfileSegment<25> protuberance;   // filletPointsReduced points, dFfpr -> dFf
    ProfileSegment<200> involute;      // involutePoints points, dFf -> dFa (internal wheel: dFa2 -> dFf2)
    ProfileSegment<200> fillet;        // filletPoints points, root circle -> start of the involute
};

// Generators of the point sets, pinion (1) and external wheel (2).
void generateInvolute1(GearPairState& s, ToothProfile& p);
void generateInvolute2(GearPairState& s, ToothProfile& p);
void generateChamfer1(GearPairState& s, ToothProfile& p);
void generateChamfer2(GearPairState& s, ToothProfile& p);
void generateProtuberanceInvolute1(GearPairState& s, ToothProfile& p);
void generateProtuberanceInvolute2(GearPairState& s, ToothProfile& p);
void generateFillet1(GearPairState& s, ToothProfile& p);
void generateFillet2(GearPairState& s, ToothProfile& p);
void generateProtuberanceFillet1(GearPairState& s, ToothProfile& p);
void generateProtuberanceFillet2(GearPairState& s, ToothProfile& p);
void generateInternalInvolute(GearPairState& s, ToothProfile& p);

// Every point set of one gear in the fixed calling order: protuberance
// involute (when it exists), involute, chamfer (when it is cut), fillet
// (plain or protuberance tool); for an internal wheel its involute and the
// fillet cut by the shaper cutter.
void generatePinionProfile(GearPairState& s, Reporter& reporter, ToothProfile& p);
void generateWheelProfile(GearPairState& s, Reporter& reporter, ToothProfile& p);

}  // namespace trovana
