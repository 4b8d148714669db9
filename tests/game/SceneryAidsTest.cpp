/*
 * Checks the roadside and car extras that run on their own: arrows that turn to each other,
 * billboards that change pictures, flashing light bars and tyre sounds that are switched off. Most
 * tests build a component by hand in a bare engine, run one frame to start its clock, then step
 * game time in exact frames and look at the state on each side of a change. The last two go
 * through the real content, instantiating registered cars and a level parsed from JSON, to show
 * that the same components are attached and wired there.
 */
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "content/builders/LevelBuilder.h"
#include "content/loaders/LevelFile.h"
#include "platform/engine/Engine.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/vehicle/VehicleSounds.h"
#include "vehicle/Billboard.h"
#include "vehicle/DrawArrow.h"
#include "vehicle/PoliceLight.h"
#include "vehicle/SkidOff.h"

using namespace skyramp;

namespace {

// Frames of 1/64 s add up exactly, so a check at 0.25 s or 3 s lands on the frame of the change.
constexpr float kFrame = 1.0f / 64;

struct SceneryFixture : ::testing::Test {
    Engine engine;
    SceneryFixture() { engine.log().echoToStderr(false); }
    // Rounds to the nearest whole number of frames: 0.25 s is 16 frames and 3 s is 192. Durations
    // that are multiples of 1/64 s therefore add up without drift over several calls.
    void run(float seconds) {
        for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i)
            engine.runFrame(kFrame);
    }
};

struct ArrowFixture : SceneryFixture {
    // Members are initialised in the order they are declared, so the physics world is in the
    // engine before the chain and before a test adds a ramp collider.
    PhysicsWorld& physics = engine.addSystem<PhysicsWorld>();
    DrawArrow* chain = engine.createObject("Arrows").addComponent<DrawArrow>();

    // Appends to the chain, so the order of calls is the order in which arrows point to each
    // other. The tilted starting rotation matches none of the facings the tests expect, so an
    // arrow left unturned is noticed.
    SceneObject& arrow(Vec3 at) {
        SceneObject& o = engine.createObject("Arrow");
        o.setPosition(at);
        o.setEulerAngles({10, 20, 30}); // as placed by hand
        chain->Points.push_back(&o);
        return o;
    }
    // A 20 x 20 m ramp rising 1 m for every 2 m along +Z, from (-10, 0, 0) to (10, 10, 20).
    void ramp() {
        auto* mesh = engine.createObject("Ramp").addComponent<MeshCollider>();
        // Two triangles sharing the diagonal from (-10, 0, 0) to (10, 10, 20). The surface height
        // is z / 2, so it lies at 5 m where z is 10.
        mesh->setTriangles({{-10, 0, 0}, {10, 10, 20}, {10, 0, 0}, {-10, 0, 0}, {-10, 10, 20}, {10, 10, 20}});
    }
};

void expectNear(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_NEAR(glm::distance(got, want), 0.0f, 1e-4f)
        << what << " (" << got.x << ", " << got.y << ", " << got.z << ")";
}

} // namespace

TEST_F(ArrowFixture, EveryArrowButTheLastTurnsToTheNext) {
    for (size_t count : {size_t(1), size_t(2), size_t(3)}) {
        // Only empties the chain's list; the arrows of earlier passes stay in the engine but are
        // no longer part of it.
        chain->Points.clear();
        for (size_t i = 0; i < count; ++i)
            arrow(Vec3(100.0f + 5.0f * float(i), 20, 0));
        // Every arrow is placed with the same rotation, so the first one's serves to check the
        // last one's, whatever the count. With a single arrow they are the same object.
        const Quat placed = chain->Points.front()->rotation();
        chain->RefreshDirection();
        for (size_t i = 0; i < count; ++i) {
            SceneObject* a = chain->Points[i];
            if (i + 1 < count)
                expectNear(a->forward(), Vec3(1, 0, 0), "faces the next arrow");
            else
                EXPECT_NEAR(std::abs(glm::dot(a->rotation(), placed)), 1.0f, 1e-6f)
                    << "the last of " << count << " keeps its rotation";
        }
    }
}

TEST_F(ArrowFixture, ArrowsRestOnTheSurfaceBelowThemOrKeepThePureFacing) {
    ramp();
    // The ramp climbs 1 m for every 2 m of Z, so its direction is (0, 1, 2) and its normal (0, 2,
    // -1); their dot product, 2 - 2, is zero.
    const Vec3 slopeUp = glm::normalize(Vec3(0, 2, -1));
    const Vec3 slopeAlong = glm::normalize(Vec3(0, 1, 2));
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 up, forward;
    };
    // Both chains point along +Z. The one at x = 100 is far outside the ramp, which ends at x =
    // 10, so it keeps a level facing; the one at x = 0 hangs 15 m above the slope and must tilt
    // with it.
    for (const Case& c : {Case{"above empty space", {100, 20, 10}, {0, 1, 0}, {0, 0, 1}},
                          Case{"above the ramp", {0, 20, 10}, slopeUp, slopeAlong}}) {
        chain->Points.clear();
        SceneObject& first = arrow(c.at);
        arrow(c.at + Vec3(0, 0, 10));
        chain->RefreshDirection();
        SCOPED_TRACE(c.what);
        expectNear(first.up(), c.up, "up");
        expectNear(first.forward(), c.forward, "forward");
    }
}

namespace {

struct BillboardFixture : SceneryFixture {
    Billboard* board = nullptr;
    SceneObject* blank = nullptr;
    std::vector<std::shared_ptr<const Image>> images;

    BillboardFixture() {
        SceneObject& o = engine.createObject("Billboard");
        blank = &o.createChild("BlankScreen");
        // Starts hidden, so finding it active later proves that the board itself turned it on.
        blank->hide();
        board = o.addComponent<Billboard>();
        board->LCD = makeMaterial(glm::vec4(1.0f), Material::Shading::Unlit);
        // Each picture is its own Image object, which lets shown() tell them apart by pointer
        // without comparing pixels.
        for (int i = 0; i < 4; ++i)
            images.push_back(textures::checker(4, 2, glm::vec4(float(i) / 4, 0, 0, 1), glm::vec4(1)));
        board->LCDRender = images;
        board->BlankScreen = blank;
        // The pictures and the blank screen must be set before this frame, as it puts up the first
        // picture. Every time in the billboard tests counts from here.
        engine.runFrame(kFrame); // its first frame: 0 s
    }
    // Index of the picture on the screen, -1 for none of them.
    int shown() const {
        for (size_t i = 0; i < images.size(); ++i)
            if (board->LCD->texture == images[i])
                return int(i);
        return -1;
    }
};

} // namespace

TEST_F(BillboardFixture, ShowsEachPictureForThreeSecondsUnderTheBlankScreenForTheFirst) {
    // Each pass runs 0.5 + 1.0 + 1.5 = 3 s, so the next one begins on the frame of the change. The
    // fifth, at 12 s, expects picture 4 % 4 = 0 and so covers the wrap to the start.
    for (int change = 0; change <= 4; ++change) {
        SCOPED_TRACE(testing::Message() << "change at " << change * 3 << " s");
        EXPECT_EQ(shown(), change % 4);
        EXPECT_TRUE(blank->activeSelf());
        run(0.5f);
        EXPECT_TRUE(blank->activeSelf()) << "half a second in";
        run(1.0f);
        EXPECT_FALSE(blank->activeSelf()) << "a second and a half in";
        EXPECT_EQ(shown(), change % 4);
        run(1.5f);
    }
}

TEST_F(BillboardFixture, WaitsWhileThePauseStopsTime) {
    run(0.5f);
    engine.time().setTimeScale(0.0f);
    // Long enough to notice a clock that ignores the pause: at 20.5 s the board would be on its
    // seventh picture, index 6 % 4 = 2, instead of 0.
    run(20.0f);
    EXPECT_EQ(shown(), 0);
    EXPECT_TRUE(blank->activeSelf());
    engine.time().setTimeScale(1.0f);
    // Game time goes from 0.5 to 1.5 s here, when the blank screen is gone, and to 3 s with the
    // next run, when the second picture comes.
    run(1.0f);
    EXPECT_FALSE(blank->activeSelf());
    run(1.5f);
    EXPECT_EQ(shown(), 1) << "3 s of game time after the first picture";
}

TEST_F(SceneryFixture, PoliceLightAlternatesEveryQuarterSecond) {
    SceneObject& bar = engine.createObject("LightBar");
    auto* light = bar.addComponent<PoliceLight>();
    light->RedMesh = bar.createChild("Red").addComponent<MeshRenderer>();
    light->BlueMesh = bar.createChild("Blue").addComponent<MeshRenderer>();
    light->RedMat = makeMaterial({1, 0, 0, 1}, Material::Shading::Unlit);
    light->BlueMat = makeMaterial({0, 0, 1, 1}, Material::Shading::Unlit);
    light->OldRedMat = makeMaterial({0.3f, 0, 0, 1});
    light->OldBlueMat = makeMaterial({0, 0, 0.3f, 1});

    engine.runFrame(kFrame); // 0 s
    // Exactly one side is lit at a time, red first. The other side wears its Old material, so both
    // meshes must swap on the same frame.
    for (bool redLit : {true, false, true, false}) {
        EXPECT_EQ(light->RedMesh->material, redLit ? light->RedMat : light->OldRedMat);
        EXPECT_EQ(light->BlueMesh->material, redLit ? light->OldBlueMat : light->BlueMat);
        run(0.25f); // the light bar alternates every 0.25 s
    }
}

namespace {

struct SkidFixture : SceneryFixture {
    SceneObject& car = engine.createObject("Car");
    // The container holds the engine sound as child 0 and one skid source for each of the 4
    // wheels. The two objects below carry the skid name too but sit one level too deep and outside
    // the container, to catch a search by name alone.
    SceneObject& sounds = createVehicleSoundObjects(car, 4);
    SceneObject& deeper = sounds.createChild("Extras").createChild(kSkidSoundName);
    SceneObject& beside = car.createChild(kSkidSoundName);

    std::vector<SceneObject*> skidSources() const {
        std::vector<SceneObject*> out;
        for (size_t i = 0; i < sounds.childCount(); ++i)
            if (sounds.child(i)->name() == kSkidSoundName)
                out.push_back(sounds.child(i));
        return out;
    }
};

} // namespace

TEST_F(SkidFixture, HidesTheDirectSkidSourcesThreeSecondsAfterTheFirstFrameUpToItsCapacity) {
    struct Case {
        size_t capacity;
        int hidden;
    };
    // The length of Audio limits how many sources are taken: 6 slots still find only 4 sources,
    // and 2 slots stop after two.
    for (const Case& c : {Case{4, 4}, Case{6, 4}, Case{2, 2}}) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.capacity);
        // The pass before left sources hidden, so they are shown again before a new component
        // starts.
        for (SceneObject* s : skidSources())
            s->show();
        auto* off = car.addComponent<SkidOff>();
        off->Audio.assign(c.capacity, nullptr);
        engine.runFrame(kFrame); // its first frame
        EXPECT_EQ(off->AllAudio, &sounds);
        run(3.0f - 0.5f); // the silencing comes 3 s after the first frame
        EXPECT_EQ(off->temp, -1) << "not yet";

        run(0.5f);
        const auto sources = skidSources();
        ASSERT_EQ(sources.size(), 4u);
        // temp is the index of the last slot filled, not a count: -1 before the silencing, then 3
        // for capacities 4 and 6, and 1 for capacity 2.
        EXPECT_EQ(off->temp, c.hidden - 1);
        for (int i = 0; i < 4; ++i) {
            const bool stored = i < c.hidden;
            EXPECT_EQ(sources[size_t(i)]->activeSelf(), !stored) << "source " << i;
            EXPECT_EQ(off->Audio[size_t(i)], stored ? sources[size_t(i)] : nullptr) << "slot " << i;
        }
        EXPECT_TRUE(deeper.activeSelf()) << "not a direct child of the container";
        EXPECT_TRUE(beside.activeSelf()) << "outside the container";
        EXPECT_TRUE(sounds.child(0)->activeSelf()) << "the engine sound plays on";
        // The old component goes before the next pass adds its own, so each pass counts its 3 s
        // from the first frame of a new one.
        engine.destroy(off);
        engine.runFrame(kFrame);
    }
}

TEST_F(SceneryFixture, PoliceCarFlashesAndOffRoadTyresAreSilenced) {
    // The cars are instantiated by name below, so the content has to be registered first.
    content::assembleEngine(engine);
    content::registerAll(engine);
    struct Case {
        const char* car;
        bool lightBar;
        bool silenced; // its vehicle file says the tyres do not squeal
    };
    for (const Case& c :
         {Case{"Car10", true, false}, Case{"Car0", false, false}, Case{"Car2", false, true}}) {
        SCOPED_TRACE(c.car);
        SceneObject* car = engine.instantiate(c.car);
        ASSERT_NE(car, nullptr);
        engine.runFrame(kFrame);
        auto* light = car->getComponent<PoliceLight>();
        ASSERT_EQ(light != nullptr, c.lightBar);
        if (light) {
            ASSERT_TRUE(light->RedMesh && light->BlueMesh);
            EXPECT_EQ(light->RedMesh->material, light->RedMat);
            EXPECT_EQ(light->BlueMesh->material, light->OldBlueMat);
            // If the lit and unlit materials were one and the same, the checks for the swap would
            // pass without any flashing.
            EXPECT_NE(light->RedMat, light->OldRedMat);
            run(0.25f); // the light bar alternates every 0.25 s
            EXPECT_EQ(light->RedMesh->material, light->OldRedMat);
            EXPECT_EQ(light->BlueMesh->material, light->BlueMat);
        }
        // Both cases with and without a light bar have now run at least 3 s since the car's first
        // frame, so the silencing is due.
        run(3.0f);
        auto* off = car->getComponent<SkidOff>();
        ASSERT_EQ(off != nullptr, c.silenced);
        if (off) {
            EXPECT_EQ(off->temp, 3) << "four wheels";
            for (SceneObject* s : off->Audio)
                EXPECT_TRUE(s && !s->activeSelf());
        }
        engine.destroy(car);
        engine.runFrame(kFrame);
    }
}

TEST_F(SceneryFixture, LevelFilesPlaceBillboardsAndArrowChains) {
    // The deck is 1 m thick and centred at y = -0.5, so its top is at y = 0. It reaches from z =
    // -10 to 110, which puts all three arrows 0.3 m above it.
    auto load = content::parseLevel(R"({
      "start": {"position": [0, 1, 0]}, "idleStart": {"position": [3, 0, 0]},
      "pieces": [{"shape": "box", "pose": {"position": [0, -0.5, 50]}, "size": [20, 1, 120]}],
      "billboards": [{"name": "Ad", "pose": {"position": [15, 5, 40], "rotation": [0, -90, 0]}}],
      "arrows": [{"points": [[0, 0.3, 10], [0, 0.3, 20], [5, 0.3, 30]]}]
    })",
                                    "scenery.json");
    ASSERT_TRUE(load.level) << load.error;
    engine.addSystem<PhysicsWorld>();
    SceneObject* root = engine.instantiate(content::levelPrefab(*load.level, "Level1", "Level"));
    ASSERT_NE(root, nullptr);
    engine.runFrame(kFrame);

    auto* board = root->findChild("Scenery/Ad")->getComponent<Billboard>();
    ASSERT_NE(board, nullptr);
    ASSERT_GE(board->LCDRender.size(), 4u);
    EXPECT_EQ(board->LCD->texture, board->LCDRender[0]);
    EXPECT_TRUE(board->BlankScreen && board->BlankScreen->activeSelf());

    auto* chain = root->findChild("Scenery/Arrows")->getComponent<DrawArrow>();
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->Points.size(), 3u);
    expectNear(chain->Points[0]->forward(), Vec3(0, 0, 1), "first faces the second");
    // From (0, 0.3, 20) to (5, 0.3, 30) the step is (5, 0, 10); the flat deck leaves that
    // direction level.
    expectNear(chain->Points[1]->forward(), glm::normalize(Vec3(5, 0, 10)), "second faces the third");
    expectNear(chain->Points[1]->up(), Vec3(0, 1, 0), "lies on the flat deck");

    // An arrow chain without points is refused, and the error has to name the entry by its path so
    // that a level's author can find it.
    auto bad = content::parseLevel(R"({"start": {"position": [0, 1, 0]}, "idleStart": {"position": [0, 0, 0]},
      "pieces": [{"shape": "box", "pose": {"position": [0, 0, 0]}, "size": [1, 1, 1]}],
      "arrows": [{"points": []}]})",
                                   "bad.json");
    EXPECT_NE(bad.error.find("arrows[0].points"), std::string::npos) << bad.error;
}
