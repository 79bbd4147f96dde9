#include "picture/composition.h"

#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/gear_profiles.h"
#include "picture/canvas.h"
#include "picture/gear_frames.h"
#include "picture/tooth_drawing.h"
#include "picture/tooth_outline.h"
#include "picture/zone_drawing.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace trovana {

namespace {

bool internalPair(const GearPairState& s)
{
    return s.gearKind == 2;
}

// The protuberance flank is drawn where its tool is on and its involute
// exists; an internal wheel is cut by a shaper cutter without one.
bool protuberanceDrawn(const GearPairState& s, bool wheel)
{
    if (wheel)
        return s.protuberanceOn2 && s.protuberanceInvolute2 && !internalPair(s);
    return s.protuberanceOn1 && s.protuberanceInvolute1;
}

bool chamferDrawn(const GearPairState& s, bool wheel)
{
    if (wheel)
        return s.chamferOn2 && !s.chamferBeyondTip2 && !internalPair(s);
    return s.chamferOn1 && !s.chamferBeyondTip1;
}

// A point of the gear's own frame (x across the tooth, y along its axis,
// millimetres) turned by the tooth angle about the gear centre and mapped
// to pixels. The wheel's frame has its centre at (0, a); the external
// wheel faces the pinion with its teeth downward, so its frame is mirrored.
class Placement {
public:
    Placement(const ViewState& view, const GearPairState& s, bool wheel, double angle)
        : m_view(view)
        , m_cos(std::cos(angle))
        , m_sin(std::sin(angle))
        , m_centreY(wheel ? s.a : 0)
        , m_up(wheel && !internalPair(s) ? -1 : 1)
    {
    }

    QPoint operator()(double x, double y) const
    {
        const double turnedX = x * m_cos - y * m_sin;
        const double turnedY = x * m_sin + y * m_cos;
        return toPixel(m_view, turnedX, m_centreY + m_up * turnedY);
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
    bool wheel = false;
    int sign = -1;  // -1 pinion and internal wheel, +1 external wheel
    int tipIndex = 1;
    int markIndex = 1;
    double pitch = 0;
    int count = 0;
};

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

ToothReach toothReach(const GearPairState& s, const ToothProfile& profile, bool wheel)
{
    const double tipRadius = wheel ? std::fabs(s.da2) / 2 : s.da1 / 2;
    const double rootRadius = wheel ? std::fabs(s.df2) / 2 : s.df1 / 2;
    ToothReach reach;
    reach.innerRadius = reach.outerRadius = tipRadius;
    reach.include(0, rootRadius);
    reach.include(profile.involute, s.involutePoints);
    reach.include(profile.fillet, s.filletPoints);
    if (chamferDrawn(s, wheel))
        reach.include(profile.chamfer, s.involutePointsReduced);
    if (protuberanceDrawn(s, wheel))
        reach.include(profile.protuberance, s.filletPointsReduced);
    return reach;
}

// Whether anything a tooth draws can fall into the picture: its flanks,
// marks and tip line, and the root arc to the tooth before it all lie in the
// sector from the tooth's axis to the one before, widened by the tooth's
// half angle; the margin takes the widest pen and the marks.
bool toothMayShow(const Canvas& canvas, const GearPairState& s, bool wheel, const ToothReach& reach, double angle,
                  double pitch)
{
    const double middleRadius = (reach.innerRadius + reach.outerRadius) / 2;
    const QPoint centre = Placement(canvas.view, s, wheel, angle + pitch / 2)(0, middleRadius);
    const double reachMm =
        (reach.outerRadius - reach.innerRadius) / 2 + reach.outerRadius * (pitch / 2 + reach.halfAngle);
    int widestPen = 1;
    for (const ElementStyle& style : canvas.appearance.elementStyles)
        widestPen = std::max(widestPen, style.thickness);
    const double margin = widestPen + 6;
    const QPaintDevice* device = canvas.painter.device();
    const double dx = std::max({0.0, -double(centre.x()), double(centre.x()) - device->width()});
    const double dy = std::max({0.0, -double(centre.y()), double(centre.y()) - device->height()});
    return std::hypot(dx, dy) <= reachMm * canvas.view.scale + margin;
}

// The tooth step for every tooth of one gear, starting from `angle`. A
// tooth that cannot show only has the points placed that join it to its
// neighbours.
fp::Fault drawTeeth(Canvas& canvas, const GearPairState& s, const ToothProfile& profile, const GearTeeth& gear,
                    double angle, ToothOutline& outline)
{
    const double toothCount = wholeToothCount(gear.wheel ? s.z2 : s.z1);
    const bool protuberance = protuberanceDrawn(s, gear.wheel);
    const bool chamfer = chamferDrawn(s, gear.wheel);
    ToothReach reach;
    fp::Fault fault = fp::runGuarded([&] { reach = toothReach(s, profile, gear.wheel); });
    if (fault != fp::Fault::None)
        return fault;
    outline.firstTooth = true;
    for (int k = 1; k <= gear.count; ++k) {
        angle -= gear.pitch;
        outline.toothAngle = angle;
        bool shown = true;
        fault = fp::runGuarded([&] {
            shown = toothMayShow(canvas, s, gear.wheel, reach, angle, gear.pitch);
            placeTooth(canvas.view, s, profile, gear.wheel ? Gear::Wheel : Gear::Pinion, angle, gear.pitch, outline,
                       shown ? ToothPlacement::Whole : ToothPlacement::JointsOnly);
        });
        if (fault != fp::Fault::None)
            return fault;

        if (shown) {
            if (protuberance)
                drawProtuberance(canvas, s, outline, gear.sign, gear.markIndex);
            drawInvolute(canvas, s, outline, gear.sign, gear.tipIndex, gear.markIndex);
            if (chamfer)
                drawChamfer(canvas, s, outline, gear.sign, gear.markIndex);
        }
        if (outline.firstTooth)
            outline.firstRootPoint = outline.rootPoint;
        if (shown)
            drawFillet(canvas, s, outline, gear.sign);
        else if (canvas.drawn(Element::RootRounding))
            outline.firstTooth = false;

        if (k == 1 && gear.count == toothCount)
            outline.firstFilletPlusStart = outline.filletPlus[0];
        if (k == gear.count - 1)
            outline.lastTooth = true;
    }
    return fp::Fault::None;
}

}  // namespace

void placeTooth(const ViewState& view, const GearPairState& s, const ToothProfile& profile, Gear gear, double angle,
                double pitch, ToothOutline& outline, ToothPlacement placement)
{
    const bool wheel = gear == Gear::Wheel;
    const bool jointsOnly = placement == ToothPlacement::JointsOnly;
    const Placement place(view, s, wheel, angle);
    if (!jointsOnly) {
        if (protuberanceDrawn(s, wheel))
            place.flanks(profile.protuberance, s.filletPointsReduced, outline.protuberanceMinus,
                         outline.protuberancePlus);
        place.flanks(profile.involute, s.involutePoints, outline.involuteMinus, outline.involutePlus);
        if (chamferDrawn(s, wheel))
            place.flanks(profile.chamfer, s.involutePointsReduced, outline.chamferMinus, outline.chamferPlus);
        outline.tipPoint = place(0, wheel ? std::fabs(s.da2) / 2 : s.da1 / 2);
    }
    outline.previousFilletMinusStart = outline.filletMinus[0];
    place.flanks(profile.fillet, jointsOnly ? std::min<int>(s.filletPoints, 1) : s.filletPoints, outline.filletMinus,
                 outline.filletPlus);
    const Placement space(view, s, wheel, angle + pitch / 2);
    outline.rootPoint = space(0, wheel ? std::fabs(s.df2) / 2 : s.df1 / 2);
}

fp::Fault composePicture(Canvas& canvas, GearPairState& s, ToothProfile& profile, int inputError, Reporter& reporter,
                         const ZoneOfContactPainter& zoneOfContact)
{
    if (inputError == 1)
        return fp::Fault::None;

    BacklashOffsets offsets;
    fp::Fault fault = fp::runGuarded(s, [&] { offsets = backlashOffsets(s); });
    if (fault != fp::Fault::None)
        return fault;

    ToothOutline outline;
    outline.drawingWheel = true;
    outline.lastTooth = false;
    GearTeeth wheel;
    wheel.wheel = true;
    wheel.pitch = s.tau2;
    wheel.count = std::max(0, s.wheelTeethDrawn);
    const bool wheelGenerated = internalPair(s) || s.wheelTeethDrawn > 0;
    if (wheelGenerated) {
        fault = fp::runGuarded(s, [&] { generateWheelProfile(s, reporter, profile); });
        if (fault != fp::Fault::None)
            return fault;
    }
    if (internalPair(s)) {
        drawInternalWheelFrame(canvas, s);
        wheel.sign = -1;
        wheel.tipIndex = 1;
        wheel.markIndex = s.involutePoints;
    } else if (wheelGenerated) {
        drawExternalWheelFrame(canvas, s);
        wheel.sign = 1;
        wheel.tipIndex = s.involutePoints;
        wheel.markIndex = 1;
    }
    fault = drawTeeth(canvas, s, profile, wheel, s.pinionPosition * s.tau2 + offsets.wheel, outline);
    if (fault != fp::Fault::None)
        return fault;
    outline.drawingWheel = false;
    outline.lastTooth = false;

    fault = fp::runGuarded(s, [&] { generatePinionProfile(s, reporter, profile); });
    if (fault != fp::Fault::None)
        return fault;
    drawPinionCircles(canvas, s);
    if (s.showZone && zoneOfContact) {
        zoneOfContact(canvas, s);
    } else if (s.showZone) {
        fault = drawZoneOfContact(canvas, s);
        if (fault != fp::Fault::None)
            return fault;
    }
    GearTeeth pinion;
    pinion.pitch = s.tau1;
    pinion.count = std::max(0, s.pinionTeethDrawn);
    pinion.tipIndex = s.involutePoints;
    return drawTeeth(canvas, s, profile, pinion, (s.pinionPosition + 0.5) * s.tau1 - offsets.pinion, outline);
}

}  // namespace trovana
