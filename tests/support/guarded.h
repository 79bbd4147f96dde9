#pragma once

// Runs core code in tests the way the windows run it: under the
// floating-point guard, so that a NaN or an infinity fails the test.

#include "model/fp_guard.h"

#include <gtest/gtest.h>

#define EXPECT_NO_FP_FAULT(statement) \
    EXPECT_EQ(::trovana::fp::runGuarded([&] { statement; }), ::trovana::fp::Fault::None)

#define ASSERT_NO_FP_FAULT(statement) \
    ASSERT_EQ(::trovana::fp::runGuarded([&] { statement; }), ::trovana::fp::Fault::None)
