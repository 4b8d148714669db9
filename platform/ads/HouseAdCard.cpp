/*
 * Shows one full-screen house ad at a time and times it with a coroutine. buildHouseAdCard makes
 * the objects once and wires the close button and the back key to close(). After that, open()
 * stores a viewing, shows the screen and starts the countdown, and close() stops the countdown,
 * hides the screen and reports to the viewing's owner. Whether the screen is active is the record
 * of an ad being up. When the countdown runs out the card stays up, so onWatched comes before
 * onClosed.
 */
#include "platform/ads/HouseAdCard.h"

#include <BuildConfig.h>
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiReportAs.h"
#include "platform/ui/UiText.h"

namespace skyramp {

namespace {
constexpr int kCardSortOrder = 1000; // over every screen of the game and over the banners
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.78f};
constexpr glm::vec4 kCardColor{0.08f, 0.11f, 0.2f, 1.0f};
constexpr glm::vec4 kArtColor{0.96f, 0.55f, 0.12f, 1.0f};
constexpr glm::vec4 kBadgeColor{1.0f, 0.8f, 0.15f, 1.0f};
constexpr glm::vec4 kMuted{0.75f, 0.78f, 0.86f, 1.0f};

void roundedLook(UiImage& image, float radius) {
    image.sprite = sprites::circle();
    image.slice = radius;
}

// At zero a rewarded viewing keeps a message, while an interstitial's label goes blank.
std::string countdownLabel(HouseAdCard::Kind kind, int secondsLeft) {
    if (kind == HouseAdCard::Kind::Rewarded)
        return secondsLeft > 0 ? "Reward in " + std::to_string(secondsLeft) : "Reward earned";
    return secondsLeft > 0 ? "Ad ends in " + std::to_string(secondsLeft) : "";
}
} // namespace

bool HouseAdCard::showing() const {
    return screen && screen->activeSelf();
}

bool HouseAdCard::open(Viewing viewing) {
    if (showing() || !screen)
        return false;
    // Stored before the sequence starts, because countdown() takes its length, label kind and
    // callback from viewing_.
    viewing_ = std::move(viewing);
    watched_ = false;
    if (badge)
        badge->setText(viewing_.testAd ? "TEST AD" : "AD");
    screen->show();
    startSequence(countdown(), "countdown");
    return true;
}

void HouseAdCard::close() {
    if (!showing())
        return;
    // Stopped first, so a viewing closed early cannot reach onWatched later or write its label
    // over the next ad's.
    stopSequence("countdown");
    // Hidden before the handler runs: open() refuses while the screen is active, so a next ad
    // started from the handler would otherwise be turned down.
    screen->hide();
    // Copied first: the handler may start the next ad, which replaces viewing_.
    auto onClosed = std::move(viewing_.onClosed);
    // Cleared before the handler is called, since clearing afterwards would wipe a viewing that
    // the handler has just opened.
    viewing_ = {};
    if (onClosed)
        onClosed();
}

Sequence HouseAdCard::countdown() {
    // Counts in steps of at most one second, rounding the label up. With 2.5 seconds it shows 3,
    // waits 1, shows 2, waits 1, shows 1, waits the last 0.5 and then shows the finished label.
    float left = viewing_.seconds;
    while (left > 0.0f) {
        if (countdownText)
            countdownText->setText(countdownLabel(viewing_.kind, int(std::ceil(left))));
        float step = std::min(1.0f, left);
        co_await WaitUnscaled{step};
        left -= step;
    }
    if (countdownText)
        countdownText->setText(countdownLabel(viewing_.kind, 0));
    // Set before the callback, so watchedToEnd() already answers true inside it.
    watched_ = true;
    // Called through a copy, because a handler that closes the card clears viewing_ and would
    // destroy the function while it runs.
    auto onWatched = viewing_.onWatched;
    if (onWatched)
        onWatched();
}

HouseAdCard& buildHouseAdCard(Engine& engine) {
    SceneObject& root = ui::canvas(engine, "LocalHouseAd", kCardSortOrder);
    root.dontDestroyOnLoad();
    auto* card = root.addComponent<HouseAdCard>();

    SceneObject& screen = ui::panel(root, "Screen", kDim); // takes every press under the card
    card->screen = &screen;
    screen.addComponent<UiReportAs>()->kind = "ad";
    SceneObject& body = ui::box(screen, "Card", {{0.5f, 0.5f}, {0.0f, 0.0f}, {780.0f, 480.0f}});
    roundedLook(*body.addComponent<UiImage>(), 28.0f);
    body.getComponent<UiImage>()->color = kCardColor;

    UiImage& art = ui::image(body, "Art", {{0.5f, 0.0f}, {0.0f, 84.0f}, {700.0f, 190.0f}}, kArtColor);
    roundedLook(art, 20.0f);
    auto& headline = ui::text(art.gameObject(), "Headline", "SKY STUNT CHALLENGE",
                              {{0.5f, 0.5f}, {0.0f, -22.0f}, {680.0f, 70.0f}}, 50.0f);
    headline.font = "DejaVuSans-Bold";
    ui::text(art.gameObject(), "Tagline", "Ramps, loops and slow-motion jumps",
             {{0.5f, 0.5f}, {0.0f, 42.0f}, {680.0f, 40.0f}}, 28.0f, glm::vec4(0.1f, 0.06f, 0.02f, 1.0f));

    ui::text(body, "Pitch", "New tracks every week. Race the clock, beat your best!",
             {{0.5f, 0.0f}, {0.0f, 312.0f}, {700.0f, 40.0f}}, 26.0f, kMuted);
    // A press opens the store link but does not close the card. The engine is captured by
    // reference, so it has to outlive the card.
    ui::button(body, "Install", "PLAY NOW", {{0.5f, 1.0f}, {0.0f, -30.0f}, {300.0f, 70.0f}},
               [&engine] { engine.device().openLink(build::kStoreUrl); });

    UiImage& badgeBox =
        ui::image(body, "Badge", {{0.0f, 0.0f}, {20.0f, 18.0f}, {120.0f, 40.0f}}, kBadgeColor);
    roundedLook(badgeBox, 10.0f);
    auto& badgeText =
        ui::text(badgeBox.gameObject(), "Text", "AD", {{0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 40.0f}}, 22.0f,
                 glm::vec4(0.1f, 0.08f, 0.0f, 1.0f));
    badgeText.font = "DejaVuSans-Bold";
    card->badge = &badgeText;
    // The right edge sits 90 units in from the card's, clear of the close button, which covers 18
    // to 70.
    auto& countdownText =
        ui::text(body, "Countdown", "", {{1.0f, 0.0f}, {-90.0f, 18.0f}, {300.0f, 40.0f}}, 24.0f, kMuted);
    countdownText.alignX = TextAlignX::Right;
    card->countdownText = &countdownText;
    // Works from the first second for both kinds; closing a rewarded ad early just means onWatched
    // is not called.
    Button& closeButton = ui::button(body, "Close", "\u2715", {{1.0f, 0.0f}, {-18.0f, 14.0f}, {52.0f, 52.0f}},
                                     [card] { card->close(); });
    closeButton.gameObject().getComponent<UiImage>()->color = glm::vec4(0.3f, 0.33f, 0.42f, 1.0f);
    closeButton.gameObject().addComponent<UiReportAs>()->kind = "ad";

    screen.addComponent<BackKey>()->onBack = [card] { card->close(); };
    // Hidden once everything is wired, so showing() starts out false and the first open() is
    // accepted.
    screen.hide();
    return *card;
}

} // namespace skyramp
