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

void transverseAngle(GearPairState& s, Reporter& reporter)
{
    s.results.pair.alfat = std::atan(tanChecked(s.design.alfan, reporter) / std::cos(s.design.beta));
    s.results.pair.invAlfat = std::tan(s.results.pair.alfat) - s.results.pair.alfat;
}

// The involute of the zero-backlash working pressure angle of a pair with
// the sum `sum` of its modification coefficients.
double workingInvolute(const GearPairState& s, Reporter& reporter, double sum)
{
    return tanChecked(s.design.alfan, reporter) * 2 * sum / (s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z) + s.results.pair.invAlfat;
}

}  // namespace

void setDegenerateAngles(GearPairState& s)
{
    if (!degeneratePair(s))
        return;
    s.results.mesh.alfawt = pi / 2;
    s.results.backlash.alfawtShift = pi / 2;
}

void saveNoBacklashBase(GearPairState& s)
{
    s.results.backlash.xsumNoBacklash = s.results.pair.xsum;
    s.results.backlash.xNoBacklash[Gear::Pinion] = s.design.gear(Gear::Pinion).x;
    s.results.backlash.xNoBacklash[Gear::Wheel] = s.design.gear(Gear::Wheel).x;
    s.results.backlash.awNoBacklash = s.results.mesh.aw;
}

bool backlashFromShift(GearPairState& s, Reporter& reporter)
{
    if (std::abs(s.results.backlash.aShift) < kUnsetCentreDistance)
        s.results.backlash.aShift = s.results.mesh.aw;
    transverseAngle(s, reporter);
    if (degeneratePair(s)) {
        s.design.backlash.jn = 2 * (s.results.backlash.aShift - s.results.mesh.aw);
        s.results.backlash.alfawtShift = pi / 2;
        return true;
    }
    // cos alfawt aw is the sum of the base radii (their difference for an
    // internal wheel, both negative): the line of action touches both base
    // circles only at a centre distance of the same sign and at least as
    // large in magnitude.
    const double baseRadii = std::cos(s.results.mesh.alfawt) * s.results.mesh.aw;
    const double ratio = baseRadii / s.results.backlash.aShift;
    if (!(ratio > 0 && ratio <= 1)) {
        const std::string limit = formatFixed(baseRadii, 8, 6);
        if (s.design.kind == GearKind::Internal)
            reporter.error("Impossible centre distance: the base circles of pinion and internal wheel need a <= "
                           + limit + " [mm]");
        else
            reporter.error("Impossible centre distance: the base circles of pinion and wheel need a >= " + limit
                           + " [mm]");
        return false;
    }
    const double alfawtShift = arccosChecked(ratio, reporter);
    // The backlash along the line of action is the growth of the working
    // involute times the sum of the base circles; cos alfan takes it into
    // the normal section.
    const double involuteGrowth
        = tanChecked(alfawtShift, reporter) - alfawtShift - workingInvolute(s, reporter, s.results.pair.xsum);
    s.results.backlash.alfawtShift = alfawtShift;
    s.design.backlash.jn = involuteGrowth * (s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z) * std::cos(s.design.alfan) * s.design.mn;
    return true;
}

bool shiftFromBacklash(GearPairState& s, Reporter& reporter)
{
    transverseAngle(s, reporter);
    if (degeneratePair(s)) {
        s.results.backlash.aShift = s.design.backlash.jn / 2 + s.results.mesh.aw;
        s.results.backlash.alfawtShift = pi / 2;
        return true;
    }
    const double target
        = workingInvolute(s, reporter, s.results.pair.xsum) + s.design.backlash.jn / s.design.mn / (s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z) / std::cos(s.design.alfan);
    double alfawtShift = s.results.backlash.alfawtShift;
    if (!solveInvolute(s.design, s.results.pair, s.results.mesh, reporter, target, alfawtShift))
        return false;
    s.results.backlash.alfawtShift = alfawtShift;
    s.results.backlash.aShift = std::cos(s.results.pair.alfat) * s.results.pair.ad / std::cos(s.results.backlash.alfawtShift);
    return true;
}

void sumFromBacklash(GearPairState& s)
{
    if (degeneratePair(s))
        s.results.backlash.xsumBacklash = (s.results.mesh.aw - s.design.backlash.jn / 2) / s.design.mn / std::sin(s.results.pair.alfat);
    else
        s.results.backlash.xsumBacklash = s.results.pair.xsum - s.design.backlash.jn / (2 * s.design.mn * std::sin(s.design.alfan));
}

void backlashFromSum(GearPairState& s)
{
    if (degeneratePair(s))
        s.design.backlash.jn = 2 * (s.results.mesh.aw - std::sin(s.results.pair.alfat) * s.results.backlash.xsumBacklash * s.design.mn);
    else
        s.design.backlash.jn = 2 * s.design.mn * std::sin(s.design.alfan) * (s.results.pair.xsum - s.results.backlash.xsumBacklash);
}

bool centreDistanceForSum(GearPairState& s, Reporter& reporter, double sum)
{
    transverseAngle(s, reporter);
    if (degeneratePair(s)) {
        s.results.backlash.aNoBacklash = std::sin(s.results.pair.alfat) * sum * s.design.mn;
        return true;
    }
    double alfawt = s.results.backlash.alfawtNoBacklash;
    if (!solveInvolute(s.design, s.results.pair, s.results.mesh, reporter, workingInvolute(s, reporter, sum), alfawt))
        return false;
    s.results.backlash.alfawtNoBacklash = alfawt;
    s.results.backlash.aNoBacklash = std::cos(s.results.pair.alfat) * s.results.pair.ad / std::cos(s.results.backlash.alfawtNoBacklash);
    return true;
}

void resetBacklash(GearPairState& s, Reporter& reporter)
{
    s.results.backlash.backlashAngle[Gear::Pinion] = s.results.backlash.backlashAngle[Gear::Wheel] = 0;
    s.design.backlash.jn = 0;
    s.results.backlash.xsumBacklash = 0;
    s.results.pair.xsum = s.results.backlash.xsumNoBacklash;
    s.design.gear(Gear::Pinion).x = s.results.backlash.xNoBacklash[Gear::Pinion];
    s.design.gear(Gear::Wheel).x = s.results.backlash.xNoBacklash[Gear::Wheel];
    s.results.mesh.aw = s.results.backlash.awNoBacklash;
    s.results.backlash.aShift = s.results.mesh.aw;
    s.results.backlash.aNoBacklash = s.results.mesh.aw;
    centreDistanceForSum(s, reporter, s.results.backlash.xsumNoBacklash);
    s.results.mesh.alfawt = degeneratePair(s) ? pi / 2 : s.results.backlash.alfawtNoBacklash;
}

void returnToZeroBacklash(GearPairState& s, Reporter& reporter)
{
    s.design.backlash.jn = 0;
    s.results.backlash.backlashAngle[Gear::Pinion] = s.results.backlash.backlashAngle[Gear::Wheel] = 0;
    s.design.gear(Gear::Pinion).x = s.results.backlash.xNoBacklash[Gear::Pinion];
    s.design.gear(Gear::Wheel).x = s.results.backlash.xNoBacklash[Gear::Wheel];
    s.design.backlash.method = BacklashMethod::Direct;
    s.design.backlash.technology = ThinningTechnology::WidenedCutter;
    s.design.backlash.thinned = ThinnedGear::Both;
    settleZeroBacklashMesh(s, reporter);
}

void settleZeroBacklashMesh(GearPairState& s, Reporter& reporter)
{
    solveMesh(s, reporter);
    s.results.pair.ad = (s.design.gear(Gear::Pinion).z + s.design.gear(Gear::Wheel).z) * s.design.mn / (2 * std::cos(s.design.beta));
    s.results.mesh.a = s.results.backlash.awNoBacklash = s.results.backlash.aShift = s.results.backlash.aNoBacklash = s.results.mesh.aw;
    s.results.backlash.alfawtNoBacklash = s.results.mesh.alfawt;
    s.results.backlash.noBacklashBase = true;
}

void computeThinning(GearPairState& s)
{
    // A normal backlash jn is the arc jn / (cos alfan cos beta) on the
    // reference circle in the transverse section; as an angle of the gear it
    // is that arc over the reference radius.
    const double k = std::cos(s.design.alfan) * std::cos(s.design.beta);
    const double angle1 = s.design.backlash.jn / (k * s.results.gear(Gear::Pinion).d / 2);
    const double angle2 = s.design.backlash.jn / (k * s.results.gear(Gear::Wheel).d / 2);
    if ((s.design.backlash.method == BacklashMethod::Direct) && (s.design.backlash.thinned == ThinnedGear::Pinion)) {
        s.results.backlash.backlashAngle[Gear::Pinion] = 2 * angle1;
        s.results.backlash.backlashAngle[Gear::Wheel] = 0;
    } else if ((s.design.backlash.method == BacklashMethod::Direct) && (s.design.backlash.thinned == ThinnedGear::Wheel)) {
        s.results.backlash.backlashAngle[Gear::Pinion] = 0;
        s.results.backlash.backlashAngle[Gear::Wheel] = 2 * angle2;
    } else {
        s.results.backlash.backlashAngle[Gear::Pinion] = angle1;
        s.results.backlash.backlashAngle[Gear::Wheel] = angle2;
    }
}

}  // namespace trovana
