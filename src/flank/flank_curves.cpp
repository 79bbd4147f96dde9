/*
 * Turns solved gear results into curves that callers can sample point by point. The factory
 * functions copy angles, thicknesses and rounding centres out of the results into small value
 * objects, whose `at` then needs no further access to the design. The results must therefore be
 * complete before a curve is built, and a curve built earlier does not follow later changes to
 * them.
 */
#include "flank/flank_curves.h"

#include "model/numeric.h"
#include "model/pair_design.h"
#include "model/pair_results.h"

#include <cmath>

namespace trovana {

// Goes to the pitch point at polar angle nu on the reference circle, then l along the line of
// action. At nu = thicknessMm / d, l is 0 and the point lies on that circle, half a tooth
// thickness from the centre line. cosAngle must be the cosine of flank.angle.
ProfilePoint RackInvolute::at(double nu, double cosAngle) const
{
    const double l = cosAngle * (flank.thicknessMm - d * nu) / 2;
    return {std::sin(nu) * d / 2 + std::cos(nu - flank.angle) * l, std::cos(nu) * d / 2 - std::sin(nu - flank.angle) * l};
}

RackInvolute mainInvolute(const PairDesign& design, const PairResults& results, Gear gear)
{
    const GearResult& g = results.gear(gear);
    return { g.d, design.gear(gear).z, { results.pair.alfat, g.sn, g.stmm } };
}

RackInvolute chamferInvolute(const PairDesign& design, const PairResults& results, Gear gear)
{
    const GearResult& g = results.gear(gear);
    // With xK = 0 this is pi/2, half the normal pitch of pi modules.
    const double thickness = kPi / 2 + 2 * g.chamfer.xK * tan(design.gear(gear).tool.alfaKP0);
    return { g.d, design.gear(gear).z, { g.chamfer.alfaKt, thickness, thickness * design.mn / std::cos(design.beta) } };
}

RackInvolute protuberanceInvolute(const PairDesign& design, const PairResults& results, Gear gear)
{
    const GearResult& g = results.gear(gear);
    return { g.d, design.gear(gear).z, { g.protuberance.alfaprt, g.snP, g.stPmm } };
}

bool cutByRackTool(const PairDesign& design, Gear gear) { return !(gear == Gear::Wheel && design.internal()); }

bool protuberanceFlankCut(const GearDesign& gear, const GearResult& result)
{
    // The involute flag is settled by protuberanceFormDiameter; it stays false where the trochoid
    // meets the main involute directly.
    return gear.tool.protuberanceOn && result.protuberance.involute;
}

bool chamferCut(const GearDesign& gear, const GearResult& result)
{
    return gear.tool.chamferOn && !result.chamfer.beyondTip;
}

double rootFormAngle(const GearResult& result) { return arccos(result.db / result.dFf); }

double tipFormAngle(const GearResult& result) { return result.db < result.dFa ? arccos(result.db / result.dFa) : 0; }

double rollParameter(double baseDiameter, double diameter)
{
    // Equals sqrt(diameter^2 - baseDiameter^2) / baseDiameter: diameters 3 and 5 give 4/3.
    return tan(arccos(baseDiameter / diameter));
}

ProfilePoint FilletTrochoid::at(double a) const
{
    const CrestPoint p = crestTrochoidPoint(crest, a, mn, cosBeta, d);
    return {p.x, p.y};
}

FilletTrochoid plainFilletTrochoid(const PairDesign& design, const PairResults& results, Gear gear)
{
    const GearResult& g = results.gear(gear);
    return { { g.rackTipCentre.u, g.rackTipCentre.v, design.gear(gear).rof }, design.mn, std::cos(design.beta), g.d };
}

FilletTrochoid protuberanceFilletTrochoid(const PairDesign& design, const PairResults& results, Gear gear)
{
    const GearResult& g = results.gear(gear);
    return { { g.protuberanceTipCentre.u, g.protuberanceTipCentre.v, design.gear(gear).tool.rhoaP0 }, design.mn,
        std::cos(design.beta), g.d };
}

InternalInvolute::Turns InternalInvolute::turns() const
{
    // z2 is negative for an internal wheel, so the angle comes out positive: z2 = -60 gives pi/60,
    // or 3 degrees.
    const double halfPitch = -kPi / z2;
    return {std::cos(alfat), std::cos(halfPitch), std::sin(halfPitch)};
}

ProfilePoint InternalInvolute::at(double nu, const Turns& turns) const
{
    // With d2 negative like z2, this is RackInvolute::at for the diameter -d2.
    const double l = turns.cosAlfat * (d2 * nu + st2mm) / 2;
    const double x0 = std::sin(nu) * (-d2 / 2) + std::cos(nu - alfat) * l;
    const double y0 = std::cos(nu) * (-d2 / 2) - std::sin(nu - alfat) * l;
    // Turned by half a pitch, the tooth stands on the y axis: a space flank
    // point at the polar angle theta lands at pi/|z2| - theta (a mirror and
    // a turn, written linearly so that no point needs atan(x / y)).
    const double c = turns.cosHalfPitch;
    const double sn = turns.sinHalfPitch;
    return {sn * y0 - c * x0, c * y0 + sn * x0};
}

InternalInvolute internalInvolute(const PairDesign& design, const PairResults& results)
{
    const GearResult& wheel = results.gear(Gear::Wheel);
    return { results.pair.alfat, wheel.sn, wheel.stmm, design.gear(Gear::Wheel).z, wheel.d };
}

}  // namespace trovana
