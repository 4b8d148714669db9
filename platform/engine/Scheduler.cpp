/*
 * Runs delayed calls and coroutine sequences on behalf of owner components. A suspending sequence
 * records in its promise what it waits for; the due pass and the end-of-frame pass read that and
 * resume it. Cancelling, stopping and finishing only mark an entry, and the sweep removes marked
 * entries once depth_ is back to zero, so the lists never shrink while they are being walked. The
 * scheduler owns the coroutine handles and destroys them in the sweep or in its destructor.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace skyramp {

namespace {
// Slack for rounding in the accumulated clock: a call due at 1.0 already runs at 0.9999995.
constexpr double kDueEpsilon = 1e-6;
}

namespace detail {
void suspendSequence(Sequence::Handle h, Sequence::WaitKind kind, double seconds) {
    auto& p = h.promise();
    const Time& t = p.scheduler->time();
    p.waitKind = kind;
    // runDue compares this with the current frame, so a timed wait of zero seconds still lasts
    // until a later frame.
    p.issuedFrame = t.frameCount();
    p.resumeAt = kind == Sequence::WaitKind::Unscaled ? t.unscaledTime() + seconds : t.time() + seconds;
}
} // namespace detail

Scheduler::~Scheduler() {
    for (auto& r : sequences_)
        if (r.handle)
            r.handle.destroy();
}

void Scheduler::schedule(Component* owner, std::string label, std::function<void()> action, float delay) {
    calls_.push_back({owner, std::move(label), std::move(action), time_.time() + std::max(0.0f, delay),
                      time_.frameCount()});
}

void Scheduler::cancel(Component* owner, std::string_view label) {
    // An empty label matches all of the owner's calls.
    for (auto& c : calls_)
        if (c.owner == owner && (label.empty() || c.label == label))
            c.cancelled = true;
    if (depth_ == 0)
        sweep();
}

bool Scheduler::isScheduled(const Component* owner, std::string_view label) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && (label.empty() || c.label == label);
    });
}

SequenceId Scheduler::start(Component* owner, Sequence sequence, std::string name) {
    Sequence::Handle h = sequence.release();
    if (!h)
        return 0;
    h.promise().scheduler = this;
    SequenceId id = nextId_++;
    sequences_.push_back({id, owner, std::move(name), h});
    // The first step runs before start returns. A sequence that finishes in it is already marked
    // stopped by then, so its id may no longer refer to anything running.
    resume(sequences_.back());
    return id;
}

void Scheduler::resume(Running& r) {
    // Handle and id are copied because the step may start other sequences, and a growing vector
    // would leave r dangling.
    Sequence::Handle h = r.handle;
    SequenceId id = r.id;
    h.promise().waitKind = Sequence::WaitKind::None;
    // While depth_ is raised, a sequence that stops itself is only marked, so its coroutine is not
    // destroyed in the middle of its own step.
    ++depth_;
    h.resume();
    --depth_;
    // The vector may have grown while the step ran; find the entry again.
    for (auto& s : sequences_)
        if (s.id == id && h.done())
            s.stopped = true;
    if (depth_ == 0)
        sweep();
}

void Scheduler::stop(SequenceId id) {
    for (auto& r : sequences_)
        if (r.id == id)
            r.stopped = true;
    if (depth_ == 0)
        sweep();
}

void Scheduler::stop(Component* owner, std::string_view name) {
    for (auto& r : sequences_)
        if (r.owner == owner && (name.empty() || r.name == name))
            r.stopped = true;
    if (depth_ == 0)
        sweep();
}

bool Scheduler::isRunning(const Component* owner, std::string_view name) const {
    return std::any_of(sequences_.begin(), sequences_.end(), [&](const Running& r) {
        return !r.stopped && r.owner == owner && (name.empty() || r.name == name);
    });
}

size_t Scheduler::runningSequences() const {
    return size_t(
        std::count_if(sequences_.begin(), sequences_.end(), [](const Running& r) { return !r.stopped; }));
}

void Scheduler::runDue() {
    const int64_t frame = time_.frameCount();
    ++depth_;
    // Calls and sequences are visited in the order they were issued; ones issued during this
    // pass wait for a later frame.
    for (size_t i = 0; i < calls_.size(); ++i) {
        if (calls_[i].cancelled || calls_[i].issuedFrame >= frame ||
            time_.time() + kDueEpsilon < calls_[i].due)
            continue;
        // Marked before it runs, so the action can schedule itself again under the same label and
        // isScheduled reports only the new call.
        calls_[i].cancelled = true;
        // Moved out of the list because the action may add calls and relocate the entry it is
        // running from.
        auto action = std::move(calls_[i].action);
        action();
    }
    // Sequences started during the loop lie past this count; they have already run their first
    // step.
    const size_t count = sequences_.size();
    for (size_t i = 0; i < count; ++i) {
        if (sequences_[i].stopped)
            continue;
        auto& p = sequences_[i].handle.promise();
        // Skips sequences that began their wait in this frame, including those started by the
        // calls above.
        if (p.issuedFrame >= frame)
            continue;
        bool due = false;
        switch (p.waitKind) {
        case Sequence::WaitKind::NextFrame:
            due = true;
            break;
        case Sequence::WaitKind::Scaled:
            due = time_.time() + kDueEpsilon >= p.resumeAt;
            break;
        case Sequence::WaitKind::Unscaled:
            due = time_.unscaledTime() + kDueEpsilon >= p.resumeAt;
            break;
        // End-of-frame waits are left to runEndOfFrame.
        default:
            break;
        }
        if (due)
            resume(sequences_[i]);
    }
    --depth_;
    sweep();
}

void Scheduler::runEndOfFrame() {
    ++depth_;
    const size_t count = sequences_.size();
    // There is no frame check here, so a wait begun earlier in this frame ends in the same frame.
    // Each entry is visited once, so one that waits for the end of the frame again stays suspended
    // until the next call.
    for (size_t i = 0; i < count; ++i)
        if (!sequences_[i].stopped &&
            sequences_[i].handle.promise().waitKind == Sequence::WaitKind::EndOfFrame)
            resume(sequences_[i]);
    --depth_;
    sweep();
}

void Scheduler::forget(Component* owner) {
    // Empty names match everything the owner has. During a pass the entries are only marked, and
    // they go in the sweep that follows.
    cancel(owner, {});
    stop(owner, std::string_view{});
}

void Scheduler::sweep() {
    if (depth_ > 0)
        return;
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
    // Destroying a coroutine can run destructors that touch the scheduler: detach first.
    std::vector<Sequence::Handle> dead;
    std::erase_if(sequences_, [&](const Running& r) {
        if (r.stopped)
            dead.push_back(r.handle);
        return r.stopped;
    });
    // A destructor may enter sweep again from here; the dead entries have already left the list,
    // so no handle is destroyed twice.
    for (auto h : dead)
        h.destroy();
}

} // namespace skyramp
