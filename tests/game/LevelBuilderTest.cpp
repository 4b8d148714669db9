/*
 * Checks that a level described in JSON becomes a scene whose collision surfaces match its stated
 * geometry and whose volumes and finishes come out as written. Both tests take the same path:
 * parseLevel reads the text, levelPrefab turns the result into a prefab, and the engine
 * instantiates it with a PhysicsWorld already added. The first then probes with rays and tags, the
 * second reads the materials.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/builders/LevelBuilder.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PrimitiveColliders.h"
#include "platform/render/MeshRenderer.h"

using namespace skyramp;
using namespace skyramp::content;

namespace {
// The sizes are chosen for easy sums. The deck is centred at y -0.5 and 1 thick, so its top lies
// at 0, and it runs from z -10 to 50. The ramp rises 4 over z 50 to 70, and the road covers z 80
// to 120. The deck alone has a mirror value, which leaves the ramp as the plain case.
const char* kLevel = R"({
  "timeLimit": 60,
  "start": {"position": [0, 1, 0]}, "idleStart": {"position": [3, 0, 0]},
  "pieces": [
    {"shape": "box", "name": "Deck", "pose": {"position": [0, -0.5, 20]}, "size": [10, 1, 60],
     "mirror": 0.6},
    {"shape": "ramp", "name": "Ramp", "pose": {"position": [0, 0, 60]}, "size": [10, 4, 20]},
    {"shape": "road", "name": "Road", "path": [[0, 0, 80], [0, 0, 120]], "width": 10}
  ],
  "triggers": [{"tag": "Finish", "pose": {"position": [0, 1, 110]}, "size": [10, 3, 2]}],
  "props": [{"tag": "Star", "pose": {"position": [0, 1, 10]}}],
  "failZones": [{"pose": {"position": [0, -40, 0]}, "size": [500, 10, 500]}]
})";
} // namespace

TEST(LevelBuilder, TheCarDrivesOnWhatIsDrawnAndVolumesAreTaggedTriggers) {
    auto load = parseLevel(kLevel, "test.json");
    ASSERT_TRUE(load.level) << load.error;
    Engine e;
    e.log().echoToStderr(false);
    auto& world = e.addSystem<PhysicsWorld>();
    SceneObject* root = e.instantiate(levelPrefab(*load.level, "Level1", "Level"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(e.findWithTag("Level"), root);
    e.runFrame(0.05f);

    struct Probe {
        float z;
        float surfaceY;
    };
    // One ray per piece, cast straight down from y 20. At z 60 it meets the ramp halfway along, so
    // the surface is 4 / 2 = 2 high; the deck and the road are expected at 0.
    for (const Probe& p : {Probe{20, 0.0f}, Probe{60, 2.0f}, Probe{100, 0.0f}}) {
        auto hit = world.raycast({0, 20, p.z}, {0, -1, 0});
        ASSERT_TRUE(hit) << p.z;
        EXPECT_NEAR(hit->point.y, p.surfaceY, 0.35f) << "surface at z=" << p.z; // roads are slabs 0.3 thick
    }
    SceneObject* finish = e.findWithTag("Finish");
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->getComponent<BoxCollider>()->isTrigger());
    EXPECT_EQ(finish->getComponent<MeshRenderer>(), nullptr) << "trigger volumes are invisible";
    SceneObject* star = e.findWithTag("Star");
    ASSERT_NE(star, nullptr);
    EXPECT_TRUE(star->getComponent<BoxCollider>()->isTrigger());
    EXPECT_FALSE(star->getComponentsInChildren<MeshRenderer>().empty());
    EXPECT_FALSE(world.raycast({0, 5, 10}, {0, -1, 0}, 3.0f).has_value() &&
                 world.raycast({0, 5, 10}, {0, -1, 0}, 3.0f)->object == star)
        << "ray casts skip trigger props";
}

TEST(LevelBuilder, APieceWithAMirrorFinishDrawsWithIt) {
    auto load = parseLevel(kLevel, "test.json");
    ASSERT_TRUE(load.level) << load.error;
    Engine e;
    e.log().echoToStderr(false);
    e.addSystem<PhysicsWorld>();
    SceneObject* root = e.instantiate(levelPrefab(*load.level, "Level1", "Level"));
    ASSERT_NE(root, nullptr);
    for (const char* name : {"Deck", "Ramp"}) {
        SceneObject* piece = root->findDescendant(name);
        ASSERT_NE(piece, nullptr) << name;
        float shine = 0.0f;
        // Takes the strongest mirror among the piece's renderers, so the deck passes if one of
        // them carries 0.6 and none exceeds it, while a positive value anywhere on the ramp fails.
        for (MeshRenderer* look : piece->getComponentsInChildren<MeshRenderer>(true))
            shine = std::max(shine, look->material->mirror);
        EXPECT_FLOAT_EQ(shine, std::string(name) == "Deck" ? 0.6f : 0.0f) << name;
    }
}
