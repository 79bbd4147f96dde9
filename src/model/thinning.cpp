#include "model/thinning.h"

#include "model/pair_design.h"
#include "model/pair_results.h"

#include <cmath>

namespace trovana {

namespace {

// Turns the first `count` points (as many as the drawing settings ask for,
// within the segment) by -e about the gear centre: the polar angle
// atan(x / y) of each point drops by e at the same radius. Written as a
// rotation so that it holds for any point, also one at y = 0.
template <std::size_t C> void turnPoints(ProfileSegment<C>& segment, std::size_t count, double e)
{
    const std::size_t n = segmentPointCount(count, C);
    for (std::size_t k = 0; k < n; ++k) {
        const ProfilePoint q = thinnedPoint(segment.point(k), e);
        segment.setPoint(k, q.x, q.y);
    }
}

bool directBacklash(const PairDesign& design) { return design.backlash.method == BacklashMethod::Direct; }

}  // namespace

double thinningAngle(const PairDesign& design, const BacklashResult& backlash, Gear gear)
{
    // An internal wheel's angle is negative, as its diameters are.
    const bool internalWheel = gear == Gear::Wheel && design.internal();
    return (internalWheel ? -0.25 : 0.25) * backlash.backlashAngle[gear];
}

ProfilePoint thinnedPoint(ProfilePoint p, double e)
{
    const double c = std::cos(e);
    const double sn = std::sin(e);
    return {p.x * c - p.y * sn, p.y * c + p.x * sn};
}

void thinChamfer(const PairDesign& design, const BacklashResult& backlash, Gear gear, ToothProfile& profile)
{
    if (!directBacklash(design) || !(profile.chamfer.yRight[0] > 0))
        return;
    turnPoints(profile.chamfer, design.drawing.involutePointsReduced, thinningAngle(design, backlash, gear));
}

void thinInvolute(const PairDesign& design, const BacklashResult& backlash, Gear gear, ToothProfile& profile)
{
    if (directBacklash(design))
        turnPoints(profile.involute, design.drawing.involutePoints, thinningAngle(design, backlash, gear));
}

void thinProtuberance(const PairDesign& design, const BacklashResult& backlash, Gear gear, ToothProfile& profile)
{
    if (directBacklash(design))
        turnPoints(profile.protuberance, design.drawing.filletPointsReduced, thinningAngle(design, backlash, gear));
}

void thinFillet(const PairDesign& design, const BacklashResult& backlash, Gear gear, ToothProfile& profile)
{
    if (directBacklash(design))
        turnPoints(profile.fillet, design.drawing.filletPoints, thinningAngle(design, backlash, gear));
}

}  // namespace trovana
