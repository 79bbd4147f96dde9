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
    s.results.pair.alfat = std::atan(std::tan(s.design.alfan) / std::cos(s.design.beta));
    s.results.pair.invAlfat = std::tan(s.results.pair.alfat) - s.results.pair.alfat;
    s.results.pair.betab = arcsin(std::sin(s.design.beta) * std::cos(s.design.alfan));

    if (!(s.design.backlash.method == BacklashMethod::Shift))
        solveMesh(s, reporter);
    else
        s.results.mesh.meshUnsolved = false;  // the wheels stand where the backlash put them

    s.results.pair.ad = (s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z) * s.design.mn / (2 * std::cos(s.design.beta));
    if (s.results.mesh.a == 0)
        s.results.mesh.a = s.results.pair.ad;

    s.results.gear(Gear::Pinion).d = s.design.mn * s.design.gear(Gear::Pinion).z / std::cos(s.design.beta);
    s.results.gear(Gear::Wheel).d = s.design.mn * s.design.gear(Gear::Wheel).z / std::cos(s.design.beta);
    s.results.gear(Gear::Pinion).db = s.results.gear(Gear::Pinion).d * std::cos(s.results.pair.alfat);
    s.results.gear(Gear::Wheel).db = s.results.gear(Gear::Wheel).d * std::cos(s.results.pair.alfat);

    if (!degeneratePair(s)) {
        const double phi = (s.design.backlash.method == BacklashMethod::Shift) ? s.results.backlash.alfawtShift : s.results.mesh.alfawt;
        s.results.gear(Gear::Pinion).dw = s.results.gear(Gear::Pinion).db / std::cos(phi);
        s.results.gear(Gear::Wheel).dw = s.results.gear(Gear::Wheel).db / std::cos(phi);
    } else {
        s.results.gear(Gear::Pinion).dw = 1e20;
        s.results.gear(Gear::Wheel).dw = -1e20;
        s.results.mesh.alfawt = std::numbers::pi / 2;
    }

    s.results.pair.xsum = (s.design.backlash.method == BacklashMethod::Direct) ? s.design.gear(Gear::Pinion).x + s.design.gear(Gear::Wheel).x : s.results.backlash.xsumNoBacklash;

    // Each gear is cut as deep as the mating gear's addendum plus the
    // clearance under its tip (haP01 = ha2 + c2, haP02 = ha1 + c1).
    s.results.gear(Gear::Pinion).df = s.results.gear(Gear::Pinion).d - 2 * (s.design.gear(Gear::Wheel).ha + s.design.gear(Gear::Wheel).c - s.design.gear(Gear::Pinion).x) * s.design.mn;
    s.results.gear(Gear::Wheel).df = s.results.gear(Gear::Wheel).d - 2 * (s.design.gear(Gear::Pinion).ha + s.design.gear(Gear::Pinion).c - s.design.gear(Gear::Wheel).x) * s.design.mn;

    s.results.gear(Gear::Pinion).haFlank0 = (s.design.gear(Gear::Wheel).ha + s.design.gear(Gear::Wheel).c) - (1 - std::sin(s.design.alfan)) * s.design.gear(Gear::Pinion).rof;
    s.results.gear(Gear::Wheel).haFlank0 = (s.design.gear(Gear::Pinion).ha + s.design.gear(Gear::Pinion).c) - (1 - std::sin(s.design.alfan)) * s.design.gear(Gear::Wheel).rof;
    s.results.gear(Gear::Pinion).haFlank0mm = s.results.gear(Gear::Pinion).haFlank0 * s.design.mn;
    s.results.gear(Gear::Wheel).haFlank0mm = s.results.gear(Gear::Wheel).haFlank0 * s.design.mn;

    if (s.design.kind == GearKind::Internal) {
        computeCutterBasics(s.design, s.results, reporter);
        // The root of the internal wheel is the circle cut by the cutter's tip.
        s.results.gear(Gear::Wheel).df = 2 * s.results.cutter.a0 - s.results.cutter.da0;
    }

    computeTipDiameters(s.design, s.results);

    const double tanAlfan = std::tan(s.design.alfan);
    s.results.gear(Gear::Pinion).sn = std::numbers::pi / 2 + 2 * s.design.gear(Gear::Pinion).x * tanAlfan;
    s.results.gear(Gear::Pinion).st = s.results.gear(Gear::Pinion).sn / std::cos(s.design.beta);
    s.results.gear(Gear::Pinion).stmm = s.results.gear(Gear::Pinion).st * s.design.mn;
    s.results.gear(Gear::Wheel).sn = std::numbers::pi / 2 + 2 * s.design.gear(Gear::Wheel).x * tanAlfan;
    s.results.gear(Gear::Wheel).st = s.results.gear(Gear::Wheel).sn / std::cos(s.design.beta);
    s.results.gear(Gear::Wheel).stmm = s.results.gear(Gear::Wheel).st * s.design.mn;

    computeProtuberanceThickness(s.design, s.results.gears);
}

void solveMesh(GearPairState& s, Reporter& reporter)
{
    if ((s.design.backlash.method == BacklashMethod::Shift)) {
        computePairGeometry(s, reporter);
        return;
    }
    // Called on its own (the return to zero backlash of the main window), the
    // mesh must not use the transverse angle of an earlier helix angle.
    s.results.pair.alfat = std::atan(std::tan(s.design.alfan) / std::cos(s.design.beta));
    const double sum = (s.design.backlash.method == BacklashMethod::ExtraAmc) ? s.results.backlash.xsumNoBacklash : s.design.gear(Gear::Pinion).x + s.design.gear(Gear::Wheel).x;
    if (degeneratePair(s)) {
        s.results.mesh.aw = std::sin(s.results.pair.alfat) * sum * s.design.mn;
        s.results.mesh.alfawt = std::numbers::pi / 2;
        s.results.mesh.meshUnsolved = false;
        return;
    }
    const double target = (tanChecked(s.results.pair.alfat, reporter) - s.results.pair.alfat)
        + tanChecked(s.design.alfan, reporter) * 2 * sum / (s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z);
    s.results.mesh.meshUnsolved
        = !solveInvolute(s.design, s.results.pair, s.results.mesh, reporter, target, s.results.mesh.alfawt);
    s.results.mesh.aw = ((s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z) * s.design.mn / 2 / std::cos(s.design.beta)) * std::cos(s.results.pair.alfat) / std::cos(s.results.mesh.alfawt);
}

}  // namespace trovana
