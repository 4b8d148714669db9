#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp::content {

// While its object shows, the objects it covers stay hidden: a screen drawn over another (the
// results over the run) keeps the other's messages from showing through its see-through
// backdrop, whichever of them are open underneath.
class CoversWhileShown : public Component {
public:
    std::vector<SceneObject*> covered;
    void onEnable() override;
    void onDisable() override;
};

} // namespace skyramp::content
