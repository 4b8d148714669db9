#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

// On the broken remains of a smashed box: they remove themselves 2 s after they appear.
class BoxDestroy : public Component {
public:
    static constexpr float kLifetime = 2.0f;
    void start() override;
};

} // namespace skyramp
