#pragma once

// The REXS 1.4 names the pair's file uses: component types, relation
// types, the ids of the inputs with the database's unit of each, and the
// program's own attributes (custom_trovana_...) for the inputs REXS does
// not name.
// One list for the writer and the reader, so that a name means one thing.

namespace trovana::rexs_ids {

// --- units ---
inline constexpr const char* kUnitless = "none";
inline constexpr const char* kMillimetre = "mm";
inline constexpr const char* kDegree = "deg";

// --- component types ---
inline constexpr const char* kStage = "cylindrical_stage";
inline constexpr const char* kCylindricalGear = "cylindrical_gear";
inline constexpr const char* kRingGear = "ring_gear";
inline constexpr const char* kFlank = "cylindrical_gear_flank";
inline constexpr const char* kStageGearData = "cylindrical_stage_gear_data";
inline constexpr const char* kRackTool = "rack_shaped_tool";
inline constexpr const char* kCutterTool = "cutter_wheel_tool";
inline constexpr const char* kManufacturingSettings = "cylindrical_gear_manufacturing_settings";

// --- relation types ---
inline constexpr const char* kStageRelation = "stage";
inline constexpr const char* kStageGearDataRelation = "stage_gear_data";
inline constexpr const char* kFlankRelation = "flank";
inline constexpr const char* kManufacturingStepRelation = "manufacturing_step";

// --- inputs REXS names ---
// The gear (cylindrical_gear, ring_gear); the cutter also has the teeth.
inline constexpr const char* kNumberOfTeeth = "number_of_teeth";              // none, integer
inline constexpr const char* kNormalModule = "normal_module";                 // mm; also on the tools
inline constexpr const char* kHelixAngle = "helix_angle_reference_diameter";  // deg, signed by the hand
inline constexpr const char* kFaceWidth = "face_width";                       // mm
inline constexpr const char* kTipDiameter = "tip_diameter";                   // mm; also the cutter's (a result)
// The flank (cylindrical_gear_flank); the cutter also has the shift.
inline constexpr const char* kNormalPressureAngle = "normal_pressure_angle";        // deg; also on the tools
inline constexpr const char* kShift = "addendum_modification_coefficient";          // none
inline constexpr const char* kAddendum = "addendum_coefficient_basic_profile";      // none
// The stage and the gear's stage data.
inline constexpr const char* kCommonFaceWidth = "common_face_width";            // mm
inline constexpr const char* kMinimumNormalBacklash = "minimum_normal_backlash";  // mm
inline constexpr const char* kMaximumNormalBacklash = "maximum_normal_backlash";  // mm
inline constexpr const char* kTipClearanceFactor = "tip_clearance_factor";      // none, on the stage data
// The tools (rack_shaped_tool, cutter_wheel_tool).
inline constexpr const char* kToolAddendum = "addendum_coefficient_reference_profile";  // none
inline constexpr const char* kTipRadiusFactor = "tip_radius_factor";                    // none, (0, inf)
inline constexpr const char* kTipRadius = "tip_radius";                                 // mm, [0, inf)
inline constexpr const char* kChamferHeight = "utilized_dedendum_coefficient_reference_profile";  // none
inline constexpr const char* kChamferAngle = "chamfer_angle";                                    // deg
inline constexpr const char* kProtuberanceHeight = "utilized_addendum_coefficient_reference_profile";  // none
inline constexpr const char* kProtuberanceHeightFromTip = "protuberance_height_factor";                // none
inline constexpr const char* kProtuberanceAmount = "protuberance_amount";                              // mm
inline constexpr const char* kProtuberanceAmountFactor = "protuberance_amount_factor";                 // none

// --- results REXS names: the list of pair_rexs_results.h ---

// --- the program's own attributes ---
// On the stage.
inline constexpr const char* kOwnPinionHand = "custom_trovana_pinion_hand";                // enum right, left
inline constexpr const char* kOwnBacklashMethod = "custom_trovana_backlash_method";        // enum direct, extra_amc, shift
inline constexpr const char* kOwnThinnedGear = "custom_trovana_thinned_gear";              // enum both, pinion, wheel
inline constexpr const char* kOwnThinningTechnology = "custom_trovana_thinning_technology";  // enum widened_cutter, regrinding
inline constexpr const char* kOwnExtraAmcSum = "custom_trovana_extra_amc_sum";              // none
inline constexpr const char* kOwnShiftedCentreDistance = "custom_trovana_shifted_center_distance";  // mm
inline constexpr const char* kOwnTeethPosition = "custom_trovana_teeth_position";           // integer 0 to 4
inline constexpr const char* kOwnShowZone = "custom_trovana_show_zone";                     // boolean
inline constexpr const char* kOwnRotationStep = "custom_trovana_omega_deg";                 // deg
inline constexpr const char* kOwnRotationStepPitches = "custom_trovana_omega_pitches";      // none
inline constexpr const char* kOwnFilletPoints = "custom_trovana_fillet_points";             // integer
inline constexpr const char* kOwnInvolutePoints = "custom_trovana_involute_points";         // integer
inline constexpr const char* kOwnFilletPointsReduced = "custom_trovana_fillet_points_reduced";
inline constexpr const char* kOwnInvolutePointsReduced = "custom_trovana_involute_points_reduced";
inline constexpr const char* kOwnAngleNotation = "custom_trovana_angle_notation";           // enum decimal, dms
inline constexpr const char* kOwnCutterTipRadiusSaved = "custom_trovana_cutter_rho_a0_saved";  // none
inline constexpr const char* kOwnCutterFullRoundTip = "custom_trovana_cutter_full_round_tip";  // boolean
// The shaper cutter of an external pair, which has no cutter_wheel_tool.
inline constexpr const char* kOwnCutterTeeth = "custom_trovana_cutter_z0";
inline constexpr const char* kOwnCutterShift = "custom_trovana_cutter_x0";
inline constexpr const char* kOwnCutterTipRadius = "custom_trovana_cutter_rho_a0";
// On the gear (and the cutter's teeth when they are not whole).
inline constexpr const char* kOwnTeeth = "custom_trovana_number_of_teeth";         // none, a teeth number not whole
inline constexpr const char* kOwnTipDiameterGiven = "custom_trovana_da_given";     // boolean
inline constexpr const char* kOwnClearance = "custom_trovana_c";                   // none: c* under this gear's tip
inline constexpr const char* kOwnRootRadius = "custom_trovana_rof";                // none: rho*fP of the basic rack
inline constexpr const char* kOwnToolDepth = "custom_trovana_hap0";                // none: depth of the tool cutting this gear
inline constexpr const char* kOwnTeethDrawn = "custom_trovana_teeth_drawn";        // integer
inline constexpr const char* kOwnShiftWithoutBacklash = "custom_trovana_x_no_backlash";  // none
// On the rack tool, and on the ring gear for the rack tool it keeps unused.
inline constexpr const char* kOwnToolAddendum = "custom_trovana_tool_hap0";
inline constexpr const char* kOwnToolTipRadius = "custom_trovana_tool_rhoap0";
inline constexpr const char* kOwnChamferOn = "custom_trovana_tool_chamfer_on";              // boolean
inline constexpr const char* kOwnProtuberanceOn = "custom_trovana_tool_protuberance_on";    // boolean
inline constexpr const char* kOwnChamferHeight = "custom_trovana_tool_hffp0";               // none, switched off
inline constexpr const char* kOwnChamferAngle = "custom_trovana_tool_alfa_kp0_deg";         // deg, switched off
inline constexpr const char* kOwnProtuberanceHeight = "custom_trovana_tool_hfap0";          // none, switched off
inline constexpr const char* kOwnProtuberanceSize = "custom_trovana_tool_prp0";             // mm, switched off

// The prefix every attribute the database does not know carries.
inline constexpr const char* kCustomPrefix = "custom_";
inline constexpr const char* kOwnPrefix = "custom_trovana_";

}  // namespace trovana::rexs_ids
