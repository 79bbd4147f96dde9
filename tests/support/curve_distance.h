#pragma once

// How far a point lies from the curve of an outline span, found on the
// curve itself: for the tests that measure chords and arcs against the true
// tooth curves.

#include "pair/outline.h"

#include <algorithm>
#include <cmath>

namespace trovana::testing {

// The distance of p from the span's curve between the parameters t0 and t1,
// at its nearest: a scan, then golden sections about the best sample.
inline double distanceFromCurve(const OutlineSpan& span, ProfilePoint p, double t0, double t1)
{
    const double lo0 = std::min(t0, t1);
    const double hi0 = std::max(t0, t1);
    const auto d = [&](double t) { return std::hypot(span.at(t).x - p.x, span.at(t).y - p.y); };
    constexpr int samples = 32;
    double best = lo0;
    for (int i = 0; i <= samples; ++i) {
        const double t = lo0 + (hi0 - lo0) * i / samples;
        if (d(t) < d(best))
            best = t;
    }
    double lo = std::max(lo0, best - (hi0 - lo0) / samples);
    double hi = std::min(hi0, best + (hi0 - lo0) / samples);
    const double ratio = (std::sqrt(5.0) - 1) / 2;
    for (int i = 0; i < 100; ++i) {
        const double a = hi - ratio * (hi - lo);
        const double b = lo + ratio * (hi - lo);
        (d(a) < d(b) ? hi : lo) = d(a) < d(b) ? b : a;
    }
    return std::min(d(best), d((lo + hi) / 2));
}

}  // namespace trovana::testing
