/*
 * Keeps the tweens in the order they were made and steps them once a pass, computing each value
 * from the time elapsed rather than adding to the last one. Cancelling, finishing and losing the
 * target all just set `over`; states are erased in one place, at the end of OnTweens. Completion
 * calls may therefore add or cancel tweens while the pass is still running.
 */
#include "platform/tween/tween_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"

namespace redline {
namespace {
constexpr double kTimeSlack = 1e-6;  // s: frame times summed in floating point fall just short
}

// Reads first because Write takes all three axes: with axes 0b001 only x changes, and y and z go
// back as just read.
void TweenState::Apply(float e) {
    Vector3 v = channel->Read();
    for (int i = 0; i < 3; ++i)
        if (axes & (1u << i)) v[i] = from[i] + (to[i] - from[i]) * e;
    channel->Write(v);
}

TweenSystem& TweenSystem::Current() {
    return Engine::current().System<TweenSystem>();
}

// The returned reference survives growth of tweens_, since the vector holds pointers, but not the
// erase after the tween is over.
TweenState& TweenSystem::Add(GameObject& target, std::unique_ptr<TweenChannel> channel, unsigned axes,
                             Vector3 to, float seconds) {
    const Clock& clock = Engine::current().clock();
    auto t = std::make_unique<TweenState>();
    t->id = nextId_++;
    t->target = Ref<GameObject>(target);
    t->channel = std::move(channel);
    t->axes = axes;
    t->to = to;
    t->duration = std::max(0.0f, seconds);
    t->madeAtGameTime = clock.time;
    t->madeAtRealTime = clock.unscaledTime;
    tweens_.push_back(std::move(t));
    return *tweens_.back();
}

// Searches newest first, which finds a tween just made at once while its handle is being set up.
// Ids are not reused, so the first match decides.
TweenState* TweenSystem::Find(std::uint64_t id) {
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it)
        if ((*it)->id == id) return (*it)->over ? nullptr : it->get();
    return nullptr;
}

void TweenSystem::Cancel(std::uint64_t id) {
    if (TweenState* t = Find(id)) t->over = true;
}

void TweenSystem::Cancel(const GameObject& target) {
    for (auto& t : tweens_)
        if (t->target.get() == &target) t->over = true;
}

bool TweenSystem::IsTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& t) { return !t->over && t->target.get() == &target; });
}

std::size_t TweenSystem::runningCount() const {
    return std::size_t(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->over; }));
}

void TweenSystem::OnTweens() {
    // Tweens made by a completion call start in the next pass.
    std::size_t n = tweens_.size();
    // Goes by index because a completion call may push onto tweens_ and move its storage, which
    // would invalidate iterators.
    for (std::size_t i = 0; i < n; ++i)
        if (!tweens_[i]->over) Step(*tweens_[i]);
    std::erase_if(tweens_, [](const auto& t) { return t->over; });
}

void TweenSystem::OnSceneUnloaded(Scene&) {
    for (auto& t : tweens_)
        if (!t->target || !t->channel->Alive()) t->over = true;
}

void TweenSystem::Step(TweenState& t) {
    if (!t.target || !t.channel->Alive()) {
        t.over = true;
        return;
    }
    const Clock& clock = Engine::current().clock();
    double run = t.ignoreTimeScale ? clock.unscaledTime - t.madeAtRealTime : clock.time - t.madeAtGameTime;
    run -= t.delay;
    // Returning before `begun` is set leaves the start value unread until the delay is over.
    if (run < -kTimeSlack) return;
    if (!t.begun) {
        t.begun = true;
        if (!t.hasFrom) t.from = t.channel->Read();
        // Rewrites the end once, for all cycles: from 350 to 10 the difference of -340 wraps to
        // 20, so `to` becomes 370.
        if (t.channel->angular())
            for (int i = 0; i < 3; ++i) t.to[i] = t.from[i] + Mathf::WrapAngle(t.to[i] - t.from[i]);
    }

    bool finished;
    double local;  // progress within the current cycle, 0..1
    double cycle = 0;
    // Avoids dividing by zero, and ends at `to` in one step whatever the loop settings, since
    // cycle stays 0.
    if (t.duration <= 0) {
        finished = true;
        local = 1;
    } else {
        // With a duration of 0.5 and run at 1.3, cycles is 2.6: cycle 2, local 0.6. Three loops
        // finish at 1.5, less the slack.
        double cycles = std::max(0.0, run) / t.duration;
        if (t.loops > 0 && run >= double(t.duration) * t.loops - kTimeSlack) {
            finished = true;
            cycle = t.loops - 1;
            local = 1;
        } else {
            finished = false;
            cycle = std::floor(cycles);
            local = cycles - cycle;
        }
    }
    // Applies to the last cycle too: two ping-pong loops finish in cycle 1, where local turns from
    // 1 to 0 and the target ends back at `from`.
    if (t.loopType == LoopType::PingPong && std::fmod(cycle, 2.0) == 1.0) local = 1 - local;
    t.Apply(Easing::Evaluate(t.ease, float(local)));
    if (!finished) return;
    // Set before the call, so that the completion code already finds this tween gone from Find and
    // IsTweening.
    t.over = true;
    if (t.onComplete) {
        std::function<void()> done = std::move(t.onComplete);
        done();
    }
}

}  // namespace redline
