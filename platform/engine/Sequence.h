#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>

namespace skyramp {

using SequenceId = uint64_t;

// A timed sequence: a coroutine whose steps are separated by waits.
//
//   Sequence activecounter() {
//       counterText->setText("3");
//       co_await Wait{1.0f};      // one second of scaled time
//       co_await NextFrame{};     // Wait{0} means the same
//       co_await EndOfFrame{};    // after this frame has rendered
//   }
//   startSequence(activecounter(), "activecounter");
//
// The coroutine runs at once up to its first wait; when and where it resumes is written down
// in docs/engine-frame.md.
class Sequence {
public:
    enum class WaitKind { None, Scaled, Unscaled, NextFrame, EndOfFrame };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0.0; // in the clock of the wait kind
        int64_t issuedFrame = 0;
        class Scheduler* scheduler = nullptr;

        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            if (handle_)
                handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = {};
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() {
        if (handle_)
            handle_.destroy();
    }

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

namespace detail {
void suspendSequence(Sequence::Handle h, Sequence::WaitKind kind, double seconds);
}

// Waits the given seconds of scaled time (0 or less: until the next frame).
struct Wait {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::suspendSequence(h, seconds > 0 ? Sequence::WaitKind::Scaled : Sequence::WaitKind::NextFrame,
                                seconds);
    }
    void await_resume() const noexcept {}
};

// Waits real seconds, also while the time scale is 0 (menus over a paused game).
struct WaitUnscaled {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::suspendSequence(h, Sequence::WaitKind::Unscaled, seconds);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::suspendSequence(h, Sequence::WaitKind::NextFrame, 0);
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const {
        detail::suspendSequence(h, Sequence::WaitKind::EndOfFrame, 0);
    }
    void await_resume() const noexcept {}
};

} // namespace skyramp
