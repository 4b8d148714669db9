#include <gtest/gtest.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "platform/engine/Engine.h"
#include "platform/share/ShareSystem.h"
#include "services/share/NativeShareScrript.h"
#include "services/splash/LoadSplash.h"

using namespace skyramp;

namespace {

struct SplashFixture : ::testing::Test {
    Engine engine;
    SplashFixture() {
        engine.log().echoToStderr(false);
        content::assembleEngine(engine);
        content::registerAll(engine);
    }
    void run(float seconds) {
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            engine.runFrame(1.0f / 60);
    }
    SceneObject* consent() { return engine.activeScene().findIncludingInactive("consent"); }
};

} // namespace

TEST_F(SplashFixture, FirstLaunchShowsTheConsentOnceThenGoesToTheProfile) {
    engine.loadScene(0);
    run(0.1f);
    EXPECT_TRUE(consent()->activeInHierarchy());
    EXPECT_EQ(saved::get(keys::Consent), 1) << "counted as shown before it is accepted";
    run(6.0f);
    EXPECT_EQ(engine.activeScene().name(), "Splash") << "the panel waits for the player";
    engine.findComponent<LoadSplash>()->PrivacyPolicy();
    EXPECT_EQ(engine.device().openedLinks().size(), 1u);
    engine.findComponent<LoadSplash>()->MainMenu(); // accept
    EXPECT_FALSE(consent()->activeInHierarchy());
    EXPECT_EQ(saved::get(keys::LowQuality), 1);
    run(3.9f);
    EXPECT_EQ(engine.activeScene().name(), "Splash");
    run(0.2f);
    EXPECT_EQ(engine.activeScene().name(), "ProfilePanel");
}

TEST_F(SplashFixture, LaterLaunchesWithAProfileSkipThePanelAndGoToTheMainMenu) {
    saved::set(keys::Consent, 1);
    saved::set(keys::CheckProfile, 1);
    saved::set(keys::LowQuality, 0);
    engine.loadScene(0);
    run(0.1f);
    EXPECT_FALSE(consent()->activeInHierarchy());
    EXPECT_EQ(saved::get(keys::LowQuality), 1);
    run(4.1f);
    EXPECT_EQ(engine.activeScene().name(), "MainMenuPanel");
}

TEST_F(SplashFixture, ASecondShareWhileOneIsPreparedDoesNothing) {
    engine.loadScene(0);
    auto* share = engine.createObject("Share").addComponent<NativeShareScrript>();
    share->shareImage();
    EXPECT_TRUE(share->isProcessing);
    share->shareImage();
    engine.runFrame(1.0f / 60);
    auto& sent = engine.system<ShareSystem>()->shared;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], share->shareText + share->gameLink);
    EXPECT_NE(sent[0].find("Download the game on play store at \n "), std::string::npos);
    EXPECT_FALSE(share->isProcessing);
}
