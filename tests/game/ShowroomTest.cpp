/*
 * Exercises the menu's display pieces: the orbiting camera, the display car with its props, and
 * the row of cars on the podium. The first half builds small scenes by hand and calls trigger
 * handlers or feeds pointer events directly, so each rule is seen alone. The second half loads the
 * registered menu scenes and lets them run in steps of 1/60 s, checking what has happened by given
 * times. The last test also measures the cars' footprints after each frame, to show that no two
 * visible ones overlap.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <vector>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "menus/MMLive.h"
#include "menus/MainMenuPanel.h"
#include "menus/MenuCar.h"
#include "menus/MenuLive.h"
#include "menus/Rotate.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "services/rewards/DailyRewardsInterface.h"

using namespace skyramp;

namespace {

constexpr float kFrame = 1.0f / 60;

// A camera orbiting a pivot at the origin, with the input a player would give it.
struct OrbitFixture : ::testing::Test {
    Engine engine;
    InputSystem* input = nullptr;
    Camera* camera = nullptr;
    Rotate* rotate = nullptr;
    SceneObject* pivot = nullptr;
    // Places the eye 8 units behind the pivot and 2 above it, so it has a clear direction in the
    // floor plane for the turn to be measured from.
    OrbitFixture() {
        engine.log().echoToStderr(false);
        input = &engine.addSystem<InputSystem>(engine);
        pivot = &engine.createObject("Pivot");
        SceneObject& eye = engine.createObject("Main Camera");
        eye.setPosition({0, 2, -8});
        camera = eye.addComponent<Camera>();
        rotate = eye.addComponent<Rotate>();
        rotate->vehicleRoot = pivot;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.runFrame(kFrame);
    }
    // Degrees the camera turned about the pivot during one frame.
    float turnOfOneFrame() {
        // The position serves as the direction from the pivot without any subtraction, which holds
        // only while the pivot stays at the origin.
        const glm::vec3 before = camera->gameObject().position();
        frames(1);
        const glm::vec3 after = camera->gameObject().position();
        const float a = std::atan2(before.x, before.z), b = std::atan2(after.x, after.z);
        // The eye starts at atan2(0, -8), which is 180 degrees, just where atan2 changes sign. The
        // remainder folds the difference into half a turn either way: from 179 to -179 the raw
        // difference is -358, and the result is 2.
        return glm::degrees(std::remainder(b - a, 2.0f * float(M_PI)));
    }
    // One finger (id 7) moving right by `pixels` each frame.
    void dragOneFinger(int frameCount, float pixels) {
        // The finger is still down when this returns, and the resting-finger test builds on that.
        // Twenty frames of 2 pixels leave it at x = 440.
        glm::vec2 at{400, 300};
        input->pointerDown(7, at);
        for (int i = 0; i < frameCount; ++i) {
            at.x += pixels;
            input->pointerMove(7, at);
            frames(1);
        }
    }
};

} // namespace

TEST_F(OrbitFixture, HoldingTheMouseZoomsInAtOnceAndReleasingZoomsOut) {
    // True makes the camera follow the mouse, fed here as pointer 0; with false it follows
    // touches, for which the tests use ids 7 and 8.
    rotate->checkbutton = true;
    frames(3);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
    input->pointerDown(0, {300, 300});
    frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f) << "snaps on the first held frame";
    input->pointerMove(0, {301, 300});
    frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    input->pointerUp(0, {301, 300});
    frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f) << "snaps back on release";
}

TEST_F(OrbitFixture, TheOrbitSettlesOnItsIdleStepAndADragIsLimited) {
    struct Case {
        bool pointer;
        bool drag;
        float step; // degrees per frame once settled
    } cases[] = {{true, false, 0.05f}, {false, false, 0.1f}, {true, true, 10.0f}, {false, true, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pointer ? "mouse" : "touch") + (c.drag ? " drag" : " idle"));
        rotate->checkbutton = c.pointer;
        // Each case begins from a zero step, so it has to reach its own target and cannot pass on
        // the value the case before it settled on.
        rotate->x = 0;
        const int id = c.pointer ? 0 : 7;
        glm::vec2 at{100, 300};
        if (c.drag)
            input->pointerDown(id, at);
        for (int i = 0; i < 600; ++i) {
            if (c.drag) {
                at.x += 25.0f; // far more than the limit of two pixels a frame
                input->pointerMove(id, at);
            }
            frames(1);
        }
        // The tolerance is a share of the target because the targets lie far apart: 0.0005 for the
        // step of 0.05, but 0.1 for the step of 10.
        EXPECT_NEAR(rotate->x, c.step, c.step * 0.01f);
        // The measured frame needs a movement of its own, or it would be taken with a resting
        // pointer instead of a drag.
        if (c.drag)
            input->pointerMove(id, at += glm::vec2(25, 0));
        EXPECT_NEAR(turnOfOneFrame(), c.step, c.step * 0.02f);
        if (c.drag)
            input->pointerUp(id, at);
        // Lets the camera see the release before the next case changes between mouse and touch.
        frames(1);
    }
}

TEST_F(OrbitFixture, ARestingFingerKeepsTheLastStepAndTwoFingersCountAsNone) {
    rotate->checkbutton = false;
    // Any value below 60 would do: it leaves room to see the view widen during the drag without
    // reaching the end.
    camera->fieldOfView = 45.0f;
    dragOneFinger(20, 2.0f);
    const float dragged = rotate->x;
    const float fov = camera->fieldOfView;
    ASSERT_GT(dragged, 5.0f);
    EXPECT_GT(fov, 45.0f) << "a touch drag eases the field of view back toward 60";
    EXPECT_LT(fov, 60.0f);

    // No pointer event is sent in these frames, yet the finger stays down. Both the step and the
    // field of view must come out unchanged, so resting is neither a drag nor a release.
    frames(30); // the finger rests
    EXPECT_FLOAT_EQ(rotate->x, dragged);
    EXPECT_FLOAT_EQ(camera->fieldOfView, fov);
    EXPECT_NEAR(turnOfOneFrame(), dragged, 0.01f) << "still turning at the last step";

    input->pointerDown(8, {600, 300}); // a second finger
    const float before = rotate->x;
    frames(1);
    // One frame closes 3/60, or 5 percent, of the gap to the idle step of 0.1. A step of 6.1 would
    // lose 6.0 * 0.05 = 0.3 and come to 5.8.
    EXPECT_NEAR(rotate->x, before + (0.1f - before) * 3.0f * kFrame, 1e-4f) << "blends toward the idle step";
    input->pointerMove(7, {500, 300});
    input->pointerMove(8, {700, 300});
    // At 5 percent a frame, 240 frames leave 0.95^240 of the gap, about five millionths, which is
    // far inside the tolerance.
    frames(240);
    EXPECT_NEAR(rotate->x, 0.1f, 0.01f) << "two moving fingers are no drag";
    EXPECT_GT(camera->fieldOfView, fov);
}

TEST(ShowroomProps, ActiveCarShowsOnlyThatCar) {
    Engine engine;
    engine.log().echoToStderr(false);
    auto* live = engine.createObject("MMLive").addComponent<MMLive>();
    for (int i = 0; i < MMLive::kCars; ++i) {
        SceneObject& car = engine.createObject("MMCar" + std::to_string(i));
        // Two cars start out active, so the first call, ActiveCar3, has to hide both 0 and 5.
        // Hiding just one previously shown car would not be enough.
        car.setActive(i == 0 || i == 5);
        live->MMCars.push_back(&car);
    }
    // Member pointers let the loop choose the operation by the same index as the car it should
    // leave visible.
    void (MMLive::*ops[])() = {&MMLive::ActiveCar0, &MMLive::ActiveCar1, &MMLive::ActiveCar2,
                               &MMLive::ActiveCar3, &MMLive::ActiveCar4, &MMLive::ActiveCar5};
    for (int n : {3, 0, 5, 1}) {
        (live->*ops[n])();
        for (int i = 0; i < MMLive::kCars; ++i)
            EXPECT_EQ(live->MMCars[size_t(i)]->activeSelf(), i == n) << "ActiveCar" << n << ", car " << i;
    }
    // The loop ended with car 1, so the next one is 2: the arrow goes on from the car last chosen
    // by an ActiveCar call.
    live->nextCar();
    EXPECT_EQ(live->shownCar(), 2);
}

namespace {

// The display car with its sounds and effects, and props it can be shown.
struct MenuCarFixture : ::testing::Test {
    Engine engine;
    MenuCar* car = nullptr;
    MenuCarFixture() {
        engine.log().echoToStderr(false);
        content::assembleEngine(engine);
        SceneObject& o = engine.createObject("MenuCar");
        car = o.addComponent<MenuCar>();
        car->GameSounds = o.addComponent<AudioSource>();
        car->FootballSound = loadClip("football");
        car->CoinSound = loadClip("coin");
        car->GiftSound = loadClip("gift");
        // The builder adds nothing to the object. The name is all the tests need, as they count
        // bursts by it.
        auto effect = [](const char* name) { return Prefab{name, [](SceneObject&) {}}; };
        car->FootballParticle = effect("FootballBurst");
        car->CoinParticle = effect("CoinBurst");
        car->GiftParticle = effect("GiftBurst");
        for (int i = 0; i < 4; ++i)
            wheels[i] = &o.createChild("Wheel" + std::to_string(i));
        car->Wheel1 = wheels[0];
        car->Wheel2 = wheels[1];
        car->Wheel3 = wheels[2];
        car->Wheel4 = wheels[3];
        engine.runFrame(kFrame);
    }
    // This initialiser runs before the constructor's body although it stands below it, so the
    // pointers stored there are not cleared again.
    SceneObject* wheels[4] = {};
    // Makes a tagged trigger whose collider the tests pass straight to onTriggerEnter, so they do
    // not depend on the car physically reaching it.
    Collider& prop(const char* tag) {
        SceneObject& p = engine.createObject(std::string("Prop") + tag);
        p.setTag(tag);
        p.setPosition({3, 0.5f, 1});
        auto* c = p.addComponent<BoxCollider>();
        c->setTrigger(true);
        return *c;
    }
    // Looks at the scene's root objects only, so a burst made as a child of another object would
    // not be counted. Each match adds 1.
    int count(const char* name) {
        int n = 0;
        const Scene& s = engine.activeScene();
        for (size_t i = 0; i < s.rootCount(); ++i)
            n += s.root(i)->name() == name;
        return n;
    }
};

} // namespace

TEST_F(MenuCarFixture, WheelsTurnThreeTimesASecondUntilABoxStopsThemForGood) {
    ASSERT_TRUE(car->wheelrotation);
    const glm::quat before = wheels[2]->localRotation();
    // Three turns a second are 1080 degrees, and 1080 / 36 = 30. Staying well under half a turn
    // also lets the axis and angle be read back without ambiguity.
    engine.runFrame(1.0f / 36); // 30 degrees
    const float turned = glm::degrees(glm::angle(wheels[2]->localRotation() * glm::inverse(before)));
    EXPECT_NEAR(turned, 30.0f, 0.05f);
    EXPECT_NEAR(glm::dot(glm::axis(wheels[2]->localRotation() * glm::inverse(before)), glm::vec3(1, 0, 0)),
                1.0f, 1e-3f)
        << "about the wheel's own X axis";

    car->onTriggerEnter(prop("Box"));
    EXPECT_FALSE(car->wheelrotation);
    const glm::quat stopped = wheels[0]->localRotation();
    car->onTriggerEnter(prop("Football")); // nothing restarts them
    for (int i = 0; i < 30; ++i)
        engine.runFrame(kFrame);
    EXPECT_FALSE(car->wheelrotation);
    EXPECT_EQ(wheels[0]->localRotation(), stopped);
}

TEST_F(MenuCarFixture, EachPropPlaysItsSoundAndBurstsAndOnlyFootballsStay) {
    struct Case {
        const char* tag;
        const char* effect;
        // A pointer to member, so the table can name a clip without a car; car->*c.sound then
        // reads it from the fixture's car.
        AudioClipRef MenuCar::*sound;
        bool stays;
    } cases[] = {{"Football", "FootballBurst", &MenuCar::FootballSound, true},
                 {"coinsilver", "CoinBurst", &MenuCar::CoinSound, false},
                 {"scoreprops", "GiftBurst", &MenuCar::GiftSound, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Collider& p = prop(c.tag);
        car->onTriggerEnter(p);
        EXPECT_EQ(car->GameSounds->clip, car->*c.sound);
        EXPECT_TRUE(car->GameSounds->isPlaying());
        EXPECT_EQ(count(c.effect), 1);
        EXPECT_EQ(p.gameObject().activeSelf(), c.stays);
        engine.runFrame(kFrame);
    }
    // Touching the football again plays and bursts again, every time.
    Collider& ball = prop("Football");
    // The first touch was in the table above and its burst is still in the scene, so the count
    // goes on with 2, 3 and 4.
    for (int touch = 2; touch <= 4; ++touch) {
        // Puts in a different clip first, so the check below can pass only if this touch set the
        // football sound again.
        car->GameSounds->clip = car->CoinSound;
        car->onTriggerEnter(ball);
        EXPECT_EQ(car->GameSounds->clip, car->FootballSound);
        EXPECT_EQ(count("FootballBurst"), touch);
    }
    EXPECT_TRUE(ball.gameObject().activeSelf());
    EXPECT_TRUE(car->wheelrotation) << "only a box stops the wheels";
}

TEST(ShowroomProps, TheEdgeTriggerTakesOnlyFootballsOut) {
    Engine engine;
    engine.log().echoToStderr(false);
    auto* edge = engine.createObject("MenuLive").addComponent<MenuLive>();
    for (const char* tag : {"Football", "coinsilver", "Box"}) {
        SceneObject& o = engine.createObject(tag);
        o.setTag(tag);
        auto* c = o.addComponent<SphereCollider>();
        edge->onTriggerEnter(*c);
        EXPECT_EQ(o.activeSelf(), std::string(tag) != "Football") << tag;
    }
}

namespace {

struct MenuWorldFixture : ::testing::Test {
    Engine engine;
    MenuWorldFixture() {
        engine.log().echoToStderr(false);
        content::assembleEngine(engine);
        // A second input system is added only if the assembled engine has none.
        if (!engine.system<InputSystem>())
            engine.addSystem<InputSystem>(engine);
        content::registerAll(engine);
    }
    void run(float seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest frame: 0.1 s gives 6.5 and so 6
        // frames, and a product slightly under 6 would still give 6.
        for (int i = 0, n = int(seconds * 60 + 0.5f); i < n; ++i)
            engine.runFrame(kFrame);
    }
    // Takes the first match, trying each root before its descendants, and returns null if there is
    // none. Hidden cars must be found as well, since the callers read their active state.
    SceneObject* named(const std::string& name) {
        SceneObject* found = nullptr;
        const Scene& s = engine.activeScene();
        for (size_t i = 0; i < s.rootCount() && !found; ++i)
            found = s.root(i)->name() == name ? s.root(i) : s.root(i)->findDescendant(name);
        return found;
    }
};

} // namespace

TEST_F(MenuWorldFixture, TheMainMenuOpensOnItsDisplayCarsAfterTheCalendarCloses) {
    engine.loadScene("MainMenuPanel");
    run(0.1f);
    auto* calendar = DailyRewardsInterface::instance;
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->MMLiveCars.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SceneObject* car = named("MMCar" + std::to_string(i));
        ASSERT_NE(car, nullptr) << i;
        EXPECT_EQ(calendar->MMLiveCars[size_t(i)], car);
        EXPECT_FALSE(car->activeSelf()) << "hidden until the opening sequence";
    }
    // Closing the calendar starts the sequence. Car 3 is up at 0.1 s, car 0 has joined it by 3.1
    // s, and car 3 is gone by 6.1 s, which leaves car 0 for the arrow to go on from.
    calendar->RewardOffFun();
    run(0.1f);
    EXPECT_TRUE(named("MMCar3")->activeSelf());
    run(3.0f);
    EXPECT_TRUE(named("MMCar0")->activeSelf());
    run(3.0f);
    EXPECT_FALSE(named("MMCar3")->activeSelf());
    auto* live = engine.findComponent<MMLive>();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->shownCar(), 0);
    live->nextCar();
    EXPECT_EQ(live->shownCar(), 1);
    EXPECT_FALSE(named("MMCar0")->activeSelf());
}

TEST_F(MenuWorldFixture, TheDisplayCarLapsThroughItsPropsAndParksAtTheBox) {
    engine.loadScene("MainMenuPanel");
    run(0.1f);
    SceneObject* carObject = named("MenuCar");
    ASSERT_NE(carObject, nullptr);
    auto* car = carObject->getComponent<MenuCar>();
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->wheelrotation);
    const glm::vec3 start = carObject->position();
    run(3.0f);
    EXPECT_GT(glm::distance(carObject->position(), start), 8.0f) << "driving its lap";
    // About 15 seconds have now passed since the first position was taken, by which time the car
    // must have met the box.
    run(12.0f);
    EXPECT_FALSE(car->wheelrotation) << "the box at the end of the lap stopped the wheels";
    EXPECT_TRUE(engine.findObjectsWithTag("coinsilver").empty()) << "every coin on the lap was picked up";
    EXPECT_TRUE(engine.findObjectsWithTag("scoreprops").empty());
    // The wheels' flag alone would not show that the car itself stands still, so its position is
    // compared exactly over two more seconds.
    const glm::vec3 parked = carObject->position();
    run(2.0f);
    EXPECT_EQ(carObject->position(), parked);
}

TEST_F(MenuWorldFixture, TheGarageCameraOrbitsTheVehicleOnShow) {
    engine.loadScene("VehiclePanel");
    run(0.05f);
    auto* rotate = engine.findComponent<Rotate>();
    ASSERT_NE(rotate, nullptr);
    ASSERT_NE(rotate->vehicleRoot, nullptr);
    SceneObject& eye = rotate->gameObject();
    const glm::vec3 pivot = rotate->vehicleRoot->position();
    // Measured in the floor plane, leaving out height, because an orbit about the vertical keeps
    // this distance the same.
    const float radius =
        glm::distance(glm::vec2(eye.position().x, eye.position().z), glm::vec2(pivot.x, pivot.z));
    const glm::vec3 before = eye.position();
    run(2.0f);
    // The threshold is small because the idle orbit is slow: once settled, a step of 0.05 or 0.1
    // degrees makes 6 or 12 degrees in these 120 frames.
    EXPECT_GT(glm::distance(eye.position(), before), 0.1f);
    EXPECT_NEAR(glm::distance(glm::vec2(eye.position().x, eye.position().z), glm::vec2(pivot.x, pivot.z)),
                radius, 1e-3f);
    EXPECT_EQ(Camera::current(engine), eye.getComponent<Camera>());
}

namespace {

// A display car's footprint on the floor: the corners, seen from above, of the box round its
// meshes in its own axes.
std::array<glm::vec2, 4> footprint(SceneObject& car) {
    // The box is measured in the car's own axes so that it turns with the car. A box along the
    // world's axes would be too large for a turned car and could report an overlap that is not
    // there.
    const glm::mat4 toCar = glm::inverse(car.localToWorld());
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (MeshRenderer* r : car.getComponentsInChildren<MeshRenderer>(true)) {
        if (!r->mesh)
            continue;
        const Bounds& b = r->mesh->bounds();
        const glm::mat4 m = toCar * r->gameObject().localToWorld();
        // The bits of i choose the corner: 5 is binary 101, which takes the largest x, the
        // smallest y and the largest z. All eight are needed, since a part may be turned within
        // the car.
        for (int i = 0; i < 8; ++i) {
            const glm::vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                   i & 4 ? b.max.z : b.min.z};
            const glm::vec3 p(m * glm::vec4(corner, 1.0f));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    std::array<glm::vec2, 4> out;
    // The corners go round the rectangle in order, so neighbouring entries share an edge, as
    // apart() requires.
    const glm::vec3 local[4] = {{lo.x, 0, lo.z}, {hi.x, 0, lo.z}, {hi.x, 0, hi.z}, {lo.x, 0, hi.z}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 w(car.localToWorld() * glm::vec4(local[i], 1.0f));
        out[size_t(i)] = {w.x, w.z};
    }
    return out;
}

// Two turned rectangles stand apart when one of their edges' normals separates them.
bool apart(const std::array<glm::vec2, 4>& a, const std::array<glm::vec2, 4>& b) {
    for (const auto* shape : {&a, &b})
        for (int i = 0; i < 2; ++i) {
            // Opposite sides are parallel, so two neighbouring edges give both directions of a
            // rectangle, and the two shapes together give four axes to try.
            const glm::vec2 edge = (*shape)[size_t(i + 1)] - (*shape)[size_t(i)];
            // The axis is left at the edge's length. Both shapes are projected on the same axis,
            // so the scale does not change the comparison.
            const glm::vec2 axis{-edge.y, edge.x};
            float aLo = 1e9f, aHi = -1e9f, bLo = 1e9f, bHi = -1e9f;
            for (const glm::vec2& p : a) {
                aLo = std::min(aLo, glm::dot(p, axis));
                aHi = std::max(aHi, glm::dot(p, axis));
            }
            for (const glm::vec2& p : b) {
                bLo = std::min(bLo, glm::dot(p, axis));
                bHi = std::max(bHi, glm::dot(p, axis));
            }
            // One gap on one axis is enough. The ranges 0..2 and 3..4 are apart, while 0..2 and
            // 2..4 touch and do not count as separated.
            if (aHi < bLo || bHi < aLo)
                return true;
        }
    return false;
}

} // namespace

// The opening sequence shows two display cars for a while, and the arrow and a second CLOSE of
// the calendar can leave more on the podium: whichever show together stand apart, every frame.
TEST_F(MenuWorldFixture, DisplayCarsShownTogetherNeverStandInsideEachOther) {
    struct Step {
        float at;    // seconds after the first CLOSE
        bool reopen; // the calendar opened and closed again; otherwise the next-car arrow
    };
    // The steps of a play must be in rising order of time, because only the next one waiting is
    // looked at. The empty play runs the opening sequence undisturbed.
    const std::vector<std::vector<Step>> plays = {
        {},
        {{1.0f, false}},
        {{2.5f, false}, {3.5f, false}},
        {{7.0f, false}, {8.0f, true}},
        {{1.0f, false}, {4.0f, true}, {5.0f, false}},
    };
    int mostShown = 0;
    for (size_t p = 0; p < plays.size(); ++p) {
        engine.loadScene("MainMenuPanel");
        run(0.1f);
        // The scene is loaded anew for each play, so the calendar and the cars are looked up again
        // after it.
        auto* calendar = DailyRewardsInterface::instance;
        auto* live = engine.findComponent<MMLive>();
        ASSERT_TRUE(calendar && live);
        calendar->RewardOffFun();
        size_t next = 0;
        for (int frame = 0; frame < 16 * 60; ++frame) {
            const float t = float(frame) * kFrame;
            if (next < plays[p].size() && t >= plays[p][next].at) {
                if (plays[p][next].reopen) {
                    // Opens and closes the calendar within one frame, so the opening sequence
                    // begins again while cars from earlier steps may still be out.
                    MainMenuPanel::instance->RewardBtn();
                    calendar->RewardOffFun();
                } else {
                    live->nextCar();
                }
                ++next;
            }
            engine.runFrame(kFrame);
            // Gathered after the frame has run, so it holds what that frame left visible. Each
            // pair is then compared once: cars 0, 3 and 4 give 0-3, 0-4 and 3-4.
            std::vector<int> shown;
            for (int i = 0; i < MMLive::kCars; ++i)
                if (live->MMCars[size_t(i)]->activeInHierarchy())
                    shown.push_back(i);
            mostShown = std::max(mostShown, int(shown.size()));
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    ASSERT_TRUE(apart(footprint(*live->MMCars[size_t(shown[i])]),
                                      footprint(*live->MMCars[size_t(shown[j])])))
                        << "cars " << shown[i] << " and " << shown[j] << " at " << t << " s of play " << p;
        }
    }
    // Without this the test would also pass if cars never appeared together, because the pair
    // loops would have nothing to compare.
    EXPECT_GE(mostShown, 2) << "the plays show cars together";
}
