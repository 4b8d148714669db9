#pragma once
#include "platform/engine/Component.h"

namespace skyramp::content {

// F5 while driving: reads the level files again and restarts the run on the fresh level, so a
// designer sees an edit within seconds.
class LevelReloadKey : public Component {
public:
    void update() override;
};

} // namespace skyramp::content
