/*
 * Keeps point counts within a segment's arrays and flattens a fillet at the height of a reground
 * involute's start. Points must arrive in index order, because the first one past that height
 * fixes the abscissa the later cut points share.
 */
#include "model/tooth_points.h"

#include <algorithm>

namespace trovana {

std::size_t segmentPointCount(std::size_t requested, std::size_t capacity)
{
    return std::clamp<std::size_t>(requested, 2, capacity);
}

double chordAbscissaAtHeight(const ProfilePoint* previous, ProfilePoint current, double y)
{
    if (previous == nullptr || current.y == previous->y)
        return current.x;
    // From (2, 10) to (1, 12), height 11 gives 1 + 1 * 1 / 2 = 1.5.
    return current.x + (previous->x - current.x) * (current.y - y) / (current.y - previous->y);
}

RegroundFilletCut::RegroundFilletCut(ProfilePoint involuteStart, std::size_t count, CutPoints rule)
    : m_start(involuteStart)
    , m_count(count)
    , m_rule(rule)
    , m_cutX(involuteStart.x)
{
}

ProfilePoint RegroundFilletCut::place(std::size_t index, ProfilePoint generated, const ProfilePoint* previous,
                                      bool past)
{
    if (m_cut == kNoCut && past) {
        m_cutX = chordAbscissaAtHeight(previous, generated, m_start.y);
        // A crossing at the last point leaves nothing after it to cut.
        if (index + 1 < m_count)
            m_cut = index;
    }
    // Under PastTheHeight, a later point back below the height keeps its generated position.
    const bool cut = past || (m_rule == CutPoints::FromFirstCrossingOn && m_cut != kNoCut && index >= m_cut);
    return cut ? ProfilePoint{m_cutX, m_start.y} : generated;
}

}  // namespace trovana
