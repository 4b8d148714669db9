#pragma once
#include <gtest/gtest.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"

namespace skyramp::testing {

// The game's content and systems, ready to open the real driving scene the way the game does.
struct DrivingSceneFixture : ::testing::Test {
    Engine engine;
    GamePlayManager* gm = nullptr;
    SceneObject* car = nullptr; // the player's car once a level is loaded

    DrivingSceneFixture() {
        engine.log().echoToStderr(false);
        content::assembleEngine(engine);
        content::registerAll(engine);
    }
    // Other saved keys set beforehand (vehicle, free roam) are honoured by the scene.
    GamePlayManager* loadLevel(int level) {
        saved::set(keys::Level, level);
        engine.loadScene("GameplayPanel");
        gm = GamePlayManager::instance;
        car = gm ? gm->Loader : nullptr;
        return gm;
    }
    void run(float seconds, float dt = 1.0f / 60) {
        for (int i = 0, n = int(seconds / dt + 0.5f); i < n; ++i)
            engine.runFrame(dt);
    }
};

} // namespace skyramp::testing
