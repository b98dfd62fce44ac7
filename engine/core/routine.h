#pragma once
// Routines: work that waits, written as C++20 coroutines on a component.
//   Routine laavat() { ...; co_await wait(0.2f); ...; co_await nextFrame(); ... }
// A started routine's first segment runs at once; `wait` counts scaled time (time scale 0 holds
// it), `waitRealtime` unscaled time, `nextFrame` resumes in the next frame. Routines stop when
// their component's object is destroyed or deactivated.
#include <coroutine>
#include <exception>
#include <utility>

namespace eng {

class Component;

enum class WaitKind { None, Scaled, Realtime, Frame };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        float waitSeconds = 0.0f;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

struct WaitAwaiter {
    WaitKind kind = WaitKind::Scaled;
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = kind;
        h.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

inline WaitAwaiter wait(float seconds) { return WaitAwaiter{WaitKind::Scaled, seconds}; }
inline WaitAwaiter waitRealtime(float seconds) { return WaitAwaiter{WaitKind::Realtime, seconds}; }
inline WaitAwaiter nextFrame() { return WaitAwaiter{WaitKind::Frame, 0.0f}; }

// Starts a routine on a component: its first segment runs now. Defined with the world.
void startRoutine(Component& owner, Routine routine);
void stopRoutines(Component& owner);

}  // namespace eng
