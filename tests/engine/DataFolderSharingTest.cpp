// Two copies of the game, or another program, on one data folder, each in its own process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/files/DataFolderLock.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempDir.h"

using namespace skyramp;
using skyramp::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// A child that did not end by itself, killed by a signal say, leaves exitCode at -1, which no
// normal exit can give because exit codes run from 0 to 255.
struct GameOutput {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Starts the game with `args`, its output going to `out`.
pid_t startGame(const std::vector<std::string>& args, const fs::path& out) {
    // The child turns into the game, so the caller gets a pid it can signal and must pass to
    // exitCodeOf to collect.
    pid_t child = fork();
    if (child == 0) {
        int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both streams share one open file and so one write position; two separate opens would let
        // stdout and stderr overwrite each other.
        dup2(fd, 1);
        dup2(fd, 2);
        std::vector<char*> argv{const_cast<char*>(SKYRAMP_EXE)};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(SKYRAMP_EXE, argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and buffered output copied
        // from the test process; 127 is what shells report for a command that was not found.
        _exit(127);
    }
    return child;
}

// Blocks until the child ends and collects it, so a pid is good for one call. A game killed by
// SIGTERM comes back as -1, not 0, which tells a clean shutdown from a kill.
int exitCodeOf(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const fs::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

GameOutput runGame(const std::vector<std::string>& args, const fs::path& out) {
    GameOutput r;
    r.exitCode = exitCodeOf(startGame(args, out));
    r.output = readFile(out);
    return r;
}

// The keys the game printed last ({"KEY":{"type":...,"value":...}}).
nlohmann::json printedKeys(const std::string& output) {
    // Takes the last line that begins with a brace, so log lines before it do not matter; at + 1
    // skips the newline. With no such line the whole output is parsed. Bad JSON gives a discarded
    // value instead of an exception, and is_object() is false for it.
    size_t at = output.rfind("\n{");
    return nlohmann::json::parse(at == std::string::npos ? output : output.substr(at + 1), nullptr, false);
}

// Whether some process holds the folder's lock now.
bool folderLocked(const fs::path& dir) {
    // No O_CREAT: a folder whose lock file does not exist yet counts as free, and asking does not
    // create it.
    int fd = ::open((dir / files::DataFolderLock::kFileName).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // LOCK_NB fails at once with EWOULDBLOCK while another open of the file has the lock; other
    // errors count as not held. If the probe gets the lock, the close below lets it go.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

// Waits for `ready`, giving up after a minute (a game that never starts fails the test).
template <class F> bool eventually(F ready) {
    for (int i = 0; i < 6000; ++i) {
        if (ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Leaves a closed save behind: the store goes out of scope on return. ASSERT_TRUE needs a void
// function and ends only this helper, not the calling test.
void seed(const fs::path& dir, int coins) {
    Log log;
    log.echoToStderr(false);
    auto store = KeyValueStore::open(dir, log).store;
    ASSERT_TRUE(store);
    store->setInt("TotalEarning", coins);
    store->setInt("Level", 1);
    store->setInt("unlockedlevel", 1);
    store->setInt("Face", 3);
}

// Opens the folder anew, so the number comes from the file and not from some process's memory. A
// store that does not open gives -1, which no expected total equals.
int savedCoins(const fs::path& dir) {
    Log log;
    log.echoToStderr(false);
    auto store = KeyValueStore::open(dir, log).store;
    return store ? store->getInt("TotalEarning") : -1;
}

} // namespace

TEST(DataFolderSharing, ASecondCopyIsRefusedWhileTheFirstRunsAndTheFolderIsFreeAfterIt) {
    TempDir dir("sharing");
    const std::vector<std::string> base{"--headless", "--data-dir", dir.str()};
    std::vector<std::string> first = base;
    for (const char* a : {"--scene", "UiDemo", "--set", "TotalEarning=350", "--print-keys"})
        first.emplace_back(a);
    pid_t running = startGame(first, dir / "first.out");
    // The second copy may start only when the first holds the lock; otherwise it could win the
    // folder itself.
    ASSERT_TRUE(eventually([&] { return folderLocked(dir.path()); }));

    std::vector<std::string> second = base;
    for (const char* a : {"--frames", "1", "--set", "TotalEarning=1", "--print-keys"})
        second.emplace_back(a);
    GameOutput refused = runGame(second, dir / "second.out");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("Skyramp is already running with this data folder"), std::string::npos)
        << refused.output;
    EXPECT_EQ(refused.output.find("{\""), std::string::npos) << "the second copy did not run";

    // An exit code of 0 means the game handles the signal and gets to print its keys; dying of it
    // would give -1.
    kill(running, SIGTERM);
    EXPECT_EQ(exitCodeOf(running), 0);
    EXPECT_EQ(printedKeys(readFile(dir / "first.out"))["TotalEarning"]["value"], 350);
    EXPECT_FALSE(folderLocked(dir.path()));
    GameOutput after = runGame(second, dir / "third.out");
    EXPECT_EQ(after.exitCode, 0) << after.output;
    EXPECT_EQ(printedKeys(after.output)["TotalEarning"]["value"], 1);
}

// The lock aside, two processes that both read 1234 and then credit a level's 659 each: the
// credit is read, changed and written in one transaction, so neither overwrites the other.
TEST(DataFolderSharing, CoinsCreditedByTwoProcessesAtOnceBothLand) {
    TempDir dir("sharing");
    seed(dir.path(), 1234);
    // ready carries a byte from each child to the parent, go one from the parent to each child.
    // Both are made before fork, so all three processes share them.
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < 2; ++i) {
        // Each child opens its own store after the fork, since SQLite connections must not be
        // carried across one.
        pid_t child = fork();
        if (child == 0) {
            Log log;
            log.echoToStderr(false);
            auto store = KeyValueStore::open(dir.path(), log).store;
            // Shows that this child had loaded 1234 before either credit, as the go bytes are sent
            // only after both have reported.
            const bool sawOld = store && store->getInt("TotalEarning") == 1234;
            char byte = 1;
            (void)!write(ready[1], &byte, 1);
            (void)!read(go[0], &byte, 1);
            // The first credit gives 1234 + 659 = 1893 and the second 1893 + 659 = 2552; either
            // child may come first, so each accepts both. Two stale credits would both return 1893
            // and pass here, which the total read at the end catches.
            const int32_t now = store ? store->addInt("TotalEarning", 659) : 0;
            // _exit runs no destructors, so the store is closed by hand. It also keeps the child
            // from running on into the remaining tests.
            store.reset();
            _exit(sawOld && (now == 1893 || now == 2552) ? 0 : 1);
        }
        children.push_back(child);
    }
    char byte = 0;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
    // Both hold 1234 in memory now; let them credit together.
    const char both[2] = {1, 1};
    ASSERT_EQ(write(go[1], both, 2), 2);
    for (pid_t child : children)
        EXPECT_EQ(exitCodeOf(child), 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]})
        close(fd);
    EXPECT_EQ(savedCoins(dir.path()), 1234 + 659 + 659);
}

// Another program keeps the save locked for writing the whole run (as `sqlite3 save.db` with an
// open transaction does): the level is played to its end without waiting on the file at every
// write, the player is told, and --print-keys shows what did not reach the disk.
TEST(DataFolderSharing, ALevelPlayedWhileAnotherProgramLocksTheSaveEndsAndSaysTheCoinsWereNotSaved) {
    TempDir dir("sharing");
    seed(dir.path(), 1234);
    std::ofstream(dir / "finish.script") << "wait-until-visible gamestatuscanvas 90\nwait 4\n";
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t holder = fork();
    if (holder == 0) {
        sqlite3* db = nullptr;
        sqlite3_open((dir / "save.db").c_str(), &db);
        // In WAL mode this transaction shuts out other writers but not readers, so the game can
        // still load its progress and only its writes fail.
        const bool ok = sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO store VALUES('other', 'int', 1);",
                                     nullptr, nullptr, nullptr) == SQLITE_OK;
        char byte = ok;
        (void)!write(locked[1], &byte, 1);
        (void)!read(release[0], &byte, 1);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(ok ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(read(locked[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1) << "the other program holds the save";

    const auto started = std::chrono::steady_clock::now();
    // Returns only when the game has ended, so the lock is held from before its start until the
    // release byte below.
    GameOutput run = runGame({"--headless", "--data-dir", dir.str(), "--scene", "GameplayPanel",
                              "--autopilot", "--script", (dir / "finish.script").string(), "--print-keys"},
                             dir / "game.out");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("[ figure ] a level with the save locked elsewhere took %.2f s\n", seconds);
    ASSERT_EQ(write(release[1], &byte, 1), 1);
    EXPECT_EQ(exitCodeOf(holder), 0);
    for (int fd : {locked[0], locked[1], release[0], release[1]})
        close(fd);

    EXPECT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json keys = printedKeys(run.output);
    ASSERT_TRUE(keys.is_object()) << run.output;
    EXPECT_EQ(keys["GameOver"]["value"], "LevelComplete");
    EXPECT_GT(keys["TotalEarning"]["value"].get<int>(), 1234 + 650) << "the run credited the coins in memory";
    EXPECT_EQ(keys["TotalEarning"]["unsaved"], true);
    EXPECT_FALSE(keys["Face"].contains("unsaved")) << "only what changed is marked";
    // The position is kept so that the next search must find TotalEarning after this heading and
    // not somewhere earlier in the output.
    const size_t notSaved = run.output.find("Not saved to " + (dir / "save.db").string());
    ASSERT_NE(notSaved, std::string::npos) << run.output;
    EXPECT_NE(run.output.find("TotalEarning", notSaved), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Told the player: Progress cannot be saved: the save file is locked"),
              std::string::npos);
    size_t waits = 0;
    for (size_t at = 0; (at = run.output.find("cannot be written", at)) != std::string::npos; ++at)
        ++waits;
    EXPECT_EQ(waits, 1u) << "the store stopped waiting after the first busy write";
    EXPECT_EQ(savedCoins(dir.path()), 1234) << "the file was left as the other program had it";
}

namespace {
// A tiny file system of its own, filled to the last byte on demand: a real full disk. Mounting
// needs the right to; where the test may not, it is skipped.
class SmallDisk {
public:
    // The temporary folder serves as the mount point; mount_ is the first member and so is built
    // by now. A refused mount leaves mounted_ false.
    SmallDisk() : mount_("small-disk") {
        const std::string cmd = "mount -t tmpfs -o size=512k tmpfs " + mount_.str() + " 2>/dev/null";
        mounted_ = std::system(cmd.c_str()) == 0;
    }
    // Runs before mount_ is destroyed, so the disk is gone from the folder before TempDir's own
    // destructor runs.
    ~SmallDisk() {
        if (mounted_)
            (void)!std::system(("umount " + mount_.str()).c_str());
    }
    bool mounted() const { return mounted_; }
    // A folder below the mount point, so the filler files beside it do not show up in its listing.
    fs::path folder() const { return mount_ / "data"; }
    // Writes 4096-byte blocks until one fails, at most 128 on 512k. Each flush pushes the block
    // out of the stream's buffer, so the failure shows at once. A short last gap is then filled
    // byte by byte.
    void fill() {
        std::ofstream filler(mount_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
        }
        // Whatever a partial block left.
        for (std::ofstream tail(mount_ / "tail", std::ios::binary); tail.put('x') && tail.flush();) {
        }
    }
    void makeRoom() {
        fs::remove(mount_ / "filler");
        fs::remove(mount_ / "tail");
    }

private:
    TempDir mount_;
    bool mounted_ = false;
};

// Sorted because directory_iterator gives no fixed order and the lists are compared whole.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

// A game started on a disk with no space left: it plays on with what its save holds, says the
// disk is full, and leaves no helper or half-made file behind; with room again, it saves.
TEST(DataFolderSharing, AGameStartedOnAFullDiskPlaysOnWithItsSaveAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        bool withProgress;
    };
    for (const Case& c : {Case{"a save with progress", true}, Case{"a first launch", false}}) {
        SCOPED_TRACE(c.name);
        SmallDisk disk;
        if (!disk.mounted()) {
            // GTEST_SKIP returns from the whole test, so the second case is skipped as well.
            GTEST_SKIP() << "no right to mount a small file system here";
        }
        fs::create_directories(disk.folder());
        // Seeding needs room, so it has to come before fill; a first launch starts from an empty
        // folder.
        if (c.withProgress)
            seed(disk.folder(), 4200);
        TempDir outputs("small-disk-out"); // off the full disk
        const std::vector<std::string> before = namesIn(disk.folder());
        disk.fill();
        const std::vector<std::string> game{"--headless", "--data-dir", disk.folder().string(),
                                            "--frames",   "30",         "--print-keys"};
        GameOutput full = runGame(game, outputs / "full.out");
        EXPECT_EQ(full.exitCode, 0) << full.output;
        nlohmann::json keys = printedKeys(full.output);
        ASSERT_TRUE(keys.is_object()) << full.output;
        if (c.withProgress) {
            EXPECT_EQ(keys["TotalEarning"]["value"], 4200);
        }
        EXPECT_EQ(keys["Consent"]["unsaved"], true) << "the splash's first write is held";
        EXPECT_NE(full.output.find("(disk full)"), std::string::npos) << full.output;
        std::vector<std::string> after = namesIn(disk.folder());
        // The lock file may be there or not, before or after, so its name is taken out of both
        // lists.
        after.erase(std::remove(after.begin(), after.end(), files::DataFolderLock::kFileName), after.end());
        std::vector<std::string> expected = before;
        expected.erase(std::remove(expected.begin(), expected.end(), files::DataFolderLock::kFileName),
                       expected.end());
        EXPECT_EQ(after, expected) << "no helper file, no half-made sidecar";

        disk.makeRoom();
        GameOutput roomy = runGame(game, outputs / "roomy.out");
        EXPECT_EQ(roomy.exitCode, 0) << roomy.output;
        keys = printedKeys(roomy.output);
        EXPECT_EQ(keys["Consent"]["value"], 1);
        EXPECT_FALSE(keys["Consent"].contains("unsaved"));
    }
}
