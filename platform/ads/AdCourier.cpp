/*
 * Runs each posted event in its own coroutine, so several deliveries can wait side by side.
 */
#include "platform/ads/AdCourier.h"

#include <utility>

namespace skyramp {

void AdCourier::post(std::weak_ptr<void> owner, float realSeconds, std::function<void()> event) {
    startSequence(deliver(std::move(owner), realSeconds, std::move(event)));
}

Sequence AdCourier::deliver(std::weak_ptr<void> owner, float realSeconds, std::function<void()> event) {
    // A delay of zero still waits one frame, so the event does not run inside the call that posted
    // it.
    if (realSeconds > 0.0f)
        co_await WaitUnscaled{realSeconds};
    else
        co_await NextFrame{};
    if (!owner.expired())
        event();
}

} // namespace skyramp
