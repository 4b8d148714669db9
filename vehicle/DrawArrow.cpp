#include "vehicle/DrawArrow.h"

#include <glm/gtx/quaternion.hpp>

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace skyramp {

void DrawArrow::RefreshDirection() {
    PhysicsWorld* world = nullptr;
    for (size_t i = 0; i + 1 < Points.size(); ++i) {
        SceneObject* arrow = Points[i];
        SceneObject* next = Points[i + 1];
        if (!arrow || !next)
            continue;
        arrow->lookAt(next->position());
        if (!world) {
            if (!(world = PhysicsWorld::of(engine())))
                continue; // no physics: the arrows only face each other
            // Once for the chain: the arrows are only looks, so turning them moves nothing the
            // rays below can meet.
            world->sync();
        }
        auto hit = world->raycastAsStepped(arrow->position(), -arrow->up());
        if (hit)
            arrow->setRotation(glm::rotation(arrow->up(), hit->normal) * arrow->rotation());
    }
}

} // namespace skyramp
