#pragma once

#include "model/reporter.h"

#include <cstdlib>

namespace trovana::bench {

// A benchmark measures a case that reports nothing: a message means the
// case is not what it claims to be, and the run stops.
class SilentReporter : public Reporter {
protected:
    void showMessage(Caption, std::string_view) override { std::abort(); }
    void handleRequest(const Request&) override {}
};

}  // namespace trovana::bench
