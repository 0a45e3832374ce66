/*
 * Counts a time down each frame and writes it to a label at a slower pace. startTimer clears stop,
 * ticks once and starts the Display coroutine. Both Tick and Display end their work once stop is
 * set.
 */
#include "race_flow/timer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "race_flow/game_manager.h"

namespace redline {

void Timer::Start() {
    timeLeft = kStartSeconds;
    if (GameManager::instance) GameManager::instance->TimeOver = true;
    startTimer(kStartSeconds);
}

void Timer::startTimer(float seconds) {
    timeLeft = seconds;
    stop = false;
    Tick();
    StartCoroutine(Display());
}

void Timer::Update() {
    Tick();
}

void Timer::Tick() {
    if (stop) return;
    timeLeft -= Time::deltaTime();
    minutes_ = std::floor(timeLeft / 60);
    // The cap keeps the rounded label off 60: 59.7 would round to 60, but capped at 59 it prints
    // 0:59.
    seconds_ = std::min(std::fmod(timeLeft, 60.0f), 59.0f);
    // floor goes negative as soon as timeLeft does: -0.01 s gives -1 minutes.
    if (minutes_ < 0) {
        stop = true;
        minutes_ = 0;
        seconds_ = 0;
    }
    if (timeLeft <= 0 && !reachedZero_) reachedZero_ = true;
}

std::string Timer::Label() const {
    // Seconds round half away from zero to two digits, as the label format does.
    return fmt::format("{}:{:02}", static_cast<long>(minutes_), std::lround(seconds_));
}

Routine Timer::Display() {
    while (!stop) {
        if (text) text->text = Label();
        co_await WaitForSeconds{kDisplayPeriod};
    }
}

void Timer::Describe(nlohmann::json& f) const {
    f["timeLeft"] = timeLeft;
    f["stop"] = stop;
    f["label"] = Label();
}

}  // namespace redline
