#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {
class UiRect;
}

namespace skyramp::content {

// On a wide screen (16:9 and wider) the HUD's readouts that sit in the middle by default (the
// timer and points at the top, the speed at the bottom) move to the corners, so the road ahead
// stays clear; on narrower screens they keep the middle, where the corners are too close to the
// other boxes. Follows the screen's shape every frame (a resized window).
class HudCorners : public Component {
public:
    static constexpr float kWideAspect = 1.75f;

    struct Spot {
        glm::vec2 anchor{0.5f};
        glm::vec2 pivot{0.5f};
        glm::vec2 position{0.0f};
    };
    // Moves `rect` between its place as built (middle) and `corner`.
    void add(UiRect& rect, const Spot& corner);

    void start() override { apply(true); }
    void update() override { apply(false); }
    bool inCorners() const { return corners_; }

private:
    struct Entry {
        UiRect* rect;
        Spot middle;
        Spot corner;
    };
    void apply(bool force);
    std::vector<Entry> entries_;
    bool corners_ = false;
};

} // namespace skyramp::content
