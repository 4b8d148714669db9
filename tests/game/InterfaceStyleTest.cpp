// The interface's look: the icons drawn in code, every button of every screen saying what it
// does (in words or a picture), and the sound buttons showing the state the sound is in.
#include <algorithm>
#include <iterator>
#include <sstream>
#include <vector>

#include "content/builders/Artwork.h"
#include "content/builders/Icons.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tests/game/GameScreens.h"

using namespace skyramp;
using content::Icon;
using content::iconSprite;

namespace {

float coverage(const Image& image) {
    size_t covered = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        covered += image.rgba[i] >= 128;
    return float(covered) / float(image.width * image.height);
}

// A picture that tells what a button does: one of the icons, the star or the coin.
bool isPicture(const std::shared_ptr<const Image>& sprite) {
    if (!sprite)
        return false;
    if (sprite == content::starSprite() || sprite == content::coinSprite())
        return true;
    for (int i = 0; i < int(Icon::Count); ++i)
        if (sprite == iconSprite(Icon(i)))
            return true;
    return false;
}

bool showsPicture(const SceneObject& o) {
    if (!o.activeInHierarchy())
        return false;
    if (auto* image = o.getComponent<UiImage>(); image && image->color.a > 0.1f && isPicture(image->sprite))
        return true;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (showsPicture(*o.child(i)))
            return true;
    return false;
}

// The buttons of the screen now shown that neither read nor show a picture.
std::string muteButtons(Engine& engine) {
    UiSystem& ui = *engine.system<UiSystem>();
    UiTestHooks hooks(engine);
    const auto report = reportUi(ui);
    std::ostringstream found;
    for (size_t i = skyramp::testing::firstUncovered(report, ui.screenSize(), hooks); i < report.size();
         ++i) {
        const UiElement& e = report[i];
        if (e.kind != "button" || !e.text.empty())
            continue;
        SceneObject* o = hooks.find(e.name);
        if (!o || !showsPicture(*o))
            found << "\n  " << toJsonLine(e);
    }
    return found.str();
}

struct InterfaceStyle : skyramp::testing::AdsWorld {
    UiTestHooks hooks{engine};

    // The icon the sound control shows now: of whichever of the two objects is shown.
    std::shared_ptr<const Image> shownIcon(const char* on, const char* off) {
        for (const char* name : {on, off}) {
            SceneObject* o = hooks.find(name);
            if (o && o->activeInHierarchy())
                if (SceneObject* icon = o->findChild("Icon"))
                    return icon->getComponent<UiImage>()->sprite;
        }
        return nullptr;
    }
};

} // namespace

TEST(Icons, EveryIconIsASquareWhiteGlyphOfItsOwnDrawnOnce) {
    std::vector<std::vector<uint8_t>> seen; // the pixels of the icons before this one
    for (int i = 0; i < int(Icon::Count); ++i) {
        const Icon icon = Icon(i);
        SCOPED_TRACE(content::iconName(icon));
        auto image = iconSprite(icon);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, content::kIconPixels);
        EXPECT_EQ(image->height, content::kIconPixels);
        ASSERT_EQ(image->rgba.size(), size_t(content::kIconPixels * content::kIconPixels * 4));
        // A glyph, not a blot or a speck: it covers a fair share of its square and leaves the rest clear.
        EXPECT_GT(coverage(*image), 0.08f);
        EXPECT_LT(coverage(*image), 0.7f);
        EXPECT_EQ(image->rgba[0], 255) << "white, so an image's colour tints it";
        EXPECT_EQ(image->rgba[3], 0) << "the corner is clear";
        EXPECT_EQ(std::count(seen.begin(), seen.end(), image->rgba), 0) << "looks like another icon";
        seen.push_back(image->rgba);
        EXPECT_EQ(iconSprite(icon), image) << "drawn once and shared";
    }
}

TEST(Icons, AreTheSamePicturesAsWorkedOutTexelByTexel) {
    for (int i = 0; i < int(Icon::Count); ++i) {
        const Icon icon = Icon(i);
        SCOPED_TRACE(content::iconName(icon));
        auto reference = content::drawIconEveryTexel(icon);
        ASSERT_EQ(reference->rgba.size(), iconSprite(icon)->rgba.size());
        EXPECT_TRUE(iconSprite(icon)->rgba == reference->rgba);
    }
}

TEST_F(InterfaceStyle, EveryButtonOnEveryScreenReadsOrShowsAPicture) {
    std::vector<skyramp::testing::Screen> screens(std::begin(skyramp::testing::kScreens),
                                                  std::end(skyramp::testing::kScreens));
    screens.insert(screens.end(), std::begin(skyramp::testing::kScreensWithoutBanners),
                   std::end(skyramp::testing::kScreensWithoutBanners));
    for (const auto& s : screens) {
        SCOPED_TRACE(s.name);
        skyramp::testing::openScreen(*this, s, skyramp::testing::kResolutions[1]);
        EXPECT_EQ(muteButtons(engine), "");
    }
}

// The check finds what it is for: the pause button without its icon.
TEST_F(InterfaceStyle, AButtonWithNeitherWordsNorPictureIsFound) {
    skyramp::testing::openScreen(*this, skyramp::testing::kScreens[0], skyramp::testing::kResolutions[0]);
    SceneObject* pause = hooks.find("HudCanvas/PauseButton");
    ASSERT_TRUE(pause && pause->findChild("Icon"));
    EXPECT_EQ(muteButtons(engine), "");
    pause->findChild("Icon")->hide();
    EXPECT_NE(muteButtons(engine).find("PauseButton"), std::string::npos);
}

TEST_F(InterfaceStyle, PauseButtonShowsThePauseIcon) {
    skyramp::testing::openScreen(*this, skyramp::testing::kScreens[0], skyramp::testing::kResolutions[0]);
    SceneObject* pause = hooks.find("HudCanvas/PauseButton");
    ASSERT_TRUE(pause);
    EXPECT_TRUE(pause->activeInHierarchy());
    EXPECT_EQ(pause->findChild("Icon")->getComponent<UiImage>()->sprite, iconSprite(Icon::Pause));
}

// Each settings panel's sound control shows the speaker while sound plays and the crossed-out
// speaker once muted, and back.
TEST_F(InterfaceStyle, SoundControlsSwapTheirIconWithTheSound) {
    struct Case {
        const char* name;
        const char* scene;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"main menu", "MainMenuPanel",
         [] {
             DailyRewardsInterface::instance->RewardOffFun(); // a first start opens the calendar over it
             MainMenuPanel::instance->settingsonfun();
         }},
        {"driving", "GameplayPanel",
         [] {
             GamePlayManager::instance->pausebtnfun();
             GamePlayManager::instance->settingbtnfun();
         }},
        {"garage", "VehiclePanel", [] { VehicleSelectionPanel::instance->settingsonfun(); }},
    };
    const char* on = "settingpanel/Content/Card/soundon";
    const char* off = "settingpanel/Content/Card/soundoff";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saved::set(keys::Muted, 0);
        skyramp::testing::openScreen(*this, {c.name, c.scene, [](auto& w) { w.run(8.0f); }},
                                     skyramp::testing::kResolutions[0]);
        c.open();
        run(0.2f);
        if (network.fullScreenAdShowing())
            network.closeFullScreenAd(); // the pause's interstitial, closed as a player would
        run(0.2f);
        EXPECT_EQ(shownIcon(on, off), iconSprite(Icon::SoundOn));
        const auto pressedOn = hooks.press(on);
        ASSERT_TRUE(pressedOn.ok) << pressedOn.error;
        run(0.2f);
        EXPECT_EQ(saved::get(keys::Muted), 1);
        EXPECT_EQ(shownIcon(on, off), iconSprite(Icon::SoundOff));
        ASSERT_TRUE(hooks.press(off).ok);
        run(0.2f);
        EXPECT_EQ(shownIcon(on, off), iconSprite(Icon::SoundOn));
    }
}

// A button drawn smaller than a fingertip (the quality buttons, 64 units high) takes a press a
// little past its drawn edge, and not one well clear of it.
TEST_F(InterfaceStyle, SmallButtonsTakePressesJustPastTheirEdge) {
    const auto& screens = skyramp::testing::kScreens;
    const auto* settings = std::find_if(std::begin(screens), std::end(screens), [](const auto& s) {
        return std::string(s.name) == "main menu settings";
    });
    ASSERT_NE(settings, std::end(screens));
    skyramp::testing::openScreen(*this, *settings, skyramp::testing::kResolutions[0]);
    MainMenuPanel::instance->highqualityfun();
    run(0.2f);
    SceneObject* medium = hooks.find("settingpanel/Content/Card/MediumButton");
    ASSERT_TRUE(medium);
    const UiBox box = layoutOf(*medium, engine.system<UiSystem>()->screenSize())->screen;
    auto tapBelow = [&](float pixels) {
        const glm::vec2 at{box.center().x, box.max.y + pixels};
        engine.system<InputSystem>()->pointerDown(0, at);
        engine.system<InputSystem>()->pointerUp(0, at);
        run(0.05f);
        return engine.device().qualityLevel();
    };
    EXPECT_EQ(tapBelow(20.0f), 2) << "well clear of the button";
    EXPECT_EQ(tapBelow(8.0f), 1) << "just past its edge";
}
