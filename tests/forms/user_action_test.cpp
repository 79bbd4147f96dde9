// A user action's guarded steps: a fault stops the action, a new action
// starts afresh, and a request raised inside an action belongs to it.

#include "forms/user_action.h"

#include "model/fp_guard.h"
#include "model/gear_pair_state.h"
#include "support/recording_reporter.h"

#include <gtest/gtest.h>

using namespace trovana;
using trovana::testing::RecordingReporter;

namespace {

volatile double g_zero = 0;

TEST(UserAction, AFaultStopsEveryLaterStepOfTheAction)
{
    RecordingReporter reporter;
    GearPairState state;
    ActionGuard guard(reporter, state);
    UserAction action(guard);
    int ran = 0;
    EXPECT_TRUE(action.runGuardedStep([&] {
        state.results.gear(Gear::Pinion).d = 100;
        ++ran;
    }));
    // The faulted step runs to its end, but what it wrote is dropped.
    EXPECT_FALSE(action.runGuardedStep([&] {
        state.results.gear(Gear::Wheel).d = 1 / g_zero;
        state.results.gear(Gear::Pinion).db = 7;
    }));
    EXPECT_TRUE(action.stopped());
    EXPECT_FALSE(action.runGuardedStep([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(state.results.gear(Gear::Pinion).d, 100);
    EXPECT_EQ(state.results.gear(Gear::Wheel).d, 0);
    EXPECT_EQ(state.results.gear(Gear::Pinion).db, 0);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].caption, Caption::Error);
    EXPECT_EQ(reporter.messages[0].text, std::string(fp::faultText(fp::Fault::DivisionByZero)));
}

// A step that also moves the picture's view leaves the view as it found it
// when it faults.
TEST(UserAction, AFaultedStepPutsBackWhatElseItWrote)
{
    RecordingReporter reporter;
    GearPairState state;
    ActionGuard guard(reporter, state);
    UserAction action(guard);
    struct View {
        double scale = 10;
    } view;
    EXPECT_FALSE(action.runGuardedStep(view, [&] { view.scale = 1 / g_zero; }));
    EXPECT_EQ(view.scale, 10);
}

TEST(UserAction, ANewActionStartsAfreshButARequestContinuesTheRunningOne)
{
    RecordingReporter reporter;
    ActionGuard guard(reporter);
    UserAction first(guard);
    first.runGuardedStep([] {
        volatile double x = 1 / g_zero;
        (void)x;
    });
    ASSERT_TRUE(first.stopped());

    // A dialog's action inside the first one shares its mark.
    UserAction continued = UserAction::continuing(guard);
    EXPECT_TRUE(continued.stopped());
    int ran = 0;
    EXPECT_FALSE(continued.runGuardedStep([&] { ++ran; }));

    UserAction next(guard);
    EXPECT_FALSE(next.stopped());
    EXPECT_TRUE(next.runGuardedStep([&] { ++ran; }));
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(reporter.messages.size(), 1u);
}

// The same message raised again by a later step of one action (each
// recompute checks the same impossible rounding) is shown once; the count
// of messages still says that each step showed it. Another message, or the
// same one in the next action, is shown.
TEST(UserAction, AMessageIsShownOnceInAnAction)
{
    RecordingReporter reporter;
    ActionGuard guard(reporter);
    const std::string impossible = "Invalid argument for arccos, impossible gearing parameters";
    {
        UserAction action(guard);
        for (int step = 0; step < 3; ++step) {
            const std::uint64_t before = reporter.messagesShown();
            action.runGuardedStep([&] { reporter.error(impossible); });
            EXPECT_EQ(reporter.messagesShown(), before + 1);
        }
        {
            UserAction continued = UserAction::continuing(guard);
            reporter.error(impossible);
            reporter.warning(impossible);
        }
        reporter.error(impossible);
        reporter.error("Impossible gearing parameters");
    }
    ASSERT_EQ(reporter.messages.size(), 3u);
    EXPECT_EQ(reporter.messages[0].text, impossible);
    EXPECT_EQ(reporter.messages[1].caption, Caption::Warning);
    EXPECT_EQ(reporter.messages[2].text, "Impossible gearing parameters");
    EXPECT_EQ(reporter.messagesShown(), 7u);

    {
        UserAction next(guard);
        reporter.error(impossible);
    }
    EXPECT_EQ(reporter.messages.size(), 4u);
    // Outside any action every message is shown.
    reporter.error(impossible);
    reporter.error(impossible);
    EXPECT_EQ(reporter.messages.size(), 6u);
}

}  // namespace
