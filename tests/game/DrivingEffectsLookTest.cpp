#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/GroundMarks.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpeedLinesEffect.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/WheelCollider.h"
#include "platform/window/WindowSystem.h"
#include "tests/render/OffscreenRenderer.h"
#include "vehicle/CarRotationSet.h"
#include "vehicle/SkidMarks.h"
#include "vehicle/SpeedLines.h"
#include "vehicle/TyreDust.h"
#include "vehicle/nos.h"

namespace skyramp {
namespace {

constexpr int kWidth = 640, kHeight = 360;

// The real driving scene drawn into a hidden window. Frames drawn with the game paused (time
// scale 0) show the same moment again, so an effect can be taken away and the frame compared.
// With SKYRAMP_LOOK_DIR set the frames are also written there as PNGs, to look at.
struct DrivingEffectsLook : ::testing::Test {
    Engine engine;
    WindowSystem* window = nullptr;
    GamePlayManager* gm = nullptr;
    SceneObject* car = nullptr;
    CarController* controller = nullptr;

    DrivingEffectsLook() {
        engine.log().echoToStderr(false);
        WindowOptions options;
        options.hidden = true;
        options.width = kWidth;
        options.height = kHeight;
        window = &engine.addSystem<WindowSystem>(engine, options);
        engine.device().setResolution(kWidth, kHeight, false);
        content::assembleEngine(engine);
        content::registerAll(engine);
        RenderSystem::in(engine)->setKeepFrameReadable(true);
    }
    bool ok() const { return window->ok(); }
    void load() {
        saved::set(keys::Level, 1);
        engine.loadScene("GameplayPanel");
        gm = GamePlayManager::instance;
        ASSERT_NE(gm, nullptr);
        car = gm->Loader;
        controller = car->getComponent<CarController>();
        run(7.5f); // the cinematic countdown
    }
    // Frames on the way to a shot are long and drawn small: only the shots are looked at.
    void run(float seconds, float dt = 1.0f / 15) {
        engine.device().setSceneScale(0.1f);
        for (int i = 0; i < int(seconds / dt + 0.5f); ++i)
            engine.runFrame(dt);
    }
    void drive(float seconds, float throttle, float handbrake, float steering) {
        for (int i = 0; i < int(seconds * 30); ++i) {
            controller->throttle = throttle;
            controller->handbrake = handbrake;
            controller->steering = steering;
            run(1.0f / 30, 1.0f / 30);
        }
    }
    Image frame(const char* name) {
        engine.device().setSceneScale(1.0f);
        engine.runFrame(1.0f / 60);
        Image image = RenderSystem::in(engine)->readFrame();
        if (const char* dir = std::getenv("SKYRAMP_LOOK_DIR")) {
            std::string error;
            RenderSystem::in(engine)->saveScreenshot(std::string(dir) + "/" + name + ".png", error);
        }
        return image;
    }
    glm::ivec2 onScreen(const glm::vec3& world) {
        return testing::projectToPixel(*Camera::current(engine), {kWidth, kHeight}, world);
    }
    // Sum of the brightness over a square around `p`.
    int glowAround(const Image& image, glm::ivec2 p, int half) {
        int sum = 0;
        for (int y = std::max(0, p.y - half); y < std::min(kHeight, p.y + half); ++y)
            for (int x = std::max(0, p.x - half); x < std::min(kWidth, p.x + half); ++x)
                sum += testing::brightness(testing::pixelAt(image, {x, y}));
        return sum;
    }
};

TEST_F(DrivingEffectsLook, NitroFlamesGlowAtTheExhaust) {
    REQUIRE_GL(*this);
    load();
    drive(2.0f, 1.0f, 0.0f, 0.0f);
    nos::inst->NitroDownFun();
    run(0.4f);
    engine.time().setTimeScale(0.0f); // hold the moment
    const Image boosting = frame("nitro");
    const glm::ivec2 exhaust = onScreen(car->getComponent<CarRotationSet>()->NosBurner->position());
    nos::inst->NitroUpFun();
    const Image plain = frame("nitro-off");
    EXPECT_GT(glowAround(boosting, exhaust, 12), glowAround(plain, exhaust, 12) * 11 / 10)
        << "at pixel " << exhaust.x << "," << exhaust.y;
}

TEST_F(DrivingEffectsLook, TyreMarksDarkenTheRoadBehindASlide) {
    REQUIRE_GL(*this);
    load();
    drive(4.0f, 1.0f, 0.0f, 0.0f);
    drive(0.6f, 0.0f, 1.0f, 0.5f);
    engine.time().setTimeScale(0.0f);
    GroundMarks& marks = *car->getComponent<SkidMarks>()->marks;
    ASSERT_GT(marks.count(), 4u);
    const Image marked = frame("handbrake-slide");
    // A mark laid a moment ago, in view behind the car.
    const GroundMarks::Quad& q = marks.quads()[marks.count() - 6];
    const glm::ivec2 at = onScreen((q.corners[0] + q.corners[2]) * 0.5f);
    marks.clear();
    const Image bare = frame("handbrake-slide-bare");
    EXPECT_LT(glowAround(marked, at, 2), glowAround(bare, at, 2) * 9 / 10)
        << "at pixel " << at.x << "," << at.y;
}

TEST_F(DrivingEffectsLook, AHardLandingRaisesDustAtTheWheels) {
    REQUIRE_GL(*this);
    load();
    drive(1.5f, 1.0f, 0.0f, 0.0f);
    ParticleSystem& dust = *car->getComponent<TyreDust>()->dust;
    car->setPosition(car->position() + Vec3(0.0f, 5.0f, 0.0f));
    for (int i = 0; i < 90 && dust.aliveCount() == 0; ++i)
        run(1.0f / 30, 1.0f / 30);
    ASSERT_GT(dust.aliveCount(), 0u);
    run(0.2f, 1.0f / 30); // the puff spreads
    engine.time().setTimeScale(0.0f);
    const Image puff = frame("landing-dust");
    // Behind a rear wheel, where the camera sees the road.
    WheelHit hit;
    ASSERT_TRUE(controller->wheel(WheelPosition::RearLeft)->getGroundHit(hit));
    const glm::ivec2 wheel = onScreen(hit.point - car->forward() * 0.6f);
    dust.clear();
    const Image bare = frame("landing-dust-bare");
    EXPECT_GT(glowAround(puff, wheel, 6), glowAround(bare, wheel, 6) * 11 / 10)
        << "at pixel " << wheel.x << "," << wheel.y;
}

TEST_F(DrivingEffectsLook, SpeedLinesStreakPastTheEdgesAtSpeed) {
    REQUIRE_GL(*this);
    load();
    engine.system<VehicleInputSystem>()->autopilot = true;
    for (int i = 0; i < 30 * 30 && controller->currentSpeed < 105.0f; ++i)
        run(1.0f / 30, 1.0f / 30);
    run(0.5f, 1.0f / 30); // the lines ease in
    ASSERT_GT(RenderSystem::in(engine)->effects().speedLines, 0.25f) << controller->currentSpeed << " km/h";
    // Hold the moment with the lines as they are, then take them away.
    gm->Camera_Find->getComponent<SpeedLines>()->setEnabled(false);
    engine.time().setTimeScale(0.0f);
    const Image streaked = frame("speed-lines");
    gm->Camera_Find->getComponent<SpeedLinesEffect>()->setEnabled(false);
    const Image plain = frame("speed-lines-off");
    // Pixels along the screen's edges that the lines lit up, against any that went darker.
    int lit = 0, darkened = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (x >= kWidth / 5 && x < kWidth * 4 / 5 && y >= kHeight / 6)
                continue;
            const int change = testing::brightness(testing::pixelAt(streaked, {x, y})) -
                               testing::brightness(testing::pixelAt(plain, {x, y}));
            lit += change > 90;
            darkened += change < -90;
        }
    EXPECT_GT(lit, 3 * darkened + 100) << lit << " lit, " << darkened << " darkened";
}

} // namespace
} // namespace skyramp
