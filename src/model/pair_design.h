#pragma once

// The design record: everything the user gives for a gear pair, as the
// windows accepted it, and nothing the program derives from it. A saved
// design, an undo step, the command line and a test hold or build one.
//
// Units: lengths in millimetres, angles in radians (a name ending in Deg
// holds degrees as typed), starred factors in multiples of the normal
// module mn. An internal wheel has a negative number of teeth z; its
// diameters are then negative as well.
//
// The initialisers are the default pair (z1 = 25, z2 = 47, mn = 4 mm,
// alfan = 20 deg) with the tools, the shaper cutter, the starting position
// and the drawing settings the program starts with.

#include "model/gear.h"

#include <cstdint>

namespace trovana {

// pi to double precision (std::numbers is not used here: Qt's moc reads this header).
inline constexpr double kPi = 3.141592653589793238462643383279502884;

enum class GearKind { External, Internal };

// Hand of a helix: right-handed ("prava") or left-handed ("leva").
enum class HelixHand { Right, Left };

// How a demanded backlash is made: by thinning the teeth, by an extra
// addendum modification at the zero-backlash centre distance, or by
// shifting the wheels apart.
enum class BacklashMethod { Direct, ExtraAmc, Shift };
// Which gears the direct method thins.
enum class ThinnedGear { Both, Pinion, Wheel };
// How the direct method thins: a widened cutter (chamfer and protuberance
// move with it) or a reground involute.
enum class ThinningTechnology { WidenedCutter, Regrinding };

// How the windows show and read angles: decimal degrees or degrees,
// minutes and seconds (D.MMSS).
enum class AngleNotation { Decimal, Dms };

// The rack tool (hob) that cuts one gear: written by the tool dialog, its
// addendum and crest radius also by the main window's fields they follow.
struct RackTool {
    double haP0 = 1.25;      // addendum factor h*aP0 of the tool
    double rhoaP0 = 0.38;    // crest radius factor rho*aP0
    bool chamferOn = false;  // the tool has a tip-chamfering edge
    double hFfP0 = 0.75;     // height factor h*FfP0 of the chamfering edge
    double alfaKP0Deg = 45;  // angle of the chamfering edge as typed
    double alfaKP0 = kPi / 4;
    bool protuberanceOn = false;  // the tool has a protuberance
    double hFaP0 = 0.75;          // height factor h*FaP0 of the protuberance
    double prP0 = 0.05;           // protuberance prP0 [mm]

    bool operator==(const RackTool&) const = default;
};

// One gear's inputs: the main window's fields of that gear and its tool.
struct GearDesign {
    double z = 0;           // number of teeth; negative for an internal wheel
    double x = 0;           // addendum modification coefficient
    double ha = 1;          // addendum factor ha*
    double c = 0.25;        // tip clearance factor c*: between this gear's tip and the mate's root
    double rof = 0.38;      // root rounding factor rof*; for an internal wheel the shaper cutter's tip radius
    double da = 0;          // tip diameter; recomputed from the clearance unless daGiven
    bool daGiven = false;   // da was typed and stays as typed
    std::int32_t teethDrawn = 3;
    // Depth factor of the tool that cuts this gear: the mate's ha* + c*,
    // set when one of them is accepted or the tool's addendum is typed.
    double haP0 = 1.25;
    RackTool tool;

    bool operator==(const GearDesign&) const = default;
};

// The demanded backlash and the way it is made (the backlash dialog).
struct BacklashDesign {
    double jn = 0;  // normal backlash [mm]
    BacklashMethod method = BacklashMethod::Direct;
    ThinnedGear thinned = ThinnedGear::Both;
    ThinningTechnology technology = ThinningTechnology::WidenedCutter;
    // The shifts x1, x2 of the pair without backlash, which the extra
    // addendum modification and the shifting of the wheels start from and
    // which a return to zero backlash gives back; saved when a backlash is
    // typed, and following x1 and x2 while no backlash method keeps them.
    PerGear<double> xNoBacklash;
    // The sum x1 + x2 of the extra addendum modification, typed or formed
    // from jn (the dialog's field "x1+x2").
    double xsumBacklash = 0;
    // The centre distance of the wheels shifted apart [mm], typed or formed
    // from jn (the dialog's field "a"); 0 until the shifting first forms it.
    double aShift = 0;

    bool operator==(const BacklashDesign&) const = default;
};

// The Fellows shaper cutter of an internal wheel (the Fellow cutter dialog).
struct ShaperCutterDesign {
    double z0 = 35;      // number of teeth
    double x0 = 0;       // addendum modification coefficient
    double rhoA0 = 0;    // tip radius factor rho*a0
    // rho*a0 as last typed, given back when "Fully rounded tip" is unchecked.
    double rhoA0Saved = 0;
    bool fullRoundTip = false;

    bool operator==(const ShaperCutterDesign&) const = default;
};

// The starting position of the pinion and the zone of contact (the
// starting position dialog).
struct StartingPositionDesign {
    std::int32_t teethPosition = 0;  // "Position of teeth", 0 to 4
    bool showZone = false;

    bool operator==(const StartingPositionDesign&) const = default;
};

// How the pair is drawn and turned, and how angles are shown.
struct DrawingSettings {
    double omegaDeg = 1;  // rotation step of the keys L and R
    // The rotation step in pinion pitches, omegaDeg z1 / 360, set when the
    // step is accepted.
    double omegaPitches = 25.0 / 360.0;
    std::uint16_t filletPoints = 10;    // computed points of each fillet, 2 to 200
    std::uint16_t involutePoints = 15;  // computed points of each involute, 2 to 200
    // The counts of the short pieces (chamfer, protuberance): an eighth of
    // the above, at least 2, set with them.
    std::uint16_t filletPointsReduced = 5;
    std::uint16_t involutePointsReduced = 5;
    AngleNotation notation = AngleNotation::Decimal;

    bool operator==(const DrawingSettings&) const = default;
};

// A gear of the default pair.
constexpr GearDesign defaultGear(double z, double da)
{
    GearDesign gear;
    gear.z = z;
    gear.da = da;
    return gear;
}

struct PairDesign {
    PerGear<GearDesign> gears{defaultGear(25, 108), defaultGear(47, 196)};
    GearKind kind = GearKind::External;
    double mn = 4;         // normal module [mm]
    double betaDeg = 0;    // helix angle at the reference cylinder as typed
    double alfanDeg = 20;  // normal pressure angle of the basic rack as typed
    double beta = 0;       // the same two in radians, set with them
    double alfan = kPi / 9;
    double faceWidth = 40;                    // b [mm]
    HelixHand pinionHand = HelixHand::Right;  // hand of the pinion's helix
    BacklashDesign backlash;
    ShaperCutterDesign cutter;
    StartingPositionDesign start;
    DrawingSettings drawing;

    GearDesign& gear(Gear g) { return gears[g]; }
    const GearDesign& gear(Gear g) const { return gears[g]; }
    bool internal() const { return kind == GearKind::Internal; }

    bool operator==(const PairDesign&) const = default;
};

}  // namespace trovana
