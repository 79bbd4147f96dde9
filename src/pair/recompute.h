#pragma once

#include "model/pair_design.h"
#include "model/pair_results.h"

namespace trovana {

class Reporter;
class UndercutSearches;

// Brings the pair's results up to date from its design, in the program's
// fixed order:
//  1. transverse module and pitches (pair: alfat, mt, pt, pbt);
//  2. a wheel with z2 < 0 makes the pair internal, and its shaper cutter's
//     basics are formed (cutter);
//  3. the pair geometry and its zero-backlash mesh (computePairGeometry:
//     pair, mesh, the diameters and thickness factors of each gear, the
//     untyped tip diameters);
//  4. angular pitch tau of each gear, and the undercut of the gears cut by
//     a rack (computeUndercut: the undercut flags, xmin, dFf, dFfRack and
//     the pressure angles there);
//  5. tip form diameter dFa = da of each gear, moved down by the chamfers
//     that are on (prepareChamfer: chamfer results); a chamfer that would
//     start inside the base circle is switched off and dFa returns to da;
//  6. pressure angle alfaFa at each tip form circle;
//  7. the protuberances that are on (protuberanceGeometry and the thickness
//     factors of the protuberance flank, then protuberanceFormDiameter: the
//     protuberance results, dFf). An impossible protuberance stops the run
//     here, after the limits of the protuberance flanks (protuberanceLimits,
//     undercutLimits): the steps below keep their earlier results;
//  8. the crest rounding centres of both rack tools, main and protuberance
//     flank;
//  9. the tooth depth of the pinion (pair.toothDepth);
// 10. for an internal pair the wheel's own steps: its thickness factors (its
//     tooth is the space of an external one), the shaper cutter's limits
//     (computeCutterLimits: the cutter's tip and, with a rounded tip, its
//     geometry again; dFf and alfaFfGen of the wheel) and the wheel's tooth
//     depth.
// An internal wheel is cut by the shaper cutter: its rack tool, chamfer and
// protuberance take no part.
//
// Reads the whole design; of the results the backlash record (alfawtShift,
// xsumNoBacklash), mesh.a (kept unless 0), the shaper
// cutter's tip rounding as the cutter dialog left it, and every result that
// a step keeps when it finds no new one (alfawt of an unsolved mesh, the
// once-only flags of the critical sums). Writes results.pair (but not
// toolHaMax and axialPitch), results.mesh (but not alfawtActual and
// epsilonAlfa), results.gears and results.cutter; results.backlash and
// results.path are left alone.
//
// Corrects these inputs of the design and no others:
// - design.kind becomes Internal when z2 < 0 (and is never set back here);
// - design.gear(g).da of each gear whose tip diameter was not typed
//   (daGiven false), from the tip clearances (steps 3 and 10);
// - design.gear(g).tool.chamferOn becomes false for a gear cut by a rack
//   whose chamfer would start inside its base circle (step 5);
// - mn = 1 and z2 = -80 in place of a zero module, by the shaper cutter's
//   geometry of step 10 (the main window accepts no zero module).
//
// Every step reads what this run computed, so a second run on the same
// inputs changes nothing. Generates no tooth points and draws nothing.
// With `searches`, the undercut search of a tool met before is not run
// again (computeUndercut).
void recomputePair(PairDesign& design, PairResults& results, Reporter& reporter, UndercutSearches* searches = nullptr);

}  // namespace trovana
