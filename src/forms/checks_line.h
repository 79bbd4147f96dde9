#pragma once

// The line beside the main window's results that says how the pair fares
// in the design checks (how many warn, how many fail), made again when the
// pair changes; a click on it opens the report, where the checks stand.

#include "model/gear_pair_state.h"
#include "pair/design_checks.h"

#include <cstddef>
#include <optional>
#include <string>

namespace trovana {

enum class ChecksLevel { Pass, Warnings, Faults };

// The longest line the main window has room for [characters].
inline constexpr std::size_t kChecksLineLongest = 100;

struct ChecksLine {
    // "All 19 design checks pass", "2 checks fail, 1 warns: transverse
    // contact ratio and 2 others" (the first check that fails, else warns,
    // named where the line has room)
    std::string text;
    std::string details;  // the checks that fail and warn, by title, for a tool tip
    ChecksLevel level = ChecksLevel::Pass;

    bool operator==(const ChecksLine&) const = default;
};

// The line of a list of checks.
ChecksLine checksLine(const std::vector<DesignCheck>& checks);

class ChecksLineForm {
public:
    // The line for the pair as it stands, the checks run again only when its
    // design or results differ from the last pair's. While an input of the
    // main window stands refused (`refused`), the line of the pair last
    // accepted stays.
    const ChecksLine& line(const GearPairState& state, bool refused);

private:
    std::optional<PairDesign> m_design;
    std::optional<PairResults> m_results;
    ChecksLine m_line;
};

}  // namespace trovana
