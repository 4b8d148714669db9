#pragma once
#include <vector>

#include "platform/engine/Component.h"

namespace skyramp {

class SceneObject;

// Silences the vehicle package's tyre-skid sounds on its car: 3 s after the first frame (time
// for the package to create its sound sources) it hides every "Skid Sound AudioSource" directly
// under the car's "All Audio Sources", up to the capacity of `Audio`.
class SkidOff : public Component {
public:
    static constexpr float kDelaySeconds = 3.0f;
    static constexpr size_t kDefaultCapacity = 4; // one per wheel

    SceneObject* AllAudio = nullptr;
    // The silenced sources; its size is the capacity, set by the builder before the first frame.
    std::vector<SceneObject*> Audio = std::vector<SceneObject*>(kDefaultCapacity, nullptr);
    int temp = -1; // index of the last stored source

    SkidOff();
    void start() override;

    void Add();
};

} // namespace skyramp
