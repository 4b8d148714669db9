/*
 * Follows the launch from the splash scene to the next one, and the sharing of an invitation, on a
 * fully assembled engine. Saved values are set before a scene is loaded, because they decide what
 * it shows and where it leads. The tests then let time pass in frames, call the button handlers
 * directly and read the outcome from the active scene, the saved values and the share system's
 * list.
 */
#include <gtest/gtest.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "menus/Levelselection.h"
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
    // Searches inactive objects too, since the tests also ask for the panel while it is hidden.
    SceneObject* consent() { return engine.activeScene().findIncludingInactive("consent"); }
};

} // namespace

TEST_F(SplashFixture, FirstLaunchShowsTheConsentOnceThenGoesToTheProfile) {
    engine.loadScene(0);
    run(0.1f);
    EXPECT_TRUE(consent()->activeInHierarchy());
    EXPECT_EQ(saved::get(keys::Consent), 1) << "counted as shown before it is accepted";
    // Longer than the four seconds or so that a launch takes after acceptance, so still being here
    // shows that the panel holds it up.
    run(6.0f);
    EXPECT_EQ(engine.activeScene().name(), "Splash") << "the panel waits for the player";
    engine.findComponent<LoadSplash>()->PrivacyPolicy();
    EXPECT_EQ(engine.device().openedLinks().size(), 1u);
    engine.findComponent<LoadSplash>()->MainMenu(); // accept
    EXPECT_FALSE(consent()->activeInHierarchy());
    EXPECT_EQ(saved::get(keys::LowQuality), 1);
    // The two runs bracket the wait, counted from the acceptance: still on the splash at 3.9 s,
    // gone by 4.1 s.
    run(3.9f);
    EXPECT_EQ(engine.activeScene().name(), "Splash");
    run(0.2f);
    EXPECT_EQ(engine.activeScene().name(), "ProfilePanel");
}

TEST_F(SplashFixture, LaterLaunchesWithAProfileSkipThePanelAndGoToTheMainMenu) {
    saved::set(keys::Consent, 1);
    saved::set(keys::CheckProfile, 1);
    // Starts at 0 so that the 1 read below must have been written during this launch.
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
    // Must come before the next frame runs, as that frame completes the first share and clears
    // isProcessing.
    share->shareImage();
    engine.runFrame(1.0f / 60);
    auto& sent = engine.system<ShareSystem>()->shared;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], share->shareText + share->gameLink);
    EXPECT_NE(sent[0].find("Download the game on play store at \n "), std::string::npos);
    EXPECT_FALSE(share->isProcessing);
}

// Where the invitation goes to the clipboard (the desktop), its title and link stand on lines of
// their own and the level selection says it was copied, for a moment; through the send intent
// the two go as they are and nothing is said.
TEST_F(SplashFixture, AShareToTheClipboardSeparatesTheLinkAndSaysItWasCopied) {
    for (bool clipboard : {true, false}) {
        SCOPED_TRACE(clipboard ? "clipboard" : "send intent");
        auto* sharing = engine.system<ShareSystem>();
        // One newline for the clipboard, an empty string for the send intent.
        sharing->joiner.assign(clipboard ? 1 : 0, '\n'); // not from a literal: GCC 12 warns falsely at -O3
        sharing->copies = clipboard;
        // The same engine serves both rounds, so the first round's entry would otherwise be
        // counted in the second.
        sharing->shared.clear();
        saved::set(keys::UnlockedLevel, 20); // the share button shows once every level is open
        engine.loadScene("LevelPanel");
        run(0.1f);
        auto* ls = Levelselection::instance;
        ASSERT_TRUE(ls && ls->Share && ls->Share->activeInHierarchy());
        ls->ShareBtn();
        run(0.1f);
        auto* share = ls->Share->getComponent<NativeShareScrript>();
        ASSERT_EQ(sharing->shared.size(), 1u);
        EXPECT_EQ(sharing->shared[0], share->shareText + (clipboard ? "\n" : "") + share->gameLink);
        ASSERT_NE(share->copiedNotice, nullptr);
        EXPECT_EQ(share->copiedNotice->activeInHierarchy(), clipboard);
        // The notice was up 0.1 s after the share, and by 4.1 s it must have gone without any
        // input.
        run(4.0f);
        EXPECT_FALSE(share->copiedNotice->activeInHierarchy());
    }
}
