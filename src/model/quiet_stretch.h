#pragma once

// Where a scan over evenly spaced steps of a parameter stops, found with
// few of its points. A plain scan visits the steps one by one and stops at
// the first point that is not "quiet"; here a point is quiet when each of
// its margins, smooth functions of the parameter, is >= 0. The stretch of
// quiet points is crossed in jumps aimed at where the margins, run on
// straight, would reach 0, and its end is closed in on by false position.
// Every point evaluated is a point of the plain scan, so the end found is
// the end the plain scan finds, to the last bit of every point.
//
// A jump is taken only where no point within it can be beyond the end, as
// far as the parabola through the points before, at and after the jump
// tells: each margin bends less than its room above 0 (kJumpSafety times
// over) or runs monotone between the ends of the jump, and the point
// halfway lies where the parabola puts it. A jump is at most twice the one
// before. A dip narrower than half a jump that leaves these points looking
// regular is leapt over; the scans that use this (trochoids, whose margins
// bend on the scale of the whole curve) have none.

#include "model/fp_guard.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace trovana {

// A point of the scan at `step`, with its margins; `Sample` has a member
// `std::array<double, N> margins`. `faulted`: looking at the point raised a
// floating-point fault, which was not kept.
template <class Sample>
struct ScanStep {
    long step = 0;
    Sample sample{};
    bool faulted = false;
};

// How far a quiet stretch goes: its last point known to be quiet, and
// when `ended`, the point after it, which is not quiet.
template <class Sample>
struct QuietStretch {
    ScanStep<Sample> last;
    ScanStep<Sample> next;
    bool ended = false;
    long longestJump = 0;  // steps of the longest jump taken
};

namespace quiet_stretch {

// The bulge of a parabola counts kJumpSafety times over.
inline constexpr double kJumpSafety = 4;
// A jump is at most twice the one before: a feature of the margins between
// the points far narrower than the jumps so far is never leapt over whole.
inline constexpr double kJumpGrowth = 2;
// Aim a quarter beyond where the margins, run on straight, reach 0.
inline constexpr double kAimBeyond = 1.25;
// and at half the jump the last points allow: the margins bend more and
// more towards the end of a stretch.
inline constexpr double kAimWithin = 0.5;
inline constexpr double kNoJumpLimit = 1e15;
// A slope counts as keeping its sign when it changes over the jump by less
// than twice its smaller value at the ends.
inline constexpr double kSlopeSafety = 0.5;

template <class Sample>
bool quiet(const Sample& s)
{
    for (double m : s.margins)
        if (!(m >= 0))
            return false;
    return true;
}

template <class Sample>
double smallestMargin(const Sample& s)
{
    double least = std::numeric_limits<double>::max();
    for (double m : s.margins)
        least = std::min(least, m);
    return least;
}

// How one margin runs through p0, p1, p2, seen through the parabola that
// passes the three: `bulgeJump` is the longest jump after p1 over which it
// departs from its chord by less than the room above 0 at the chord's ends
// (over a jump J by |curvature| J^2 / 4), kJumpSafety times over;
// `monotone` says that its slope keeps one sign from p1 to p2, far enough
// from 0 that the margin there lies between its values at p1 and p2.
struct MarginRun {
    double bulgeJump = kNoJumpLimit;
    bool monotone = false;
};

template <class Sample>
MarginRun marginRun(std::size_t i, const ScanStep<Sample>& p0, const ScanStep<Sample>& p1, const ScanStep<Sample>& p2,
                    double noise)
{
    const double f0 = p0.sample.margins[i];
    const double f1 = p1.sample.margins[i];
    const double f2 = p2.sample.margins[i];
    const double x01 = static_cast<double>(p1.step - p0.step);
    const double x12 = static_cast<double>(p2.step - p1.step);
    const double slopeBefore = (f1 - f0) / x01;
    const double slopeAfter = (f2 - f1) / x12;
    const double curvature = (slopeAfter - slopeBefore) / (x01 + x12);  // half the second derivative
    MarginRun run;
    const double room = std::min(f1, f2) - noise;
    if (!(room > 0))
        run.bulgeJump = 0;
    else if (curvature != 0)
        run.bulgeJump = std::sqrt(4 * room / (kJumpSafety * std::abs(curvature)));
    // The parabola's slope at p1 and at p2.
    const double slopeAt1 = slopeBefore + curvature * x01;
    const double slopeAt2 = slopeBefore + curvature * (x01 + 2 * x12);
    run.monotone = slopeAt1 * slopeAt2 > 0
        && std::min(std::abs(slopeAt1), std::abs(slopeAt2)) > kSlopeSafety * std::abs(slopeAt2 - slopeAt1)
        && std::abs(f2 - f1) > noise;
    return run;
}

// Whether no point within the jump from p1 to p2 can be beyond the end:
// every margin runs straight enough or monotone.
template <class Sample>
bool jumpHolds(const ScanStep<Sample>& p0, const ScanStep<Sample>& p1, const ScanStep<Sample>& p2, double noise)
{
    const double jump = static_cast<double>(p2.step - p1.step);
    for (std::size_t i = 0; i < p1.sample.margins.size(); ++i) {
        const MarginRun run = marginRun(i, p0, p1, p2, noise);
        if (!(run.bulgeJump >= jump || run.monotone))
            return false;
    }
    return true;
}

// Whether each margin at m, halfway from p1 to p2, lies where the parabola
// through p0, p1, p2 puts it, to within a kJumpSafety-th of the larger of
// its change over the jump and its room above 0.
template <class Sample>
bool halfwayAgrees(const ScanStep<Sample>& p0, const ScanStep<Sample>& p1, const ScanStep<Sample>& m,
                   const ScanStep<Sample>& p2, double noise)
{
    const double x0 = static_cast<double>(p0.step), x1 = static_cast<double>(p1.step),
                 x2 = static_cast<double>(p2.step), x = static_cast<double>(m.step);
    for (std::size_t i = 0; i < p1.sample.margins.size(); ++i) {
        const double f0 = p0.sample.margins[i], f1 = p1.sample.margins[i], f2 = p2.sample.margins[i];
        const double fm = m.sample.margins[i];
        const double parabola = f0 * (x - x1) * (x - x2) / ((x0 - x1) * (x0 - x2))
            + f1 * (x - x0) * (x - x2) / ((x1 - x0) * (x1 - x2)) + f2 * (x - x0) * (x - x1) / ((x2 - x0) * (x2 - x1));
        const double room = std::min({f1, fm, f2}) - noise;
        const double tolerance = std::max(room, std::abs(f2 - f1)) / kJumpSafety;
        if (!(std::abs(fm - parabola) <= tolerance))
            return false;
    }
    return true;
}

// The jump to aim at after p2: the bulge of the margins that are not
// monotone allows it.
template <class Sample>
double bulgeAllows(const ScanStep<Sample>& p0, const ScanStep<Sample>& p1, const ScanStep<Sample>& p2, double noise)
{
    double longest = kNoJumpLimit;
    for (std::size_t i = 0; i < p1.sample.margins.size(); ++i) {
        const MarginRun run = marginRun(i, p0, p1, p2, noise);
        if (!run.monotone)
            longest = std::min(longest, run.bulgeJump);
    }
    return longest;
}

// Steps after p1 at which a margin, run on along the chord from p0, reaches 0.
template <class Sample>
double stepsToEnd(const ScanStep<Sample>& p0, const ScanStep<Sample>& p1)
{
    double steps = kNoJumpLimit;
    const double run = static_cast<double>(p1.step - p0.step);
    for (std::size_t i = 0; i < p1.sample.margins.size(); ++i) {
        const double m0 = p0.sample.margins[i];
        const double m1 = p1.sample.margins[i];
        if (m1 < m0)
            steps = std::min(steps, m1 / ((m0 - m1) / run));
    }
    return steps;
}

inline long jumpOf(double steps)
{
    return std::max(1L, static_cast<long>(std::min(steps, kNoJumpLimit)));
}

// Rounds of closing in on the end: every third round at the latest halves
// the bracket, so 200 are more than a bracket of 2^63 steps needs.
inline constexpr int kMaxCloseRounds = 200;

// Where the smallest margin reaches 0 between lo (>= 0) and hi (< 0), by
// inverse quadratic interpolation through p, lo, hi, or by their chord when
// that falls outside (lo, hi).
template <class Sample>
double endEstimate(const ScanStep<Sample>& p, const ScanStep<Sample>& lo, const ScanStep<Sample>& hi)
{
    const double x0 = static_cast<double>(p.step), x1 = static_cast<double>(lo.step),
                 x2 = static_cast<double>(hi.step);
    const double y1 = smallestMargin(lo.sample), y2 = smallestMargin(hi.sample);
    const double chord = x1 + (x2 - x1) * (y1 / (y1 - y2));
    if (p.faulted)
        return chord;
    const double y0 = smallestMargin(p.sample);
    if (!(y0 != y1 && y0 != y2 && y1 != y2))
        return chord;
    const double x = x0 * y1 * y2 / ((y0 - y1) * (y0 - y2)) + x1 * y0 * y2 / ((y1 - y0) * (y1 - y2))
        + x2 * y0 * y1 / ((y2 - y0) * (y2 - y1));
    return x > x1 && x < x2 ? x : chord;
}

template <class Sample>
QuietStretch<Sample> notEnded(const ScanStep<Sample>& last, long longestJump)
{
    return {last, {}, false, longestJump};
}

template <class Sample>
bool quietStep(const ScanStep<Sample>& s)
{
    return !s.faulted && quiet(s.sample);
}

// The point at `step`, looked at ahead of the plain scan.
template <class Sample, class SampleAt>
ScanStep<Sample> lookAt(long step, const SampleAt& at)
{
    ScanStep<Sample> s{step, {}, false};
    s.faulted = fp::runSpeculatively([&] { s.sample = at(step); }) != fp::Fault::None;
    return s;
}

}  // namespace quiet_stretch

// How far the plain scan goes without stopping from the quiet point `from`
// (`before` is an earlier point of the scan, quiet or not): the last point
// of the quiet stretch and the point after it, which is not quiet; or the
// point at `lastStep` when every point up to it is quiet. `at(step)`
// evaluates the point of a step; `noise` [units of the margins] is how far
// two margins may differ by rounding alone. The first jump is at most
// `firstJump` steps: 1 for a scan that knows nothing yet of its margins,
// twice the longest jump of a stretch just before on the same curve.
//
// Where the stretch cannot be crossed so (a point looked at ahead raised a
// floating-point fault, or the rounds allowed ran out), the stretch returned
// has not ended: its last point is the last one known to be quiet, and the
// plain scan goes on from there to meet the end itself. Bounded: each round
// moves on by a step or halves a jump.
template <class Sample, class SampleAt>
QuietStretch<Sample> quietStretch(ScanStep<Sample> before, ScanStep<Sample> from, long lastStep, double noise,
                                  long firstJump, const SampleAt& at)
{
    using namespace quiet_stretch;
    // b: the last point known to be quiet, every point before it too; a:
    // the one before it. Once a point beyond the end is known, hi is the
    // nearest such, and `behind` the point that last left [b, hi].
    ScanStep<Sample> a = before;
    ScanStep<Sample> b = from;
    ScanStep<Sample> hi;
    ScanStep<Sample> behind;
    bool beyond = false;
    long next = jumpOf(std::min(static_cast<double>(firstJump), kAimBeyond * stepsToEnd(a, b) + 1));
    long longest = 0;
    // The bracket [b, hi] one and two rounds ago: where two rounds have not
    // halved it, the next one halves it (as Brent's method does).
    long widthBefore = std::numeric_limits<long>::max();
    long widthTwoBefore = widthBefore;
    const long maxRounds = 64 * std::max(0L, lastStep - b.step) + 64;
    for (long rounds = 0; rounds < maxRounds; ++rounds) {
        if (beyond && hi.step - b.step == 1)
            return {b, hi, true, longest};
        if (!beyond && b.step >= lastStep)
            return notEnded(b, longest);
        long step = std::min(b.step + next, lastStep);
        long estimated = -1;  // the step of an estimate of the end
        if (beyond) {
            const long width = hi.step - b.step;
            double estimate = static_cast<double>(b.step) + static_cast<double>(width) / 2;
            if (width <= widthTwoBefore / 2)
                estimate = endEstimate(behind, b, hi);
            widthTwoBefore = widthBefore;
            widthBefore = width;
            estimated = std::clamp(static_cast<long>(std::floor(estimate)), b.step + 1, hi.step - 1);
            step = std::min(estimated, b.step + next);
        }
        const ScanStep<Sample> c = lookAt<Sample>(step, at);
        if (c.faulted)
            return notEnded(b, longest);
        if (!quietStep(c)) {
            // The end lies at c or before, whatever lies between.
            behind = beyond ? hi : a;
            hi = c;
            beyond = true;
            continue;
        }
        const long jump = c.step - b.step;
        if (jump > 1 && !jumpHolds(a, b, c, noise)) {
            // Bent more than the points before promised: a shorter jump.
            next = jumpOf(std::min(static_cast<double>(jump / 2), bulgeAllows(a, b, c, noise)));
            continue;
        }
        ScanStep<Sample> before = b;  // the point before c for the next jump
        if (jump > 1) {
            // The point halfway must lie where the three points put it: the
            // end points of a jump can be straight or monotone with a dip
            // between them.
            const ScanStep<Sample> m = lookAt<Sample>(b.step + jump / 2, at);
            if (m.faulted)
                return notEnded(b, longest);
            if (!quietStep(m)) {
                behind = beyond ? hi : a;
                hi = m;
                beyond = true;
                continue;
            }
            if (!halfwayAgrees(a, b, m, c, noise)) {
                next = jump / 2;
                continue;
            }
            before = m;
        }
        const double bend = bulgeAllows(a, b, c, noise);
        behind = a;
        a = before;
        b = c;
        longest = std::max(longest, jump);
        next = jumpOf(std::min({kJumpGrowth * static_cast<double>(jump), kAimWithin * bend,
                                kAimBeyond * stepsToEnd(a, b) + 1}));
        if (beyond && step == estimated && hi.step - b.step > 1) {
            // The point after the estimate: the end, when the estimate was good.
            const ScanStep<Sample> after = lookAt<Sample>(b.step + 1, at);
            if (after.faulted)
                return notEnded(b, longest);
            if (quietStep(after)) {
                behind = a;
                a = b;
                b = after;
            } else {
                behind = hi;
                hi = after;
            }
        }
    }
    return notEnded(b, longest);
}

}  // namespace trovana
