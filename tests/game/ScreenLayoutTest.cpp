// Every screen of the game at a 16:9 and a 20:9 phone, as a player sees it: no text runs past its
// box, no two texts overlap, every button lies wholly on the screen, and a card (a panel short of
// the whole screen) keeps clear of the screen's edges.
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiReport.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tests/game/GameScreens.h"

using namespace skyramp;

namespace {

constexpr float kSlack = 1.0f;      // pixels: glyph edges are rounded to whole pixels
constexpr float kCardMargin = 8.0f; // pixels a card keeps from the screen's edges

bool inside(const UiBox& inner, const UiBox& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// A panel that draws a card, rather than a box that only lays out its children.
bool drawn(const UiElement& e, const UiTestHooks& hooks) {
    if (e.kind != "panel")
        return false;
    SceneObject* o = hooks.find(e.name);
    auto* image = o ? o->getComponent<UiImage>() : nullptr;
    return image && image->enabled() && image->color.a > 0.0f;
}

// The faults of the screen now shown, one line each; empty when it is laid out well.
std::string layoutFaults(Engine& engine) {
    UiSystem& ui = *engine.system<UiSystem>();
    UiTestHooks hooks(engine);
    const std::vector<UiElement> report = reportUi(ui);
    const UiBox screen{glm::vec2(0.0f), ui.screenSize()};
    const UiBox inset{screen.min + kCardMargin, screen.max - kCardMargin};
    std::vector<const UiElement*> texts;
    std::ostringstream faults;
    for (size_t i = skyramp::testing::firstUncovered(report, ui.screenSize(), hooks); i < report.size();
         ++i) {
        const UiElement& e = report[i];
        if (e.kind == "text") {
            if (!inside(e.rect, e.frame))
                faults << "\n  runs past its box: " << toJsonLine(e);
            texts.push_back(&e);
        } else if (e.kind == "button" && !inside(e.frame, screen)) {
            faults << "\n  off the screen: " << toJsonLine(e);
        } else if (drawn(e, hooks) && !inside(e.frame, inset) && !inside(screen, e.frame)) {
            faults << "\n  a card at the screen's edge: " << toJsonLine(e);
        }
    }
    for (size_t a = 0; a < texts.size(); ++a)
        for (size_t b = a + 1; b < texts.size(); ++b)
            if (overlaps(texts[a]->rect, texts[b]->rect))
                faults << "\n  overlap: " << toJsonLine(*texts[a]) << "\n       and "
                       << toJsonLine(*texts[b]);
    return faults.str();
}

struct ScreenLayout : skyramp::testing::AdsWorld {};

} // namespace

TEST_F(ScreenLayout, TextsFitTheirBoxesDoNotOverlapAndButtonsStayOnScreen) {
    std::vector<skyramp::testing::Screen> screens(std::begin(skyramp::testing::kScreens),
                                                  std::end(skyramp::testing::kScreens));
    screens.insert(screens.end(), std::begin(skyramp::testing::kScreensWithoutBanners),
                   std::end(skyramp::testing::kScreensWithoutBanners));
    for (const auto& r : skyramp::testing::kResolutions)
        for (const auto& s : screens) {
            SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(r.width) + "x" +
                         std::to_string(r.height));
            skyramp::testing::openScreen(*this, s, r);
            EXPECT_EQ(layoutFaults(engine), "");
        }
}

// The check finds what it is for: a name too long to shrink into its box, and the score moved
// onto the timer.
TEST_F(ScreenLayout, ATextPastItsBoxAndOneOverAnotherAreFound) {
    skyramp::testing::openScreen(*this, skyramp::testing::kScreens[0], skyramp::testing::kResolutions[0]);
    UiTestHooks hooks(engine);
    SceneObject* name = hooks.find("HudCanvas/AvatarBox/usernametext");
    SceneObject* score = hooks.find("HudCanvas/scoreText");
    SceneObject* timer = hooks.find("HudCanvas/TimeBox");
    ASSERT_TRUE(name && score && timer);
    auto* text = name->getComponent<UiText>();
    text->shrinkToFit = false;
    text->setText("A NAME FAR TOO LONG FOR ITS LITTLE BOX");
    auto* scoreRect = score->getComponent<UiRect>();
    const auto* timerRect = timer->getComponent<UiRect>();
    scoreRect->anchorMin = timerRect->anchorMin;
    scoreRect->anchorMax = timerRect->anchorMax;
    scoreRect->anchoredPosition = timerRect->anchoredPosition;
    scoreRect->pivot = timerRect->pivot;
    score->getComponent<UiText>()->setText("88888");
    const std::string faults = layoutFaults(engine);
    EXPECT_NE(faults.find("runs past its box"), std::string::npos) << faults;
    EXPECT_NE(faults.find("overlap"), std::string::npos) << faults;
}

// The results card stands beside the large banner while it shows, and in the middle of the
// screen when there is none to show (offline).
struct ResultsCard : ScreenLayout {
    void check(bool online) {
        engine.device().setNetworkReachable(online);
        startGame(online);
        run(kLoad + 0.2f);
        const skyramp::testing::Screen& results = skyramp::testing::kScreens[5];
        ASSERT_STREQ(results.name, "results complete");
        skyramp::testing::openScreen(*this, results, skyramp::testing::kResolutions[0]);
        UiSystem& ui = *engine.system<UiSystem>();
        UiBox card{}, banner{};
        bool bannerShown = false;
        for (const UiElement& e : reportUi(ui)) {
            if (e.name == "gamestatuscanvas/Content/Card")
                card = e.frame;
            if (e.kind == "banner" && e.rect.min.x < 1.0f && e.rect.max.y > ui.screenSize().y - 1.0f) {
                banner = e.rect;
                bannerShown = true;
            }
        }
        ASSERT_GT(card.size().x, 0.0f);
        ASSERT_EQ(bannerShown, online);
        if (online) {
            EXPECT_GE(card.min.x, banner.max.x + kCardMargin);
        } else {
            EXPECT_NEAR(card.center().x, ui.screenSize().x * 0.5f, 1.0f);
        }
    }
};

TEST_F(ResultsCard, StandsBesideTheLargeBanner) {
    check(true);
}

TEST_F(ResultsCard, CentresWhenNoBannerShows) {
    check(false);
}
