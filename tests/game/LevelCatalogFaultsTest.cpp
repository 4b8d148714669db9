/*
 * Spoils level and vehicle files and checks that the damage stays with them while the rest of the
 * game works. The fixture gives each test its own folder with a few shipped levels; tests edit
 * files there, then read the folder through the catalogue functions or start the game itself on a
 * full copy of the content. Two kinds of damage recur: text that is not valid JSON, noticed as
 * soon as a file is listed, and a well-formed track without a finish, noticed only when the level
 * is read in full.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "content/EngineAssembly.h"
#include "content/GameContent.h"
#include "content/LevelCatalog.h"
#include "content/scenes/LevelPanelScene.h"
#include "core/SavedState.h"
#include "menus/Levelselection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"

using namespace skyramp;
namespace fs = std::filesystem;

namespace {

// A level folder holding copies of the shipped levels 1 to 3, with some files spoiled.
class SpoiledLevelFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
        // pointer to a literal. Each test gets a folder of its own, and tests running side by side
        // do not meet.
        char tmpl[] = "/tmp/skyramp-levels-XXXXXX";
        dir = mkdtemp(tmpl);
        const fs::path shipped = fs::path(SKYRAMP_SOURCE_DIR) / "content/levels";
        for (const char* name : {"level1.json", "level2.json", "level3.json", "freemode.json"})
            fs::copy_file(shipped / name, dir / name);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Replaces the first `from` in a file with `to`.
    void spoil(const char* file, const std::string& from, const std::string& to) {
        // The whole file is in memory before the output stream below empties it. If the searched
        // text is missing, the assertion leaves this function with the file unchanged.
        std::ifstream in(dir / file);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(dir / file) << text;
    }
    fs::path dir;
};

} // namespace

TEST_F(SpoiledLevelFolder, OneBadFileMakesOnlyItsLevelUnavailable) {
    // 1e400 is beyond the range of a double (about 1.8e308), so the parser refuses the whole file
    // although the text looks like a number.
    spoil("level2.json", "\"timeLimit\"", "\"wind\": 1e400, \"timeLimit\"");
    // Still valid JSON, so the failure comes from the later check of the level's triggers and not
    // from the parser.
    spoil("level3.json", "{\"type\": \"finish\"}", "{\"type\": \"straight\"}"); // the track's finish
    // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647.
    std::ofstream(dir / "level99999999999.json") << "{}";

    content::LevelCatalog catalog = content::loadLevelCatalog(dir.string());
    ASSERT_TRUE(catalog.level(1)) << "the rest of the game is there";
    EXPECT_TRUE(catalog.freeRoam);
    EXPECT_FALSE(catalog.level(2));
    EXPECT_FALSE(catalog.level(3));
    // Levels 2 and 3 are listed under their numbers. The file with the huge number has no usable
    // number to be listed under, so it appears only among the errors, which makes three of those.
    ASSERT_EQ(catalog.unavailable.size(), 2u);
    EXPECT_NE(catalog.unavailable.at(2).find("level2.json: not valid JSON"), std::string::npos)
        << catalog.unavailable.at(2);
    EXPECT_NE(catalog.unavailable.at(3).find("level3.json: triggers: a career level needs a \"Finish\""),
              std::string::npos)
        << catalog.unavailable.at(3);
    ASSERT_EQ(catalog.errors.size(), 3u);
    EXPECT_NE(catalog.errors[2].find("level99999999999.json: the level number is too large"),
              std::string::npos)
        << catalog.errors[2];
}

// Listed, the catalogue reads only labels: a file that is not JSON is unavailable at once, a
// track without a finish only when its level is asked for; a good level reads as in full.
TEST_F(SpoiledLevelFolder, AListedCatalogueReadsALevelInFullOnlyWhenAskedFor) {
    spoil("level2.json", "\"timeLimit\"", "\"wind\": 1e400, \"timeLimit\"");
    spoil("level3.json", "{\"type\": \"finish\"}", "{\"type\": \"straight\"}");
    const content::LevelCatalog full = content::loadLevelCatalog(dir.string());
    const content::LevelCatalog listed = content::listLevelCatalog(dir.string());
    // The checks down to the first call of level() must come before it, because asking for a level
    // changes what the listed catalogue holds.
    EXPECT_TRUE(listed.career.empty()) << "nothing read in full yet";
    EXPECT_EQ(listed.highestLevel(), 3);
    EXPECT_TRUE(listed.offers(1));
    EXPECT_FALSE(listed.offers(2)) << "not JSON: locked in the grid at once";
    EXPECT_TRUE(listed.offers(3)) << "its label reads";
    EXPECT_EQ(listed.label(1), full.level(1)->label);
    EXPECT_EQ(listed.unavailable.count(2), 1u);

    // Asking reads the file in full, finds no finish and gives null. From then on level 3 counts
    // as unavailable, so offers(3) turns from true to false.
    EXPECT_EQ(listed.level(3), nullptr);
    EXPECT_FALSE(listed.offers(3));
    ASSERT_EQ(listed.unavailable.count(3), 1u);
    // Both ways of reading must end in the same message, whichever found the fault.
    EXPECT_EQ(listed.unavailable.at(3), full.unavailable.at(3));
    const content::LevelFile* one = listed.level(1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->drivingLine, full.level(1)->drivingLine);
    EXPECT_EQ(one->pieces.size(), full.level(1)->pieces.size());
    // The same pointer, not just an equal level: the first reading is kept and handed out again.
    EXPECT_EQ(listed.level(1), one) << "read once";
    // Only level 1 is held; the failed reading of level 3 left no entry behind.
    EXPECT_EQ(listed.career.size(), 1u);
}

// A start builds the one level it plays.
TEST(GameLevels, TheDrivingSceneReadsOnlyItsOwnLevelInFull) {
    Engine engine;
    engine.log().echoToStderr(false);
    content::assembleEngine(engine);
    content::registerAll(engine);
    // Saved before the scene loads, since this is how the scene learns which level to build.
    saved::set(keys::Level, 4);
    engine.loadScene("GameplayPanel");
    engine.runFrame(1.0f / 60);
    const content::LevelCatalog& levels = content::gameLevels();
    // career holds only levels read in full, so a single entry under 4 shows that no other was
    // read. highestLevel() still counts the levels that are merely listed.
    ASSERT_EQ(levels.career.size(), 1u);
    EXPECT_EQ(levels.career.begin()->first, 4);
    EXPECT_GE(levels.highestLevel(), 20);
    EXPECT_NE(engine.findWithTag("Level"), nullptr) << "its track is there";
}

TEST_F(SpoiledLevelFolder, TheGridLocksAnUnavailableLevelWithAMessage) {
    spoil("level2.json", "\"timeLimit\"", "\"wind\": 1e400, \"timeLimit\"");
    content::LevelCatalog catalog = content::loadLevelCatalog(dir.string());

    Engine engine;
    engine.log().echoToStderr(false);
    content::assembleEngine(engine);
    content::registerAll(engine);
    engine.loadScene("LevelPanel");
    engine.runFrame(1.0f / 60);
    Levelselection* ls = Levelselection::instance;
    ASSERT_NE(ls, nullptr);
    ASSERT_GE(ls->totallevels.size(), 3u);
    // The grid was built from the game's own content, where level 2 is sound; this lays the
    // spoiled folder's catalogue over it.
    content::markUnavailableLevels(ls->totallevels, catalog);
    engine.runFrame(1.0f / 60);

    EXPECT_TRUE(ls->totallevels[0]->interactable);
    EXPECT_EQ(ls->totallevels[0]->gameObject().findChild("Unavailable"), nullptr);
    // The tiles count from 0, so index 1 is level 2.
    Button& broken = *ls->totallevels[1];
    EXPECT_FALSE(broken.interactable) << "its tile takes no taps";
    SceneObject* cover = broken.gameObject().findChild("Unavailable");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeSelf()) << "shown with the grid";
    auto* text = cover->getComponentInChildren<UiText>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "UNAVAILABLE");
    // Levels 4 and up are missing from this folder, so they are unavailable as well.
    EXPECT_FALSE(ls->totallevels[3]->interactable);
}

namespace {
// Runs the game as a separate process with its output dropped. Gives its exit code, or -1 if the
// shell did not exit normally, so a comparison with 0 fails in either case.
int runGame(const std::string& args) {
    int status = std::system((std::string(SKYRAMP_EXE) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
// A file that cannot be opened reads as an empty string, so a missing log fails the searches made
// in it.
std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}
} // namespace

TEST_F(SpoiledLevelFolder, TheGameStartsAndPlaysWithABrokenLevelFileInItsContent) {
    // A content folder like the game's own, with level 2 spoiled and a file of an absurd number.
    const fs::path content = dir / "content";
    // fs::copy makes the last folder of its target but not the parents, so content has to exist
    // first.
    fs::create_directories(content);
    fs::copy(fs::path(SKYRAMP_SOURCE_DIR) / "content/levels", content / "levels");
    fs::copy(fs::path(SKYRAMP_SOURCE_DIR) / "content/vehicles", content / "vehicles");
    std::string text = readAll(content / "levels/level2.json");
    // Placed right after the first brace, the bad number becomes the first field and the trailing
    // comma joins it to the rest.
    text.insert(text.find('{') + 1, "\"wind\": 1e400, ");
    std::ofstream(content / "levels/level2.json") << text;
    std::ofstream(content / "levels/level99999999999.json") << "{}";

    // Data and log also go inside the fixture's folder, so they are removed with it and do not
    // touch the player's own.
    const std::string game = std::string("--headless --content ") + content.string() + " --data-dir " +
                             (dir / "data").string() + " --log " + (dir / "log.txt").string();
    for (const char* scene : {"LevelPanel", "MainMenuPanel"})
        EXPECT_EQ(runGame(game + " --scene " + scene + " --frames 3"), 0) << scene;
    // Level 1 is sound, so it must be playable beside the two bad files.
    EXPECT_EQ(runGame(game + " --scene GameplayPanel --set Level=1 --autopilot --seconds 3"), 0);
    const std::string log = readAll(dir / "log.txt");
    EXPECT_NE(log.find("level2.json: not valid JSON"), std::string::npos) << log;
    EXPECT_NE(log.find("level99999999999.json: the level number is too large"), std::string::npos) << log;
}

TEST_F(SpoiledLevelFolder, ABrokenLevelOrVehicleIsSkippedWithAMessageNeverEntered) {
    const fs::path content = dir / "content";
    fs::create_directories(content);
    fs::copy(fs::path(SKYRAMP_SOURCE_DIR) / "content/levels", content / "levels");
    fs::copy(fs::path(SKYRAMP_SOURCE_DIR) / "content/vehicles", content / "vehicles");
    // The text stops after a colon here and inside an array below, so neither file parses.
    std::ofstream(content / "levels/level2.json") << "{ \"label\": ";
    std::ofstream(content / "vehicles/Car3.json") << "[1, 2";
    // Level 1's NEXT leads to level 2; a saved car 3 is what the garage chose.
    const std::string game = std::string("--headless --content ") + content.string() + " --data-dir " +
                             (dir / "data").string() + " --log " + (dir / "log.txt").string() +
                             " --scene GameplayPanel --set Level=2 --set Vehicle=3 --autopilot --seconds 12";
    // Not runGame, which drops the output: the keys printed here go to a file to be checked below.
    const int status = std::system((std::string(SKYRAMP_EXE) + " " + game + " --print-keys >" +
                                    (dir / "keys.json").string() + " 2>/dev/null")
                                       .c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string log = readAll(dir / "log.txt");
    EXPECT_NE(log.find("Level 2 cannot be played (" + (content / "levels/level2.json").string() +
                       ": not valid JSON"),
              std::string::npos)
        << log;
    // The start asks for level 2, which does not parse, so the game moves on to 3, the next one
    // that reads.
    EXPECT_NE(log.find("level 3 instead"), std::string::npos) << log;
    EXPECT_NE(log.find("Vehicle Car3 did not load: Car0 stands in for it"), std::string::npos) << log;
    const std::string keys = readAll(dir / "keys.json");
    // The saved level has moved from 2 to 3 as well, so the stored state names the level really
    // being played.
    EXPECT_NE(keys.find(R"("Level":{"type":"int","value":3})"), std::string::npos) << keys;
}
