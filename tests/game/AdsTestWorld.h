#pragma once
#include <gtest/gtest.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/engine/Engine.h"
#include "services/ads/RewardScreens.h"
#include "services/ads/TaviskAdsManager.h"

namespace skyramp::testing {

// The game's content and systems with the local ad network in front, set up fast: loads take
// half a second, a house ad two.
struct AdsWorld : ::testing::Test {
    static constexpr float kLoad = 0.5f;
    static constexpr float kHouseAd = 2.0f;

    Engine engine;
    LocalAdNetwork& network = engine.addSystem<LocalAdNetwork>(engine);

    AdsWorld() {
        engine.log().echoToStderr(false);
        engine.random().seed(3);
        network.settings.loadSeconds = kLoad;
        network.settings.houseAdSeconds = kHouseAd;
        content::assembleEngine(engine);
        content::registerAll(engine);
    }

    // Starts the run in the splash, which carries the manager, and lets it start.
    TaviskAdsManager& startGame(bool online = true) {
        engine.device().setNetworkReachable(online);
        engine.loadScene("Splash");
        engine.runFrame(kFrame);
        return *TaviskAdsManager::Instance;
    }
    // Interstitials show whenever one is loaded, as if the player had been driving for long:
    // for tests of the networks' mechanics rather than of the pacing.
    static void openPacing(TaviskAdsManager& ads) {
        ads.InterstitialInterval = 0.0f;
        ads.PlayedFor(0.0);
    }
    // Real seconds, whatever the time scale.
    void run(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i)
            engine.runFrame(kFrame);
    }
    void loadScene(const char* name) {
        engine.loadScene(name);
        engine.runFrame(kFrame);
    }
    // Lines of the debug log equal to `line`.
    size_t logCount(std::string_view line) {
        size_t n = 0;
        for (const auto& l : engine.log().lines())
            n += l.text == line;
        return n;
    }

    static constexpr float kFrame = 1.0f / 30.0f;
};

// A screen controller as the menus and the results screen plug into the manager: it registers
// its reward panels when created and leaves when destroyed.
struct RewardScreenController : Component {
    RewardScreen screen = RewardScreen::MainMenu;
    SceneObject* RewardSuccessPanel = nullptr;
    SceneObject* RewardFailPanel = nullptr;

    void awake() override {
        reward_screens::add(screen, *this, [this] {
            return RewardPanels{RewardSuccessPanel, RewardFailPanel};
        });
    }
    void onDestroy() override { reward_screens::remove(*this); }
};

// Builds one in the loaded scene, its panels hidden.
inline RewardScreenController& addRewardScreen(Engine& engine, RewardScreen screen) {
    Engine::ConstructionScope scope(engine);
    SceneObject& root = engine.createObject("ScreenController");
    auto* controller = root.addComponent<RewardScreenController>();
    controller->screen = screen;
    controller->RewardSuccessPanel = &root.createChild("RewardSuccessPanel");
    controller->RewardFailPanel = &root.createChild("RewardFailPanel");
    controller->RewardSuccessPanel->hide();
    controller->RewardFailPanel->hide();
    return *controller;
}

} // namespace skyramp::testing
