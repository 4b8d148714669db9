/*
 * Checks what content::assembleEngine adds to an engine and in which order. The tests turn the
 * engine's systems into a list of names through systemNames and compare it with what assembly
 * should leave behind. They cover a bare engine assembled twice, an engine that already holds one
 * system, and lookups made before assembly. Comparing whole lists catches a missing, a doubled and
 * a misplaced system alike.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/EngineAssembly.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/analytics/AnalyticsSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/share/ShareSystem.h"
#include "platform/ui/SaveNotice.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/DriverInput.h"

using namespace skyramp;

namespace {

// The engine's systems by name, in the order their hooks run.
std::vector<std::string> systemNames(const Engine& engine) {
    std::vector<std::string> names;
    engine.forEachSystem([&](EngineSystem& s) {
        // The first matching cast names the system, so a class derived from another one in this
        // chain has to be tested before its base. A type without a branch becomes "other", which
        // makes the exact comparison fail instead of passing unnoticed.
        if (dynamic_cast<WindowSystem*>(&s))
            names.push_back("window");
        else if (dynamic_cast<RenderSystem*>(&s))
            names.push_back("render");
        else if (dynamic_cast<PhysicsWorld*>(&s))
            names.push_back("physics");
        else if (dynamic_cast<VehicleInputSystem*>(&s))
            names.push_back("vehicle input");
        else if (dynamic_cast<InputSystem*>(&s))
            names.push_back("input");
        else if (dynamic_cast<UiSystem*>(&s))
            names.push_back("ui");
        else if (dynamic_cast<AudioSystem*>(&s))
            names.push_back("audio");
        else if (dynamic_cast<SaveNotice*>(&s))
            names.push_back("save notice");
        else if (dynamic_cast<AnalyticsSystem*>(&s))
            names.push_back("analytics");
        else if (dynamic_cast<ShareSystem*>(&s))
            names.push_back("share");
        else if (dynamic_cast<LocalAdNetwork*>(&s))
            names.push_back("ads");
        else
            names.push_back("other");
    });
    return names;
}

} // namespace

TEST(EngineAssembly, AddsEverySystemOnceInTheOrderTheirHooksRun) {
    Engine engine;
    engine.log().echoToStderr(false);
    content::EngineConfig config;
    // Filling in the ads settings is what asks for the ad network; with the default config of the
    // next test the list ends at "share".
    config.ads = LocalAdSettings{};
    EXPECT_EQ(content::assembleEngine(engine, config), "");
    const std::vector<std::string> expected = {"render", "physics",     "vehicle input", "input", "ui",
                                               "audio",  "save notice", "analytics",     "share", "ads"};
    EXPECT_EQ(systemNames(engine), expected);
    EXPECT_EQ(content::assembleEngine(engine, config), "");
    EXPECT_EQ(systemNames(engine), expected) << "a second assembly adds nothing";
}

TEST(EngineAssembly, KeepsASystemTheEngineAlreadyHasWhereItIs) {
    Engine engine;
    engine.log().echoToStderr(false);
    // Added by hand before assembly, so physics comes ahead of render here, the reverse of the
    // usual order. The checks below show that assembly neither replaces this instance, nor moves
    // it, nor adds a second one.
    PhysicsWorld& own = engine.addSystem<PhysicsWorld>();
    content::assembleEngine(engine);
    EXPECT_EQ(engine.system<PhysicsWorld>(), &own);
    const std::vector<std::string> names = systemNames(engine);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "physics");
    EXPECT_EQ(std::count(names.begin(), names.end(), "physics"), 1);
    EXPECT_EQ(names.back(), "share") << "no ad network unless asked for";
}

TEST(EngineAssembly, LookingUpTheRendererMakesNone) {
    Engine engine;
    // The lookups have to give null on an engine without systems rather than create a renderer on
    // demand; the empty list afterwards confirms it.
    EXPECT_EQ(RenderSystem::in(engine), nullptr);
    EXPECT_EQ(RenderSystem::skyOf(engine), nullptr);
    EXPECT_EQ(RenderSystem::effectsOf(engine), nullptr);
    EXPECT_TRUE(systemNames(engine).empty());
    content::assembleEngine(engine);
    ASSERT_NE(RenderSystem::in(engine), nullptr);
    EXPECT_EQ(RenderSystem::effectsOf(engine), &RenderSystem::in(engine)->effects());
}
