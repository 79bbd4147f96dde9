#include "model/thinning.h"

#include <cmath>

namespace trovana {

namespace {

// Turns the first n points by -e about the gear centre: the polar angle
// atan(x / y) of each point drops by e at the same radius. Written as a
// rotation so that it holds for any point, also one at y = 0.
template <std::size_t C>
void turnPoints(ProfileSegment<C>& segment, std::size_t n, double e)
{
    for (std::size_t k = 0; k < n; ++k) {
        const ProfilePoint q = thinnedPoint(segment.point(k), e);
        segment.setPoint(k, q.x, q.y);
    }
}

}  // namespace

double thinningAngle(const GearPairState& s, Gear gear)
{
    if (gear == Gear::Pinion)
        return s.backlashAngle1 / 4;
    return (s.gearKind == 2 ? -0.25 : 0.25) * s.backlashAngle2;
}

ProfilePoint thinnedPoint(ProfilePoint p, double e)
{
    const double c = std::cos(e);
    const double sn = std::sin(e);
    return {p.x * c - p.y * sn, p.y * c + p.x * sn};
}

void thinChamfer(const GearPairState& s, ToothProfile& p, Gear gear)
{
    if (!s.backlashDirect || !(p.chamfer.yRight[0] > 0))
        return;
    turnPoints(p.chamfer, segmentPointCount(s.involutePointsReduced, p.chamfer.capacity), thinningAngle(s, gear));
}

void thinInvolute(const GearPairState& s, ToothProfile& p, Gear gear)
{
    if (!s.backlashDirect)
        return;
    turnPoints(p.involute, segmentPointCount(s.involutePoints, p.involute.capacity), thinningAngle(s, gear));
}

void thinProtuberance(const GearPairState& s, ToothProfile& p, Gear gear)
{
    if (!s.backlashDirect)
        return;
    turnPoints(p.protuberance, segmentPointCount(s.filletPointsReduced, p.protuberance.capacity),
               thinningAngle(s, gear));
}

void thinFillet(const GearPairState& s, ToothProfile& p, Gear gear)
{
    if (!s.backlashDirect)
        return;
    turnPoints(p.fillet, segmentPointCount(s.filletPoints, p.fillet.capacity), thinningAngle(s, gear));
}

}  // namespace trovana
