#include "flank/tool_parameters.h"

#include "model/numeric.h"

#include <cmath>

namespace trovana {

void resetToolParameters(GearPairState& s)
{
    const GearPairState start;

    s.toolHaP01 = start.toolHaP01;
    s.toolHaP02 = start.toolHaP02;
    s.toolRhoaP01 = start.toolRhoaP01;
    s.toolRhoaP02 = start.toolRhoaP02;
    s.hFfP01 = start.hFfP01;
    s.hFfP02 = start.hFfP02;
    s.alfaKP01Deg = start.alfaKP01Deg;
    s.alfaKP02Deg = start.alfaKP02Deg;
    s.alfaKP01 = start.alfaKP01;
    s.alfaKP02 = start.alfaKP02;
    s.hFaP01 = start.hFaP01;
    s.hFaP02 = start.hFaP02;
    s.prP01 = start.prP01;
    s.prP02 = start.prP02;
    s.alfaprP01 = start.alfaprP01;
    s.alfaprP02 = start.alfaprP02;
    s.chamferOn1 = start.chamferOn1;
    s.chamferOn2 = start.chamferOn2;
    s.protuberanceOn1 = start.protuberanceOn1;
    s.protuberanceOn2 = start.protuberanceOn2;
}

double computeToolHaMax(GearPairState& s, Reporter& reporter)
{
    const double tanAlfan = tanChecked(s.alfan, reporter);
    // A refused tangent comes back as 0: no addendum is then admissible.
    s.toolHaMax = tanAlfan == 0 ? 0 : (kPi / 4) / tanAlfan;
    return s.toolHaMax;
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
    s.toolRhoMax1 = toolRhoMax(s.toolHaP01, s.alfan);
    s.toolRhoMax2 = toolRhoMax(s.toolHaP02, s.alfan);
}

void syncPinionToolFromInputs(GearPairState& s)
{
    s.haP01 = s.ha2 + s.c2;
    s.toolHaP01 = s.haP01;
    s.toolRhoaP01 = s.rof1;
}

void syncWheelToolFromInputs(GearPairState& s)
{
    s.haP02 = s.ha1 + s.c1;
    s.toolHaP02 = s.haP02;
    s.toolRhoaP02 = s.rof2;
}

bool applyRootRoundingLimit(GearPairState& s, Gear gear)
{
    const bool pinion = gear == Gear::Pinion;
    double& rof = pinion ? s.rof1 : s.rof2;
    const double limit = toolRhoMax(pinion ? s.haP01 : s.haP02, s.alfan);
    if (rof > limit || rof < 0) {
        rof = limit;
        return true;
    }
    return false;
}

void applyToolAddendum(GearPairState& s, Gear gear, double v)
{
    const bool pinion = gear == Gear::Pinion;
    double& toolRho = pinion ? s.toolRhoaP01 : s.toolRhoaP02;
    (pinion ? s.toolHaP01 : s.toolHaP02) = v;
    (pinion ? s.haP01 : s.haP02) = v;
    // A tool cuts as deep as the mating gear's addendum plus the clearance under its tip.
    (pinion ? s.ha2 : s.ha1) = v - (pinion ? s.c2 : s.c1);
    applyRootRoundingLimit(s, gear);
    const double rof = pinion ? s.rof1 : s.rof2;
    if (toolRho > rof)
        toolRho = rof;
}

void applyToolCrestRadius(GearPairState& s, Gear gear, double v)
{
    (gear == Gear::Pinion ? s.toolRhoaP01 : s.toolRhoaP02) = v;
    (gear == Gear::Pinion ? s.rof1 : s.rof2) = v;
}

}  // namespace trovana
