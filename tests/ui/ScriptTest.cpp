/*
 * Checks menu scripts in two stages: parsing text into commands, then running them against a live
 * canvas. The parsing tests look at the error message, or at the verbs, arguments and numbers of
 * the parsed commands. The running tests hand a parsed script to a ScriptRunner added to the
 * engine, step frames until it finishes, and read its state, its failure text and the traces it
 * left on buttons, keys and the pointer. Time is counted in frames of 1/60 s, so durations in a
 * script turn into exact or nearly exact frame counts.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "UiTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScriptRunner.h"
#include "platform/ui/UiText.h"
#include "support/TempDir.h"

namespace skyramp {
namespace {

using test::UiWorld;

// One faulty script. The fault must stand on the third line of the text, because the test looks
// for that line number. The name becomes part of the test's name, so it has to be unique and made
// of letters and digits.
struct BadScript {
    const char* name;
    const char* text;
    const char* expectedError; // a fragment of the message
};

// The leading :: matters: skyramp has a testing namespace of its own, from TempDir.h, which would
// be found before GoogleTest's.
class MalformedScript : public ::testing::TestWithParam<BadScript> {};

TEST_P(MalformedScript, IsRefusedWithItsLineAndTheReason) {
    Script s = parseScript(GetParam().text, "menu.script");
    EXPECT_FALSE(s.ok());
    // The colon after the 3 keeps a line such as 30 from matching. Comments and blank lines count
    // as lines, otherwise the reported number would not match what an editor shows.
    EXPECT_NE(s.error.find("menu.script:3:"), std::string::npos) << s.error;
    EXPECT_NE(s.error.find(GetParam().expectedError), std::string::npos) << s.error;
}

// Several values sit just past a limit or between two errors. 1e-40 fits a double but lies below
// the normal range of a float, about 1.2e-38, so it is refused as too small. 1e400 overflows even
// a double and is reported as not a number, while inf and nan do parse and are refused as not
// finite. 100000 seconds exceeds the 86400 of a day. In BinaryLine the literal is split before ELF
// because E is a hex digit and would be read as part of the \x7f escape; the message must show
// control bytes escaped.
INSTANTIATE_TEST_SUITE_P(
    Scripts, MalformedScript,
    ::testing::Values(
        BadScript{"UnknownCommand", "wait 1\n# ok\njump Play\n", "unknown command 'jump'"},
        BadScript{"MissingArgument", "wait 1\n\nhold Nitro\n", "expected hold NAME NUMBER"},
        BadScript{"NotANumber", "\n\nclick 10 ten\n", "'ten' is not a number"},
        BadScript{"UnknownKey", "\n\nkey Hyperspace\n", "unknown key 'Hyperspace'"},
        BadScript{"HoldKeyWithoutSeconds", "\n\nhold-key Up\n", "expected hold-key KEY NUMBER"},
        BadScript{"NegativeHoldKey", "\n\nhold-key Up -1\n", "cannot be negative"},
        BadScript{"TooMany", "\n\npress Play Now\n", "too many arguments"},
        BadScript{"OpenQuote", "\n\npress \"All Audio\n", "unterminated quote"},
        BadScript{"NegativeWait", "\n\nwait -1\n", "cannot be negative"},
        BadScript{"TinyWait", "\n\nwait 1e-40\n", "'1e-40' is too small"},
        BadScript{"TinyClick", "\n\nclick 1e-40 5\n", "'1e-40' is too small"},
        BadScript{"TinyHold", "\n\nhold Up 1e-40\n", "'1e-40' is too small"},
        BadScript{"EndlessWait", "\n\nwait inf\n", "'inf' is not a finite number"},
        BadScript{"NanWait", "\n\nwait nan\n", "'nan' is not a finite number"},
        BadScript{"EndlessWaitUntil", "\n\nwait-until-visible X inf\n", "'inf' is not a finite"},
        BadScript{"OverflowingWait", "\n\nwait 1e400\n", "'1e400' is not a number"},
        BadScript{"WaitOverADay", "\n\nwait 100000\n", "longer than a day"},
        BadScript{"FarClick", "\n\nclick 1e7 5\n", "'1e7' is too large"},
        BadScript{"NanSlider", "\n\nslider Volume -nan\n", "not a finite number"},
        BadScript{"BinaryLine",
                  "\n\n\x01\x7f"
                  "ELF\x1b[2J\n",
                  "unknown command '\\x01\\x7f"
                  "ELF\\x1b[2J'"},
        BadScript{"AutopilotSkill", "\n\nautopilot fast\n",
                  "expected autopilot on, autopilot casual, autopilot buttons or autopilot off"}),
    [](const auto& info) { return info.param.name; });

// The accepted side of the limits: a wait of 0, a negative coordinate, a tiny but representable
// 1e-6 and exactly one day, 86400 s. Names such as Volume or Menu do not appear in numbers, so the
// index counts numeric arguments alone.
TEST(Script, NumbersAreCheckedOnceAndHandedToTheRunner) {
    Script s =
        parseScript("wait 0\nclick 12.5 -3\nslider Volume 1e-6\nwait-until-visible Menu 86400\n", "n.script");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 4u);
    EXPECT_EQ(s.commands[0].numbers, std::vector<double>{0.0});
    // The extra parentheses are needed because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_EQ(s.commands[1].numbers, (std::vector<double>{12.5, -3.0}));
    EXPECT_EQ(s.commands[2].numbers, std::vector<double>{1e-6});
    EXPECT_EQ(s.commands[3].numbers, std::vector<double>{86400.0});

    // A directory can often be opened like a file and fails only on reading, so it needs an error
    // of its own.
    Script dir = loadScript(SKYRAMP_SOURCE_DIR "/scripts/examples");
    EXPECT_NE(dir.error.find("is a directory"), std::string::npos) << dir.error;
}

TEST(Script, AByteOrderMarkIsSkippedAndOverlongLinesAreRefused) {
    // Were the three marker bytes kept, they would become part of the first verb and make it an
    // unknown command.
    Script marked = parseScript("\xEF\xBB\xBFwait 1\n", "bom.script");
    ASSERT_TRUE(marked.ok()) << marked.error;
    EXPECT_EQ(marked.commands.at(0).verb, "wait");

    // With its "# " the line is two characters over the limit. It is a comment, which shows that
    // the length is checked for lines that carry no command too.
    Script longLine = parseScript("wait 1\n# " + std::string(kLongestScriptLine, 'x') + "\n", "long.script");
    EXPECT_NE(longLine.error.find("long.script:2: the line is longer than 4096"), std::string::npos)
        << longLine.error.substr(0, 200);
    EXPECT_LT(longLine.error.size(), 400u) << "the line is shown cut short";
}

TEST(Script, OnlyARegularFileOfScriptSizeIsRead) {
    skyramp::testing::TempDir dir("script-files");
    const std::string fifo = (dir / "fifo.script").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.script").string();
    // The file is one byte over the limit. The temporary stream closes at the end of this
    // statement, so the whole content is on disk before loadScript looks at it.
    std::ofstream(big) << std::string(kLargestScript + 1, '#');
    struct Case {
        std::string path;
        const char* says;
    };
    for (const Case& c : {Case{"/dev/zero", "is not a regular file"}, Case{fifo, "is not a regular file"},
                          Case{big, "is larger than 1048576 bytes"}}) {
        SCOPED_TRACE(c.path);
        Script s = loadScript(c.path); // a FIFO or /dev/zero would block or read for ever
        EXPECT_NE(s.error.find(c.path + ": " + c.says), std::string::npos) << s.error;
    }
}

// These four words are the whole choice; the table of malformed scripts has `autopilot fast`
// refused with a message that lists them.
TEST(Script, TheAutopilotTakesOnCasualButtonsOrOff) {
    Script s = parseScript("autopilot on\nautopilot casual\nautopilot buttons\nautopilot off\n", "a.script");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(s.commands.size(), 4u);
    EXPECT_EQ(s.commands[1].args, std::vector<std::string>{"casual"});
    EXPECT_EQ(s.commands[2].args, std::vector<std::string>{"buttons"});
}

// An unquoted text runs to the end of the line, so spaces, commas and a lone apostrophe need no
// quoting. Quotes are needed for a name with a space in it, as in "Coin Text", and to keep spaces
// at either end, as in "  350$ ".
TEST(Script, TextArgumentsTakeTheRestOfTheLineOrAQuotedString) {
    Script s = parseScript(
        "expect-text Status LET'S DRIVE, Ana\nexpect-text \"Coin Text\" \"  350$ \"\ntype Name \"\"\n", "s");
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_EQ(s.commands[0].args, (std::vector<std::string>{"Status", "LET'S DRIVE, Ana"}));
    EXPECT_EQ(s.commands[1].args, (std::vector<std::string>{"Coin Text", "  350$ "}));
    EXPECT_EQ(s.commands[2].args, (std::vector<std::string>{"Name", ""}));
}

// A canvas with a status text and a button that changes it from READY to GO, so a test can tell
// from the text whether the button was clicked.
struct ScriptWorld : UiWorld {
    UiText* status = nullptr;
    Button* play = nullptr;
    // The click handler captures this, so a ScriptWorld must stay where it was built: a copy's
    // button would still write to the first one's status.
    ScriptWorld() {
        status = &ui::text(root, "Status", "READY", {{0.5f, 1.0f}, {0, -50}, {600, 50}});
        play = &ui::button(root, "Play", "PLAY", {{0.5f, 0.5f}, {0, 0}, {300, 100}},
                           [this] { status->text = "GO"; });
    }
    // Runs frames until the script ends (or a generous limit); returns the frames it took.
    int run(ScriptRunner& runner) {
        int n = 0;
        // Reaching the limit is not reported here. A script that is still running then shows up in
        // the caller's check of the state or the failure text.
        while (!runner.finished() && n < 10000) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST(ScriptRunner, AnUnmetExpectationStopsTheScriptAndNamesItsLine) {
    ScriptWorld w;
    auto& runner = w.engine.addSystem<ScriptRunner>(
        w.engine, parseScript("expect-text Status READY\npress Play\n\nexpect-text Status STOP\npress Play\n",
                              "t.script"));
    int pressesAfter = 0;
    w.play->onPress = [&] { ++pressesAfter; };
    w.run(runner);
    EXPECT_EQ(runner.state(), ScriptRunner::State::Failed);
    EXPECT_EQ(runner.failure(),
              "t.script:4: expect-text Status STOP: expected the text \"STOP\", found \"GO\"");
    EXPECT_EQ(pressesAfter, 1); // line 5 never ran
}

TEST(ScriptRunner, ARefusedPressFailsLikeAnExpectation) {
    ScriptWorld w;
    // Hidden before the script starts, so the press itself is refused and the runner must turn
    // that refusal into a failure with the line and the command in front.
    w.play->gameObject().hide();
    auto& runner = w.engine.addSystem<ScriptRunner>(w.engine, parseScript("press Play\n", "t.script"));
    w.run(runner);
    EXPECT_EQ(runner.failure(), "t.script:1: press Play: 'Play' is hidden");
}

TEST(ScriptRunner, WaitsCountUnscaledFramesSoTheyRunOverAPausedGame) {
    ScriptWorld w;
    w.engine.time().setTimeScale(0.0f);
    auto& runner =
        w.engine.addSystem<ScriptRunner>(w.engine, parseScript("wait 0.5\npress Play\n", "t.script"));
    // 0.5 s is 30 frames of 1/60 s. The press runs in the same frame that ends the wait, otherwise
    // the count would be 32.
    int frames = w.run(runner);
    EXPECT_EQ(runner.state(), ScriptRunner::State::Passed);
    EXPECT_EQ(frames, 31); // the first frame starts the wait, 30 frames of 1/60 s end it
    EXPECT_EQ(w.status->text, "GO");
}

TEST(ScriptRunner, HoldPressesWaitsAndReleases) {
    ScriptWorld w;
    // Both start at -1, so if neither handler ran the difference would be 0 and the check for 15
    // frames would fail.
    int64_t pressedAt = -1, releasedAt = -1;
    w.play->onPress = [&] { pressedAt = w.engine.time().frameCount(); };
    w.play->onRelease = [&] { releasedAt = w.engine.time().frameCount(); };
    auto& runner = w.engine.addSystem<ScriptRunner>(w.engine, parseScript("hold Play 0.25\n", "t.script"));
    w.run(runner);
    EXPECT_EQ(runner.state(), ScriptRunner::State::Passed);
    EXPECT_EQ(releasedAt - pressedAt, 15);
    EXPECT_EQ(w.status->text, "GO"); // a release over the button clicks it
}

// A held key drives like a finger on the keyboard: down for the command's seconds, then up.
TEST(ScriptRunner, HoldKeyHoldsTheKeyForItsSeconds) {
    ScriptWorld w;
    auto& runner = w.engine.addSystem<ScriptRunner>(w.engine, parseScript("hold-key Up 0.25\n", "t.script"));
    int heldFrames = 0;
    while (!runner.finished() && heldFrames < 1000) {
        w.frames(1);
        heldFrames += w.input.keyHeld(Key::Up) ? 1 : 0;
    }
    EXPECT_EQ(runner.state(), ScriptRunner::State::Passed) << runner.failure();
    // 0.25 s × 60 = 15. The key is sampled after each frame, so the frame that releases it is not
    // counted.
    EXPECT_EQ(heldFrames, 15);
    EXPECT_FALSE(w.input.keyHeld(Key::Up));
    EXPECT_EQ(w.vehicle.raw.keyThrottle, 0.0f) << "the gas is let go with the key";
}

// Saved values are written as a float and an int but compared with the text in the script, and the
// message quotes both sides. In the second script the first mismatch ends the run, so the missing
// match for Level is not mentioned.
TEST(ScriptRunner, ExpectKeyComparesTheSavedValue) {
    ScriptWorld w;
    w.engine.store().setFloat("volume", 0.25f);
    w.engine.store().setInt("TotalEarning", 350);
    auto& passing = w.engine.addSystem<ScriptRunner>(
        w.engine, parseScript("expect-key volume 0.25\nexpect-key TotalEarning 350\n", "a.script"));
    w.run(passing);
    EXPECT_EQ(passing.state(), ScriptRunner::State::Passed) << passing.failure();
    auto& failing = w.engine.addSystem<ScriptRunner>(
        w.engine, parseScript("expect-key TotalEarning 650\nexpect-key Level 1\n", "b.script"));
    w.run(failing);
    EXPECT_EQ(failing.failure(), "b.script:1: expect-key TotalEarning 650: expected the saved key "
                                 "TotalEarning to be \"650\", found \"350\"");
}

// No screenshot callback is set on this runner. The command has to fail and say why, since a
// silent pass would leave a script's author looking for a picture that was not written.
TEST(ScriptRunner, ScreenshotsWithoutARendererFailClearly) {
    ScriptWorld w;
    auto& runner =
        w.engine.addSystem<ScriptRunner>(w.engine, parseScript("screenshot out.png\n", "t.script"));
    w.run(runner);
    EXPECT_NE(runner.failure().find("t.script:1: screenshot out.png: this run draws no frames"),
              std::string::npos)
        << runner.failure();
}

} // namespace
} // namespace skyramp

namespace skyramp {
namespace {

// The drag covers 300 pixels in 0.5 s, which is 30 frames, so the mouse moves about 10 pixels a
// frame. The tolerance of 12 allows for being one frame early or late.
TEST(ScriptRunner, DragHoldsTheMouseAndMovesItEvenlyToTheEnd) {
    test::UiWorld w;
    std::vector<glm::vec2> seen;
    auto& runner =
        w.engine.addSystem<ScriptRunner>(w.engine, parseScript("drag 100 300 400 300 0.5\n", "t.script"));
    for (int i = 0; i < 40 && !runner.finished(); ++i) {
        w.frames(1);
        // The position is empty while the mouse is up, so seen collects just the frames in which
        // it is held.
        if (auto p = w.input.pointerPosition(0))
            seen.push_back(*p);
    }
    EXPECT_EQ(runner.state(), ScriptRunner::State::Passed) << runner.failure();
    EXPECT_FALSE(w.input.pointerPosition(0)) << "released at the end";
    // An assertion rather than an expectation: the lines below index seen[15] and call front() and
    // back(), which need the elements to exist.
    ASSERT_GE(seen.size(), 29u);
    EXPECT_EQ(seen.front(), glm::vec2(100, 300));
    // After 15 steps of 10 pixels from 100 the mouse should be at 250.
    EXPECT_NEAR(seen[15].x, 250.0f, 12.0f) << "half way after half the time";
    for (size_t i = 1; i < seen.size(); ++i)
        EXPECT_GE(seen[i].x, seen[i - 1].x);
    EXPECT_NEAR(seen.back().x, 400.0f, 12.0f);
}

// The time is the fifth number and cannot be left out or negative.
TEST(Script, ADragNeedsFourCoordinatesAndATime) {
    EXPECT_FALSE(parseScript("drag 1 2 3 4\n", "t.script").ok());
    EXPECT_FALSE(parseScript("drag 1 2 3 4 -1\n", "t.script").ok());
    EXPECT_TRUE(parseScript("drag 1 2 3 4 0.5\n", "t.script").ok());
}

} // namespace
} // namespace skyramp

namespace skyramp {
namespace {

// `press` reaches a control as a finger would, so a cover over it takes the press instead and the
// script says what covers it; `press!` reaches under, for checks that mean to.
TEST(ScriptRunner, PressIsRefusedUnderACoverAndPressBangReachesUnder) {
    struct Case {
        const char* script;
        bool covered;
        bool passes;
        int clicks;
    };
    for (const Case& c : {Case{"press Play\n", false, true, 1}, Case{"press Play\n", true, false, 0},
                          Case{"press! Play\n", true, true, 1}}) {
        SCOPED_TRACE(std::string(c.script) + (c.covered ? "under a cover" : "in the open"));
        test::UiWorld w;
        int clicks = 0;
        ui::button(w.root, "Play", "PLAY", {{0.5f, 0.5f}, {0, 0}, {200, 80}}, [&] { ++clicks; });
        // The cover is created after the button, so it lies above it and takes the touch.
        if (c.covered)
            ui::panel(w.root, "Cover", {0, 0, 0, 0.8f});
        w.frames(1);
        auto& runner = w.engine.addSystem<ScriptRunner>(w.engine, parseScript(c.script, "t.script"));
        for (int i = 0; i < 5 && !runner.finished(); ++i)
            w.frames(1);
        // Comparing two booleans lets one line check both the passing and the failing cases.
        EXPECT_EQ(runner.state() == ScriptRunner::State::Passed, c.passes) << runner.failure();
        EXPECT_EQ(clicks, c.clicks);
        // One case fails, so its message can be written out. The button is named as in the script,
        // while the cover is given by its full path, which tells the reader where to find it.
        if (!c.passes) {
            EXPECT_EQ(runner.failure(), "t.script:1: press Play: 'Play' is covered by 'Canvas/Cover'");
        }
    }
}

// A screenshot right after a drag shows the mouse still held; it lets go after the screenshot.
TEST(ScriptRunner, AScreenshotAfterADragShowsTheHold) {
    // The release must wait for the command after the drag: letting go as soon as the end is
    // reached would make a held state impossible to capture. The final wait gives the runner
    // frames in which to release the mouse before the last check.
    test::UiWorld w;
    auto& runner = w.engine.addSystem<ScriptRunner>(
        w.engine, parseScript("drag 100 300 400 300 0.2\nscreenshot held.png\nwait 0.1\n", "t.script"));
    std::optional<glm::vec2> heldAtShot;
    int shots = 0;
    // Must be set before the first frame runs. It records the pointer at the moment of the shot,
    // which the test could not see from outside between two commands.
    runner.screenshot = [&](const std::string&) {
        heldAtShot = w.input.pointerPosition(0);
        ++shots;
        return std::string();
    };
    for (int i = 0; i < 60 && !runner.finished(); ++i)
        w.frames(1);
    EXPECT_EQ(runner.state(), ScriptRunner::State::Passed) << runner.failure();
    ASSERT_EQ(shots, 1);
    ASSERT_TRUE(heldAtShot.has_value()) << "held while the screenshot is taken";
    // Half a pixel, far tighter than one frame's step of 25 (300 pixels over 12 frames), so the
    // drag must have arrived before the shot.
    EXPECT_NEAR(heldAtShot->x, 400.0f, 0.5f);
    EXPECT_FALSE(w.input.pointerPosition(0)) << "and let go after it";
}

} // namespace
} // namespace skyramp
