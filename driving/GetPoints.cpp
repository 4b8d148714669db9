/*
 * Keeps the pose of the save point touched last, overwriting the one before, for the fail zones to
 * respawn at.
 */
#include "driving/GetPoints.h"

#include "core/Tags.h"
#include "platform/physics/Collider.h"

namespace skyramp {

void GetPoints::onTriggerEnter(Collider& other) {
    SceneObject& point = other.gameObject();
    if (!point.compareTag(tags::SavePointProp))
        return;
    CheckCol = true;
    PlayerPosition = point.position();
    PlayerRotation = point.rotation();
}

} // namespace skyramp
