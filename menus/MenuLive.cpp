/*
 * Hides footballs that enter this trigger, told apart by tag; other colliders are ignored.
 */
#include "menus/MenuLive.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics/Collider.h"

namespace skyramp {

void MenuLive::onTriggerEnter(Collider& other) {
    if (other.gameObject().compareTag("Football"))
        other.gameObject().hide();
}

} // namespace skyramp
