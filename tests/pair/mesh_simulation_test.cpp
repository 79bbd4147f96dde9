#include "pair/mesh_simulation.h"

#include "model/gear_pair_state.h"
#include "pair/design_checks.h"
#include "pair/geometry_report.h"
#include "pair/outline.h"
#include "pair/typed_design.h"
#include "support/guarded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace trovana;
using namespace trovana::testing;

namespace {

using F = Field;

MeshSimulation meshed(const GearPairState& s, bool radial = true)
{
    MeshSimulationOptions options;
    options.radialAssembly = radial;
    MeshSimulation sim;
    EXPECT_NO_FP_FAULT(sim = simulateMesh(s.design, s.results, options));
    EXPECT_TRUE(sim.ok()) << sim.error;
    return sim;
}

// Both whole gears as the outline builder places them in mesh at a pinion
// position, measured by brute force: every point of one outline near the
// mesh tried against every side of the other (even-odd rule), its depth the
// distance to the nearest side.
struct Outlines {
    GearOutline pinion, wheel;
    double a = 0;
    bool internal = false;
};

Outlines outlinesAt(const GearPairState& s, double position)
{
    PairView view = s.view;
    view.pinionPosition = position;
    OutlineResult result;
    EXPECT_NO_FP_FAULT(result = buildOutline(s.design, s.results, view, OutlineSelection::BothInMesh, 0.001));
    EXPECT_TRUE(result.ok()) << result.error;
    if (!result.ok())
        return {};
    return {result.gears[0], result.gears[1], s.results.mesh.a, s.design.internal()};
}

double segmentDistance(ProfilePoint p, ProfilePoint a, ProfilePoint b)
{
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double l2 = ux * ux + uy * uy;
    const double t = l2 > 0 ? std::clamp(((p.x - a.x) * ux + (p.y - a.y) * uy) / l2, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * ux, p.y - a.y - t * uy);
}

bool insidePolygon(ProfilePoint p, const std::vector<ProfilePoint>& polygon)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const ProfilePoint& a = polygon[i];
        const ProfilePoint& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

double radius(ProfilePoint p, ProfilePoint centre) { return std::hypot(p.x - centre.x, p.y - centre.y); }

// The sides of `outline` that come within `reach` of `centre`.
std::vector<std::pair<ProfilePoint, ProfilePoint>> sidesNear(const std::vector<ProfilePoint>& outline,
                                                             ProfilePoint centre, double reach)
{
    std::vector<std::pair<ProfilePoint, ProfilePoint>> sides;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        if (radius(outline[i], centre) < reach || radius(outline[j], centre) < reach)
            sides.emplace_back(outline[j], outline[i]);
    return sides;
}

double distanceToSides(ProfilePoint p, const std::vector<std::pair<ProfilePoint, ProfilePoint>>& sides)
{
    double best = std::numeric_limits<double>::infinity();
    for (const auto& [a, b] : sides)
        best = std::min(best, segmentDistance(p, a, b));
    return best;
}

// The deepest point of either gear inside the other (the internal wheel's
// body lies outside its bore), among the points that lie within the other
// gear's tip circle.
double bruteOverlap(const Outlines& o)
{
    const ProfilePoint pinionCentre{0, 0};
    const ProfilePoint wheelCentre{0, o.a};
    double tip1 = 0, tip2 = o.internal ? std::numeric_limits<double>::infinity() : 0;
    for (const ProfilePoint& p : o.pinion.points)
        tip1 = std::max(tip1, radius(p, pinionCentre));
    for (const ProfilePoint& p : o.wheel.points)
        tip2 = o.internal ? std::min(tip2, radius(p, wheelCentre)) : std::max(tip2, radius(p, wheelCentre));
    const auto wheelSides = sidesNear(o.wheel.points, pinionCentre, tip1 + 10);
    const auto pinionSides = sidesNear(o.pinion.points, pinionCentre, tip1 + 1);
    double deepest = 0;
    for (const ProfilePoint& p : o.pinion.points) {
        const double r = radius(p, wheelCentre);
        if (o.internal ? r < tip2 : r > tip2)
            continue;
        const bool inWheel = o.internal ? !insidePolygon(p, o.wheel.points) : insidePolygon(p, o.wheel.points);
        if (inWheel)
            deepest = std::max(deepest, distanceToSides(p, wheelSides));
    }
    for (const ProfilePoint& p : o.wheel.points)
        if (radius(p, pinionCentre) <= tip1 && insidePolygon(p, o.pinion.points))
            deepest = std::max(deepest, distanceToSides(p, pinionSides));
    return deepest;
}

struct SoundCase {
    const char* name;
    std::vector<TypedInput> inputs;
};

// Pairs whose teeth roll without interfering: their outlines turn through a
// pitch without overlapping, by the simulation and by brute force at a few
// positions.
TEST(MeshSimulation, SoundPairsTurnWithoutOverlap)
{
    const SoundCase cases[] = {
        {"default pair", {}},
        {"helical, shifted", {typed(F::HelixAngle, 15), typed(F::PinionShift, 0.3), typed(F::WheelShift, -0.1)}},
        {"chamfer and protuberance on both gears",
         {{typedTool(PairInputKind::Chamfer, Gear::Pinion), "45"},
          {typedTool(PairInputKind::Chamfer, Gear::Wheel), "45"},
          {typedTool(PairInputKind::Protuberance, Gear::Pinion), "0.05"},
          {typedTool(PairInputKind::Protuberance, Gear::Wheel), "0.05"}}},
        {"backlash by thinning", {typed(F::Backlash, 0.2)}},
        {"internal, pinion tool deep enough for the wheel's tip",
         {typed(F::WheelTeeth, -47), typed(F::WheelClearance, 0.4), typed(F::PinionRootRadius, 0.1)}},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GearPairState s = typedPair(c.inputs);
        const MeshSimulation sim = meshed(s, false);
        EXPECT_TRUE(!sim.overlap.found || sim.overlap.distance <= sim.overlapTolerance)
            << sim.overlap.distance << " mm: " << placeText(s.design, sim.overlap.pinion) << " / "
            << placeText(s.design, sim.overlap.wheel);
        for (double position : {0.1, 0.35, 0.6, 0.85})
            EXPECT_LE(bruteOverlap(outlinesAt(s, position)), sim.overlapTolerance) << "at " << position;
    }
}

struct InterferenceCase {
    const char* name;
    std::vector<TypedInput> inputs;
    ToothSurface pinionSurface, wheelSurface;
    // Where the overlap lies on each gear: diameters [mm] between these.
    double pinionFrom, pinionTo, wheelFrom, wheelTo;
    // How far the tip circle reaches past the mate's root circle on the line
    // of centres (closed form), which the overlap is at least; 0 when none.
    double radialInterference;
};

// An interference made on purpose is found at the place where it occurs,
// as deep as brute force measures it at that position.
TEST(MeshSimulation, DeliberateInterferenceIsFoundWhereItOccurs)
{
    const InterferenceCase cases[] = {
        // da1/2 + |df2|/2 - a = 56 + 89 - 144: the tip runs 1 mm into the
        // wheel's root circle.
        {"pinion tip typed too large", {typed(F::PinionTipDiameter, 112)}, ToothSurface::Tip, ToothSurface::Root,
         111.99, 112.0, 177.99, 178.01, 1.0},
        // 99.5 + 45 - 144: the wheel's tip 0.5 mm into the pinion's root.
        // The pinion's fillet, rising from its root circle beside the wheel's
        // tip, lies deeper in the wheel's tooth than the root circle.
        {"wheel tip typed too large", {typed(F::WheelTipDiameter, 199)}, ToothSurface::Root, ToothSurface::Tip, 89.99,
         91, 198.99, 199.0, 0.5},
        // The internal wheel's tip meets the line of action below the
        // pinion's root form circle (94.589 mm): it cuts the fillet.
        {"internal pair, standard addenda", {typed(F::WheelTeeth, -47)}, ToothSurface::Root, ToothSurface::Tip, 88,
         94.5893, 179.99, 180.01, 0},
        // Four teeth' difference: the tips foul leaving the mesh.
        {"internal pair of four teeth' difference", {typed(F::PinionTeeth, 40), typed(F::WheelTeeth, -44)},
         ToothSurface::Flank, ToothSurface::Tip, 0.98 * 168, 168.0, 167.99, 168.01, 0},
    };
    for (const InterferenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const GearPairState s = typedPair(c.inputs);
        const MeshSimulation sim = meshed(s, false);
        ASSERT_TRUE(sim.overlap.found);
        EXPECT_GT(sim.overlap.distance, 10 * sim.overlapTolerance);
        // A point of the flank near the tip may be the tip's corner.
        EXPECT_TRUE(sim.overlap.pinion.surface == c.pinionSurface
                    || (c.pinionSurface == ToothSurface::Flank && sim.overlap.pinion.surface == ToothSurface::Tip))
            << placeText(s.design, sim.overlap.pinion);
        EXPECT_EQ(sim.overlap.wheel.surface, c.wheelSurface) << placeText(s.design, sim.overlap.wheel);
        EXPECT_GE(sim.overlap.pinion.diameter, c.pinionFrom);
        EXPECT_LE(sim.overlap.pinion.diameter, c.pinionTo);
        EXPECT_GE(sim.overlap.wheel.diameter, c.wheelFrom);
        EXPECT_LE(sim.overlap.wheel.diameter, c.wheelTo);
        EXPECT_GE(sim.overlap.distance, c.radialInterference - 1e-3);
        EXPECT_NEAR(bruteOverlap(outlinesAt(s, sim.overlap.position)), sim.overlap.distance, 1e-4);
        // The checks say so.
        const GeometryReport report = buildGeometryReport(s.design, s.results);
        const auto check = std::find_if(report.checks.begin(), report.checks.end(),
                                        [](const DesignCheck& d) { return d.id == "mesh_overlap"; });
        ASSERT_NE(check, report.checks.end());
        EXPECT_EQ(check->verdict, CheckVerdict::Fails);
        EXPECT_NE(check->text.find(placeText(s.design, sim.overlap.wheel)), std::string::npos) << check->text;
    }
}

// The tip interference of an internal pair leaving the mesh, by its
// formula (G_s of the checks) and by the meshing: G_s >= 0 exactly where
// the tips pass each other.
TEST(MeshSimulation, TipInterferenceFormulaAgreesWithTheMeshing)
{
    struct Case {
        double z1, z2;
        bool tipsFoul;
    };
    for (const Case& c : {Case{25, -34, false}, Case{25, -40, false}, Case{40, -44, true}, Case{30, -35, true}}) {
        SCOPED_TRACE(std::to_string(c.z1) + "/" + std::to_string(c.z2));
        const GearPairState s = typedPair({typed(F::PinionTeeth, c.z1), typed(F::WheelTeeth, c.z2)});
        const GeometryReport report = buildGeometryReport(s.design, s.results, {}, MeshCheck::Skip);
        const auto gs = std::find_if(report.checks.begin(), report.checks.end(),
                                     [](const DesignCheck& d) { return d.id == "tip_interference"; });
        ASSERT_NE(gs, report.checks.end());
        EXPECT_EQ(gs->value < 0, c.tipsFoul) << gs->value;
        const MeshSimulation sim = meshed(s, false);
        const SurfaceMeeting& tips = sim.meeting(SurfacePair::Tips);
        if (c.tipsFoul) {
            // The wheel's tip cuts into the pinion's tooth near its tip.
            ASSERT_TRUE(sim.overlap.found);
            EXPECT_EQ(sim.overlap.wheel.surface, ToothSurface::Tip);
            EXPECT_GT(sim.overlap.pinion.diameter, 0.97 * std::abs(s.design.gear(Gear::Pinion).da));
        } else {
            ASSERT_TRUE(tips.found);
            EXPECT_GT(tips.distance, 0.05);
        }
    }
}

// The nearest approach of the pinion's tip to the wheel's root is the
// smallest distance brute force finds between those surfaces, at the
// position it names and at no other.
TEST(MeshSimulation, ClearanceIsTheNearestApproachOfItsSurfaces)
{
    const GearPairState s = typedPair({});
    const MeshSimulation sim = meshed(s, false);
    const SurfaceMeeting& m = sim.meeting(SurfacePair::PinionTipWheelRoot);
    ASSERT_TRUE(m.found);
    EXPECT_EQ(m.pinion.surface, ToothSurface::Tip);
    EXPECT_EQ(m.wheel.surface, ToothSurface::Root);
    const auto bruteClearance = [&](double position) {
        const Outlines o = outlinesAt(s, position);
        const auto root = [](OutlineCurve c) {
            return c == OutlineCurve::Fillet || c == OutlineCurve::RootCircle
                || c == OutlineCurve::ProtuberanceInvolute || c == OutlineCurve::Step;
        };
        double best = std::numeric_limits<double>::infinity();
        for (const OutlineSpan& tip : o.pinion.spans) {
            if (tip.curve != OutlineCurve::TipCircle && tip.curve != OutlineCurve::Chamfer)
                continue;
            for (const ProfilePoint& p : tip.points)
                for (const OutlineSpan& w : o.wheel.spans)
                    if (root(w.curve))
                        for (std::size_t i = 1; i < w.points.size(); ++i)
                            best = std::min(best, segmentDistance(p, w.points[i - 1], w.points[i]));
        }
        return best;
    };
    EXPECT_NEAR(bruteClearance(m.position), m.distance, 1e-6);
    for (int k = 0; k < 8; ++k)
        EXPECT_GE(bruteClearance((k + 0.5) / 8), m.distance - 1e-9);
}

// An internal pinion goes in radially where the teeth' difference is
// large; with few teeth' difference and a short wheel addendum the teeth
// mesh but only go together axially.
TEST(MeshSimulation, RadialAssemblyOfInternalPairs)
{
    const GearPairState wide = typedPair(
        {typed(F::WheelTeeth, -47), typed(F::WheelClearance, 0.4), typed(F::PinionRootRadius, 0.2)});
    const MeshSimulation open = meshed(wide);
    EXPECT_TRUE(open.radialTried);
    EXPECT_TRUE(open.radialPossible);

    const GearPairState close = typedPair({typed(F::PinionTeeth, 30), typed(F::WheelTeeth, -38),
                                           typed(F::WheelClearance, 0.4), typed(F::PinionRootRadius, 0.2),
                                           typed(F::WheelAddendum, 0.8)});
    const MeshSimulation shut = meshed(close);
    EXPECT_TRUE(!shut.overlap.found || shut.overlap.distance <= shut.overlapTolerance);
    EXPECT_TRUE(shut.radialTried);
    EXPECT_FALSE(shut.radialPossible);
    EXPECT_GT(shut.radialOverlap, shut.overlapTolerance);
}

}  // namespace
