#pragma once

// How the geometry talks to the windows. The core never shows anything
// itself: every message and every request to a window goes through a
// Reporter. The program implements it with message boxes; tests implement
// it with a recorder.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trovana {

enum class Caption {
    Error,
    Warning,
    Info,
    // The plain "Info" of a picture saved to a file.
    PlainInfo,
};

// The caption of a message box: "  Error !", "  Warning !", "  Info !" or "Info".
std::string_view captionText(Caption caption);

enum class RequestKind {
    // The sum of the modification coefficients was refused again: give the
    // focus to x2 in the main window, or to x0 when the Fellow cutter dialog
    // is the active window.
    FocusSumField,
    // Write `text` into the protuberance angle label of the tool dialog for
    // `gear` (1 pinion, 2 wheel): the angle in degrees, or "No solution".
    SetProtuberanceAngle,
    // Rewrite every displayed angle in the current notation (DEC or DMS).
    RefreshAngleDisplays,
};

// One request to the windows, with the gear and the text it names.
struct Request {
    RequestKind kind;
    int gear = 0;
    std::string text;
};

// Where the geometry sends its messages and requests.
class Reporter {
public:
    virtual ~Reporter() = default;

    // Shows a modal message with one OK button. The floating-point guard is
    // paused while the window does its work. Inside a guarded step that has
    // already raised a fault, messages and requests are dropped.
    void message(Caption caption, std::string_view text);
    void error(std::string_view text) { message(Caption::Error, text); }
    void warning(std::string_view text) { message(Caption::Warning, text); }
    void info(std::string_view text) { message(Caption::Info, text); }

    void request(const Request& request);

    // How many messages have been shown so far. A window compares the count
    // before and after a step to learn that the step showed one.
    std::uint64_t messagesShown() const { return m_messagesShown; }

    // While a user action runs, a message it has already shown (the same
    // caption and text, raised again by a later step of the same action,
    // such as every recompute of a cutter whose rounding does not fit) is
    // counted as shown but not shown again. Actions nest; the first one
    // begun starts with nothing shown.
    void beginAction();
    void endAction();

protected:
    virtual void showMessage(Caption caption, std::string_view text) = 0;
    virtual void handleRequest(const Request& request) = 0;

private:
    std::uint64_t m_messagesShown = 0;
    int m_actionDepth = 0;
    std::vector<std::pair<Caption, std::string>> m_shownInAction;
};

// The messages of a computation made for another purpose (a report, a
// check, a point of a diagram) are kept, not shown: only whether any came.
class QuietReporter : public Reporter {
public:
    bool any = false;

protected:
    void showMessage(Caption, std::string_view) override { any = true; }
    void handleRequest(const Request&) override {}
};

}  // namespace trovana
