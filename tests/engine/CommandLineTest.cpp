/*
 * Checks the command line at two levels. Option values and error texts are tested by calling
 * parseCommandLine in the test process, while runGame and runAndSignal launch the built game and
 * judge it by its exit code, its output and the files it leaves. Tests that run the game make a
 * fresh folder under /tmp with mkdtemp and remove it at their end, so saved keys don't carry over
 * from one test to another. The exit codes expected are 0 for a normal end, 1 for a file or folder
 * that can't be used, and 2 for a rejected command line.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/CommandLine.h"

using namespace skyramp;

namespace {

// What one run of the game left behind. The exit code is −1 when the shell couldn't be started or
// didn't exit normally, which matches none of the codes the tests expect.
struct RunResult {
    int exitCode;
    std::string out;
};

// `redirect`: where the shell sends the streams; by default the run's stdout is read.
RunResult runGame(const std::string& args, const char* redirect = " 2>/dev/null") {
    // The line goes through a shell, so `args` follows shell quoting: `--scene ''` hands the game
    // an empty argument, and an unquoted space splits one argument in two.
    std::string cmd = std::string(SKYRAMP_EXE) + " " + args + redirect;
    RunResult r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return r;
    std::array<char, 4096> buf;
    size_t n;
    // The pipe is drained until fread returns 0, before pclose waits for the end; a run that
    // prints more than the pipe holds would otherwise stay blocked in its write.
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.out.append(buf.data(), n);
    int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself, so the code has to be unpacked from
    // it.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The exit code and everything the run wrote to stderr.
RunResult runGameForErrors(const std::string& args) {
    // The order of the redirections matters: stderr is first pointed at the pipe, then stdout
    // alone is sent to /dev/null. The other way round, both would end in /dev/null.
    return runGame(args, " 2>&1 >/dev/null");
}

} // namespace

// /dev/full opens like an ordinary file but refuses the data with "No space left on device". Each
// case therefore reaches the point where opening has worked and writing fails, and must end with
// code 1, the file's name and the system's reason.
TEST(CommandLine, AFileThatCannotBeWrittenFailsTheRunAndIsNamed) {
    char tmpl[] = "/tmp/skyramp-full-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    // The screenshot stands on the script's second line, which is why the last case expects ":2:"
    // after the script's path. The temporary stream closes at the end of the statement, so the
    // file is complete before a run reads it.
    std::ofstream(dir + "/shot.script") << "wait 0.1\nscreenshot /dev/full\n";
    // The frame limit lets these runs end by themselves; the cases built on this text add just the
    // option under test.
    const std::string run = "--headless --data-dir " + dir + " --frames 3 ";
    struct Case {
        std::string args, says;
    };
    const Case cases[] = {
        {run + "--screenshot /dev/full", "--screenshot /dev/full: cannot write /dev/full"},
        {"--level-map 1 /dev/full", "cannot write /dev/full"},
        {run + "--stats /dev/full", "--stats /dev/full: cannot write"},
        {run + "--log /dev/full", "--log /dev/full: cannot write"},
        {run + "--scene UiDemo --print-ui /dev/full", "--print-ui: cannot write /dev/full"},
        {"--headless --data-dir " + dir + " --scene UiDemo --script " + dir + "/shot.script",
         "script failed at " + dir + "/shot.script:2: screenshot /dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        RunResult r = runGameForErrors(c.args);
        EXPECT_EQ(r.exitCode, 1) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("No space left on device"), std::string::npos) << r.out;
    }
    std::filesystem::remove_all(dir);
}

// Mixes both ways of giving a value, `--dt=0.02` and `--dt 0.02`, with flags that take none, so a
// flag that swallowed its neighbour would shift the values after it.
TEST(CommandLine, ParsesEveryFlag) {
    auto r =
        parseCommandLine({"--headless", "--data-dir",       "/tmp/x",    "--dt=0.02",      "--frames",
                          "5",          "--seconds",        "2.5",       "--scene",        "MainMenuPanel",
                          "--set",      "TotalEarning=350", "--set",     "GameOver=Crash", "--print-keys",
                          "--log",      "/tmp/l",           "--offline", "--seed",         "9"});
    // The options are worth checking only when the parse succeeded, so an error stops the test
    // here.
    ASSERT_EQ(r.error, "");
    const Options& o = r.options;
    EXPECT_TRUE(o.headless && o.printKeys && o.offline);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_FLOAT_EQ(o.dt, 0.02f);
    EXPECT_EQ(o.frames, 5);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.scene, "MainMenuPanel");
    // Stops the test unless both --set pairs were kept, since the next check indexes the second
    // one.
    ASSERT_EQ(o.sets.size(), 2u);
    EXPECT_EQ(o.sets[1].second, "Crash");
    EXPECT_EQ(o.seed, 9u);
}

TEST(CommandLine, FrameMeasuringOptions) {
    auto r = parseCommandLine({"--stats", "/tmp/s.jsonl", "--fps-cap", "0"});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.statsFile, "/tmp/s.jsonl");
    // A cap of 0 is a value in its own right and must stay distinct from no cap given, which
    // leaves the optional empty.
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
    // rfind with start position 0 can match only at the beginning of the line, so this tests a
    // prefix: the time must be the first key.
    EXPECT_EQ(first.rfind("{\"first_frame_s\":", 0), 0u) << first;
    // The first colon ends the first key; stod reads the number after it and stops at the comma.
    EXPECT_GT(std::stod(first.substr(first.find(':') + 1)), 0.0) << first;
    const size_t cpu = first.find("\"first_frame_cpu_ms\":");
    ASSERT_NE(cpu, std::string::npos) << first;
    // 21 is the length of the key as searched for, with both quotes and the colon (18 + 2 + 1), so
    // the number starts right after it.
    EXPECT_GT(std::stod(first.substr(cpu + 21)), 0.0) << first;
    // /dev/null is not a folder, so a file below it can't even be opened. That is a different
    // failure from /dev/full, which fails on writing, but the exit code is the same.
    EXPECT_EQ(runGame("--headless --data-dir " + dir + " --frames 1 --stats /dev/null/x").exitCode, 1);
    std::filesystem::remove_all(dir);
}

TEST(CommandLine, RejectsBadInputWithAClearReason) {
    struct Case {
        std::vector<std::string> args;
        // A part of the message is enough, so a case may check the reason alone or the option and
        // value along with it.
        const char* reason;
    };
    // Several rows differ by a detail that matters: `--stats` has no value at all while `--stats=`
    // has an empty one, and they give different messages. Numbers that parse but aren't finite are
    // refused as well; 1e400 belongs with them because it is beyond the range of a double. For the
    // frame cap, −1 and 1001 lie just outside the limits.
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
             {{"--content", "/nonexistent/content"}, "--content /nonexistent/content: not a folder"},
             {{"--window", "1280"}, "expected WIDTHxHEIGHT"},
             {{"--window", "0x720"}, "expected WIDTHxHEIGHT"},
             {{"--window", "1280x720x3"}, "expected WIDTHxHEIGHT"},
             {{"--print-ui", ""}, "--print-ui needs a file name"},
             {{"--dt", "nan"}, "--dt nan: expected seconds"},
             {{"--dt", "inf"}, "--dt inf: expected seconds"},
             {{"--seconds", "nan"}, "--seconds nan: expected seconds"},
             {{"--seconds", "inf"}, "--seconds inf: expected seconds"},
             {{"--set", "volume=nan"}, "volume=nan: volume holds a number"},
             {{"--set", "volume=inf"}, "volume=inf: volume holds a number"},
             {{"--set", "volume=-inf"}, "volume=-inf: volume holds a number"},
             {{"--set", "volume=1e400"}, "volume=1e400: volume holds a number"},
             {{"--scene", ""}, "--scene needs a scene name"},
             {{"--data-dir", ""}, "--data-dir needs a directory name"},
             {{"--data-dir="}, "--data-dir needs a directory name"},
             {{"--script", "/tmp"}, "--script /tmp: is a directory"},
         }) {
        auto r = parseCommandLine(c.args);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.args[0] << " gave: " << r.error;
    }
}

// The first run sets a key and the second only prints, so finding 350 again proves that the value
// went through the save folder.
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

    // Wrong arguments give 2, whether the option is unknown, its value is malformed or, as with
    // the scene Moon, the value names nothing the game has. The data folder below /dev/null is
    // well formed but can't be created, so it gives 1.
    EXPECT_EQ(runGame("--headless --data-dir " + dir + " --wings").exitCode, 2);
    EXPECT_EQ(runGame("--headless --data-dir " + dir + " --dt nan --frames 1").exitCode, 2);
    EXPECT_EQ(runGame("--headless --data-dir " + dir + " --scene '' --frames 1").exitCode, 2);
    EXPECT_EQ(runGame("--headless --data-dir " + dir + " --script /tmp --frames 1").exitCode, 2);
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
    // Makes the content folder and its levels folder in one step; the copies below need their
    // parent folders to exist.
    fs::create_directories(content / "levels");
    // Without the recursive option, copying a folder creates it and takes the files directly
    // inside, not its subfolders.
    fs::copy(fs::path(SKYRAMP_SOURCE_DIR) / "content/vehicles", content / "vehicles");
    fs::copy_file(fs::path(SKYRAMP_SOURCE_DIR) / "content/levels/level1.json",
                  content / "levels/level1.json");
    {
        // The JSON breaks off after a key, so it can't be parsed. The file is closed at once, so
        // the text is on disk before the game reads it.
        std::FILE* broken = std::fopen((content / "levels/level2.json").c_str(), "w");
        ASSERT_TRUE(broken);
        std::fputs("{ \"label\": ", broken);
        std::fclose(broken);
    }
    // Returns the whole file as one string, and an empty string when it can't be opened.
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
    // Ends with `--log ` so that each run appends its own log path. Both runs share one save
    // folder and differ in the content they use.
    const std::string run = "--headless --data-dir " + (dir / "save").string() +
                            " --scene GameplayPanel --set Level=1 --frames 2 --log ";
    // The run with the game's own content comes first as the yardstick: its log must be free of
    // the message that the second run has to produce.
    ASSERT_EQ(runGame(run + (dir / "own.log").string()).exitCode, 0);
    EXPECT_EQ(readLog(dir / "own.log").find("Level file not loaded"), std::string::npos);

    ASSERT_EQ(runGame(run + (dir / "designer.log").string() + " --content " + content.string()).exitCode, 0);
    const std::string log = readLog(dir / "designer.log");
    // The full path is looked for, which shows that the file tried was the one in the given folder
    // and not the game's own level 2.
    EXPECT_NE(log.find("Level file not loaded: " + (content / "levels/level2.json").string()),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("level1.json"), std::string::npos) << "level 1 of the folder loads";
    EXPECT_EQ(log.find("Vehicle file not loaded"), std::string::npos) << log;
    fs::remove_all(dir);
}

TEST(CommandLine, PrintUiListsTheShownInterfaceAtExitAndBesideEachScriptScreenshot) {
    char tmpl[] = "/tmp/skyramp-ui-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    {
        // The inner block closes the stream, which writes the script out before the game is
        // started.
        std::ofstream script(dir + "/shot.script");
        script << "wait 0.1\nscreenshot " << dir << "/shot.png\n";
    }
    auto run = runGame("--headless --data-dir " + dir + " --window 2400x1080 --scene UiDemo --script " + dir +
                       "/shot.script --print-ui " + dir + "/exit.jsonl");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // The first list is written at exit under the name given to --print-ui. The second belongs to
    // the script's screenshot and takes its name from the picture, shot.png, with .ui.jsonl added.
    for (const char* file : {"/exit.jsonl", "/shot.png.ui.jsonl"}) {
        std::ifstream in(dir + file);
        ASSERT_TRUE(in) << file;
        int buttons = 0, lines = 0;
        // One JSON object stands on each line. `at` throws when a key is missing, so an entry
        // without a rect, kind, text or presses fails the test.
        for (std::string line; std::getline(in, line); ++lines) {
            auto e = nlohmann::json::parse(line);
            auto rect = e.at("rect");
            ASSERT_EQ(rect.size(), 4u) << line;
            // The rect holds left, top, width and height, so the sum is the right edge. With the
            // 2400x1080 window, an entry at 2300 may be at most 100 wide.
            EXPECT_LE(rect[0].get<int>() + rect[2].get<int>(), 2400) << line;
            EXPECT_LE(rect[1].get<int>() + rect[3].get<int>(), 1080) << line;
            EXPECT_TRUE(e.at("presses").is_boolean()) << line;
            // Adds 1 for a button with a caption and 0 otherwise; buttons without text don't count
            // towards the check below.
            buttons += e.at("kind") == "button" && !e.at("text").get<std::string>().empty();
        }
        EXPECT_GT(lines, 0) << file;
        EXPECT_GT(buttons, 0) << file;
    }
    std::filesystem::remove_all(dir);
}

namespace {
// Starts the game with `args`, lets it run for a while, sends `signal` and reports how long
// the game took to end after it, its exit code and what it printed.
struct Stopped {
    // These values stand when no pipe could be made; the exit code of −1 then fails the caller's
    // check for 0.
    double secondsToEnd = -1.0;
    int exitCode = -1;
    std::string out;
};
// Forks and executes the game directly instead of going through a shell as runGame does, so that
// the child's process id is the game's own and the signal reaches it.
Stopped runAndSignal(const std::vector<std::string>& args, int signal) {
    Stopped s;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return s;
    pid_t child = fork();
    if (child == 0) {
        // Makes the pipe the child's stdout; stderr stays that of the test.
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        std::vector<char*> argv{const_cast<char*>(SKYRAMP_EXE)};
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the argument list by this null pointer.
        argv.push_back(nullptr);
        execv(SKYRAMP_EXE, argv.data());
        // Reached only when execv failed. _exit leaves without running the exit handlers or
        // flushing the buffers that the child inherited from the test process.
        _exit(127);
    }
    // The parent must give up its copy of the writing end, or the read loop below would never see
    // the end of the output.
    close(pipeFds[1]);
    // Gives the game time to start and install its handling of signals before one is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    auto sent = std::chrono::steady_clock::now();
    kill(child, signal);
    int status = 0;
    // Asks every 5 ms without blocking, so the measured time is that exact at best and a game that
    // ignores the signal can be given up on. After 10 s it is killed, and as it then didn't exit
    // normally, its code is reported as −1.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - sent > std::chrono::seconds(10)) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    s.secondsToEnd = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    s.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;)
        s.out.append(buf, size_t(n));
    close(pipeFds[0]);
    return s;
}
} // namespace

// For each signal, the run must end within a second with code 0, still print its keys and leave a
// store that the next run can read.
TEST(CommandLine, TermInterruptAndHangUpEndAHeadlessRunPromptlyAndCleanly) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        char tmpl[] = "/tmp/skyramp-signal-XXXXXX";
        std::string dir = mkdtemp(tmpl);
        // No frame or time limit: only the signal ends this run.
        Stopped s =
            runAndSignal({"--headless", "--data-dir", dir, "--scene", "MainMenuPanel", "--set",
                          "TotalEarning=777", "--print-keys", "--print-analytics", "--log", dir + "/log.txt"},
                         signal);
        EXPECT_LT(s.secondsToEnd, 1.0);
        EXPECT_EQ(s.exitCode, 0) << s.out;
        EXPECT_NE(s.out.find(R"("TotalEarning":{"type":"int","value":777})"), std::string::npos) << s.out;

        // This run sets nothing, so the 777 can come only from what the interrupted run had saved.
        auto again = runGame("--headless --data-dir " + dir + " --frames 1 --print-keys");
        EXPECT_EQ(again.exitCode, 0);
        EXPECT_NE(again.out.find(R"("TotalEarning":{"type":"int","value":777})"), std::string::npos)
            << "the store is intact: " << again.out;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos)
                << "nothing was moved aside: " << entry.path();
        std::filesystem::remove_all(dir);
    }
}

TEST(CommandLine, AutopilotSkillsAndTheLevelMap) {
    // The last two fields have defaults, so rows that expect neither can leave them out. An empty
    // `map` means that no level map was asked for, which differs from a map of level 0.
    struct Case {
        std::vector<std::string> args;
        bool autopilot, casual;
        std::optional<int> map;
        std::string error; // part of the message; empty: accepted
        bool buttons = false;
        bool advises = false;
    };
    // Casual and buttons name a way of driving and are shared by both options:
    // `--autopilot-advises=buttons` sets the buttons and advises flags but leaves `autopilot`
    // false. Giving both options at once is an error, whatever their values.
    const Case cases[] = {
        {{"--autopilot"}, true, false, {}, ""},
        {{"--autopilot=casual"}, true, true, {}, ""},
        {{"--autopilot=buttons"}, true, false, {}, "", true},
        {{"--autopilot=fast"},
         false,
         false,
         {},
         "expected --autopilot, --autopilot=casual or --autopilot=buttons"},
        {{"--autopilot="}, false, false, {}, "--autopilot= needs a value"},
        {{"--autopilot-advises"}, false, false, {}, "", false, true},
        {{"--autopilot-advises=buttons"}, false, false, {}, "", true, true},
        {{"--autopilot-advises=casual"}, false, true, {}, "", false, true},
        {{"--autopilot-advises=full"},
         false,
         false,
         {},
         "expected --autopilot-advises, --autopilot-advises=casual"},
        {{"--autopilot", "--autopilot-advises=buttons"}, false, false, {}, "either drives or advises"},
        {{"--level-map", "12", "/tmp/m.png"}, false, false, 12, ""},
        {{"--level-map", "0", "/tmp/m.png"}, false, false, 0, ""},
        {{"--level-map", "x", "/tmp/m.png"}, false, false, {}, "expected a level number"},
        {{"--level-map", "3"}, false, false, {}, "--level-map needs two values: N FILE"},
    };
    for (const Case& c : cases) {
        auto r = parseCommandLine(c.args);
        SCOPED_TRACE(c.args.front());
        // The options are compared only for accepted rows; for a refused one the message alone
        // counts.
        if (c.error.empty()) {
            EXPECT_EQ(r.error, "");
            EXPECT_EQ(r.options.autopilot, c.autopilot);
            EXPECT_EQ(r.options.casualAutopilot, c.casual);
            EXPECT_EQ(r.options.buttonAutopilot, c.buttons);
            EXPECT_EQ(r.options.autopilotAdvises, c.advises);
            EXPECT_EQ(r.options.levelMap, c.map);
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
    }
    EXPECT_EQ(parseCommandLine({"--level-map", "4", "/tmp/m.png"}).options.levelMapFile, "/tmp/m.png");
}
