#include "model/fp_guard.h"

#include "model/reporter.h"

#include <cfenv>

namespace trovana::fp {

namespace {

constexpr int kWatched = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The guard that is running on this thread, and whether it is paused.
thread_local bool t_active = false;
thread_local bool t_paused = false;

Fault faultOf(int raised)
{
    // An infinity from an overflow or a division by zero usually goes on to
    // an invalid operation (inf - inf, 0 * inf): the first is the cause.
    if (raised & FE_OVERFLOW)
        return Fault::Overflow;
    if (raised & FE_DIVBYZERO)
        return Fault::DivisionByZero;
    if (raised & FE_INVALID)
        return Fault::InvalidOperation;
    return Fault::None;
}

// Puts the guard of the caller back however the action ends.
class GuardScope {
public:
    GuardScope()
        : m_outerActive(t_active)
        , m_outerPaused(t_paused)
        , m_outerRaised(std::fetestexcept(kWatched))
    {
        std::feclearexcept(kWatched);
        t_active = true;
        t_paused = false;
    }

    ~GuardScope()
    {
        const int raised = std::fetestexcept(kWatched);
        t_active = m_outerActive;
        t_paused = m_outerPaused;
        std::feclearexcept(kWatched);
        // The caller's flags come back; inside a running guard this step's
        // fault is that guard's fault too.
        int flags = m_outerRaised;
        if (m_outerActive && !m_outerPaused)
            flags |= raised;
        if (flags != 0)
            std::feraiseexcept(flags);
    }

    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

private:
    bool m_outerActive;
    bool m_outerPaused;
    int m_outerRaised;
};

}  // namespace

std::string_view faultText(Fault fault)
{
    switch (fault) {
    case Fault::None: return "";
    case Fault::InvalidOperation: return "Invalid floating point operation";
    case Fault::DivisionByZero: return "Floating point division by zero";
    case Fault::Overflow: return "Floating point overflow";
    }
    return "";
}

Fault runGuardedImpl(void (*call)(void*), void* action)
{
    int raised = 0;
    {
        GuardScope scope;
        call(action);
        raised = std::fetestexcept(kWatched);
    }
    return faultOf(raised);
}

Fault runSpeculativelyImpl(void (*call)(void*), void* action)
{
    const int before = std::fetestexcept(kWatched);
    call(action);
    const int raised = std::fetestexcept(kWatched) & ~before;
    if (raised != 0)
        std::feclearexcept(raised);
    return faultOf(raised);
}

bool reportFault(Reporter& reporter, Fault fault)
{
    if (fault == Fault::None)
        return true;
    reporter.error(faultText(fault));
    return false;
}

bool guardActive()
{
    return t_active && !t_paused;
}

bool faultPending()
{
    return guardActive() && std::fetestexcept(kWatched) != 0;
}

GuardPaused::GuardPaused()
    : m_wasActive(guardActive())
{
    if (m_wasActive) {
        m_raised = std::fetestexcept(kWatched);
        std::feclearexcept(kWatched);
        t_paused = true;
    }
}

GuardPaused::~GuardPaused()
{
    if (m_wasActive) {
        std::feclearexcept(kWatched);
        if (m_raised != 0)
            std::feraiseexcept(m_raised);
        t_paused = false;
    }
}

}  // namespace trovana::fp
