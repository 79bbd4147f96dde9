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

bool isInternal(const GearPairState& s) { return s.design.kind == GearKind::Internal; }

}  // namespace

void recomputePair(GearPairState& s, Reporter& reporter)
{
    // Transverse module and pitches.
    s.results.pair.alfat = std::atan(tan(s.design.alfan) / std::cos(s.design.beta));
    s.results.pair.mt = s.design.mn / std::cos(s.design.beta);
    s.results.pair.pt = pi * s.results.pair.mt;
    s.results.pair.pbt = std::cos(s.results.pair.alfat) * s.results.pair.pt;

    // An internal wheel is cut by the shaper cutter.
    if (s.design.gear(Gear::Wheel).z < 0) {
        s.design.kind = GearKind::Internal;
        computeCutterBasics(s.design, s.results, reporter);
    }

    // Mesh solution, diameters, tip diameters, thickness factors.
    computePairGeometry(s, reporter);

    s.results.gear(Gear::Pinion).undercut = false;
    s.results.gear(Gear::Wheel).undercut = false;

    // Angular pitches.
    s.results.gear(Gear::Pinion).tau = 2 * pi / s.design.gear(Gear::Pinion).z;
    s.results.gear(Gear::Wheel).tau = std::abs(2 * pi / s.design.gear(Gear::Wheel).z);

    // Undercut, tip chamfer, protuberance. Each step reads what this run
    // computed before it: the limits of the protuberance are formed after
    // its angle, and a chamfer is judged by the tip form circle it has now.
    // An internal wheel is cut by the shaper cutter: the wheel's rack tool,
    // and with it a protuberance left switched on from an external pair,
    // takes no part.
    computeUndercut(s.design, s.results, s.results.gears, reporter);
    s.results.gear(Gear::Pinion).dFa = s.design.gear(Gear::Pinion).da;
    s.results.gear(Gear::Wheel).dFa = s.design.gear(Gear::Wheel).da;
    if (s.design.gear(Gear::Pinion).tool.chamferOn || s.design.gear(Gear::Wheel).tool.chamferOn)
        prepareChamfer(s.design, s.results, s.results.gears, reporter);
    // A chamfer whose involute would start inside the base circle is
    // switched off, and the tip form circle returns to the tip.
    if (s.design.gear(Gear::Pinion).tool.chamferOn && s.results.gear(Gear::Pinion).dFa < s.results.gear(Gear::Pinion).db) {
        s.results.gear(Gear::Pinion).dFa = s.design.gear(Gear::Pinion).da;
        s.design.gear(Gear::Pinion).tool.chamferOn = false;
    }
    if (!isInternal(s) && s.design.gear(Gear::Wheel).tool.chamferOn && s.results.gear(Gear::Wheel).dFa < s.results.gear(Gear::Wheel).db) {
        s.results.gear(Gear::Wheel).dFa = s.design.gear(Gear::Wheel).da;
        s.design.gear(Gear::Wheel).tool.chamferOn = false;
    }

    // Pressure angles at the tip form circles.
    s.results.gear(Gear::Pinion).alfaFa = s.results.gear(Gear::Pinion).db < s.design.gear(Gear::Pinion).da ? arccos(s.results.gear(Gear::Pinion).db / s.results.gear(Gear::Pinion).dFa) : 0;
    if (!isInternal(s))
        s.results.gear(Gear::Wheel).alfaFa = s.results.gear(Gear::Wheel).db < s.design.gear(Gear::Wheel).da ? arccos(s.results.gear(Gear::Wheel).db / s.results.gear(Gear::Wheel).dFa) : 0;
    else
        s.results.gear(Gear::Wheel).alfaFa = std::abs(s.results.gear(Gear::Wheel).db) < std::abs(s.design.gear(Gear::Wheel).da) ? arccos(s.results.gear(Gear::Wheel).db / s.design.gear(Gear::Wheel).da) : 0;

    // The pair geometry formed the thickness factors of the protuberance
    // flank from the angle found last; they follow the angle found now, also
    // when the run stops at an impossible protuberance.
    // An impossible protuberance stops the run here; the limits of the
    // other gear's protuberance are still formed from its angle.
    const bool wheelProtuberance = s.design.gear(Gear::Wheel).tool.protuberanceOn && !isInternal(s);
    const auto stopAtImpossibleProtuberance = [&] {
        protuberanceLimits(s.design, s.results, reporter);
        undercutLimits(s.design, s.results, s.results.gears);
    };
    if (s.design.gear(Gear::Pinion).tool.protuberanceOn) {
        protuberanceGeometry(s.design, Gear::Pinion, s.results.gear(Gear::Pinion).protuberance, reporter);
        computeProtuberanceThickness(s.design, s.results.gears);
        if (s.results.gear(Gear::Pinion).protuberance.impossible)
            return stopAtImpossibleProtuberance();
    }
    if (wheelProtuberance) {
        protuberanceGeometry(s.design, Gear::Wheel, s.results.gear(Gear::Wheel).protuberance, reporter);
        computeProtuberanceThickness(s.design, s.results.gears);
        if (s.results.gear(Gear::Wheel).protuberance.impossible)
            return stopAtImpossibleProtuberance();
    }
    if (s.design.gear(Gear::Pinion).tool.protuberanceOn || wheelProtuberance)
        protuberanceFormDiameter(s.design, s.results, reporter);

    // Crest-rounding centres of the rack tools, main and protuberance flank.
    const CrestRounding rack1 = crestRoundingCentre(s.design.alfan, s.design.gear(Gear::Pinion).haP0, s.design.gear(Gear::Pinion).rof, s.design.gear(Gear::Pinion).x);
    const CrestRounding rack2 = crestRoundingCentre(s.design.alfan, s.design.gear(Gear::Wheel).haP0, s.design.gear(Gear::Wheel).rof, s.design.gear(Gear::Wheel).x);
    const CrestRounding prot1 = crestRoundingCentre(s.results.gear(Gear::Pinion).protuberance.alfaprP0, s.results.gear(Gear::Pinion).protuberance.haPpr, s.design.gear(Gear::Pinion).tool.rhoaP0, s.results.gear(Gear::Pinion).protuberance.xpr + s.design.gear(Gear::Pinion).x);
    const CrestRounding prot2 = crestRoundingCentre(s.results.gear(Gear::Wheel).protuberance.alfaprP0, s.results.gear(Gear::Wheel).protuberance.haPpr, s.design.gear(Gear::Wheel).tool.rhoaP0, s.results.gear(Gear::Wheel).protuberance.xpr + s.design.gear(Gear::Wheel).x);
    s.results.gear(Gear::Pinion).rackTipCentre.u = rack1.u;
    s.results.gear(Gear::Pinion).rackTipCentre.v = rack1.v;
    s.results.gear(Gear::Wheel).rackTipCentre.u = rack2.u;
    s.results.gear(Gear::Wheel).rackTipCentre.v = rack2.v;
    s.results.gear(Gear::Pinion).protuberanceTipCentre.u = prot1.u;
    s.results.gear(Gear::Pinion).protuberanceTipCentre.v = prot1.v;
    s.results.gear(Gear::Wheel).protuberanceTipCentre.u = prot2.u;
    s.results.gear(Gear::Wheel).protuberanceTipCentre.v = prot2.v;

    // Radial extent of the pinion's teeth, for the initial scale.
    s.results.pair.toothDepth = std::max((s.design.gear(Gear::Pinion).da - s.results.gear(Gear::Pinion).df) / 2, (s.design.gear(Gear::Pinion).da - s.results.gear(Gear::Pinion).db) / 2);

    // The internal wheel: its tooth is the space of an external one, so
    // the shift thins it; its involute begins where the cutter's ends.
    if (!isInternal(s))
        return;
    s.results.gear(Gear::Wheel).sn = pi / 2 - 2 * s.design.gear(Gear::Wheel).x * tan(s.design.alfan);
    s.results.gear(Gear::Wheel).st = s.results.gear(Gear::Wheel).sn / std::cos(s.design.beta);
    s.results.gear(Gear::Wheel).stmm = s.results.gear(Gear::Wheel).st * s.design.mn;
    computeCutterLimits(s.design, s.results, reporter);
    s.results.pair.toothDepth = std::max((s.design.gear(Gear::Wheel).da - s.results.gear(Gear::Wheel).df) / 2, (s.results.gear(Gear::Wheel).db - s.results.gear(Gear::Wheel).df) / 2);
}

}  // namespace trovana
