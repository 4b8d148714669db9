#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

// A trigger at the edge of the menu's world that takes footballs out of the scene.
class MenuLive : public Component {
public:
    void onTriggerEnter(Collider& other) override;
};

} // namespace skyramp
