#pragma once

// The zone of contact of the pair folded into the plane of the picture: the
// field of action, as long as the path of contact and as wide as the face
// width b, laid beside the line of action 2 mn off it, with the contact
// lines of the tooth pairs in mesh one transverse base pitch apart along the
// path, inclined by the base helix angle for a helical pair.
//
// Picture millimetres: the pinion centre at the origin, Y upward.

#include "model/gear_pair_state.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace trovana {

struct ZonePoint {
    double x = 0;
    double y = 0;
};

// Places the main contact line (view.contactLineOffset, the distance from
// A along the path). While the pair has not been turned since its starting
// position was set, the line stands where teethPosition puts the contact,
// the backlash of the direct method included; after a turn by L or R it
// moves by one rotation step (once, however many turns came since) and
// wraps by one base pitch when it passes A or E. Clears
// view.zoneStepPending. Writes nothing else.
void placeContactLine(const PairDesign& design, const PairResults& results, PairView& view);

// The zone in its own frame: a point at `along` mm from A along the path
// and `across` mm from the line of action is origin + along * t + across * n.
struct ZoneOfContact {
    ZonePoint origin;  // the start of contact A
    ZonePoint along;   // t, unit vector from A toward E
    ZonePoint across;  // n, unit normal from the line of action across the zone
    double length = 0;     // A to E
    double nearEdge = 0;   // 2 mn
    double width = 0;      // b
    double slope = 0;      // path advance per mm toward the near edge: +-tan betab by the pinion's hand
    double pitch = 0;      // pbt
    double mainOffset = 0; // contactLineOffset
    int sideLines = 0;     // contactLineCount

    ZonePoint at(double alongPath, double acrossPath) const
    {
        return {origin.x + alongPath * along.x + acrossPath * across.x,
                origin.y + alongPath * along.y + acrossPath * across.y};
    }
};

// The zone of the pair as the last startingPositionAngles, countContactLines
// and placeContactLine left it. The pair with z1 = -z2 has a vertical path
// on X = -db1/2 whose ends lie at the heights that alfaA and alfaE (both
// stored negative) give.
ZoneOfContact zoneOfContact(const PairDesign& design, const PairResults& results, const PairView& view);

// A part of the zone in its own frame.
struct ZoneBox {
    double alongFrom = 0, alongTo = 0;
    double acrossFrom = 0, acrossTo = 0;
    bool empty() const { return !(alongFrom <= alongTo && acrossFrom <= acrossTo); }
};

// A rectangle of the picture [mm].
struct PictureWindow {
    double left = 0, right = 0;
    double bottom = 0, top = 0;
};

// The whole zone.
ZoneBox wholeZone(const ZoneOfContact& zone);

// The part of the zone that can fall into `window`: the zone cut by the
// window's bounding box in the zone's frame. Its cut edges lie outside the
// window, so it looks in the window as the whole zone does.
ZoneBox zoneWithin(const ZoneOfContact& zone, const PictureWindow& window);

// The outline of `box`: near-A, near-E, far-E, far-A.
std::array<ZonePoint, 4> zoneOutline(const ZoneOfContact& zone, const ZoneBox& box);

// A contact line from its end on the far edge to its end on the near edge.
struct ContactLine {
    int index = 0;  // 0 for the main line, +-i for the i-th pitch toward E or A
    ZonePoint farEnd;
    ZonePoint nearEnd;
};

// Calls draw(const ContactLine&) for every contact line, the main one and
// sideLines on either side, that crosses `box`, cut to the box. Lines on an
// edge of the box count as inside. Takes no memory and visits only the
// lines that cross the box, however many the face width holds.
template <class Draw>
void forEachContactLine(const ZoneOfContact& zone, const ZoneBox& box, Draw&& draw)
{
    if (box.empty() || !(zone.pitch > 0))
        return;
    // A line leaves the far edge at along = c and reaches along = c + slope u
    // after u mm toward the near edge; the box holds u in [u0, u1].
    constexpr double kOnEdge = 1e-9;  // [mm] a line this close to an edge lies on it
    const double farEdge = zone.nearEdge + zone.width;
    const double u0 = farEdge - box.acrossTo;
    const double u1 = farEdge - box.acrossFrom;
    const double lowShift = std::min(zone.slope * u0, zone.slope * u1);
    const double highShift = std::max(zone.slope * u0, zone.slope * u1);
    const double alongFrom = box.alongFrom - kOnEdge;
    const double alongTo = box.alongTo + kOnEdge;
    const double n = zone.sideLines;
    const double first = std::max(-n, std::ceil((alongFrom - highShift - zone.mainOffset) / zone.pitch));
    const double last = std::min(n, std::floor((alongTo - lowShift - zone.mainOffset) / zone.pitch));
    if (!std::isfinite(first) || !std::isfinite(last) || !(first <= last))
        return;
    // Of more lines than a picture has pixels across, which then lie closer
    // than a pixel, every stride-th one covers the zone as all of them do.
    constexpr double kMostLinesDrawn = 4096;
    const double stride = std::max(1.0, std::ceil((last - first + 1) / kMostLinesDrawn));
    for (int j = 0; j * stride <= last - first; ++j) {
        const double i = first + j * stride;
        const double c = zone.mainOffset + i * zone.pitch;
        double from = u0;
        double to = u1;
        if (zone.slope == 0) {
            if (c < alongFrom || c > alongTo)
                continue;
        } else {
            const double ua = (box.alongFrom - c) / zone.slope;
            const double ub = (box.alongTo - c) / zone.slope;
            from = std::max(from, std::min(ua, ub));
            to = std::min(to, std::max(ua, ub));
        }
        if (!(from < to))
            continue;
        const auto point = [&](double u) {
            const double along = std::clamp(c + zone.slope * u, box.alongFrom, box.alongTo);
            return zone.at(along, farEdge - u);
        };
        draw(ContactLine{static_cast<int>(i), point(from), point(to)});
    }
}

}  // namespace trovana
