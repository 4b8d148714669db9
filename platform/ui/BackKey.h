#pragma once
#include <functional>

#include "platform/engine/Component.h"

namespace skyramp {

// What the back key (Escape on desktop, Back on Android) does while this object is shown.
// When several are shown, the one shown last wins: a popup opened over a menu closes first.
class BackKey : public Component {
public:
    std::function<void()> onBack;

    void onEnable() override;
    void onDisable() override;
};

} // namespace skyramp
