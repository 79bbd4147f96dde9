#pragma once

// Sine and cosine of evenly spaced angles a0, a0 + h, a0 + 2h, ... by the
// angle-addition recurrence: one multiplication by the rotation through h
// per step instead of two library calls. Every 32 steps the pair is taken
// afresh from the library, so the rounding of the recurrence stays below a
// few units in the last place.

#include <cmath>

namespace trovana {

// The angles a0 + k h with their sines and cosines, one step at a time.
class AngleSteps {
public:
    AngleSteps(double start, double step)
        : m_start(start)
        , m_step(step)
        , m_cosStep(std::cos(step))
        , m_sinStep(std::sin(step))
    {
        anchor();
    }

    double angle() const { return angleAt(m_count); }
    long count() const { return m_count; }  // steps from the start
    // The angle `count` steps from the start, as the steps reach it.
    double angleAt(long count) const { return m_start + count * m_step; }
    double sin() const { return m_sin; }
    double cos() const { return m_cos; }

    void next()
    {
        ++m_count;
        if (m_count % kAnchorEvery == 0) {
            anchor();
            return;
        }
        const double s = m_sin * m_cosStep + m_cos * m_sinStep;
        m_cos = m_cos * m_cosStep - m_sin * m_sinStep;
        m_sin = s;
    }

    // Goes to the angle `count` (>= 0) steps from the start with the sine
    // and cosine that stepping there one step at a time gives, to the last
    // bit: from the anchor before it, at most 31 steps, or on from the
    // current angle when that lies after the same anchor.
    void seek(long count)
    {
        if (count >= m_count && count - count % kAnchorEvery == m_count - m_count % kAnchorEvery) {
            while (m_count < count)
                next();  // on from here: the same steps from the same anchor
            return;
        }
        m_count = count - count % kAnchorEvery;
        anchor();
        while (m_count < count)
            next();
    }

private:
    static constexpr int kAnchorEvery = 32;

    void anchor()
    {
        m_sin = std::sin(angle());
        m_cos = std::cos(angle());
    }

    double m_start;
    double m_step;
    double m_cosStep;
    double m_sinStep;
    long m_count = 0;
    double m_sin = 0;
    double m_cos = 1;
};

}  // namespace trovana
