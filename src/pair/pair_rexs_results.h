#pragma once

// The REXS 1.4 attributes under which a pair file gives the results of the
// geometry report: for each id the unit, the value type and the range the
// attribute database gives it. A result whose id is not in this list, or
// whose value lies outside its range, stays out of the file.

#include "pair/rexs_model.h"

#include <optional>
#include <span>
#include <string_view>

namespace trovana {

// A range of the database: each end given or open-ended, and each end in
// the range or not.
struct RexsRange {
    std::optional<double> min;
    bool minIncluded = false;
    std::optional<double> max;
    bool maxIncluded = false;

    // A finite value within the range.
    bool holds(double v) const;
};

struct RexsResultAttribute {
    const char* id;
    const char* unit;           // "mm", "deg" or "none"
    RexsValueType type;         // FloatingPoint or Integer
    RexsRange range;
};

// Every result attribute a pair file may carry, in no particular order.
std::span<const RexsResultAttribute> rexsResultAttributes();

// The entry of `id`; none when the file carries no result of that id.
const RexsResultAttribute* rexsResultAttribute(std::string_view id);

}  // namespace trovana
