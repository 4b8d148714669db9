#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

// A timed scene hop: 5 seconds (scaled) after its scene starts, loads the scene at build
// index 1.
class Ads_Loading : public Component {
public:
    static constexpr float kWaitSeconds = 5.0f;
    static constexpr int kNextBuildIndex = 1;

    void start() override;

private:
    Sequence loadNext();
};

} // namespace skyramp
