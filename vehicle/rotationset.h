#pragma once
#include "vehicle/AirSteadying.h"

namespace skyramp {

// The slim air steadying of the player's vehicle, whose grip the track's trigger rules raise and
// lower: no downward push when the locks are released, no pitch levelling, no roll torque.
class rotationset : public AirSteadying {
public:
    static inline rotationset* instance = nullptr;

    void awake() override;
    void onDestroy() override {
        if (instance == this)
            instance = nullptr;
    }
    void fixedUpdate() override {
        steady({false, false, false});
        applyGripForces();
    }
};

} // namespace skyramp
