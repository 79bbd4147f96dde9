#include "flank/trochoid.h"

#include "model/pair_design.h"

#include <algorithm>
#include <iterator>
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

double CrestTrochoid::heightAt(double sinA, double cosA) const
{
    double sinN = sinA;
    if (m_cosBeta != 1)
        sinN = sinA * m_cosBeta / std::sqrt(cosA * cosA + sinA * sinA * m_cosBeta2);
    return m_v - m_rhoV * sinN;
}

double CrestTrochoid::largestRadius(double low, double high) const
{
    // The point lies l = v / sin a from the pitch point along the normal,
    // which makes the angle a with the rolling line r from the centre, so
    // whatever the roll angle |P|^2 = r^2 + 2 r l sin a + l^2
    // = (r + v)^2 + v^2 cot^2 a. Over a stretch of a, v runs monotonically
    // (the normal's angle phin grows with a) and cot a falls: the squares
    // are largest at the stretch's ends.
    constexpr int kStretches = 32;
    // Beyond the points' own rounding, a few units in the last place of
    // their largest terms.
    constexpr double kRounding = 1e-12;
    double largest = 0;
    double largestHeight = 0;
    double aLow = low;
    double vLow = heightAt(std::sin(low), std::cos(low));
    for (int k = 1; k <= kStretches; ++k) {
        const double aHigh = k == kStretches ? high : low + (high - low) * k / kStretches;
        const double vHigh = heightAt(std::sin(aHigh), std::cos(aHigh));
        const double cotLow = std::cos(aLow) / std::sin(aLow);
        const double centre = std::max(std::fabs(m_radius + vLow), std::fabs(m_radius + vHigh));
        const double height = std::max(std::fabs(vLow), std::fabs(vHigh));
        largest = std::max(largest, centre * centre + height * height * cotLow * cotLow);
        largestHeight = std::max(largestHeight, height);
        aLow = aHigh;
        vLow = vHigh;
    }
    return std::sqrt(largest) + kRounding * (std::fabs(m_radius) + largestHeight / std::sin(low));
}

double CrestTrochoid::smallestX(double low, double high) const
{
    // Turned back by the roll angle phi = (u - X) / r, the point lies at
    // (X, Y) = (l cos a, r + l sin a) = (v cot a, r + v): its polar angle
    // from the centre line is phi + atan(X / Y) and its radius at least Y.
    // Over a stretch of a, u and v run monotonically and cot a falls, so
    // the ends' values bound X, Y and the angle.
    constexpr int kStretches = 64;
    constexpr double kRounding = 1e-12;
    const auto uAt = [&](double cosA, double sinA) {
        double cosN = cosA;
        if (m_cosBeta != 1)
            cosN = cosA / std::sqrt(cosA * cosA + sinA * sinA * m_cosBeta2);
        return m_u - m_rhoU * cosN;
    };
    double smallest = 0;
    double largestL = 0;
    if (!(m_radius > 0))
        return 0;
    double sinLow = std::sin(low), cosLow = std::cos(low);
    for (int k = 1; k <= kStretches; ++k) {
        const double aHigh = k == kStretches ? high : low + (high - low) * k / kStretches;
        const double sinHigh = std::sin(aHigh), cosHigh = std::cos(aHigh);
        const double v0 = heightAt(sinLow, cosLow), v1 = heightAt(sinHigh, cosHigh);
        const double u0 = uAt(cosLow, sinLow), u1 = uAt(cosHigh, sinHigh);
        const double cot0 = cosLow / sinLow, cot1 = cosHigh / sinHigh;
        const double products[] = {v0 * cot0, v0 * cot1, v1 * cot0, v1 * cot1};
        const double xLow = *std::min_element(std::begin(products), std::end(products));
        const double xHigh = *std::max_element(std::begin(products), std::end(products));
        const double yLow = m_radius + std::min(v0, v1), yHigh = m_radius + std::max(v0, v1);
        if (!(yLow > 0))
            return 0;
        const double quotients[] = {xLow / yLow, xLow / yHigh, xHigh / yLow, xHigh / yHigh};
        const double qLow = *std::min_element(std::begin(quotients), std::end(quotients));
        const double qHigh = *std::max_element(std::begin(quotients), std::end(quotients));
        const double psiLow = (std::min(u0, u1) - xHigh) / m_radius + std::atan(qLow);
        const double psiHigh = (std::max(u0, u1) - xLow) / m_radius + std::atan(qHigh);
        if (!(psiLow > 0 && psiHigh < kPi))
            return 0;
        const double x = yLow * std::min(std::sin(psiLow), std::sin(psiHigh));
        smallest = k == 1 ? x : std::min(smallest, x);
        largestL = std::max({largestL, std::fabs(v0) / sinLow, std::fabs(v1) / sinHigh});
        sinLow = sinHigh;
        cosLow = cosHigh;
    }
    return smallest - kRounding * (std::fabs(m_radius) + largestL);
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
