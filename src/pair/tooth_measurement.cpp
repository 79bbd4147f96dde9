#include "pair/tooth_measurement.h"

#include "model/bracketed_root.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace trovana {

namespace {

using std::numbers::pi;

// inv expressed in t = tan alfa: t - atan t.
double involuteOfTangent(double t) { return t - std::atan(t); }

// The t = tan alfa >= 0 with t - atan t = v >= 0. t - atan t >= t - pi/2, so
// the root lies below v + pi/2; the function rises on [0, inf).
double tangentOfInvolute(double v)
{
    if (!(v > 0))
        return 0;
    const double hi = v + pi / 2;
    const auto f = [v](double t) { return involuteOfTangent(t) - v; };
    return brentRoot(f, 0.0, hi, f(0.0), f(hi)).x;
}

bool evenTeeth(double z) { return std::fmod(std::round(z), 2.0) == 0; }

// The factor on the dimension over (or between) balls that lie in the same
// transverse plane: 1 for balls in opposite spaces, cos(pi / 2z) for the
// two most nearly opposite of an odd number of spaces.
double oppositeFactor(double z) { return evenTeeth(z) ? 1.0 : std::cos(pi / (2 * z)); }

}  // namespace

double InspectedTeeth::alfat() const { return std::atan(std::tan(alfan) / std::cos(beta)); }

double InspectedTeeth::betab() const { return std::asin(std::sin(beta) * std::cos(alfan)); }

double InspectedTeeth::d() const { return z * mn / std::cos(beta); }

double InspectedTeeth::db() const { return d() * std::cos(alfat()); }

double InspectedTeeth::pbt() const { return pi * mn * std::cos(alfat()) / std::cos(beta); }

double InspectedTeeth::baseHalfAngle() const
{
    // st / d = sn / (z mn) is half the tooth's angle on the reference circle.
    const double tooth = sn / (z * mn);
    const double invAlfat = std::tan(alfat()) - alfat();
    // An external tooth narrows outwards by the involute function; the space
    // of an internal gear narrows outwards the same way.
    return internal ? pi / z - tooth + invAlfat : tooth + invAlfat;
}

SpanMeasurement spanMeasurement(const InspectedTeeth& teeth, int k)
{
    // In the transverse section the outer flanks of k teeth lie (k - 1)
    // base pitches and one base tooth thickness apart along a base tangent.
    // On an internal gear the common base tangent meets only the flanks
    // that face each other across k tooth spaces, which are shaped like
    // external teeth: there the span holds (k - 1) base pitches and one
    // base width of a space. The common normal of the two base helicoids is
    // inclined by betab to the transverse section.
    const double db = teeth.db();
    const double transverse = (k - 1) * teeth.pbt() + db * teeth.baseHalfAngle();
    const double cosBetab = std::cos(teeth.betab());
    SpanMeasurement m;
    m.k = k;
    m.span = transverse * cosBetab;
    m.contactDiameter = std::hypot(db, m.span * cosBetab);
    return m;
}

double spanTeethCount(const InspectedTeeth& teeth, double contactDiameter)
{
    const double db = teeth.db();
    if (!(contactDiameter > db))
        return 0;
    const double cosBetab = std::cos(teeth.betab());
    // The inverse of spanMeasurement: Wk cos betab = sqrt(dM^2 - db^2).
    const double transverse = std::sqrt((contactDiameter - db) * (contactDiameter + db)) / (cosBetab * cosBetab);
    return (transverse - db * teeth.baseHalfAngle()) / teeth.pbt() + 1;
}

int spanTeethFor(const InspectedTeeth& teeth, double contactDiameter)
{
    // A number of teeth beyond what an int counts spans at most that many.
    const double most = std::min(std::floor(teeth.z) - 1, static_cast<double>(std::numeric_limits<int>::max()));
    if (!(most >= 1))
        return 0;
    const double count = std::clamp(spanTeethCount(teeth, contactDiameter), 1.0, most);
    return static_cast<int>(std::lround(count));
}

std::optional<BallMeasurement> ballMeasurement(const InspectedTeeth& teeth, double ballDiameter)
{
    if (!(ballDiameter > 0))
        return std::nullopt;
    // The points at the distance D_M / 2 from an involute helicoid, along its
    // normals (which are tangent to the base cylinder and inclined by betab),
    // form the involute helicoid rolled on by (D_M / 2) / cos betab along the
    // base circle. The centre lies where these two offset helicoids of the
    // space meet, on the space's centre line (DIN 3960):
    //   external  inv alfaK = D_M / (db cos betab) - eta_b,
    //   internal  inv alfaK = eta_b - D_M / (db cos betab),
    // eta_b half the angle of the tooth space on the base circle (it
    // widens outwards on an external gear, narrows on an internal one).
    const double db = teeth.db();
    const double rb = db / 2;
    const double cosBetab = std::cos(teeth.betab());
    const double roll = ballDiameter / (db * cosBetab);
    const double half = teeth.baseHalfAngle();
    const double invCentre = teeth.internal ? half - roll : roll - (pi / teeth.z - half);
    if (!(invCentre > 0))
        return std::nullopt;
    const double tCentre = tangentOfInvolute(invCentre);
    // Seen along the axis the normal through the centre touches the base
    // circle; the contact point lies (D_M / 2) cos betab from the centre on
    // it, towards the base circle (external) or away from it (internal).
    const double offset = ballDiameter / 2 * cosBetab;
    const double uContact = teeth.internal ? rb * tCentre + offset : rb * tCentre - offset;
    if (!(uContact > 0))
        return std::nullopt;
    BallMeasurement m;
    m.ballDiameter = ballDiameter;
    m.centreDiameter = db * std::hypot(1.0, tCentre);
    m.contactDiameter = 2 * std::hypot(rb, uContact);
    const double centres = m.centreDiameter * oppositeFactor(teeth.z);
    m.dimension = teeth.internal ? centres - ballDiameter : centres + ballDiameter;
    if (!(m.dimension > 0))
        return std::nullopt;
    return m;
}

std::optional<double> ballDiameterForContact(const InspectedTeeth& teeth, double contactDiameter)
{
    const double db = teeth.db();
    const double rb = db / 2;
    if (!(contactDiameter > db))
        return std::nullopt;
    const double cosBetab = std::cos(teeth.betab());
    const double c2 = cosBetab * cosBetab;
    const double tContact = std::sqrt((contactDiameter - db) * (contactDiameter + db)) / db;
    const double half = teeth.baseHalfAngle();
    // With D_M = 2 rb (tK - tP) / cos betab (external; tP - tK internal)
    // the centre's condition of ballMeasurement becomes one equation in
    // tK = tan alfaK, f(tK) = 0, whose f falls monotonically: its slope is
    // tK^2 / (1 + tK^2) - 1 / cos^2 betab < 0.
    constexpr int kBracketDoublings = 64;
    double tCentre = 0;
    if (!teeth.internal) {
        const double eta = pi / teeth.z - half;
        const auto f = [&](double t) { return involuteOfTangent(t) - (t - tContact) / c2 + eta; };
        const double fLow = f(tContact);
        if (!(fLow > 0))
            return std::nullopt;
        double hi = std::max(2 * tContact, 1.0);
        double fHi = f(hi);
        for (int i = 0; i < kBracketDoublings && fHi > 0; ++i) {
            hi *= 2;
            fHi = f(hi);
        }
        if (fHi > 0)
            return std::nullopt;
        tCentre = brentRoot(f, tContact, hi, fLow, fHi).x;
        const double ball = 2 * rb * (tCentre - tContact) / cosBetab;
        return ball > 0 ? std::optional<double>(ball) : std::nullopt;
    }
    const auto f = [&](double t) { return involuteOfTangent(t) - half + (tContact - t) / c2; };
    const double fLow = f(0);
    const double fHigh = f(tContact);
    if (!(fLow > 0) || !(fHigh < 0))
        return std::nullopt;
    tCentre = brentRoot(f, 0.0, tContact, fLow, fHigh).x;
    const double ball = 2 * rb * (tContact - tCentre) / cosBetab;
    return ball > 0 ? std::optional<double>(ball) : std::nullopt;
}

std::optional<ChordalMeasurement> chordalMeasurement(const InspectedTeeth& teeth, double tipDiameter)
{
    // The virtual spur gear: reference diameter dn = d / cos^2 betab = zn mn.
    const double cosBetab = std::cos(teeth.betab());
    const double dn = teeth.d() / (cosBetab * cosBetab);
    const double half = teeth.sn / dn;
    if (!(teeth.sn > 0) || !(half < pi / 2))
        return std::nullopt;
    ChordalMeasurement m;
    m.thickness = dn * std::sin(half);
    // The arc of the reference circle rises above its chord by
    // dn/2 (1 - cos half) = dn sin^2(half/2); the chord lies that much
    // further from an external tooth's tip and nearer an internal one's.
    const double s = std::sin(half / 2);
    const double bulge = dn * s * s;
    m.height = teeth.internal ? (teeth.d() - tipDiameter) / 2 - bulge : (tipDiameter - teeth.d()) / 2 + bulge;
    return m;
}

double virtualTeeth(const InspectedTeeth& teeth)
{
    const double cosBetab = std::cos(teeth.betab());
    return teeth.z / (cosBetab * cosBetab * std::cos(teeth.beta));
}

std::optional<double> pointedDiameter(const InspectedTeeth& teeth)
{
    if (teeth.internal)
        return std::nullopt;
    // The half angle psi_b - inv alfa falls to 0 where inv alfa = psi_b.
    return teeth.db() * std::hypot(1.0, tangentOfInvolute(teeth.baseHalfAngle()));
}

}  // namespace trovana
