#pragma once
#include <glm/glm.hpp>
#include <string>

namespace skyramp {

// Vocabulary shared by the ad networks' interfaces.

// Banner sizes as the networks name them. The sizes are in dp; the local network draws one dp
// as `kCanvasUnitsPerDp` canvas units (a landscape phone is about 360 dp high, the canvas 720).
enum class AdSize { Banner, MediumRectangle };
inline constexpr float kCanvasUnitsPerDp = 1.6f;
inline glm::vec2 adSizeDp(AdSize size) {
    return size == AdSize::Banner ? glm::vec2(320.0f, 50.0f) : glm::vec2(300.0f, 250.0f);
}

// Where a banner view sits on the screen.
enum class AdPosition { Top, BottomLeft };

// What a load asks for. The game sends default requests: no targeting, no keywords.
struct AdRequest {};

// Why a load or a show failed, in the network's words.
struct AdError {
    std::string message;
};

// What a rewarded ad pays out, as the network reports it (the game grants its own reward).
struct AdReward {
    std::string type;
    double amount = 0.0;
};

} // namespace skyramp
