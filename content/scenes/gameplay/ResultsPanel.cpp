#include "content/scenes/gameplay/ResultsPanel.h"

#include "content/LevelCatalog.h"
#include "content/builders/Artwork.h"
#include "content/builders/BannerClearance.h"
#include "content/builders/LoadingCover.h"
#include "content/builders/MusicClips.h"
#include "content/builders/Prompts.h"
#include "content/builders/RatePrompt.h"
#include "content/builders/Stars.h"
#include "content/builders/UiStyle.h"
#include "core/SavedState.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiAnimator.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "results/GameStatusManager.h"
#include "results/RunTimePanel.h"
#include "results/ShiningItem.h"

namespace skyramp::content {

namespace {

using ui::Place;
namespace colors = style::colors;

// The card keeps a margin of the screen's edges beside the large banner on a 16:9 screen.
constexpr float kCardWidth = 700.0f;
constexpr float kSideOffset = 250.0f; // the run and best times, left and right of the stars

// Returns the value text, not the label, so the manager can write the amount into it. It reads "0"
// until then.
UiText& counterRow(SceneObject& parent, const char* label, float y) {
    ui::text(parent, std::string(label) + "Label", label, {{0.5f, 0}, {-130, y}, {300, 50}},
             style::kBodySize);
    UiText& value = ui::text(parent, std::string(label) + "Value", "0", {{0.5f, 0}, {170, y}, {200, 50}},
                             38.0f, colors::kCoin);
    value.font = style::kBoldFont;
    return value;
}

// Left of the stars the run's time and the star time it earned, right of them the best time.
void addRunTimes(SceneObject& canvas, SceneObject& card) {
    auto* times = canvas.addComponent<RunTimePanel>();
    if (const LevelFile* level = gameLevels().level(saved::get(keys::Level)))
        times->starTimes = level->starTimes;
    auto side = [&card](const char* name, float x, UiText*& value, UiText*& label) {
        SceneObject& box = ui::box(card, name, {{0.5f, 0}, {x, 130}, {200, 100}});
        value = &ui::text(box, "Value", "", {{0.5f, 0}, {0, 4}, {200, 48}}, 40.0f);
        value->font = style::kBoldFont;
        label = &ui::text(box, "Label", "", {{0.5f, 0}, {0, 54}, {200, 36}}, 26.0f);
        box.hide();
        return &box;
    };
    times->runside = side("RunTime", -kSideOffset, times->runtimetext, times->startimetext);
    times->bestside = side("BestTime", kSideOffset, times->besttimetext, times->bestlabeltext);
}

} // namespace

SceneObject& buildResultsPanel(Engine& engine) {
    SceneObject& canvas = ui::canvas(engine, "gamestatuscanvas", 10);
    ui::panel(canvas, "Backdrop", ui::colors::kModal);
    canvas.addComponent<AudioSource>(); // the click
    auto* gm = canvas.addComponent<GameStatusManager>();
    gm->click = loadClip("click");
    GameStatusManager* g = gm;
    // Everything but the backdrop and the loading cover sits clear of the large banner the
    // results screen shows at the bottom left.
    SceneObject& clear = clearOfBottomLeftBanners(canvas);

    SceneObject& card =
        style::panel(clear, "Card", {{0.5f, 0.5f}, {0, 0}, {kCardWidth, 620}}, {0.118f, 0.165f, 0.267f, 1.0f})
            .gameObject();
    gm->statustext =
        &style::title(card, "statustext", "", {{0.5f, 0}, {0, 36}, {kCardWidth - 20, 90}}, 64.0f);
    // Dim stars under the result stars, so one star of three reads as one of three.
    for (int i = 0; i < 3; ++i)
        star(card, "StarSlot", {{0.5f, 0}, {float(i - 1) * 120.0f, 135 - (i == 1 ? 10.0f : 0.0f)}, {90, 90}},
             kStarDim);
    gm->Star1 = &star(card, "Star1", {{0.5f, 0}, {-120, 135}, {90, 90}}, kStarLit);
    gm->Star2 = &star(card, "Star2", {{0.5f, 0}, {0, 125}, {90, 90}}, kStarLit);
    gm->Star3 = &star(card, "Star3", {{0.5f, 0}, {120, 135}, {90, 90}}, kStarLit);
    for (SceneObject* s : {gm->Star1, gm->Star2, gm->Star3})
        s->hide();
    addRunTimes(canvas, card);

    gm->earningtext = &counterRow(card, "LEVEL EARNING", 235);
    gm->timertext = &counterRow(card, "TIME BONUS", 285);
    gm->netearningtext = &counterRow(card, "NET EARNING", 335);

    SceneObject& coins =
        style::panel(card, "coinspanel", {{0.5f, 0}, {0, 390}, {380, 60}}, {0.05f, 0.08f, 0.14f, 0.9f})
            .gameObject();
    style::coin(coins, "Coin", {{0, 0.5f}, {40, 0}, {44, 44}});
    gm->totalearningtext =
        &ui::text(coins, "totalearningtext", "0$", {{0.5f, 0.5f}, {20, 0}, {300, 56}}, 38.0f, colors::kCoin);
    gm->totalearningtext->font = style::kBoldFont;
    coins.hide();
    gm->coinspanel = &coins;

    // Next and restart on the card; home, garage and the reward button in the bar below.
    gm->nextbtn = &style::button(
                       card, "nextbtn", "NEXT", {{0.5f, 1}, {150, -84}, {240, 72}}, [g] { g->nextbtnfun(); },
                       Icon::Next)
                       .gameObject();
    Button& restart = style::button(
        card, "restartbtn", "RESTART", {{0.5f, 1}, {-150, -84}, {240, 72}}, [g] { g->newrestartbtnfun(); },
        Icon::Restart);
    gm->restartbtn = &restart.gameObject();
    restart.gameObject().getComponent<UiRect>()->clipChildren = true;
    gm->ShiningMat = std::make_shared<Material>();
    // A rounded bar, kept clear of the button's rounded corners, so the sweep follows its shape.
    UiImage& bar = ui::image(restart.gameObject(), "Shine", {{0, 0.5f}, {0, 0}, {0, 0}}, {1, 1, 1, 0});
    bar.sprite = sprites::circle();
    bar.slice = 6.0f;
    bar.raycastTarget = false;
    bar.gameObject().addComponent<ShineBar>()->material = gm->ShiningMat;
    auto* shine = restart.gameObject().addComponent<ShiningItem>();
    shine->setEnabled(false); // a failed run makes it shine

    SceneObject& barRow = ui::box(card, "completebtnsbar", {{0.5f, 1}, {0, -10}, {kCardWidth - 20, 66}});
    style::button(
        barRow, "homebtn", "HOME", {{0.5f, 0.5f}, {-235, 0}, {210, 64}}, [g] { g->homebtnfun(); }, Icon::Home,
        colors::kSecondary);
    style::button(
        barRow, "garagebtn", "GARAGE", {{0.5f, 0.5f}, {0, 0}, {210, 64}}, [g] { g->Garagebtnfun(); },
        Icon::Garage, colors::kSecondary);
    style::button(
        barRow, "RewardVideoBtn", "+300 COINS", {{0.5f, 0.5f}, {235, 0}, {210, 64}},
        [g] { g->RewardVideoBtn(); }, Icon::Video, colors::kOn);
    gm->completebtnsbar = &barRow;

    // The counting sound plays while a counter runs (its object is shown then).
    SceneObject& counter = canvas.createChild("countersound");
    auto* counting = counter.addComponent<AudioSource>();
    counting->clip = loadClip("coin");
    counting->loop = true;
    counting->playOnEnable = true;
    counter.hide();
    gm->countersound = &counter;

    SceneObject& music = canvas.createChild("bgsound");
    gm->bgsound = music.addComponent<AudioSource>();
    gm->bgsound->group = AudioGroup::Music;
    gm->bgsound->loop = true; // the results' music plays for as long as the screen stays
    gm->BGMusic = {loadClip(kResultsMusic), loadClip(kResultsFailMusic)};
    gm->soundslider = &ui::slider(canvas, "soundslider", {{0, 0}, {-500, -500}, {10, 10}}, 0.0f, 1.0f, 1.0f);
    gm->soundslider->gameObject().hide();

    // The rate prompt, shown on every third completion.
    RateBindings rating;
    rating.stars = {[g] { g->star1btnfun(); }, [g] { g->star2btnfun(); }, [g] { g->star3btnfun(); },
                    [g] { g->star4btnfun(); }, [g] { g->star5btnfun(); }};
    rating.now = [g] { g->RateUsNow(); };
    rating.later = [g] { g->RateUsLater(); };
    const RatePrompt rate = ratePrompt(inCanvas(canvas, true), rating);
    gm->RateUsPanel = rate.root;
    gm->AnimatedStars = rate.animatedStars;
    gm->OpenNonAnimStars = rate.openStars;
    gm->RateUsAnimator = rate.animator;
    gm->RateUsDimStars = rate.dim;
    gm->RateUsStars = rate.lit;
    gm->RateNow = rate.rateNow;
    gm->RateLater = rate.rateLater;

    gm->RewardSuccessPanel = messagePanel(inCanvas(canvas, true), "RewardSuccessPanel", "+300 COINS!", [g] {
                                 g->RewardSuccessOk();
                             }).root;
    gm->RewardFailPanel =
        messagePanel(inCanvas(canvas, true), "RewardFailPanel", "NO VIDEO AVAILABLE, TRY AGAIN LATER", [g] {
            g->RewardFailOk();
        }).root;
    gm->loadingpanel = &loadingCover(engine);

    canvas.hide();
    return canvas;
}

} // namespace skyramp::content
