/*
 * Presses F5 during a drive and checks what becomes of the level and the run. One fixture points
 * the content directory at a private copy of the level and vehicle files and turns the designer
 * keys on, so a test can edit or damage level1.json and reload it; a bare fixture without those
 * keys stands for a player. Each drive runs on autopilot for 9 s first, so that a restart shows in
 * the car's position or in GamePlayManager::instance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <functional>

#include "content/LevelCatalog.h"
#include "content/scenes/gameplay/LevelReloadKey.h"
#include "game/DrivingSceneFixture.h"
#include "platform/files/DataFiles.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UiText.h"
#include "platform/vehicle/DriverInput.h"

using namespace skyramp;
namespace fs = std::filesystem;

namespace {

// A copy of the game's level and vehicle files that the test edits, as a designer would.
struct EditedContent : skyramp::testing::DrivingSceneFixture {
    // The process id keeps test processes that run at the same time out of each other's copies.
    fs::path dir = fs::temp_directory_path() / ("skyramp-reload-" + std::to_string(::getpid()));
    // Read while the members are initialised, before the constructor body changes the content
    // directory; the destructor needs the old value.
    fs::path original = files::contentDir();
    EditedContent() {
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* sub : {"levels", "vehicles"})
            fs::copy(fs::path(SKYRAMP_SOURCE_DIR) / "content" / sub, dir / sub, fs::copy_options::recursive);
        // The directory is switched before the reload, so that the catalog is filled from the
        // copy.
        files::setContentDir(dir);
        content::reloadGameLevels(engine);
        content::enableDesignerKeys(engine); // as `--dev` does
    }
    ~EditedContent() override {
        // The content directory and the catalog are reached without an engine and outlive this
        // fixture. Both go back to the original files before the copy is deleted, or a later test
        // in the process would see edited levels.
        files::setContentDir(original);
        content::reloadGameLevels(engine);
        fs::remove_all(dir);
    }
    // Replaces the first match of from. A failed ASSERT here leaves this helper but not the test
    // that called it.
    void moveLevelOneStart(const std::string& from, const std::string& to) {
        const fs::path file = dir / "levels" / "level1.json";
        std::ifstream in(file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        in.close();
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, from.size(), to);
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before F5 is pressed.
        std::ofstream(file) << text;
    }
    // One frame runs with the key down and one with it up, so that the next call is a new press.
    void pressF5() {
        auto* input = engine.system<InputSystem>();
        ASSERT_NE(input, nullptr);
        input->keyDown(Key::F5);
        engine.runFrame(1.0f / 60);
        input->keyUp(Key::F5);
        engine.runFrame(1.0f / 60);
    }
};

} // namespace

TEST_F(EditedContent, F5ReloadsTheLevelFromItsFileAndRestartsTheRun) {
    engine.system<VehicleInputSystem>()->autopilot = true;
    ASSERT_NE(loadLevel(1), nullptr);
    run(9.0f); // the countdown is over and the car is under way
    EXPECT_GT(car->position().z, 8.5f);
    EXPECT_NEAR(car->position().x, 0.0f, 1.0f);

    moveLevelOneStart(R"("start": [0, 100, 0])", R"("start": [40, 100, 0])");
    pressF5();
    // The reload starts a new run, so the manager and the car held from before F5 are fetched
    // again before use.
    gm = GamePlayManager::instance;
    ASSERT_NE(gm, nullptr);
    car = gm->Loader;
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(car->position().x, 40.0f, 1.0f) << "the new start from the edited file";
    EXPECT_NEAR(car->position().z, 8.0f, 1.0f) << "and the run starts over";
    EXPECT_FALSE(gm->istart) << "in its countdown";
    EXPECT_EQ(content::gameLevels().level(1)->start.position.x, 40.0f);
}

TEST_F(EditedContent, F5OnAGoneOrBrokenLevelFileKeepsTheRunAndSaysWhy) {
    const fs::path file = dir / "levels" / "level1.json";
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* says;
    };
    const Case cases[] = {
        {"deleted", [&] { fs::remove(file); }, "cannot be read"},
        {"broken", [&] { std::ofstream(file) << "{ \"label\": "; }, "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.system<VehicleInputSystem>()->autopilot = true;
        ASSERT_NE(loadLevel(1), nullptr);
        run(9.0f);
        GamePlayManager* driving = GamePlayManager::instance;
        const float before = car->position().z;
        c.damage();
        // Without this, the second case could pass on a message that the first one logged.
        engine.log().clear();
        pressF5();
        EXPECT_EQ(GamePlayManager::instance, driving) << "the run was restarted";
        run(0.5f);
        EXPECT_GT(car->position().z, before + 2.0f) << "the car drives on";
        EXPECT_TRUE(engine.log().contains("Level 1 not reloaded: " + file.string() + ": " + c.says));
        EXPECT_FALSE(engine.log().contains("Level 1 reloaded"));
        SceneObject* shown = engine.find(content::LevelReloadKey::kProblemName);
        ASSERT_NE(shown, nullptr) << "nothing on screen says why";
        UiText* text = shown->getComponentInChildren<UiText>();
        ASSERT_NE(text, nullptr);
        EXPECT_NE(text->text.find("Level 1 not reloaded"), std::string::npos) << text->text;
        ASSERT_NE(content::gameLevels().level(1), nullptr) << "a restart still has the level";
        // Puts the whole file back, so that the next case loads a good level before it does its
        // own damage.
        fs::copy_file(fs::path(SKYRAMP_SOURCE_DIR) / "content/levels/level1.json", file,
                      fs::copy_options::overwrite_existing);
    }
}

namespace {
struct PlayersGame : skyramp::testing::DrivingSceneFixture {};
} // namespace

// A player's F5 does nothing: the run goes on where it is.
TEST_F(PlayersGame, F5DoesNothingUnlessTheGameRunsForDesigners) {
    PlayersGame& world = *this;
    world.engine.system<VehicleInputSystem>()->autopilot = true;
    ASSERT_NE(world.loadLevel(1), nullptr);
    world.run(9.0f);
    GamePlayManager* before = GamePlayManager::instance;
    const float z = world.car->position().z;
    auto* input = world.engine.system<InputSystem>();
    input->keyDown(Key::F5);
    world.engine.runFrame(1.0f / 60);
    input->keyUp(Key::F5);
    world.run(0.5f);
    EXPECT_EQ(GamePlayManager::instance, before) << "the same run";
    EXPECT_GT(world.car->position().z, z) << "still under way";
    // The word matches both the success message and the "not reloaded" one, so the key must not
    // even have tried.
    for (const auto& line : world.engine.log().lines())
        EXPECT_EQ(line.text.find("reloaded"), std::string::npos) << line.text;
}
