/*
 * Finds the first key at or after t and blends towards it from the key before.
 */
#include "platform/animation/AnimationClip.h"

#include <cmath>

namespace skyramp {

AnimationClip::Key AnimationClip::sample(float t) const {
    if (keys.empty())
        return {};
    // With a length of 2, t = 5 wraps to 1; a zero length is kept out because fmod would give NaN.
    if (loop && length() > 0.0f)
        t = std::fmod(t, length());
    if (t <= keys.front().time)
        return keys.front();
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time)
            continue;
        const Key& a = keys[i - 1];
        const Key& b = keys[i];
        float span = b.time - a.time;
        float f = span > 0.0f ? (t - a.time) / span : 1.0f;
        return {t, glm::mix(a.position, b.position, f), glm::mix(a.euler, b.euler, f)};
    }
    return keys.back();
}

} // namespace skyramp
