#pragma once

// The checks a pair must pass before it is made, each with its value, its
// limit, a verdict and one line that says what it means for the gears:
// - the mate's tip against this gear's root: the start of the active flank
//   dNf, where the mate's tip circle meets the line of action, must lie on
//   the involute, at or above the root form diameter dFf (for an internal
//   wheel at or inside its dFf), a fault where a fillet stands there, a
//   warning where an undercut has cut the flank away (the meshing of the
//   outlines then tells whether the tip clears it); for an internal pair
//   also the wheel's tip
//   clear of the pinion's base tangency point T1 (involute interference),
//   the pinion's tip leaving the mesh clear of the wheel's tip (the
//   trochoid interference of the two tip circles) and the pinion brought in
//   radially;
// - the exact outlines meshed through one pitch (simulateMesh): the overlap
//   of the bodies, and the nearest approach of tips and roots;
// - a pointed tip: the normal tip thickness san, a warning below 0.2 mn, a
//   fault at 0 or below;
// - the transverse contact ratio: a warning below 1.1, a fault below 1.0;
// - the tip clearance of each gear, from the tip diameters as they are: a
//   warning below 0.1 mn, a fault below 0 (the tip runs into the root);
// - undercut by the rack tool: x below xmin, with the root form diameter
//   it leaves;
// - the specific sliding at both ends of each gear's active flank, and the
//   balance of the two at their roots.
//
// Lengths in millimetres, diameters of an internal wheel as magnitudes.

#include "model/gear.h"
#include "model/pair_design.h"
#include "model/pair_results.h"

#include <optional>
#include <string>
#include <vector>

namespace trovana {

struct GeometryReport;

enum class CheckVerdict { Ok, Warning, Fails };

struct DesignCheck {
    std::string id;      // "contact_ratio", "pointed_tip_1", ...
    std::string title;   // "Contact ratio"
    std::string symbol;  // the quantity checked, as the report writes symbols: "ε_α", "s_an"
    std::string unit;    // "mm" or "none"
    std::optional<Gear> gear;
    double value = 0;
    double limit = 0;  // the value at which the verdict changes
    int decimals = 4;
    CheckVerdict verdict = CheckVerdict::Ok;
    std::string text;  // one line for the designer
    // A value the designer weighs with no limit of its own (a clearance, the
    // specific sliding): its verdict is always ok and its limit 0.
    bool informative = false;

    bool operator==(const DesignCheck&) const = default;
};

// Every check that applies to the pair, in the order above. A check whose
// quantity cannot be formed for this pair (no mesh, the pair z1 = -z2, a
// floating-point fault in it) is left out. The pair is as the report takes
// it (buildGeometryReport); `report` supplies the normal tip thickness as
// the report forms it (on the chamfer where the chamfer cuts the tip). The
// meshing of the outlines is the slow part (some tens of milliseconds for
// common pairs); `mesh` says whether to run it. No floating-point fault
// reaches the caller.
enum class MeshCheck { Run, Skip };
std::vector<DesignCheck> designChecks(const PairDesign& design, const PairResults& results,
                                      const GeometryReport& report, MeshCheck mesh = MeshCheck::Run);

// How many checks warn and how many fail.
struct CheckCounts {
    int warnings = 0;
    int faults = 0;
};
CheckCounts countVerdicts(const std::vector<DesignCheck>& checks);

// "ok", "warning" or "fails", as the files write the verdict.
const char* verdictName(CheckVerdict verdict);

// The line beside the main window's results: "All 18 checks pass",
// "2 checks warn, 1 fails", ...
std::string checksSummary(const std::vector<DesignCheck>& checks);

}  // namespace trovana
