#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

// The nitro of the driving scene: a press gives one forward push, full throttle, flames, the
// camera effects and the boost sound and eases the follow camera back; a release (or the
// finish, or a failed run) ends it all. The push's strength is the car's (its vehicle data's
// nitro.push, in km/h added at once).
class nos : public Component {
public:
    static inline nos* inst = nullptr;
    bool NOS = false;

    static constexpr float kNearDistance = 6.0f;
    static constexpr float kFarDistance = 8.0f;
    static constexpr float kEaseRate = 2.0f; // metres per second

    void awake() override { inst = this; }
    void onDestroy() override {
        if (inst == this)
            inst = nullptr;
    }
    void update() override;
    void NitroDownFun();
    void NitroUpFun();
};

} // namespace skyramp
