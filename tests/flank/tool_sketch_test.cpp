#include "flank/tool_sketch.h"

#include "flank/protuberance.h"
#include "flank_support.h"
#include "support/guarded.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kDegree = kPi / 180;

ToolSketchInput defaultTool(ToolFeatures features)
{
    ToolSketchInput in;
    in.features = features;
    return in;
}

// Distance of a sketch point from the straight line through `a` at the
// angle `angle` from the normal of the datum line (direction (-sin, cos)).
double offLine(SketchPoint p, SketchPoint a, double angle)
{
    return (p.u - a.u) * std::cos(angle) + (p.h - a.h) * std::sin(angle);
}

// The outline's points on the right of the centre line, from the tip up.
std::vector<SketchPoint> rightHalf(const ToolSketch& sketch)
{
    std::vector<SketchPoint> right;
    for (const SketchPoint& p : sketch.outline)
        if (p.u >= 0)
            right.push_back(p);
    return right;
}

// The depth at which the right flank of the outline crosses `u`... read the
// other way: u of the right flank at the depth h, between outline points.
double rightFlankAt(const ToolSketch& sketch, double h)
{
    const std::vector<SketchPoint> right = rightHalf(sketch);
    for (std::size_t i = 1; i < right.size(); ++i) {
        const SketchPoint a = right[i - 1];
        const SketchPoint b = right[i];
        if ((a.h - h) * (b.h - h) <= 0 && a.h != b.h)
            return a.u + (h - a.h) / (b.h - a.h) * (b.u - a.u);
    }
    return std::nan("");
}

// The sketch of every feature: a rack tooth symmetric about its centre
// line, pi/4 wide on each side at the datum line, one pitch wide, whose
// crest rounding touches the tip line and the flank, and whose straight
// flanks lie on their lines.
TEST(ToolSketch, OutlineOfTheRackTooth)
{
    const ToolFeatures all[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const ToolFeatures f : all) {
        SCOPED_TRACE(std::to_string(f.chamfer) + std::to_string(f.protuberance));
        const ToolSketch sketch = sketchToolTooth(defaultTool(f));
        const std::vector<SketchPoint>& o = sketch.outline;
        ASSERT_GT(o.size(), 10u);
        for (std::size_t i = 0; i < o.size(); ++i) {
            EXPECT_NEAR(o[i].u, -o[o.size() - 1 - i].u, 1e-15);
            EXPECT_EQ(o[i].h, o[o.size() - 1 - i].h);
        }
        EXPECT_NEAR(o.front().u, -kPi / 2, 1e-15);
        EXPECT_NEAR(o.back().u, kPi / 2, 1e-15);
        EXPECT_EQ(o.back().h, sketch.root);
        EXPECT_NEAR(rightFlankAt(sketch, 0), kPi / 4, 1e-12);
        EXPECT_EQ(sketch.chamferDrawn, f.chamfer);
        EXPECT_EQ(sketch.protuberanceDrawn, f.protuberance);

        const ToolSketchInput& in = sketch.drawn;
        const SketchPoint c = sketch.crestCentre;
        EXPECT_NEAR(in.toolHa - c.h, in.rho, 1e-12);
        EXPECT_NEAR(std::hypot(sketch.crestOnFlank.u - c.u, sketch.crestOnFlank.h - c.h), in.rho, 1e-12);
        for (const SketchPoint& p : rightHalf(sketch)) {
            EXPECT_LE(p.h, in.toolHa + 1e-15);
            EXPECT_GE(p.h, sketch.root);
            // The rounding, between the tip line and the straight flank.
            if (p.u >= sketch.crestOnTip.u && p.h > sketch.crestOnFlank.h - 1e-12) {
                EXPECT_NEAR(std::hypot(p.u - c.u, p.h - c.h), in.rho, 1e-12) << p.u << " " << p.h;
            }
        }
        // The main flank between the features.
        const double top = f.chamfer ? -in.hFf : sketch.root;
        const double bottom = f.protuberance ? in.hFa : sketch.crestOnFlank.h;
        for (double h = top; h <= bottom; h += (bottom - top) / 10)
            EXPECT_NEAR(rightFlankAt(sketch, h), mainFlankU(in, h), 1e-12) << h;
    }
}

// Above its start hFfP the chamfering edge runs at alfaKP from the normal
// of the datum line, wider than the main flank would be.
TEST(ToolSketch, ChamferingEdge)
{
    for (double alfaKDeg : {30.0, 45.0, 60.0}) {
        ToolSketchInput in = defaultTool({.chamfer = true});
        in.alfaK = alfaKDeg * kDegree;
        in.hFf = 0.6;
        const ToolSketch sketch = sketchToolTooth(in);
        ASSERT_TRUE(sketch.chamferDrawn);
        EXPECT_NEAR(sketch.chamferStart.h, -0.6, 1e-15);
        EXPECT_NEAR(sketch.chamferStart.u, mainFlankU(in, -0.6), 1e-15);
        for (double h = -0.65; h > sketch.root + 1e-9; h -= 0.1) {
            const double u = rightFlankAt(sketch, h);
            // The edges of two teeth meet in the tooth space, below the
            // root line: the outline stops there.
            if (std::isnan(u) && sketch.outline.back().h > h)
                break;
            EXPECT_NEAR(offLine({u, h}, sketch.chamferStart, in.alfaK), 0, 1e-12);
            EXPECT_GT(u, mainFlankU(in, h));
        }
    }
    // An edge as steep as the flank is no chamfer.
    ToolSketchInput flat = defaultTool({.chamfer = true});
    flat.alfaK = flat.alfan;
    EXPECT_FALSE(sketchToolTooth(flat).chamferDrawn);
}

struct ProtuberanceCase {
    const char* name;
    double toolHa, rho, hFa, prMm;
};

// The default pair whose pinion's tool has the case's protuberance.
GearPairState pinionToolWith(const ProtuberanceCase& c)
{
    GearPairState s = defaultPair();
    s.design.gear(Gear::Pinion).tool.haP0 = c.toolHa;
    s.design.gear(Gear::Pinion).tool.rhoaP0 = c.rho;
    s.design.gear(Gear::Pinion).tool.hFaP0 = c.hFa;
    s.design.gear(Gear::Pinion).tool.prP0 = c.prMm;
    return s;
}

// The protuberance flank of the sketch is the one the geometry computes:
// the same angle from its own tangent construction, tangent to the
// rounding, from P1 on the main flank; the rounding stands pr out of the
// main flank line.
TEST(ToolSketch, ProtuberanceAgreesWithTheToolGeometry)
{
    const ProtuberanceCase cases[] = {
        {"default", 1.25, 0.38, 0.75, 0.05},
        {"largeProtuberance", 1.25, 0.3, 0.6, 0.12},
        {"smallRounding", 1.4, 0.15, 0.9, 0.03},
        {"shallowStart", 1.25, 0.38, 0.3, 0.2},
    };
    for (double alfanDeg : {20.0, 15.0}) {
        for (const ProtuberanceCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(alfanDeg));
            GearPairState s = pinionToolWith(c);
            s.design.alfan = alfanDeg * kDegree;
            RecordingReporter r;
            ASSERT_NO_FP_FAULT(
                protuberanceGeometry(s.design, Gear::Pinion, s.results.gear(Gear::Pinion).protuberance, r));
            ASSERT_FALSE(s.results.gear(Gear::Pinion).protuberance.impossible);

            const ToolSketch sketch
                = sketchToolTooth(toolSketchInput(s.design, Gear::Pinion, { .protuberance = true }));
            ASSERT_TRUE(sketch.protuberanceDrawn);
            EXPECT_NEAR(sketch.protuberanceAngle, s.results.gear(Gear::Pinion).protuberance.alfaprP0, 1e-12);
            const SketchPoint p1 = sketch.protuberanceStart;
            EXPECT_NEAR(p1.u, kPi / 4 - c.hFa * std::tan(s.design.alfan), 1e-15);
            EXPECT_NEAR(offLine(sketch.crestCentre, p1, sketch.protuberanceAngle), -c.rho, 1e-12);
            EXPECT_NEAR(offLine(sketch.crestOnFlank, p1, sketch.protuberanceAngle), 0, 1e-12);
            const double pr = c.prMm / s.design.mn;
            EXPECT_NEAR(std::hypot(sketch.protuberancePeak.u - sketch.protuberanceFoot.u,
                                   sketch.protuberancePeak.h - sketch.protuberanceFoot.h),
                        pr, 1e-12);
            const SketchPoint onFlank{mainFlankU(sketch.drawn, 0), 0};
            EXPECT_NEAR(offLine(sketch.protuberanceFoot, onFlank, s.design.alfan), 0, 1e-12);
            EXPECT_NEAR(offLine(sketch.protuberancePeak, onFlank, s.design.alfan), pr, 1e-12);
        }
    }
}

// Parameters that give no protuberance keep the plain tip in the sketch,
// where the geometry finds them impossible too.
TEST(ToolSketch, ImpossibleProtuberanceKeepsThePlainTip)
{
    const ProtuberanceCase cases[] = {
        {"startInsideTheRounding", 1.25, 0.38, 1.0, 0.05},
        {"negativeAngle", 1.25, 0.47, 1.2, 0.05},
    };
    const ToolSketch plain = sketchToolTooth(defaultTool({}));
    for (const ProtuberanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        GearPairState s = pinionToolWith(c);
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(protuberanceGeometry(s.design, Gear::Pinion, s.results.gear(Gear::Pinion).protuberance, r));
        EXPECT_TRUE(s.results.gear(Gear::Pinion).protuberance.impossible);
        const ToolSketch sketch = sketchToolTooth(toolSketchInput(s.design, Gear::Pinion, { .protuberance = true }));
        EXPECT_FALSE(sketch.protuberanceDrawn);
        EXPECT_TRUE(sketch.protuberanceImpossible);
        const ToolSketch same = sketchToolTooth(toolSketchInput(s.design, Gear::Pinion, {}));
        ASSERT_EQ(sketch.outline.size(), same.outline.size());
        for (std::size_t i = 0; i < same.outline.size(); ++i)
            EXPECT_EQ(sketch.outline[i].u, same.outline[i].u);
    }
    EXPECT_FALSE(plain.protuberanceImpossible);
}

// A value the dialog refused stays in the state; the sketch draws the
// nearest tool that can exist, with finite points, within one pitch.
TEST(ToolSketch, ValuesBeyondAnyToolAreDrawnAtTheNearestOne)
{
    struct Case {
        const char* name;
        double toolHa, rho, hFf, alfaKDeg, hFa, pr;
    };
    const Case cases[] = {
        {"pointedTool", 5, 0.38, 0.75, 45, 0.75, 0.0125},
        {"negativeDepth", -1, 0.38, 0.75, 45, 0.75, 0.0125},
        {"hugeRounding", 1.25, 3, 0.75, 45, 0.75, 0.0125},
        {"chamferAtTheFlankAngle", 1.25, 0.38, 0.75, 10, 0.75, 0.0125},
        {"chamferStartFarAbove", 1.25, 0.38, 9, 89.99, 0.75, 0.0125},
        {"protuberanceBelowTheTip", 1.25, 0.38, 0.75, 45, 4, 2},
        {"negativeSizes", 1.25, -0.1, -0.5, 45, -0.2, -0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolSketchInput in{kPi / 9, c.toolHa, c.rho, c.hFf, c.alfaKDeg * kDegree, c.hFa, c.pr, 1, {true, true}};
        ToolSketch sketch;
        ASSERT_NO_FP_FAULT(sketch = sketchToolTooth(in));
        for (const SketchPoint& p : sketch.outline) {
            EXPECT_GE(p.u, -kPi / 2 - 1e-12);
            EXPECT_LE(p.u, kPi / 2 + 1e-12);
            EXPECT_GE(p.h, sketch.root - 1e-12);
            EXPECT_LE(p.h, sketch.drawn.toolHa + 1e-12);
        }
        EXPECT_LE(sketch.drawn.toolHa, (kPi / 4) / std::tan(kPi / 9) + 1e-12);
        EXPECT_GE(sketch.drawn.rho, 0);
    }
}

// The root line depends on the parameters alone, so that the four pictures
// of a tool have one scale: below the gear's tip or the chamfer start.
TEST(ToolSketch, RootLineIsTheSameForEveryFeature)
{
    for (double hFf : {0.5, 1.3}) {
        ToolSketchInput in = defaultTool({});
        in.hFf = hFf;
        const double root = sketchToolTooth(in).root;
        EXPECT_NEAR(root, -(std::max(1.0, hFf) + 0.25), 1e-15);
        for (const ToolFeatures f : {ToolFeatures{true, false}, ToolFeatures{false, true}, ToolFeatures{true, true}}) {
            in.features = f;
            EXPECT_EQ(sketchToolTooth(in).root, root);
        }
    }
}

}  // namespace
