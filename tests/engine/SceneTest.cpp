/*
 * Drives an Engine by hand, frame by frame, and checks scene switches, objects that outlive them,
 * resources built by name and transform arithmetic. registerScenes sets up three scenes with the
 * same tree, whose components count destructions and ticks, so a test can tell from the counters
 * what a load ended and what kept running. A load called between frames takes effect at once; one
 * called from a component's update waits for the end of the frame.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

using namespace skyramp;

namespace {

struct Counted : Component {
    // Shared by all instances and carried over from earlier tests, so a test that reads it sets it
    // to 0 first.
    static inline int destroyed = 0;
    void onDestroy() override { ++destroyed; }
};

struct Ticker : Component {
    int ticks = 0;
    Sequence tick() {
        for (;;) {
            // Counts before waiting, so the first frame already gives a tick and three frames give
            // 3.
            ++ticks;
            co_await NextFrame{};
        }
    }
    void start() override { startSequence(tick()); }
};

// Three scenes: each has a root named after it, tagged "Root", with a hidden child.
void registerScenes(Engine& e) {
    // The order of registration sets the build index: Splash 0, ProfilePanel 1, MainMenuPanel 2.
    for (const char* name : {"Splash", "ProfilePanel", "MainMenuPanel"})
        e.registerScene(name, [](Engine& en, Scene& s) {
            SceneObject& root = en.createObject(s.name());
            root.setTag("Root");
            root.addComponent<Counted>();
            root.addComponent<Ticker>();
            root.createChild("hidden").hide();
        });
}

} // namespace

TEST(Scenes, LoadByNameAndIndexReplacesTheSceneAndRunsHooks) {
    Engine e;
    registerScenes(e);
    Counted::destroyed = 0;
    ASSERT_TRUE(e.loadScene("ProfilePanel"));
    EXPECT_EQ(e.activeScene().name(), "ProfilePanel");
    EXPECT_EQ(e.activeScene().buildIndex(), 1);
    EXPECT_NE(e.find("ProfilePanel"), nullptr);
    EXPECT_EQ(e.find("hidden"), nullptr) << "look-ups skip hidden objects";
    EXPECT_NE(e.find("ProfilePanel")->findChild("hidden"), nullptr) << "child look-up finds hidden ones";
    // Without this frame the Ticker would not have started, and the check for zero running
    // sequences below would prove nothing.
    e.runFrame(0.1f);

    ASSERT_TRUE(e.loadScene(2));
    EXPECT_EQ(e.activeScene().name(), "MainMenuPanel");
    EXPECT_EQ(e.find("ProfilePanel"), nullptr);
    EXPECT_EQ(e.findObjectsWithTag("Root").size(), 1u);
    // Only the old root held a Counted; its hidden child has none.
    EXPECT_EQ(Counted::destroyed, 1);
    EXPECT_EQ(e.scheduler().runningSequences(), 0u) << "the old scene's sequences stopped";

    EXPECT_FALSE(e.loadScene("Nowhere"));
    EXPECT_FALSE(e.loadScene(7));
    EXPECT_TRUE(e.log().contains("Scene 'Nowhere' is not in the build"));
    EXPECT_EQ(e.activeScene().name(), "MainMenuPanel");
}

TEST(Scenes, LoadDuringAFrameHappensAtItsEndAndBackgroundLoadOnALaterFrame) {
    Engine e;
    registerScenes(e);
    e.loadScene(0);
    // What a loader saw lives outside it: the loader goes with its scene.
    struct Seen {
        std::string sceneAfterCall;
        std::shared_ptr<Engine::AsyncLoad> handle;
    };
    struct Loader : Component {
        Seen* seen = nullptr;
        bool async = false;
        void update() override {
            // sceneAfterCall doubles as the mark that the request was made, so later frames do not
            // load again.
            if (!seen->sceneAfterCall.empty())
                return;
            if (async)
                seen->handle = engine().loadSceneAsync("MainMenuPanel");
            else
                engine().loadScene("ProfilePanel");
            seen->sceneAfterCall = engine().activeScene().name();
        }
    };
    Seen first;
    // seen can be set after addComponent because update does not run before runFrame.
    e.createObject("loader").addComponent<Loader>()->seen = &first;
    e.runFrame(0.1f);
    EXPECT_EQ(first.sceneAfterCall, "Splash") << "the switch waits for the end of the frame";
    EXPECT_EQ(e.activeScene().name(), "ProfilePanel");

    Seen second;
    auto* loader2 = e.createObject("loader2").addComponent<Loader>();
    loader2->seen = &second;
    loader2->async = true;
    e.runFrame(0.1f);
    ASSERT_TRUE(second.handle);
    // The frame that asks for a background load leaves it pending; the next frame completes it and
    // switches the scene.
    EXPECT_FALSE(second.handle->isDone);
    EXPECT_EQ(e.activeScene().name(), "ProfilePanel");
    e.runFrame(0.1f);
    EXPECT_TRUE(second.handle->isDone);
    EXPECT_EQ(e.activeScene().name(), "MainMenuPanel");
}

TEST(Scenes, SurvivorsOutliveLoadsAndKeepRunning) {
    Engine e;
    registerScenes(e);
    e.loadScene(0);
    SceneObject& manager = e.createObject("AdsManager");
    manager.setTag("Ads");
    auto* ticker = manager.addComponent<Ticker>();
    manager.dontDestroyOnLoad();
    e.runFrame(0.1f);
    e.loadScene(1);
    e.runFrame(0.1f);
    e.loadScene(2);
    e.runFrame(0.1f);
    EXPECT_EQ(e.findWithTag("Ads"), &manager);
    EXPECT_TRUE(manager.persistent());
    // One tick for each frame, across two scene loads: the sequence was neither stopped nor
    // started again.
    EXPECT_EQ(ticker->ticks, 3);
    EXPECT_EQ(e.scenesLoaded(), 3);
}

TEST(Scenes, ResourcesCreateTreesWithFieldsSetBeforeAwake) {
    Engine e;
    struct Car : Component {
        int topSpeed = 0;
        // -1 means awake never ran, and 0 that it ran before the builder set topSpeed.
        int topSpeedInAwake = -1;
        void awake() override { topSpeedInAwake = topSpeed; }
    };
    e.resources().add({"Car3", [](SceneObject& root) {
                           root.setTag("Player");
                           root.addComponent<Car>()->topSpeed = 180;
                           root.createChild("Wheel FL");
                       }});
    SceneObject* car = e.instantiate("Car3");
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->getComponent<Car>()->topSpeedInAwake, 180);
    EXPECT_NE(car->findChild("Wheel FL"), nullptr);
    EXPECT_EQ(e.findWithTag("Player"), car);
    EXPECT_EQ(e.instantiate("Car99"), nullptr);
    EXPECT_TRUE(e.log().contains("Resource not found: Car99"));
}

TEST(Transforms, WorldPoseComposesThroughParents) {
    Engine e;
    SceneObject& parent = e.createObject("level");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    SceneObject& child = parent.createChild("savepoint");
    child.setLocalPosition({0, 0, 5}); // 5 ahead of a parent facing +X

    // A yaw of 90 turns the local (0, 0, 5) into (5, 0, 0), and the parent's x of 10 makes 15.
    Vec3 p = child.position();
    EXPECT_NEAR(p.x, 15, 1e-4);
    EXPECT_NEAR(p.z, 0, 1e-4);
    EXPECT_NEAR(child.forward().x, 1, 1e-5);

    child.setParent(nullptr); // keeps the world pose
    EXPECT_NEAR(child.position().x, 15, 1e-4);
    EXPECT_NEAR(child.eulerAngles().y, 90, 1e-3);

    for (Vec3 angles : {Vec3(30, 45, 10), Vec3(350, 200, 5), Vec3(0, 0, 270)}) {
        child.setEulerAngles(angles);
        Vec3 back = child.eulerAngles();
        // The angles read back may differ in form but must give the same rotation.
        SceneObject& probe = e.createObject("probe");
        probe.setEulerAngles(back);
        // A quaternion and its negative are the same rotation, so the dot product may be -1 as
        // well as 1; hence the absolute value.
        EXPECT_NEAR(glm::abs(glm::dot(probe.rotation(), child.rotation())), 1.0f, 1e-4) << angles.x;
        EXPECT_TRUE(back.x >= 0 && back.x < 360 && back.y >= 0 && back.y < 360);
    }
}
