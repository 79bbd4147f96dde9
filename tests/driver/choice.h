#pragma once

// The driver's random choices: a 64-bit Mersenne twister, whose sequence
// the C++ standard fixes, mapped to indices by rejection sampling of our
// own. The distributions of the standard library are left out on purpose:
// their output differs between library implementations, and a seed must
// give the same session on every build.

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace trovana::driver {

class Choice {
public:
    explicit Choice(std::uint64_t seed)
        : m_engine(seed)
    {
    }

    // Uniform in [0, n); 0 for n == 0.
    std::uint64_t below(std::uint64_t n)
    {
        if (n == 0)
            return 0;
        // Values at or above the largest multiple of n would favour the
        // small remainders; they are drawn again.
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        std::uint64_t x = m_engine();
        while (x >= limit)
            x = m_engine();
        return x % n;
    }

    int index(std::size_t n) { return static_cast<int>(below(n)); }

    // Uniform in [low, high].
    int between(int low, int high) { return low + static_cast<int>(below(static_cast<std::uint64_t>(high - low) + 1)); }

    // True in `percent` of the draws.
    bool percent(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }

    // An index into `weights`, each chosen in proportion to its weight.
    int weighted(const std::vector<int>& weights)
    {
        std::uint64_t total = 0;
        for (int w : weights)
            total += static_cast<std::uint64_t>(w > 0 ? w : 0);
        std::uint64_t x = below(total);
        for (std::size_t i = 0; i < weights.size(); ++i) {
            const auto w = static_cast<std::uint64_t>(weights[i] > 0 ? weights[i] : 0);
            if (x < w)
                return static_cast<int>(i);
            x -= w;
        }
        return 0;
    }

    template <class T>
    const T& pick(const std::vector<T>& items)
    {
        return items[below(items.size())];
    }

private:
    std::mt19937_64 m_engine;
};

}  // namespace trovana::driver
