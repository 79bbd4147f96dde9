#include "flank/tooth_profile.h"

#include "flank/flank_curves.h"
#include "model/bracketed_root.h"
#include "model/pair_design.h"
#include "model/pair_results.h"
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

// A reground involute is the only part of the tooth that is thinned; a
// widened cutter thins the whole outline once its fillet is known.
bool reground(const PairDesign& design)
{
    return design.backlash.jn > 0 && design.backlash.technology == ThinningTechnology::Regrinding
        && design.backlash.method == BacklashMethod::Direct;
}

bool widenedCutter(const PairDesign& design)
{
    return design.backlash.jn > 0 && design.backlash.technology != ThinningTechnology::Regrinding;
}

void thinWholeOutline(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p)
{
    const GearDesign& gearDesign = design.gear(gear);
    const BacklashResult& backlash = results.backlash;
    thinInvolute(design, backlash, gear, p);
    if (protuberanceFlankCut(gearDesign, results.gear(gear)))
        thinProtuberance(design, backlash, gear, p);
    if (gearDesign.tool.chamferOn)
        thinChamfer(design, backlash, gear, p);
    thinFillet(design, backlash, gear, p);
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

}  // namespace

void generateInvolute(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p)
{
    const GearResult& g = results.gear(gear);
    rollInvolute(p.involute, mainInvolute(design, results, gear), tan(rootFormAngle(g)), tan(tipFormAngle(g)),
        segmentPointCount(design.drawing.involutePoints, p.involute.capacity));
    if (reground(design))
        thinInvolute(design, results.backlash, gear, p);
}

void generateChamfer(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p)
{
    const GearResult& g = results.gear(gear);
    const double dbK = g.chamfer.dbK;
    rollInvolute(p.chamfer, chamferInvolute(design, results, gear), rollParameter(dbK, g.dFa),
        rollParameter(dbK, design.gear(gear).da),
        segmentPointCount(design.drawing.involutePointsReduced, p.chamfer.capacity));
}

void generateProtuberanceInvolute(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p)
{
    const GearResult& g = results.gear(gear);
    const double dbpr = g.protuberance.dbpr;
    rollInvolute(p.protuberance, protuberanceInvolute(design, results, gear), rollParameter(dbpr, g.protuberance.dFfpr),
        rollParameter(dbpr, g.dFf), segmentPointCount(design.drawing.filletPointsReduced, p.protuberance.capacity));
}

void generateFillet(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p)
{
    const FilletTrochoid trochoid = plainFilletTrochoid(design, results, gear);
    const std::size_t n = segmentPointCount(design.drawing.filletPoints, p.fillet.capacity);
    const Point reference = p.involute.point(0);
    const double alfat = results.pair.alfat;
    if (!reground(design)) {
        // The fillet ends on the start of the involute and never runs past
        // it, also where an undercut trochoid crosses the involute.
        filletUpToTheFlank(trochoid, alfat, reference, n, p.fillet);
    } else {
        // The reground involute has been thinned: the fillet is cut off at
        // the height of its start, leaving a small step to it. The pinion's
        // cut moves every point from the first crossing on, the wheel's only
        // those past the height.
        filletCutAtTheReground(trochoid, alfat, reference, n,
            gear == Gear::Pinion ? CutPoints::FromFirstCrossingOn : CutPoints::PastTheHeight, p.fillet);
    }
    if (widenedCutter(design))
        thinWholeOutline(design, results, gear, p);
}

void generateProtuberanceFillet(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p)
{
    const GearResult& g = results.gear(gear);
    const FilletTrochoid trochoid = protuberanceFilletTrochoid(design, results, gear);
    const std::size_t n = segmentPointCount(design.drawing.filletPoints, p.fillet.capacity);
    const bool ownInvolute = g.protuberance.involute;
    const Point reference = ownInvolute ? p.protuberance.point(0) : p.involute.point(0);

    if (ownInvolute || design.backlash.technology != ThinningTechnology::Regrinding) {
        filletUpToTheFlank(trochoid, g.protuberance.alfaprt, reference, n, p.fillet);
    } else {
        // Past the main involute start of a reground tooth the fillet ends
        // at the height of that start, where the trochoid crosses it.
        filletCutAtTheReground(
            trochoid, g.protuberance.alfaprt, reference, n, CutPoints::FromFirstCrossingOn, p.fillet);
    }
    if (widenedCutter(design))
        thinWholeOutline(design, results, gear, p);
}

void generateRackCutTooth(const PairDesign& design, const PairResults& results, Gear gear, ToothProfile& p)
{
    const GearDesign& gearDesign = design.gear(gear);
    const GearResult& g = results.gear(gear);
    if (protuberanceFlankCut(gearDesign, g))
        generateProtuberanceInvolute(design, results, gear, p);
    generateInvolute(design, results, gear, p);
    if (chamferCut(gearDesign, g))
        generateChamfer(design, results, gear, p);
    if (gearDesign.tool.protuberanceOn)
        generateProtuberanceFillet(design, results, gear, p);
    else
        generateFillet(design, results, gear, p);
}

void generateRackCutToothWithLowTip(
    const PairDesign& design, const PairResults& results, Gear gear, const LowTip& tip, ToothProfile& p)
{
    const GearDesign& gearDesign = design.gear(gear);
    const GearResult& g = results.gear(gear);
    const auto shrink = [&](auto& segment, std::size_t n) {
        for (std::size_t k = 0; k < n; ++k)
            segment.setPoint(k, tip.corner.x, tip.corner.y);
    };
    const DrawingSettings& drawing = design.drawing;
    shrink(p.involute, segmentPointCount(drawing.involutePoints, p.involute.capacity));
    if (chamferCut(gearDesign, g))
        shrink(p.chamfer, segmentPointCount(drawing.involutePointsReduced, p.chamfer.capacity));
    if (protuberanceFlankCut(gearDesign, g)) {
        const std::size_t n = segmentPointCount(drawing.filletPointsReduced, p.protuberance.capacity);
        if (tip.flank == LowTipFlank::ProtuberanceInvolute) {
            const double dbpr = g.protuberance.dbpr;
            rollInvolute(p.protuberance, protuberanceInvolute(design, results, gear),
                rollParameter(dbpr, g.protuberance.dFfpr), rollParameter(dbpr, 2 * std::hypot(tip.corner.x, tip.corner.y)),
                n);
            p.protuberance.setPoint(n - 1, tip.corner.x, tip.corner.y);
        } else {
            shrink(p.protuberance, n);
        }
    }
    // No involute is left to regrind: the fillet ends on the start of the
    // flank above it, the protuberance involute or the corner.
    const bool protuberanceTool = gearDesign.tool.protuberanceOn;
    const FilletTrochoid trochoid = protuberanceTool ? protuberanceFilletTrochoid(design, results, gear)
                                                     : plainFilletTrochoid(design, results, gear);
    const bool onProtuberance = protuberanceFlankCut(gearDesign, g) && tip.flank == LowTipFlank::ProtuberanceInvolute;
    filletUpToTheFlank(trochoid, protuberanceTool ? g.protuberance.alfaprt : results.pair.alfat,
        onProtuberance ? p.protuberance.point(0) : tip.corner,
        segmentPointCount(drawing.filletPoints, p.fillet.capacity), p.fillet);
    if (widenedCutter(design))
        thinWholeOutline(design, results, gear, p);
}

void generateInternalInvolute(const PairDesign& design, const PairResults& results, ToothProfile& p)
{
    // The tooth space of the internal wheel is generated like the tooth of an
    // external gear of |z2| teeth with the thickness factor sn2; point 1 lies
    // on the tip form circle dFa2, the last point on dFf2.
    const GearResult& wheel = results.gear(Gear::Wheel);
    const std::size_t n = segmentPointCount(design.drawing.involutePoints, p.involute.capacity);
    const InternalInvolute involute = internalInvolute(design, results);
    const double tanStart = tan(wheel.alfaFa);
    const double nuStart = involute.rollAngle(tanStart);
    const double h = (tan(wheel.alfaFfGen) - tanStart) / static_cast<double>(n - 1);
    for (std::size_t k = 0; k < n; ++k) {
        const Point point = involute.at(nuStart - static_cast<double>(k) * h);
        p.involute.setPoint(k, point.x, point.y);
    }
    if (reground(design))
        thinInvolute(design, results.backlash, Gear::Wheel, p);
}

}  // namespace trovana
