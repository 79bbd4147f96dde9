#include "flank/trochoid.h"

#include "model/pair_design.h"

#include <cmath>

namespace trovana {

CrestRounding crestRoundingCentre(double flankAngle, double addendum, double rho, double shift)
{
    return {std::tan(flankAngle) * (addendum - rho) + kPi / 4 + rho / std::cos(flankAngle),
            -(addendum - shift - rho), rho};
}

CrestTrochoid::CrestTrochoid(const CrestRounding& crest, double mn, double cosBeta, double d)
    : m_u(crest.u * mn / cosBeta)
    , m_v(crest.v * mn)
    , m_rhoU(crest.rho * mn / cosBeta)
    , m_rhoV(crest.rho * mn)
    , m_cosBeta(cosBeta)
    , m_cosBeta2(cosBeta * cosBeta)
    , m_radius(d / 2)
{
}

CrestPoint CrestTrochoid::at(double sinA, double cosA) const
{
    // The normal at transverse angle a is at phin = atan(tan a cos beta) in
    // the normal section, where the rounding is a circle; for 0 < a <= pi/2
    // its cosine and sine are cos a / k and sin a cos beta / k.
    double cosN = cosA;
    double sinN = sinA;
    if (m_cosBeta != 1) {
        const double k = std::sqrt(cosA * cosA + sinA * sinA * m_cosBeta2);
        cosN = cosA / k;
        sinN = sinA * m_cosBeta / k;
    }
    const double u = m_u - m_rhoU * cosN;
    const double v = m_v - m_rhoV * sinN;
    // Distance from the rack point to the rolling line along the normal,
    // and the roll angle at which that normal passes through the pitch point.
    const double l = v / sinA;
    const double phi = (u - l * cosA) / m_radius;
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    // cos(a - phi) and sin(a - phi) by the angle-difference formulas.
    return {m_radius * sinPhi + l * (cosA * cosPhi + sinA * sinPhi),
            m_radius * cosPhi + l * (sinA * cosPhi - cosA * sinPhi)};
}

CrestPoint crestTrochoidPoint(const CrestRounding& crest, double a, double mn, double cosBeta, double d)
{
    return CrestTrochoid(crest, mn, cosBeta, d).at(a);
}

}  // namespace trovana
