#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Sequence.h"

namespace skyramp {

class Component;
class Time;

// Runs scheduled calls and timed sequences for their owning components. Both count scaled
// time (WaitUnscaled aside) and resume only on a frame later than the one that issued them.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void schedule(Component* owner, std::string label, std::function<void()> action, float delay);
    void cancel(Component* owner, std::string_view label); // empty label: all of the owner's
    bool isScheduled(const Component* owner, std::string_view label) const;

    SequenceId start(Component* owner, Sequence sequence, std::string name);
    void stop(SequenceId id);
    void stop(Component* owner, std::string_view name); // empty name: all of the owner's
    bool isRunning(const Component* owner, std::string_view name) const;
    size_t runningSequences() const;

    // Frame phases, called by the engine.
    void runDue();                 // after update: due calls and waits
    void runEndOfFrame();          // after rendering
    void forget(Component* owner); // owner destroyed: drop everything it started

    const Time& time() const { return time_; }

private:
    struct Call {
        Component* owner;
        std::string label;
        std::function<void()> action;
        double due;
        int64_t issuedFrame;
        bool cancelled = false;
    };
    struct Running {
        SequenceId id;
        Component* owner;
        std::string name;
        Sequence::Handle handle;
        bool stopped = false;
    };

    void resume(Running& r);
    void sweep();

    const Time& time_;
    std::vector<Call> calls_;
    std::vector<Running> sequences_;
    SequenceId nextId_ = 1;
    int depth_ = 0; // > 0 while running callbacks: removal is deferred to sweep()
};

} // namespace skyramp
