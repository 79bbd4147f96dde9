// The inspection dimensions against hand computations in the textbook form
// of DIN 3960 / ISO 21771 (signed z for an internal gear, the involute
// function inv a = tan a - a), which the code does not use: it works from
// the base half angles of the tooth and of the space. Each example gives its
// steps; the numbers were worked to 10 digits.

#include "pair/tooth_measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace trovana {
namespace {

using std::numbers::pi;

constexpr double kDegree = pi / 180;

InspectedTeeth teeth(double z, bool internal, double mn, double betaDeg, double x)
{
    InspectedTeeth t;
    t.z = z;
    t.internal = internal;
    t.mn = mn;
    t.alfan = 20 * kDegree;
    t.beta = betaDeg * kDegree;
    t.sn = mn * (pi / 2 + 2 * x * std::tan(t.alfan));
    return t;
}

// Spur gear z = 24, mn = 3 mm, alfan = 20 deg, x = +0.4.
//   d = 72, db = 72 cos 20 = 67.6578686966, inv 20 deg = 0.0149043801.
//   Span: Wk = mn cos alfan [(k - 0.5) pi + z inv alfan] + 2 x mn sin alfan
//     W3 = 2.8190779 (2.5 pi + 0.3577051) + 0.8208483 = 23.9702329464
//     W4 = 2.8190779 (3.5 pi + 0.3577051) + 0.8208483 = 32.8266272487
//   Contact circle of W4: sqrt(db^2 + W4^2) = 75.2008952945.
//   The circle d + 2 x mn = 74.4 is met at sqrt(74.4^2 - db^2) = 30.9479046696,
//   that is at k = (30.9479 - 0.8208 - 2.8191 * 0.3577) / (2.8191 pi) + 0.5
//   = 3.7878682323, so k = 4.
//   Ball D_M = 5: inv alfaK = inv alfan + D_M / (z mn cos alfan)
//     - (pi/2 - 2 x tan alfan) / z = 0.0149044 + 0.0738869 - 0.0532782
//     = 0.0354881123, alfaK = 26.3652380804 deg, dK = db / cos alfaK
//     = 75.5125851054; even z: MdK = dK + D_M = 80.5125851054. The contact
//     point lies D_M / 2 back along the base tangent from the centre:
//     sqrt(rb^2 + (rb tan alfaK - D_M/2)^2) = 73.4289140359 / 2.
//   Chordal: sn = 3 (pi/2 + 0.8 tan 20) = 5.5859175426; s_nc = d sin(sn/d)
//     = 5.5803156263; with da = d + 2 mn (1 + x) = 80.4 the height is
//     (da - d)/2 + d/2 (1 - cos(sn/d)) = 4.3082875948.
TEST(InspectionDimensions, SpurGearAsWorkedByHand)
{
    const InspectedTeeth t = teeth(24, false, 3, 0, 0.4);
    EXPECT_NEAR(spanMeasurement(t, 3).span, 23.9702329464, 1e-9);
    const SpanMeasurement w4 = spanMeasurement(t, 4);
    EXPECT_NEAR(w4.span, 32.8266272487, 1e-9);
    EXPECT_NEAR(w4.contactDiameter, 75.2008952945, 1e-9);
    EXPECT_NEAR(spanTeethCount(t, 74.4), 3.7878682323, 1e-9);
    EXPECT_EQ(spanTeethFor(t, 74.4), 4);

    const std::optional<BallMeasurement> ball = ballMeasurement(t, 5);
    ASSERT_TRUE(ball);
    EXPECT_NEAR(ball->centreDiameter, 75.5125851054, 1e-9);
    EXPECT_NEAR(ball->dimension, 80.5125851054, 1e-9);
    EXPECT_NEAR(ball->contactDiameter, 73.4289140359, 1e-9);

    const std::optional<ChordalMeasurement> chord = chordalMeasurement(t, 80.4);
    ASSERT_TRUE(chord);
    EXPECT_NEAR(chord->thickness, 5.5803156263, 1e-9);
    EXPECT_NEAR(chord->height, 4.3082875948, 1e-9);
}

// Helical gear z = 31 (odd), mn = 2 mm, alfan = 20 deg, beta = 15 deg, x = +0.2.
//   alfat = atan(tan 20 / cos 15) = 20.6468964870 deg, inv alfat = 0.0164533899,
//   betab = asin(sin 15 cos 20) = 14.0760954217 deg,
//   d = 31 * 2 / cos 15 = 64.1871231854, db = d cos alfat = 60.0644638871.
//   Span: Wk = mn cos alfan [(k - 0.5) pi + z inv alfat] + 2 x mn sin alfan
//     W4 = 1.8793852 (3.5 pi + 0.5100551) + 0.2736161 = 21.8971261558;
//     its planes touch on sqrt(db^2 + (W4 cos betab)^2) = 63.7091976023.
//   Ball D_M = 3.5: inv alfaKt = inv alfat + D_M / (z mn cos alfan)
//     - (pi/2 - 2 x tan alfan) / z = 0.0305534824, alfaKt = 25.1512918324 deg,
//     dK = db / cos alfaKt = 66.3557385101; odd z, both balls in one
//     transverse plane: MdK = dK cos(90 deg / z) + D_M = 69.7705713956.
//   Chordal through the virtual spur gear: zn = z / (cos^2 betab cos beta)
//     = 34.1112876753, dn = zn mn; sn = 2 (pi/2 + 0.4 tan 20) = 3.4327688410;
//     s_nc = dn sin(sn/dn) = 3.4313204986; da = d + 2 mn (1 + x) gives
//     (da - d)/2 + dn/2 (1 - cos(sn/dn)) = 2.4431727175.
TEST(InspectionDimensions, HelicalGearAsWorkedByHand)
{
    const InspectedTeeth t = teeth(31, false, 2, 15, 0.2);
    EXPECT_NEAR(t.betab(), 14.0760954217 * kDegree, 1e-11);
    const SpanMeasurement w4 = spanMeasurement(t, 4);
    EXPECT_NEAR(w4.span, 21.8971261558, 1e-9);
    EXPECT_NEAR(w4.contactDiameter, 63.7091976023, 1e-9);
    EXPECT_NEAR(virtualTeeth(t), 34.1112876753, 1e-9);

    const std::optional<BallMeasurement> ball = ballMeasurement(t, 3.5);
    ASSERT_TRUE(ball);
    EXPECT_NEAR(ball->centreDiameter, 66.3557385101, 1e-9);
    EXPECT_NEAR(ball->dimension, 69.7705713956, 1e-9);

    const std::optional<ChordalMeasurement> chord = chordalMeasurement(t, t.d() + 2 * 2 * 1.2);
    ASSERT_TRUE(chord);
    EXPECT_NEAR(chord->thickness, 3.4313204986, 1e-9);
    EXPECT_NEAR(chord->height, 2.4431727175, 1e-9);
}

// Internal spur gear z = -60, mn = 3 mm, alfan = 20 deg, x = +0.1 (the
// sign of DIN 3960: a positive shift thickens the internal tooth).
//   d = -180, db = -169.1446717415, inv 20 deg = 0.0149043801.
//   Span across k tooth spaces: a common base tangent meets only flanks that
//   face each other across spaces, and a space of the internal gear is the
//   tooth of an external gear with the shift -x:
//     Wk = mn cos alfan [(k - 0.5) pi + |z| inv alfan] - 2 x mn sin alfan
//     W7 = 2.8190779 (6.5 pi + 0.8942628) - 0.2052121 = 59.8823479956;
//     its planes touch on sqrt(db^2 + W7^2) = 179.4319246399. The circle
//   |d| - 2 x mn = 179.4 is met at k = 6.9891911724, so k = 7.
//   Ball D_M = 5: inv alfaK = inv alfan + D_M / (z mn cos alfan)
//     - (pi/2 - 2 x tan alfan) / z = 0.0103105949, alfaK = 17.7522438626 deg,
//     dK = |db| / cos alfaK = 177.6013631906; between two balls in opposite
//     spaces: MdK = dK - D_M = 172.6013631906.
//   Chordal: sn = 3 (pi/2 + 0.2 tan 20) = 4.9307711209; s_nc = |d| sin(sn/|d|)
//     = 4.9301544805; the tip circle |da| = 174.6 lies inside, and the chord
//     nearer to it than the arc: (|d| - |da|)/2 - |d|/2 (1 - cos(sn/|d|))
//     = 2.6662347450.
TEST(InspectionDimensions, InternalGearAsWorkedByHand)
{
    const InspectedTeeth t = teeth(60, true, 3, 0, 0.1);
    const SpanMeasurement w7 = spanMeasurement(t, 7);
    EXPECT_NEAR(w7.span, 59.8823479956, 1e-9);
    EXPECT_NEAR(w7.contactDiameter, 179.4319246399, 1e-9);
    EXPECT_NEAR(spanTeethCount(t, 179.4), 6.9891911724, 1e-9);
    EXPECT_EQ(spanTeethFor(t, 179.4), 7);

    const std::optional<BallMeasurement> ball = ballMeasurement(t, 5);
    ASSERT_TRUE(ball);
    EXPECT_NEAR(ball->centreDiameter, 177.6013631906, 1e-9);
    EXPECT_NEAR(ball->dimension, 172.6013631906, 1e-9);

    const std::optional<ChordalMeasurement> chord = chordalMeasurement(t, 174.6);
    ASSERT_TRUE(chord);
    EXPECT_NEAR(chord->thickness, 4.9301544805, 1e-9);
    EXPECT_NEAR(chord->height, 2.6662347450, 1e-9);
}

// The inverse relations: the ball found for a contact circle touches on
// that circle, the span's teeth count found for a contact circle gives the
// span that touches there, and the pointed diameter is where the tooth's
// two involutes meet.
TEST(InspectionDimensions, InverseRelationsGiveTheirInputsBack)
{
    struct Case {
        const char* name;
        InspectedTeeth teeth;
    };
    const Case cases[] = {
        {"spur", teeth(24, false, 3, 0, 0.4)},
        {"helical", teeth(31, false, 2, 15, 0.2)},
        {"steepHelix", teeth(19, false, 4, 44, -0.3)},
        {"internalSpur", teeth(60, true, 3, 0, 0.1)},
        {"internalHelical", teeth(47, true, 4, 20, -0.2)},
        {"fewTeeth", teeth(7, false, 4, 0, 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InspectedTeeth& t = c.teeth;
        const double middle = t.internal ? t.d() - 2 * 0.1 * t.mn : t.d() + 2 * 0.1 * t.mn;
        const std::optional<double> ball = ballDiameterForContact(t, middle);
        ASSERT_TRUE(ball);
        const std::optional<BallMeasurement> m = ballMeasurement(t, *ball);
        ASSERT_TRUE(m);
        EXPECT_NEAR(m->contactDiameter, middle, 1e-9);

        for (int k = 1; k < 6; ++k) {
            const SpanMeasurement w = spanMeasurement(t, k);
            if (w.contactDiameter > t.db() * 1.0001) {
                EXPECT_NEAR(spanTeethCount(t, w.contactDiameter), k, 1e-9) << k;
            }
        }

        if (!t.internal) {
            const std::optional<double> pointed = pointedDiameter(t);
            ASSERT_TRUE(pointed);
            // On that circle inv alfa equals the base half angle.
            const double alpha = std::acos(t.db() / *pointed);
            EXPECT_NEAR(std::tan(alpha) - alpha, t.baseHalfAngle(), 1e-12);
        } else {
            EXPECT_FALSE(pointedDiameter(t));
        }
    }
}

// Measurements that cannot be made come back empty: a ball too small to
// reach the involutes (its centre would lie inside the base circle), a
// contact circle inside the base circle, two balls that would overlap in a
// tiny internal gear, a tooth with no thickness.
TEST(InspectionDimensions, ImpossibleMeasurementsAreEmpty)
{
    const InspectedTeeth spur = teeth(24, false, 3, 0, 0.4);
    EXPECT_FALSE(ballMeasurement(spur, 0.01));
    EXPECT_FALSE(ballMeasurement(spur, 0));
    EXPECT_FALSE(ballDiameterForContact(spur, spur.db() * 0.99));
    EXPECT_EQ(spanTeethCount(spur, spur.db() * 0.99), 0);
    InspectedTeeth none = spur;
    none.sn = 0;
    EXPECT_FALSE(chordalMeasurement(none, 80));
    EXPECT_EQ(spanTeethFor(teeth(1, false, 3, 0, 0), 5), 0);

    const InspectedTeeth ring = teeth(8, true, 4, 0, 0);
    EXPECT_FALSE(ballMeasurement(ring, 40));
}

}  // namespace
}  // namespace trovana
