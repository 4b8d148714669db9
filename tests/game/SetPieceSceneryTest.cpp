/*
 * Loads three levels in four locations each, twelve cases in all, and checks that the buildings
 * made for a set piece reach the right height. The expected height comes from the level file's
 * scenery zone, the measured one from the meshes under the scenery object the loaded level shows.
 * The location must be saved before the level is loaded, and one frame runs before anything is
 * measured.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/LevelCatalog.h"
#include "content/builders/Scenery.h"
#include "core/SavedState.h"
#include "driving/GamePlayManager.h"
#include "game/DrivingSceneFixture.h"
#include "platform/render/MeshRenderer.h"

using namespace skyramp;

namespace {

struct SceneryCase {
    int level;
    const char* kind;
    int location;
};

class SetPieceScenery : public skyramp::testing::DrivingSceneFixture,
                        public ::testing::WithParamInterface<SceneryCase> {};

// The highest point of the location set's buildings that the track asked for.
float zoneBuildingTop(SceneObject& set) {
    // With no zoneWall mesh this very low start value is returned, so a location that builds
    // nothing fails the height checks instead of passing unnoticed.
    float top = -1e9f;
    for (MeshRenderer* r : set.getComponentsInChildren<MeshRenderer>(true)) {
        const std::string& name = r->gameObject().name();
        if (name.rfind("zoneWall", 0) != 0)
            continue;
        const Bounds& b = r->mesh->bounds();
        // The w of 1 brings in the object's translation, so y is a world height that can be
        // compared with the zone's path.
        top = std::max(top, glm::vec3(r->gameObject().localToWorld() * glm::vec4(b.max, 1.0f)).y);
    }
    return top;
}

// A street level has houses along its street, the rooftop level buildings under its road and the
// tower level a tower inside its spiral, in every location.
TEST_P(SetPieceScenery, TheLocationBuildsWhatTheSetPieceNeeds) {
    const SceneryCase c = GetParam();
    const content::LevelFile* level = content::gameLevels().level(c.level);
    ASSERT_NE(level, nullptr);
    const auto zone = std::find_if(level->sceneryZones.begin(), level->sceneryZones.end(),
                                   [&](const content::SceneryZone& z) { return z.kind == c.kind; });
    ASSERT_NE(zone, level->sceneryZones.end());
    saved::set(keys::LocationMode, c.location);
    ASSERT_NE(loadLevel(c.level), nullptr);
    engine.runFrame(1.0f / 60);
    auto* scenery = gm->Level->getComponent<content::LocationScenery>();
    ASSERT_NE(scenery, nullptr);
    SceneObject* set = gm->Level->findChild("Scenery" + std::to_string(int(scenery->shown())));
    ASSERT_NE(set, nullptr);
    const float road = zone->path.front().y;
    const float top = zoneBuildingTop(*set);
    // With the road at 20, rooftops must top out between 18.5 and 20.5, while street houses must
    // pass 25. The tower is measured from the zone's own top instead, because its road climbs.
    if (std::string(c.kind) == "rooftops")
        EXPECT_NEAR(top, road - 0.5f, 1.0f) << "the road runs on the roofs";
    else if (std::string(c.kind) == "tower")
        EXPECT_GT(top, zone->top + 10.0f) << "the tower rises past the spiral";
    else
        EXPECT_GT(top, road + 5.0f) << "houses rise above the street";
}

std::vector<SceneryCase> everyLocation() {
    std::vector<SceneryCase> cases;
    for (int location = 0; location < 4; ++location)
        for (SceneryCase c :
             {SceneryCase{9, "street", 0}, SceneryCase{17, "rooftops", 0}, SceneryCase{6, "tower", 0}}) {
            // The loop variable is a copy, so the 0 written in each listed case is just a
            // placeholder for the location set here.
            c.location = location;
            cases.push_back(c);
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(StreetRoofsTower, SetPieceScenery, ::testing::ValuesIn(everyLocation()),
                         [](const ::testing::TestParamInfo<SceneryCase>& info) {
                             // Gives names such as streetLevel9Location0. GoogleTest needs them
                             // unique and made of letters and digits, so a new kind must keep to
                             // that.
                             return std::string(info.param.kind) + "Level" +
                                    std::to_string(info.param.level) + "Location" +
                                    std::to_string(info.param.location);
                         });

} // namespace
