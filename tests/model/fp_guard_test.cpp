#include "model/fp_guard.h"

#include "model/gear_pair_state.h"
#include "model/numeric.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

using namespace trovana;
using trovana::testing::RecordingReporter;

namespace {

volatile double g_zero = 0;
volatile double g_two = 2;
volatile double g_huge = 1e300;

TEST(FpGuard, EachFaultAbandonsTheActionAndKeepsEarlierWrites)
{
    struct Case {
        const char* name;
        double (*fault)();
        fp::Fault expected;
    };
    const Case cases[] = {
        {"squareRootOfNegative", [] { return std::sqrt(-g_two); }, fp::Fault::InvalidOperation},
        {"arccosOutsideDomain", [] { return arccos(g_two); }, fp::Fault::InvalidOperation},
        {"libraryArccos", [] { return std::acos(g_two); }, fp::Fault::InvalidOperation},
        {"divisionByZero", [] { return 1 / g_zero; }, fp::Fault::DivisionByZero},
        {"logarithmOfZero", [] { return std::log(g_zero); }, fp::Fault::DivisionByZero},
        {"overflow", [] { return g_huge * g_huge; }, fp::Fault::Overflow},
        {"libraryOverflow", [] { return std::exp(g_huge); }, fp::Fault::Overflow},
    };
    for (const Case& c : cases) {
        GearPairState s;
        s.d1 = 1;
        s.d2 = 2;
        const fp::Fault fault = fp::runGuarded([&] {
            s.d1 = 100;            // written before the fault: stays
            s.d2 = c.fault();      // the faulting operation: never stored
            s.db1 = 7;             // after the fault: never runs
        });
        EXPECT_EQ(fault, c.expected) << c.name;
        EXPECT_EQ(s.d1, 100) << c.name;
        EXPECT_EQ(s.d2, 2) << c.name;
        EXPECT_EQ(s.db1, 0) << c.name;
    }
}

TEST(FpGuard, ReportsTheFaultAsAnErrorAndGoesOnWorking)
{
    RecordingReporter r;
    EXPECT_FALSE(fp::guarded(r, [] { volatile double x = 1 / g_zero; (void)x; }));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].caption, Caption::Error);
    EXPECT_EQ(r.messages[0].text, "Floating point division by zero");

    // The next action runs normally and is trapped again.
    double value = 0;
    EXPECT_TRUE(fp::guarded(r, [&] { value = std::sqrt(g_two); }));
    EXPECT_DOUBLE_EQ(value, std::sqrt(2.0));
    EXPECT_FALSE(fp::guarded(r, [] { volatile double x = std::sqrt(-g_two); (void)x; }));
    EXPECT_EQ(r.messages.size(), 2u);
}

TEST(FpGuard, TrapsAreOffOutsideAndRestoredAfterwards)
{
    EXPECT_FALSE(fp::trapsActive());
    EXPECT_EQ(fp::runGuarded([] { EXPECT_TRUE(fp::trapsActive()); }), fp::Fault::None);
    EXPECT_FALSE(fp::trapsActive());
    EXPECT_EQ(fegetexcept() & (FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
    // Outside a guard the operations give NaN and infinity silently, as usual.
    EXPECT_TRUE(std::isnan(std::sqrt(-g_two)));
}

TEST(FpGuard, NestedGuardsAbandonTheWholeAction)
{
    // volatile: the compiler may otherwise sink the stores past the division.
    volatile bool innerStarted = false;
    volatile bool innerFinished = false;
    volatile bool outerFinished = false;
    const fp::Fault fault = fp::runGuarded([&] {
        const fp::Fault inner = fp::runGuarded([&] {
            innerStarted = true;
            volatile double x = 1 / g_zero;
            (void)x;
            innerFinished = true;
        });
        (void)inner;
        outerFinished = true;
    });
    EXPECT_EQ(fault, fp::Fault::DivisionByZero);
    EXPECT_TRUE(innerStarted);
    EXPECT_FALSE(innerFinished);
    EXPECT_FALSE(outerFinished);
}

// A dialog shown in the middle of an action may run geometry of its own:
// that geometry is guarded too, and its fault does not end the outer action.
TEST(FpGuard, AGuardInsidePausedTrapsIsAGuardOfItsOwn)
{
    volatile bool outerFinished = false;
    fp::Fault inner = fp::Fault::None;
    const fp::Fault outer = fp::runGuarded([&] {
        {
            fp::TrapsPaused paused;
            inner = fp::runGuarded([] { volatile double x = std::sqrt(-g_two); (void)x; });
            EXPECT_FALSE(fp::trapsActive());
        }
        EXPECT_TRUE(fp::trapsActive());
        outerFinished = true;
    });
    EXPECT_EQ(inner, fp::Fault::InvalidOperation);
    EXPECT_EQ(outer, fp::Fault::None);
    EXPECT_TRUE(outerFinished);
}

// A window shown in the middle of an action (a message box) works with the
// traps paused; the action's own arithmetic is trapped again afterwards.
class ComputingReporter : public RecordingReporter {
protected:
    void showMessage(Caption caption, std::string_view text) override
    {
        EXPECT_FALSE(fp::trapsActive());
        volatile double x = 1 / g_zero;  // harmless here
        EXPECT_TRUE(std::isinf(x));
        RecordingReporter::showMessage(caption, text);
    }
};

TEST(FpGuard, MessagesRunWithTrapsPaused)
{
    ComputingReporter r;
    bool after = false;
    const fp::Fault fault = fp::runGuarded([&] {
        arccosChecked(2, r);
        after = fp::trapsActive();
        volatile double x = 1 / g_zero;
        (void)x;
    });
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(after);
    EXPECT_EQ(fault, fp::Fault::DivisionByZero);
}

}  // namespace
