/*
 * Restores the pair by copying chosen fields from a freshly constructed state, so the member
 * initialisers remain the single source of the defaults. Fields not copied, such as d1, alfawt and
 * meshUnsolved, keep their earlier values until something else sets them.
 */
#include "model/gear_pair_state.h"

namespace trovana {

void applyDefaultPair(GearPairState& s)
{
    // Assigning this whole object to s would also wipe the angle notation and the tool dimensions.
    const GearPairState d;

    s.z1 = d.z1;
    s.z2 = d.z2;
    s.mn = d.mn;
    s.x1 = d.x1;
    s.x2 = d.x2;
    s.betaDeg = d.betaDeg;
    s.alfanDeg = d.alfanDeg;
    s.ha1 = d.ha1;
    s.ha2 = d.ha2;
    s.c1 = d.c1;
    s.c2 = d.c2;
    s.rof1 = d.rof1;
    s.rof2 = d.rof2;
    s.da1 = d.da1;
    s.da2 = d.da2;
    s.omegaDeg = d.omegaDeg;
    s.filletPoints = d.filletPoints;
    s.involutePoints = d.involutePoints;
    s.pinionTeethDrawn = d.pinionTeethDrawn;
    s.wheelTeethDrawn = d.wheelTeethDrawn;
    s.jn = d.jn;
    // Radian twins of betaDeg and alfanDeg, copied rather than converted: 20 degrees is pi / 9.
    s.beta = d.beta;
    s.alfan = d.alfan;

    // These must match the inputs above: 25 teeth * 1 degree / 360 gives omegaPitches, and 1 +
    // 0.25 gives haP01.
    s.omegaPitches = d.omegaPitches;
    s.pinionPosition = d.pinionPosition;
    s.involutePointsReduced = d.involutePointsReduced;
    s.filletPointsReduced = d.filletPointsReduced;
    s.haP01 = d.haP01;
    s.haP02 = d.haP02;

    s.aw = d.aw;
    s.xlim = d.xlim;
    s.x0lim = d.x0lim;
    // 4 * (25 + 47) / 2 = 144 mm, whereas aw returns to 0.
    s.a = d.a;
    s.alfawtActual = d.alfawtActual;

    s.gearKind = d.gearKind;
    s.da1Given = d.da1Given;
    s.da2Given = d.da2Given;
    // Clearing the warned flags lets solveInvolute show each critical-sum message again.
    s.xlimWarned = d.xlimWarned;
    s.xlimWarnedInternal = d.xlimWarnedInternal;
    s.x0limWarned = d.x0limWarned;
    s.backlashDirect = d.backlashDirect;
    s.backlashExtraAmc = d.backlashExtraAmc;
    s.backlashShift = d.backlashShift;
    s.weakenBoth = d.weakenBoth;
    s.weakenPinion = d.weakenPinion;
    s.weakenWheel = d.weakenWheel;
    s.regrindInvolute = d.regrindInvolute;
    s.noBacklashBase = d.noBacklashBase;
    // The switches go off, but angles such as alfaKP01Deg stay as set.
    s.chamferOn1 = d.chamferOn1;
    s.chamferOn2 = d.chamferOn2;
    s.protuberanceOn1 = d.protuberanceOn1;
    s.protuberanceOn2 = d.protuberanceOn2;
    s.protuberanceImpossible1 = d.protuberanceImpossible1;
    s.protuberanceImpossible2 = d.protuberanceImpossible2;
    s.undercut1 = d.undercut1;
    s.undercut2 = d.undercut2;

    s.xsumNoBacklash = d.xsumNoBacklash;
    s.x1NoBacklash = d.x1NoBacklash;
    s.x2NoBacklash = d.x2NoBacklash;
    s.awNoBacklash = d.awNoBacklash;
    s.xsumBacklash = d.xsumBacklash;
    s.x1Backlash = d.x1Backlash;
    s.x2Backlash = d.x2Backlash;
    s.aShift = d.aShift;
    s.alfawtShift = d.alfawtShift;
    s.aNoBacklash = d.aNoBacklash;
    s.alfawtNoBacklash = d.alfawtNoBacklash;

    s.z0 = d.z0;
    s.x0 = d.x0;

    s.showZone = d.showZone;
    s.faceWidth = d.faceWidth;
    s.pinionHand = d.pinionHand;

    s.turnedSinceStart = d.turnedSinceStart;
    s.turnedLeft = d.turnedLeft;
    // Drops a turn still waiting for the zone of contact.
    s.zoneStepPending = d.zoneStepPending;
}

}  // namespace trovana
