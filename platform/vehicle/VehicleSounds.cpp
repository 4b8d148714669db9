/*
 * Builds the car's tree of sound objects once: if the parent object is already there, it is
 * returned unchanged, whatever wheel count is passed.
 */
#include "platform/vehicle/VehicleSounds.h"

#include "platform/engine/SceneObject.h"

namespace skyramp {

SceneObject& createVehicleSoundObjects(SceneObject& car, int wheelCount) {
    if (SceneObject* existing = car.findChild(kAllAudioSourcesName))
        return *existing;
    SceneObject& all = car.createChild(kAllAudioSourcesName);
    all.createChild(kEngineSoundName);
    for (int i = 0; i < wheelCount; ++i)
        all.createChild(kSkidSoundName);
    all.createChild(kCrashSoundName);
    return all;
}

} // namespace skyramp
