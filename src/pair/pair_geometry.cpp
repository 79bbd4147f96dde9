#include "pair/pair_geometry.h"

#include "cutter/shaper_cutter.h"
#include "flank/protuberance.h"
#include "model/gear_pair_state.h"
#include "model/involute.h"
#include "model/numeric.h"
#include "model/tip_diameters.h"

#include <cmath>
#include <numbers>

namespace trovana {

void computePairGeometry(GearPairState& s, Reporter& reporter)
{
    s.alfat = std::atan(std::tan(s.alfan) / std::cos(s.beta));
    s.invAlfat = std::tan(s.alfat) - s.alfat;
    s.betab = arcsin(std::sin(s.beta) * std::cos(s.alfan));

    if (!s.backlashShift)
        solveMesh(s, reporter);
    else
        s.meshUnsolved = false;  // the wheels stand where the backlash put them

    s.ad = (s.z1 + s.z2) * s.mn / (2 * std::cos(s.beta));
    if (s.a == 0)
        s.a = s.ad;

    s.d1 = s.mn * s.z1 / std::cos(s.beta);
    s.d2 = s.mn * s.z2 / std::cos(s.beta);
    s.db1 = s.d1 * std::cos(s.alfat);
    s.db2 = s.d2 * std::cos(s.alfat);

    if (!degeneratePair(s)) {
        const double phi = s.backlashShift ? s.alfawtShift : s.alfawt;
        s.dw1 = s.db1 / std::cos(phi);
        s.dw2 = s.db2 / std::cos(phi);
    } else {
        s.dw1 = 1e20;
        s.dw2 = -1e20;
        s.alfawt = std::numbers::pi / 2;
    }

    s.xsum = s.backlashDirect ? s.x1 + s.x2 : s.xsumNoBacklash;

    // Each gear is cut as deep as the mating gear's addendum plus the
    // clearance under its tip (haP01 = ha2 + c2, haP02 = ha1 + c1).
    s.df1 = s.d1 - 2 * (s.ha2 + s.c2 - s.x1) * s.mn;
    s.df2 = s.d2 - 2 * (s.ha1 + s.c1 - s.x2) * s.mn;

    s.haFlank01 = (s.ha2 + s.c2) - (1 - std::sin(s.alfan)) * s.rof1;
    s.haFlank02 = (s.ha1 + s.c1) - (1 - std::sin(s.alfan)) * s.rof2;
    s.haFlank01mm = s.haFlank01 * s.mn;
    s.haFlank02mm = s.haFlank02 * s.mn;

    if (s.gearKind == 2) {
        computeCutterBasics(s, reporter);
        // The root of the internal wheel is the circle cut by the cutter's tip.
        s.df2 = 2 * s.a0 - s.da0;
    }

    computeTipDiameters(s);

    const double tanAlfan = std::tan(s.alfan);
    s.sn1 = std::numbers::pi / 2 + 2 * s.x1 * tanAlfan;
    s.st1 = s.sn1 / std::cos(s.beta);
    s.st1mm = s.st1 * s.mn;
    s.sn2 = std::numbers::pi / 2 + 2 * s.x2 * tanAlfan;
    s.st2 = s.sn2 / std::cos(s.beta);
    s.st2mm = s.st2 * s.mn;

    computeProtuberanceThickness(s);
}

void solveMesh(GearPairState& s, Reporter& reporter)
{
    if (s.backlashShift) {
        computePairGeometry(s, reporter);
        return;
    }
    // Called on its own (the return to zero backlash of the main window), the
    // mesh must not use the transverse angle of an earlier helix angle.
    s.alfat = std::atan(std::tan(s.alfan) / std::cos(s.beta));
    const double sum = s.backlashExtraAmc ? s.xsumNoBacklash : s.x1 + s.x2;
    if (degeneratePair(s)) {
        s.aw = std::sin(s.alfat) * sum * s.mn;
        s.alfawt = std::numbers::pi / 2;
        s.meshUnsolved = false;
        return;
    }
    const double target = (tanChecked(s.alfat, reporter) - s.alfat)
        + tanChecked(s.alfan, reporter) * 2 * sum / (s.z1 + s.z2);
    s.meshUnsolved = !solveInvolute(s, reporter, target, s.alfawt);
    s.aw = ((s.z1 + s.z2) * s.mn / 2 / std::cos(s.beta)) * std::cos(s.alfat) / std::cos(s.alfawt);
}

}  // namespace trovana
