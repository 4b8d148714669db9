/*
 * Checks the open map both as data and as a place to drive in. One test reads the map's pieces
 * straight from the level catalog; the others load the driving scene through FreeRoamMap::open and
 * step the engine frame by frame, with the autopilot or with controls written by the test. Between
 * them they measure the map's size, follow its route from end to end, push against its edges,
 * watch the camera at a barrier and look for scenery lying over the avenue.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/LevelCatalog.h"
#include "content/builders/Scenery.h"
#include "core/SavedState.h"
#include "game/DrivingSceneFixture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DriverInput.h"

using namespace skyramp;

namespace {

// The open map in the real driving scene with the free-roam car, the countdown done.
struct FreeRoamMap : skyramp::testing::DrivingSceneFixture {
    void open(bool autopilot) {
        // Autopilot and free mode are both set before loadLevel, so the scene comes up with them
        // already in place.
        engine.system<VehicleInputSystem>()->autopilot = autopilot;
        saved::set(keys::FreeMode, 1);
        loadLevel(1);
        ASSERT_NE(car, nullptr);
        run(4.5f);
    }
    ~FreeRoamMap() override { saved::set(keys::FreeMode, 0); }
    // The panel offering another chance stands for a fall. It has to exist and be shown together
    // with its parents to count.
    bool offered() const { return gm->OneMoreChancePanel && gm->OneMoreChancePanel->activeInHierarchy(); }
};

} // namespace

TEST(FreeRoamMapFile, SpansAtLeastOneAndAHalfKilometresEachWay) {
    const auto& map = content::gameLevels().freeRoam;
    ASSERT_TRUE(map);
    // Starting from reversed extremes lets the first box set both corners. The second component of
    // these vectors holds the world's z, not its height.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const content::LevelPiece& p : map->pieces) {
        if (p.shape != content::LevelPiece::Shape::Box)
            continue;
        // Half the size on either side of the centre: a box at x 100 that is 40 wide covers 80 to
        // 120. The piece's rotation is not taken into account.
        lo =
            glm::min(lo, glm::vec2(p.pose.position.x - p.size.x * 0.5f, p.pose.position.z - p.size.z * 0.5f));
        hi =
            glm::max(hi, glm::vec2(p.pose.position.x + p.size.x * 0.5f, p.pose.position.z + p.size.z * 0.5f));
    }
    EXPECT_GE(hi.x - lo.x, 1500.0f);
    EXPECT_GE(hi.y - lo.y, 1500.0f);
    const auto has = [&](content::LevelPiece::Shape shape) {
        return std::any_of(map->pieces.begin(), map->pieces.end(),
                           [&](const auto& p) { return p.shape == shape; });
    };
    EXPECT_TRUE(has(content::LevelPiece::Shape::Loop)) << "the stunt park has a loop";
    EXPECT_TRUE(has(content::LevelPiece::Shape::Ramp)) << "and ramps to jump from";
    const auto named = [&](const std::string& part) {
        return std::any_of(map->pieces.begin(), map->pieces.end(),
                           [&](const auto& p) { return p.name.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(named("ParkSpiral")) << "a spiral";
    EXPECT_TRUE(named("WallLeft")) << "half-pipes";
    EXPECT_TRUE(std::any_of(map->props.begin(), map->props.end(), [](const auto& p) {
        return p.tag == "StickMan";
    })) << "pedestrians";
}

TEST_F(FreeRoamMap, TheAutopilotCrossesTheMapWithoutFallingOff) {
    open(true);
    const std::vector<Vec3>& route = content::gameLevels().freeRoam->drivingLine;
    ASSERT_GE(route.size(), 2u);
    const Vec3 from = car->position();
    float farthest = 0.0f, lowest = from.y;
    bool fell = false;
    // At most 9000 frames, which is 150 s of driving; the loop ends early once the car is within
    // 25 m of the route's last point.
    for (int frame = 0; frame < 150 * 60 && glm::distance(car->position(), route.back()) > 25.0f; ++frame) {
        engine.runFrame(1.0f / 60);
        farthest = std::max(farthest, glm::distance(from, car->position()));
        lowest = std::min(lowest, car->position().y);
        // Once true it stays true, so a panel that is shown briefly and closed again still fails
        // the test.
        fell = fell || offered();
    }
    EXPECT_LT(glm::distance(car->position(), route.back()), 25.0f) << "the end of the route is reached";
    EXPECT_GE(farthest, 1400.0f);
    EXPECT_GT(lowest, -1.0f) << "never below the ground";
    EXPECT_FALSE(fell) << "no fall into a fail zone";
}

TEST_F(FreeRoamMap, EveryEdgeIsClosedByABarrier) {
    open(false);
    struct Run {
        const char* edge;
        Vec3 from;
        float heading;
    };
    // Headings are in degrees, with 0 along +z (north) and 90 along +x (east). Each run starts at
    // 700 on its own axis, 150 m short of the barrier's face at 850.
    const Run runs[] = {{"north", {-300, 1.2f, 700}, 0},
                        {"south", {-300, 1.2f, -700}, 180},
                        {"east", {700, 1.2f, 300}, 90},
                        {"west", {-700, 1.2f, 300}, -90}};
    auto* controller = car->getComponent<CarController>();
    auto* body = car->getComponent<Rigidbody>();
    ASSERT_TRUE(controller && body);
    controller->useDeviceInput = false;
    for (const Run& r : runs) {
        SCOPED_TRACE(r.edge);
        car->setPosition(r.from);
        car->setEulerAngles({0.0f, r.heading, 0.0f});
        // Turns the forward axis by the car's heading, so it sets off at 30 m/s straight towards
        // the edge under test.
        body->setVelocity(car->rotation() * Vec3(0, 0, 30.0f));
        controller->throttle = 1.0f;
        controller->steering = 0.0f;
        // 12 s a run. At 30 m/s the 150 m take about 5 s, so the car spends the remaining time
        // pressing against the barrier at full throttle.
        for (int frame = 0; frame < 12 * 60; ++frame) {
            engine.runFrame(1.0f / 60);
            controller->useDeviceInput = false;
            controller->throttle = 1.0f;
        }
        const Vec3 p = car->position();
        // The larger of the two distances serves all four edges with one check. The limit of 851
        // allows the car's centre one metre beyond the face at 850.
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 851.0f) << "stopped at the barrier";
        EXPECT_GT(p.y, -1.0f);
        EXPECT_FALSE(offered());
    }
}

// Backed into the barrier, the driving camera stays on the map's side of it: it used to end up
// inside the wall, the screen all red.
TEST_F(FreeRoamMap, TheCameraStaysOutOfTheBarrierWhenTheCarBacksIntoIt) {
    open(false);
    auto* controller = car->getComponent<CarController>();
    ASSERT_NE(controller, nullptr);
    controller->useDeviceInput = false;
    // 15 m inside the barrier's face, so that reversing from here carries the car towards +z and
    // into the barrier.
    car->setPosition({-300, 1.2f, 835});
    car->setEulerAngles({0.0f, 180.0f, 0.0f}); // facing south, the north barrier behind
    float nearest = 1e9f;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        controller->throttle = 0.0f;
        controller->brake = 1.0f; // stops, then reverses
        engine.runFrame(1.0f / 60);
        // Distance from the camera to the barrier's face, positive on the map's side: a camera at
        // z 849.5 gives 0.5, one at 851 gives -1. The smallest value of the whole run is kept.
        nearest = std::min(nearest, 850.0f - gm->Camera_Find->position().z);
    }
    // Without this check the camera's result would mean nothing, as a car that never backed up to
    // the barrier would pass it too.
    EXPECT_GT(car->position().z, 840.0f) << "the car reached the barrier";
    EXPECT_GT(nearest, 0.2f) << "the camera came no nearer the barrier's face than this";
}

// The open map's ground is drivable, so nothing of a location's scenery may lie over its roads:
// the jungle's river once ran along the avenue.
TEST_F(FreeRoamMap, NoLocationLaysScenerySurfacesOverTheRoads) {
    const std::vector<Vec3>& avenue = content::gameLevels().freeRoam->drivingLine;
    for (int location = 0; location < 4; ++location) {
        SCOPED_TRACE(location);
        // Stored before open loads the scene, so that the scene is set up with this location.
        saved::set(keys::LocationMode, location);
        open(false);
        auto* scenery = engine.findComponent<content::LocationScenery>();
        ASSERT_NE(scenery, nullptr);
        // The shown location's set ("Scenery" and its outline kind), not the map's own pieces.
        SceneObject* set = nullptr;
        for (size_t i = 0; i < scenery->gameObject().childCount(); ++i) {
            SceneObject* c = scenery->gameObject().child(i);
            // Searching backwards from position 0 makes rfind a test for the prefix. Sets that are
            // switched off belong to the locations not shown and are passed over.
            if (c->activeSelf() && c->name().rfind("Scenery", 0) == 0 && c->name() != "Scenery")
                set = c;
        }
        ASSERT_NE(set, nullptr);
        std::vector<std::string> over;
        for (MeshRenderer* r : set->getComponentsInChildren<MeshRenderer>()) {
            // Hidden meshes cover nothing, and those with a collider of their own are left out of
            // the check.
            if (!r->gameObject().activeInHierarchy() || r->gameObject().getComponent<Collider>())
                continue;
            const Bounds& b = r->mesh->bounds();
            const glm::mat4& m = r->gameObject().localToWorld();
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (int i = 0; i < 8; ++i) {
                // The bits of i choose min or max on each axis: i = 5 is binary 101 and takes max
                // x, min y, max z. All eight corners are needed because a rotated mesh can have
                // its world extremes at any of them.
                const glm::vec3 c((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y,
                                  (i & 4) ? b.max.z : b.min.z);
                const glm::vec3 w(m * glm::vec4(c, 1.0f));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            // What remains is at most 0.5 thick with its top between 0.08 and 1.0 above zero
            // height. A sheet with its top at 0.3 is examined, one at 0.05 is not.
            if (hi.y - lo.y > 0.5f || hi.y < 0.08f || hi.y > 1.0f)
                continue; // not a flat surface just over the road
            // Tests the listed points of the avenue, not the stretches between them. One point
            // inside the footprint is enough, and the break keeps a surface from being listed
            // twice.
            for (const Vec3& p : avenue)
                if (p.x > lo.x && p.x < hi.x && p.z > lo.z && p.z < hi.z) {
                    over.push_back(r->gameObject().name());
                    break;
                }
        }
        // The streamed message is evaluated only on failure, so front() is not called on an empty
        // list.
        EXPECT_TRUE(over.empty()) << over.front();
    }
    // Removed rather than set to 0, because having no stored location is a state of its own.
    saved::remove(keys::LocationMode.name);
}
