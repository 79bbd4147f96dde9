#include "pair/starting_position.h"

#include "model/angles.h"
#include "model/gear_pair_state.h"
#include "model/numeric.h"

#include <algorithm>
#include <cmath>

namespace trovana {

namespace {

// The zone draws only the contact lines that reach the picture, so the count
// only has to stay a whole number: it is held within the range of int.
constexpr double kMostContactLines = 2e9;

int heldLineCount(double lines) { return static_cast<int>(std::clamp(lines, -kMostContactLines, kMostContactLines)); }

TeethPosition chosenPosition(const GearPairState& s)
{
    return static_cast<TeethPosition>(std::clamp(s.teethPosition, 0, 4));
}

}  // namespace

PathOfContactLimits startingPositionAngles(GearPairState& s, Reporter& reporter)
{
    thicknessesOnPath(s, reporter);
    const PathOfContactLimits limits = computePathOfContact(s, reporter);
    const bool degenerate = degeneratePair(s);
    const double alpha = s.alfawtActual;

    // The k-th pinion tooth stands at (pinionPosition + 0.5 - k) tau1, so the
    // position names the tooth whose axis it puts at gammaStart.
    double& psi = s.psiStart;
    double& gamma = s.gammaStart;
    switch (chosenPosition(s)) {
    case TeethPosition::BasicPosition1:
        psi = s.sw1 / s.dw1;
        gamma = s.tau1;
        s.pinionPosition = 1.5;
        break;
    case TeethPosition::BasicPosition2:
        psi = s.sw1 / s.dw1;
        gamma = s.tau1 / 2;
        s.pinionPosition = 2.0;
        break;
    case TeethPosition::StartingPoint:
        // The first tooth's flank through A: its axis half a tooth beyond A.
        thicknessesOnPath(s, reporter);
        psi = s.sA1 / s.dA1;
        gamma = s.alfaA > alpha ? psi + 2 * alpha - s.alfaA : s.alfaA + psi;
        s.pinionPosition = gamma / s.tau1 + 0.5;
        break;
    case TeethPosition::PitchPoint:
        psi = s.sw1 / s.dw1;
        gamma = psi;
        s.pinionPosition = gamma / s.tau1 + 1.5;
        break;
    case TeethPosition::EndPoint:
        // The third tooth's flank through E, which lies clockwise of the
        // vertical axis (counter-clockwise for the pair with z1 = -z2).
        thicknessesOnPath(s, reporter);
        psi = s.sE1 / s.dE1;
        gamma = degenerate ? s.alfaE + psi : psi - s.alfaE;
        s.pinionPosition = gamma / s.tau1 + 2.5;
        break;
    }
    refreshStartingLabels(s);
    return limits;
}

StartingLabelTexts refreshStartingLabels(GearPairState& s)
{
    // The first tooth's axis, where the chosen position puts it.
    switch (chosenPosition(s)) {
    case TeethPosition::BasicPosition1:
        s.gammaShown = s.tau1;
        break;
    case TeethPosition::BasicPosition2:
        s.gammaShown = 1.5 * s.tau1;
        break;
    case TeethPosition::StartingPoint:
        s.gammaShown = s.gammaStart;
        break;
    case TeethPosition::PitchPoint:
        s.gammaShown = s.tau1 + s.psiStart;
        break;
    case TeethPosition::EndPoint:
        s.gammaShown = 2 * s.tau1 + s.gammaStart;
        break;
    }
    s.gammaShown = -s.gammaShown;
    if (s.startBeforePitch)
        s.alfaA = -s.alfaA;
    if (s.endBeforePitch)
        s.alfaE = -s.alfaE;
    if (degeneratePair(s)) {
        s.alfaA = -std::fabs(s.alfaA);
        s.alfaE = -std::fabs(s.alfaE);
        s.gammaShown = -std::fabs(s.gammaShown);
    }
    return startingLabelTexts(s);
}

StartingLabelTexts startingLabelTexts(GearPairState& s)
{
    const StartPositionAngles angles{s.gammaShown, s.alfaA, s.alfaE};
    const AngleDisplays d = s.dmsMode ? showAnglesDms(s, angles) : showAnglesDecimal(s, angles);
    return {d.gammaShown, d.alfaA, d.alfaE};
}

bool pitchPointOnActiveFlanks(const GearPairState& s)
{
    const bool onPinion = s.dFf1 <= s.dw1 && s.dw1 <= s.dFa1;
    if (s.gearKind == 2)
        return onPinion && std::fabs(s.dFa2) <= std::fabs(s.dw2) && std::fabs(s.dw2) <= std::fabs(s.dFf2);
    return onPinion && s.dFf2 <= s.dw2 && s.dw2 <= s.dFa2;
}

void countContactLines(GearPairState& s, Reporter& reporter)
{
    // Along the face width a helical tooth's contact line moves on by one
    // transverse base pitch per axial pitch.
    if (s.betab > 0) {
        s.axialPitch = s.pbt / tanChecked(s.betab, reporter);
        s.contactLineCount = heldLineCount(std::trunc(s.faceWidth / s.axialPitch));
    } else {
        s.contactLineCount = 1;
    }
    const double pathLength = degeneratePair(s) ? s.gAlphaSame : s.gApproach + s.gRecess;
    s.contactLineCount = heldLineCount(s.contactLineCount + std::nearbyint(pathLength / s.pbt));
}

}  // namespace trovana
