#include "pair/zone_of_contact.h"

#include "model/gear_pair_state.h"
#include "model/numeric.h"
#include "pair/backlash.h"
#include "pair/path_of_contact.h"
#include "pair/starting_position.h"

#include <cmath>

namespace trovana {

namespace {

double pathLength(const PairDesign& design, const PathResult& path)
{
    return degeneratePair(design) ? path.gAlphaSame : path.gApproach + path.gRecess;
}

// The share of a direct backlash jn [mm] that thins gear g: half for both
// gears thinned, all of it for the gear thinned alone, none for its mate.
double thinningShare(const BacklashDesign& backlash, Gear g)
{
    if (backlash.thinned == ThinnedGear::Both)
        return backlash.jn / 2;
    return thinnedAlone(backlash, g) ? backlash.jn : 0;
}

// The share of a direct backlash that the starting position gives the
// contact: in "Basic position 1" the wheel is turned to close the backlash,
// so the contact moves with the pinion's thinned flank; in "Basic position
// 2" the pinion is turned, so it moves with the wheel's.
double backlashShare(const BacklashDesign& backlash, TeethPosition position)
{
    if (backlash.method != BacklashMethod::Direct)
        return 0;
    if (position == TeethPosition::BasicPosition1)
        return thinningShare(backlash, Gear::Pinion);
    if (position == TeethPosition::BasicPosition2)
        return thinningShare(backlash, Gear::Wheel);
    return 0;
}

double cot(double x) { return std::cos(x) / std::sin(x); }

double placedOffset(const PairDesign& design, const PairResults& results)
{
    const PathResult& path = results.path;
    const GearResult& pinion = results.gear(Gear::Pinion);
    const double pbt = results.pair.pbt;
    const auto position = static_cast<TeethPosition>(std::clamp(design.start.teethPosition, 0, 4));
    // A flank thinned by jn/2 in the normal section stands jn / (2 cos betab)
    // back along the transverse line of action.
    const double flankShift = backlashShare(design.backlash, position) / std::cos(results.pair.betab);
    if (!degeneratePair(design)) {
        const double alpha = results.mesh.alfawtActual;
        switch (position) {
        case TeethPosition::BasicPosition1:
        case TeethPosition::BasicPosition2: {
            // Half a tooth of the pinion (or of the wheel) from the pitch
            // point: an arc on the working pitch circle is cos alpha times as
            // long on the line of action.
            double off = position == TeethPosition::BasicPosition1
                ? path.gApproach + (std::cos(alpha) * path.sw[Gear::Pinion] - flankShift) / 2
                : path.gApproach - (std::cos(alpha) * path.sw[Gear::Wheel] - flankShift) / 2;
            // A contact that ends before the pitch point (a pinion tip
            // inside its working pitch circle) leaves this line beyond E.
            // The lines repeat every base pitch: whole pitches back bring it
            // onto the path, where the lines beside it cover the zone.
            if (path.gRecess < 0 && off > pathLength(design, path))
                off -= std::ceil((off - pathLength(design, path)) / pbt) * pbt;
            return off;
        }
        case TeethPosition::StartingPoint:
            return 0;
        case TeethPosition::PitchPoint:
            return path.gApproach;
        case TeethPosition::EndPoint:
            return path.gApproach + path.gRecess;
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
        const double limit = std::fabs(first ? path.alfaA : path.alfaE);
        const double m = std::floor(limit / pinion.tau) + 1;
        const double axis = first ? m * pinion.tau : (m + 0.5) * pinion.tau;
        const double dk = pinion.db / std::sin(axis);
        const double pinionArc = pinionThicknessAtPlain(design, results, dk);
        const double k = pinionArc * pinion.db / dk;
        if (first)
            return (k - flankShift - (cot(limit) - cot(axis)) * pinion.db) / 2;
        return path.gAlphaSame - ((cot(limit) - cot(axis)) * pinion.db - k - flankShift) / 2;
    }
    case TeethPosition::StartingPoint:
        return 0;
    case TeethPosition::PitchPoint:
        return pbt;
    case TeethPosition::EndPoint:
        return path.gAlphaSame;
    }
    return 0;
}

}  // namespace

void placeContactLine(const PairDesign& design, const PairResults& results, PairView& view)
{
    double& off = view.contactLineOffset;
    if (!view.turnedSinceStart) {
        off = placedOffset(design, results);
        return;
    }
    if (!view.zoneStepPending)
        return;
    // The lines repeat every base pitch, so a step of more than one pitch
    // moves them as its remainder does.
    const double pbt = results.pair.pbt;
    const double step = pbt * std::fmod(design.drawing.omegaPitches, 1.0);
    off += view.turnedLeft ? -step : step;
    if (off < 0.001 * pbt)
        off += pbt;
    if (off > pathLength(design, results.path))
        off -= pbt;
    view.zoneStepPending = false;
}

ZoneOfContact zoneOfContact(const PairDesign& design, const PairResults& results, const PairView& view)
{
    const PathResult& path = results.path;
    const GearResult& pinion = results.gear(Gear::Pinion);
    ZoneOfContact z;
    const double rb1 = pinion.db / 2;
    if (!degeneratePair(design)) {
        const double alpha = results.mesh.alfawtActual;
        z.along = {std::cos(alpha), std::sin(alpha)};
        z.across = {std::sin(alpha), -std::cos(alpha)};
        z.origin = { -path.gApproach * z.along.x, pinion.dw / 2 - path.gApproach * z.along.y };
    } else {
        z.along = {0, 1};
        z.across = {1, 0};
        z.origin = { -rb1, -rb1 / std::tan(path.alfaA) };
    }
    z.length = pathLength(design, path);
    z.nearEdge = 2 * design.mn;
    z.width = design.faceWidth;
    z.slope = (design.pinionHand == HelixHand::Right ? 1 : -1) * std::tan(results.pair.betab);
    z.pitch = results.pair.pbt;
    z.mainOffset = view.contactLineOffset;
    z.sideLines = path.contactLineCount;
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
