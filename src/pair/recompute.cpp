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

bool isInternal(const GearPairState& s) { return s.gearKind == 2; }

}  // namespace

void recomputePair(GearPairState& s, Reporter& reporter)
{
    // Transverse module and pitches.
    s.alfat = std::atan(tan(s.alfan) / std::cos(s.beta));
    s.mt = s.mn / std::cos(s.beta);
    s.pt = pi * s.mt;
    s.pbt = std::cos(s.alfat) * s.pt;

    // An internal wheel is cut by the shaper cutter.
    if (s.z2 < 0) {
        s.gearKind = 2;
        computeCutterBasics(s, reporter);
    }

    // Mesh solution, diameters, tip diameters, thickness factors.
    computePairGeometry(s, reporter);

    s.undercut1 = false;
    s.undercut2 = false;

    // Angular pitches.
    s.tau1 = 2 * pi / s.z1;
    s.tau2 = std::abs(2 * pi / s.z2);

    // Undercut, tip chamfer, protuberance. Each step reads what this run
    // computed before it: the limits of the protuberance are formed after
    // its angle, and a chamfer is judged by the tip form circle it has now.
    // An internal wheel is cut by the shaper cutter: the wheel's rack tool,
    // and with it a protuberance left switched on from an external pair,
    // takes no part.
    computeUndercut(s, reporter);
    s.dFa1 = s.da1;
    s.dFa2 = s.da2;
    if (s.chamferOn1 || s.chamferOn2)
        prepareChamfer(s, reporter);
    // A chamfer whose involute would start inside the base circle is
    // switched off, and the tip form circle returns to the tip.
    if (s.chamferOn1 && s.dFa1 < s.db1) {
        s.dFa1 = s.da1;
        s.chamferOn1 = false;
    }
    if (!isInternal(s) && s.chamferOn2 && s.dFa2 < s.db2) {
        s.dFa2 = s.da2;
        s.chamferOn2 = false;
    }

    // Pressure angles at the tip form circles.
    s.alfaFa1 = s.db1 < s.da1 ? arccos(s.db1 / s.dFa1) : 0;
    if (!isInternal(s))
        s.alfaFa2 = s.db2 < s.da2 ? arccos(s.db2 / s.dFa2) : 0;
    else
        s.alfaFa2 = std::abs(s.db2) < std::abs(s.da2) ? arccos(s.db2 / s.da2) : 0;

    // The pair geometry formed the thickness factors of the protuberance
    // flank from the angle found last; they follow the angle found now, also
    // when the run stops at an impossible protuberance.
    // An impossible protuberance stops the run here; the limits of the
    // other gear's protuberance are still formed from its angle.
    const bool wheelProtuberance = s.protuberanceOn2 && !isInternal(s);
    const auto stopAtImpossibleProtuberance = [&] {
        protuberanceLimits(s, reporter);
        undercutLimits(s);
    };
    if (s.protuberanceOn1) {
        protuberanceGeometry(s, reporter, Gear::Pinion);
        computeProtuberanceThickness(s);
        if (s.protuberanceImpossible1)
            return stopAtImpossibleProtuberance();
    }
    if (wheelProtuberance) {
        protuberanceGeometry(s, reporter, Gear::Wheel);
        computeProtuberanceThickness(s);
        if (s.protuberanceImpossible2)
            return stopAtImpossibleProtuberance();
    }
    if (s.protuberanceOn1 || wheelProtuberance)
        protuberanceFormDiameter(s, reporter);

    // Crest-rounding centres of the rack tools, main and protuberance flank.
    const CrestRounding rack1 = crestRoundingCentre(s.alfan, s.haP01, s.rof1, s.x1);
    const CrestRounding rack2 = crestRoundingCentre(s.alfan, s.haP02, s.rof2, s.x2);
    const CrestRounding prot1 = crestRoundingCentre(s.alfaprP01, s.haPpr01, s.toolRhoaP01, s.xpr1 + s.x1);
    const CrestRounding prot2 = crestRoundingCentre(s.alfaprP02, s.haPpr02, s.toolRhoaP02, s.xpr2 + s.x2);
    s.rackTipCentreU1 = rack1.u;
    s.rackTipCentreV1 = rack1.v;
    s.rackTipCentreU2 = rack2.u;
    s.rackTipCentreV2 = rack2.v;
    s.protTipCentreU1 = prot1.u;
    s.protTipCentreV1 = prot1.v;
    s.protTipCentreU2 = prot2.u;
    s.protTipCentreV2 = prot2.v;

    // Radial extent of the pinion's teeth, for the initial scale.
    s.toothDepth = std::max((s.da1 - s.df1) / 2, (s.da1 - s.db1) / 2);

    // The internal wheel: its tooth is the space of an external one, so
    // the shift thins it; its involute begins where the cutter's ends.
    if (!isInternal(s))
        return;
    s.sn2 = pi / 2 - 2 * s.x2 * tan(s.alfan);
    s.st2 = s.sn2 / std::cos(s.beta);
    s.st2mm = s.st2 * s.mn;
    computeCutterLimits(s, reporter);
    s.toothDepth = std::max((s.da2 - s.df2) / 2, (s.db2 - s.df2) / 2);
}

}  // namespace trovana
