#pragma once

// The one record of a gear pair: every input of the main window, every
// quantity derived from them and the flags that several modules read.
//
// Units: lengths in millimetres, angles in radians (a name ending in Deg
// holds degrees as typed), starred factors in multiples of the normal
// module mn. Suffix 1 = pinion, 2 = wheel, 0 = tool or shaper cutter,
// 01/02 = tool of the pinion/wheel. An internal wheel has a negative z2;
// all its diameters and all centre distances are then negative.
//
// The initialisers below are the values the program starts with;
// applyDefaultPair() puts the pair's own inputs back to the default pair.

#include <cmath>
#include <cstdint>
#include <string>

namespace trovana {

// pi to double precision (std::numbers is not used here: Qt's moc reads this header).
inline constexpr double kPi = 3.141592653589793238462643383279502884;

// Which gear of the pair an operation works on.
enum class Gear { Pinion = 1, Wheel = 2 };

// Hand of a helix: right-handed ("prava") or left-handed ("leva").
enum class HelixHand { Right, Left };

struct GearPairState {
    // --- Inputs of the main window (fields 1 to 21) ---
    double z1 = 25;
    double z2 = 47;
    double mn = 4;
    double x1 = 0;
    double x2 = 0;
    double betaDeg = 0;
    double alfanDeg = 20;
    double ha1 = 1;
    double ha2 = 1;
    double c1 = 0.25;
    double c2 = 0.25;
    double rof1 = 0.38;
    double rof2 = 0.38;
    double da1 = 108;
    double da2 = 196;
    double omegaDeg = 1;
    std::uint16_t filletPoints = 10;
    std::uint16_t involutePoints = 15;
    std::int32_t pinionTeethDrawn = 3;
    std::int32_t wheelTeethDrawn = 3;
    double jn = 0;

    double beta = 0;
    double alfan = kPi / 9;

    // --- Derived when an input is accepted ---
    double omegaPitches = 25.0 / 360.0;
    double pinionPosition = 1.5;
    std::uint16_t involutePointsReduced = 5;
    std::uint16_t filletPointsReduced = 5;
    double haP01 = 1.25;  // ha2 + c2: depth of the tool that cuts the pinion
    double haP02 = 1.25;  // ha1 + c1: depth of the tool that cuts the wheel

    // --- Core geometry of the pair ---
    double alfat = 0;
    double invAlfat = 0;
    double betab = 0;
    double mt = 0;
    double pt = 0;
    double pbt = 0;
    double ad = 0;
    double d1 = 0, d2 = 0;
    double db1 = 0, db2 = 0;
    double dw1 = 0, dw2 = 0;
    double df1 = 0, df2 = 0;
    double xsum = 0;
    double haFlank01 = 0, haFlank02 = 0;
    double haFlank01mm = 0, haFlank02mm = 0;
    double sn1 = 0, sn2 = 0;
    double st1 = 0, st2 = 0;
    double st1mm = 0, st2mm = 0;
    double snP1 = 0, stP1 = 0, stP1mm = 0;
    double snP2 = 0, stP2 = 0, stP2mm = 0;
    double tau1 = 0, tau2 = 0;
    double dFa1 = 0, dFa2 = 0;
    double alfaFa1 = 0, alfaFa2 = 0;
    double dFf1 = 0, dFf2 = 0;
    double alfaFf1 = 0, alfaFf2 = 0;
    double toothDepth = 0;

    // --- Mesh solution ---
    double alfawt = 0;
    double aw = 0;
    double xlim = 0;
    double x0lim = 0;
    double a = 144;
    double alfawtActual = kPi / 9;
    double epsilonAlfa = 0;
    // The last mesh solution found no working pressure angle (a sum beyond a
    // critical one, or "Impossible gearing parameters"): alfawt and what
    // follows from it belong to an earlier pair.
    bool meshUnsolved = false;

    // --- Flags and switches read by several modules ---
    std::int16_t gearKind = 1;  // 1 external pair, 2 internal pair
    bool da1Given = false;
    bool da2Given = false;
    bool xlimWarned = false;
    bool xlimWarnedInternal = false;
    bool x0limWarned = false;
    bool backlashDirect = true;
    bool backlashExtraAmc = false;
    bool backlashShift = false;
    bool weakenBoth = true;
    bool weakenPinion = false;
    bool weakenWheel = false;
    bool regrindInvolute = false;
    bool noBacklashBase = true;
    bool chamferOn1 = false, chamferOn2 = false;
    bool protuberanceOn1 = false, protuberanceOn2 = false;
    bool protuberanceImpossible1 = false, protuberanceImpossible2 = false;
    bool undercut1 = false, undercut2 = false;

    // --- Backlash bookkeeping ---
    double xsumNoBacklash = 0;
    double x1NoBacklash = 0, x2NoBacklash = 0;
    double awNoBacklash = 0;
    double xsumBacklash = 0;
    double x1Backlash = 0, x2Backlash = 0;
    double aShift = 0;
    double alfawtShift = 0;
    double aNoBacklash = 0;
    double alfawtNoBacklash = 0;
    double backlashAngle1 = 0, backlashAngle2 = 0;

    // --- Angle notation (decimal or degrees-minutes-seconds) ---
    bool dmsMode = false;
    bool dmsError = false;
    double dmsDegrees = 0;
    std::int32_t dmsDeg = 0;
    std::int32_t dmsMin = 0;
    double dmsSec = 0;
    std::string dmsDegText, dmsMinText, dmsSecText;

    // --- Crest-rounding centres of the rack tools (factors of mn), rolling-line frame ---
    double rackTipCentreU1 = 0, rackTipCentreU2 = 0;
    double rackTipCentreV1 = 0, rackTipCentreV2 = 0;
    double protTipCentreU1 = 0, protTipCentreU2 = 0;
    double protTipCentreV1 = 0, protTipCentreV2 = 0;

    // --- Rack tools: parameters and switches ---
    double toolHaP01 = 1.25, toolHaP02 = 1.25;
    double toolRhoaP01 = 0.38, toolRhoaP02 = 0.38;
    double hFfP01 = 0.75, hFfP02 = 0.75;
    double alfaKP01Deg = 45, alfaKP02Deg = 45;
    double alfaKP01 = kPi / 4, alfaKP02 = kPi / 4;
    double hFaP01 = 0.75, hFaP02 = 0.75;
    double prP01 = 0.05, prP02 = 0.05;
    double alfaprP01 = 0.10564477962321676, alfaprP02 = 0.10564477962321676;
    double toolHaMax = 0;
    double toolRhoMax1 = 0, toolRhoMax2 = 0;

    // --- Tip chamfer ---
    double xK1 = 0, xK2 = 0;
    double alfaKt1 = 0, alfaKt2 = 0;
    double dbK1 = 70.71, dbK2 = 0;
    bool chamferBeyondTip1 = false, chamferBeyondTip2 = false;

    // --- Undercut ---
    double xmin1 = 0, xmin2 = 0;
    double dFfRack1 = 0, dFfRack2 = 0;
    double alfaFfGen1 = 0, alfaFfGen2 = 0;

    // --- Protuberance ---
    double xpr1 = 0, xpr2 = 0;
    double haPpr01 = 0, haPpr02 = 0;
    double alfaprt1 = 0, alfaprt2 = 0;
    double dbpr1 = 0, dbpr2 = 0;
    double dFfpr1 = 0, dFfpr2 = 0;
    bool protuberanceInvolute1 = false, protuberanceInvolute2 = false;

    // --- Fellows shaper cutter of an internal wheel: inputs ---
    double z0 = 35;
    double x0 = 0;
    double rhoA0 = 0;
    double rhoA0mm = 0;
    double rhoA0Saved = 0;
    bool fullRoundTip = false;

    // --- Shaper cutter: results ---
    double d0 = 0;
    double db0 = 0;
    double da0 = 150;
    double u0 = 0;
    double alfaa0 = 0;
    double thetaGen0 = 0;
    double invAlfaw0 = 0;
    double alfaw0 = 0;
    double a0 = -47.5;
    double rhoRack0 = 0.38;
    double haFlank0 = 0;
    double alfaLim0 = 0;
    double dC0 = 0, alfaC0 = 0;
    double dF0 = 0, alfaF0 = 0, sF0 = 0;
    double sat0 = 0;
    double betaA0 = 0;
    double sa0 = 0;
    double ca0 = 0;

    // --- Starting position of the pinion (read by the picture) ---
    std::int32_t teethPosition = 0;  // "Position of teeth", 0 to 4
    bool showZone = false;
    double faceWidth = 40;                      // b [mm]
    HelixHand pinionHand = HelixHand::Right;    // hand of the pinion helix
    double axialPitch = 0;                      // pbt / tan betab, only when betab > 0
    std::int32_t contactLineCount = 0;          // contact lines on each side of the main one
    std::int16_t zoneColourIndex = 1;           // place of the zone colour in the "&Colour" cycle, 1 to 7

    // --- Path of contact (pinion centre, angles from the vertical axis) ---
    double gApproach = 0;   // from the start of contact A to the pitch point C
    double gRecess = 0;     // from C to the end of contact E
    double gAlphaSame = 0;  // path length of the pair with z1 = -z2
    double alfaA = 0;       // between C and A; signed as shown once the labels are made
    double alfaE = 0;       // between C and E; likewise
    double dA1 = 0, dE1 = 0;  // pinion diameters at A and at E
    double sA1 = 0, sE1 = 0;  // pinion transverse arc tooth thickness on dA1 and dE1
    double sw1 = 0, sw2 = 0;  // transverse arc tooth thickness on the working pitch circles
    double psiStart = 0;      // half the pinion's angular tooth thickness at the chosen position
    double gammaStart = 0;    // angle of the first pinion tooth's axis for the chosen position
    double gammaShown = 0;    // "First tooth axis" as shown
    bool startBeforePitch = false, endBeforePitch = false;

    // --- Zone of contact: distance from A to the main contact line [mm] ---
    double contactLineOffset = 0;

    // --- Turning in mesh by the keys L and R (read by the zone of contact) ---
    bool turnedSinceStart = false;  // turned since the starting position was set
    bool turnedLeft = true;         // the last turn was by L
    bool zoneStepPending = false;   // a turn waits to be followed by the zone of contact

    // Field by field; a NaN anywhere makes a state unequal to itself.
    bool operator==(const GearPairState&) const = default;
};

// The pair z1 = -z2: an internal wheel with as many teeth as the pinion,
// whose mesh has formulas of its own (working pressure angle pi/2, working
// pitch circles at infinity). Recognised to a billionth of the teeth, where
// the general formulas have lost their accuracy and the own formulas are
// exact to a billionth of the module.
inline bool degeneratePair(const GearPairState& s)
{
    return std::abs(s.z1 + s.z2) <= 1e-9 * std::abs(s.z1);
}

// Puts the inputs of the pair, the values derived from them, the mesh
// results and the shared flags back to the default pair (z1 = 25, z2 = 47,
// mn = 4, alfan = 20 deg, ...), the shaper cutter to z0 = 35, x0 = 0, and
// the pair to not turned by L and R, the zone of contact to hidden with a
// face width of 40 mm and a right-handed pinion.
// Tool, chamfer and picture settings are left alone.
void applyDefaultPair(GearPairState& s);

}  // namespace trovana
