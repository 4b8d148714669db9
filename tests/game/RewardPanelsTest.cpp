#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "driving/GamePlayManager.h"
#include "platform/ui/UiReport.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestHooks.h"
#include "results/GameStatusManager.h"
#include "tests/game/AdsTestWorld.h"
#include "tests/game/GameScreens.h"

using namespace skyramp;
using skyramp::testing::AdsWorld;

namespace {

// What the player sees of a rewarded video's result: the words on screen and the OK buttons.
struct Seen {
    std::vector<std::string> texts;
    std::vector<UiBox> okButtons;
    bool reads(const std::string& text) const {
        for (const std::string& t : texts)
            if (t == text)
                return true;
        return false;
    }
};

Seen seen(Engine& engine) {
    Seen out;
    for (const UiElement& e : reportUi(*engine.system<UiSystem>())) {
        if (e.kind == "text")
            out.texts.push_back(e.text);
        if (e.kind == "button" && e.text == "OK" && e.presses)
            out.okButtons.push_back(e.rect);
    }
    return out;
}

constexpr const char* kNoVideo = "NO VIDEO AVAILABLE, TRY AGAIN LATER";

} // namespace

// A rewarded video that fails, or pays, shows one message on the screen the player is looking
// at, closed by one OK; nothing of the driving scene's messages shows behind the results.
TEST_F(AdsWorld, ARewardedVideoResultIsOneMessageOnTheScreenInFront) {
    struct Case {
        const char* name;
        const char* mode;
        bool results; // asked from the results screen, else during the run
        std::function<void()> ask;
        const char* message; // what the one message reads
        const char* absent;  // what must not show anywhere
    };
    const Case cases[] = {
        {"revive video fails to show", "failshow", false,
         [] { GamePlayManager::instance->ActiveRewardVideoAD(); }, kNoVideo, nullptr},
        {"coins video fails to show in the run", "failshow", false,
         [] { GamePlayManager::instance->RewardVideoBtn(); }, kNoVideo, nullptr},
        {"coins video fails to show on the results", "failshow", true,
         [] { GameStatusManager::instance->RewardVideoBtn(); }, kNoVideo, nullptr},
        {"coins video pays on the results", "fill", true,
         [] { GameStatusManager::instance->RewardVideoBtn(); }, "+300 COINS!", "REWARD RECEIVED"},
        {"no video for the results' coins", "nofill", true,
         [] { GameStatusManager::instance->RewardVideoBtn(); }, kNoVideo, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        network.settings = *localAdSettingsForMode(c.mode);
        network.settings.loadSeconds = kLoad;
        network.settings.houseAdSeconds = kHouseAd;
        if (!TaviskAdsManager::Instance)
            startGame();
        loadScene("GameplayPanel");
        run(8.0f); // past the countdown; the first video has loaded (or failed to)
        if (c.results) {
            GamePlayManager::instance->LevelComplete();
            run(8.0f);
            ASSERT_NE(GameStatusManager::instance, nullptr);
        }
        c.ask();
        run(kLoad + 0.3f);
        if (network.fullScreenAdShowing()) {
            run(kHouseAd);
            network.closeFullScreenAd();
            run(0.1f);
        }
        Seen now = seen(engine);
        EXPECT_TRUE(now.reads(c.message));
        if (c.absent) {
            EXPECT_FALSE(now.reads(c.absent));
        }
        ASSERT_EQ(now.okButtons.size(), 1u) << "one message, one OK";
        UiTestHooks(engine).click(now.okButtons[0].center());
        run(0.1f);
        now = seen(engine);
        EXPECT_TRUE(now.okButtons.empty()) << "one OK press closes it";
        EXPECT_FALSE(now.reads(c.message));
    }
}

// The revive offer's line under its question says only what is going on: nothing before WATCH AD
// is pressed (the button says it), the countdown to the video, and nothing again when the player
// closes the video before its end.
TEST_F(AdsWorld, TheReviveOfferShowsNoStrayLineBeforeOrAfterTheVideo) {
    startGame();
    loadScene("GameplayPanel");
    skyramp::testing::openRevive(*this);
    run(0.1f);
    GamePlayManager& gm = *GamePlayManager::instance;
    auto line = [&] {
        for (const UiElement& e : reportUi(*engine.system<UiSystem>()))
            if (e.kind == "text" && e.name == "OneMoreChancePanel/ADLoadingText")
                return e.text;
        return std::string();
    };
    EXPECT_EQ(line(), "") << "before the press";
    gm.ReviveWatchADBtn();
    run(2.5f);
    EXPECT_EQ(line(), "3");
    run(3.0f);
    ASSERT_TRUE(network.fullScreenAdShowing()) << "the video is up";
    network.closeFullScreenAd(); // closed before its end: no reward
    run(0.2f);
    EXPECT_TRUE(gm.OneMoreChancePanel->activeInHierarchy()) << "the offer stays";
    EXPECT_EQ(line(), "") << "no lone countdown digit";
}
