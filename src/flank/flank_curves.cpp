#include "flank/flank_curves.h"

#include "model/numeric.h"

#include <cmath>

namespace trovana {

namespace {

bool isPinion(Gear gear) { return gear == Gear::Pinion; }

}  // namespace

ProfilePoint RackInvolute::at(double nu) const
{
    const double l = std::cos(flank.angle) * (flank.thicknessMm - d * nu) / 2;
    return {std::sin(nu) * d / 2 + std::cos(nu - flank.angle) * l, std::cos(nu) * d / 2 - std::sin(nu - flank.angle) * l};
}

RackInvolute mainInvolute(const GearPairState& s, Gear gear)
{
    const bool p = isPinion(gear);
    return {p ? s.results.gear(Gear::Pinion).d : s.results.gear(Gear::Wheel).d, p ? s.design.gear(Gear::Pinion).z : s.design.gear(Gear::Wheel).z, {s.results.pair.alfat, p ? s.results.gear(Gear::Pinion).sn : s.results.gear(Gear::Wheel).sn, p ? s.results.gear(Gear::Pinion).stmm : s.results.gear(Gear::Wheel).stmm}};
}

RackInvolute chamferInvolute(const GearPairState& s, Gear gear)
{
    const bool p = isPinion(gear);
    const double thickness = kPi / 2 + 2 * (p ? s.results.gear(Gear::Pinion).chamfer.xK : s.results.gear(Gear::Wheel).chamfer.xK) * tan(p ? s.design.gear(Gear::Pinion).tool.alfaKP0 : s.design.gear(Gear::Wheel).tool.alfaKP0);
    return {p ? s.results.gear(Gear::Pinion).d : s.results.gear(Gear::Wheel).d, p ? s.design.gear(Gear::Pinion).z : s.design.gear(Gear::Wheel).z,
            {p ? s.results.gear(Gear::Pinion).chamfer.alfaKt : s.results.gear(Gear::Wheel).chamfer.alfaKt, thickness, thickness * s.design.mn / std::cos(s.design.beta)}};
}

RackInvolute protuberanceInvolute(const GearPairState& s, Gear gear)
{
    const bool p = isPinion(gear);
    return {p ? s.results.gear(Gear::Pinion).d : s.results.gear(Gear::Wheel).d, p ? s.design.gear(Gear::Pinion).z : s.design.gear(Gear::Wheel).z,
            {p ? s.results.gear(Gear::Pinion).protuberance.alfaprt : s.results.gear(Gear::Wheel).protuberance.alfaprt, p ? s.results.gear(Gear::Pinion).snP : s.results.gear(Gear::Wheel).snP, p ? s.results.gear(Gear::Pinion).stPmm : s.results.gear(Gear::Wheel).stPmm}};
}

RackCutGear rackCutGear(const GearPairState& s, Gear gear)
{
    const bool p = isPinion(gear);
    RackCutGear g;
    g.db = p ? s.results.gear(Gear::Pinion).db : s.results.gear(Gear::Wheel).db;
    g.dFf = p ? s.results.gear(Gear::Pinion).dFf : s.results.gear(Gear::Wheel).dFf;
    g.dFa = p ? s.results.gear(Gear::Pinion).dFa : s.results.gear(Gear::Wheel).dFa;
    g.da = p ? s.design.gear(Gear::Pinion).da : s.design.gear(Gear::Wheel).da;
    g.alfaprt = p ? s.results.gear(Gear::Pinion).protuberance.alfaprt : s.results.gear(Gear::Wheel).protuberance.alfaprt;
    g.dbpr = p ? s.results.gear(Gear::Pinion).protuberance.dbpr : s.results.gear(Gear::Wheel).protuberance.dbpr;
    g.dFfpr = p ? s.results.gear(Gear::Pinion).protuberance.dFfpr : s.results.gear(Gear::Wheel).protuberance.dFfpr;
    g.dbK = p ? s.results.gear(Gear::Pinion).chamfer.dbK : s.results.gear(Gear::Wheel).chamfer.dbK;
    g.protuberanceOn = p ? s.design.gear(Gear::Pinion).tool.protuberanceOn : s.design.gear(Gear::Wheel).tool.protuberanceOn;
    g.protuberanceInvolute = p ? s.results.gear(Gear::Pinion).protuberance.involute : s.results.gear(Gear::Wheel).protuberance.involute;
    g.chamferOn = p ? s.design.gear(Gear::Pinion).tool.chamferOn : s.design.gear(Gear::Wheel).tool.chamferOn;
    g.chamferBeyondTip = p ? s.results.gear(Gear::Pinion).chamfer.beyondTip : s.results.gear(Gear::Wheel).chamfer.beyondTip;
    return g;
}

double rollParameter(double baseDiameter, double diameter)
{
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
    return {{p ? s.results.gear(Gear::Pinion).rackTipCentre.u : s.results.gear(Gear::Wheel).rackTipCentre.u, p ? s.results.gear(Gear::Pinion).rackTipCentre.v : s.results.gear(Gear::Wheel).rackTipCentre.v,
             p ? s.design.gear(Gear::Pinion).rof : s.design.gear(Gear::Wheel).rof},
            s.design.mn, std::cos(s.design.beta), p ? s.results.gear(Gear::Pinion).d : s.results.gear(Gear::Wheel).d};
}

FilletTrochoid protuberanceFilletTrochoid(const GearPairState& s, Gear gear)
{
    const bool p = isPinion(gear);
    return {{p ? s.results.gear(Gear::Pinion).protuberanceTipCentre.u : s.results.gear(Gear::Wheel).protuberanceTipCentre.u, p ? s.results.gear(Gear::Pinion).protuberanceTipCentre.v : s.results.gear(Gear::Wheel).protuberanceTipCentre.v,
             p ? s.design.gear(Gear::Pinion).tool.rhoaP0 : s.design.gear(Gear::Wheel).tool.rhoaP0},
            s.design.mn, std::cos(s.design.beta), p ? s.results.gear(Gear::Pinion).d : s.results.gear(Gear::Wheel).d};
}

ProfilePoint InternalInvolute::at(double nu) const
{
    const double l = std::cos(alfat) * (d2 * nu + st2mm) / 2;
    const double x0 = std::sin(nu) * (-d2 / 2) + std::cos(nu - alfat) * l;
    const double y0 = std::cos(nu) * (-d2 / 2) - std::sin(nu - alfat) * l;
    // Turned by half a pitch, the tooth stands on the y axis: a space flank
    // point at the polar angle theta lands at pi/|z2| - theta (a mirror and
    // a turn, written linearly so that no point needs atan(x / y)).
    const double halfPitch = -kPi / z2;
    const double c = std::cos(halfPitch);
    const double sn = std::sin(halfPitch);
    return {sn * y0 - c * x0, c * y0 + sn * x0};
}

InternalInvolute internalInvolute(const GearPairState& s)
{
    return {s.results.pair.alfat, s.results.gear(Gear::Wheel).sn, s.results.gear(Gear::Wheel).stmm, s.design.gear(Gear::Wheel).z, s.results.gear(Gear::Wheel).d};
}

}  // namespace trovana
