#pragma once
#include "platform/engine/Component.h"

namespace skyramp::content {

// The on-screen driving buttons follow the input in use: shown while the player touches the
// screen, faded out once the keys or a game controller drive, back at the first touch. With
// "touchcontrols" 1 ("ALWAYS" in the settings) they always show. Hidden buttons are switched
// off, so they let go of the car and take no presses.
class TouchControlsView : public Component {
public:
    SceneObject* buttons = nullptr;
    float fadeOutSeconds = 0.5f;
    float fadeInSeconds = 0.15f;

    void start() override;
    void update() override;

    // Whether the buttons are meant to show now (they may still be fading).
    bool wanted() const;

private:
    void apply(float alpha);
    float alpha_ = 1.0f;
};

} // namespace skyramp::content
