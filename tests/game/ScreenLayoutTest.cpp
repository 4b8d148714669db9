// Every screen of the game at a 16:9 and a 20:9 phone, as a player sees it: no text runs past its
// box, no two texts overlap, and every button lies wholly on the screen.
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/ui/UiRect.h"
#include "platform/ui/UiReport.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "tests/game/GameScreens.h"

using namespace skyramp;

namespace {

constexpr float kSlack = 1.0f; // pixels: glyph edges are rounded to whole pixels

bool inside(const UiBox& inner, const UiBox& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// The faults of the screen now shown, one line each; empty when it is laid out well.
std::string layoutFaults(Engine& engine) {
    UiSystem& ui = *engine.system<UiSystem>();
    UiTestHooks hooks(engine);
    const std::vector<UiElement> report = reportUi(ui);
    const UiBox screen{glm::vec2(0.0f), ui.screenSize()};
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
