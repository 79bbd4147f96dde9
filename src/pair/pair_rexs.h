#pragma once

// A gear pair as a REXS 1.4 model, and a cylindrical stage of a REXS model
// as a pair.
//
// Written: one cylindrical_stage, the pinion (cylindrical_gear) and the
// wheel (cylindrical_gear, or ring_gear for an internal wheel), two
// cylindrical_gear_flank per gear, a cylindrical_stage_gear_data per gear,
// the tools (a rack_shaped_tool per rack-cut gear, the cutter_wheel_tool of
// an internal wheel) with a cylindrical_gear_manufacturing_settings per
// gear, joined by the stage, stage_gear_data, flank and manufacturing_step
// relations. Every input of the design goes under its REXS attribute id
// where REXS names it, on the component type the database gives it, in the
// database's unit; what REXS does not name goes under custom_trovana_...
// attributes. The results REXS names follow (pairResultQuantities); an
// attribute already written as an input is not written again.
// Magnitudes and signed helix angles as REXS keeps them (rexs_conventions.h).

#include "model/gear.h"
#include "model/pair_design.h"
#include "model/pair_results.h"
#include "pair/geometry_report.h"
#include "pair/rexs_model.h"

#include <optional>
#include <string>
#include <vector>

namespace trovana {

// What names the file's author and its time.
struct RexsFileHeader {
    std::string applicationVersion;
    std::string date;  // YYYY-MM-DDThh:mm:ss+hh:mm
};

// The program's name in the files it writes (the model's applicationId).
inline constexpr const char* kRexsApplicationId = "Trovana";

// One result as the file holds it: in the file's convention and unit.
struct RexsQuantity {
    ReportComponent component = ReportComponent::Stage;
    Gear gear = Gear::Pinion;  // for every component but the stage
    std::string id;
    const char* unit = "none";
    double value = 0;
    RexsValueType type = RexsValueType::FloatingPoint;  // or Integer
};

// The pair's results that REXS names: the geometry report's results
// (buildGeometryReport, its default ball diameters) whose ids are attributes
// of the database (pair_rexs_results.h), each on the component the report
// places it (a quantity of each gear once per gear, one of the flanks on
// both flanks), the base helix angle signed by the gear's hand like its
// helix angle; and the normal pitch of each gear and the largest transverse
// backlash, equal to the least. A value outside the database's range (a
// spur gear's overlap ratio, a pointed tip's thickness, a gear ratio below
// 1) is left out. An inspection dimension whose contact lies outside the
// active flank goes under custom_trovana_<id>_outside_active_flank instead
// of its REXS id. `results` must be complete: recomputed, with the path of
// contact.
std::vector<RexsQuantity> pairResultQuantities(const PairDesign& design, const PairResults& results);

// The REXS model of the pair.
RexsModel pairRexsModel(const PairDesign& design, const PairResults& results, const RexsFileHeader& header);

// --- reading ---

// A cylindrical stage of a file, as the list to choose one from shows it.
struct RexsStageSummary {
    int componentId = 0;
    std::string name;
    PerGear<double> teeth;       // magnitudes; 0 where the file gives none
    double normalModule = 0;     // 0 where the file gives none
    bool internal = false;       // the wheel is a ring gear
    // "Stage 1 (cylindrical_stage 1): z1 = 25, z2 = 47 (ring gear), mn = 4 mm".
    std::string description;
};

// The file's cylindrical stages in the order it lists them, or why the
// model holds none the program can read (not version 1.4, no cylindrical
// stage: `refusal`).
struct RexsStageList {
    std::vector<RexsStageSummary> stages;
    std::string refusal;
};
RexsStageList cylindricalStages(const RexsModel& model);

// Where a value of the file was found, for messages: "Pinion
// (cylindrical_gear 2), attribute tip_diameter = 40 mm".
struct RexsSource {
    std::string component;
    std::string attribute;
    std::string value;

    std::string text() const;
};

// A number of the file, in the program's convention and unit, and where it
// came from.
struct RexsNumber {
    double value = 0;
    RexsSource source;
};

// One gear as a file written by another program describes it.
struct RexsGearData {
    std::optional<RexsNumber> teeth;               // negative for the ring gear
    std::optional<RexsNumber> shift;               // x
    std::optional<RexsNumber> addendum;            // ha* of the basic profile
    std::optional<RexsNumber> toolAddendum;        // h*aP0 of the tool that cuts this gear
    std::optional<RexsNumber> rootRadius;          // rho*aP0 of that tool: the gear's rof*
    std::optional<RexsNumber> tipDiameter;         // negative for the ring gear
    std::optional<RexsNumber> chamferHeight;       // h*FfP0, the chamfer on
    std::optional<RexsNumber> chamferAngle;        // alfaKP0 [deg]
    std::optional<RexsNumber> protuberanceHeight;  // h*FaP0, the protuberance on
    std::optional<RexsNumber> protuberanceSize;    // prP0 [mm]
};

// A cylindrical stage of a file written by another program: what it says
// of the inputs, each value where it was found; missing values are none.
struct RexsPairData {
    GearKind kind = GearKind::External;
    PerGear<RexsGearData> gears;
    std::optional<RexsNumber> normalModule;
    std::optional<RexsNumber> helixAngle;     // |beta| [deg]
    std::optional<HelixHand> pinionHand;      // with a helix angle other than 0
    std::optional<RexsNumber> pressureAngle;  // alfan [deg]
    std::optional<RexsNumber> faceWidth;
    std::optional<RexsNumber> backlash;       // jn
    std::optional<RexsNumber> cutterTeeth;    // of an internal wheel
    std::optional<RexsNumber> cutterShift;
    std::optional<RexsNumber> cutterTipRadius;
    // What the reader chose where the file offers two values (a minimum
    // and a maximum backlash that differ), as sentences.
    std::vector<std::string> notes;
};

// The stage of `model` at place `stage` (from 0) of cylindricalStages:
// refused with one message naming the component, the attribute and the
// value (a unit or value type the database does not give the attribute, a
// teeth number that is no whole positive number, a missing teeth number or
// module, values that should agree and do not, hands that break the rule of
// the pair); otherwise the program's own design exactly when the file is
// one the program wrote (applicationId "Trovana" and every attribute of
// its own), else what the file says.
struct RexsPairReading {
    std::string refusal;
    std::optional<PairDesign> ownDesign;
    RexsPairData data;
};
RexsPairReading readCylindricalStage(const RexsModel& model, std::size_t stage);

}  // namespace trovana
