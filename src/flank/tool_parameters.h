#pragma once

// The two rack tools that cut the pinion and an external wheel: addendum
// and crest radius (a second view of the gear inputs ha*, c*, rof*), the
// tip-chamfering edge and the protuberance with their switches.

namespace trovana {

struct GearPairState;
class Reporter;

// Puts every tool parameter and switch back to its start value (the tool
// dialog's "Clear"). The gear inputs are left alone.
void resetToolParameters(GearPairState& s);

// (pi/4) / tan alfan: the addendum factor at which the tool tooth becomes
// pointed. Written into toolHaMax, with the checked tangent.
double computeToolHaMax(GearPairState& s, Reporter& reporter);

// (pi/4 - tan alfan * toolHa) cos alfan / (1 - sin alfan): the crest radius
// factor at which the two crest roundings of a tool meet in the middle of
// its tooth.
double toolRhoMax(double toolHa, double alfan);

// toolRhoMax1 and toolRhoMax2 from toolHaP01 and toolHaP02.
void computeToolRhoMax(GearPairState& s);

// toolHaP01 = haP01 = ha2 + c2, toolRhoaP01 = rof1: the pinion's tool follows
// the gear inputs (after ha2*, c2* or rof1* was accepted).
void syncPinionToolFromInputs(GearPairState& s);

// toolHaP02 = haP02 = ha1 + c1, toolRhoaP02 = rof2.
void syncWheelToolFromInputs(GearPairState& s);

}  // namespace trovana
