#pragma once

// The geometry report of a pair: every quantity of the pair, of each gear
// and of its tool, and the dimensions each gear is inspected by, in the
// terms of ISO 21771 / DIN 3960 and named as REXS 1.4 names them. The
// window, the report files, the command line and the pair file speak this
// one vocabulary: a quantity's id is the REXS attribute id where REXS has
// one, otherwise custom_trovana_<name>, and its value is the one a REXS file
// holds under that id (lengths in mm, angles in degrees, the diameters of an
// internal wheel and the centre distance of an internal pair as magnitudes).
//
// A quantity that does not apply to the pair (an overlap ratio of spur
// gears, pins on a helical gear, a span the face width cannot hold) is left
// out; an inspection dimension whose contact lies outside the active flank
// (below the root form circle or above the tip form circle) is given with
// that mark.

#include "model/gear.h"
#include "model/pair_design.h"
#include "model/pair_results.h"
#include "pair/design_checks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trovana {

// The groups of the report. Checks is the place of the design checks,
// which follow the geometry when they are made.
enum class ReportGroup { Pair, Gear, Tool, Inspection, Checks };

// The REXS component a quantity belongs on. A per-gear component without a
// gear (ReportPlace::gear empty) means each gear's, with the same value.
enum class ReportComponent {
    Stage,                  // cylindrical_stage
    Gear,                   // cylindrical_gear, or ring_gear for an internal wheel
    Flanks,                 // both cylindrical_gear_flank of the gear
    StageGearData,          // cylindrical_stage_gear_data of the gear
    RackTool,               // rack_shaped_tool that cuts the gear
    CutterWheelTool,        // cutter_wheel_tool (the shaper cutter of an internal wheel)
    ManufacturingSettings,  // cylindrical_gear_manufacturing_settings of the gear
};

struct ReportPlace {
    ReportComponent component = ReportComponent::Stage;
    std::optional<Gear> gear;
};

enum class QuantityKind { Real, Integer, Boolean, Enumeration };

// What the user gives (written with the design) or what the program derives.
enum class QuantityOrigin { Input, Result };

struct ReportQuantity {
    std::string id;      // REXS attribute id, or custom_trovana_<name>
    std::string symbol;  // as REXS writes symbols: "d_a", "α_wt", "h_aP0*"
    std::string unit;    // REXS unit name: "mm", "deg" or "none"
    QuantityKind kind = QuantityKind::Real;
    double value = 0;          // a real, a whole number, or 0 / 1 for a boolean
    std::string enumeration;   // the literal of an enumeration ("direct", "both", ...)
    int decimals = 4;          // decimals when shown as text
    std::string description;   // a short description
    ReportPlace place;
    QuantityOrigin origin = QuantityOrigin::Result;
    // An inspection dimension: the diameter its contact points lie on, and
    // whether that lies outside the active flank, with where it lies then
    // ("contact on d = 37.9316 mm, below the root form circle d_Ff = 38.3827 mm").
    double contactDiameter = 0;
    bool outsideActiveFlank = false;
    std::string outsideNote;
};

struct ReportSection {
    ReportGroup group = ReportGroup::Pair;
    std::optional<Gear> gear;  // none for the pair
    std::string title;         // "Pair", "Pinion", "Pinion: rack tool", "Wheel: inspection", ...
    std::vector<ReportQuantity> quantities;
    // Why a quantity of this section was left out, where the reader would
    // look for it ("No ball touches the flanks on d + 2 x mn = ...").
    std::vector<std::string> notes;

    // The quantity with this id; none when it was left out.
    const ReportQuantity* find(std::string_view id) const;
};

struct GeometryReport {
    std::vector<ReportSection> sections;
    // The design checks of the pair (the Checks group), after the geometry.
    std::vector<DesignCheck> checks;

    const ReportSection* section(ReportGroup group, std::optional<Gear> gear = std::nullopt) const;
    // The quantity of that section with this id; none when it was left out.
    const ReportQuantity* find(ReportGroup group, std::optional<Gear> gear, std::string_view id) const;
};

// What the user chooses for the report.
struct ReportOptions {
    // The ball (pin) diameter D_M of each gear [mm]; 0: the diameter whose
    // contact points lie on d + 2 x mn.
    PerGear<double> ballDiameter{};

    bool operator==(const ReportOptions&) const = default;
};

// The report of the pair as the windows hold it: recomputePair has run for
// the design, and the main window's apply step has left the centre
// distance a, the working pressure angle and the contact ratio of the pair
// as built. The path of contact is formed afresh; nothing is written.
// Without a backlash the inspection dimensions are those of the teeth as
// cut; with one, also of the teeth as the backlash thins them (the direct
// method), under their custom_trovana_..._thinned ids: the extra addendum
// modification gives the nominal dimensions of the zero-backlash shifts and
// the thinned ones of the shifts in force, and the wheels shifted apart leave
// the teeth as they are.
//
// A floating-point fault in one part of the report leaves that part out;
// none reaches the caller. The design checks follow (designChecks), with
// the meshing of the outlines unless `mesh` skips it.
GeometryReport buildGeometryReport(const PairDesign& design, const PairResults& results,
                                   const ReportOptions& options = {}, MeshCheck mesh = MeshCheck::Run);

// "Pinion" or "Wheel" (an internal wheel: "Internal wheel").
std::string gearTitle(const PairDesign& design, Gear gear);

}  // namespace trovana
