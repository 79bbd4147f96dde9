#pragma once

// The outline of one tooth of one gear as its tool generates it, as point
// sets in millimetres: origin at the gear centre, y along the centre line of
// the tooth towards the tip, x across the tooth. The generated flank is
// (xRight, yRight), with x >= 0 near the reference circle; the mirror flank
// (xLeft = -xRight, yLeft = yRight) is kept in step by setPoint. For an
// internal wheel the tooth, not the tooth space, lies on the y axis.
//
// Point k of the program's numbering (1 to n) is stored at index k - 1.

#include "model/gear_pair_state.h"

#include <array>
#include <cstddef>

namespace trovana {

class Reporter;

struct ProfilePoint {
    double x;
    double y;
};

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

    // Point `index` (0-based) of the generated flank.
    ProfilePoint point(std::size_t index) const { return {xRight[index], yRight[index]}; }

    void clear() { *this = ProfileSegment{}; }
};

struct ToothProfile {
    ProfileSegment<25> chamfer;        // involutePointsReduced points, dFa -> da
    ProfileSegment<25> protuberance;   // filletPointsReduced points, dFfpr -> dFf
    ProfileSegment<200> involute;      // involutePoints points, dFf -> dFa (internal wheel: dFa2 -> dFf2)
    ProfileSegment<200> fillet;        // filletPoints points, root circle -> start of the involute

    // The internal wheel's last fillet cut by a rounded cutter tip, before
    // thinning: drawn again while the pair is beyond a critical sum and the
    // rounded tip cannot be rolled (the fillet segment itself then holds the
    // pinion's fillet of the previous repaint).
    ProfileSegment<200> keptWheelFillet;
    bool wheelFilletKept = false;
};

// Number of points a segment uses: the count of the state, held within
// 2 and the capacity of the segment.
std::size_t segmentPointCount(std::size_t requested, std::size_t capacity);

// Generators of the point sets, pinion (1) and external wheel (2). Each
// writes one segment; the involute generators also write alfaFai and
// alfaFfGeni. The fillet generators join the first point of the involute
// (or of the protuberance involute) generated before them for the same gear,
// and thin the whole outline when a backlash is made by a widened cutter.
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

// The involute of the internal wheel, from the tip form circle dFa2 to the
// root form circle dFf2.
void generateInternalInvolute(GearPairState& s, ToothProfile& p);

// Tooth thinning for a backlash made by "Direct input of backlash": the
// points of one segment of `gear` are turned towards the tooth centre line
// by backlashAngle1 / 4 (pinion) or backlashAngle2 / 4 (wheel; negated for
// an internal wheel, whose backlashAngle2 is negative). Nothing happens under
// the other backlash methods; thinChamfer does nothing while chamfer point 1
// is not above the gear centre.
void thinChamfer(const GearPairState& s, ToothProfile& p, Gear gear);
void thinInvolute(const GearPairState& s, ToothProfile& p, Gear gear);
void thinProtuberance(const GearPairState& s, ToothProfile& p, Gear gear);
void thinFillet(const GearPairState& s, ToothProfile& p, Gear gear);

// Every point set of one gear in the fixed calling order: protuberance
// involute (when it exists), involute, chamfer (when it is cut), fillet
// (plain or protuberance tool); for an internal wheel its involute and the
// fillet cut by the shaper cutter. The picture calls the wheel's first and
// draws its teeth, then the pinion's. backlashAngle1 and backlashAngle2 must
// be up to date for the backlash in force.
void generatePinionProfile(GearPairState& s, Reporter& reporter, ToothProfile& p);
void generateWheelProfile(GearPairState& s, Reporter& reporter, ToothProfile& p);

}  // namespace trovana
