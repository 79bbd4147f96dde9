#include "pair/recompute.h"

#include "cutter/shaper_cutter.h"
#include "flank/chamfer.h"
#include "flank/protuberance.h"
#include "flank/trochoid.h"
#include "flank/undercut.h"
#include "model/gear_pair_state.h"
#include "model/numeric.h"
#include "pair/pair_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trovana {

namespace {

using std::numbers::pi;

// The wheel of an internal pair is cut by the shaper cutter; every other
// gear by its rack tool, whose chamfer and protuberance then take part.
bool cutByRackTool(const PairDesign& design, Gear g) { return g == Gear::Pinion || !design.internal(); }

bool chamferOn(const PairDesign& design, Gear g) { return design.gear(g).tool.chamferOn; }

bool protuberanceTakesPart(const PairDesign& design, Gear g)
{
    return cutByRackTool(design, g) && design.gear(g).tool.protuberanceOn;
}

// Tip form circles at the tips, moved down by the chamfers that are on. A
// chamfer whose involute would start inside the base circle is switched
// off, and the tip form circle returns to the tip.
void tipFormCircles(PairDesign& design, PairResults& results, Reporter& reporter)
{
    for (Gear g : kBothGears)
        results.gear(g).dFa = design.gear(g).da;
    if (chamferOn(design, Gear::Pinion) || chamferOn(design, Gear::Wheel))
        prepareChamfer(design, results, results.gears, reporter);
    for (Gear g : kBothGears) {
        GearDesign& gear = design.gear(g);
        GearResult& out = results.gear(g);
        if (cutByRackTool(design, g) && gear.tool.chamferOn && out.dFa < out.db) {
            out.dFa = gear.da;
            gear.tool.chamferOn = false;
        }
    }
}

// Pressure angle at the tip form circle; 0 for a tip inside the base
// circle. The internal wheel's is taken at its tip circle.
double tipFormPressureAngle(const PairDesign& design, Gear g, const GearResult& out)
{
    const GearDesign& gear = design.gear(g);
    if (cutByRackTool(design, g))
        return out.db < gear.da ? arccos(out.db / out.dFa) : 0;
    return std::abs(out.db) < std::abs(gear.da) ? arccos(out.db / gear.da) : 0;
}

// The protuberances that take part, pinion first: each one's angle and
// datum line and the thickness factors of its flank, then the root form
// diameters they leave. The thickness factors that computePairGeometry
// formed from the angle found last follow the angle found now, also when
// the run stops. False when a protuberance is impossible: the limits of the
// protuberance flanks are then formed from their angles, and the run stops.
bool protuberances(const PairDesign& design, PairResults& results, Reporter& reporter)
{
    bool anyTakesPart = false;
    for (Gear g : kBothGears) {
        if (!protuberanceTakesPart(design, g))
            continue;
        anyTakesPart = true;
        protuberanceGeometry(design, g, results.gear(g).protuberance, reporter);
        computeProtuberanceThickness(design, results.gears);
        if (results.gear(g).protuberance.impossible) {
            protuberanceLimits(design, results, reporter);
            undercutLimits(design, results, results.gears);
            return false;
        }
    }
    if (anyTakesPart)
        protuberanceFormDiameter(design, results, reporter);
    return true;
}

CrestCentre crestCentre(double flankAngle, double addendum, double rho, double shift)
{
    const CrestRounding rounding = crestRoundingCentre(flankAngle, addendum, rho, shift);
    return { rounding.u, rounding.v };
}

// Crest-rounding centres of a gear's rack tool, main and protuberance flank.
void crestCentres(const PairDesign& design, const GearDesign& gear, GearResult& out)
{
    const ProtuberanceResult& protuberance = out.protuberance;
    out.rackTipCentre = crestCentre(design.alfan, gear.haP0, gear.rof, gear.x);
    out.protuberanceTipCentre
        = crestCentre(protuberance.alfaprP0, protuberance.haPpr, gear.tool.rhoaP0, protuberance.xpr + gear.x);
}

// Radial extent of the pinion's teeth, for the picture's first scale.
double pinionToothDepth(const GearDesign& pinion, const GearResult& out)
{
    return std::max((pinion.da - out.df) / 2, (pinion.da - out.db) / 2);
}

// The internal wheel: its tooth is the space of an external one, so the
// shift thins it; its involute begins where the cutter's ends; the tooth
// depth of the picture is its own.
void internalWheelSteps(PairDesign& design, PairResults& results, Reporter& reporter)
{
    const GearDesign& wheel = design.gear(Gear::Wheel);
    GearResult& out = results.gear(Gear::Wheel);
    out.sn = pi / 2 - 2 * wheel.x * tan(design.alfan);
    out.st = out.sn / std::cos(design.beta);
    out.stmm = out.st * design.mn;
    // With a rounded tip the cutter's geometry forms df2 and the untyped
    // tip diameters again.
    computeCutterLimits(design, results, reporter);
    results.pair.toothDepth = std::max((wheel.da - out.df) / 2, (out.db - out.df) / 2);
}

}  // namespace

void recomputePair(PairDesign& design, PairResults& results, Reporter& reporter, UndercutSearches* searches)
{
    transverseModuleAndPitches(design, results.pair);

    if (design.gear(Gear::Wheel).z < 0) {
        design.kind = GearKind::Internal;
        computeCutterBasics(design, results, reporter);
    }

    computePairGeometry(design, results, reporter);

    for (Gear g : kBothGears) {
        results.gear(g).undercut = false;
        results.gear(g).tau = std::abs(2 * pi / design.gear(g).z);
    }

    // Undercut, tip chamfer, protuberance. Each step reads what this run
    // computed before it: the limits of the protuberance are formed after
    // its angle, and a chamfer is judged by the tip form circle it has now.
    computeUndercut(design, results, results.gears, reporter, searches);
    tipFormCircles(design, results, reporter);
    for (Gear g : kBothGears)
        results.gear(g).alfaFa = tipFormPressureAngle(design, g, results.gear(g));
    if (!protuberances(design, results, reporter))
        return;

    for (Gear g : kBothGears)
        crestCentres(design, design.gear(g), results.gear(g));
    results.pair.toothDepth = pinionToothDepth(design.gear(Gear::Pinion), results.gear(Gear::Pinion));

    if (design.internal())
        internalWheelSteps(design, results, reporter);
}

}  // namespace trovana
