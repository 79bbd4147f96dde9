#include "flank/tool_sketch.h"

#include "flank/tool_parameters.h"

#include <algorithm>
#include <cmath>

namespace trovana {

namespace {

constexpr double kDegree = kPi / 180;
// Flank angles a sketch can show; a rack beyond them is drawn at the nearest.
constexpr double kFlattestFlank = 45 * kDegree;
constexpr double kSteepestFlank = 1 * kDegree;
constexpr double kSteepestEdge = 89 * kDegree;
constexpr double kShallowestTool = 0.05;
// The tool's root lies this far beyond the gear's tip (or the chamfer start).
constexpr double kRootBeyondTip = 0.25;
constexpr double kDeepestRoot = 2.5;
constexpr int kArcSteps = 24;

// The crest rounding's points from the angle `from` to `to` [rad], measured
// from the u axis towards the tool tip.
void appendArc(std::vector<SketchPoint>& points, SketchPoint centre, double radius, double from, double to)
{
    for (int i = 0; i <= kArcSteps; ++i) {
        const double phi = from + (to - from) * i / kArcSteps;
        points.push_back({centre.u + radius * std::cos(phi), centre.h + radius * std::sin(phi)});
    }
}

// The points up to where the flank reaches the middle of the tooth space
// (the flank of the next tooth meets it there), or all of them.
bool clipAtTheToothSpace(std::vector<SketchPoint>& points, double middle)
{
    for (std::size_t i = 1; i < points.size(); ++i) {
        const SketchPoint a = points[i - 1];
        const SketchPoint b = points[i];
        if (b.u >= middle && a.u < middle) {
            const double t = (middle - a.u) / (b.u - a.u);
            points.resize(i);
            points.push_back({middle, a.h + t * (b.h - a.h)});
            return true;
        }
    }
    return false;
}

ToolSketchInput drawable(ToolSketchInput in)
{
    in.alfan = std::clamp(in.alfan, kSteepestFlank, kFlattestFlank);
    const double tanAlfan = std::tan(in.alfan);
    in.toolHa = std::clamp(in.toolHa, kShallowestTool, (kPi / 4) / tanAlfan);
    in.rho = std::clamp(in.rho, 0.0, std::max(0.0, toolRhoMax(in.toolHa, in.alfan)));
    in.hFf = std::clamp(in.hFf, 0.0, kDeepestRoot - kRootBeyondTip);
    in.alfaK = std::clamp(in.alfaK, in.alfan, kSteepestEdge);
    in.hFa = std::clamp(in.hFa, 0.0, in.toolHa);
    in.pr = std::clamp(in.pr, 0.0, std::sin(in.alfan) * (in.toolHa - in.hFa));
    in.gearAddendum = std::clamp(in.gearAddendum, 0.0, kDeepestRoot - kRootBeyondTip);
    return in;
}

}  // namespace

double mainFlankU(const ToolSketchInput& input, double h)
{
    return kPi / 4 - h * std::tan(input.alfan);
}

ToolSketchInput toolSketchInput(const PairDesign& design, Gear gear, ToolFeatures features)
{
    const GearDesign& cut = design.gear(gear);
    const RackTool& tool = cut.tool;
    ToolSketchInput in;
    in.alfan = design.alfan;
    in.toolHa = tool.haP0;
    in.rho = tool.rhoaP0;
    in.hFf = tool.hFfP0;
    in.alfaK = tool.alfaKP0;
    in.hFa = tool.hFaP0;
    in.pr = design.mn > 0 ? tool.prP0 / design.mn : 0;
    in.gearAddendum = cut.ha;
    in.features = features;
    return in;
}

ToolSketch sketchToolTooth(const ToolSketchInput& input)
{
    ToolSketch sketch;
    const ToolSketchInput in = drawable(input);
    sketch.drawn = in;
    sketch.root = -(std::max(in.gearAddendum, in.hFf) + kRootBeyondTip);
    const double sinA = std::sin(in.alfan);
    const double cosA = std::cos(in.alfan);
    const double tanA = std::tan(in.alfan);

    // The rounding touches the tip line and the flank line; a protuberance
    // moves it out by pr, normal to the flank.
    SketchPoint centre{kPi / 4 - in.toolHa * tanA - in.rho * (1 - sinA) / cosA, in.toolHa - in.rho};
    double flankAngle = in.alfan;
    if (in.features.protuberance) {
        const SketchPoint shifted{centre.u + in.pr / cosA, centre.h};
        const SketchPoint p1{mainFlankU(in, in.hFa), in.hFa};
        const double du = p1.u - shifted.u;
        const double dh = p1.h - shifted.h;
        const double distance = std::hypot(du, dh);
        // The protuberance flank: the tangent from P1 to the rounding on
        // its outer side, at the angle beta from the normal of the datum line.
        const double beta = distance > in.rho ? std::atan2(dh, du) + std::acos(in.rho / distance) : 0;
        if (shifted.u >= 0 && distance > in.rho && beta > 0 && beta < in.alfan) {
            sketch.protuberanceDrawn = true;
            sketch.protuberanceStart = p1;
            sketch.protuberanceAngle = beta;
            centre = shifted;
            flankAngle = beta;
            sketch.protuberancePeak = {centre.u + in.rho * cosA, centre.h + in.rho * sinA};
            sketch.protuberanceFoot = {sketch.protuberancePeak.u - in.pr * cosA,
                                       sketch.protuberancePeak.h - in.pr * sinA};
        } else {
            sketch.protuberanceImpossible = true;
        }
    }
    sketch.crestCentre = centre;
    sketch.crestOnTip = {centre.u, in.toolHa};
    sketch.crestOnFlank = {centre.u + in.rho * std::cos(flankAngle), centre.h + in.rho * std::sin(flankAngle)};

    // The right half, from the middle of the tip up to the root line.
    std::vector<SketchPoint> right{{0, in.toolHa}};
    if (centre.u > 0)
        right.push_back(sketch.crestOnTip);
    appendArc(right, centre, in.rho, kPi / 2, flankAngle);
    if (sketch.protuberanceDrawn)
        right.push_back(sketch.protuberanceStart);
    if (in.features.chamfer && in.alfaK > in.alfan) {
        sketch.chamferDrawn = true;
        sketch.chamferStart = {mainFlankU(in, -in.hFf), -in.hFf};
        right.push_back(sketch.chamferStart);
        right.push_back({sketch.chamferStart.u + (sketch.root + in.hFf) * -std::tan(in.alfaK), sketch.root});
    } else {
        right.push_back({mainFlankU(in, sketch.root), sketch.root});
    }
    const double middle = sketch.pitch / 2;
    if (!clipAtTheToothSpace(right, middle))
        right.push_back({middle, sketch.root});

    sketch.outline.reserve(2 * right.size());
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        sketch.outline.push_back({-it->u, it->h});
    sketch.outline.insert(sketch.outline.end(), right.begin() + 1, right.end());
    return sketch;
}

}  // namespace trovana
