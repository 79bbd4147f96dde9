/*
 * Picks one gear's stored results out of the pair state and packs them into small curve objects
 * that turn a roll or rounding angle into a point. The factories copy values, so a curve stays as
 * it was when the state is recomputed; build it again afterwards. Diameters become curve
 * parameters through rollParameter and the curve's rollAngle, and at then gives the point.
 */
#include "flank/flank_curves.h"

#include "model/numeric.h"

#include <cmath>

namespace trovana {

namespace {

bool isPinion(Gear gear) { return gear == Gear::Pinion; }

}  // namespace

ProfilePoint RackInvolute::at(double nu) const
{
    // Distance along the line of action, zero at nu = thicknessMm / d, where the point lies on the
    // reference circle at half the tooth thickness. A smaller nu makes it positive and moves the
    // point outwards.
    const double l = std::cos(flank.angle) * (flank.thicknessMm - d * nu) / 2;
    return {std::sin(nu) * d / 2 + std::cos(nu - flank.angle) * l, std::cos(nu) * d / 2 - std::sin(nu - flank.angle) * l};
}

RackInvolute mainInvolute(const GearPairState& s, Gear gear)
{
    const bool p = isPinion(gear);
    // rollAngle uses the thickness factor over z, at uses the millimetres over d, so both must
    // describe the same tooth.
    return {p ? s.d1 : s.d2, p ? s.z1 : s.z2, {s.alfat, p ? s.sn1 : s.sn2, p ? s.st1mm : s.st2mm}};
}

RackInvolute chamferInvolute(const GearPairState& s, Gear gear)
{
    const bool p = isPinion(gear);
    const double thickness = kPi / 2 + 2 * (p ? s.xK1 : s.xK2) * tan(p ? s.alfaKP01 : s.alfaKP02);
    return {p ? s.d1 : s.d2, p ? s.z1 : s.z2,
            {p ? s.alfaKt1 : s.alfaKt2, thickness, thickness * s.mn / std::cos(s.beta)}};
}

RackInvolute protuberanceInvolute(const GearPairState& s, Gear gear)
{
    const bool p = isPinion(gear);
    // These thicknesses come from computeProtuberanceThickness, which must have run since the
    // shift or protuberance angle last changed.
    return {p ? s.d1 : s.d2, p ? s.z1 : s.z2,
            {p ? s.alfaprt1 : s.alfaprt2, p ? s.snP1 : s.snP2, p ? s.stP1mm : s.stP2mm}};
}

RackCutGear rackCutGear(const GearPairState& s, Gear gear)
{
    const bool p = isPinion(gear);
    RackCutGear g;
    g.db = p ? s.db1 : s.db2;
    g.dFf = p ? s.dFf1 : s.dFf2;
    // Holds the chamfer's result only once chamferTipForm has run.
    g.dFa = p ? s.dFa1 : s.dFa2;
    g.da = p ? s.da1 : s.da2;
    g.alfaprt = p ? s.alfaprt1 : s.alfaprt2;
    g.dbpr = p ? s.dbpr1 : s.dbpr2;
    g.dFfpr = p ? s.dFfpr1 : s.dFfpr2;
    g.dbK = p ? s.dbK1 : s.dbK2;
    g.protuberanceOn = p ? s.protuberanceOn1 : s.protuberanceOn2;
    g.protuberanceInvolute = p ? s.protuberanceInvolute1 : s.protuberanceInvolute2;
    g.chamferOn = p ? s.chamferOn1 : s.chamferOn2;
    g.chamferBeyondTip = p ? s.chamferBeyondTip1 : s.chamferBeyondTip2;
    return g;
}

double rollParameter(double baseDiameter, double diameter)
{
    // For example, base 60 and diameter 100 give a cosine of 0.6 and a tangent of 4/3.
    return tan(arccos(baseDiameter / diameter));
}

ProfilePoint FilletTrochoid::at(double a) const
{
    const CrestPoint p = crestTrochoidPoint(crest, a, mn, cosBeta, d);
    return {p.x, p.y};
}

FilletTrochoid plainFilletTrochoid(const GearPairState& s, Gear gear)
{
    const bool p = isPinion(gear);
    return {{p ? s.rackTipCentreU1 : s.rackTipCentreU2, p ? s.rackTipCentreV1 : s.rackTipCentreV2,
             p ? s.rof1 : s.rof2},
            s.mn, std::cos(s.beta), p ? s.d1 : s.d2};
}

FilletTrochoid protuberanceFilletTrochoid(const GearPairState& s, Gear gear)
{
    const bool p = isPinion(gear);
    return {{p ? s.protTipCentreU1 : s.protTipCentreU2, p ? s.protTipCentreV1 : s.protTipCentreV2,
             p ? s.toolRhoaP01 : s.toolRhoaP02},
            s.mn, std::cos(s.beta), p ? s.d1 : s.d2};
}

ProfilePoint InternalInvolute::at(double nu) const
{
    // z2 and d2 are negative here, so this is the RackInvolute formula with -d2 as the diameter.
    const double l = std::cos(alfat) * (d2 * nu + st2mm) / 2;
    const double x0 = std::sin(nu) * (-d2 / 2) + std::cos(nu - alfat) * l;
    const double y0 = std::cos(nu) * (-d2 / 2) - std::sin(nu - alfat) * l;
    // Turned by half a pitch, the tooth stands on the y axis: a space flank
    // point at the polar angle theta lands at pi/|z2| - theta (a mirror and
    // a turn, written linearly so that no point needs atan(x / y)).
    const double halfPitch = -kPi / z2;
    // With z2 = -60 half a pitch is 3 degrees, and a space flank point at 1.4 degrees lands at
    // 1.6.
    const double c = std::cos(halfPitch);
    const double sn = std::sin(halfPitch);
    return {sn * y0 - c * x0, c * y0 + sn * x0};
}

InternalInvolute internalInvolute(const GearPairState& s)
{
    return {s.alfat, s.sn2, s.st2mm, s.z2, s.d2};
}

}  // namespace trovana
