#include "model/reporter.h"

#include "model/fp_guard.h"

namespace trovana {

std::string_view captionText(Caption caption)
{
    switch (caption) {
    case Caption::Error: return "  Error !";
    case Caption::Warning: return "  Warning !";
    case Caption::Info: return "  Info !";
    }
    return "";
}

void Reporter::message(Caption caption, std::string_view text)
{
    fp::TrapsPaused paused;
    showMessage(caption, text);
}

void Reporter::request(const Request& r)
{
    fp::TrapsPaused paused;
    handleRequest(r);
}

}  // namespace trovana
