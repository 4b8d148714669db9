#pragma once
#include "core/RunTimes.h"
#include "platform/engine/Component.h"

namespace skyramp {

class SceneObject;
class UiText;

// Beside the result stars of a completed career run: the run's time and the star time it
// earned (gold, silver or bronze), and the player's best time on the level. Reads the hand-over
// keys when the results screen starts, as the rest of the screen does; hidden for failures and
// free roam.
class RunTimePanel : public Component {
public:
    StarTimes starTimes;            // the level's, set by the scene
    SceneObject* runside = nullptr; // the run's time and star time
    SceneObject* bestside = nullptr;
    UiText* runtimetext = nullptr;   // "0:18.4"
    UiText* startimetext = nullptr;  // "GOLD TIME", "SILVER TIME", "BRONZE TIME" or "NO STAR TIME"
    UiText* besttimetext = nullptr;  // "0:17.9"
    UiText* bestlabeltext = nullptr; // "BEST", or "NEW BEST" when this run set it

    void start() override;
};

} // namespace skyramp
