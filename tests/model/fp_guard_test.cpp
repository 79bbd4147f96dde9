#include "model/fp_guard.h"

#include "model/gear_pair_state.h"
#include "model/numeric.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>

using namespace trovana;
using trovana::testing::RecordingReporter;

namespace {

volatile double g_zero = 0;
volatile double g_two = 2;
volatile double g_huge = 1e300;

TEST(FpGuard, EachFaultIsNamedAndTheStepsWritesAreDropped)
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
        s.results.gear(Gear::Pinion).d = 1;
        s.results.gear(Gear::Wheel).d = 2;
        const fp::Fault fault = fp::runGuarded(s, [&] {
            s.results.gear(Gear::Pinion).d = 100;        // written before the fault
            s.results.gear(Gear::Wheel).d = c.fault();  // the faulting operation
            s.results.gear(Gear::Pinion).db = 7;         // after it
        });
        EXPECT_EQ(fault, c.expected) << c.name;
        // The whole step is dropped: the state is the one before it.
        EXPECT_EQ(s.results.gear(Gear::Pinion).d, 1) << c.name;
        EXPECT_EQ(s.results.gear(Gear::Wheel).d, 2) << c.name;
        EXPECT_EQ(s.results.gear(Gear::Pinion).db, 0) << c.name;
        EXPECT_TRUE(s == s) << c.name;  // no NaN anywhere
    }
}

// A point looked at ahead of a search: its fault is named to the search and
// leaves no trace in the step it belongs to, while a fault the step raised
// before stays the step's.
TEST(FpGuard, ASpeculativeFaultIsNotTheStepsFault)
{
    double value = 0;
    EXPECT_EQ(fp::runGuarded([&] {
                  EXPECT_EQ(fp::runSpeculatively([&] { value = std::sqrt(-g_two); }), fp::Fault::InvalidOperation);
                  EXPECT_EQ(fp::runSpeculatively([&] { value = 1 / g_zero; }), fp::Fault::DivisionByZero);
                  EXPECT_EQ(fp::runSpeculatively([&] { value = std::sqrt(g_two); }), fp::Fault::None);
              }),
              fp::Fault::None);
    EXPECT_EQ(value, std::sqrt(2.0));
    // An overflow would be named before the invalid operation: it did not leak.
    EXPECT_EQ(fp::runGuarded([&] {
                  value = std::sqrt(-g_two);
                  EXPECT_EQ(fp::runSpeculatively([&] { value = g_huge * g_huge; }), fp::Fault::Overflow);
              }),
              fp::Fault::InvalidOperation);
}

// A user action of several steps: a step that finished keeps its writes,
// the faulted one loses its own.
TEST(FpGuard, EarlierStepsOfTheActionKeepTheirWrites)
{
    GearPairState s;
    EXPECT_EQ(fp::runGuarded(s, [&] { s.results.gear(Gear::Pinion).d = 100; }), fp::Fault::None);
    EXPECT_EQ(fp::runGuarded(s, [&] {
                  s.results.gear(Gear::Wheel).d = 200;
                  s.results.gear(Gear::Pinion).db = std::sqrt(-g_two);
              }),
              fp::Fault::InvalidOperation);
    EXPECT_EQ(s.results.gear(Gear::Pinion).d, 100);
    EXPECT_EQ(s.results.gear(Gear::Wheel).d, 0);
    EXPECT_EQ(s.results.gear(Gear::Pinion).db, 0);
}

// Nothing jumps out of a faulted step: every object in it is destroyed as
// usual, whatever it holds.
TEST(FpGuard, AFaultedStepDestroysItsObjects)
{
    int destroyed = 0;
    struct Counted {
        int& count;
        ~Counted() { ++count; }
    };
    const fp::Fault fault = fp::runGuarded([&] {
        const Counted counted{destroyed};
        const std::string text(100, 'x');  // on the heap
        volatile double x = std::sqrt(-g_two);
        (void)x;
        EXPECT_EQ(text.size(), 100u);
    });
    EXPECT_EQ(fault, fp::Fault::InvalidOperation);
    EXPECT_EQ(destroyed, 1);
}

// What a faulted step goes on to say is derived from a NaN: its messages
// and requests are dropped, and only the fault is reported.
TEST(FpGuard, AFaultedStepSaysNothingButItsFault)
{
    RecordingReporter r;
    EXPECT_FALSE(fp::guarded(r, [&] {
        volatile double x = std::sqrt(-g_two);
        EXPECT_TRUE(fp::faultPending());
        arccosChecked(x, r);
        r.error("derived from a NaN");
        r.request({RequestKind::FocusSumField, 0, {}});
    }));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "Invalid floating point operation");
    EXPECT_TRUE(r.requests.empty());
    EXPECT_FALSE(fp::faultPending());
}

TEST(FpGuard, ReportsTheFaultAsAnErrorAndGoesOnWorking)
{
    RecordingReporter r;
    EXPECT_FALSE(fp::guarded(r, [] { volatile double x = 1 / g_zero; (void)x; }));
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].caption, Caption::Error);
    EXPECT_EQ(r.messages[0].text, "Floating point division by zero");

    // The next action runs normally and is guarded again.
    double value = 0;
    EXPECT_TRUE(fp::guarded(r, [&] { value = std::sqrt(g_two); }));
    EXPECT_DOUBLE_EQ(value, std::sqrt(2.0));
    EXPECT_FALSE(fp::guarded(r, [] { volatile double x = std::sqrt(-g_two); (void)x; }));
    EXPECT_EQ(r.messages.size(), 2u);
}

TEST(FpGuard, NothingIsTrappedAndTheCallersFlagsSurvive)
{
    EXPECT_FALSE(fp::guardActive());
    EXPECT_EQ(fp::runGuarded([] { EXPECT_TRUE(fp::guardActive()); }), fp::Fault::None);
    EXPECT_FALSE(fp::guardActive());
    EXPECT_EQ(fegetexcept() & (FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);
    // Outside a guard the operations give NaN and infinity silently, as usual.
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_TRUE(std::isnan(std::sqrt(-g_two)));
    // A guard neither counts that flag nor clears it for the caller.
    EXPECT_EQ(fp::runGuarded([] {}), fp::Fault::None);
    EXPECT_TRUE(std::fetestexcept(FE_INVALID));
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(FpGuard, AFaultInANestedGuardFaultsTheWholeStep)
{
    RecordingReporter r;
    GearPairState s;
    bool innerResult = true;
    volatile bool outerFinished = false;
    const bool outer = fp::guarded(r, s, [&] {
        s.results.gear(Gear::Pinion).d = 100;
        innerResult = fp::guarded(r, s, [&] {
            s.results.gear(Gear::Wheel).d = 200;
            volatile double x = 1 / g_zero;
            (void)x;
        });
        outerFinished = true;
    });
    EXPECT_FALSE(innerResult);
    EXPECT_FALSE(outer);
    EXPECT_TRUE(outerFinished);
    // Reported once, by the outer guard; its step is dropped as a whole.
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0].text, "Floating point division by zero");
    EXPECT_EQ(s.results.gear(Gear::Pinion).d, 0);
    EXPECT_EQ(s.results.gear(Gear::Wheel).d, 0);
}

// A dialog shown in the middle of an action may run geometry of its own:
// that geometry is guarded too, and its fault does not end the outer action.
TEST(FpGuard, AGuardInsideAPausedOneIsAGuardOfItsOwn)
{
    volatile bool outerFinished = false;
    fp::Fault inner = fp::Fault::None;
    const fp::Fault outer = fp::runGuarded([&] {
        {
            fp::GuardPaused paused;
            inner = fp::runGuarded([] { volatile double x = std::sqrt(-g_two); (void)x; });
            EXPECT_FALSE(fp::guardActive());
        }
        EXPECT_TRUE(fp::guardActive());
        outerFinished = true;
    });
    EXPECT_EQ(inner, fp::Fault::InvalidOperation);
    EXPECT_EQ(outer, fp::Fault::None);
    EXPECT_TRUE(outerFinished);
}

// A window shown in the middle of an action (a message box) works with the
// guard paused; the action's own arithmetic is watched again afterwards.
class ComputingReporter : public RecordingReporter {
protected:
    void showMessage(Caption caption, std::string_view text) override
    {
        EXPECT_FALSE(fp::guardActive());
        volatile double x = 1 / g_zero;  // harmless here
        EXPECT_TRUE(std::isinf(x));
        RecordingReporter::showMessage(caption, text);
    }
};

TEST(FpGuard, MessagesRunWithTheGuardPaused)
{
    ComputingReporter r;
    bool after = false;
    const fp::Fault fault = fp::runGuarded([&] {
        arccosChecked(2, r);
        after = fp::guardActive();
        volatile double x = 1 / g_zero;
        (void)x;
    });
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_TRUE(after);
    EXPECT_EQ(fault, fp::Fault::DivisionByZero);
}

}  // namespace
