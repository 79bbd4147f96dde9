#include "flank/tooth_profile.h"

#include "flank/flank_curves.h"
#include "model/bracketed_root.h"
#include "model/gear_pair_state.h"
#include "model/numeric.h"
#include "model/thinning.h"
#include "model/tooth_points.h"

#include <cmath>

namespace trovana {

namespace {

using Point = ProfilePoint;

// The involute samples n points between the roll parameters tan(alpha) of
// its start and of its end, evenly spaced in tan(alpha).
template <std::size_t C>
void rollInvolute(ProfileSegment<C>& segment, const RackInvolute& involute, double tanStart, double tanEnd,
                  std::size_t n)
{
    const double nuStart = involute.rollAngle(tanStart);
    const double h = (tanEnd - tanStart) / static_cast<double>(n - 1);
    for (std::size_t k = 0; k < n; ++k) {
        const Point p = involute.at(nuStart - static_cast<double>(k) * h);
        segment.setPoint(k, p.x, p.y);
    }
}

void generateInvolute(GearPairState& s, ToothProfile& p, Gear gear)
{
    const RackCutGear g = rackCutGear(s, gear);
    double& alfaFa = gear == Gear::Pinion ? s.results.gear(Gear::Pinion).alfaFa : s.results.gear(Gear::Wheel).alfaFa;
    double& alfaFfGen = gear == Gear::Pinion ? s.results.gear(Gear::Pinion).alfaFfGen : s.results.gear(Gear::Wheel).alfaFfGen;
    alfaFa = g.tipFormAngle();
    alfaFfGen = g.rootFormAngle();
    rollInvolute(p.involute, mainInvolute(s, gear), tan(alfaFfGen), tan(alfaFa),
                 segmentPointCount(s.design.drawing.involutePoints, p.involute.capacity));
    // A reground involute is the only part of the tooth that is thinned.
    if (s.design.backlash.jn > 0 && (s.design.backlash.technology == ThinningTechnology::Regrinding) && (s.design.backlash.method == BacklashMethod::Direct))
        thinInvolute(s, p, gear);
}

void generateChamfer(const GearPairState& s, ToothProfile& p, Gear gear)
{
    const RackCutGear g = rackCutGear(s, gear);
    rollInvolute(p.chamfer, chamferInvolute(s, gear), rollParameter(g.dbK, g.dFa), rollParameter(g.dbK, g.da),
                 segmentPointCount(s.design.drawing.involutePointsReduced, p.chamfer.capacity));
}

void generateProtuberanceInvolute(const GearPairState& s, ToothProfile& p, Gear gear)
{
    const RackCutGear g = rackCutGear(s, gear);
    rollInvolute(p.protuberance, protuberanceInvolute(s, gear), rollParameter(g.dbpr, g.dFfpr),
                 rollParameter(g.dbpr, g.dFf), segmentPointCount(s.design.drawing.filletPointsReduced, p.protuberance.capacity));
}

void thinWholeOutline(const GearPairState& s, ToothProfile& p, Gear gear)
{
    const bool protuberanceInvolute = gear == Gear::Pinion ? s.design.gear(Gear::Pinion).tool.protuberanceOn && s.results.gear(Gear::Pinion).protuberance.involute
                                                           : s.design.gear(Gear::Wheel).tool.protuberanceOn && s.results.gear(Gear::Wheel).protuberance.involute;
    thinInvolute(s, p, gear);
    if (protuberanceInvolute)
        thinProtuberance(s, p, gear);
    if (gear == Gear::Pinion ? s.design.gear(Gear::Pinion).tool.chamferOn : s.design.gear(Gear::Wheel).tool.chamferOn)
        thinChamfer(s, p, gear);
    thinFillet(s, p, gear);
}

// The fillet of a rack tool, a = pi/2 (the deepest point of the tool, on
// the root circle) down to `end`, ending on `reference`, the start of the
// flank that follows. Where the trochoid rises above that start before
// `end` (an undercut trochoid crosses the involute there), the points are
// spread over the part of the trochoid below it, and the last point is the
// start itself: every point is a point of the fillet, none repeated.
void filletUpToTheFlank(const FilletTrochoid& trochoid, double end, Point reference, std::size_t n,
                        ProfileSegment<200>& fillet)
{
    const double height = std::abs(reference.y);
    const auto rise = [&](double a) { return std::abs(trochoid.at(a).y) - height; };
    double h = (kPi / 2 - end) / static_cast<double>(n - 1);
    double cut = end;
    bool crossed = false;
    for (std::size_t k = 1; k < n; ++k) {
        const double a = kPi / 2 - static_cast<double>(k) * h;
        const double above = rise(a);
        if (above > 0) {
            const double below = a + h;
            cut = brentRoot(rise, below, a, rise(below), above).x;
            crossed = true;
            break;
        }
    }
    if (crossed)
        h = (kPi / 2 - cut) / static_cast<double>(n - 1);
    for (std::size_t k = 0; k < n; ++k) {
        const Point t = trochoid.at(kPi / 2 - static_cast<double>(k) * h);
        const bool last = k + 1 == n;
        if (crossed && last)
            fillet.setPoint(k, reference.x, reference.y);
        else if (std::abs(t.y) > height)
            fillet.setPoint(k, reference.x, reference.y);  // rounding: never past the start
        else
            fillet.setPoint(k, t.x, t.y);
    }
}

// The fillet of a reground tooth, from the root (a = pi/2) to the angle
// `end` of the tool's straight flank, cut off at the height of the thinned
// involute start `reference` as `rule` says.
template <std::size_t C>
void filletCutAtTheReground(const FilletTrochoid& trochoid, double end, Point reference, std::size_t n, CutPoints rule,
                            ProfileSegment<C>& fillet)
{
    const double h = (kPi / 2 - end) / static_cast<double>(n - 1);
    RegroundFilletCut regroundCut(reference, n, rule);
    for (std::size_t k = 0; k < n; ++k) {
        const Point t = trochoid.at(kPi / 2 - static_cast<double>(k) * h);
        const bool above = std::abs(t.y) > std::abs(reference.y);
        const Point previous = fillet.point(k > 0 ? k - 1 : 0);
        const Point placed = regroundCut.place(k, t, k > 0 ? &previous : nullptr, above);
        fillet.setPoint(k, placed.x, placed.y);
    }
}

void generatePlainFillet(const GearPairState& s, ToothProfile& p, Gear gear)
{
    const FilletTrochoid trochoid = plainFilletTrochoid(s, gear);
    const std::size_t n = segmentPointCount(s.design.drawing.filletPoints, p.fillet.capacity);
    const Point reference = p.involute.point(0);
    const bool reground = s.design.backlash.jn > 0 && (s.design.backlash.method == BacklashMethod::Direct) && (s.design.backlash.technology == ThinningTechnology::Regrinding);
    if (!reground) {
        // The fillet ends on the start of the involute and never runs past
        // it, also where an undercut trochoid crosses the involute.
        filletUpToTheFlank(trochoid, s.results.pair.alfat, reference, n, p.fillet);
    } else {
        // The reground involute has been thinned: the fillet is cut off at
        // the height of its start, leaving a small step to it.
        filletCutAtTheReground(trochoid, s.results.pair.alfat, reference, n,
                               gear == Gear::Pinion ? CutPoints::FromFirstCrossingOn : CutPoints::PastTheHeight,
                               p.fillet);
    }
    if (s.design.backlash.jn > 0 && !(s.design.backlash.technology == ThinningTechnology::Regrinding))
        thinWholeOutline(s, p, gear);
}

void generateProtuberanceFillet(const GearPairState& s, ToothProfile& p, Gear gear)
{
    const RackCutGear g = rackCutGear(s, gear);
    const FilletTrochoid trochoid = protuberanceFilletTrochoid(s, gear);
    const std::size_t n = segmentPointCount(s.design.drawing.filletPoints, p.fillet.capacity);
    const Point reference = g.protuberanceInvolute ? p.protuberance.point(0) : p.involute.point(0);

    if (g.protuberanceInvolute || !(s.design.backlash.technology == ThinningTechnology::Regrinding)) {
        filletUpToTheFlank(trochoid, g.alfaprt, reference, n, p.fillet);
    } else {
        // Past the main involute start of a reground tooth the fillet ends
        // at the height of that start, where the trochoid crosses it.
        filletCutAtTheReground(trochoid, g.alfaprt, reference, n, CutPoints::FromFirstCrossingOn, p.fillet);
    }
    if (s.design.backlash.jn > 0 && !(s.design.backlash.technology == ThinningTechnology::Regrinding))
        thinWholeOutline(s, p, gear);
}

}  // namespace

void generateInvolute1(GearPairState& s, ToothProfile& p) { generateInvolute(s, p, Gear::Pinion); }
void generateInvolute2(GearPairState& s, ToothProfile& p) { generateInvolute(s, p, Gear::Wheel); }
void generateChamfer1(GearPairState& s, ToothProfile& p) { generateChamfer(s, p, Gear::Pinion); }
void generateChamfer2(GearPairState& s, ToothProfile& p) { generateChamfer(s, p, Gear::Wheel); }

void generateProtuberanceInvolute1(GearPairState& s, ToothProfile& p)
{
    generateProtuberanceInvolute(s, p, Gear::Pinion);
}

void generateProtuberanceInvolute2(GearPairState& s, ToothProfile& p)
{
    generateProtuberanceInvolute(s, p, Gear::Wheel);
}

void generateFillet1(GearPairState& s, ToothProfile& p) { generatePlainFillet(s, p, Gear::Pinion); }
void generateFillet2(GearPairState& s, ToothProfile& p) { generatePlainFillet(s, p, Gear::Wheel); }

void generateProtuberanceFillet1(GearPairState& s, ToothProfile& p)
{
    generateProtuberanceFillet(s, p, Gear::Pinion);
}

void generateProtuberanceFillet2(GearPairState& s, ToothProfile& p)
{
    generateProtuberanceFillet(s, p, Gear::Wheel);
}

void generateRackCutTooth(GearPairState& s, ToothProfile& p, Gear gear)
{
    const RackCutGear g = rackCutGear(s, gear);
    if (g.protuberanceFlank())
        generateProtuberanceInvolute(s, p, gear);
    generateInvolute(s, p, gear);
    if (g.chamferCuts())
        generateChamfer(s, p, gear);
    if (g.protuberanceOn)
        generateProtuberanceFillet(s, p, gear);
    else
        generatePlainFillet(s, p, gear);
}

void generateInternalInvolute(GearPairState& s, ToothProfile& p)
{
    // The tooth space of the internal wheel is generated like the tooth of an
    // external gear of |z2| teeth with the thickness factor sn2; point 1 lies
    // on the tip form circle dFa2, the last point on dFf2.
    const std::size_t n = segmentPointCount(s.design.drawing.involutePoints, p.involute.capacity);
    const InternalInvolute involute = internalInvolute(s);
    const double tanStart = tan(s.results.gear(Gear::Wheel).alfaFa);
    const double nuStart = involute.rollAngle(tanStart);
    const double h = (tan(s.results.gear(Gear::Wheel).alfaFfGen) - tanStart) / static_cast<double>(n - 1);
    for (std::size_t k = 0; k < n; ++k) {
        const Point point = involute.at(nuStart - static_cast<double>(k) * h);
        p.involute.setPoint(k, point.x, point.y);
    }
    if (s.design.backlash.jn > 0 && (s.design.backlash.technology == ThinningTechnology::Regrinding) && (s.design.backlash.method == BacklashMethod::Direct))
        thinInvolute(s, p, Gear::Wheel);
}

}  // namespace trovana
