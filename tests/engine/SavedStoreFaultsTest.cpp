/*
 * Breaks the save in many ways and checks that progress survives and that the trouble is named.
 * Faults come from the faulty disk layer, from a second SQLite connection acting as another
 * program, and from files edited or replaced by hand. The fixture gives each test a save with 4200
 * coins, unlockedlevel 6 and a name. A typical test opens the store under the fault, looks at its
 * answers and log, lifts the fault, and opens the folder again to see what reached the file. The
 * on-screen notice and the game's exit code are checked as well.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/SavedKeys.h"
#include "core/SavedState.h"
#include "engine/FaultyDisk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Utf8Check.h"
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
        // Must come before the first connection, since a connection keeps the file layer it was
        // opened with.
        skyramp::testing::installFaultyDisk();
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/skyramp-faults-XXXXXX";
        dir = mkdtemp(tmpl);
        log.echoToStderr(false);
        // The store closes when SetUp returns, so a test starts with no connection open and the
        // sidecars gone: SQLite deletes them at the last clean close.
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
    // Reads through a new store, so the values come from the file. Locks taken by the test must be
    // gone first, or the open fails. A failed ASSERT_TRUE leaves this helper only.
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
    // The two cases need different SQL because the journal mode decides what a lock stops. In
    // rollback mode an exclusive transaction shuts out readers too; in WAL mode readers still get
    // in unless the connection is in exclusive locking mode.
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
        // Half the store's busy wait is asked for, so timing slack does not fail the test, yet an
        // open that gives up at once does.
        EXPECT_GE(waited, 0.5 * KeyValueStore::kBusyWaitMs / 1000.0) << "a lock is waited for a while";
        EXPECT_LT(waited, 10.0) << "but not for ever";
        sql(other, "COMMIT");
        // In exclusive locking mode COMMIT keeps the lock; closing the connection is what frees
        // the file for the check below.
        sqlite3_close(other);
        expectProgressKept();
    }
}

// Another program writing the save: the first write that finds it busy is the last one that
// waits; the rest of the run is held in memory and saved once the file is free again.
TEST_F(SaveWithProgress, AWriteBlockedByAnotherProgramIsHeldAndSavedOnceTheFileIsFree) {
    sqlite3* other = otherProgram();
    // BEGIN IMMEDIATE takes the write lock and lets WAL readers through, so the open and getInt
    // work and the first write is the one that fails.
    sql(other, "BEGIN IMMEDIATE; INSERT INTO store VALUES('scratch', 'int', 1);");
    auto s = KeyValueStore::open(dir, log).store;
    ASSERT_TRUE(s) << "a save that is only being written elsewhere still opens";
    EXPECT_EQ(s->getInt("TotalEarning"), 4200);
    // False means not on disk; the value is still taken in memory, as the sum of 5100 below shows.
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
    // Closed before reopening so that the checks below see the file, where the held 5000, the
    // added 100 and the deletion must all have arrived.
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
        // Declared before r, so the store is closed while the disk is still full, and the closing
        // must not harm the save either. The fault ends with the block, ahead of
        // expectProgressKept.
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
    // Passes when there is no save.db or when it has content; an empty one fails.
    EXPECT_FALSE(fs::exists(db()) && fs::file_size(db()) == 0) << "an empty save.db would hide the fault";
    EXPECT_EQ(damagedCopies(), 0);
}

TEST_F(SaveWithProgress, AReadOnlySaveOpensWithItsProgressAndRefusesWrites) {
    // The faulty layer opens save.db for reading even when SQLite asks for more, so this works for
    // root too, whom file permissions would not stop.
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
    // 4294967301 is 2^32 + 5 and would pass for a harmless 5 if cut to 32 bits; 1e300 is beyond a
    // float, whose largest value is about 3.4e38. A TEXT primary key may be NULL in SQLite, which
    // allows the row without a key.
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
    // The NULL key, Face, Vehicle, volume, Level and LocationMode make six.
    EXPECT_EQ(sqlite3_column_int(st, 0), 6) << "every unusable row is kept";
    sqlite3_finalize(st);
    sqlite3_close(check);

    // A new log, so that messages of the first open cannot be taken for this one's.
    Log again;
    again.echoToStderr(false);
    auto reopened = KeyValueStore::open(dir, again).store;
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->getInt("Vehicle"), 3);
    EXPECT_FALSE(again.contains("set aside")) << "rows are set aside once";
}

TEST_F(SaveWithProgress, ACatalogueKeyOfTheWrongKindStartsOverAndKeepsSaving) {
    sqlite3* other = otherProgram();
    // Both rows are well formed, so the open accepts them. declareCatalogue knows the kind the
    // game wants for a key and finds the mismatch; it must therefore run after the open and before
    // the keys are used.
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
    // Declaring again shows that the rows on disk now have the right kind; a wrong one would be
    // dropped here.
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
    // Steps the engine at 60 frames a second of game time without waiting: 1.0 gives 60 frames,
    // 0.1 gives 6.
    auto frames = [&](float seconds) {
        for (int i = 0; i < int(seconds * 60.0f); ++i)
            e.runFrame(1.0f / 60.0f);
    };
    // The disk is full already, but the notice waits for a write that fails.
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
    // About a second of the showing time has passed already, so another kShownSeconds goes beyond
    // its end.
    frames(SaveNotice::kShownSeconds);
    EXPECT_EQ(e.find(SaveNotice::kObjectName), nullptr) << "and then goes";

    saved::set(keys::TotalEarning, 5500);
    frames(1.0f);
    EXPECT_EQ(e.find(SaveNotice::kObjectName), nullptr) << "once a session is enough";
    EXPECT_EQ(saved::get(keys::TotalEarning), 5500);
}

namespace {
// exitCode stays -1 when the pipe could not be opened or the command was ended by a signal.
struct GameRun {
    int exitCode = -1;
    std::string output; // stdout and stderr
};
// The line goes through a shell, which splits args at spaces, so a path in it must not contain
// one. 2>&1 joins the error output to the pipe.
GameRun runGame(const std::string& args) {
    GameRun r;
    FILE* pipe = popen((std::string(SKYRAMP_EXE) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe)
        return r;
    char buf[4096];
    // Reads to the end before pclose, which waits for the child: a child facing a full pipe that
    // nobody reads would not finish.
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
    // The game is another process, which the faulty layer does not reach, so a real lock is used.
    // Rollback mode makes the exclusive transaction block reading as well, and the game cannot
    // open the save at all.
    sql(other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE; SELECT count(*) FROM store;");
    GameRun locked = runGame(game + " --print-keys");
    EXPECT_EQ(locked.exitCode, 1) << locked.output;
    EXPECT_NE(locked.output.find("is locked by another program"), std::string::npos) << locked.output;
    // The journal mode can change only outside a transaction, hence after COMMIT. Back in WAL, the
    // next lock stops writers alone, so the game opens the save and fails at --set.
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

// SQLite opens save.db and its sidecars for reading and writing; a pipe there would block the
// open for ever and a directory gives a misleading error. Each is named, and nothing is touched.
TEST_F(SaveWithProgress, SomethingOtherThanAFileInTheSavesPlaceIsNamedAndLeftAlone) {
    struct Case {
        const char* name;
        const char* file;
        bool pipe; // else a directory
        const char* said;
    };
    for (const Case& c :
         {Case{"a pipe as the save", "save.db", true, "is a named pipe"},
          Case{"a directory as the save", "save.db", false, "is a directory"},
          Case{"a directory as the shared-memory index", "save.db-shm", false, "is a directory"},
          Case{"a directory as the write-ahead log", "save.db-wal", false, "is a directory"},
          Case{"a pipe as the write-ahead log", "save.db-wal", true, "is a named pipe"}}) {
        SCOPED_TRACE(c.name);
        const fs::path kept = dir / "kept.db";
        const fs::path odd = dir / c.file;
        // Only the cases at save.db itself need the real save moved away. For the sidecars it
        // stays, and their names are free because the last clean close deleted them.
        if (std::string(c.file) == "save.db")
            fs::rename(db(), kept);
        if (c.pipe)
            ASSERT_EQ(mkfifo(odd.c_str(), 0644), 0);
        else
            fs::create_directory(odd);
        auto r = KeyValueStore::open(dir, log);
        EXPECT_FALSE(r.store);
        EXPECT_NE(r.error.find(odd.string() + " " + c.said), std::string::npos) << r.error;
        EXPECT_TRUE(fs::exists(odd)) << "left where it was";
        // Takes away the pipe or the empty directory and puts the save back, so the next case
        // starts from the same folder.
        fs::remove(odd);
        if (fs::exists(kept))
            fs::rename(kept, db());
        expectProgressKept();
    }
}

// Damage is found by reading: the damaged file is set aside byte for byte as it was (a file of
// another program in rollback-journal mode would otherwise be switched to WAL first), and the
// player is told on screen at the start that finds it.
TEST_F(SaveWithProgress, ADamagedSaveIsSetAsideExactlyAsItWasAndThePlayerIsToldAtThatStart) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> damage;
    };
    const Case cases[] = {{"another program's database",
                           [&](const fs::path& file) {
                               sqlite3* raw = nullptr;
                               ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
                               sql(raw, "PRAGMA journal_mode=DELETE; CREATE TABLE notes(text);"
                                        "INSERT INTO notes VALUES('mine');");
                               sqlite3_close(raw);
                           }},
                          {"noise", [](const fs::path& file) {
                               // A fixed formula, so the noise is the same at each run: 11, 48, 85
                               // and so on, wrapping at 256.
                               std::ofstream out(file, std::ios::binary);
                               for (int i = 0; i < 5000; ++i)
                                   out.put(char(i * 37 + 11));
                           }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        c.damage(db());
        std::ifstream in(db(), std::ios::binary);
        // All bytes are read before the store is opened, to compare with the copy set aside. The
        // {} is the end-of-stream iterator.
        const std::string before((std::istreambuf_iterator<char>(in)), {});

        Engine e;
        e.log().echoToStderr(false);
        auto r = KeyValueStore::open(dir, e.log());
        ASSERT_TRUE(r.store) << r.error;
        ASSERT_FALSE(r.movedAside.empty());
        std::ifstream aside(r.movedAside, std::ios::binary);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(aside)), {}), before);
        // A -wal beside the copy would be a sign that the file had been switched to WAL before it
        // was moved.
        EXPECT_FALSE(fs::exists(r.movedAside.string() + "-wal"));
        e.setStore(std::move(r.store));
        installInterface(e, false);
        e.registerScene("First", [](Engine&, Scene&) {});
        e.loadScene("First");
        e.runFrame(1.0f / 60.0f);
        SceneObject* notice = e.find(SaveNotice::kObjectName);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getComponentInChildren<UiText>()->text,
                  "The saved progress was damaged and kept aside; a fresh start");
        EXPECT_TRUE(e.store().setInt("TotalEarning", 10)) << "the fresh save takes progress";
    }
}

// A full disk during play: the first failed write starts holding, later ones stay in memory,
// and the next scene change after the disk has room writes them, a counter on top of what the
// file holds by then.
TEST_F(SaveWithProgress, ChangesHeldByAFullDiskReachTheFileAtTheNextSceneChange) {
    Engine e;
    e.log().echoToStderr(false);
    auto r = KeyValueStore::open(dir, e.log());
    ASSERT_TRUE(r.store);
    saved::declareCatalogue(*r.store);
    e.setStore(std::move(r.store));
    e.registerScene("First", [](Engine&, Scene&) {});
    e.registerScene("Second", [](Engine&, Scene&) {});
    e.loadScene("First");
    {
        DiskFaultScope full(DiskFault::Full);
        // 4200 + 650 = 4850 in memory. The store must hold this as an addition and not as a final
        // value, which matters when the file has changed by the time it is written.
        EXPECT_EQ(saved::add(keys::TotalEarning, 650), 4850);
        saved::set(keys::Level, 7);
        saved::remove(keys::AvatarName.name);
        EXPECT_TRUE(e.store().holding());
        e.loadScene("Second");
        EXPECT_TRUE(e.store().holding()) << "still no room";
        EXPECT_TRUE(e.store().unsaved("TotalEarning"));
    }
    // Meanwhile another copy of the game credited its own run.
    sqlite3* other = otherProgram();
    // The store's connection holds no lock between its writes, so a second connection can change
    // the file now.
    sql(other, "UPDATE store SET value = 9000 WHERE key = 'TotalEarning'");
    sqlite3_close(other);
    // The fault ended with the block, so this scene change writes the changes: 9000 in the file
    // plus the held 650 make 9650. Writing the remembered 4850 would have wiped out the other
    // copy's credit.
    e.loadScene("First");
    EXPECT_FALSE(e.store().holding());
    EXPECT_EQ(saved::get(keys::TotalEarning), 9650);
    // The three are the added coins, the level and the removed name.
    EXPECT_TRUE(e.log().contains("can be written again; saved 3 held changes"));

    Log fresh;
    fresh.echoToStderr(false);
    auto reopened = KeyValueStore::open(dir, fresh).store;
    EXPECT_EQ(reopened->getInt("TotalEarning"), 9650);
    EXPECT_EQ(reopened->getInt("Level"), 7);
    EXPECT_FALSE(reopened->hasKey("avatarname"));
}

// Saved text must be UTF-8 and fit its field: anything else is set aside at open like any other
// unusable row (a name field takes 16 characters; a 1 MB name would stall every frame).
TEST_F(SaveWithProgress, SavedTextThatIsNotUtf8OrLongerThanItsFieldIsSetAside) {
    struct Case {
        const char* name;
        std::string key, value;
        bool kept;
        const char* logged;
    };
    // Each é takes two bytes, so sixteen of them are 32 bytes: the name is kept only if the limit
    // counts characters and not bytes.
    std::string sixteen, seventeen;
    for (int i = 0; i < 16; ++i)
        sixteen += "\xC3\xA9"; // é
    seventeen = sixteen + "e";
    // The stray-byte text is written as two literals because a hex escape takes in the hex digits
    // that follow, and the a after FF would become part of it.
    const Case cases[] = {
        {"a name of sixteen letters", "avatarname", sixteen, true, ""},
        {"a name of seventeen", "avatarname", seventeen, false,
         "a text of 17 characters, longer than the 16"},
        {"a name of a megabyte", "avatarname", std::string(1 << 20, 'a'), false,
         "longer than any the game keeps"},
        {"a stray byte", "avatarname",
         "An\xFF"
         "a",
         false, "text that is not valid UTF-8"},
        {"an overlong slash", "avatarname", "\xC0\xAF", false, "text that is not valid UTF-8"},
        {"an encoded surrogate", "GameOver", "\xED\xA0\x80", false, "text that is not valid UTF-8"},
        {"a key that is not UTF-8", "Face\xFF", "x", false, "a key that is not a short UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sqlite3* other = otherProgram();
        sqlite3_stmt* st = nullptr;
        // Bound parameters carry the bytes to SQLite as they are, with a length. OR REPLACE lets a
        // case overwrite the avatarname row left by SetUp or by an earlier case; the save is not
        // rebuilt between cases.
        ASSERT_EQ(sqlite3_prepare_v2(other, "INSERT OR REPLACE INTO store VALUES(?1, 'string', ?2)", -1, &st,
                                     nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(st, 1, c.key.data(), int(c.key.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, c.value.data(), int(c.value.size()), SQLITE_STATIC);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(other);

        // One log per case, so a message from an earlier case cannot satisfy the check.
        Log opened;
        opened.echoToStderr(false);
        auto s = KeyValueStore::open(dir, opened).store;
        ASSERT_TRUE(s);
        saved::declareCatalogue(*s);
        EXPECT_EQ(s->hasKey(c.key), c.kept);
        if (c.kept)
            EXPECT_EQ(s->getString(c.key), c.value);
        else
            EXPECT_TRUE(opened.contains(c.logged));
        EXPECT_EQ(s->getInt("TotalEarning"), 4200);
        for (const auto& entry : s->entries())
            if (auto* text = std::get_if<std::string>(&entry.value)) {
                EXPECT_TRUE(utf8::valid(*text) && utf8::valid(entry.key));
            }
        // The same two rules hold for writes: seventeen characters are refused for their length,
        // and a lone FF for not being UTF-8.
        EXPECT_FALSE(s->setString("avatarname", seventeen)) << "nor is such text written";
        EXPECT_FALSE(s->setString("avatarname", "\xFF"));
    }
}

// A shared-memory index beside the save that cannot be used (one left read-only by a run on a
// read-only save): the message names it, not the save, and the game plays on with its progress.
TEST_F(SaveWithProgress, AnUnusableIndexBesideTheSaveIsNamedAndTheProgressStillLoads) {
    // Only the mapping of the shared memory fails; save.db itself reads normally. WAL mode needs
    // that index to share the file, so the store goes on without saving.
    DiskFaultScope badIndex(DiskFault::BadIndex);
    auto r = KeyValueStore::open(dir, log);
    ASSERT_TRUE(r.store) << r.error;
    EXPECT_TRUE(r.movedAside.empty());
    EXPECT_EQ(r.store->getInt("TotalEarning"), 4200);
    EXPECT_FALSE(r.store->setInt("Level", 2));
    // The message has to carry the path ending in -shm, so that nobody tries to repair the healthy
    // save.
    EXPECT_NE(r.store->saveProblem().find(db().string() + "-shm cannot be used"), std::string::npos)
        << r.store->saveProblem();
    EXPECT_EQ(damagedCopies(), 0);
}

// A save another program wrote bad text into: the game sets it aside, prints every key as JSON
// and exits normally (it used to abort on the first byte JSON cannot hold).
TEST_F(SaveWithProgress, TheGamePrintsTheKeysOfASaveHoldingBadTextAndExitsNormally) {
    sqlite3* other = otherProgram();
    // The casts put raw bytes into text values, as SQLite does not check their encoding. One row
    // has a bad value under a good key, the last has both bad, and myname is ordinary.
    sql(other, "INSERT OR REPLACE INTO store VALUES('avatarname', 'string', CAST(X'416EFF61' AS TEXT));"
               "INSERT INTO store VALUES('myname', 'int', 1);"
               "INSERT INTO store VALUES(CAST(X'C0AF' AS TEXT), 'string', CAST(X'FE' AS TEXT));");
    sqlite3_close(other);
    GameRun run =
        runGame("--headless --data-dir " + dir.string() + " --scene ProfilePanel --frames 5 --print-keys");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The keys are on the last line that begins with a brace. Parsing with false gives a discarded
    // value on bad JSON, which the is_object check reports along with the output.
    const size_t at = run.output.rfind("\n{");
    ASSERT_NE(at, std::string::npos) << run.output;
    nlohmann::json keys = nlohmann::json::parse(run.output.substr(at + 1), nullptr, false);
    ASSERT_TRUE(keys.is_object()) << run.output;
    EXPECT_FALSE(keys.contains("avatarname"));
    EXPECT_EQ(keys["TotalEarning"]["value"], 4200);
    EXPECT_NE(run.output.find("text that is not valid UTF-8"), std::string::npos);
}
