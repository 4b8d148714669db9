#pragma once
#include "platform/engine/Component.h"

namespace skyramp::content {

// Hides its object `seconds` of real time after each time it is shown: for a pick-up's flash on
// the HUD (a star's coin), which the rules only ever show.
class ShownBriefly : public Component {
public:
    float seconds = 1.0f;
    void onEnable() override { shownFor_ = 0.0f; }
    void update() override;

private:
    float shownFor_ = 0.0f;
};

} // namespace skyramp::content
