#include "driving/GetPoints.h"

#include "platform/physics/Collider.h"

namespace skyramp {

void GetPoints::onTriggerEnter(Collider& other) {
    SceneObject& point = other.gameObject();
    if (!point.compareTag("Savepoint"))
        return;
    CheckCol = true;
    PlayerPosition = point.position();
    PlayerRotation = point.rotation();
}

} // namespace skyramp
