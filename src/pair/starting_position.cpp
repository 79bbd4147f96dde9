#include "pair/starting_position.h"

#include "model/angles.h"
#include "model/numeric.h"

#include <algorithm>
#include <cmath>

namespace trovana {

namespace {

// The zone draws only the contact lines that reach the picture, so the count
// only has to stay a whole number: it is held within the range of int.
constexpr double kMostContactLines = 2e9;

int heldLineCount(double lines) { return static_cast<int>(std::clamp(lines, -kMostContactLines, kMostContactLines)); }

TeethPosition chosenPosition(const PairDesign& design)
{
    return static_cast<TeethPosition>(std::clamp(design.start.teethPosition, 0, 4));
}

// Gives gammaShown, alfaA and alfaE the signs they are shown with.
void signShownAngles(const PairDesign& design, const GearResult& pinion, PathResult& path)
{
    // The first tooth's axis, where the chosen position puts it.
    switch (chosenPosition(design)) {
    case TeethPosition::BasicPosition1:
        path.gammaShown = pinion.tau;
        break;
    case TeethPosition::BasicPosition2:
        path.gammaShown = 1.5 * pinion.tau;
        break;
    case TeethPosition::StartingPoint:
        path.gammaShown = path.gammaStart;
        break;
    case TeethPosition::PitchPoint:
        path.gammaShown = pinion.tau + path.psiStart;
        break;
    case TeethPosition::EndPoint:
        path.gammaShown = 2 * pinion.tau + path.gammaStart;
        break;
    }
    path.gammaShown = -path.gammaShown;
    if (path.startBeforePitch)
        path.alfaA = -path.alfaA;
    if (path.endBeforePitch)
        path.alfaE = -path.alfaE;
    if (degeneratePair(design)) {
        path.alfaA = -std::fabs(path.alfaA);
        path.alfaE = -std::fabs(path.alfaE);
        path.gammaShown = -std::fabs(path.gammaShown);
    }
}

// The working pitch circle of a gear lies between its root form and tip
// form circles; those of an internal wheel, all negative, the other way
// round.
bool pitchCircleOnActiveFlank(const GearResult& gear) { return gear.dFf <= gear.dw && gear.dw <= gear.dFa; }

bool pitchCircleOnActiveInternalFlank(const GearResult& wheel)
{
    return std::fabs(wheel.dFa) <= std::fabs(wheel.dw) && std::fabs(wheel.dw) <= std::fabs(wheel.dFf);
}

}  // namespace

PathOfContactLimits startingPositionAngles(
    const PairDesign& design, PairResults& results, PairView& view, Reporter& reporter)
{
    PathResult& path = results.path;
    thicknessesOnPath(design, results, path, reporter);
    const PathOfContactLimits limits = computePathOfContact(design, results, reporter);
    const bool degenerate = degeneratePair(design);
    const double alpha = results.mesh.alfawtActual;
    const GearResult& pinion = results.gear(Gear::Pinion);

    // The k-th pinion tooth stands at (pinionPosition + 0.5 - k) tau1, so the
    // position names the tooth whose axis it puts at gammaStart.
    double& psi = path.psiStart;
    double& gamma = path.gammaStart;
    switch (chosenPosition(design)) {
    case TeethPosition::BasicPosition1:
        psi = path.sw[Gear::Pinion] / pinion.dw;
        gamma = pinion.tau;
        view.pinionPosition = 1.5;
        break;
    case TeethPosition::BasicPosition2:
        psi = path.sw[Gear::Pinion] / pinion.dw;
        gamma = pinion.tau / 2;
        view.pinionPosition = 2.0;
        break;
    case TeethPosition::StartingPoint:
        // The first tooth's flank through A: its axis half a tooth beyond A.
        thicknessesOnPath(design, results, path, reporter);
        psi = path.sA1 / path.dA1;
        gamma = path.alfaA > alpha ? psi + 2 * alpha - path.alfaA : path.alfaA + psi;
        view.pinionPosition = gamma / pinion.tau + 0.5;
        break;
    case TeethPosition::PitchPoint:
        psi = path.sw[Gear::Pinion] / pinion.dw;
        gamma = psi;
        view.pinionPosition = gamma / pinion.tau + 1.5;
        break;
    case TeethPosition::EndPoint:
        // The third tooth's flank through E, which lies clockwise of the
        // vertical axis (counter-clockwise for the pair with z1 = -z2).
        thicknessesOnPath(design, results, path, reporter);
        psi = path.sE1 / path.dE1;
        gamma = degenerate ? path.alfaE + psi : psi - path.alfaE;
        view.pinionPosition = gamma / pinion.tau + 2.5;
        break;
    }
    signShownAngles(design, pinion, path);
    return limits;
}

StartingLabelTexts startingLabelTexts(const PairDesign& design, const PairResults& results)
{
    const PathResult& path = results.path;
    const StartPositionAngles angles { path.gammaShown, path.alfaA, path.alfaE };
    const AngleDisplays d = design.drawing.notation == AngleNotation::Dms ? showAnglesDms(design, results, angles)
                                                                          : showAnglesDecimal(design, results, angles);
    return {d.gammaShown, d.alfaA, d.alfaE};
}

bool pitchPointOnActiveFlanks(const PairDesign& design, const PerGear<GearResult>& gears)
{
    const bool onPinion = pitchCircleOnActiveFlank(gears[Gear::Pinion]);
    if (design.internal())
        return onPinion && pitchCircleOnActiveInternalFlank(gears[Gear::Wheel]);
    return onPinion && pitchCircleOnActiveFlank(gears[Gear::Wheel]);
}

void countContactLines(const PairDesign& design, PairResults& results, Reporter& reporter)
{
    PairGeometry& pair = results.pair;
    PathResult& path = results.path;
    // Along the face width a helical tooth's contact line moves on by one
    // transverse base pitch per axial pitch.
    if (pair.betab > 0) {
        pair.axialPitch = pair.pbt / tanChecked(pair.betab, reporter);
        path.contactLineCount = heldLineCount(std::trunc(design.faceWidth / pair.axialPitch));
    } else {
        path.contactLineCount = 1;
    }
    const double pathLength = degeneratePair(design) ? path.gAlphaSame : path.gApproach + path.gRecess;
    path.contactLineCount = heldLineCount(path.contactLineCount + std::nearbyint(pathLength / pair.pbt));
}

}  // namespace trovana
