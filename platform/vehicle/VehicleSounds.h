#pragma once

namespace skyramp {

class SceneObject;

// Names of the car's sound-source objects; the audio components on them come from the audio
// code, and rules find the objects by these names.
inline constexpr const char* kAllAudioSourcesName = "All Audio Sources";
inline constexpr const char* kSkidSoundName = "Skid Sound AudioSource";
inline constexpr const char* kEngineSoundName = "Engine Sound AudioSource";
inline constexpr const char* kCrashSoundName = "Crash Sound AudioSource";

// Creates, under the car, "All Audio Sources" holding the engine source, one skid source per
// wheel (in wheel order) and the crash source, unless the car has it already. Returns it.
SceneObject& createVehicleSoundObjects(SceneObject& car, int wheelCount);

} // namespace skyramp
