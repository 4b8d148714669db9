/*
 * Steps an Engine frame by frame with runFrame and checks when sequences, delayed calls and fixed
 * updates run at different time scales. Small components record what happened in their own fields,
 * and each test reads those fields once the frames have run. The two parameterized suites pair a
 * time scale with the outcome expected for it, while the plain tests cover ordering inside a
 * frame, cancelling, destroying the owner and unscaled waits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"

using namespace skyramp;

namespace {

struct Stepper : Component {
    std::vector<double> stepTimes; // unscaled time at which each step ran
    bool invoked = false;
    double invokedAt = -1;
    // Notes the clock before the first wait and after each wait, so a finished sequence leaves
    // three entries and one stuck in its first wait leaves one.
    Sequence twoSecondSteps() {
        stepTimes.push_back(engine().time().unscaledTime());
        co_await Wait{2.0f};
        stepTimes.push_back(engine().time().unscaledTime());
        co_await Wait{2.0f};
        stepTimes.push_back(engine().time().unscaledTime());
    }
    void start() override {
        registerMethod("Ring", [this] {
            invoked = true;
            invokedAt = engine().time().unscaledTime();
        });
        // The delay equals the first Wait of the sequence, so both mechanisms can be held to the
        // same expected time.
        invoke("Ring", 2.0f);
        startSequence(twoSecondSteps(), "steps");
    }
};

constexpr float kDt = 1.0f / 60.0f;

} // namespace

struct ScaleCase {
    float timeScale;
    double realSecondsPerWait; // < 0: never
};

class SchedulerAtTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SchedulerAtTimeScale, WaitsAndScheduledCallsCountScaledTime) {
    const ScaleCase c = GetParam();
    Engine e;
    e.time().setTimeScale(c.timeScale);
    auto* s = e.createObject("timer").addComponent<Stepper>();
    // About 20 s of real time, enough for the slowest case that finishes: at 0.25 the two waits
    // need 2 × 8 = 16 s.
    const int frames = int(20.0 / kDt);
    for (int i = 0; i < frames; ++i)
        e.runFrame(kDt);

    ASSERT_FALSE(s->stepTimes.empty()) << "the first step runs as soon as the sequence starts";
    const double started = s->stepTimes[0];
    // At scale 0 scaled time stands still, so the sequence stays parked in its first wait and
    // still counts as running.
    if (c.realSecondsPerWait < 0) {
        EXPECT_EQ(s->stepTimes.size(), 1u);
        EXPECT_FALSE(s->invoked);
        EXPECT_TRUE(s->isSequenceRunning("steps"));
        return;
    }
    ASSERT_EQ(s->stepTimes.size(), 3u);
    // Waits can only end on a frame, hence one frame of tolerance, with a little more for
    // rounding.
    EXPECT_NEAR(s->stepTimes[1] - started, c.realSecondsPerWait, kDt + 1e-6);
    // The tolerance stays at one frame for both waits together, so being a whole frame late on
    // each would fail.
    EXPECT_NEAR(s->stepTimes[2] - started, 2 * c.realSecondsPerWait, kDt + 1e-6);
    EXPECT_TRUE(s->invoked);
    EXPECT_NEAR(s->invokedAt - started, c.realSecondsPerWait, kDt + 1e-6);
    EXPECT_FALSE(s->isSequenceRunning("steps"));
}

INSTANTIATE_TEST_SUITE_P(Scales, SchedulerAtTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 2.0}, ScaleCase{0.25f, 8.0},
                                           ScaleCase{0.0f, -1.0}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             // Test names may not contain a decimal point, so the scale becomes a
                             // whole percentage; adding 0.5 rounds it, and 0.25 gives 25.
                             return "TimeScale" + std::to_string(int(info.param.timeScale * 100 + 0.5f)) +
                                    "Percent";
                         });

TEST(Scheduler, ZeroWaitMeansNextFrameAndEndOfFrameComesAfterLateUpdate) {
    Engine e;
    struct Probe : Component {
        std::vector<std::string> log;
        void lateUpdate() override { log.push_back("late" + std::to_string(engine().time().frameCount())); }
        Sequence seq() {
            log.push_back("begin" + std::to_string(engine().time().frameCount()));
            // Even a wait of zero gives up the rest of this frame: "begin1" is followed by
            // "next2", not "next1".
            co_await Wait{0.0f};
            log.push_back("next" + std::to_string(engine().time().frameCount()));
            co_await EndOfFrame{};
            log.push_back("eof" + std::to_string(engine().time().frameCount()));
        }
        void start() override { startSequence(seq()); }
    };
    auto* p = e.createObject("p").addComponent<Probe>();
    for (int i = 0; i < 3; ++i)
        e.runFrame(kDt);
    // In frame 2 the zero wait resumes before lateUpdate and EndOfFrame resumes after it, which
    // puts "late2" between "next2" and "eof2".
    std::vector<std::string> expected = {"begin1", "late1", "next2", "late2", "eof2", "late3"};
    EXPECT_EQ(p->log, expected);
}

TEST(Scheduler, CancelAndOwnerDestroyStopScheduledWork) {
    Engine e;
    struct Owner : Component {
        int calls = 0;
        int steps = 0;
        // Loops without end, so it stops only when something outside it does. With 0.1 s waits,
        // one second of frames gives around ten steps, well over the five the test asks for.
        Sequence ticking() {
            for (;;) {
                ++steps;
                co_await Wait{0.1f};
            }
        }
    };
    SceneObject& o = e.createObject("o");
    auto* w = o.addComponent<Owner>();
    // Both calls have the same delay and raise the same counter, so a final count of 1 shows that
    // cancelling "a" left "b" alone.
    w->invoke(
        "a", [w] { ++w->calls; }, 0.5f);
    w->invoke(
        "b", [w] { ++w->calls; }, 0.5f);
    w->cancelInvoke("a");
    w->startSequence(w->ticking(), "tick");
    for (int i = 0; i < 60; ++i)
        e.runFrame(kDt);
    EXPECT_EQ(w->calls, 1);
    int stepsBefore = w->steps;
    EXPECT_GT(stepsBefore, 5);

    // Still pending when the owner is destroyed just below, so there is a scheduled call to drop
    // as well as a running sequence.
    w->invoke(
        "late", [w] { ++w->calls; }, 0.5f);
    e.destroy(&o);
    e.runFrame(kDt);
    EXPECT_EQ(e.scheduler().runningSequences(), 0u);
    EXPECT_FALSE(e.scheduler().isScheduled(w, {}));
}

TEST(Scheduler, UnscaledWaitRunsWhileTheGameIsPaused) {
    Engine e;
    struct Menu : Component {
        bool done = false;
        Sequence fade() {
            co_await WaitUnscaled{0.5f};
            done = true;
        }
    };
    auto* m = e.createObject("menu").addComponent<Menu>();
    e.time().setTimeScale(0.0f);
    m->startSequence(m->fade());
    // 31 frames of 1/60 s make about 0.517 s, just past the 0.5 s wait, which takes 30 frames
    // exactly.
    for (int i = 0; i < 31; ++i)
        e.runFrame(kDt);
    EXPECT_TRUE(m->done);
}

// Describes a run of equal frames at one time scale and the number of fixed steps it should yield.
// 240 frames at 0.25 add up to the same scaled second as 60 frames at 1, so both expect 29.
struct FixedCase {
    float timeScale;
    float frameSeconds;
    int frames;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedSteps, FollowTheScaledAccumulator) {
    const FixedCase c = GetParam();
    Engine e;
    struct Counter : Component {
        int steps = 0;
        float seenDelta = 0;
        void fixedUpdate() override {
            ++steps;
            // Inside fixedUpdate deltaTime has to read as the fixed step, not as the length of the
            // frame.
            seenDelta = engine().time().deltaTime();
        }
    };
    // The first frame below lasts zero seconds, so starting the component adds nothing to the
    // accumulator and only the measured frames count.
    auto* counter = e.createObject("c").addComponent<Counter>();
    e.runFrame(0.0f); // start the component
    e.time().setTimeScale(c.timeScale);
    for (int i = 0; i < c.frames; ++i)
        e.runFrame(c.frameSeconds);
    EXPECT_EQ(counter->steps, c.expectedSteps);
    // The paused case takes no step, so seenDelta keeps its initial 0 and there is nothing to
    // compare.
    if (counter->steps > 0) {
        EXPECT_FLOAT_EQ(counter->seenDelta, e.time().fixedDeltaTime());
    }
}

// Fixed step 0.0334 s: 60 frames of 1/60 s = 1 s → 29 steps (29 × 0.0334 = 0.9686, 30 would be 1.002).
INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(FixedCase{1.0f, 1.0f / 60, 60, 29},
                                           FixedCase{0.25f, 1.0f / 60, 240, 29},
                                           FixedCase{0.0f, 1.0f / 60, 600, 0},
                                           // a 2 s stall counts as 1/3 s: 9 steps, not 59
                                           FixedCase{1.0f, 2.0f, 1, 9}),
                         [](const ::testing::TestParamInfo<FixedCase>& info) {
                             // The frame count keeps the names unique, since two rows share the
                             // time scale 1.
                             return "TimeScale" + std::to_string(int(info.param.timeScale * 100 + 0.5f)) +
                                    "PercentOver" + std::to_string(info.param.frames) + "Frames";
                         });
