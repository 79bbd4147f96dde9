#pragma once

// One user action (a field left, a button clicked, a key, a drag) runs its
// geometry in guarded steps. A floating-point fault in one step is reported
// once and stops the action: every later step of it returns false at once,
// so nothing runs on a half-computed state.

#include "model/fp_guard.h"
#include "model/reporter.h"

#include <utility>

namespace trovana {

// What the actions of one window share: the reporter of their faults and the
// mark that the action being handled has stopped on one. An action opened
// while another one runs (a dialog applying its inputs from inside a field's
// validation) shares the mark, so the outer action stops as well.
class ActionGuard {
public:
    explicit ActionGuard(Reporter& reporter)
        : m_reporter(reporter)
    {
    }
    ActionGuard(const ActionGuard&) = delete;
    ActionGuard& operator=(const ActionGuard&) = delete;

private:
    friend class UserAction;
    Reporter& m_reporter;
    bool m_stopped = false;
};

class UserAction {
public:
    // A new action: whatever stopped the last one is forgotten.
    explicit UserAction(ActionGuard& guard)
        : m_guard(guard)
    {
        m_guard.m_stopped = false;
    }

    // The action already running: a request of the geometry, raised in one
    // of its steps, belongs to it.
    static UserAction continuing(ActionGuard& guard) { return UserAction(guard, Continue{}); }

    // Runs step() under the floating-point guard. Returns false, without
    // running it, once the action has stopped on a fault, and false when
    // step() faults (the fault is reported as an "  Error !" message).
    template <class Step>
    bool runGuardedStep(Step&& step)
    {
        if (m_guard.m_stopped)
            return false;
        if (!fp::guarded(m_guard.m_reporter, std::forward<Step>(step)))
            m_guard.m_stopped = true;
        return !m_guard.m_stopped;
    }

    bool stopped() const { return m_guard.m_stopped; }

private:
    struct Continue {};
    UserAction(ActionGuard& guard, Continue)
        : m_guard(guard)
    {
    }

    ActionGuard& m_guard;
};

}  // namespace trovana
