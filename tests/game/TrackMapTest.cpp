/*
 * Checks the small map on the HUD against the car in a running level: that a line is drawn, that
 * the dot follows the car, and when the map is hidden. start() loads the level, waits out the
 * countdown and fetches the map again, because a reload builds a new HUD. The settings switch and
 * free roam both act through saved values.
 */
#include <gtest/gtest.h>

#include "core/SavedState.h"
#include "driving/TrackMap.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTestHooks.h"
#include "platform/vehicle/DriverInput.h"
#include "tests/game/DrivingSceneFixture.h"

using namespace skyramp;

namespace {

struct TrackMapFixture : skyramp::testing::DrivingSceneFixture {
    TrackMap* map = nullptr;
    void start(int level) {
        loadLevel(level);
        run(8.0f); // the countdown
        SceneObject* hud = engine.find("HudCanvas");
        ASSERT_NE(hud, nullptr);
        map = hud->getComponent<TrackMap>();
        ASSERT_NE(map, nullptr);
    }
    // Pixels are stored as four bytes with alpha last, so starting at 3 and stepping by 4 visits
    // the alpha values only; any ink above 0 counts.
    int inkedPixels() const {
        const Image& image = *map->picture->sprite;
        int n = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4)
            n += image.rgba[i] > 0 ? 1 : 0;
        return n;
    }
};

} // namespace

// The HUD's map shows the level's line from above with the car's dot on it, following the car.
TEST_F(TrackMapFixture, ShowsTheLineAndTheCarWhereItIs) {
    start(3);
    ASSERT_TRUE(map->shown()) << "on by default";
    ASSERT_NE(map->picture->sprite, nullptr);
    EXPECT_GT(inkedPixels(), 300) << "the line is drawn";
    const glm::vec2 before = map->carDot->anchoredPosition;
    // The dot is compared with the map's own projection of the car's position, so the check holds
    // for any map scale.
    EXPECT_NEAR(glm::distance(before, map->onMap(car->position())), 0.0f, 0.01f);
    EXPECT_GE(before.x, 0.0f);
    EXPECT_LE(before.x, map->size.x);
    engine.system<VehicleInputSystem>()->raw.gasButton = true;
    run(4.0f);
    const glm::vec2 after = map->carDot->anchoredPosition;
    EXPECT_NEAR(glm::distance(after, map->onMap(car->position())), 0.0f, 0.01f);
    EXPECT_GT(glm::distance(before, after), 3.0f) << "the dot moved with the car";
}

// The settings' MAP switch hides it and saves the choice, which the next run keeps.
TEST_F(TrackMapFixture, TheSettingsSwitchHidesItAndTheChoiceIsKept) {
    start(1);
    ASSERT_TRUE(map->shown());
    UiTestHooks hooks(engine);
    gm->settingbtnfun();
    ASSERT_TRUE(hooks.press("settingpanel/Content/Card/TrackMapToggle").ok);
    EXPECT_EQ(saved::get(keys::TrackMap), 0);
    EXPECT_FALSE(map->shown());
    gm->settingbtnofffun();
    // The reload reads the saved 0 back, which is what carries the choice over.
    start(1);
    EXPECT_FALSE(map->shown()) << "the next run starts without it";
    gm->settingbtnfun();
    ASSERT_TRUE(hooks.press("settingpanel/Content/Card/TrackMapToggle").ok);
    EXPECT_EQ(saved::get(keys::TrackMap), 1);
    EXPECT_TRUE(map->shown());
}

TEST_F(TrackMapFixture, FreeRoamHasNoMap) {
    // Must be set before the level loads, and is put back at the end so the mode does not stay in
    // the saved state.
    saved::set(keys::FreeMode, 1);
    start(1);
    EXPECT_FALSE(map->shown());
    saved::set(keys::FreeMode, 0);
}
