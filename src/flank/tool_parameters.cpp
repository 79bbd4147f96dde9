#include "flank/tool_parameters.h"

#include "model/numeric.h"
#include "model/pair_design.h"
#include "model/pair_results.h"

#include <cmath>

namespace trovana {

void resetToolParameters(PairDesign& design, PairResults& results)
{
    for (Gear g : kBothGears) {
        design.gear(g).tool = RackTool {};
        results.gear(g).protuberance.alfaprP0 = ProtuberanceResult {}.alfaprP0;
    }
}

double computeToolHaMax(const PairDesign& design, PairGeometry& pair, Reporter& reporter)
{
    const double tanAlfan = tanChecked(design.alfan, reporter);
    // A refused tangent comes back as 0: no addendum is then admissible.
    pair.toolHaMax = tanAlfan == 0 ? 0 : (kPi / 4) / tanAlfan;
    return pair.toolHaMax;
}

double toolRhoMax(double toolHa, double alfan)
{
    // The crest rounding is tangent to the flank and to the tip line; it
    // reaches the centre line of the tool tooth, whose half width at the tip
    // line is pi/4 - toolHa tan alfan, when its radius is this one.
    return (kPi / 4 - std::tan(alfan) * toolHa) * std::cos(alfan) / (1 - std::sin(alfan));
}

void computeToolRhoMax(const PairDesign& design, PerGear<GearResult>& gears)
{
    for (Gear g : kBothGears)
        gears[g].toolRhoMax = toolRhoMax(design.gear(g).tool.haP0, design.alfan);
}

void syncToolFromInputs(PairDesign& design, Gear gear)
{
    GearDesign& cut = design.gear(gear);
    const GearDesign& mating = design.gear(mate(gear));
    cut.haP0 = mating.ha + mating.c;
    cut.tool.haP0 = cut.haP0;
    cut.tool.rhoaP0 = cut.rof;
}

bool applyRootRoundingLimit(PairDesign& design, Gear gear)
{
    GearDesign& cut = design.gear(gear);
    const double limit = toolRhoMax(cut.haP0, design.alfan);
    if (cut.rof > limit || cut.rof < 0) {
        cut.rof = limit;
        return true;
    }
    return false;
}

void applyToolAddendum(PairDesign& design, Gear gear, double v)
{
    GearDesign& cut = design.gear(gear);
    GearDesign& mating = design.gear(mate(gear));
    cut.tool.haP0 = v;
    cut.haP0 = v;
    // A tool cuts as deep as the mating gear's addendum plus the clearance under its tip.
    mating.ha = v - mating.c;
    applyRootRoundingLimit(design, gear);
    if (cut.tool.rhoaP0 > cut.rof)
        cut.tool.rhoaP0 = cut.rof;
}

void applyToolCrestRadius(PairDesign& design, Gear gear, double v)
{
    GearDesign& cut = design.gear(gear);
    cut.tool.rhoaP0 = v;
    cut.rof = v;
}

}  // namespace trovana
