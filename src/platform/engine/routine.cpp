/*
 * Runs coroutines step by step: each co_await records its wait in the promise, and Step resumes
 * the coroutine once that wait is over. An awaited Routine becomes a child owned by the waiting
 * frame, and stepping the parent steps the child. A step resumes a given frame at most once, so
 * even a wait of 0 seconds lasts until a later step.
 */
#include "platform/engine/routine.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"

namespace redline {
namespace {
// Frames of 1/60 s add up to 2.0 s with a rounding error; a wait of 2 s must end on that frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

// The exception ends only this sequence: it is logged, the coroutine goes to its final suspend,
// and a waiting parent continues as if the child had finished.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("sequence stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("sequence stopped by an unknown exception");
    }
}

Routine::promise_type::~promise_type() {
    // Destroying a frame destroys its child, and so on down the chain, so stopping the outer
    // sequence stops everything it awaits.
    if (child) child.destroy();
}

co::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::GameTime;
    until = detail::RoutineGameTime() + w.seconds;
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::RealTime;
    until = detail::RoutineRealTime() + w.seconds;
    return {};
}

co::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::Frame;
    frame = detail::RoutineFrame();
    return {};
}

co::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Condition;
    condition = std::move(w.condition);
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine c) {
    Handle h = std::exchange(c.h_, {});
    if (!h) return {true};
    // The child starts at once and runs to its first wait. If it ends without waiting, its frame
    // is freed here and the parent goes on without suspending.
    h.resume();
    if (h.done()) {
        h.destroy();
        return {true};
    }
    if (child) child.destroy();
    child = h;
    wait = Wait::Child;
    return {false};
}

bool Routine::StepHandle(Handle h) {
    if (h.done()) return true;
    auto& p = h.promise();
    bool ready = false;
    switch (p.wait) {
        case promise_type::Wait::None:
            // No wait is set before the first step, so a new sequence starts right away.
            ready = true;
            break;
        case promise_type::Wait::GameTime:
            ready = detail::RoutineGameTime() + kTimeSlack >= p.until;
            break;
        case promise_type::Wait::RealTime:
            ready = detail::RoutineRealTime() + kTimeSlack >= p.until;
            break;
        case promise_type::Wait::Frame:
            // Strictly later than the recorded frame, so a second step within the same frame does
            // not resume it.
            ready = detail::RoutineFrame() > p.frame;
            break;
        case promise_type::Wait::Condition:
            // An empty condition counts as met; calling it would throw.
            ready = !p.condition || p.condition();
            break;
        case promise_type::Wait::Child:
            // When the child finishes, its frame is freed and the parent resumes in this same
            // step.
            ready = StepHandle(p.child);
            if (ready) {
                p.child.destroy();
                p.child = {};
            }
            break;
    }
    if (!ready) return false;
    // Cleared before resuming, because the resumed code records its next wait in these same
    // fields.
    p.wait = promise_type::Wait::None;
    p.condition = nullptr;
    h.resume();
    return h.done();
}

bool Routine::Step() {
    return !h_ || StepHandle(h_);
}

}  // namespace redline
