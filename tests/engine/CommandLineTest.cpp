#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "app/CommandLine.h"

using namespace skyramp;

namespace {

struct RunResult {
    int exitCode;
    std::string out;
};

RunResult runGame(const std::string& args) {
    std::string cmd = std::string(SKYRAMP_EXE) + " " + args + " 2>/dev/null";
    RunResult r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace

TEST(CommandLine, ParsesEveryFlag) {
    auto r =
        parseCommandLine({"--headless", "--data-dir",       "/tmp/x",    "--dt=0.02",      "--frames",
                          "5",          "--seconds",        "2.5",       "--scene",        "MainMenuPanel",
                          "--set",      "TotalEarning=350", "--set",     "GameOver=Crash", "--print-keys",
                          "--log",      "/tmp/l",           "--offline", "--seed",         "9"});
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless && o.printKeys && o.offline);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.frames, 5);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.scene, "MainMenuPanel");
    ASSERT_EQ(o.sets.size(), 2u);
    EXPECT_EQ(o.sets[1].second, "Crash");
    EXPECT_EQ(o.seed, 9u);
}

TEST(CommandLine, RejectsBadInputWithAClearReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    for (const Case& c : std::vector<Case>{
             {{"--fly"}, "unknown option '--fly'"},
             {{"--frames"}, "--frames needs a value"},
             {{"--frames", "-3"}, "expected a whole number"},
             {{"--dt", "fast"}, "expected seconds"},
             {{"--set", "TotalEarning=lots"}, "TotalEarning holds an integer"},
             {{"--set", "volume=loud"}, "volume holds a number"},
             {{"--set", "Nonsense=1"}, "not a saved key"},
             {{"--set", "=1"}, "expected KEY=VALUE"},
             {{"--headless=yes"}, "takes no value"},
             {{"--content", "/nonexistent/content"}, "--content /nonexistent/content: not a folder"},
         }) {
        auto r = parseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.args[0] << " gave: " << r.error;
    }
}

TEST(CommandLine, SetKeysPersistAcrossRunsAndPrintAsJson) {
    char tmpl[] = "/tmp/skyramp-cli-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    auto first = runGame("--headless --data-dir " + dir + " --set TotalEarning=350 --frames 1 --print-keys");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_NE(first.out.find(R"("TotalEarning":{"type":"int","value":350})"), std::string::npos) << first.out;

    auto second = runGame("--headless --data-dir " + dir + " --frames 1 --print-keys");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(second.out.find(R"("TotalEarning":{"type":"int","value":350})"), std::string::npos)
        << second.out;

    EXPECT_EQ(runGame("--headless --data-dir " + dir + " --wings").exitCode, 2);
    EXPECT_EQ(runGame("--headless --data-dir " + dir + " --scene Moon --frames 1").exitCode, 2);
    EXPECT_EQ(runGame("--headless --data-dir /dev/null/sub --frames 1").exitCode, 1);
    std::filesystem::remove_all(dir);
}

// A content folder given on the command line replaces the game's own: the levels come from it,
// and a broken level file in it is reported by its path while the others play.
TEST(CommandLine, ContentFolderReplacesTheGamesOwn) {
    namespace fs = std::filesystem;
    char tmpl[] = "/tmp/skyramp-content-XXXXXX";
    fs::path dir = mkdtemp(tmpl);
    fs::path content = dir / "content";
    fs::create_directories(content / "levels");
    fs::copy(fs::path(SKYRAMP_SOURCE_DIR) / "content/vehicles", content / "vehicles");
    fs::copy_file(fs::path(SKYRAMP_SOURCE_DIR) / "content/levels/level1.json",
                  content / "levels/level1.json");
    {
        std::FILE* broken = std::fopen((content / "levels/level2.json").c_str(), "w");
        ASSERT_TRUE(broken);
        std::fputs("{ \"label\": ", broken);
        std::fclose(broken);
    }
    auto readLog = [](const fs::path& file) {
        std::string text;
        if (std::FILE* f = std::fopen(file.c_str(), "r")) {
            std::array<char, 4096> buf;
            size_t n;
            while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
                text.append(buf.data(), n);
            std::fclose(f);
        }
        return text;
    };
    const std::string run = "--headless --data-dir " + (dir / "save").string() +
                            " --scene GameplayPanel --set Level=1 --frames 2 --log ";
    ASSERT_EQ(runGame(run + (dir / "own.log").string()).exitCode, 0);
    EXPECT_EQ(readLog(dir / "own.log").find("Level file not loaded"), std::string::npos);

    ASSERT_EQ(runGame(run + (dir / "designer.log").string() + " --content " + content.string()).exitCode, 0);
    const std::string log = readLog(dir / "designer.log");
    EXPECT_NE(log.find("Level file not loaded: " + (content / "levels/level2.json").string()),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("level1.json"), std::string::npos) << "level 1 of the folder loads";
    EXPECT_EQ(log.find("Vehicle file not loaded"), std::string::npos) << log;
    fs::remove_all(dir);
}
