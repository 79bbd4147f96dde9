#pragma once

namespace trovana {

struct GearPairState;
class Reporter;

// Brings every derived field of the pair up to date from the inputs, in the
// program's fixed order: transverse quantities, the shaper cutter of an
// internal wheel, the mesh solution, tip form limits, protuberance limits,
// undercut, tip chamfer, protuberance, crest centres of the tools, tooth
// depth and the internal wheel's cutter limits. Stops early when a
// protuberance is impossible. Generates no tooth points and draws nothing.
void recomputePair(GearPairState& s, Reporter& reporter);

}  // namespace trovana
