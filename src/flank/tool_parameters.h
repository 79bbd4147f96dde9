#pragma once

// The two rack tools that cut the pinion and an external wheel: addendum
// and crest radius (a second view of the gear inputs ha*, c*, rof*), the
// tip-chamfering edge and the protuberance with their switches.

#include "model/gear.h"

namespace trovana {

struct PairDesign;
struct PairResults;
struct PairGeometry;
struct GearResult;
class Reporter;

// Puts every parameter and switch of both tools back to its start value,
// and the protuberance angles with them (the tool dialog's "Clear"). The
// gear inputs are left alone.
void resetToolParameters(PairDesign& design, PairResults& results);

// (pi/4) / tan alfan: the addendum factor at which the tool tooth becomes
// pointed. Written into toolHaMax of `pair`, with the checked tangent; 0
// when the tangent is refused or is 0 (alfan = 0), so that no addendum is
// accepted.
double computeToolHaMax(const PairDesign& design, PairGeometry& pair, Reporter& reporter);

// (pi/4 - tan alfan * toolHa) cos alfan / (1 - sin alfan): the crest radius
// factor at which the two crest roundings of a tool meet in the middle of
// its tooth. Negative when the tool tooth is pointed before its tip line.
double toolRhoMax(double toolHa, double alfan);

// toolRhoMax of each gear's tool, from its addendum haP0.
void computeToolRhoMax(const PairDesign& design, PerGear<GearResult>& gears);

// The tool of `gear` follows the gear inputs (after the mate's ha* or c*,
// or the gear's rof*, was accepted): its depth haP0 and the tool's
// addendum are the mate's ha* + c*, its crest radius is the gear's rof*.
void syncToolFromInputs(PairDesign& design, Gear gear);

// The main window's limit on the root rounding factor rof of `gear`: above
// toolRhoMax of its depth haP0, or negative, it becomes that limit.
// Returns true when the factor was changed, so that its field is rewritten.
bool applyRootRoundingLimit(PairDesign& design, Gear gear);

// The gear inputs follow an addendum v typed for the tool of `gear`: the
// tool's addendum and the gear's depth haP0 become v and the mate's ha* is
// v less the mate's c*; the limit on the gear's rof is applied with the new
// depth, and a tool crest radius above rof comes down to it.
void applyToolAddendum(PairDesign& design, Gear gear, double v);

// The gear input follows a crest radius v typed for the tool of `gear`:
// the tool's crest radius and the gear's rof become v.
void applyToolCrestRadius(PairDesign& design, Gear gear, double v);

}  // namespace trovana
