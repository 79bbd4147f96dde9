#pragma once

// Geometry of generated tooth outlines, for the tests of the point sets:
// the polar form of a point in the frame of its gear and the expectations
// that compare points and whole segments.

#include "model/tooth_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>

namespace trovana::testing {

inline double radius(ProfilePoint p) { return std::hypot(p.x, p.y); }

// Polar angle from the tooth centre line (the y axis) towards the generated flank.
inline double polarAngle(ProfilePoint p) { return std::atan2(p.x, p.y); }

inline double involuteFunction(double alpha) { return std::tan(alpha) - alpha; }

inline void expectSamePoint(ProfilePoint actual, ProfilePoint expected, double tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

// The first n points of the mirror flank are those of the generated flank
// mirrored in the tooth centre line.
template <std::size_t C>
void expectMirrored(const ProfileSegment<C>& segment, std::size_t n, const std::string& what)
{
    for (std::size_t k = 0; k < n; ++k) {
        EXPECT_EQ(segment.xLeft[k], -segment.xRight[k]) << what << " point " << k + 1;
        EXPECT_EQ(segment.yLeft[k], segment.yRight[k]) << what << " point " << k + 1;
    }
}

// Every one of the first n points of `turned` is the point of `original`
// turned about the gear centre by e towards the tooth centre line.
template <std::size_t C>
void expectTurned(const ProfileSegment<C>& turned, const ProfileSegment<C>& original, std::size_t n, double e,
                  const std::string& what)
{
    for (std::size_t k = 0; k < n; ++k) {
        const ProfilePoint q = turned.point(k);
        const ProfilePoint o = original.point(k);
        EXPECT_NEAR(radius(q), radius(o), 1e-11) << what << " point " << k + 1;
        EXPECT_NEAR(polarAngle(q), polarAngle(o) - e, 1e-12) << what << " point " << k + 1;
    }
    expectMirrored(turned, n, what);
}

}  // namespace trovana::testing
