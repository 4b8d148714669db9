#pragma once
#include "core/DrivingLine.h"
#include "platform/engine/Component.h"

namespace skyramp {

class SceneObject;

// The "WRONG WAY" notice of the driving scene: shown once the player's car has driven against
// the level's driving line for `delaySeconds`, hidden as soon as it drives along it again (or
// stops, or the run is not being driven). Counts on the physics step, as the car moves.
class WrongWay : public Component {
public:
    SceneObject* notice = nullptr; // the HUD text shown while the car goes the wrong way
    float delaySeconds = 2.0f;
    // Slower than this (m/s) the car is turning round or standing, not going anywhere.
    float movingSpeed = 2.0f;

    void fixedUpdate() override;
    float againstSeconds() const { return against_; }

private:
    void setShown(bool shown);
    float against_ = 0.0f;
    LineSearch search_;
};

} // namespace skyramp
