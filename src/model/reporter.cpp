#include "model/reporter.h"

#include "model/fp_guard.h"

namespace trovana {

std::string_view captionText(Caption caption)
{
    switch (caption) {
    case Caption::Error: return "  Error !";
    case Caption::Warning: return "  Warning !";
    case Caption::Info: return "  Info !";
    case Caption::PlainInfo: return "Info";
    }
    return "";
}

void Reporter::message(Caption caption, std::string_view text)
{
    // A guarded step that has already faulted reports its fault, not what
    // it went on to compute from a NaN.
    if (fp::faultPending())
        return;
    fp::GuardPaused paused;
    ++m_messagesShown;
    showMessage(caption, text);
}

void Reporter::request(const Request& r)
{
    if (fp::faultPending())
        return;
    fp::GuardPaused paused;
    handleRequest(r);
}

}  // namespace trovana
