/*
 * Checks the key-value store in ordinary use: typed reads and writes, values on disk after a close
 * or a kill, and what happens with a file or directory it cannot use. Tests of plain reads and
 * writes use an in-memory store. The file tests work in a TempDir, where a store must be closed
 * before the file is changed from outside and opened again. The catalogue test at the end looks up
 * the kinds of keys, then reads and writes through a bare engine.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/SavedKeys.h"
#include "core/SavedState.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

using namespace skyramp;
namespace fs = std::filesystem;

namespace {

// Declared first in a test, it is destroyed last, so the stores are closed before their directory
// is removed.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/skyramp-store-XXXXXX";
        path_ = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Records a failed open with its error text and then returns null. The move is spelled out because
// a member of a local is not moved on return by itself.
std::unique_ptr<KeyValueStore> openOrFail(const fs::path& dir, Log& log) {
    auto r = KeyValueStore::open(dir, log);
    EXPECT_TRUE(r.store) << r.error;
    return std::move(r.store);
}

} // namespace

TEST(SavedStore, FreshStoreReadsTypeZeroOrTheReadersDefault) {
    Log log;
    log.echoToStderr(false);
    auto s = KeyValueStore::inMemory(log);
    EXPECT_EQ(s->getInt("TotalEarning"), 0);
    EXPECT_EQ(s->getFloat("volume", 0.8f), 0.8f);
    EXPECT_EQ(s->getString("GameOver"), "");
    EXPECT_FALSE(s->hasKey("GotOriginals"));

    EXPECT_TRUE(s->setInt("Vehicle", 4));
    EXPECT_TRUE(s->setInt("vehicle0", 1));
    EXPECT_TRUE(s->setFloat("volume", 0.25f));
    EXPECT_TRUE(s->setString("GameOver", "LevelComplete"));
    EXPECT_EQ(s->getInt("Vehicle"), 4);
    EXPECT_EQ(s->getInt("vehicle0"), 1) << "keys are case-sensitive";
    EXPECT_EQ(s->getFloat("volume", 0.8f), 0.25f);
    EXPECT_EQ(s->getString("GameOver"), "LevelComplete");

    s->deleteKey("Vehicle");
    EXPECT_FALSE(s->hasKey("Vehicle"));
    EXPECT_EQ(s->getInt("Vehicle", 9), 9);
    EXPECT_TRUE(s->hasKey("vehicle0"));
}

TEST(SavedStore, AKeyKeepsItsKind) {
    Log log;
    log.echoToStderr(false);
    auto s = KeyValueStore::inMemory(log);
    saved::declareCatalogue(*s);
    s->setInt("TotalEarning", 350);

    EXPECT_FALSE(s->setString("TotalEarning", "lots"));
    EXPECT_FALSE(s->setFloat("TotalEarning", 1.5f));
    EXPECT_EQ(s->getInt("TotalEarning"), 350) << "a refused write leaves the value alone";
    // A read in the wrong kind counts as absent and gives the caller's default.
    EXPECT_EQ(s->getString("TotalEarning", "none"), "none");
    EXPECT_TRUE(log.contains("Saved key 'TotalEarning' is a int key; refused to write it as a string"));

    // A catalogue key is refused in the wrong kind even before it is ever written.
    EXPECT_FALSE(s->setInt("GameOver", 1));
    EXPECT_FALSE(s->hasKey("GameOver"));
    // Keys the catalogue does not know take the kind of their first write.
    EXPECT_TRUE(s->setString("scratch", "x"));
    EXPECT_FALSE(s->setInt("scratch", 2));
}

TEST(SavedStore, ValuesSurviveReopeningAndAKilledProcess) {
    TempDir dir;
    Log log;
    log.echoToStderr(false);
    {
        auto s = openOrFail(dir.path(), log);
        s->setInt("TotalEarning", 1200);
        s->setFloat("volume", 0.5f);
        // Quotes and SQL in a value come back unchanged only if the text is passed as data and not
        // spliced into a statement.
        s->setString("avatarname", "Ana 'x'); DROP TABLE store;--");
        s->setInt("Level", 3);
        s->deleteKey("Level");
    }
    // The store above is closed by now, since a SQLite connection must not be carried across a
    // fork.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log childLog;
        childLog.echoToStderr(false);
        auto r = KeyValueStore::open(dir.path(), childLog);
        r.store->setInt("unlockedlevel", 7);
        // The kill also keeps the child from running on into the rest of the test.
        raise(SIGKILL); // no destructors, no clean close
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto s = openOrFail(dir.path(), log);
    EXPECT_EQ(s->getInt("TotalEarning"), 1200);
    EXPECT_EQ(s->getFloat("volume"), 0.5f);
    EXPECT_EQ(s->getString("avatarname"), "Ana 'x'); DROP TABLE store;--");
    EXPECT_FALSE(s->hasKey("Level"));
    EXPECT_EQ(s->getInt("unlockedlevel"), 7) << "a set is on disk when it returns";
}

TEST(SavedStore, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    TempDir dir;
    Log log;
    log.echoToStderr(false);
    const fs::path db = dir.path() / "save.db";
    std::vector<fs::path> asides;
    for (const char* garbage : {"this is not a database at all, just text", "second damaged file"}) {
        // The stream is a temporary, so the file is written out and closed before the open. In the
        // second round it replaces the fresh save.db, whose store closed at the end of the first.
        std::ofstream(db, std::ios::binary) << garbage << std::string(5000, '\x7f');
        auto r = KeyValueStore::open(dir.path(), log);
        ASSERT_TRUE(r.store) << r.error;
        ASSERT_FALSE(r.movedAside.empty());
        EXPECT_TRUE(fs::exists(r.movedAside));
        std::ifstream kept(r.movedAside);
        std::string firstWord;
        kept >> firstWord;
        // Comparing the first word, "this" or "second", shows that the file set aside holds the
        // damaged content and not the new store.
        EXPECT_EQ(firstWord, std::string(garbage).substr(0, firstWord.size()));
        EXPECT_TRUE(r.store->setInt("TotalEarning", 5));
        asides.push_back(r.movedAside);
    }
    EXPECT_NE(asides[0], asides[1]) << "a second damaged file never overwrites the first";
    EXPECT_TRUE(log.contains("is damaged"));
    EXPECT_TRUE(log.contains(asides[1].string()));
}

TEST(SavedStore, ForeignTableLayoutCountsAsDamaged) {
    TempDir dir;
    Log log;
    log.echoToStderr(false);
    {
        auto s = openOrFail(dir.path(), log);
        s->setInt("TotalEarning", 10);
    }
    // Replace the table with one of a different shape, as an old or foreign file would have.
    auto s = openOrFail(dir.path(), log);
    s.reset();
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "save.db").c_str(), &raw), SQLITE_OK);
    // The result is still a valid SQLite file, so only a look at the table's columns can tell that
    // it is not a usable save.
    ASSERT_EQ(sqlite3_exec(raw, "DROP TABLE store; CREATE TABLE store(k TEXT);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    auto r = KeyValueStore::open(dir.path(), log);
    ASSERT_TRUE(r.store);
    EXPECT_FALSE(r.movedAside.empty());
}

TEST(SavedStore, UnusableDataDirectoryIsAClearError) {
    TempDir dir;
    Log log;
    log.echoToStderr(false);
    fs::path file = dir.path() / "plain-file";
    std::ofstream(file) << "x";
    // Two failures at different steps: here the path exists but is a file; below, a directory
    // would have to be created under that file.
    auto r = KeyValueStore::open(file, log);
    EXPECT_FALSE(r.store);
    EXPECT_NE(r.error.find("is not a directory"), std::string::npos) << r.error;

    auto nested = KeyValueStore::open(file / "skyramp", log);
    EXPECT_FALSE(nested.store);
    EXPECT_NE(nested.error.find("cannot create the data directory"), std::string::npos) << nested.error;
}

TEST(SavedStore, CatalogueKnowsEveryNumberedKey) {
    EXPECT_EQ(keys::kindOf("vehicle11"), ValueKind::Int);
    EXPECT_EQ(keys::kindOf("Car12"), ValueKind::Int);
    EXPECT_EQ(keys::kindOf("volume"), ValueKind::Float);
    EXPECT_EQ(keys::kindOf("LastRewardTime"), ValueKind::String);
    // The numbering is bounded: vehicle11 is known and vehicle12 is not, although Car12 is. Names
    // match by case, so totalearning is unknown.
    EXPECT_FALSE(keys::kindOf("vehicle12").has_value());
    EXPECT_FALSE(keys::kindOf("totalearning").has_value());
    EXPECT_STREQ(keys::vehicleUnlocked(3).name, "vehicle3");

    // saved::set and saved::get work here without a call to setStore. Volume was never written, so
    // the caller's default comes back.
    Engine e;
    saved::set(keys::TotalEarning, 42);
    EXPECT_EQ(saved::get(keys::TotalEarning), 42);
    EXPECT_EQ(saved::get(keys::Volume, 0.7f), 0.7f);
}
