#pragma once

// The tip chamfer cut by the chamfering edge of a rack tool: the chamfer's
// own involute and the tip form diameter where it meets the main involute.

#include "model/gear.h"

namespace trovana {

struct PairDesign;
struct PairResults;
struct GearResult;
class Reporter;

// Into `gears` (normally results.gears): dFa of both gears (first reset to
// the tip diameters), then xK, alfaKt, dbK of each gear whose chamfer is
// on, and chamferTipForm. Reads the design, alfat and d, db of `results`.
void prepareChamfer(
    const PairDesign& design, const PairResults& results, PerGear<GearResult>& gears, Reporter& reporter);

// dFa and the beyond-tip flag of each gear whose chamfer is on (the wheel
// only in an external pair), from the chamfer involute in `gears`. A
// crossing at or beyond the tip, or none at all, leaves the tip form
// diameter on the tip diameter with the flag set.
void chamferTipForm(
    const PairDesign& design, const PairResults& results, PerGear<GearResult>& gears, Reporter& reporter);

// Arc tooth thickness [mm] of the chamfer involute of `gear` on the
// diameter d [mm].
double chamferThickness(const PairDesign& design, const PairResults& results, Gear gear, Reporter& reporter, double d);

// The diameter [mm] at which an involute of base diameter dbA < dbB and one
// of base diameter dbB have inv alfaA = c + inv alfaB, to the last few
// units in the last place, however nearly parallel the two involutes run.
// A crossing below the base circle of B comes out where involute A alone
// has the offset c; with c <= 0 the outline of A is the thinner one wherever
// both exist and the result is dbA. Returns 0 when the crossing lies beyond
// any gear. Also used for the protuberance involute.
double involuteIntersection(double dbA, double dbB, double c);

}  // namespace trovana
