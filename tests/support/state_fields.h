#pragma once

// The fields of GearPairState by name, for tests that report which fields
// two states disagree on. A field missing here is still compared by the
// state's own operator==; it is only reported without its name.

#include "model/gear_pair_state.h"

#include <string>

#define TROVANA_STATE_FIELDS(X) \
    X(z1) X(z2) X(mn) X(x1) X(x2) X(betaDeg) X(alfanDeg) X(ha1) X(ha2) X(c1) X(c2) X(rof1) X(rof2) X(da1) \
    X(da2) X(omegaDeg) X(filletPoints) X(involutePoints) X(pinionTeethDrawn) X(wheelTeethDrawn) X(jn) X(beta) \
    X(alfan) X(omegaPitches) X(pinionPosition) X(involutePointsReduced) X(filletPointsReduced) X(haP01) \
    X(haP02) X(alfat) X(invAlfat) X(betab) X(mt) X(pt) X(pbt) X(ad) X(d1) X(d2) X(db1) X(db2) X(dw1) X(dw2) \
    X(df1) X(df2) X(xsum) X(haFlank01) X(haFlank02) X(haFlank01mm) X(haFlank02mm) X(sn1) X(sn2) X(st1) X(st2) \
    X(st1mm) X(st2mm) X(snP1) X(stP1) X(stP1mm) X(snP2) X(stP2) X(stP2mm) X(tau1) X(tau2) X(dFa1) X(dFa2) \
    X(alfaFa1) X(alfaFa2) X(dFf1) X(dFf2) X(alfaFf1) X(alfaFf2) X(toothDepth) X(alfawt) X(aw) X(xlim) X(x0lim) \
    X(a) X(alfawtActual) X(epsilonAlfa) X(gearKind) X(da1Given) X(da2Given) X(xlimWarned) \
    X(xlimWarnedInternal) X(x0limWarned) X(backlashDirect) X(backlashExtraAmc) X(backlashShift) X(weakenBoth) \
    X(weakenPinion) X(weakenWheel) X(regrindInvolute) X(noBacklashBase) X(chamferOn1) X(chamferOn2) \
    X(protuberanceOn1) X(protuberanceOn2) X(protuberanceImpossible1) X(protuberanceImpossible2) X(undercut1) \
    X(undercut2) X(xsumNoBacklash) X(x1NoBacklash) X(x2NoBacklash) X(awNoBacklash) X(xsumBacklash) \
    X(x1Backlash) X(x2Backlash) X(aShift) X(alfawtShift) X(aNoBacklash) X(alfawtNoBacklash) X(backlashAngle1) \
    X(backlashAngle2) X(dmsMode) X(dmsError) X(dmsDegrees) X(dmsDeg) X(dmsMin) X(dmsSec) X(dmsDegText) \
    X(dmsMinText) X(dmsSecText) X(rackTipCentreU1) X(rackTipCentreU2) X(rackTipCentreV1) X(rackTipCentreV2) \
    X(protTipCentreU1) X(protTipCentreU2) X(protTipCentreV1) X(protTipCentreV2) X(toolHaP01) X(toolHaP02) \
    X(toolRhoaP01) X(toolRhoaP02) X(hFfP01) X(hFfP02) X(alfaKP01Deg) X(alfaKP02Deg) X(alfaKP01) X(alfaKP02) \
    X(hFaP01) X(hFaP02) X(prP01) X(prP02) X(alfaprP01) X(alfaprP02) X(toolHaMax) X(toolRhoMax1) X(toolRhoMax2) \
    X(xK1) X(xK2) X(alfaKt1) X(alfaKt2) X(dbK1) X(dbK2) X(chamferBeyondTip1) X(chamferBeyondTip2) X(xmin1) \
    X(xmin2) X(dFfRack1) X(dFfRack2) X(alfaFfGen1) X(alfaFfGen2) X(xpr1) X(xpr2) X(haPpr01) X(haPpr02) \
    X(alfaprt1) X(alfaprt2) X(dbpr1) X(dbpr2) X(dFfpr1) X(dFfpr2) X(protuberanceInvolute1) \
    X(protuberanceInvolute2) X(z0) X(x0) X(rhoA0) X(rhoA0mm) X(rhoA0Saved) X(fullRoundTip) X(d0) X(db0) X(da0) \
    X(u0) X(alfaa0) X(thetaGen0) X(invAlfaw0) X(alfaw0) X(a0) X(rhoRack0) X(haFlank0) X(alfaLim0) X(dC0) \
    X(alfaC0) X(dF0) X(alfaF0) X(sF0) X(sat0) X(betaA0) X(sa0) X(ca0) X(teethPosition) X(showZone) \
    X(turnedSinceStart) X(turnedLeft) X(zoneStepPending)

namespace trovana::testing {

// The names of the listed fields in which a and b differ (a NaN differs
// from itself), separated by blanks; "an unlisted field" when the states
// differ elsewhere.
inline std::string differingFields(const GearPairState& a, const GearPairState& b)
{
    std::string names;
#define TROVANA_COMPARE_FIELD(name) \
    if (!(a.name == b.name))        \
        names += std::string(names.empty() ? "" : " ") + #name;
    TROVANA_STATE_FIELDS(TROVANA_COMPARE_FIELD)
#undef TROVANA_COMPARE_FIELD
    if (names.empty() && !(a == b))
        names = "an unlisted field";
    return names;
}

}  // namespace trovana::testing
