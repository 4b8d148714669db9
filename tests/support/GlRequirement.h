#pragma once
#include <gtest/gtest.h>

namespace skyramp::testing {

// Whether a test that draws may skip when no GL context can be made. On a developer's machine
// without a display it may; on a CI runner (CI=true) a missing context means the runner is
// broken, and a skip there would hide every drawing test behind a green run.
bool mayRunWithoutGl();

} // namespace skyramp::testing

// Stops a drawing test whose renderer `r` could make no GL context: skipped by hand, failed on
// CI. Every drawing test starts with it.
#define REQUIRE_GL(r)                                                                                        \
    if ((r).ok()) {                                                                                          \
    } else if (!::skyramp::testing::mayRunWithoutGl())                                                       \
        GTEST_FAIL() << "no GL context could be made on CI: " << (r).window->error();                        \
    else                                                                                                     \
        GTEST_SKIP() << "no GL context could be made: " << (r).window->error()
