/*
 * Checks that state reached through free functions, such as files::contentDir and
 * textures::surface, belongs to an engine and not to the process. These calls name no engine: they
 * answer for the one created last, so each test changes something under one engine, creates
 * another and asks again. The order in which the engines are created is therefore part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/LevelCatalog.h"
#include "platform/engine/Engine.h"
#include "platform/files/DataFiles.h"
#include "platform/render/TextureFiles.h"
#include "services/ads/RewardScreens.h"

using namespace skyramp;
namespace fs = std::filesystem;

// What one engine keeps (its content folder, its levels, its surface textures, its reward
// screens) is its own: another engine in the same process, alive beside it or made after it,
// starts from the installed game.

TEST(EngineState, AnotherEngineKeepsTheInstalledContentFolderAndItsLevels) {
    // Read before an engine exists, which gives the installed folder that the later checks compare
    // against.
    const fs::path installed = files::contentDir();
    const fs::path empty = fs::temp_directory_path() / "skyramp-engine-state-empty";
    fs::create_directories(empty);
    {
        Engine first;
        first.log().echoToStderr(false);
        // Applies to `first`, the engine alive at this point; creating `beside` or `after` brings
        // the installed folder back into view.
        files::setContentDir(empty);
        EXPECT_EQ(files::contentDir(), empty);
        EXPECT_EQ(content::reloadGameLevels(first).highestLevel(), 0) << "no levels in an empty folder";
        {
            Engine beside;
            EXPECT_EQ(files::contentDir(), installed);
            EXPECT_GT(content::gameLevels().highestLevel(), 0);
        }
        Engine after;
        EXPECT_EQ(files::contentDir(), installed);
        EXPECT_GT(content::gameLevels().highestLevel(), 0);
    }
    EXPECT_EQ(files::contentDir(), installed) << "without an engine: the installed folder";
    fs::remove_all(empty);
}

TEST(EngineState, SurfaceTexturesAndWhetherTheirPixelsAreReadBelongToOneEngine) {
    Engine headless;
    // Has to come before the first request for "asphalt": a surface is made once in its engine,
    // and the next check expects this one not to read its file.
    textures::setPixelsNeeded(false);
    auto sizeOnly = textures::surface("asphalt");
    ASSERT_TRUE(sizeOnly);
    EXPECT_FALSE(textures::readsFromFile(*sizeOnly));
    EXPECT_EQ(textures::surface("asphalt"), sizeOnly) << "made once in its engine";

    Engine drawing;
    auto drawn = textures::surface("asphalt");
    ASSERT_TRUE(drawn);
    EXPECT_NE(drawn, sizeOnly);
    EXPECT_TRUE(textures::readsFromFile(*drawn)) << "the other engine's headless setting does not reach it";
}

TEST(EngineState, AScreenRegisteredInOneEngineIsNotAliveInAnother) {
    Engine first;
    SceneObject& menu = first.createObject("MainMenu");
    SceneObject& panel = first.createObject("RewardPanel");
    struct Controller : Component {};
    Controller* controller = menu.addComponent<Controller>();
    reward_screens::add(RewardScreen::MainMenu, *controller, [&] { return RewardPanels{&panel}; });
    ASSERT_TRUE(reward_screens::alive(RewardScreen::MainMenu));
    EXPECT_EQ(reward_screens::alive(RewardScreen::MainMenu)->success, &panel);

    // `first` is still alive here with its screen registered, so the empty answer comes from the
    // change of engine and not from a destroyed controller.
    Engine second;
    EXPECT_FALSE(reward_screens::alive(RewardScreen::MainMenu));
}
