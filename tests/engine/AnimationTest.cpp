/*
 * Plays a two-key clip, loaded by name, on an object and checks its pose after counted frames. A
 * load must match both name and type, or it gives null.
 */
#include <gtest/gtest.h>

#include "platform/animation/ObjectAnimator.h"
#include "platform/engine/Engine.h"

using namespace skyramp;

TEST(Animation, ControllerLoadedByNamePlaysFromTheStartInScaledTime) {
    Engine e;
    auto clip = std::make_shared<AnimationClip>();
    clip->keys = {{0.0f, {0, 0, 0}, {0, 0, 0}}, {2.0f, {10, 0, 0}, {0, 90, 0}}};
    e.resources().addAsset<AnimationClip>("Animation/AnimCamera2", clip);
    EXPECT_EQ(e.resources().load<AnimationClip>("Animation/AnimCamera9"), nullptr);
    EXPECT_EQ(e.resources().load<int>("Animation/AnimCamera2"), nullptr) << "another kind gives nothing";

    SceneObject& cam = e.createObject("AnimCamera2");
    auto* anim = cam.addComponent<ObjectAnimator>();
    anim->setController(e.resources().load<AnimationClip>("Animation/AnimCamera2"));
    e.runFrame(0.0f); // start
    // 30 frames of 1/30 s make 1 s, half of the 2 s clip: x is 5 of 10 and the turn 45 of 90
    // degrees.
    for (int i = 0; i < 30; ++i)
        e.runFrame(1.0f / 30);
    EXPECT_NEAR(cam.localPosition().x, 5.0f, 1e-3);
    EXPECT_NEAR(cam.localEulerAngles().y, 45.0f, 1e-2);

    e.time().setTimeScale(0.0f);
    e.runFrame(1.0f / 30);
    EXPECT_NEAR(cam.localPosition().x, 5.0f, 1e-3) << "paused";
    e.time().setTimeScale(1.0f);
    anim->setController(e.resources().load<AnimationClip>("Animation/AnimCamera2"));
    EXPECT_NEAR(cam.localPosition().x, 0.0f, 1e-5) << "a new controller starts over";
    // 90 frames make 3 s, 1 s past the last key at 2 s.
    for (int i = 0; i < 90; ++i)
        e.runFrame(1.0f / 30);
    EXPECT_NEAR(cam.localPosition().x, 10.0f, 1e-4) << "a clip that is not looping holds its last key";
}
