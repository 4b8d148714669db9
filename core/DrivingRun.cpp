/*
 * Answers whether the controls' panel is active in the scene; without a panel, false.
 */
#include "core/DrivingRun.h"

#include "platform/engine/SceneObject.h"

namespace skyramp {

bool DrivingRun::controlsShown() const {
    const SceneObject* panel = controls();
    return panel && panel->activeInHierarchy();
}

} // namespace skyramp
