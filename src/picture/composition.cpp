#include "picture/composition.h"

#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/gear_profiles.h"
#include "pair/generated_flank.h"
#include "picture/canvas.h"
#include "picture/gear_frames.h"
#include "picture/tooth_drawing.h"
#include "picture/tooth_outline.h"
#include "picture/zone_drawing.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace trovana {

namespace {

// An internal wheel is cut by the shaper cutter, which has neither a
// chamfering edge nor a protuberance.
bool cutByShaperCutter(const PairDesign& design, Gear gear) { return gear == Gear::Wheel && design.internal(); }

// The protuberance flank is drawn where its tool is on and its involute
// exists.
bool protuberanceDrawn(const PairDesign& design, const PairResults& results, Gear gear)
{
    return design.gear(gear).tool.protuberanceOn && results.gear(gear).protuberance.involute
        && !cutByShaperCutter(design, gear);
}

bool chamferDrawn(const PairDesign& design, const PairResults& results, Gear gear)
{
    return design.gear(gear).tool.chamferOn && !results.gear(gear).chamfer.beyondTip
        && !cutByShaperCutter(design, gear);
}

// The wheel's diameters are taken by their size (an internal wheel's are
// negative), the pinion's as they are.
double radiusOf(double diameter, Gear gear) { return gear == Gear::Wheel ? std::fabs(diameter) / 2 : diameter / 2; }

// The pinion's centre is the origin of the picture, the wheel's lies at
// (0, a). The external wheel faces the pinion with its teeth downward, so
// its frame is mirrored (-1).
double centreHeight(const PairResults& results, Gear gear) { return gear == Gear::Wheel ? results.mesh.a : 0; }

double frameDirection(const PairDesign& design, Gear gear)
{
    return gear == Gear::Wheel && !design.internal() ? -1 : 1;
}

// A point of the gear's own frame (x across the tooth, y along its axis,
// millimetres) turned by the tooth angle about the gear centre and mapped
// to pixels.
class Placement {
public:
    Placement(const ViewState& view, const PairDesign& design, const PairResults& results, Gear gear, double angle)
        : m_view(view)
        , m_cos(std::cos(angle))
        , m_sin(std::sin(angle))
        , m_centreY(centreHeight(results, gear))
        , m_up(frameDirection(design, gear))
    {
    }

    QPoint operator()(double x, double y) const
    {
        const double turnedX = x * m_cos - y * m_sin;
        const double turnedY = x * m_sin + y * m_cos;
        return toPixel(m_view, turnedX, m_centreY + m_up * turnedY);
    }

    // The same point unrounded, however far off the screen it lies.
    QPointF exactly(double x, double y) const
    {
        const double turnedX = x * m_cos - y * m_sin;
        const double turnedY = x * m_sin + y * m_cos;
        return {m_view.originX + m_view.scale * turnedX, m_view.originY - m_view.scale * (m_centreY + m_up * turnedY)};
    }

    template <std::size_t N>
    void flanks(const ProfileSegment<N>& segment, int count, std::array<QPoint, N>& minus,
                std::array<QPoint, N>& plus) const
    {
        const int n = std::clamp(count, 0, static_cast<int>(N));
        for (int i = 0; i < n; ++i) {
            minus[i] = (*this)(segment.xRight[i], segment.yRight[i]);
            plus[i] = (*this)(segment.xLeft[i], segment.yLeft[i]);
        }
    }

private:
    const ViewState& m_view;
    double m_cos;
    double m_sin;
    double m_centreY;
    double m_up;
};

// What differs between the gears while their teeth are drawn.
struct GearTeeth {
    Gear gear = Gear::Pinion;
    int sign = -1;  // -1 pinion and internal wheel, +1 external wheel
    int tipIndex = 1;
    int markIndex = 1;
    double pitch = 0;
    int count = 0;
};

// The involute's points run from the root to the tip, the internal wheel's
// from its tip (the inner end) outward: the marks go to the root end, the
// tip line to the tip end.
GearTeeth gearTeeth(const PairDesign& design, const PairResults& results, Gear gear)
{
    GearTeeth teeth;
    teeth.gear = gear;
    teeth.pitch = results.gear(gear).tau;
    // A count beyond the gear's teeth (one refused and left stored) would
    // draw the same teeth again.
    teeth.count = static_cast<int>(
        std::clamp<double>(design.gear(gear).teethDrawn, 0, wholeToothCount(design.gear(gear).z)));
    teeth.sign = -static_cast<int>(frameDirection(design, gear));
    const bool internalWheel = cutByShaperCutter(design, gear);
    teeth.tipIndex = internalWheel ? 1 : design.drawing.involutePoints;
    teeth.markIndex = internalWheel ? design.drawing.involutePoints : 1;
    return teeth;
}

// How far the drawing of one tooth reaches in the gear's frame: the radii
// of its points about the gear centre and their largest angle from the
// tooth axis.
struct ToothReach {
    double innerRadius = 0;
    double outerRadius = 0;
    double halfAngle = 0;

    void include(double x, double y)
    {
        const double r = std::hypot(x, y);
        innerRadius = std::min(innerRadius, r);
        outerRadius = std::max(outerRadius, r);
        halfAngle = std::max(halfAngle, std::fabs(std::atan2(x, y)));
    }

    template <std::size_t N>
    void include(const ProfileSegment<N>& segment, int count)
    {
        const int n = std::clamp(count, 0, static_cast<int>(N));
        for (int i = 0; i < n; ++i)
            include(segment.xRight[i], segment.yRight[i]);
    }
};

ToothReach toothReach(const PairDesign& design, const PairResults& results, const ToothProfile& profile, Gear gear)
{
    const DrawingSettings& drawing = design.drawing;
    ToothReach reach;
    reach.innerRadius = reach.outerRadius = radiusOf(design.gear(gear).da, gear);
    reach.include(0, radiusOf(results.gear(gear).df, gear));
    reach.include(profile.involute, drawing.involutePoints);
    reach.include(profile.fillet, drawing.filletPoints);
    if (chamferDrawn(design, results, gear))
        reach.include(profile.chamfer, drawing.involutePointsReduced);
    if (protuberanceDrawn(design, results, gear))
        reach.include(profile.protuberance, drawing.filletPointsReduced);
    return reach;
}

// Which teeth of one gear can reach the paint box. Everything a tooth
// draws (its flanks, marks and tip line, and the root arc to the tooth
// before it) lies in the sector from the tooth's axis to the one before,
// widened by the tooth's half angle, and so in a disk about the middle of
// that sector: the tooth may show when its disk reaches the box. The disk
// centres of all teeth lie on one circle about the gear centre, so only the
// teeth whose centres fall into the angles that the box subtends at the
// gear centre are looked at one by one.
class TeethInReach {
public:
    // Teeth by their number k, the k-th standing at startAngle - k pitch.
    struct Range {
        int first = 0;
        int last = -1;
    };

    TeethInReach(const Canvas& canvas, const PairDesign& design, const PairResults& results, Gear gear,
        const ToothReach& reach, double pitch)
        : m_canvas(canvas)
        , m_design(design)
        , m_results(results)
        , m_gear(gear)
        , m_pitch(pitch)
        , m_middleRadius((reach.innerRadius + reach.outerRadius) / 2)
    {
        int widestPen = 1;
        for (const ElementStyle& style : canvas.appearance.elementStyles)
            widestPen = std::max(widestPen, style.thickness);
        // The widest pen and the marks reach beyond the points.
        const double margin = widestPen + 6;
        const double reachMm =
            (reach.outerRadius - reach.innerRadius) / 2 + reach.outerRadius * (pitch / 2 + reach.halfAngle);
        m_reachPixels = reachMm * canvas.view.scale + margin;
        const QPaintDevice* device = canvas.painter.device();
        m_width = device->width();
        m_height = device->height();
    }

    bool mayShow(double angle) const
    {
        const QPointF centre
            = Placement(m_canvas.view, m_design, m_results, m_gear, angle + m_pitch / 2).exactly(0, m_middleRadius);
        const double dx = std::max({0.0, -centre.x(), centre.x() - m_width});
        const double dy = std::max({0.0, -centre.y(), centre.y() - m_height});
        // A pixel more for the rounding of the points drawn.
        return std::hypot(dx, dy) <= m_reachPixels + 1;
    }

    // The teeth 1 to count that may show, and perhaps a few beside them,
    // as ranges in ascending order.
    std::vector<Range> candidates(double startAngle, int count) const
    {
        std::vector<Range> ranges;
        if (count <= 0)
            return ranges;
        const ViewState& view = m_canvas.view;
        // The box widened by the reach of a disk, with a pixel to spare,
        // about the gear centre on the screen.
        const double cx = view.originX;
        const double cy = view.originY - view.scale * centreHeight(m_results, m_gear);
        const double widen = m_reachPixels + 2;
        const double left = -widen - cx, right = m_width + widen - cx;
        const double top = -widen - cy, bottom = m_height + widen - cy;
        const double nearest = std::hypot(std::clamp(0.0, left, right), std::clamp(0.0, top, bottom));
        const double farthest = std::hypot(std::max(-left, right), std::max(-top, bottom));
        const double radius = m_middleRadius * view.scale;
        if (radius < nearest || radius > farthest)
            return ranges;
        // A pitch that is no angle places no tooth anywhere.
        if (!(m_pitch > 0) || !std::isfinite(m_pitch))
            return ranges;
        if (nearest == 0) {
            ranges.push_back({1, count});
            return ranges;
        }

        // The tooth angle whose disk centre lies in the direction (dx, dy)
        // from the gear centre: the pinion and the internal wheel turn one
        // way, the external wheel is mirrored.
        const double up = frameDirection(m_design, m_gear);
        auto angleOf = [&](double dx, double dy) { return std::atan2(-dx, -up * dy); };
        // The box lies on one side of the gear centre: each corner is less
        // than half a turn from the direction of the box's middle.
        const double middle = angleOf((left + right) / 2, (top + bottom) / 2);
        double from = 0, to = 0;
        for (double x : {left, right})
            for (double y : {top, bottom}) {
                const double d = std::remainder(angleOf(x, y) - middle, 2 * kPi);
                from = std::min(from, d);
                to = std::max(to, d);
            }
        from += middle;
        to += middle;

        // The disk centre of tooth k lies at startAngle + pitch/2 - k pitch;
        // it must fall into [from, to] give or take whole turns.
        const double centreOfFirst = startAngle - m_pitch / 2;
        const double centreOfLast = startAngle + m_pitch / 2 - count * m_pitch;
        const double firstTurn = std::floor((centreOfLast - to) / (2 * kPi));
        const double lastTurn = std::ceil((centreOfFirst - from) / (2 * kPi));
        // The teeth drawn make at most one turn of the gear.
        if (!(lastTurn - firstTurn <= 4)) {
            ranges.push_back({1, count});
            return ranges;
        }
        const int turns = static_cast<int>(lastTurn - firstTurn);
        for (int i = 0; i <= turns; ++i) {
            const double shifted = startAngle + m_pitch / 2 - 2 * kPi * (firstTurn + i);
            // One tooth more on each side against rounding.
            const double lowest = std::floor((shifted - to) / m_pitch) - 1;
            const double highest = std::ceil((shifted - from) / m_pitch) + 1;
            if (highest < 1 || lowest > count)
                continue;
            ranges.push_back({static_cast<int>(std::max(lowest, 1.0)), static_cast<int>(std::min(highest, double(count)))});
        }
        return merged(std::move(ranges));
    }

    // The ranges in ascending order, overlapping and touching ones joined.
    static std::vector<Range> merged(std::vector<Range> ranges)
    {
        std::sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.first < b.first; });
        std::vector<Range> joined;
        for (const Range& r : ranges) {
            if (!joined.empty() && r.first <= joined.back().last + 1)
                joined.back().last = std::max(joined.back().last, r.last);
            else
                joined.push_back(r);
        }
        return joined;
    }

private:
    const Canvas& m_canvas;
    const PairDesign& m_design;
    const PairResults& m_results;
    Gear m_gear;
    double m_pitch;
    double m_middleRadius;
    double m_reachPixels = 0;
    double m_width = 0;
    double m_height = 0;
};

// Teeth of one gear one paint looks at, per pixel of the picture's width
// and height: a gear whose teeth stand a pixel apart around the picture
// shows fewer.
constexpr long long kTeethLookedAtPerEdgePixel = 16;

// Teeth that stand closer together on the screen than this draw over the
// same pixels again and again: of them, one per this many pixels along the
// gear's outside is drawn.
constexpr double kDenseToothSpacing = 1;  // pixels

// Teeth small on the screen are drawn from fewer points: two per pixel of
// their size and two more, the first and the last of every flank among
// them, so that the marks and the tip lines stay where they were. Between
// the points dropped the lines run less than a pixel from where they ran.
struct SmallTeeth {
    PairDesign design;  // with the point counts of the small teeth
    ToothProfile profile;
    GearTeeth gear;
};

template <std::size_t N>
void thinOut(const ProfileSegment<N>& from, int count, int kept, ProfileSegment<N>& to)
{
    count = std::clamp(count, 0, static_cast<int>(N));
    kept = std::clamp(kept, 0, count);
    for (int j = 0; j < kept; ++j) {
        const auto i = static_cast<std::size_t>(kept > 1 ? (long long)(count - 1) * j / (kept - 1) : 0);
        to.setPoint(static_cast<std::size_t>(j), from.xRight[i], from.yRight[i]);
    }
}

std::uint16_t keptPoints(std::uint16_t count, int needed)
{
    return static_cast<std::uint16_t>(std::clamp<int>(needed, std::min<int>(count, 2), count));
}

int pointsNeeded(double sizePixels)
{
    return static_cast<int>(std::min(std::ceil(2 * sizePixels) + 2, 1e6));
}

SmallTeeth smallTeeth(const PairDesign& design, const ToothProfile& profile, const GearTeeth& gear, int needed)
{
    SmallTeeth small { design, {}, gear };
    const DrawingSettings& full = design.drawing;
    DrawingSettings& kept = small.design.drawing;
    kept.involutePoints = keptPoints(full.involutePoints, needed);
    kept.filletPoints = keptPoints(full.filletPoints, needed);
    kept.involutePointsReduced = keptPoints(full.involutePointsReduced, needed);
    kept.filletPointsReduced = keptPoints(full.filletPointsReduced, needed);
    thinOut(profile.involute, full.involutePoints, kept.involutePoints, small.profile.involute);
    thinOut(profile.fillet, full.filletPoints, kept.filletPoints, small.profile.fillet);
    thinOut(profile.chamfer, full.involutePointsReduced, kept.involutePointsReduced, small.profile.chamfer);
    thinOut(profile.protuberance, full.filletPointsReduced, kept.filletPointsReduced, small.profile.protuberance);
    // The marks and the tip line stay at the first or the last point.
    auto sameEnd = [&](int index) { return index >= full.involutePoints ? int(kept.involutePoints) : index; };
    small.gear.tipIndex = sameEnd(gear.tipIndex);
    small.gear.markIndex = sameEnd(gear.markIndex);
    return small;
}

// Whether a point of the tooth's flanks, or its tip or root point, lies in
// the paint box: the tooth is seen, not only near enough to be drawn.
bool outlineInPicture(const ToothOutline& outline, const PairDesign& design, const QPaintDevice* device)
{
    const QRect box(0, 0, device->width(), device->height());
    auto anyIn = [&](const auto& flank, int count) {
        const int n = std::clamp(count, 0, static_cast<int>(flank.size()));
        return std::any_of(flank.begin(), flank.begin() + n, [&](QPoint p) { return box.contains(p); });
    };
    const DrawingSettings& d = design.drawing;
    return box.contains(outline.tipPoint) || box.contains(outline.rootPoint)
        || anyIn(outline.involuteMinus, d.involutePoints) || anyIn(outline.involutePlus, d.involutePoints)
        || anyIn(outline.filletMinus, d.filletPoints) || anyIn(outline.filletPlus, d.filletPoints);
}

// The tooth step for the teeth of one gear that can show, the k-th at
// startAngle - k pitch. A tooth drawn after one that was left out first
// places the point of that one its root arc runs to; a whole ring closes
// from the last tooth to the first whenever the first can show.
fp::Fault drawTeeth(Canvas& canvas, const PairDesign& fullDesign, const PairResults& results,
    const ToothProfile& fullProfile, const GearTeeth& fullGear, double startAngle, ToothOutline& outline)
{
    const int count = fullGear.count;
    if (count <= 0)
        return fp::Fault::None;
    const Gear which = fullGear.gear;
    const bool wholeRing = count == wholeToothCount(fullDesign.gear(which).z);
    std::optional<TeethInReach> teeth;
    std::vector<TeethInReach::Range> ranges;
    bool firstMayShow = false;
    int stride = 1;
    std::optional<SmallTeeth> small;
    ToothTip tip;
    fp::Fault fault = fp::runGuarded([&] {
        // Where the tip circle cuts the tooth, as the point sets end it.
        tip = toothTip(fullDesign, results, which, FlankThinning::None);
        const ToothReach reach = toothReach(fullDesign, results, fullProfile, which);
        teeth.emplace(canvas, fullDesign, results, which, reach, fullGear.pitch);
        ranges = teeth->candidates(startAngle, count);
        firstMayShow = wholeRing && teeth->mayShow(startAngle - fullGear.pitch);
        const double scale = canvas.view.scale;
        const double spacing = fullGear.pitch * reach.outerRadius * scale;
        if (spacing < kDenseToothSpacing)
            stride = static_cast<int>(std::clamp(std::floor(kDenseToothSpacing / spacing), 1.0, double(count)));
        const double size = (reach.outerRadius - reach.innerRadius + 2 * reach.outerRadius * reach.halfAngle) * scale;
        const int needed = pointsNeeded(size);
        if (needed < std::max(fullDesign.drawing.involutePoints, fullDesign.drawing.filletPoints))
            small.emplace(smallTeeth(fullDesign, fullProfile, fullGear, needed));
    });
    if (fault != fp::Fault::None)
        return fault;
    if (tip.outcome == TipOutcome::NoTooth)
        return fp::Fault::None;
    if (firstMayShow) {
        ranges.push_back({count, count});
        ranges = TeethInReach::merged(std::move(ranges));
    }
    const PairDesign& design = small ? small->design : fullDesign;
    const ToothProfile& profile = small ? small->profile : fullProfile;
    const GearTeeth& gear = small ? small->gear : fullGear;
    // A tip circle below the start of the involute leaves neither the
    // involute nor the chamfer, and on the fillet no protuberance involute.
    const bool belowInvolute = tip.belowInvolute();
    const bool protuberance = protuberanceDrawn(design, results, which) && tip.curve != OutlineCurve::Fillet;
    const bool chamfer = chamferDrawn(design, results, which) && !belowInvolute;

    auto place = [&](int k, ToothPlacement placement) {
        const double angle = startAngle - k * gear.pitch;
        outline.toothAngle = angle;
        placeTooth(canvas.view, design, results, profile, which, angle, gear.pitch, outline, placement);
    };
    // The tooth whose points the outline holds.
    int placed = 0;
    if (wholeRing) {
        // The ring closes on the first tooth's root point and fillet.
        fault = fp::runGuarded([&] { place(1, ToothPlacement::JointsOnly); });
        if (fault != fp::Fault::None)
            return fault;
        outline.firstRootPoint = outline.rootPoint;
        outline.firstFilletPlusStart = outline.filletPlus[0];
        placed = 1;
    }

    // Of dense teeth every stride-th one from the first is drawn, and the
    // last; the next one drawn after tooth k:
    auto nextDrawn = [&](int k) {
        const int next = k + stride - (k - 1) % stride;
        return next > count && k < count ? count : next;
    };
    // However a tooth's reach came out (a profile of points that are no
    // tooth makes it span the gear), one paint looks at no more teeth of a
    // gear than lie a pixel apart along the picture's edges many times over.
    const QPaintDevice* device = canvas.painter.device();
    long long looksLeft = kTeethLookedAtPerEdgePixel * (static_cast<long long>(device->width()) + device->height());
    for (const TeethInReach::Range& range : ranges) {
        const int from = range.first;
        for (int k = (from - 1) % stride == 0 || from == count ? from : nextDrawn(from); k <= range.last;
             k = nextDrawn(k)) {
            if (--looksLeft < 0)
                return fp::Fault::None;
            bool shown = false;
            fault = fp::runGuarded([&] {
                shown = teeth->mayShow(startAngle - k * gear.pitch) || (k == count && firstMayShow);
                if (!shown)
                    return;
                // The root arc runs to the tooth before; of dense teeth, to
                // the one drawn before, standing at most a pixel away.
                if (k > 1 && placed < k - stride)
                    place(k - 1, ToothPlacement::JointsOnly);
                place(k, ToothPlacement::Whole);
            });
            if (fault != fp::Fault::None)
                return fault;
            if (!shown)
                continue;
            if (outlineInPicture(outline, design, canvas.painter.device()))
                ++canvas.teethShown;
            placed = k;
            outline.firstTooth = k == 1;
            outline.lastTooth = k == count && count > 1;

            if (protuberance)
                drawProtuberance(canvas, design, outline, gear.sign, gear.markIndex);
            if (belowInvolute)
                drawTipLine(canvas, outline, gear.tipIndex);
            else
                drawInvolute(canvas, design, results, outline, gear.sign, gear.tipIndex, gear.markIndex);
            if (chamfer)
                drawChamfer(canvas, design, outline, gear.sign, gear.markIndex);
            if (outline.firstTooth)
                outline.firstRootPoint = outline.rootPoint;
            drawFillet(canvas, design, results, outline, gear.sign);
            if (k == 1 && wholeRing)
                outline.firstFilletPlusStart = outline.filletPlus[0];
        }
    }
    return fp::Fault::None;
}

// The design with the point counts the generators used: each held within
// 2 and the capacity of its segment (a count refused and left stored may
// be anything up to 65535).
PairDesign withPointCountsGenerated(const PairDesign& given)
{
    PairDesign design = given;
    DrawingSettings& d = design.drawing;
    auto held = [](std::uint16_t count, std::size_t capacity) {
        return static_cast<std::uint16_t>(segmentPointCount(count, capacity));
    };
    d.involutePoints = held(d.involutePoints, ProfileSegment<200>::capacity);
    d.filletPoints = held(d.filletPoints, ProfileSegment<200>::capacity);
    d.involutePointsReduced = held(d.involutePointsReduced, ProfileSegment<25>::capacity);
    d.filletPointsReduced = held(d.filletPointsReduced, ProfileSegment<25>::capacity);
    return design;
}

// The pair's turn in pitches of a gear of z teeth, less whole turns of that
// gear: the gear stands as it did, and its angle stays within one turn
// however far the pair has been turned (z tau = 2 pi for any z).
double turnWithinGear(double pitches, double z)
{
    const double teeth = std::fabs(z);
    if (!(teeth > 0) || !std::isfinite(teeth) || !std::isfinite(pitches))
        return pitches;
    return std::fmod(pitches, teeth);
}

}  // namespace

void placeTooth(const ViewState& view, const PairDesign& design, const PairResults& results,
    const ToothProfile& profile, Gear gear, double angle, double pitch, ToothOutline& outline, ToothPlacement placement)
{
    const DrawingSettings& drawing = design.drawing;
    const bool jointsOnly = placement == ToothPlacement::JointsOnly;
    const Placement place(view, design, results, gear, angle);
    if (!jointsOnly) {
        if (protuberanceDrawn(design, results, gear))
            place.flanks(
                profile.protuberance, drawing.filletPointsReduced, outline.protuberanceMinus, outline.protuberancePlus);
        place.flanks(profile.involute, drawing.involutePoints, outline.involuteMinus, outline.involutePlus);
        if (chamferDrawn(design, results, gear))
            place.flanks(profile.chamfer, drawing.involutePointsReduced, outline.chamferMinus, outline.chamferPlus);
        outline.tipPoint = place(0, radiusOf(design.gear(gear).da, gear));
    }
    outline.previousFilletMinusStart = outline.filletMinus[0];
    place.flanks(profile.fillet, jointsOnly ? std::min<int>(drawing.filletPoints, 1) : drawing.filletPoints,
        outline.filletMinus, outline.filletPlus);
    const Placement space(view, design, results, gear, angle + pitch / 2);
    outline.rootPoint = space(0, radiusOf(results.gear(gear).df, gear));
}

ToothGeneration::ToothGeneration(GearPairState& pair, Reporter& reporter, ToothProfile& profile)
    : m_pair(pair)
    , m_reporter(reporter)
    , m_profile(profile)
{
}

fp::Fault ToothGeneration::backlashOffsets(BacklashOffsets& offsets)
{
    return fp::runGuarded(m_pair, [&] { offsets = trovana::backlashOffsets(m_pair.design, m_pair.results.gears, m_pair.results.backlash.backlashAngle); });
}

fp::Fault ToothGeneration::generate(Gear gear)
{
    return fp::runGuarded(m_pair, [&] { generateToothProfile(m_pair.design, m_pair.results, gear, m_reporter, m_profile); });
}

fp::Fault composePicture(Canvas& canvas, const PairDesign& givenDesign, const PairResults& results, PairView& view,
    ToothGeneration& generation, int inputError, const ZoneOfContactPainter& zoneOfContact)
{
    if (inputError == 1)
        return fp::Fault::None;
    const PairDesign design = withPointCountsGenerated(givenDesign);

    BacklashOffsets offsets;
    fp::Fault fault = generation.backlashOffsets(offsets);
    if (fault != fp::Fault::None)
        return fault;

    // The wheel: its frame, then its teeth. The internal wheel's frame may
    // draw its axes with no tooth drawn.
    ToothOutline outline;
    outline.gear = Gear::Wheel;
    outline.lastTooth = false;
    const bool wheelGenerated = design.internal() || design.gear(Gear::Wheel).teethDrawn > 0;
    if (wheelGenerated) {
        fault = generation.generate(Gear::Wheel);
        if (fault != fp::Fault::None)
            return fault;
    }
    if (design.internal())
        drawInternalWheelFrame(canvas, design, results);
    else if (wheelGenerated)
        drawExternalWheelFrame(canvas, design, results);
    fault = drawTeeth(canvas, design, results, generation.profile(), gearTeeth(design, results, Gear::Wheel),
        turnWithinGear(view.pinionPosition, design.gear(Gear::Wheel).z) * results.gear(Gear::Wheel).tau
            + offsets.wheel,
        outline);
    if (fault != fp::Fault::None)
        return fault;

    // The pinion: its circles, the zone of contact over them, its teeth.
    outline.gear = Gear::Pinion;
    outline.lastTooth = false;
    fault = generation.generate(Gear::Pinion);
    if (fault != fp::Fault::None)
        return fault;
    drawPinionCircles(canvas, design, results);
    if (design.start.showZone && zoneOfContact) {
        zoneOfContact(canvas, design, results, view);
    } else if (design.start.showZone) {
        fault = drawZoneOfContact(canvas, design, results, view);
        if (fault != fp::Fault::None)
            return fault;
    }
    return drawTeeth(canvas, design, results, generation.profile(), gearTeeth(design, results, Gear::Pinion),
        turnWithinGear(view.pinionPosition + 0.5, design.gear(Gear::Pinion).z) * results.gear(Gear::Pinion).tau
            - offsets.pinion,
        outline);
}

}  // namespace trovana
