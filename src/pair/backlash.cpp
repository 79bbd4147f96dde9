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
    s.alfat = std::atan(tanChecked(s.alfan, reporter) / std::cos(s.beta));
    s.invAlfat = std::tan(s.alfat) - s.alfat;
}

// The involute of the zero-backlash working pressure angle of a pair with
// the sum `sum` of its modification coefficients.
double workingInvolute(const GearPairState& s, Reporter& reporter, double sum)
{
    return tanChecked(s.alfan, reporter) * 2 * sum / (s.z1 + s.z2) + s.invAlfat;
}

}  // namespace

void setDegenerateAngles(GearPairState& s)
{
    if (!degeneratePair(s))
        return;
    s.alfawt = pi / 2;
    s.alfawtShift = pi / 2;
}

void saveNoBacklashBase(GearPairState& s)
{
    s.xsumNoBacklash = s.xsum;
    s.x1NoBacklash = s.x1;
    s.x2NoBacklash = s.x2;
    s.awNoBacklash = s.aw;
}

bool backlashFromShift(GearPairState& s, Reporter& reporter)
{
    if (std::abs(s.aShift) < kUnsetCentreDistance)
        s.aShift = s.aw;
    transverseAngle(s, reporter);
    if (degeneratePair(s)) {
        s.jn = 2 * (s.aShift - s.aw);
        s.alfawtShift = pi / 2;
        return true;
    }
    // cos alfawt aw is the sum of the base radii (their difference for an
    // internal wheel, both negative): the line of action touches both base
    // circles only at a centre distance of the same sign and at least as
    // large in magnitude.
    const double baseRadii = std::cos(s.alfawt) * s.aw;
    const double ratio = baseRadii / s.aShift;
    if (!(ratio > 0 && ratio <= 1)) {
        const std::string limit = formatFixed(baseRadii, 8, 6);
        if (s.gearKind == 2)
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
        = tanChecked(alfawtShift, reporter) - alfawtShift - workingInvolute(s, reporter, s.xsum);
    s.alfawtShift = alfawtShift;
    s.jn = involuteGrowth * (s.z1 + s.z2) * std::cos(s.alfan) * s.mn;
    return true;
}

bool shiftFromBacklash(GearPairState& s, Reporter& reporter)
{
    transverseAngle(s, reporter);
    if (degeneratePair(s)) {
        s.aShift = s.jn / 2 + s.aw;
        s.alfawtShift = pi / 2;
        return true;
    }
    const double target
        = workingInvolute(s, reporter, s.xsum) + s.jn / s.mn / (s.z1 + s.z2) / std::cos(s.alfan);
    double alfawtShift = s.alfawtShift;
    if (!solveInvolute(s, reporter, target, alfawtShift))
        return false;
    s.alfawtShift = alfawtShift;
    s.aShift = std::cos(s.alfat) * s.ad / std::cos(s.alfawtShift);
    return true;
}

void sumFromBacklash(GearPairState& s)
{
    if (degeneratePair(s))
        s.xsumBacklash = (s.aw - s.jn / 2) / s.mn / std::sin(s.alfat);
    else
        s.xsumBacklash = s.xsum - s.jn / (2 * s.mn * std::sin(s.alfan));
}

void backlashFromSum(GearPairState& s)
{
    if (degeneratePair(s))
        s.jn = 2 * (s.aw - std::sin(s.alfat) * s.xsumBacklash * s.mn);
    else
        s.jn = 2 * s.mn * std::sin(s.alfan) * (s.xsum - s.xsumBacklash);
}

bool centreDistanceForSum(GearPairState& s, Reporter& reporter, double sum)
{
    transverseAngle(s, reporter);
    if (degeneratePair(s)) {
        s.aNoBacklash = std::sin(s.alfat) * sum * s.mn;
        return true;
    }
    double alfawt = s.alfawtNoBacklash;
    if (!solveInvolute(s, reporter, workingInvolute(s, reporter, sum), alfawt))
        return false;
    s.alfawtNoBacklash = alfawt;
    s.aNoBacklash = std::cos(s.alfat) * s.ad / std::cos(s.alfawtNoBacklash);
    return true;
}

void resetBacklash(GearPairState& s, Reporter& reporter)
{
    s.backlashAngle1 = s.backlashAngle2 = 0;
    s.jn = 0;
    s.xsumBacklash = 0;
    s.xsum = s.xsumNoBacklash;
    s.x1 = s.x1NoBacklash;
    s.x2 = s.x2NoBacklash;
    s.aw = s.awNoBacklash;
    s.aShift = s.aw;
    s.aNoBacklash = s.aw;
    centreDistanceForSum(s, reporter, s.xsumNoBacklash);
    s.alfawt = degeneratePair(s) ? pi / 2 : s.alfawtNoBacklash;
}

void returnToZeroBacklash(GearPairState& s, Reporter& reporter)
{
    s.jn = 0;
    s.backlashAngle1 = s.backlashAngle2 = 0;
    s.x1 = s.x1NoBacklash;
    s.x2 = s.x2NoBacklash;
    s.backlashDirect = true;
    s.backlashShift = s.backlashExtraAmc = false;
    s.regrindInvolute = false;
    s.weakenBoth = true;
    s.weakenPinion = s.weakenWheel = false;
    settleZeroBacklashMesh(s, reporter);
}

void settleZeroBacklashMesh(GearPairState& s, Reporter& reporter)
{
    solveMesh(s, reporter);
    s.ad = (s.z1 + s.z2) * s.mn / (2 * std::cos(s.beta));
    s.a = s.awNoBacklash = s.aShift = s.aNoBacklash = s.aw;
    s.alfawtNoBacklash = s.alfawt;
    s.noBacklashBase = true;
}

void computeThinning(GearPairState& s)
{
    // A normal backlash jn is the arc jn / (cos alfan cos beta) on the
    // reference circle in the transverse section; as an angle of the gear it
    // is that arc over the reference radius.
    const double k = std::cos(s.alfan) * std::cos(s.beta);
    const double angle1 = s.jn / (k * s.d1 / 2);
    const double angle2 = s.jn / (k * s.d2 / 2);
    if (s.backlashDirect && s.weakenPinion) {
        s.backlashAngle1 = 2 * angle1;
        s.backlashAngle2 = 0;
    } else if (s.backlashDirect && s.weakenWheel) {
        s.backlashAngle1 = 0;
        s.backlashAngle2 = 2 * angle2;
    } else {
        s.backlashAngle1 = angle1;
        s.backlashAngle2 = angle2;
    }
}

}  // namespace trovana
