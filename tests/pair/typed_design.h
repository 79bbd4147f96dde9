#pragma once

// A pair as a designer types it into the windows: the default pair, then
// each input in turn by its window's rules (the main window's apply step
// leaves the centre distance as built and the contact ratio).

#include "forms/pair_inputs.h"
#include "model/gear_pair_state.h"
#include "model/number_format.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace trovana::testing {

using TypedInput = std::pair<PairInput, std::string>;

inline PairInput typedField(Field f) { return {PairInputKind::Field, f, Gear::Pinion}; }
inline PairInput typedTool(PairInputKind kind, Gear g) { return {kind, Field::PinionTeeth, g}; }

inline TypedInput typed(Field f, double v) { return {typedField(f), exactText(v)}; }
inline TypedInput typed(Field f, const std::string& text) { return {typedField(f), text}; }

// The pair after the inputs; every input must be taken.
inline GearPairState typedPair(const std::vector<TypedInput>& inputs)
{
    RecordingReporter reporter;
    PairInputSession session(reporter);
    for (const auto& [input, text] : inputs)
        EXPECT_TRUE(session.apply(input, text)) << text << ": " << session.refusal();
    return session.state();
}

}  // namespace trovana::testing
