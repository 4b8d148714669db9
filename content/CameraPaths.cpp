#include "content/CameraPaths.h"

#include "platform/animation/AnimationClip.h"
#include "platform/engine/Engine.h"

namespace skyramp::content {

namespace {
// Positions are in the car's space (+Z ahead); the angles keep the camera on the car.
std::shared_ptr<const AnimationClip> path(const char* name, std::vector<AnimationClip::Key> keys) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->keys = std::move(keys);
    return clip;
}
} // namespace

void registerCameraPaths(Engine& engine) {
    Resources& r = engine.resources();
    // Low in front of the car, sweeping from its left to its nose.
    r.addAsset<AnimationClip>(
        "Animation/AnimCamera2",
        path("AnimCamera2", {{0.0f, {-5, 1.0f, 6}, {5, 140, 0}}, {1.0f, {0, 1.2f, 7}, {5, 180, 0}}}));
    // Along the right side, wheel height.
    r.addAsset<AnimationClip>(
        "Animation/AnimCamera3",
        path("AnimCamera3", {{0.0f, {4, 0.8f, 4}, {0, 225, 0}}, {2.0f, {4, 0.8f, -3}, {0, 300, 0}}}));
    // High above the tail, looking down the track.
    r.addAsset<AnimationClip>(
        "Animation/AnimCamera4",
        path("AnimCamera4", {{0.0f, {-3, 6, -6}, {30, 25, 0}}, {2.0f, {3, 5, -7}, {25, -20, 0}}}));
    // Closing in behind the car, where the driving camera takes over.
    r.addAsset<AnimationClip>(
        "Animation/AnimCamera5",
        path("AnimCamera5", {{0.0f, {0, 4, -10}, {15, 0, 0}}, {1.0f, {0, 2.5f, -6}, {12, 0, 0}}}));
}

} // namespace skyramp::content
