#pragma once

// The outline of one tooth of one gear as its tool generates it, as point
// sets in millimetres: origin at the gear centre, y along the centre line of
// the tooth towards the tip, x across the tooth. The generated flank is
// (xRight, yRight), with x >= 0 near the reference circle; the mirror flank
// (xLeft = -xRight, yLeft = yRight) is kept in step by setPoint. For an
// internal wheel the tooth, not the tooth space, lies on the y axis.
//
// Point k of the program's numbering (1 to n) is stored at index k - 1.

#include <array>
#include <cstddef>

namespace trovana {

// A point of a tooth outline [mm], in the frame above.
struct ProfilePoint {
    double x;
    double y;
};

// One segment of the outline (involute, fillet, ...): its generated flank
// and the mirror flank, up to Capacity points.
template <std::size_t Capacity>
struct ProfileSegment {
    static constexpr std::size_t capacity = Capacity;
    std::array<double, Capacity> xLeft{};
    std::array<double, Capacity> xRight{};
    std::array<double, Capacity> yLeft{};
    std::array<double, Capacity> yRight{};

    // Stores point `index` (0-based) of the generated flank and its mirror.
    void setPoint(std::size_t index, double x, double y)
    {
        xRight[index] = x;
        yRight[index] = y;
        xLeft[index] = -x;
        yLeft[index] = y;
    }

    // Point `index` (0-based) of the generated flank.
    ProfilePoint point(std::size_t index) const { return {xRight[index], yRight[index]}; }

    void clear() { *this = ProfileSegment{}; }
};

// The point sets of one tooth, written by the generators of the flank and
// the cutter layers and read by the picture; one instance is reused for
// both gears in turn.
struct ToothProfile {
    ProfileSegment<25> chamfer;        // involutePointsReduced points, dFa -> da
    ProfileSegment<25> protuberance;   // filletPointsReduced points, dFfpr -> dFf
    ProfileSegment<200> involute;      // involutePoints points, dFf -> dFa (internal wheel: dFa2 -> dFf2)
    ProfileSegment<200> fillet;        // filletPoints points, root circle -> start of the involute

    // The internal wheel's last fillet cut by a rounded cutter tip, before
    // thinning: drawn again while the pair is beyond a critical sum and the
    // rounded tip cannot be rolled (the fillet segment itself then holds the
    // pinion's fillet of the previous repaint).
    ProfileSegment<200> keptWheelFillet;
    bool wheelFilletKept = false;
};

// Number of points a segment uses: the count of the state, held within
// 2 and the capacity of the segment.
std::size_t segmentPointCount(std::size_t requested, std::size_t capacity);

// The abscissa where the chord from `previous` to `current` reaches the
// height y; with no previous point, or a level chord, the current abscissa.
double chordAbscissaAtHeight(const ProfilePoint* previous, ProfilePoint current, double y);

// Which fillet points a reground involute's cut moves onto the height of
// the thinned involute start.
enum class CutPoints {
    FromFirstCrossingOn,  // every point from the first one past that height
    PastTheHeight,        // only the points past it
};

// The fillet of a gear whose involute has been reground to thin the tooth:
// the fillet is cut off at the height of the thinned involute start, where
// its chord first crosses that height, and leaves a small step to the
// involute. Fed the generated points in order, it gives the points to store.
class RegroundFilletCut {
public:
    RegroundFilletCut(ProfilePoint involuteStart, std::size_t count, CutPoints rule);

    // The point to store at `index` for the generated point `generated`;
    // `previous` is the point stored at index - 1 (nullptr at index 0), and
    // `past` says whether `generated` lies beyond the involute start.
    ProfilePoint place(std::size_t index, ProfilePoint generated, const ProfilePoint* previous, bool past);

private:
    static constexpr std::size_t kNoCut = static_cast<std::size_t>(-1);
    ProfilePoint m_start;
    std::size_t m_count;
    CutPoints m_rule;
    std::size_t m_cut = kNoCut;
    double m_cutX;
};

}  // namespace trovana
