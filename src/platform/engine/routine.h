#pragma once
// Resumable sequences as C++20 coroutines. A sequence is a function returning `Routine` that
// co_awaits one of the waits below; the engine resumes it in the frame phase for sequences (see
// component.h) once the wait is over.
//
//   Routine Countdown() {
//       co_await WaitForSeconds{2};       // game seconds: stands still at time scale 0
//       co_await NextFrame{};             // the next frame
//       co_await WaitUntil{[&] { return loaded; }};
//       WebRequest www = WebRequest::Get(url);
//       co_await www;                     // anything Awaitable: until isDone()
//       co_await OtherRoutine(name);      // runs it to its end first
//   }
//
// Keep temporaries with destructors out of a co_await's operand (name them first): GCC 12 can
// destroy such a temporary twice when the sequence suspends inside that expression.

#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/coroutine.h"

namespace redline {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// Anything that says when it is done can be awaited (a web fetch): the sequence resumes in the
// first pass after isDone() turns true. The awaited value is copied, so it must be a handle.
template <class T>
concept Awaitable = std::copy_constructible<T> && requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};

// Identifies a started sequence, for StopCoroutine. 0 is "none".
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
  public:
    struct promise_type;
    using Handle = co::coroutine_handle<promise_type>;

    struct promise_type {
        enum class Wait { None, GameTime, RealTime, Frame, Condition, Child };
        Wait wait = Wait::None;
        double until = 0;
        std::uint64_t frame = 0;
        std::function<bool()> condition;
        Handle child;  // owned: destroyed with this frame

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type();

        co::suspend_always await_transform(WaitForSeconds w);
        co::suspend_always await_transform(WaitForSecondsRealtime w);
        co::suspend_always await_transform(NextFrame);
        co::suspend_always await_transform(WaitUntil w);
        template <Awaitable T>
        co::suspend_always await_transform(const T& awaited) {
            wait = Wait::Condition;
            condition = [awaited] { return awaited.isDone(); };
            return {};
        }
        struct ChildAwaiter {
            bool finished;
            bool await_ready() const noexcept { return finished; }
            void await_suspend(co::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool done() const { return !h_ || h_.done(); }
    // Resumes the sequence if its wait is over; true once it has run to its end.
    bool Step();

  private:
    explicit Routine(Handle h) : h_(h) {}
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    static bool StepHandle(Handle h);
    Handle h_;
};

namespace detail {
// The clock the waits read; provided by the engine.
double RoutineGameTime();
double RoutineRealTime();
std::uint64_t RoutineFrame();
}  // namespace detail

}  // namespace redline
