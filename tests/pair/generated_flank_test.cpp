#include "pair/generated_flank.h"

#include "flank/flank_support.h"
#include "model/gear_pair_state.h"
#include "model/tooth_points.h"
#include "pair/backlash.h"
#include "pair/gear_profiles.h"
#include "pair/geometry_report.h"
#include "pair/outline.h"
#include "support/guarded.h"
#include "support/outline_cases.h"
#include "support/profile_geometry.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace trovana;
using namespace trovana::testing;

namespace {

constexpr double kOnCurve = 1e-9;  // mm

// The chain runs from the root to the tip without a gap, and outward (the
// internal wheel's inward) as it goes.
void expectJoinedRootToTip(const GeneratedFlank& flank, bool internal, const std::string& what)
{
    ASSERT_FALSE(flank.pieces.empty()) << what;
    for (std::size_t i = 1; i < flank.pieces.size(); ++i) {
        const ProfilePoint a = flank.pieces[i - 1].end(), b = flank.pieces[i].start();
        EXPECT_LT(std::hypot(a.x - b.x, a.y - b.y), kOutlineJoinGap) << what << " piece " << i;
    }
    const double first = radius(flank.pieces.front().start());
    const double last = radius(flank.pieces.back().end());
    EXPECT_GT(internal ? first - last : last - first, 0) << what;
}

// Ordinary teeth end on the involute (or the chamfer) on the tip circle;
// the thickness there is that of the involute by its own function,
// s/d + inv alpha - inv alpha_a, and the tip form diameter of the chamfer
// is the worked one of the default tool, 106.445 mm.
TEST(ToothTip, OrdinaryTeethEndOnTheInvoluteOrTheChamfer)
{
    const GearPairState plain = pairOf(outlineCase("defaultPair"));
    const ToothTip pinion = toothTip(plain.design, plain.results, Gear::Pinion, FlankThinning::None);
    EXPECT_EQ(pinion.outcome, TipOutcome::OnTipCircle);
    EXPECT_EQ(pinion.curve, OutlineCurve::Involute);
    EXPECT_FALSE(pinion.belowInvolute());
    EXPECT_NEAR(radius(pinion.corner), 54, kOnCurve);
    EXPECT_NEAR(pinion.involuteEnd, 108, kOnCurve);
    const double alfa = 20 * kPi / 180;
    EXPECT_NEAR(pinion.halfAngle(), involuteHalfAngle(kPi / 50, alfa, 100 * std::cos(alfa), 108), 1e-11);

    const GearPairState chamfered = pairOf({"chamfer", [](GearPairState& s) {
                                                s.design.gear(Gear::Pinion).tool.chamferOn = true;
                                            }});
    const ToothTip chamfer = toothTip(chamfered.design, chamfered.results, Gear::Pinion, FlankThinning::None);
    EXPECT_EQ(chamfer.curve, OutlineCurve::Chamfer);
    EXPECT_NEAR(radius(chamfer.corner), 54, kOnCurve);
    EXPECT_NEAR(chamfer.involuteEnd, 106.445, 1e-3);

    const GearPairState internal = pairOf(outlineCase("internalSharpTip"));
    const ToothTip wheel = toothTip(internal.design, internal.results, Gear::Wheel, FlankThinning::None);
    EXPECT_EQ(wheel.curve, OutlineCurve::Involute);
    EXPECT_NEAR(radius(wheel.corner), 90, kOnCurve);
    EXPECT_NEAR(wheel.involuteEnd, 180, kOnCurve);
    EXPECT_GT(wheel.halfAngle(), 0);

    // A pointed tooth: its flank crosses the centre line below the tip.
    GearPairState pointed = pairOf(outlineCase("defaultPair"));
    tipDiameter(pointed, Gear::Pinion, 115);
    const ToothTip point = toothTip(pointed.design, pointed.results, Gear::Pinion, FlankThinning::None);
    EXPECT_EQ(point.outcome, TipOutcome::Pointed);
    EXPECT_LT(point.corner.x, 0);
    const GeneratedFlank flank = generatedFlank(pointed.design, pointed.results, Gear::Pinion, FlankThinning::None);
    EXPECT_NEAR(flank.pieces.back().end().x, 0, 1e-12);
}

// A tip circle below the start of the involute cuts the tooth where the
// flank first reaches it, as the blank turned to the tip diameter leaves
// it: the flank and the outline (of chords and of arcs) end on that circle,
// on the curve the table names, no point lies beyond it, and the picture's
// point sets end there as well.
TEST(ToothTip, TipCircleBelowTheInvoluteCutsTheTooth)
{
    struct Case {
        const char* name;
        Gear gear;
        std::function<void(GearPairState&)> setup;
        // The tip diameter, from the pair set up.
        std::function<double(const GearPairState&)> tip;
        OutlineCurve tipOn;
    };
    const auto fixed = [](double da) { return [da](const GearPairState&) { return da; }; };
    const auto belowTheFormCircle = [](double mm) {
        return [mm](const GearPairState& s) { return s.results.gear(Gear::Pinion).dFf - mm; };
    };
    const auto nothing = [](GearPairState&) {};
    const Case cases[] = {
        {"insideTheBaseCircle", Gear::Pinion, nothing, fixed(92), OutlineCurve::Fillet},
        {"justBelowTheInvolute", Gear::Pinion, nothing, belowTheFormCircle(0.01), OutlineCurve::Fillet},
        {"undercutPinion", Gear::Pinion, [](GearPairState& s) { s.design.gear(Gear::Pinion).z = 10; }, fixed(36),
         OutlineCurve::Fillet},
        {"protuberanceInvolute", Gear::Pinion,
         [](GearPairState& s) { s.design.gear(Gear::Pinion).tool.protuberanceOn = true; },
         [](const GearPairState& s) {
             return (s.results.gear(Gear::Pinion).protuberance.dFfpr + s.results.gear(Gear::Pinion).dFf) / 2;
         },
         OutlineCurve::ProtuberanceInvolute},
        {"protuberanceFillet", Gear::Pinion,
         [](GearPairState& s) { s.design.gear(Gear::Pinion).tool.protuberanceOn = true; }, fixed(94),
         OutlineCurve::Fillet},
        {"widenedCutter", Gear::Pinion, [](GearPairState& s) { directBacklash(s, 0.2, false); }, fixed(93),
         OutlineCurve::Fillet},
        {"regroundInvolute", Gear::Pinion, [](GearPairState& s) { directBacklash(s, 0.2, true); }, fixed(93),
         OutlineCurve::Fillet},
        {"helical", Gear::Pinion, [](GearPairState& s) { setHelix(s, 15); }, belowTheFormCircle(0.5),
         OutlineCurve::Fillet},
        {"externalWheel", Gear::Wheel, nothing, fixed(180), OutlineCurve::Fillet},
        {"internalWheel", Gear::Wheel, [](GearPairState& s) { makeInternal(s, -47); },
         [](const GearPairState& s) { return (s.results.gear(Gear::Wheel).df + s.results.gear(Gear::Wheel).dFf) / 2; },
         OutlineCurve::Fillet},
    };
    for (const Case& c : cases) {
        GearPairState s = pairOf({c.name, c.setup});
        tipDiameter(s, c.gear, c.tip(s));
        if (s.design.backlash.jn > 0)
            s.results.backlash.backlashAngle = thinningAngles(s.design, s.results.gears);
        const bool internal = s.design.internal() && c.gear == Gear::Wheel;
        const double ra = std::fabs(s.design.gear(c.gear).da) / 2;
        const std::string what = c.name;

        for (FlankThinning thinning : {FlankThinning::None, FlankThinning::AsDesigned}) {
            const GeneratedFlank flank = generatedFlank(s.design, s.results, c.gear, thinning);
            ASSERT_TRUE(flank.ok()) << what << ": " << flank.error;
            expectJoinedRootToTip(flank, internal, what);
            EXPECT_EQ(flank.tip.outcome, TipOutcome::OnTipCircle) << what;
            EXPECT_EQ(flank.tip.curve, c.tipOn) << what;
            EXPECT_TRUE(flank.tip.belowInvolute()) << what;
            EXPECT_EQ(flank.tip.involuteEnd, 0) << what;
            EXPECT_NEAR(radius(flank.tip.corner), ra, kOnCurve) << what;
            EXPECT_EQ(flank.pieces.back().curve, c.tipOn) << what;
            for (const FlankPiece& piece : flank.pieces)
                EXPECT_NE(piece.curve, OutlineCurve::Involute) << what;
        }

        const OutlineSelection selection = c.gear == Gear::Pinion ? OutlineSelection::Pinion : OutlineSelection::Wheel;
        for (OutlineForm form : {OutlineForm::Chords, OutlineForm::Arcs}) {
            OutlineResult result;
            EXPECT_NO_FP_FAULT(result = buildOutline(s.design, s.results, s.view, selection, kDefaultOutlineTolerance, form));
            ASSERT_TRUE(result.ok()) << what << ": " << result.error;
            const GearOutline& outline = result.gears[0];
            double nearest = 1e300, farthest = 0;
            for (const ProfilePoint& p : chordsAlong(outline, 1e-6)) {
                nearest = std::min(nearest, radius(p));
                farthest = std::max(farthest, radius(p));
            }
            EXPECT_NEAR(internal ? nearest : farthest, ra, kOnCurve) << what;
            for (std::size_t k = 0; k < outline.spans.size(); ++k) {
                const OutlineSpan& span = outline.spans[k];
                for (std::size_t i = 1; i < span.points.size(); ++i)
                    EXPECT_LT(std::hypot(span.at(span.parameters[i]).x - span.points[i].x,
                                         span.at(span.parameters[i]).y - span.points[i].y),
                              kOnCurve)
                        << what << " span " << k;
                if (span.curve == OutlineCurve::TipCircle) {
                    EXPECT_NEAR(radius(span.points.front()), ra, kOnCurve) << what;
                    EXPECT_EQ(outline.spans[k - 1].curve, c.tipOn) << what;
                }
            }
        }

        ToothProfile p;
        RecordingReporter r;
        ASSERT_NO_FP_FAULT(generateToothProfile(s.design, s.results, c.gear, r, p));
        const DrawingSettings& drawing = s.design.drawing;
        const auto within = [&](ProfilePoint q) {
            return internal ? radius(q) >= ra - kOnCurve : radius(q) <= ra + kOnCurve;
        };
        for (std::size_t k = 0; k < drawing.filletPoints; ++k)
            EXPECT_TRUE(within(p.fillet.point(k))) << what << " fillet point " << k << " at " << radius(p.fillet.point(k));
        for (std::size_t k = 0; k < drawing.involutePoints; ++k)
            EXPECT_TRUE(within(p.involute.point(k))) << what << " involute point " << k;
        if (s.design.gear(c.gear).tool.protuberanceOn && s.results.gear(c.gear).protuberance.involute) {
            for (std::size_t k = 0; k < drawing.filletPointsReduced; ++k)
                EXPECT_TRUE(within(p.protuberance.point(k))) << what << " protuberance point " << k;
        }
        const std::size_t end = internal ? 0 : drawing.involutePoints - 1;
        EXPECT_NEAR(radius(p.involute.point(end)), ra, kOnCurve) << what << ": the tip line starts on the corner";
    }
}

// The report's tip quantities follow the same cut: the normal thickness on
// the tip circle is the one measured on the exported tooth (the angle
// between the outline's two points on the tip circle, times its radius,
// turned into the normal section by the helix angle on the tip circle,
// tan beta_a = tan beta da / d), with the backlash's thinning as the
// outline has it; the tip form diameter says that no involute is reached.
TEST(ToothTip, ReportMeasuresTheTipWhereTheTipCircleCutsIt)
{
    struct Case {
        const char* name;
        std::function<void(GearPairState&)> setup;
        double da1;
        const char* id;
    };
    const auto nothing = [](GearPairState&) {};
    const Case cases[] = {
        {"insideTheBaseCircle", nothing, 92, "normal_tip_thickness"},
        {"undercutPinion", [](GearPairState& s) { s.design.gear(Gear::Pinion).z = 10; }, 36, "normal_tip_thickness"},
        {"helical", [](GearPairState& s) { setHelix(s, 15); }, 96, "normal_tip_thickness"},
        {"thinnedByAWidenedCutter", [](GearPairState& s) { directBacklash(s, 0.2, false); }, 93,
         "custom_trovana_normal_tip_thickness_thinned"},
    };
    for (const Case& c : cases) {
        GearPairState s = pairOf({c.name, c.setup});
        tipDiameter(s, Gear::Pinion, c.da1);
        if (s.design.backlash.jn > 0)
            s.results.backlash.backlashAngle = thinningAngles(s.design, s.results.gears);
        ASSERT_TRUE(toothTip(s.design, s.results, Gear::Pinion, FlankThinning::None).belowInvolute()) << c.name;
        const double ra = c.da1 / 2;

        OutlineResult tooth;
        EXPECT_NO_FP_FAULT(tooth = buildOutline(s.design, s.results, s.view, OutlineSelection::PinionTooth, 1e-4));
        ASSERT_TRUE(tooth.ok()) << c.name << ": " << tooth.error;
        double lowest = 1e300, highest = -1e300;
        for (const ProfilePoint& p : tooth.gears[0].points) {
            if (std::fabs(radius(p) - ra) > kOnCurve)
                continue;
            lowest = std::min(lowest, std::atan2(p.y, p.x));
            highest = std::max(highest, std::atan2(p.y, p.x));
        }
        ASSERT_LT(lowest, highest) << c.name;
        const double betaA = std::atan(std::tan(s.design.beta) * c.da1 / s.results.gear(Gear::Pinion).d);
        const double measured = (highest - lowest) * ra * std::cos(betaA);

        GeometryReport report;
        EXPECT_NO_FP_FAULT(report = buildGeometryReport(s.design, s.results));
        const ReportQuantity* san = report.find(ReportGroup::Gear, Gear::Pinion, c.id);
        ASSERT_TRUE(san) << c.name;
        EXPECT_NEAR(san->value, measured, 1e-9) << c.name;
        const ReportQuantity* dFa = report.find(ReportGroup::Gear, Gear::Pinion, "tip_form_diameter");
        ASSERT_TRUE(dFa) << c.name;
        EXPECT_NE(dFa->description.find("below the start of the involute"), std::string::npos)
            << c.name << ": " << dFa->description;
    }
}

// The fillet of the plain spur tool, cut at the tip circle, is still the
// envelope of its crest rounding: its last point lies one crest radius
// from the rounding's centre as the tool rolls.
TEST(ToothTip, CornerOnTheFilletLiesOnTheEnvelopeOfTheCrestRounding)
{
    GearPairState s = pairOf(outlineCase("defaultPair"));
    tipDiameter(s, Gear::Pinion, 92);
    const ToothTip tip = toothTip(s.design, s.results, Gear::Pinion, FlankThinning::None);
    const GearResult& g = s.results.gear(Gear::Pinion);
    const double mn = s.design.mn;
    EXPECT_NEAR(distanceToRounding({tip.corner.x, tip.corner.y}, g.d / 2, g.rackTipCentre.u * mn,
                                   g.rackTipCentre.v * mn, 1),
                s.design.gear(Gear::Pinion).rof * mn, kOnCurve);
}


// The tip found without tracing the fillet is the traced flank's: the same
// outcome, curve and refusal, the corner and the involute's end to the
// resolution of doubles, for tip circles from the root to beyond a pointed
// tip on pairs whose fillets, protuberances, chamfers and helices differ.
TEST(ToothTip, TipIsTheTracedFlanksAtEveryTipDiameter)
{
    const auto protuberance = [](GearPairState& s) {
        for (Gear g : kBothGears)
            s.design.gear(g).tool.protuberanceOn = true;
    };
    const OutlineCase cases[] = {
        outlineCase("defaultPair"),
        outlineCase("undercutPinion"),
        outlineCase("chamferAndProtuberance"),
        outlineCase("helicalShifted"),
        {"protuberance", protuberance},
        {"fourTeethProtuberance",
         [&](GearPairState& s) {
             protuberance(s);
             s.design.gear(Gear::Pinion).z = 4;
             s.design.gear(Gear::Pinion).x = 1.2;
         }},
        {"steepHelixChamfer",
         [](GearPairState& s) {
             setHelix(s, 40);
             s.design.gear(Gear::Pinion).z = 9;
             s.design.gear(Gear::Pinion).tool.chamferOn = true;
         }},
    };
    constexpr int kDiameters = 40;
    for (const OutlineCase& c : cases) {
        const GearPairState base = pairOf(c);
        for (Gear gear : kBothGears) {
            const GearResult& g = base.results.gear(gear);
            const double lowest = g.df - 0.5, highest = base.design.gear(gear).da + 3 * base.design.mn;
            for (int k = 0; k <= kDiameters; ++k) {
                GearPairState s = base;
                s.design.gear(gear).da = lowest + (highest - lowest) * k / kDiameters;
                s.design.gear(gear).daGiven = true;
                RecordingReporter r;
                EXPECT_NO_FP_FAULT(recomputePair(s.design, s.results, r));
                const std::string what = std::string(c.name) + " " + gearName(gear) + " da "
                    + std::to_string(s.design.gear(gear).da);
                ToothTip tip, traced;
                EXPECT_NO_FP_FAULT(tip = toothTip(s.design, s.results, gear, FlankThinning::None));
                EXPECT_NO_FP_FAULT(traced = generatedFlank(s.design, s.results, gear, FlankThinning::None).tip);
                EXPECT_EQ(tip.outcome, traced.outcome) << what;
                EXPECT_EQ(tip.refusal, traced.refusal) << what;
                if (tip.outcome != TipOutcome::OnTipCircle && tip.outcome != TipOutcome::Pointed)
                    continue;
                EXPECT_EQ(tip.curve, traced.curve) << what;
                const double scale = 1e-13 * g.d;
                EXPECT_NEAR(tip.corner.x, traced.corner.x, scale) << what;
                EXPECT_NEAR(tip.corner.y, traced.corner.y, scale) << what;
                EXPECT_NEAR(tip.involuteEnd, traced.involuteEnd, scale) << what;
            }
        }
    }
}

}  // namespace
