/*
 * Pins down when the engine calls a component's hooks and how enabling, hiding and destroying
 * change that. Several tests attach a Recorder, which writes its hooks to a Journal, then run
 * frames by hand and compare the lines, their number or their order. The later tests cover delayed
 * destruction, weak references and look-ups by type, which must follow components as they come and
 * go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"

using namespace skyramp;

namespace {

// Writes every hook it receives into a shared journal as "name:hook".
struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& who, const char* hook) { lines.push_back(who + ":" + hook); }
    // Counts exact lines, so "a:start" doesn't match a line of another recorder.
    size_t count(const std::string& line) const {
        return size_t(std::count(lines.begin(), lines.end(), line));
    }
    // Returns −1 for a line that was never written. As −1 is less than any position, an order
    // check needs to know that the earlier line exists.
    std::ptrdiff_t indexOf(const std::string& line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : it - lines.begin();
    }
};

struct Recorder : Component {
    Journal* journal = nullptr;
    std::string who;
    // −1 shows that awake hasn't run; afterwards it holds what `field` was at that moment.
    int fieldSeenInAwake = -1;
    int field = 0;
    void awake() override {
        fieldSeenInAwake = field;
        journal->add(who, "awake");
    }
    void onEnable() override { journal->add(who, "enable"); }
    void onDisable() override { journal->add(who, "disable"); }
    void start() override { journal->add(who, "start"); }
    void update() override { journal->add(who, "update"); }
    void lateUpdate() override { journal->add(who, "late"); }
    void fixedUpdate() override { journal->add(who, "fixed"); }
    void onDestroy() override { journal->add(who, "destroy"); }
};

Recorder* addRecorder(SceneObject& o, Journal& j, std::string who) {
    // Holds awake back until the function returns. Without it, awake would run inside
    // addComponent, while the journal pointer is still null.
    Engine::ConstructionScope scope(o.engine());
    auto* r = o.addComponent<Recorder>();
    r->journal = &j;
    r->who = std::move(who);
    return r;
}

} // namespace

TEST(ComponentLifecycle, CreatedObjectGetsHooksInFrameOrder) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    Recorder* r = nullptr;
    {
        Engine::ConstructionScope scope(e); // fields are set before awake, as a builder would
        r = e.createObject("car").addComponent<Recorder>();
        r->journal = &j;
        r->who = "a";
        r->field = 7;
        EXPECT_TRUE(j.lines.empty()) << "awake must wait for the builder to finish";
    }
    EXPECT_EQ(r->fieldSeenInAwake, 7);

    // A fixed step as long as the frame makes exactly one fixed update fall into it, so the
    // journal has a single "fixed" line.
    e.time().setFixedDeltaTime(1.0f / 60);
    e.runFrame(1.0f / 60);
    std::vector<std::string> expected = {"a:awake", "a:enable", "a:start", "a:fixed", "a:update", "a:late"};
    EXPECT_EQ(j.lines, expected);
    e.runFrame(1.0f / 60);
    EXPECT_EQ(j.count("a:start"), 1u);
    EXPECT_EQ(j.count("a:update"), 2u);
}

TEST(ComponentLifecycle, HiddenObjectsGetNoHooksUntilShown) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    SceneObject& parent = e.createObject("panel");
    SceneObject& child = parent.createChild("button");
    // Only the parent is hidden. The child stays active in itself but not in the hierarchy, and
    // that is enough to keep its component waiting.
    parent.hide();
    addRecorder(child, j, "c");
    e.runFrame(0.1f);
    EXPECT_TRUE(j.lines.empty()) << "a component on a hidden object is created when first shown";
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    parent.show();
    e.runFrame(0.1f);
    // Checked first because a missing line gives −1, which would satisfy the comparison that
    // follows.
    EXPECT_GE(j.indexOf("c:awake"), 0);
    EXPECT_LT(j.indexOf("c:awake"), j.indexOf("c:enable"));
    EXPECT_LT(j.indexOf("c:start"), j.indexOf("c:update"));

    // Clearing the journal leaves just what hiding causes: one disable, and no update in the frame
    // after it.
    j.lines.clear();
    parent.hide();
    e.runFrame(0.1f);
    EXPECT_EQ(j.lines, std::vector<std::string>{"c:disable"});
}

TEST(ComponentLifecycle, DisabledComponentSkipsFrameHooksAndStartsWhenEnabled) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    SceneObject& o = e.createObject("o");
    auto* r = addRecorder(o, j, "r");
    // Awake has already run when addRecorder returns, so disabling now holds back start and the
    // frame hooks but not awake.
    r->setEnabled(false);
    e.runFrame(0.1f);
    EXPECT_EQ(j.count("r:awake"), 1u);
    EXPECT_EQ(j.count("r:start"), 0u);
    EXPECT_EQ(j.count("r:update"), 0u);
    r->setEnabled(true);
    e.runFrame(0.1f);
    EXPECT_EQ(j.count("r:start"), 1u);
    EXPECT_EQ(j.count("r:update"), 1u);
}

TEST(ComponentLifecycle, AComponentWithOnlyALateUpdateGetsItEveryFrameAndThroughAPause) {
    struct LateOnly : Component {
        int lates = 0;
        void lateUpdate() override { ++lates; }
    };
    Engine e;
    SceneObject& o = e.createObject("o");
    auto* late = o.addComponent<LateOnly>();
    for (int i = 0; i < 3; ++i)
        e.runFrame(0.1f);
    o.hide();
    e.runFrame(0.1f);
    o.show();
    for (int i = 0; i < 2; ++i)
        e.runFrame(0.1f);
    // Three frames before hiding and two after showing make 5; the hidden frame in between adds
    // none.
    EXPECT_EQ(late->lates, 5);
}

TEST(ComponentLifecycle, AComponentSwitchedOffOrOnDuringTheUpdatePassFollowsAtOnce) {
    struct Switcher : Component {
        Component* off = nullptr;
        Component* on = nullptr;
        void update() override {
            if (off)
                off->setEnabled(false);
            if (on)
                on->setEnabled(true);
        }
    };
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    SceneObject& o = e.createObject("o");
    // The switcher is added first so that it updates before the two recorders and can change them
    // ahead of their turn.
    auto* switcher = o.addComponent<Switcher>();
    auto* later = addRecorder(o, j, "later");
    auto* resumed = addRecorder(o, j, "resumed");
    e.runFrame(0.1f); // both start and update
    // Off before the second frame begins, so its update in that frame depends on the switcher
    // turning it on during the pass.
    resumed->setEnabled(false);
    switcher->off = later;
    switcher->on = resumed;
    e.runFrame(0.1f);
    // The 1 comes from the first frame. In the second, the recorder was still enabled when the
    // pass began, so a list of components fixed at that point would have made it 2.
    EXPECT_EQ(j.count("later:update"), 1u) << "switched off before its turn in the pass";
    EXPECT_EQ(j.count("resumed:update"), 2u) << "switched on before its turn in the pass";
}

TEST(ComponentLifecycle, DestroyTakesEffectAtEndOfFrame) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    SceneObject& o = e.createObject("prop");
    o.setTag("Box");
    addRecorder(o, j, "p");
    SceneObject& child = o.createChild("piece");
    addRecorder(child, j, "q");
    e.runFrame(0.1f);

    struct Destroyer : Component {
        SceneObject* target = nullptr;
        bool stillThereAfterDestroy = false;
        void update() override {
            if (!target)
                return;
            engine().destroy(target);
            // Looks the target up by tag right after destroy: it must still be found, since the
            // object goes only at the end of the frame.
            stillThereAfterDestroy = engine().findWithTag("Box") == target;
            // Clears the pointer so that a later update doesn't destroy an object that is already
            // gone.
            target = nullptr;
        }
    };
    auto* d = e.createObject("d").addComponent<Destroyer>();
    d->target = &o;
    e.runFrame(0.1f); // the destroyer starts and destroys during its first update
    EXPECT_TRUE(d->stillThereAfterDestroy);
    EXPECT_EQ(e.findWithTag("Box"), nullptr);
    EXPECT_EQ(e.find("piece"), nullptr);
    EXPECT_EQ(j.count("p:destroy"), 1u);
    // The child was never destroyed by name; it goes with its parent.
    EXPECT_EQ(j.count("q:destroy"), 1u);
    EXPECT_LT(j.indexOf("p:disable"), j.indexOf("p:destroy"));
    // The late update of the destroying frame still reached the doomed object.
    EXPECT_EQ(j.count("p:late"), 2u);
}

TEST(ComponentLifecycle, DelayedDestroyCountsScaledTime) {
    Engine e;
    SceneObject& o = e.createObject("label");
    // The delay is set before the time scale changes, so it has to follow the scale of the frames
    // as they run.
    e.destroy(&o, 1.0f);
    e.time().setTimeScale(0.5f);
    // Each frame adds 0.1 × 0.5 = 0.05 scaled seconds: 19 frames make 0.95, and the twentieth
    // reaches the delay of 1.0.
    for (int i = 0; i < 19; ++i)
        e.runFrame(0.1f);
    EXPECT_NE(e.find("label"), nullptr) << "0.95 scaled seconds have passed";
    e.runFrame(0.1f);
    EXPECT_EQ(e.find("label"), nullptr);
}

TEST(ComponentLifecycle, WeakRefTurnsNullWhenTargetIsDestroyed) {
    Engine e;
    SceneObject& o = e.createObject("screen");
    struct Screen : Component {};
    WeakRef<Screen> ref(o.addComponent<Screen>());
    EXPECT_TRUE(ref);
    e.destroy(&o);
    // destroy only marks the object; the frame has to run before the reference can turn null.
    e.runFrame(0.1f);
    EXPECT_FALSE(ref);
}

namespace {
// A base and two kinds of it: a look-up for Shape must find a Round or a Square, while one for
// Square must not find a Round.
struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
} // namespace

// Look-ups by type are remembered; they follow every change to the object's components: one
// added after a miss, the first of several going, one marked for destruction, one removed.
TEST(ComponentLookup, FollowsComponentsAddedAndDestroyed) {
    Engine engine;
    SceneObject& o = engine.createObject("Thing");
    // Asks before any component exists, so that a remembered miss would show up in the next
    // look-up.
    EXPECT_EQ(o.getComponent<Shape>(), nullptr);
    Round* round = o.addComponent<Round>();
    EXPECT_EQ(o.getComponent<Shape>(), round) << "added after a miss";
    EXPECT_EQ(o.getComponent<Square>(), nullptr);
    Square* square = o.addComponent<Square>();
    EXPECT_EQ(o.getComponent<Shape>(), round) << "the first of the kind";
    EXPECT_EQ(o.getComponent<Square>(), square);
    EXPECT_EQ(o.getComponents<Shape>().size(), 2u);

    engine.destroy(round);
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(o.getComponent<Shape>(), square) << "the next once the first is gone";
    EXPECT_EQ(o.getComponent<Round>(), nullptr);
    EXPECT_EQ(o.getComponents<Shape>(), std::vector<Shape*>{square});

    engine.destroy(&o);
    // Even a frame of zero length carries out a pending destruction.
    engine.runFrame(0.0f);
    EXPECT_EQ(engine.find("Thing"), nullptr);
}

// When an object goes, its components go in order: a later one's onDestroy no longer finds an
// earlier one, even though it was found (and remembered) before.
TEST(ComponentLookup, AComponentAlreadyDestroyedIsNoLongerFound) {
    struct Watcher : Component {
        // Points at a variable of the test, as the watcher itself is gone by the time the result
        // is checked.
        Square** seen = nullptr;
        void onDestroy() override { *seen = gameObject().getComponent<Square>(); }
    };
    Engine engine;
    SceneObject& o = engine.createObject("Thing");
    Square* square = o.addComponent<Square>();
    // Starts out non-null, so the null expected at the end can only have been written by
    // onDestroy.
    Square* seen = square;
    // Added after the square, so its onDestroy runs when the square has already gone.
    o.addComponent<Watcher>()->seen = &seen;
    ASSERT_EQ(o.getComponent<Square>(), square);
    engine.destroy(&o);
    engine.runFrame(1.0f / 60);
    EXPECT_EQ(seen, nullptr);
}
