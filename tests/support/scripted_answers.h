#pragma once

// A dialog answered by the test: each time it is opened it gives the next
// answer of the script (none: cancelled, also once the script is used up)
// and keeps what it was opened on.

#include <deque>
#include <optional>
#include <vector>

namespace trovana::testing {

template <class T>
struct ScriptedAnswers {
    std::deque<std::optional<T>> answers;
    std::vector<T> openedOn;

    std::optional<T> ask(const T& initial)
    {
        openedOn.push_back(initial);
        if (answers.empty())
            return std::nullopt;
        const std::optional<T> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace trovana::testing
