#pragma once

// What the rules of the diagrams window need of its widgets.

#include "model/gear_pair_state.h"
#include "pair/blocking_contour.h"

#include <string>

namespace trovana {

class DiagramsView {
public:
    virtual ~DiagramsView() = default;
    // The pair (its path of contact formed) and its blocking contour, to be
    // drawn; `note` is shown above them, empty for none.
    virtual void showDiagrams(const GearPairState& pair, const BlockingContour& contour, const std::string& note) = 0;
};

}  // namespace trovana
