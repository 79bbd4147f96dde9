#pragma once

// The two rack tools that cut the pinion and an external wheel: addendum
// and crest radius (a second view of the gear inputs ha*, c*, rof*), the
// tip-chamfering edge and the protuberance with their switches.

#include "model/gear_pair_state.h"

namespace trovana {

class Reporter;

// Puts every tool parameter and switch back to its start value (the tool
// dialog's "Clear"). The gear inputs are left alone.
void resetToolParameters(GearPairState& s);

// (pi/4) / tan alfan: the addendum factor at which the tool tooth becomes
// pointed. Written into toolHaMax, with the checked tangent; 0 when the
// tangent is refused or is 0 (alfan = 0), so that no addendum is accepted.
double computeToolHaMax(GearPairState& s, Reporter& reporter);

// (pi/4 - tan alfan * toolHa) cos alfan / (1 - sin alfan): the crest radius
// factor at which the two crest roundings of a tool meet in the middle of
// its tooth. Negative when the tool tooth is pointed before its tip line.
double toolRhoMax(double toolHa, double alfan);

// toolRhoMax1 and toolRhoMax2 from toolHaP01 and toolHaP02.
void computeToolRhoMax(GearPairState& s);

// toolHaP01 = haP01 = ha2 + c2, toolRhoaP01 = rof1: the pinion's tool follows
// the gear inputs (after ha2*, c2* or rof1* was accepted).
void syncPinionToolFromInputs(GearPairState& s);

// toolHaP02 = haP02 = ha1 + c1, toolRhoaP02 = rof2.
void syncWheelToolFromInputs(GearPairState& s);

// The main window's limit on a root rounding factor: rof1 (pinion) or rof2
// (wheel) above toolRhoMax of haP01 / haP02, or negative, becomes that limit.
// Returns true when the factor was changed, so that its field is rewritten.
bool applyRootRoundingLimit(GearPairState& s, Gear gear);

// The gear inputs follow a tool addendum typed in the tool dialog. Pinion
// tool: toolHaP01 = haP01 = v and ha2 = v - c2; the limit on rof1 is applied
// with the new depth, and a tool crest radius above rof1 comes down to it.
// Wheel tool: the same with haP02, ha1, c1, rof2 and toolRhoaP02.
void applyToolAddendum(GearPairState& s, Gear gear, double v);

// The gear input follows a tool crest radius: toolRhoaP01 = rof1 = v
// (pinion tool) or toolRhoaP02 = rof2 = v (wheel tool).
void applyToolCrestRadius(GearPairState& s, Gear gear, double v);

}  // namespace trovana
