#pragma once

// One user action (a field left, a button clicked, a key, a drag) runs its
// geometry in guarded steps. A floating-point fault in one step is reported
// once and stops the action: the state is put back as it was before that
// step, and every later step of the action returns false at once, so
// nothing runs on a half-computed state and no NaN or infinity is kept.

#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "model/reporter.h"

#include <utility>

namespace trovana {

// What the actions of one window share: the reporter of their faults and the
// mark that the action being handled has stopped on one. An action opened
// while another one runs (a dialog applying its inputs from inside a field's
// validation) shares the mark, so the outer action stops as well.
class ActionGuard {
public:
    // The steps write `state`; a faulted step leaves it as it found it.
    ActionGuard(Reporter& reporter, GearPairState& state)
        : m_reporter(reporter)
        , m_state(&state)
    {
    }
    // For steps that write no gear pair state.
    explicit ActionGuard(Reporter& reporter)
        : m_reporter(reporter)
    {
    }
    ActionGuard(const ActionGuard&) = delete;
    ActionGuard& operator=(const ActionGuard&) = delete;

private:
    friend class UserAction;
    Reporter& m_reporter;
    GearPairState* m_state = nullptr;
    bool m_stopped = false;
};

// One user action on an ActionGuard, opened by the window's handler for the
// action's span: its guarded steps stop at the first fault.
class UserAction {
public:
    // A new action: whatever stopped the last one is forgotten.
    explicit UserAction(ActionGuard& guard)
        : m_guard(guard)
    {
        m_guard.m_stopped = false;
        m_guard.m_reporter.beginAction();
    }
    ~UserAction() { m_guard.m_reporter.endAction(); }
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

    // The action already running: a request of the geometry, raised in one
    // of its steps, belongs to it.
    static UserAction continuing(ActionGuard& guard) { return UserAction(guard, Continue{}); }

    // Runs step() under the floating-point guard. Returns false, without
    // running it, once the action has stopped on a fault, and false when
    // step() faults (the fault is reported as an "  Error !" message and
    // the state is put back as it was before the step).
    template <class Step>
    bool runGuardedStep(Step&& step)
    {
        if (m_guard.m_stopped)
            return false;
        const bool finished = m_guard.m_state
            ? fp::guarded(m_guard.m_reporter, *m_guard.m_state, std::forward<Step>(step))
            : fp::guarded(m_guard.m_reporter, std::forward<Step>(step));
        if (!finished)
            m_guard.m_stopped = true;
        return !m_guard.m_stopped;
    }

    // The same for a step that also writes `other` (a view of the picture):
    // a fault puts it back as well.
    template <class Other, class Step>
    bool runGuardedStep(Other& other, Step&& step)
    {
        const Other before = other;
        if (runGuardedStep(std::forward<Step>(step)))
            return true;
        other = before;
        return false;
    }

    bool stopped() const { return m_guard.m_stopped; }

private:
    struct Continue {};
    UserAction(ActionGuard& guard, Continue)
        : m_guard(guard)
    {
        m_guard.m_reporter.beginAction();
    }

    ActionGuard& m_guard;
};

}  // namespace trovana
