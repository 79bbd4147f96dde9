#include "model/fp_guard.h"

#include "model/reporter.h"

#include <cfenv>
#include <csetjmp>
#include <csignal>

namespace trovana::fp {

namespace {

constexpr int kTrapped = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The jump target of the guard that is running on this thread. The trap
// handler cannot throw: the C library's mathematical functions are declared
// noexcept, and a trap inside one of them would end the program. It jumps
// back to the guard instead; the geometry holds no resources on its stack
// that need a destructor at that point (it works on plain numbers).
thread_local sigjmp_buf* t_jump = nullptr;
thread_local bool t_paused = false;

void onFloatingPointSignal(int, siginfo_t* info, void*)
{
    if (t_jump == nullptr) {
        // Not ours (an integer division by zero outside the geometry):
        // let it end the program as it would have without us.
        std::signal(SIGFPE, SIG_DFL);
        std::raise(SIGFPE);
        return;
    }
    int code = 1;
    switch (info->si_code) {
    case FPE_FLTDIV:
    case FPE_INTDIV: code = 2; break;
    case FPE_FLTOVF: code = 3; break;
    default: code = 1; break;
    }
    siglongjmp(*t_jump, code);
}

void installHandler()
{
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = onFloatingPointSignal;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(SIGFPE, &action, nullptr);
        return true;
    }();
    (void)installed;
}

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
    if (t_jump != nullptr && !t_paused) {
        call(action);
        return Fault::None;
    }
    // No guard yet, or one whose traps are paused for window work (a dialog
    // opened in the middle of an action that runs geometry of its own):
    // this action gets a guard of its own.
    installHandler();
    sigjmp_buf* const outerJump = t_jump;
    const bool outerPaused = t_paused;

    fenv_t saved;
    fegetenv(&saved);
    sigjmp_buf jump;
    // sigsetjmp saves the signal mask, so SIGFPE is unblocked again after a jump.
    const int code = sigsetjmp(jump, 1);
    if (code == 0) {
        t_jump = &jump;
        t_paused = false;
        feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(kTrapped);
        call(action);
    }
    t_jump = outerJump;
    t_paused = outerPaused;
    fesetenv(&saved);

    switch (code) {
    case 0: return Fault::None;
    case 2: return Fault::DivisionByZero;
    case 3: return Fault::Overflow;
    default: return Fault::InvalidOperation;
    }
}

bool reportFault(Reporter& reporter, Fault fault)
{
    if (fault == Fault::None)
        return true;
    reporter.error(faultText(fault));
    return false;
}

bool trapsActive()
{
    return t_jump != nullptr && !t_paused;
}

TrapsPaused::TrapsPaused()
    : m_wasActive(trapsActive())
{
    if (m_wasActive) {
        fedisableexcept(kTrapped);
        t_paused = true;
    }
}

TrapsPaused::~TrapsPaused()
{
    if (m_wasActive) {
        feclearexcept(FE_ALL_EXCEPT);
        t_paused = false;
        feenableexcept(kTrapped);
    }
}

}  // namespace trovana::fp
