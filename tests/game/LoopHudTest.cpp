#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/LevelCatalog.h"
#include "driving/GamePlayManager.h"
#include "platform/input/InputSystem.h"
#include "platform/input/OnScreenControls.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/UiReport.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTestHooks.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriverInput.h"
#include "tests/game/DrivingSceneFixture.h"
#include "vehicle/CarRotationSet.h"

using namespace skyramp;

namespace {

struct LoopHud : skyramp::testing::DrivingSceneFixture {
    // The first level with a loop, and that loop.
    static std::pair<int, content::LevelPiece> firstLoop() {
        for (int n = 1; n <= 20; ++n)
            if (const content::LevelFile* level = content::gameLevels().level(n))
                for (const content::LevelPiece& p : level->pieces)
                    if (p.shape == content::LevelPiece::Shape::Loop)
                        return {n, p};
        return {0, {}};
    }
};

} // namespace

// The speed box reads the car's speed on every frame through a loop, the frame the car enters
// the loop's assist zone included (the zone's rule writes a made-up reading into the package).
TEST_F(LoopHud, TheSpeedBoxReadsTheCarsSpeedOnEveryFrameThroughALoop) {
    const auto [level, loop] = firstLoop();
    ASSERT_NE(level, 0);
    ASSERT_NE(loadLevel(level), nullptr);
    run(12.0f); // the countdown is over
    gm->mytime = 999.0f;
    const Quat turn(glm::radians(loop.pose.euler));
    const Vec3 forward = turn * Vec3(0, 0, 1);
    car->setPosition(loop.pose.position - forward * 20.0f + turn * Vec3(0, 0.8f, 0));
    car->setRotation(turn);
    auto* body = car->getComponent<Rigidbody>();
    auto* controller = car->getComponent<CarController>();
    body->setVelocity(forward * (70.0f / 3.6f));
    body->setAngularVelocity(Vec3(0.0f));
    int mismatches = 0, assisted = 0;
    std::string worst;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        controller->throttle = 1.0f;
        engine.runFrame(1.0f / 60);
        const int shown = std::stoi(gm->KMHtext->text);
        const int moving = int(std::lround(glm::length(body->velocity()) * 3.6f));
        assisted += std::abs(controller->currentSpeed - 300.0f) < 0.01f;
        if (std::abs(shown - moving) > 1) {
            ++mismatches;
            worst = gm->KMHtext->text + " at " + std::to_string(moving) + " km/h";
        }
    }
    EXPECT_GT(assisted, 0) << "the loop's assist zone was entered";
    EXPECT_EQ(mismatches, 0) << "e.g. " << worst;
}

// A star's coin flies to the coin box and goes; it does not stay on screen for the run.
TEST_F(LoopHud, AStarsCoinShowsBrieflyEachTime) {
    ASSERT_NE(loadLevel(1), nullptr);
    run(12.0f);
    gm->mytime = 999.0f;
    ASSERT_NE(CarRotationSet::instance, nullptr);
    for (int star = 0; star < 2; ++star) {
        SceneObject& s = engine.createObject("Star");
        s.setTag("Star");
        auto* c = s.addComponent<SphereCollider>();
        CarRotationSet::instance->onTriggerEnter(*c);
        run(0.1f);
        EXPECT_TRUE(gm->CoinImg->activeInHierarchy()) << "star " << star;
        run(3.0f);
        EXPECT_FALSE(gm->CoinImg->activeInHierarchy()) << "star " << star;
    }
}

// As the controls come up after the countdown, only the scheme in use shows: not for one frame
// does the steering wheel stand over the arrow buttons.
TEST_F(LoopHud, TheControlsComeUpWithOnlyTheSchemeInUse) {
    engine.system<VehicleInputSystem>()->mode = ControllerMode::TouchButtons;
    ASSERT_NE(loadLevel(1), nullptr);
    auto* view = gm->controlpanel->getComponent<ControlSchemeView>();
    ASSERT_NE(view, nullptr);
    int framesWithControls = 0;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        engine.runFrame(1.0f / 60);
        if (!gm->controlpanel->activeInHierarchy())
            continue;
        ++framesWithControls;
        ASSERT_TRUE(view->touchButtons->activeInHierarchy()) << "frame " << frame;
        ASSERT_FALSE(view->steeringWheel->activeInHierarchy()) << "frame " << frame;
    }
    EXPECT_GT(framesWithControls, 0);
}

// TILT chosen on a device without a motion sensor (a desktop) steers with the arrow buttons
// instead, and the screen says so; with a sensor, tilting steers.
TEST_F(LoopHud, TiltWithoutAMotionSensorFallsBackToTheButtonsAndSaysSo) {
    auto* vehicle = engine.system<VehicleInputSystem>();
    vehicle->mode = ControllerMode::Tilt;
    ASSERT_NE(loadLevel(1), nullptr);
    run(8.0f); // the controls are up
    auto* view = gm->controlpanel->getComponent<ControlSchemeView>();
    ASSERT_TRUE(gm->controlpanel->activeInHierarchy());
    EXPECT_TRUE(view->touchButtons->activeInHierarchy());
    EXPECT_FALSE(view->tilt->activeInHierarchy());
    SceneObject* notice = gm->controlpanel->findDescendant("TiltFallbackNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeInHierarchy());
    EXPECT_NE(notice->getComponent<UiText>()->text.find("BUTTONS"), std::string::npos);
    UiTestHooks hooks(engine);
    ASSERT_TRUE(hooks.pressAndHold("RightButton").ok);
    run(0.1f);
    EXPECT_FLOAT_EQ(vehicle->current().steering, 1.0f) << "the arrow steers";
    ASSERT_TRUE(hooks.release("RightButton").ok);

    engine.system<InputSystem>()->setAccelerometer({0.0f, 9.81f * 0.5f, 9.81f * 0.866f});
    run(0.1f);
    EXPECT_TRUE(view->tilt->activeInHierarchy());
    EXPECT_FALSE(view->touchButtons->activeInHierarchy());
    EXPECT_FALSE(notice->activeInHierarchy());
    EXPECT_NEAR(vehicle->current().steering, 1.0f, 1e-3f) << "tilting steers";
}

// The HUD's coin icon keeps clear of the balance beside it, however many digits it has.
TEST_F(LoopHud, TheCoinIconKeepsClearOfTheBalance) {
    for (int coins : {0, 350, 8888, 99999}) {
        SCOPED_TRACE(coins);
        saved::set(keys::TotalEarning, coins);
        ASSERT_NE(loadLevel(1), nullptr);
        run(0.5f);
        UiBox icon{}, balance{}, box{};
        for (const UiElement& e : reportUi(*engine.system<UiSystem>())) {
            if (e.name == "HudCanvas/CoinBox/CoinIcon")
                icon = e.rect;
            if (e.name == "HudCanvas/CoinBox/totalscoretext")
                balance = e.rect;
            if (e.name == "HudCanvas/CoinBox")
                box = e.rect;
        }
        ASSERT_GT(balance.size().x, 0.0f);
        EXPECT_GE(balance.min.x - icon.max.x, 6.0f) << "a gap between the coin and the digits";
        EXPECT_LE(balance.max.x, box.max.x) << "the digits stay in their box";
    }
}
