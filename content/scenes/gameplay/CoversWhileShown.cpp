/*
 * Hides the listed objects while this component is enabled and shows them when it is disabled,
 * skipping null entries.
 */
#include "content/scenes/gameplay/CoversWhileShown.h"

#include "platform/engine/SceneObject.h"

namespace skyramp::content {

void CoversWhileShown::onEnable() {
    for (SceneObject* o : covered)
        if (o)
            o->hide();
}

// Shows even an object that was already hidden before onEnable() ran.
void CoversWhileShown::onDisable() {
    for (SceneObject* o : covered)
        if (o)
            o->show();
}

} // namespace skyramp::content
