#pragma once

namespace trovana {

struct GearPairState;
class Reporter;

// Brings every derived field of the pair up to date from the inputs, in the
// program's fixed order: transverse quantities, the shaper cutter of an
// internal wheel, the mesh solution, undercut, tip chamfer (switched off
// when it would start inside the base circle) and the pressure angles at
// the tip form circles, protuberance angle, limits and form diameters,
// crest centres of the tools, tooth depth and the internal wheel's cutter
// limits. Every step reads what this run computed, so a second run on the
// same inputs changes nothing. Stops early when a protuberance is
// impossible. Generates no tooth points and draws nothing.
void recomputePair(GearPairState& s, Reporter& reporter);

}  // namespace trovana
