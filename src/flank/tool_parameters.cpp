#include "flank/tool_parameters.h"

#include "model/numeric.h"

#include <cmath>

namespace trovana {

void resetToolParameters(GearPairState& s)
{
    const GearPairState start;

    s.design.gear(Gear::Pinion).tool.haP0 = start.design.gear(Gear::Pinion).tool.haP0;
    s.design.gear(Gear::Wheel).tool.haP0 = start.design.gear(Gear::Wheel).tool.haP0;
    s.design.gear(Gear::Pinion).tool.rhoaP0 = start.design.gear(Gear::Pinion).tool.rhoaP0;
    s.design.gear(Gear::Wheel).tool.rhoaP0 = start.design.gear(Gear::Wheel).tool.rhoaP0;
    s.design.gear(Gear::Pinion).tool.hFfP0 = start.design.gear(Gear::Pinion).tool.hFfP0;
    s.design.gear(Gear::Wheel).tool.hFfP0 = start.design.gear(Gear::Wheel).tool.hFfP0;
    s.design.gear(Gear::Pinion).tool.alfaKP0Deg = start.design.gear(Gear::Pinion).tool.alfaKP0Deg;
    s.design.gear(Gear::Wheel).tool.alfaKP0Deg = start.design.gear(Gear::Wheel).tool.alfaKP0Deg;
    s.design.gear(Gear::Pinion).tool.alfaKP0 = start.design.gear(Gear::Pinion).tool.alfaKP0;
    s.design.gear(Gear::Wheel).tool.alfaKP0 = start.design.gear(Gear::Wheel).tool.alfaKP0;
    s.design.gear(Gear::Pinion).tool.hFaP0 = start.design.gear(Gear::Pinion).tool.hFaP0;
    s.design.gear(Gear::Wheel).tool.hFaP0 = start.design.gear(Gear::Wheel).tool.hFaP0;
    s.design.gear(Gear::Pinion).tool.prP0 = start.design.gear(Gear::Pinion).tool.prP0;
    s.design.gear(Gear::Wheel).tool.prP0 = start.design.gear(Gear::Wheel).tool.prP0;
    s.results.gear(Gear::Pinion).protuberance.alfaprP0 = start.results.gear(Gear::Pinion).protuberance.alfaprP0;
    s.results.gear(Gear::Wheel).protuberance.alfaprP0 = start.results.gear(Gear::Wheel).protuberance.alfaprP0;
    s.design.gear(Gear::Pinion).tool.chamferOn = start.design.gear(Gear::Pinion).tool.chamferOn;
    s.design.gear(Gear::Wheel).tool.chamferOn = start.design.gear(Gear::Wheel).tool.chamferOn;
    s.design.gear(Gear::Pinion).tool.protuberanceOn = start.design.gear(Gear::Pinion).tool.protuberanceOn;
    s.design.gear(Gear::Wheel).tool.protuberanceOn = start.design.gear(Gear::Wheel).tool.protuberanceOn;
}

double computeToolHaMax(GearPairState& s, Reporter& reporter)
{
    const double tanAlfan = tanChecked(s.design.alfan, reporter);
    // A refused tangent comes back as 0: no addendum is then admissible.
    s.results.pair.toolHaMax = tanAlfan == 0 ? 0 : (kPi / 4) / tanAlfan;
    return s.results.pair.toolHaMax;
}

double toolRhoMax(double toolHa, double alfan)
{
    // The crest rounding is tangent to the flank and to the tip line; it
    // reaches the centre line of the tool tooth, whose half width at the tip
    // line is pi/4 - toolHa tan alfan, when its radius is this one.
    return (kPi / 4 - std::tan(alfan) * toolHa) * std::cos(alfan) / (1 - std::sin(alfan));
}

void computeToolRhoMax(GearPairState& s)
{
    s.results.gear(Gear::Pinion).toolRhoMax = toolRhoMax(s.design.gear(Gear::Pinion).tool.haP0, s.design.alfan);
    s.results.gear(Gear::Wheel).toolRhoMax = toolRhoMax(s.design.gear(Gear::Wheel).tool.haP0, s.design.alfan);
}

void syncPinionToolFromInputs(GearPairState& s)
{
    s.design.gear(Gear::Pinion).haP0 = s.design.gear(Gear::Wheel).ha + s.design.gear(Gear::Wheel).c;
    s.design.gear(Gear::Pinion).tool.haP0 = s.design.gear(Gear::Pinion).haP0;
    s.design.gear(Gear::Pinion).tool.rhoaP0 = s.design.gear(Gear::Pinion).rof;
}

void syncWheelToolFromInputs(GearPairState& s)
{
    s.design.gear(Gear::Wheel).haP0 = s.design.gear(Gear::Pinion).ha + s.design.gear(Gear::Pinion).c;
    s.design.gear(Gear::Wheel).tool.haP0 = s.design.gear(Gear::Wheel).haP0;
    s.design.gear(Gear::Wheel).tool.rhoaP0 = s.design.gear(Gear::Wheel).rof;
}

bool applyRootRoundingLimit(GearPairState& s, Gear gear)
{
    const bool pinion = gear == Gear::Pinion;
    double& rof = pinion ? s.design.gear(Gear::Pinion).rof : s.design.gear(Gear::Wheel).rof;
    const double limit = toolRhoMax(pinion ? s.design.gear(Gear::Pinion).haP0 : s.design.gear(Gear::Wheel).haP0, s.design.alfan);
    if (rof > limit || rof < 0) {
        rof = limit;
        return true;
    }
    return false;
}

void applyToolAddendum(GearPairState& s, Gear gear, double v)
{
    const bool pinion = gear == Gear::Pinion;
    double& toolRho = pinion ? s.design.gear(Gear::Pinion).tool.rhoaP0 : s.design.gear(Gear::Wheel).tool.rhoaP0;
    (pinion ? s.design.gear(Gear::Pinion).tool.haP0 : s.design.gear(Gear::Wheel).tool.haP0) = v;
    (pinion ? s.design.gear(Gear::Pinion).haP0 : s.design.gear(Gear::Wheel).haP0) = v;
    // A tool cuts as deep as the mating gear's addendum plus the clearance under its tip.
    (pinion ? s.design.gear(Gear::Wheel).ha : s.design.gear(Gear::Pinion).ha) = v - (pinion ? s.design.gear(Gear::Wheel).c : s.design.gear(Gear::Pinion).c);
    applyRootRoundingLimit(s, gear);
    const double rof = pinion ? s.design.gear(Gear::Pinion).rof : s.design.gear(Gear::Wheel).rof;
    if (toolRho > rof)
        toolRho = rof;
}

void applyToolCrestRadius(GearPairState& s, Gear gear, double v)
{
    (gear == Gear::Pinion ? s.design.gear(Gear::Pinion).tool.rhoaP0 : s.design.gear(Gear::Wheel).tool.rhoaP0) = v;
    (gear == Gear::Pinion ? s.design.gear(Gear::Pinion).rof : s.design.gear(Gear::Wheel).rof) = v;
}

}  // namespace trovana
