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

namespace {

using std::numbers::pi;

// x1 + x2.
double shiftSum(const PairDesign& design) { return design.gear(Gear::Pinion).x + design.gear(Gear::Wheel).x; }

// The working pitch circles of the pair z1 = -z2 lie at infinity, each
// signed as the diameters of its gear.
constexpr double kInfiniteDiameter = 1e20;

// Reference and base circle of one gear.
void referenceAndBaseDiameters(
    const PairDesign& design, const GearDesign& gear, const PairGeometry& pair, GearResult& out)
{
    out.d = design.mn * gear.z / std::cos(design.beta);
    out.db = out.d * std::cos(pair.alfat);
}

// Each gear is cut as deep as the mating gear's addendum plus the clearance
// under its tip (haP01 = ha2 + c2, haP02 = ha1 + c1); the straight flank of
// its tool ends where the crest rounding begins.
void rootAndToolFlank(const PairDesign& design, const GearDesign& gear, const GearDesign& mate, GearResult& out)
{
    out.df = out.d - 2 * (mate.ha + mate.c - gear.x) * design.mn;
    out.haFlank0 = (mate.ha + mate.c) - (1 - std::sin(design.alfan)) * gear.rof;
    out.haFlank0mm = out.haFlank0 * design.mn;
}

// Normal and transverse tooth thickness on the reference circle of a gear
// cut by a rack, (pi/2 + 2 x tan alfan) mn.
void thicknessFactors(const PairDesign& design, const GearDesign& gear, double tanAlfan, GearResult& out)
{
    out.sn = pi / 2 + 2 * gear.x * tanAlfan;
    out.st = out.sn / std::cos(design.beta);
    out.stmm = out.st * design.mn;
}

}  // namespace

double transversePressureAngle(const PairDesign& design)
{
    return std::atan(std::tan(design.alfan) / std::cos(design.beta));
}

double referenceCentreDistance(const PairDesign& design)
{
    return (design.gear(Gear::Pinion).z + design.gear(Gear::Wheel).z) * design.mn / (2 * std::cos(design.beta));
}

void transverseModuleAndPitches(const PairDesign& design, PairGeometry& pair)
{
    pair.alfat = transversePressureAngle(design);
    pair.mt = design.mn / std::cos(design.beta);
    pair.pt = pi * pair.mt;
    pair.pbt = std::cos(pair.alfat) * pair.pt;
}

void transverseAngles(const PairDesign& design, PairGeometry& pair)
{
    pair.alfat = transversePressureAngle(design);
    pair.invAlfat = std::tan(pair.alfat) - pair.alfat;
    pair.betab = arcsin(std::sin(design.beta) * std::cos(design.alfan));
}

void solveZeroBacklashMesh(const PairDesign& design, PairResults& results, Reporter& reporter)
{
    // Called on its own (the return to zero backlash of the main window), the
    // mesh must not use the transverse angle of an earlier helix angle.
    const double alfat = results.pair.alfat = transversePressureAngle(design);
    const double sum
        = design.backlash.method == BacklashMethod::ExtraAmc ? results.backlash.xsumNoBacklash : shiftSum(design);
    MeshResult& mesh = results.mesh;
    if (degeneratePair(design)) {
        mesh.aw = std::sin(alfat) * sum * design.mn;
        mesh.alfawt = pi / 2;
        mesh.meshUnsolved = false;
        return;
    }
    // inv alfawt = inv alfat + 2 tan alfan (x1 + x2) / (z1 + z2).
    const double zSum = design.gear(Gear::Pinion).z + design.gear(Gear::Wheel).z;
    const double target = (tanChecked(alfat, reporter) - alfat) + tanChecked(design.alfan, reporter) * 2 * sum / zSum;
    double alfawt = mesh.alfawt;
    mesh.meshUnsolved = !solveInvolute(design, results.pair, mesh, reporter, target, alfawt);
    mesh.alfawt = alfawt;
    mesh.aw = referenceCentreDistance(design) * std::cos(alfat) / std::cos(mesh.alfawt);
}

void solveMesh(PairDesign& design, PairResults& results, Reporter& reporter)
{
    if (design.backlash.method == BacklashMethod::Shift)
        return computePairGeometry(design, results, reporter);
    solveZeroBacklashMesh(design, results, reporter);
}

void computePairGeometry(PairDesign& design, PairResults& results, Reporter& reporter)
{
    PairGeometry& pair = results.pair;
    MeshResult& mesh = results.mesh;
    const bool shiftedApart = design.backlash.method == BacklashMethod::Shift;
    transverseAngles(design, pair);

    if (!shiftedApart)
        solveZeroBacklashMesh(design, results, reporter);
    else
        mesh.meshUnsolved = false;  // the wheels stand where the backlash put them

    pair.ad = referenceCentreDistance(design);
    if (mesh.a == 0)
        mesh.a = pair.ad;

    for (Gear g : kBothGears)
        referenceAndBaseDiameters(design, design.gear(g), pair, results.gear(g));
    if (!degeneratePair(design)) {
        const double working = shiftedApart ? results.backlash.alfawtShift : mesh.alfawt;
        for (Gear g : kBothGears)
            results.gear(g).dw = results.gear(g).db / std::cos(working);
    } else {
        for (Gear g : kBothGears)
            results.gear(g).dw = std::copysign(kInfiniteDiameter, design.gear(g).z);
        mesh.alfawt = pi / 2;
    }

    pair.xsum = design.backlash.method == BacklashMethod::Direct ? shiftSum(design) : results.backlash.xsumNoBacklash;

    for (Gear g : kBothGears)
        rootAndToolFlank(design, design.gear(g), design.gear(mate(g)), results.gear(g));

    if (design.internal()) {
        computeCutterBasics(design, results, reporter);
        // The root of the internal wheel is the circle cut by the cutter's tip.
        results.gear(Gear::Wheel).df = 2 * results.cutter.a0 - results.cutter.da0;
    }

    computeTipDiameters(design, results);

    const double tanAlfan = std::tan(design.alfan);
    for (Gear g : kBothGears)
        thicknessFactors(design, design.gear(g), tanAlfan, results.gear(g));

    computeProtuberanceThickness(design, results.gears);
}

}  // namespace trovana
