#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

// On the floating score label ("+100"): each time the label is shown it rises and fades in,
// and when that show motion ends it hides the label again.
class scorecountertext : public Component {
public:
    float showSeconds = 1.0f; // length of the show motion

    void onEnable() override;
    void onDisable() override;
    void seactiveoff();
};

} // namespace skyramp
