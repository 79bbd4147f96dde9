#pragma once

namespace trovana {

// Holds a counter one higher for its lifetime: a window's handlers check
// such a counter to know that one of them is running, or that the focus is
// being moved by code, and stay silent meanwhile.
class ScopedCount {
public:
    explicit ScopedCount(int& count)
        : m_count(count)
    {
        ++m_count;
    }
    ~ScopedCount() { --m_count; }
    ScopedCount(const ScopedCount&) = delete;
    ScopedCount& operator=(const ScopedCount&) = delete;

private:
    int& m_count;
};

}  // namespace trovana
