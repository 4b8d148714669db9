/*
 * Runs one frame on an empty engine and expects a frame count of 1.
 */
#include "platform/engine/Engine.h"
#include <gtest/gtest.h>
TEST(Smoke, EngineRunsAFrame) {
    skyramp::Engine e;
    e.runFrame(1.0f / 60);
    EXPECT_EQ(e.time().frameCount(), 1);
}
