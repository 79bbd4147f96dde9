#pragma once

// A Reporter for tests: records every message and request so that a test
// can assert the exact text, the caption and that it came once.

#include "model/reporter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace trovana::testing {

struct RecordedMessage {
    Caption caption;
    std::string text;
};

class RecordingReporter : public Reporter {
public:
    std::vector<RecordedMessage> messages;
    std::vector<Request> requests;

    void clear()
    {
        messages.clear();
        requests.clear();
    }

    int count(const std::string& text) const
    {
        return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                              [&](const RecordedMessage& m) { return m.text == text; }));
    }

    // Messages whose text starts with `prefix`.
    int countStartingWith(const std::string& prefix) const
    {
        return static_cast<int>(std::count_if(messages.begin(), messages.end(), [&](const RecordedMessage& m) {
            return m.text.rfind(prefix, 0) == 0;
        }));
    }

    int countRequests(RequestKind kind) const
    {
        return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                              [&](const Request& r) { return r.kind == kind; }));
    }

protected:
    void showMessage(Caption caption, std::string_view text) override
    {
        messages.push_back({caption, std::string(text)});
    }
    void handleRequest(const Request& request) override { requests.push_back(request); }
};

}  // namespace trovana::testing
