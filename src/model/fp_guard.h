#pragma once

// Floating-point invalid operations, divisions by zero and overflows in the
// geometry are errors, never silent NaN or infinity. Every step of a user
// action that runs the geometry runs it through runGuarded: the step runs
// to its end with the exception flags of the processor cleared, and a flag
// raised in it makes the step a faulted one. The guarded form with a state
// then puts the state back as it was before the step, so no NaN or
// infinity that the step computed is ever kept; the caller abandons the
// rest of the action.
//
// Nothing is trapped and nothing jumps: every object of the step is
// destroyed as usual, whatever it holds. While a faulted step runs on, its
// messages and requests to the windows are dropped (see faultPending), so a
// window never shows what was derived from a NaN.
//
// A guard inside a guard is part of the outer step: its fault is the outer
// step's fault too. A guard started while the outer one is paused (geometry
// run from a dialog shown in the middle of an action) is a guard of its own.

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

// Runs action() and returns the fault it raised, Fault::None when it raised
// none. Of several, an overflow or a division by zero is named before the
// invalid operation that usually follows from its infinity.
template <class Action>
Fault runGuarded(Action&& action)
{
    using A = std::remove_reference_t<Action>;
    return runGuardedImpl([](void* p) { (*static_cast<A*>(p))(); },
                          const_cast<void*>(static_cast<const void*>(&action)));
}

// The same, and on a fault `state` is put back to a copy taken before the
// action: whatever the faulted action wrote into it is dropped.
template <class State, class Action>
Fault runGuarded(State& state, Action&& action)
{
    const State before = state;
    const Fault fault = runGuarded(std::forward<Action>(action));
    if (fault != Fault::None)
        state = before;
    return fault;
}

// Reports a fault as an "  Error !" message. Returns true for Fault::None.
bool reportFault(Reporter& reporter, Fault fault);

// Runs action() guarded; a fault is reported. Returns true when the action
// raised no fault.
template <class Action>
bool guarded(Reporter& reporter, Action&& action)
{
    return reportFault(reporter, runGuarded(std::forward<Action>(action)));
}

// The same with the state put back on a fault.
template <class State, class Action>
bool guarded(Reporter& reporter, State& state, Action&& action)
{
    return reportFault(reporter, runGuarded(state, std::forward<Action>(action)));
}

Fault runSpeculativelyImpl(void (*call)(void*), void* action);

// Runs action() for a value that may turn out not to be needed (a point a
// search looks at ahead of where the computation it stands in for would
// go): returns the fault it raised, Fault::None when none, and leaves no
// trace of it in the flags, so that the fault is not the caller's. Raised
// again by a flag the caller had raised already, it is not seen.
template <class Action>
Fault runSpeculatively(Action&& action)
{
    using A = std::remove_reference_t<Action>;
    return runSpeculativelyImpl([](void* p) { (*static_cast<A*>(p))(); },
                                const_cast<void*>(static_cast<const void*>(&action)));
}

// True while an action runs under a guard that is not paused.
bool guardActive();

// True while the running guarded action has already raised a fault: what
// it computes from here on means nothing. The Reporter drops messages and
// requests then; the guard reports the fault itself when the action ends.
bool faultPending();

// Pauses the guard for the lifetime of the object, for window work done in
// the middle of a guarded action (a message box, a label): the window's own
// arithmetic neither counts as a fault of the action nor hides one that the
// action raised before. Does nothing outside a guard.
class GuardPaused {
public:
    GuardPaused();
    ~GuardPaused();
    GuardPaused(const GuardPaused&) = delete;
    GuardPaused& operator=(const GuardPaused&) = delete;

private:
    bool m_wasActive;
    int m_raised = 0;
};

// Runs `part` under a guard of its own, also inside a guarded action: a
// fault leaves the part out (false) and is not the caller's.
template <class Part>
bool computedCleanly(Part&& part)
{
    GuardPaused paused;
    return runGuarded(std::forward<Part>(part)) == Fault::None;
}

}  // namespace fp
}  // namespace trovana
