#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/LevelCatalog.h"
#include "driving/GamePlayManager.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiReport.h"
#include "platform/ui/UiSystem.h"
#include "platform/vehicle/CarController.h"
#include "tests/game/DrivingSceneFixture.h"
#include "vehicle/CarRotationSet.h"

using namespace skyramp;

namespace {

bool hasLoopStart(const content::LevelFile& level) {
    return std::any_of(level.triggers.begin(), level.triggers.end(),
                       [](const content::LevelVolume& v) { return v.tag == "LoopStart"; });
}

// Every career level with a loop, and the open map when it has one: 0 stands for the open map.
std::vector<int> levelsWithALoop() {
    std::vector<int> out;
    const content::LevelCatalog& catalog = content::gameLevels();
    if (catalog.freeRoam && hasLoopStart(*catalog.freeRoam))
        out.push_back(0);
    for (int n = 1; n <= 20; ++n)
        if (const content::LevelFile* level = catalog.level(n); level && hasLoopStart(*level))
            out.push_back(n);
    return out;
}

struct LoopCamera : skyramp::testing::DrivingSceneFixture, ::testing::WithParamInterface<int> {
    // The car's rectangle on screen as the camera that renders now sees it (pixels, origin top
    // left); false when part of the car is behind the camera.
    bool carOnScreen(UiBox& rect, glm::vec2 screen) {
        Camera* camera = Camera::current(engine);
        auto* chassis = car->getComponent<BoxCollider>();
        if (!camera || !chassis)
            return false;
        const glm::mat4 toClip = camera->projectionMatrix(screen.x / screen.y) * camera->viewMatrix();
        const Vec3 half = chassis->size() * 0.5f;
        rect = {glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local =
                chassis->center() + Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                         corner & 4 ? half.z : -half.z);
            const glm::vec4 clip = toClip * glm::vec4(car->position() + car->rotation() * local, 1.0f);
            if (clip.w <= 0.1f)
                return false;
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            const glm::vec2 pixel((ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y);
            rect.min = glm::min(rect.min, pixel);
            rect.max = glm::max(rect.max, pixel);
        }
        return true;
    }
};

} // namespace

// The car's loop camera sits still on the car until the loop rig glides it; so its offset from
// the car changing while the loop sequence runs shows that a live rig drives it.
TEST_P(LoopCamera, SweepsWhenTheCarEntersTheLoop) {
    const int level = GetParam();
    saved::set(keys::FreeMode, level == 0 ? 1 : 0);
    ASSERT_NE(loadLevel(std::max(level, 1)), nullptr);
    ASSERT_NE(car, nullptr);
    run(12.0f); // the countdown, whichever kind the level uses, is long over
    auto* stunts = car->getComponent<CarRotationSet>();
    ASSERT_TRUE(stunts && stunts->AnimCamera);
    std::vector<SceneObject*> starts = engine.findObjectsWithTag("LoopStart");
    ASSERT_FALSE(starts.empty());

    if (auto* body = car->getComponent<Rigidbody>())
        body->setVelocity(Vec3(0.0f));
    car->setPosition(starts.front()->position());
    car->setRotation(starts.front()->rotation());
    const Vec3 restingOffset = stunts->AnimCamera->localPosition();
    float largestShift = 0.0f;
    bool sequenceRan = false;
    for (int frame = 0; frame < 240; ++frame) {
        engine.runFrame(1.0f / 60);
        sequenceRan = sequenceRan || engine.time().timeScale() == 0.25f;
        largestShift =
            std::max(largestShift, glm::length(stunts->AnimCamera->localPosition() - restingOffset));
    }
    EXPECT_TRUE(sequenceRan) << "the loop camera sequence started";
    EXPECT_GT(largestShift, 1.0f) << "the loop camera glided towards the loop's stunt points";
}

// Through the whole loop sequence, from the loop-start trigger until a second after the driving
// camera is back, the car stays fully on screen and clear of the HUD's boxes (time, speed, coins,
// the player).
TEST_P(LoopCamera, KeepsTheCarFullyInViewAndClearOfTheHud) {
    const int level = GetParam();
    saved::set(keys::FreeMode, level == 0 ? 1 : 0);
    ASSERT_NE(loadLevel(std::max(level, 1)), nullptr);
    run(12.0f);
    auto* stunts = car->getComponent<CarRotationSet>();
    ASSERT_TRUE(stunts && stunts->AnimCamera);
    std::vector<SceneObject*> starts = engine.findObjectsWithTag("LoopStart");
    ASSERT_FALSE(starts.empty());
    gm->mytime = 999.0f;
    auto* body = car->getComponent<Rigidbody>();
    auto* controller = car->getComponent<CarController>();
    const Vec3 forward = starts.front()->rotation() * Vec3(0, 0, 1);
    car->setPosition(starts.front()->position() - forward * 25.0f - Vec3(0, 1.0f, 0));
    car->setRotation(starts.front()->rotation());
    body->setVelocity(forward * (80.0f / 3.6f));
    UiSystem& ui = *engine.system<UiSystem>();
    const glm::vec2 screen = ui.screenSize();
    int sampled = 0, afterwards = 0;
    bool started = false, ended = false;
    for (int frame = 0; frame < 60 * 20 && afterwards < 60; ++frame) {
        controller->throttle = 1.0f;
        controller->steering = 0.0f;
        engine.runFrame(1.0f / 60);
        const bool playing = stunts->AnimCamera->activeInHierarchy();
        started = started || playing;
        ended = ended || (started && !playing);
        if (ended)
            ++afterwards; // and the first second of the driving camera back behind the car
        if (!started || frame % 6 != 0)
            continue;
        ++sampled;
        UiBox rect;
        ASSERT_TRUE(carOnScreen(rect, screen)) << "the car is in front of the camera, frame " << frame;
        EXPECT_TRUE(rect.min.x >= 0 && rect.min.y >= 0 && rect.max.x <= screen.x && rect.max.y <= screen.y)
            << "fully on screen, frame " << frame << ": " << rect.min.x << "," << rect.min.y << " - "
            << rect.max.x << "," << rect.max.y;
        for (const UiElement& e : reportUi(ui))
            for (const char* box : {"SpeedBox", "TimeBox", "CoinBox", "AvatarBox"})
                if (e.name == std::string("HudCanvas/") + box) {
                    EXPECT_FALSE(overlaps(rect, e.rect)) << "under the " << box << ", frame " << frame;
                }
    }
    EXPECT_TRUE(started) << "the loop sequence ran";
    EXPECT_TRUE(ended) << "and the driving camera came back";
    EXPECT_GT(sampled, 10);
}

INSTANTIATE_TEST_SUITE_P(EveryLoop, LoopCamera, ::testing::ValuesIn(levelsWithALoop()),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("FreeRoam")
                                                    : "Level" + std::to_string(info.param);
                         });
