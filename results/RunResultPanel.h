#pragma once
#include "platform/engine/Component.h"

namespace skyramp {

class UiText;

// The results panel of the driving scene in its first form: when shown it reads the hand-over
// keys of the run that just ended and shows them.
class RunResultPanel : public Component {
public:
    UiText* outcomeText = nullptr;
    UiText* earningText = nullptr;
    UiText* timeText = nullptr;
    void onEnable() override;
};

} // namespace skyramp
