#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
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

TEST(CommandLine, FrameMeasuringOptions) {
    auto r = parseCommandLine({"--stats", "/tmp/s.jsonl", "--fps-cap", "0"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.statsFile, "/tmp/s.jsonl");
    EXPECT_EQ(r.options.fpsCap, 0);
    EXPECT_FALSE(parseCommandLine({}).options.fpsCap.has_value()); // the game's own target
}

TEST(CommandLine, StatsFileStartsWithTheTimeToTheFirstFrame) {
    char tmpl[] = "/tmp/skyramp-stats-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string file = dir + "/stats.jsonl";
    EXPECT_EQ(runGame("--headless --data-dir " + dir + " --frames 3 --stats " + file).exitCode, 0);
    std::ifstream in(file);
    std::string first;
    ASSERT_TRUE(std::getline(in, first));
    EXPECT_EQ(first.rfind("{\"first_frame_s\":", 0), 0u) << first;
    EXPECT_GT(std::stod(first.substr(first.find(':') + 1)), 0.0) << first;
    EXPECT_EQ(runGame("--headless --data-dir " + dir + " --frames 1 --stats /dev/null/x").exitCode, 1);
    std::filesystem::remove_all(dir);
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
             {{"--fps-cap", "-1"}, "expected frames per second"},
             {{"--fps-cap", "sixty"}, "expected frames per second"},
             {{"--fps-cap", "1001"}, "expected frames per second"},
             {{"--stats"}, "--stats needs a value"},
             {{"--stats="}, "--stats needs a file name"},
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
