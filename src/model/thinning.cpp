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
        return s.results.backlash.backlashAngle[Gear::Pinion] / 4;
    return (s.design.kind == GearKind::Internal ? -0.25 : 0.25) * s.results.backlash.backlashAngle[Gear::Wheel];
}

ProfilePoint thinnedPoint(ProfilePoint p, double e)
{
    const double c = std::cos(e);
    const double sn = std::sin(e);
    return {p.x * c - p.y * sn, p.y * c + p.x * sn};
}

void thinChamfer(const GearPairState& s, ToothProfile& p, Gear gear)
{
    if (!(s.design.backlash.method == BacklashMethod::Direct) || !(p.chamfer.yRight[0] > 0))
        return;
    turnPoints(p.chamfer, segmentPointCount(s.design.drawing.involutePointsReduced, p.chamfer.capacity), thinningAngle(s, gear));
}

void thinInvolute(const GearPairState& s, ToothProfile& p, Gear gear)
{
    if (!(s.design.backlash.method == BacklashMethod::Direct))
        return;
    turnPoints(p.involute, segmentPointCount(s.design.drawing.involutePoints, p.involute.capacity), thinningAngle(s, gear));
}

void thinProtuberance(const GearPairState& s, ToothProfile& p, Gear gear)
{
    if (!(s.design.backlash.method == BacklashMethod::Direct))
        return;
    turnPoints(p.protuberance, segmentPointCount(s.design.drawing.filletPointsReduced, p.protuberance.capacity),
               thinningAngle(s, gear));
}

void thinFillet(const GearPairState& s, ToothProfile& p, Gear gear)
{
    if (!(s.design.backlash.method == BacklashMethod::Direct))
        return;
    turnPoints(p.fillet, segmentPointCount(s.design.drawing.filletPoints, p.fillet.capacity), thinningAngle(s, gear));
}

}  // namespace trovana
