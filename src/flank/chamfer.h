#pragma once

// The tip chamfer cut by the chamfering edge of a rack tool: the chamfer's
// own involute and the tip form diameter where it meets the main involute.

namespace trovana {

struct GearPairState;
class Reporter;

// dFa1, dFa2 (first reset to the tip diameters), xKi, alfaKti, dbKi and the
// beyond-tip flags of the gears whose chamfer is on.
void prepareChamfer(GearPairState& s, Reporter& reporter);

// dFa1 / dFa2 and the beyond-tip flags of the gears whose chamfer is on (the
// wheel only in an external pair). A crossing at or beyond the tip, or none
// at all, leaves the tip form diameter on the tip diameter with the flag set.
void chamferTipForm(GearPairState& s, Reporter& reporter);

// Arc tooth thickness [mm] of the chamfer involute on the diameter d [mm].
double chamferThickness1(GearPairState& s, Reporter& reporter, double d);
double chamferThickness2(GearPairState& s, Reporter& reporter, double d);

// The diameter [mm] at which an involute of base diameter dbA < dbB and one
// of base diameter dbB have inv alfaA = c + inv alfaB, to the last few
// units in the last place, however nearly parallel the two involutes run.
// A crossing below the base circle of B comes out where involute A alone
// has the offset c; with c <= 0 the outline of A is the thinner one wherever
// both exist and the result is dbA. Returns 0 when the crossing lies beyond
// any gear. Also used for the protuberance involute.
double involuteIntersection(GearPairState& s, Reporter& reporter, double dbA, double dbB, double c);

}  // namespace trovana
