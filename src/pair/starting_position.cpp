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
    return static_cast<TeethPosition>(std::clamp(s.design.start.teethPosition, 0, 4));
}

}  // namespace

PathOfContactLimits startingPositionAngles(GearPairState& s, Reporter& reporter)
{
    thicknessesOnPath(s, reporter);
    const PathOfContactLimits limits = computePathOfContact(s, reporter);
    const bool degenerate = degeneratePair(s);
    const double alpha = s.results.mesh.alfawtActual;

    // The k-th pinion tooth stands at (pinionPosition + 0.5 - k) tau1, so the
    // position names the tooth whose axis it puts at gammaStart.
    double& psi = s.results.path.psiStart;
    double& gamma = s.results.path.gammaStart;
    switch (chosenPosition(s)) {
    case TeethPosition::BasicPosition1:
        psi = s.results.path.sw[Gear::Pinion] / s.results.gear(Gear::Pinion).dw;
        gamma = s.results.gear(Gear::Pinion).tau;
        s.view.pinionPosition = 1.5;
        break;
    case TeethPosition::BasicPosition2:
        psi = s.results.path.sw[Gear::Pinion] / s.results.gear(Gear::Pinion).dw;
        gamma = s.results.gear(Gear::Pinion).tau / 2;
        s.view.pinionPosition = 2.0;
        break;
    case TeethPosition::StartingPoint:
        // The first tooth's flank through A: its axis half a tooth beyond A.
        thicknessesOnPath(s, reporter);
        psi = s.results.path.sA1 / s.results.path.dA1;
        gamma = s.results.path.alfaA > alpha ? psi + 2 * alpha - s.results.path.alfaA : s.results.path.alfaA + psi;
        s.view.pinionPosition = gamma / s.results.gear(Gear::Pinion).tau + 0.5;
        break;
    case TeethPosition::PitchPoint:
        psi = s.results.path.sw[Gear::Pinion] / s.results.gear(Gear::Pinion).dw;
        gamma = psi;
        s.view.pinionPosition = gamma / s.results.gear(Gear::Pinion).tau + 1.5;
        break;
    case TeethPosition::EndPoint:
        // The third tooth's flank through E, which lies clockwise of the
        // vertical axis (counter-clockwise for the pair with z1 = -z2).
        thicknessesOnPath(s, reporter);
        psi = s.results.path.sE1 / s.results.path.dE1;
        gamma = degenerate ? s.results.path.alfaE + psi : psi - s.results.path.alfaE;
        s.view.pinionPosition = gamma / s.results.gear(Gear::Pinion).tau + 2.5;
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
        s.results.path.gammaShown = s.results.gear(Gear::Pinion).tau;
        break;
    case TeethPosition::BasicPosition2:
        s.results.path.gammaShown = 1.5 * s.results.gear(Gear::Pinion).tau;
        break;
    case TeethPosition::StartingPoint:
        s.results.path.gammaShown = s.results.path.gammaStart;
        break;
    case TeethPosition::PitchPoint:
        s.results.path.gammaShown = s.results.gear(Gear::Pinion).tau + s.results.path.psiStart;
        break;
    case TeethPosition::EndPoint:
        s.results.path.gammaShown = 2 * s.results.gear(Gear::Pinion).tau + s.results.path.gammaStart;
        break;
    }
    s.results.path.gammaShown = -s.results.path.gammaShown;
    if (s.results.path.startBeforePitch)
        s.results.path.alfaA = -s.results.path.alfaA;
    if (s.results.path.endBeforePitch)
        s.results.path.alfaE = -s.results.path.alfaE;
    if (degeneratePair(s)) {
        s.results.path.alfaA = -std::fabs(s.results.path.alfaA);
        s.results.path.alfaE = -std::fabs(s.results.path.alfaE);
        s.results.path.gammaShown = -std::fabs(s.results.path.gammaShown);
    }
    return startingLabelTexts(s);
}

StartingLabelTexts startingLabelTexts(GearPairState& s)
{
    const StartPositionAngles angles{s.results.path.gammaShown, s.results.path.alfaA, s.results.path.alfaE};
    const AngleDisplays d = (s.design.drawing.notation == AngleNotation::Dms)
        ? showAnglesDms(s.design, s.results, s.dms, angles)
        : showAnglesDecimal(s.design, s.results, angles);
    return {d.gammaShown, d.alfaA, d.alfaE};
}

bool pitchPointOnActiveFlanks(const GearPairState& s)
{
    const bool onPinion = s.results.gear(Gear::Pinion).dFf <= s.results.gear(Gear::Pinion).dw && s.results.gear(Gear::Pinion).dw <= s.results.gear(Gear::Pinion).dFa;
    if (s.design.kind == GearKind::Internal)
        return onPinion && std::fabs(s.results.gear(Gear::Wheel).dFa) <= std::fabs(s.results.gear(Gear::Wheel).dw) && std::fabs(s.results.gear(Gear::Wheel).dw) <= std::fabs(s.results.gear(Gear::Wheel).dFf);
    return onPinion && s.results.gear(Gear::Wheel).dFf <= s.results.gear(Gear::Wheel).dw && s.results.gear(Gear::Wheel).dw <= s.results.gear(Gear::Wheel).dFa;
}

void countContactLines(GearPairState& s, Reporter& reporter)
{
    // Along the face width a helical tooth's contact line moves on by one
    // transverse base pitch per axial pitch.
    if (s.results.pair.betab > 0) {
        s.results.pair.axialPitch = s.results.pair.pbt / tanChecked(s.results.pair.betab, reporter);
        s.results.path.contactLineCount = heldLineCount(std::trunc(s.design.faceWidth / s.results.pair.axialPitch));
    } else {
        s.results.path.contactLineCount = 1;
    }
    const double pathLength = degeneratePair(s) ? s.results.path.gAlphaSame : s.results.path.gApproach + s.results.path.gRecess;
    s.results.path.contactLineCount = heldLineCount(s.results.path.contactLineCount + std::nearbyint(pathLength / s.results.pair.pbt));
}

}  // namespace trovana
