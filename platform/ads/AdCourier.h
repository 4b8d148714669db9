#pragma once
#include <functional>
#include <memory>

#include "platform/engine/Component.h"

namespace skyramp {

// Hands the ad networks' events to the game's main loop: each event runs in the scheduler's
// part of a later frame, after the given real seconds (ads keep loading while a menu has the
// game paused), and only if the ad object it belongs to still exists.
class AdCourier : public Component {
public:
    void post(std::weak_ptr<void> owner, float realSeconds, std::function<void()> event);

private:
    Sequence deliver(std::weak_ptr<void> owner, float realSeconds, std::function<void()> event);
};

} // namespace skyramp
