#pragma once

// Floating-point invalid operations, divisions by zero and overflows in the
// geometry are errors, never silent NaN or infinity. Every user action that
// runs the geometry runs it through runGuarded: the three exceptions are
// trapped, and a trapped operation abandons the action on the spot. What
// the action wrote into the state before that operation stays; nothing
// after it runs, so no NaN or infinity is ever stored.
//
// A guard inside a guard runs its action in the outer one, so the whole
// user action stops at the first fault wherever it happens. A guard started
// while the outer one's traps are paused (geometry run from a dialog shown
// in the middle of an action) is a guard of its own.

#include <string_view>
#include <type_traits>
#include <utility>

namespace trovana {

class Reporter;

namespace fp {

enum class Fault { None, InvalidOperation, DivisionByZero, Overflow };

// The text of the error box for a fault, e.g. "Invalid floating point operation".
std::string_view faultText(Fault fault);

Fault runGuardedImpl(void (*call)(void*), void* action);

// Runs action() with the traps on. Returns Fault::None when it finished.
template <class Action>
Fault runGuarded(Action&& action)
{
    using A = std::remove_reference_t<Action>;
    return runGuardedImpl([](void* p) { (*static_cast<A*>(p))(); },
                          const_cast<void*>(static_cast<const void*>(&action)));
}

// Runs action() guarded; a fault is reported as an "  Error !" message.
// Returns true when the action finished.
template <class Action>
bool guarded(Reporter& reporter, Action&& action);

bool reportFault(Reporter& reporter, Fault fault);

template <class Action>
bool guarded(Reporter& reporter, Action&& action)
{
    return reportFault(reporter, runGuarded(std::forward<Action>(action)));
}

// True while an action runs under a guard (and its traps are not paused).
bool trapsActive();

// Pauses the traps for the lifetime of the object, for window work done in
// the middle of a guarded action (a message box, a label). Does nothing
// outside a guard.
class TrapsPaused {
public:
    TrapsPaused();
    ~TrapsPaused();
    TrapsPaused(const TrapsPaused&) = delete;
    TrapsPaused& operator=(const TrapsPaused&) = delete;

private:
    bool m_wasActive;
};

}  // namespace fp
}  // namespace trovana
