#include "pair/backlash.h"

#include "model/gear_pair_state.h"
#include "model/involute.h"
#include "model/number_format.h"
#include "model/numeric.h"
#include "model/reporter.h"
#include "pair/pair_geometry.h"

#include <cmath>
#include <numbers>

namespace trovana {

namespace {

using std::numbers::pi;

// A centre distance this small is taken as "not given yet".
constexpr double kUnsetCentreDistance = 1e-11;

double teethSum(const PairDesign& design) { return design.gear(Gear::Pinion).z + design.gear(Gear::Wheel).z; }

void transverseAngle(const PairDesign& design, PairGeometry& pair, Reporter& reporter)
{
    pair.alfat = std::atan(tanChecked(design.alfan, reporter) / std::cos(design.beta));
    pair.invAlfat = std::tan(pair.alfat) - pair.alfat;
}

// The involute of the zero-backlash working pressure angle of a pair with
// the sum `sum` of its modification coefficients.
double workingInvolute(const PairDesign& design, const PairGeometry& pair, Reporter& reporter, double sum)
{
    return tanChecked(design.alfan, reporter) * 2 * sum / teethSum(design) + pair.invAlfat;
}

}  // namespace

bool thinnedAlone(const BacklashDesign& backlash, Gear g)
{
    if (backlash.method != BacklashMethod::Direct)
        return false;
    switch (backlash.thinned) {
    case ThinnedGear::Pinion:
        return g == Gear::Pinion;
    case ThinnedGear::Wheel:
        return g == Gear::Wheel;
    case ThinnedGear::Both:
        return false;
    }
    return false;
}

void setDegenerateAngles(const PairDesign& design, MeshResult& mesh, BacklashResult& backlash)
{
    if (!degeneratePair(design))
        return;
    mesh.alfawt = pi / 2;
    backlash.alfawtShift = pi / 2;
}

void saveNoBacklashBase(PairDesign& design, const PairResults& results, BacklashResult& backlash)
{
    backlash.xsumNoBacklash = results.pair.xsum;
    for (Gear g : kBothGears)
        design.backlash.xNoBacklash[g] = design.gear(g).x;
    backlash.awNoBacklash = results.mesh.aw;
}

std::optional<double> shiftedWorkingAngle(const PairDesign& design, const PairResults& results, Reporter& reporter)
{
    if (degeneratePair(design))
        return pi / 2;
    // cos alfawt aw is the sum of the base radii (their difference for an
    // internal wheel, both negative): the line of action touches both base
    // circles only at a centre distance of the same sign and at least as
    // large in magnitude.
    const MeshResult& mesh = results.mesh;
    const double baseRadii = std::cos(mesh.alfawt) * mesh.aw;
    const double ratio = baseRadii / design.backlash.aShift;
    if (!(ratio > 0 && ratio <= 1)) {
        const std::string limit = formatFixed(baseRadii, 8, 6);
        if (design.internal())
            reporter.error("Impossible centre distance: the base circles of pinion and internal wheel need a <= "
                           + limit + " [mm]");
        else
            reporter.error("Impossible centre distance: the base circles of pinion and wheel need a >= " + limit
                           + " [mm]");
        return std::nullopt;
    }
    return arccosChecked(ratio, reporter);
}

bool backlashFromShift(PairDesign& design, PairResults& results, Reporter& reporter, double& jn)
{
    const MeshResult& mesh = results.mesh;
    double& aShift = design.backlash.aShift;
    if (std::abs(aShift) < kUnsetCentreDistance)
        aShift = mesh.aw;
    transverseAngle(design, results.pair, reporter);
    if (degeneratePair(design)) {
        jn = 2 * (aShift - mesh.aw);
        results.backlash.alfawtShift = pi / 2;
        return true;
    }
    const std::optional<double> alfawtShift = shiftedWorkingAngle(design, results, reporter);
    if (!alfawtShift)
        return false;
    // The backlash along the line of action is the growth of the working
    // involute times the sum of the base circles; cos alfan takes it into
    // the normal section.
    const double involuteGrowth = tanChecked(*alfawtShift, reporter) - *alfawtShift
        - workingInvolute(design, results.pair, reporter, results.pair.xsum);
    results.backlash.alfawtShift = *alfawtShift;
    jn = involuteGrowth * teethSum(design) * std::cos(design.alfan) * design.mn;
    return true;
}

bool shiftFromBacklash(PairDesign& design, PairResults& results, Reporter& reporter)
{
    const double jn = design.backlash.jn;
    transverseAngle(design, results.pair, reporter);
    if (degeneratePair(design)) {
        design.backlash.aShift = jn / 2 + results.mesh.aw;
        results.backlash.alfawtShift = pi / 2;
        return true;
    }
    const double target = workingInvolute(design, results.pair, reporter, results.pair.xsum)
        + jn / design.mn / teethSum(design) / std::cos(design.alfan);
    double alfawtShift = results.backlash.alfawtShift;
    if (!solveInvolute(design, results.pair, results.mesh, reporter, target, alfawtShift))
        return false;
    const double previous = design.backlash.aShift;
    design.backlash.aShift = std::cos(results.pair.alfat) * results.pair.ad / std::cos(alfawtShift);
    // The angle as the centre distance gives it, as if that had been typed:
    // the same within the last digits, and the shifted pair then follows from
    // the design alone.
    const std::optional<double> fromCentreDistance = shiftedWorkingAngle(design, results, reporter);
    if (!fromCentreDistance) {
        design.backlash.aShift = previous;
        return false;
    }
    results.backlash.alfawtShift = *fromCentreDistance;
    return true;
}

double sumFromBacklash(const PairDesign& design, const PairResults& results)
{
    const double jn = design.backlash.jn;
    if (degeneratePair(design))
        return (results.mesh.aw - jn / 2) / design.mn / std::sin(results.pair.alfat);
    return results.pair.xsum - jn / (2 * design.mn * std::sin(design.alfan));
}

double backlashFromSum(const PairDesign& design, const PairResults& results)
{
    const double xsumBacklash = design.backlash.xsumBacklash;
    if (degeneratePair(design))
        return 2 * (results.mesh.aw - std::sin(results.pair.alfat) * xsumBacklash * design.mn);
    return 2 * design.mn * std::sin(design.alfan) * (results.pair.xsum - xsumBacklash);
}

bool centreDistanceForSum(const PairDesign& design, PairResults& results, Reporter& reporter, double sum)
{
    transverseAngle(design, results.pair, reporter);
    if (degeneratePair(design)) {
        results.backlash.aNoBacklash = std::sin(results.pair.alfat) * sum * design.mn;
        return true;
    }
    double alfawt = results.backlash.alfawtNoBacklash;
    if (!solveInvolute(
            design, results.pair, results.mesh, reporter, workingInvolute(design, results.pair, reporter, sum), alfawt))
        return false;
    results.backlash.alfawtNoBacklash = alfawt;
    results.backlash.aNoBacklash = std::cos(results.pair.alfat) * results.pair.ad / std::cos(alfawt);
    return true;
}

void resetBacklash(PairDesign& design, PairResults& results, Reporter& reporter)
{
    BacklashResult& backlash = results.backlash;
    backlash.backlashAngle = {};
    design.backlash.jn = 0;
    design.backlash.xsumBacklash = 0;
    results.pair.xsum = backlash.xsumNoBacklash;
    for (Gear g : kBothGears)
        design.gear(g).x = design.backlash.xNoBacklash[g];
    results.mesh.aw = backlash.awNoBacklash;
    design.backlash.aShift = results.mesh.aw;
    backlash.aNoBacklash = results.mesh.aw;
    centreDistanceForSum(design, results, reporter, backlash.xsumNoBacklash);
    results.mesh.alfawt = degeneratePair(design) ? pi / 2 : backlash.alfawtNoBacklash;
}

void returnToZeroBacklash(PairDesign& design, PairResults& results, Reporter& reporter)
{
    design.backlash.jn = 0;
    results.backlash.backlashAngle = {};
    for (Gear g : kBothGears)
        design.gear(g).x = design.backlash.xNoBacklash[g];
    design.backlash.method = BacklashMethod::Direct;
    design.backlash.technology = ThinningTechnology::WidenedCutter;
    design.backlash.thinned = ThinnedGear::Both;
    settleZeroBacklashMesh(design, results, reporter);
}

void settleZeroBacklashMesh(PairDesign& design, PairResults& results, Reporter& reporter)
{
    solveZeroBacklashMesh(design, results, reporter);
    MeshResult& mesh = results.mesh;
    BacklashResult& backlash = results.backlash;
    results.pair.ad = referenceCentreDistance(design);
    mesh.a = backlash.awNoBacklash = design.backlash.aShift = backlash.aNoBacklash = mesh.aw;
    backlash.alfawtNoBacklash = mesh.alfawt;
    backlash.noBacklashBase = true;
}

PerGear<double> thinningAngles(const PairDesign& design, const PerGear<GearResult>& gears)
{
    // A normal backlash jn is the arc jn / (cos alfan cos beta) on the
    // reference circle in the transverse section; as an angle of the gear it
    // is that arc over the reference radius. A gear thinned alone takes the
    // whole backlash and its mate none.
    const double k = std::cos(design.alfan) * std::cos(design.beta);
    PerGear<double> angles;
    for (Gear g : kBothGears) {
        const double angle = design.backlash.jn / (k * gears[g].d / 2);
        if (thinnedAlone(design.backlash, g))
            angles[g] = 2 * angle;
        else if (thinnedAlone(design.backlash, mate(g)))
            angles[g] = 0;
        else
            angles[g] = angle;
    }
    return angles;
}

}  // namespace trovana
