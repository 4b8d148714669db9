#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace skyramp {

// A recorded motion of one object: its local position and rotation (Euler degrees) at key
// times, blended linearly between keys. Camera paths of the countdowns are clips.
struct AnimationClip {
    struct Key {
        float time = 0.0f;
        glm::vec3 position{0.0f};
        glm::vec3 euler{0.0f};
    };
    std::string name;
    std::vector<Key> keys; // by rising time
    bool loop = false;

    float length() const { return keys.empty() ? 0.0f : keys.back().time; }
    // The pose at time t (clamped, or wrapped when looping).
    Key sample(float t) const;
};

} // namespace skyramp
