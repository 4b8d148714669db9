/*
 * Sends SDL events through engine frames to a listener and the device, then checks how window
 * points map to a lowered output.
 */
#include <gtest/gtest.h>

#include "OffscreenRenderer.h"
#include "platform/window/detail/NativeWindow.h"

using namespace skyramp;
using namespace skyramp::testing;

TEST(WindowSystem, ListenersSeeEveryEventAndClosingTheWindowAsksToQuit) {
    OffscreenRenderer r(320, 180);
    REQUIRE_GL(r);
    std::vector<Uint32> seen;
    addSdlEventListener(*r.window, [&](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    SDL_PushEvent(&user);
    // SDL_PushEvent only queues the event; the frame delivers it.
    r.engine.runFrame(1.0f / 60.0f);
    // Searched for rather than compared with the whole list, since the window may bring events of
    // its own.
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32(SDL_USEREVENT)), seen.end());
    EXPECT_FALSE(r.engine.device().quitRequested());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    r.engine.runFrame(1.0f / 60.0f);
    EXPECT_TRUE(r.engine.device().quitRequested());
    EXPECT_NE(std::find(seen.begin(), seen.end(), Uint32(SDL_QUIT)), seen.end());
}

TEST(WindowSystem, ReportsItsSizeToTheDeviceAndMapsWindowPointsToOutputPixels) {
    OffscreenRenderer r(320, 180);
    REQUIRE_GL(r);
    Device& device = r.engine.device();
    EXPECT_EQ(device.nativeWidth(), 320);
    EXPECT_EQ(device.nativeHeight(), 180);
    EXPECT_EQ(r.window->drawableSize(), glm::ivec2(320, 180));
    device.setResolution(160, 90, false); // a lowered output, scaled up to the window
    EXPECT_EQ(r.window->toOutputPixels({320, 180}), glm::vec2(160, 90));
    // The output is half the window on each axis, so 45 becomes 22.5: the mapping keeps fractions.
    EXPECT_EQ(r.window->toOutputPixels({80, 45}), glm::vec2(40, 22.5f));
}
