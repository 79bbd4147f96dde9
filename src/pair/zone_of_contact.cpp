#include "pair/zone_of_contact.h"

#include "model/gear_pair_state.h"
#include "model/numeric.h"
#include "pair/path_of_contact.h"
#include "pair/starting_position.h"

#include <cmath>

namespace trovana {

namespace {

double pathLength(const GearPairState& s)
{
    return degeneratePair(s) ? s.results.path.gAlphaSame : s.results.path.gApproach + s.results.path.gRecess;
}

// The share of a direct backlash jn [mm] that the starting position gives
// the contact: in "Basic position 1" the wheel is turned to close the
// backlash, so the contact moves with the pinion's thinned flank; in "Basic
// position 2" the pinion is turned, so it moves with the wheel's.
double backlashShare(const GearPairState& s, TeethPosition position)
{
    if (!(s.design.backlash.method == BacklashMethod::Direct))
        return 0;
    if (position == TeethPosition::BasicPosition1)
        return (s.design.backlash.thinned == ThinnedGear::Both) ? s.design.backlash.jn / 2 : (s.design.backlash.thinned == ThinnedGear::Pinion) ? s.design.backlash.jn : 0;
    if (position == TeethPosition::BasicPosition2)
        return (s.design.backlash.thinned == ThinnedGear::Both) ? s.design.backlash.jn / 2 : (s.design.backlash.thinned == ThinnedGear::Wheel) ? s.design.backlash.jn : 0;
    return 0;
}

double cot(double x) { return std::cos(x) / std::sin(x); }

double placedOffset(const GearPairState& s)
{
    const auto position = static_cast<TeethPosition>(std::clamp(s.design.start.teethPosition, 0, 4));
    // A flank thinned by jn/2 in the normal section stands jn / (2 cos betab)
    // back along the transverse line of action.
    const double flankShift = backlashShare(s, position) / std::cos(s.results.pair.betab);
    if (!degeneratePair(s)) {
        const double alpha = s.results.mesh.alfawtActual;
        switch (position) {
        case TeethPosition::BasicPosition1:
        case TeethPosition::BasicPosition2: {
            // Half a tooth of the pinion (or of the wheel) from the pitch
            // point: an arc on the working pitch circle is cos alpha times as
            // long on the line of action.
            double off = position == TeethPosition::BasicPosition1
                ? s.results.path.gApproach + (std::cos(alpha) * s.results.path.sw[Gear::Pinion] - flankShift) / 2
                : s.results.path.gApproach - (std::cos(alpha) * s.results.path.sw[Gear::Wheel] - flankShift) / 2;
            // A contact that ends before the pitch point (a pinion tip
            // inside its working pitch circle) leaves this line beyond E.
            // The lines repeat every base pitch: whole pitches back bring it
            // onto the path, where the lines beside it cover the zone.
            if (s.results.path.gRecess < 0 && off > pathLength(s))
                off -= std::ceil((off - pathLength(s)) / s.results.pair.pbt) * s.results.pair.pbt;
            return off;
        }
        case TeethPosition::StartingPoint:
            return 0;
        case TeethPosition::PitchPoint:
            return s.results.path.gApproach;
        case TeethPosition::EndPoint:
            return s.results.path.gApproach + s.results.path.gRecess;
        }
        return 0;
    }

    // z1 = -z2: the path is the vertical tangent X = -rb1; a tooth whose axis
    // stands at the angle u meets it at the height rb1 cot u.
    switch (position) {
    case TeethPosition::BasicPosition1:
    case TeethPosition::BasicPosition2: {
        // The first tooth beyond A (or the first space beyond E): m, the
        // smallest whole number >= 1 with m tau1 beyond the angle.
        const bool first = position == TeethPosition::BasicPosition1;
        const double limit = std::fabs(first ? s.results.path.alfaA : s.results.path.alfaE);
        const double m = std::floor(limit / s.results.gear(Gear::Pinion).tau) + 1;
        const double axis = first ? m * s.results.gear(Gear::Pinion).tau : (m + 0.5) * s.results.gear(Gear::Pinion).tau;
        const double dk = s.results.gear(Gear::Pinion).db / std::sin(axis);
        const double pinionArc = pinionThicknessAtPlain(s, dk);
        const double k = pinionArc * s.results.gear(Gear::Pinion).db / dk;
        if (first)
            return (k - flankShift - (cot(limit) - cot(axis)) * s.results.gear(Gear::Pinion).db) / 2;
        return s.results.path.gAlphaSame - ((cot(limit) - cot(axis)) * s.results.gear(Gear::Pinion).db - k - flankShift) / 2;
    }
    case TeethPosition::StartingPoint:
        return 0;
    case TeethPosition::PitchPoint:
        return s.results.pair.pbt;
    case TeethPosition::EndPoint:
        return s.results.path.gAlphaSame;
    }
    return 0;
}

}  // namespace

void placeContactLine(GearPairState& s)
{
    double& off = s.view.contactLineOffset;
    if (!s.view.turnedSinceStart) {
        off = placedOffset(s);
        return;
    }
    if (!s.view.zoneStepPending)
        return;
    // The lines repeat every base pitch, so a step of more than one pitch
    // moves them as its remainder does.
    const double step = std::fmod(s.results.pair.pbt * s.design.drawing.omegaPitches, s.results.pair.pbt);
    off += s.view.turnedLeft ? -step : step;
    if (off < 0.001 * s.results.pair.pbt)
        off += s.results.pair.pbt;
    if (off > pathLength(s))
        off -= s.results.pair.pbt;
    s.view.zoneStepPending = false;
}

ZoneOfContact zoneOfContact(const GearPairState& s)
{
    ZoneOfContact z;
    const double rb1 = s.results.gear(Gear::Pinion).db / 2;
    if (!degeneratePair(s)) {
        const double alpha = s.results.mesh.alfawtActual;
        z.along = {std::cos(alpha), std::sin(alpha)};
        z.across = {std::sin(alpha), -std::cos(alpha)};
        z.origin = {-s.results.path.gApproach * z.along.x, s.results.gear(Gear::Pinion).dw / 2 - s.results.path.gApproach * z.along.y};
    } else {
        z.along = {0, 1};
        z.across = {1, 0};
        z.origin = {-rb1, -rb1 / std::tan(s.results.path.alfaA)};
    }
    z.length = pathLength(s);
    z.nearEdge = 2 * s.design.mn;
    z.width = s.design.faceWidth;
    z.slope = (s.design.pinionHand == HelixHand::Right ? 1 : -1) * std::tan(s.results.pair.betab);
    z.pitch = s.results.pair.pbt;
    z.mainOffset = s.view.contactLineOffset;
    z.sideLines = s.results.path.contactLineCount;
    return z;
}

ZoneBox wholeZone(const ZoneOfContact& zone)
{
    return {std::min(0.0, zone.length), std::max(0.0, zone.length), zone.nearEdge, zone.nearEdge + zone.width};
}

ZoneBox zoneWithin(const ZoneOfContact& zone, const PictureWindow& window)
{
    ZoneBox box = wholeZone(zone);
    const std::array<ZonePoint, 4> corners{ZonePoint{window.left, window.bottom}, ZonePoint{window.right, window.bottom},
                                           ZonePoint{window.right, window.top}, ZonePoint{window.left, window.top}};
    const auto inZoneFrame = [&](ZonePoint p) {
        const double dx = p.x - zone.origin.x;
        const double dy = p.y - zone.origin.y;
        return ZonePoint{dx * zone.along.x + dy * zone.along.y, dx * zone.across.x + dy * zone.across.y};
    };
    ZonePoint low = inZoneFrame(corners[0]);
    ZonePoint high = low;
    for (const ZonePoint corner : corners) {
        const ZonePoint p = inZoneFrame(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    const double alongFrom = low.x, alongTo = high.x, acrossFrom = low.y, acrossTo = high.y;
    box.alongFrom = std::max(box.alongFrom, alongFrom);
    box.alongTo = std::min(box.alongTo, alongTo);
    box.acrossFrom = std::max(box.acrossFrom, acrossFrom);
    box.acrossTo = std::min(box.acrossTo, acrossTo);
    return box;
}

std::array<ZonePoint, 4> zoneOutline(const ZoneOfContact& zone, const ZoneBox& box)
{
    return {zone.at(box.alongFrom, box.acrossFrom), zone.at(box.alongTo, box.acrossFrom),
            zone.at(box.alongTo, box.acrossTo), zone.at(box.alongFrom, box.acrossTo)};
}

}  // namespace trovana
