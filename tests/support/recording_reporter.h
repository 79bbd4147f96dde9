#pragma once

// A Reporter for tests: records every message and request so that a test
// can assert the exact text, the caption and that it came once.

#include "model/reporter.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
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
    // Called as each message is shown, before it is recorded: a test looks
    // at what the windows show while the box is up.
    std::function<void(const RecordedMessage&)> whileShown;
    // Where the requests go after they are recorded (the window's handler).
    std::function<void(const Request&)> onRequest;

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
        RecordedMessage message{caption, std::string(text)};
        if (whileShown)
            whileShown(message);
        messages.push_back(std::move(message));
    }
    void handleRequest(const Request& request) override
    {
        requests.push_back(request);
        if (onRequest)
            onRequest(request);
    }
};

// A recording reporter whose requests also go on to `forward` (the main
// window's rules), as the program's own reporter sends them.
class ForwardingReporter : public RecordingReporter {
public:
    std::function<void(const Request&)> forward;

protected:
    void handleRequest(const Request& request) override
    {
        RecordingReporter::handleRequest(request);
        if (forward)
            forward(request);
    }
};

}  // namespace trovana::testing
