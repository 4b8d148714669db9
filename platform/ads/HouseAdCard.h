#pragma once
#include <functional>

#include "platform/engine/Component.h"

namespace skyramp {

class Engine;
class SceneObject;
class UiText;

// The full-screen house ad of the local ad network: a card over the dimmed game with a
// countdown and a close button. A rewarded viewing pays (onWatched) only when the countdown
// has run out; closing earlier forgoes the reward. The countdown runs on real time, because the
// game behind the card may be paused.
class HouseAdCard : public Component {
public:
    enum class Kind { Interstitial, Rewarded };
    struct Viewing {
        Kind kind = Kind::Interstitial;
        float seconds = 5.0f;
        bool testAd = false;
        std::function<void()> onWatched; // the countdown ran out
        std::function<void()> onClosed;  // the player closed the card
    };

    // Set by buildHouseAdCard.
    SceneObject* screen = nullptr; // shown while an ad is up
    UiText* badge = nullptr;
    UiText* countdownText = nullptr;

    bool showing() const;
    // False (and nothing happens) while another ad is up.
    bool open(Viewing viewing);
    // What the close button and the back key do.
    void close();
    bool watchedToEnd() const { return watched_; }

private:
    Sequence countdown();
    Viewing viewing_;
    bool watched_ = false;
};

// The card's canvas, above everything else the game draws, its screen hidden.
HouseAdCard& buildHouseAdCard(Engine& engine);

} // namespace skyramp
