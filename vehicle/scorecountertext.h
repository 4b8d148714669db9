#pragma once
#include <string>

#include "platform/engine/Component.h"

namespace skyramp {

// On the floating score label ("+100"): each time the label is shown it rises and fades in,
// and when that show motion ends it hides the label again.
class scorecountertext : public Component {
public:
    float showSeconds = 1.0f; // length of the show motion

    // Shows `label` with `text`. An award that comes while the label still shows starts its show
    // again, so a quick run of props shows every award for the full time, not just the first.
    static void showAward(SceneObject* label, const std::string& text);

    void onEnable() override;
    void onDisable() override;
    void seactiveoff();
};

} // namespace skyramp
