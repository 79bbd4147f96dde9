/*
 * Filters messages and requests before they reach the virtual handlers: a pending floating-point
 * fault drops both, and the guard stays paused while a handler runs. Within an action, messages
 * are also compared with those already shown.
 */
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
    // Counted before the duplicate check, so a caller comparing messagesShown still notices a
    // repeat that is suppressed.
    ++m_messagesShown;
    if (m_actionDepth > 0) {
        for (const auto& [shownCaption, shownText] : m_shownInAction)
            if (shownCaption == caption && shownText == text)
                return;
        m_shownInAction.emplace_back(caption, std::string(text));
    }
    showMessage(caption, text);
}

void Reporter::beginAction()
{
    // Only the outermost action clears the list; a nested one keeps suppressing what its outer
    // action has shown.
    if (m_actionDepth++ == 0)
        m_shownInAction.clear();
}

void Reporter::endAction()
{
    if (m_actionDepth > 0)
        --m_actionDepth;
}

void Reporter::request(const Request& r)
{
    if (fp::faultPending())
        return;
    fp::GuardPaused paused;
    handleRequest(r);
}

}  // namespace trovana
