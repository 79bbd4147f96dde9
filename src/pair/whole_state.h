#pragma once

// The flank, cutter and involute operations that the pair's steps run
// (computeUndercut, prepareChamfer, computeCutterBasics, solveInvolute, ...)
// take the whole GearPairState. The pair's steps hold only the design and
// the results; these two run such an operation on a state made of copies
// of them and take back what it wrote. The view of that state is neither
// read nor kept.

#include "model/gear_pair_state.h"

#include <type_traits>
#include <utility>

namespace trovana {

// operation(state, args...) for an operation that reads the design and
// writes only results; returns what the operation returns.
template <class Operation, class... Args>
auto runOnState(const PairDesign& design, PairResults& results, Operation&& operation, Args&&... args)
{
    GearPairState s { design, results, {} };
    if constexpr (std::is_void_v<std::invoke_result_t<Operation, GearPairState&, Args...>>) {
        std::forward<Operation>(operation)(s, std::forward<Args>(args)...);
        results = s.results;
    } else {
        auto value = std::forward<Operation>(operation)(s, std::forward<Args>(args)...);
        results = s.results;
        return value;
    }
}

// The same for an operation that also writes the design.
template <class Operation, class... Args>
void runOnStateWritingDesign(PairDesign& design, PairResults& results, Operation&& operation, Args&&... args)
{
    GearPairState s { design, results, {} };
    std::forward<Operation>(operation)(s, std::forward<Args>(args)...);
    design = s.design;
    results = s.results;
}

}  // namespace trovana
