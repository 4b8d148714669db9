#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

// Switches a full-screen effect of the renderer with its own enabled state (and its object's
// visibility), so game code turns effects on and off as it does any component.
class MotionBlurEffect : public Component {
public:
    float amount = 0.5f;
    void onEnable() override;
    void onDisable() override;
};

class NitroOverlayEffect : public Component {
public:
    float intensity = 1.0f;
    void onEnable() override;
    void onDisable() override;
};

} // namespace skyramp
