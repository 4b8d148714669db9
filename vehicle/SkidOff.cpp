/*
 * Schedules one delayed pass that hides the matching sound objects and records them in Audio.
 */
#include "vehicle/SkidOff.h"

#include "platform/engine/SceneObject.h"
#include "platform/vehicle/VehicleSounds.h"

namespace skyramp {

SkidOff::SkidOff() {
    registerMethod("Add", [this] { Add(); });
}

void SkidOff::start() {
    // Minus one means nothing is stored yet; temp + 1 is the next free slot, so the first source
    // goes into slot 0.
    temp = -1;
    AllAudio = gameObject().findChild(kAllAudioSourcesName);
    invoke("Add", kDelaySeconds);
}

void SkidOff::Add() {
    if (!AllAudio)
        return;
    for (size_t i = 0; i < AllAudio->childCount(); ++i) {
        SceneObject* source = AllAudio->child(i);
        if (source->name() != kSkidSoundName)
            continue;
        if (size_t(temp + 1) >= Audio.size())
            return; // full: the rest keep playing
        temp += 1;
        Audio[size_t(temp)] = source;
        source->hide();
    }
}

} // namespace skyramp
