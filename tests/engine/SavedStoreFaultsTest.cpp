#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/SavedKeys.h"
#include "core/SavedState.h"
#include "engine/FaultyDisk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/InstallInterface.h"
#include "platform/ui/SaveNotice.h"
#include "platform/ui/UiText.h"

using namespace skyramp;
using skyramp::testing::DiskFault;
using skyramp::testing::DiskFaultScope;
namespace fs = std::filesystem;

namespace {

// A data directory holding a healthy save with some progress in it.
class SaveWithProgress : public ::testing::Test {
protected:
    void SetUp() override {
        skyramp::testing::installFaultyDisk();
        char tmpl[] = "/tmp/skyramp-faults-XXXXXX";
        dir = mkdtemp(tmpl);
        log.echoToStderr(false);
        auto s = KeyValueStore::open(dir, log).store;
        ASSERT_TRUE(s);
        s->setInt("TotalEarning", 4200);
        s->setInt("unlockedlevel", 6);
        s->setString("avatarname", "Ana");
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path db() const { return dir / "save.db"; }
    // Files next to save.db that say it was moved aside.
    int damagedCopies() const {
        int n = 0;
        for (auto& entry : fs::directory_iterator(dir))
            n += entry.path().filename().string().find(".damaged-") != std::string::npos;
        return n;
    }
    void expectProgressKept() {
        Log fresh;
        fresh.echoToStderr(false);
        auto s = KeyValueStore::open(dir, fresh).store;
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getInt("TotalEarning"), 4200);
        EXPECT_EQ(s->getInt("unlockedlevel"), 6);
        EXPECT_EQ(s->getString("avatarname"), "Ana");
        EXPECT_EQ(damagedCopies(), 0);
    }
    // Runs raw SQL on save.db from a second connection, as another program would.
    sqlite3* otherProgram() {
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open(db().c_str(), &raw), SQLITE_OK);
        return raw;
    }
    void sql(sqlite3* raw, const char* text) {
        char* msg = nullptr;
        EXPECT_EQ(sqlite3_exec(raw, text, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "") << "\n"
                                                                              << text;
        sqlite3_free(msg);
    }

    fs::path dir;
    Log log;
};

} // namespace

TEST_F(SaveWithProgress, ASaveLockedByAnotherProgramIsLeftAloneAndOpenFailsClearly) {
    struct Case {
        const char* name;
        const char* lockSql;
    };
    for (const Case& c :
         {Case{"rollback journal, exclusive transaction", "PRAGMA journal_mode=DELETE; BEGIN "
                                                          "EXCLUSIVE; SELECT count(*) FROM store;"},
          Case{"WAL, exclusive locking mode",
               "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM store;"}}) {
        SCOPED_TRACE(c.name);
        sqlite3* other = otherProgram();
        sql(other, c.lockSql);
        auto started = std::chrono::steady_clock::now();
        auto r = KeyValueStore::open(dir, log);
        double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_FALSE(r.store);
        EXPECT_NE(r.error.find("is locked by another program"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("left as it is"), std::string::npos) << r.error;
        EXPECT_TRUE(r.movedAside.empty());
        EXPECT_GE(waited, 0.5 * KeyValueStore::kBusyWaitMs / 1000.0) << "a lock is waited for a while";
        EXPECT_LT(waited, 10.0) << "but not for ever";
        sql(other, "COMMIT");
        sqlite3_close(other);
        expectProgressKept();
    }
}

// Another program writing the save: the first write that finds it busy is the last one that
// waits; the rest of the run is held in memory and saved once the file is free again.
TEST_F(SaveWithProgress, AWriteBlockedByAnotherProgramIsHeldAndSavedOnceTheFileIsFree) {
    sqlite3* other = otherProgram();
    sql(other, "BEGIN IMMEDIATE; INSERT INTO store VALUES('scratch', 'int', 1);");
    auto s = KeyValueStore::open(dir, log).store;
    ASSERT_TRUE(s) << "a save that is only being written elsewhere still opens";
    EXPECT_EQ(s->getInt("TotalEarning"), 4200);
    EXPECT_FALSE(s->setInt("TotalEarning", 5000));
    EXPECT_EQ(s->saveProblem(), "the save file is locked by another program");
    EXPECT_TRUE(s->holding());
    EXPECT_TRUE(s->unsaved("TotalEarning"));
    EXPECT_FALSE(s->unsaved("unlockedlevel"));
    EXPECT_EQ(s->addInt("TotalEarning", 100), 5100) << "the run goes on in memory";
    s->deleteKey("avatarname");
    EXPECT_EQ(s->failedWrites(), 3);
    EXPECT_EQ(log.count("cannot be written"), 1u) << "the store stopped waiting after the first failure";
    EXPECT_FALSE(s->retryHeld()) << "still busy";
    sql(other, "ROLLBACK");
    sqlite3_close(other);

    EXPECT_TRUE(s->retryHeld());
    EXPECT_FALSE(s->holding());
    EXPECT_FALSE(s->unsaved("TotalEarning"));
    EXPECT_TRUE(s->saveProblem().empty());
    s.reset();
    Log fresh;
    fresh.echoToStderr(false);
    auto reopened = KeyValueStore::open(dir, fresh).store;
    EXPECT_EQ(reopened->getInt("TotalEarning"), 5100);
    EXPECT_FALSE(reopened->hasKey("avatarname"));
    EXPECT_EQ(reopened->getInt("unlockedlevel"), 6);
}

TEST_F(SaveWithProgress, AFullDiskKeepsTheSaveAndSaysDiskFull) {
    {
        DiskFaultScope full(DiskFault::Full);
        auto r = KeyValueStore::open(dir, log);
        ASSERT_TRUE(r.store) << r.error;
        EXPECT_TRUE(r.movedAside.empty());
        EXPECT_EQ(r.store->getInt("TotalEarning"), 4200) << "the progress is there to play with";
        EXPECT_FALSE(r.store->setInt("TotalEarning", 4850));
        EXPECT_EQ(r.store->getInt("TotalEarning"), 4850) << "the session keeps what it earned";
        EXPECT_EQ(r.store->saveProblem(), "disk full");
        EXPECT_TRUE(log.contains("Could not save key 'TotalEarning'"));
        EXPECT_TRUE(log.contains("disk full"));
        EXPECT_FALSE(log.contains("is damaged"));
    }
    EXPECT_GT(fs::file_size(db()), 0u);
    expectProgressKept();
}

TEST_F(SaveWithProgress, AFullDiskOnTheFirstLaunchLeavesNoEmptySave) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    DiskFaultScope full(DiskFault::Full);
    auto r = KeyValueStore::open(dir, log);
    ASSERT_TRUE(r.store) << r.error;
    EXPECT_FALSE(r.store->setInt("unlockedlevel", 1));
    EXPECT_EQ(r.store->saveProblem(), "disk full");
    EXPECT_EQ(r.store->getInt("unlockedlevel"), 1);
    EXPECT_FALSE(fs::exists(db()) && fs::file_size(db()) == 0) << "an empty save.db would hide the fault";
    EXPECT_EQ(damagedCopies(), 0);
}

TEST_F(SaveWithProgress, AReadOnlySaveOpensWithItsProgressAndRefusesWrites) {
    DiskFaultScope readOnly(DiskFault::ReadOnly);
    auto r = KeyValueStore::open(dir, log);
    ASSERT_TRUE(r.store) << r.error;
    EXPECT_TRUE(r.movedAside.empty());
    EXPECT_EQ(r.store->getInt("TotalEarning"), 4200);
    EXPECT_FALSE(r.store->setInt("Level", 2));
    EXPECT_EQ(r.store->saveProblem(), "the save file is read-only");
    EXPECT_EQ(damagedCopies(), 0);
}

TEST_F(SaveWithProgress, UnusableRowsAreSetAsideAndTheRestLoads) {
    // A save edited by hand: the table without its constraints, rows the game cannot use.
    sqlite3* other = otherProgram();
    sql(other, "CREATE TABLE loose(key TEXT PRIMARY KEY, kind TEXT, value);"
               "INSERT INTO loose SELECT * FROM store; DROP TABLE store; ALTER TABLE loose RENAME TO store;"
               "INSERT INTO store VALUES(NULL, 'int', 5);"
               "INSERT INTO store VALUES('Face', NULL, 3);"
               "INSERT INTO store VALUES('Vehicle', 'int', 4294967301);"
               "INSERT INTO store VALUES('volume', 'float', 1e300);"
               "INSERT INTO store VALUES('Level', 'blob', 1);"
               "INSERT INTO store VALUES('LocationMode', 'int', 'two');");
    sqlite3_close(other);

    auto s = KeyValueStore::open(dir, log).store;
    ASSERT_TRUE(s);
    EXPECT_EQ(damagedCopies(), 0) << "a few bad rows do not make the save damaged";
    EXPECT_EQ(s->getInt("TotalEarning"), 4200);
    struct Bad {
        const char* key;
        const char* logged;
    };
    for (const Bad& b :
         {Bad{"Face", "a row without a kind"}, Bad{"Vehicle", "the int 4294967301 is out of range"},
          Bad{"volume", "is out of range"}, Bad{"Level", "an unknown kind"},
          Bad{"LocationMode", "an int row without a whole number"}}) {
        SCOPED_TRACE(b.key);
        EXPECT_FALSE(s->hasKey(b.key)) << "the key starts absent";
        EXPECT_TRUE(log.contains(b.logged));
    }
    EXPECT_TRUE(log.contains("a row without a key"));
    EXPECT_TRUE(s->setInt("Vehicle", 3)) << "a set-aside key is writable again";
    s.reset();

    sqlite3* check = otherProgram();
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(check, "SELECT count(*) FROM store_aside", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 6) << "every unusable row is kept";
    sqlite3_finalize(st);
    sqlite3_close(check);

    Log again;
    again.echoToStderr(false);
    auto reopened = KeyValueStore::open(dir, again).store;
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getInt("Vehicle"), 3);
    EXPECT_FALSE(again.contains("set aside")) << "rows are set aside once";
}

TEST_F(SaveWithProgress, ACatalogueKeyOfTheWrongKindStartsOverAndKeepsSaving) {
    sqlite3* other = otherProgram();
    sql(other, "UPDATE store SET kind = 'string', value = 'lots' WHERE key = 'TotalEarning';"
               "INSERT INTO store VALUES('GameOver', 'int', 7);");
    sqlite3_close(other);

    auto s = KeyValueStore::open(dir, log).store;
    ASSERT_TRUE(s);
    saved::declareCatalogue(*s);
    EXPECT_FALSE(s->hasKey("TotalEarning"));
    EXPECT_FALSE(s->hasKey("GameOver"));
    EXPECT_EQ(log.count("is stored as a string but the game keeps it as a int"), 1u) << "one clear line";
    EXPECT_TRUE(log.contains("key 'GameOver' is stored as a int but the game keeps it as a string"));
    EXPECT_EQ(s->getInt("TotalEarning"), 0);
    EXPECT_TRUE(s->setInt("TotalEarning", 650));
    EXPECT_TRUE(s->setString("GameOver", "Crash"));
    EXPECT_EQ(s->failedWrites(), 0);
    s.reset();

    Log again;
    again.echoToStderr(false);
    auto reopened = KeyValueStore::open(dir, again).store;
    saved::declareCatalogue(*reopened);
    EXPECT_EQ(reopened->getInt("TotalEarning"), 650);
    EXPECT_EQ(reopened->getString("GameOver"), "Crash");
    EXPECT_EQ(reopened->getInt("unlockedlevel"), 6);
}

TEST_F(SaveWithProgress, APlayerIsToldOnceASessionThatProgressCannotBeSaved) {
    DiskFaultScope full(DiskFault::Full);
    Engine e;
    e.log().echoToStderr(false);
    auto r = KeyValueStore::open(dir, e.log());
    ASSERT_TRUE(r.store);
    e.setStore(std::move(r.store));
    installInterface(e, false);
    e.registerScene("First", [](Engine&, Scene&) {});
    e.registerScene("Second", [](Engine&, Scene&) {});
    e.loadScene("First");
    auto frames = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60.0f); ++i)
            e.runFrame(1.0f / 60.0f);
    };
    frames(1.0f);
    EXPECT_EQ(e.find(SaveNotice::kObjectName), nullptr) << "nothing to say while writes hold";

    saved::set(keys::TotalEarning, 4850);
    frames(0.1f);
    SceneObject* notice = e.find(SaveNotice::kObjectName);
    ASSERT_NE(notice, nullptr);
    UiText* text = notice->getComponentInChildren<UiText>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "Progress cannot be saved: disk full");

    e.loadScene("Second");
    frames(1.0f);
    EXPECT_NE(e.find(SaveNotice::kObjectName), nullptr) << "the notice stays over the next screen";
    frames(SaveNotice::kShownSeconds);
    EXPECT_EQ(e.find(SaveNotice::kObjectName), nullptr) << "and then goes";

    saved::set(keys::TotalEarning, 5500);
    frames(1.0f);
    EXPECT_EQ(e.find(SaveNotice::kObjectName), nullptr) << "once a session is enough";
    EXPECT_EQ(saved::get(keys::TotalEarning), 5500);
}

namespace {
struct GameRun {
    int exitCode = -1;
    std::string output; // stdout and stderr
};
GameRun runGame(const std::string& args) {
    GameRun r;
    FILE* pipe = popen((std::string(SKYRAMP_EXE) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe)
        return r;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        r.output.append(buf, n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
} // namespace

TEST_F(SaveWithProgress, TheGameExitsWithOneWhenTheSaveIsLockedOrASetCannotBeSaved) {
    const std::string game = "--headless --data-dir " + dir.string() + " --frames 1";
    sqlite3* other = otherProgram();
    sql(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; SELECT count(*) FROM store;");
    GameRun locked = runGame(game + " --print-keys");
    EXPECT_EQ(locked.exitCode, 1) << locked.output;
    EXPECT_NE(locked.output.find("is locked by another program"), std::string::npos) << locked.output;
    sql(other, "COMMIT; PRAGMA journal_mode=WAL;");

    sql(other, "BEGIN IMMEDIATE; INSERT INTO store VALUES('scratch', 'int', 1);");
    GameRun blocked = runGame(game + " --set TotalEarning=1");
    EXPECT_EQ(blocked.exitCode, 1) << blocked.output;
    EXPECT_NE(blocked.output.find("--set TotalEarning=1 could not be saved: the save file is locked"),
              std::string::npos)
        << blocked.output;
    sql(other, "ROLLBACK");
    sqlite3_close(other);
    expectProgressKept();
}
