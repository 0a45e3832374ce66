/*
 * Times two bikes on one clock that counts physics steps. Begin comes first, as it resets both
 * timers for the race length and withdraws any earlier launch. Launch only raises a flag; the
 * FixedUpdate after it fixes step zero, and from then on every step samples each bike that is set.
 */
#include "race_flow/timeslip_recorder.h"

#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "race/bike_control.h"

namespace redline {

void TimeslipRecorder::Begin(Ref<GameObject> player, Ref<GameObject> opponent, float startZ, float length) {
    player_ = std::move(player);
    opponent_ = std::move(opponent);
    startZ_ = startZ;
    playerTimer_ = RunTimer(length);
    opponentTimer_ = RunTimer(length);
    launched_ = false;
    launchStep_.reset();
    seconds_ = 0;
}

void TimeslipRecorder::Launch() {
    launched_ = true;
}

float TimeslipRecorder::FrontDistance(const Ref<GameObject>& bike) const {
    // Distance is along z with the start line at 0, so a front still behind the line reads
    // negative.
    return bike->transform().position().z + BikeControl::kShellHalfLength - startZ_;
}

void TimeslipRecorder::FixedUpdate() {
    if (!launched_) return;
    // Before this step's physics runs, the bikes stand where the last step left them. Counted in
    // steps: a difference of two clock readings would round differently with every start time.
    const std::uint64_t step = Time::stepsSinceLevelLoad();
    if (!launchStep_) launchStep_ = step;
    // The first step after the launch gives 0; with a 0.02 s step, the fiftieth after that gives 1
    // s.
    seconds_ = static_cast<float>(static_cast<double>(step - *launchStep_) * Time::fixedDeltaTime());
    if (player_) playerTimer_.Sample(seconds_, FrontDistance(player_));
    if (opponent_) opponentTimer_.Sample(seconds_, FrontDistance(opponent_));
}

void TimeslipRecorder::Describe(nlohmann::json& f) const {
    auto put = [&](const char* name, const BikeTimes& t) {
        nlohmann::json& j = f[name];
        // A figure not reached yet is written as null, which keeps it apart from a time of 0.
        auto number = [](const std::optional<float>& v) { return v ? nlohmann::json(*v) : nlohmann::json(); };
        j["sixtyFoot"] = number(t.sixtyFoot);
        j["eighthMile"] = number(t.eighthMile);
        j["eighthTrap"] = number(t.eighthTrap);
        j["quarterMile"] = number(t.quarterMile);
        j["quarterTrap"] = number(t.quarterTrap);
        j["elapsed"] = number(t.elapsed);
    };
    put("player", player());
    put("opponent", opponent());
    f["seconds"] = seconds_;
}

}  // namespace redline
