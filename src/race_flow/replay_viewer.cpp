/*
 * Steers time, labels and the camera while a recorded race is run again. Start turns the recorded
 * finishing times into step numbers, and Update compares the current step with them to open the
 * photo finish, print the margin and leave. The chosen speed, the pause and the slow motion meet
 * in timeScale, which Apply hands to the engine. A null `replay_` means nothing is being watched,
 * and then the viewer leaves the time scale alone.
 */
#include "race_flow/replay_viewer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/set_shown.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"
#include "race/camera/camera_manager.h"
#include "race_flow/game_manager.h"
#include "race_flow/race_session.h"
#include "race_flow/replay.h"

namespace redline {
namespace {

// The step a bike's recorded time puts it over the line: the first that starts past it.
std::optional<std::uint64_t> CrossingStep(const Replay& r, const std::optional<float>& elapsed) {
    // Recorded times count from the launch and steps from the scene load, hence `ghostFrom`. With
    // 0.02 s steps and a launch at step 100, 7.905 s is 395.25 steps, rounded up to 396, so step
    // 496.
    if (!elapsed) return std::nullopt;
    return r.ghostFrom + static_cast<std::uint64_t>(std::ceil(*elapsed / Time::fixedDeltaTime()));
}

void SetLabel(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) t->text = text;
}

}  // namespace

void ReplayViewer::Start() {
    const GameManager* race = GameManager::instance;
    replay_ = race && session && !session->afterReplay.empty() ? race->Watched() : nullptr;
    SetShown(Panel, watching());
    if (!watching()) return;
    for (const Ref<GameObject>& control : HiddenWhileWatching) SetShown(control, false);
    const std::optional<std::uint64_t> player = CrossingStep(*replay_, replay_->figures.player.elapsed);
    const std::optional<std::uint64_t> opponent = CrossingStep(*replay_, replay_->figures.opponent.elapsed);
    // A bike that never finished counts as the record's end here and as 0 for the last crossing,
    // so it decides neither when the other bike did finish.
    const std::uint64_t first = std::min(player.value_or(replay_->steps), opponent.value_or(replay_->steps));
    lastCrossing_ = std::max(player.value_or(0), opponent.value_or(0));
    const auto lead = static_cast<std::uint64_t>(std::lround(kPhotoFinishSeconds / Time::fixedDeltaTime()));
    // The steps are unsigned: a crossing earlier than the lead would wrap to a huge number without
    // this test.
    photoFrom_ = first > lead ? first - lead : 0;
    photoTo_ =
        lastCrossing_ + static_cast<std::uint64_t>(std::lround(kAfterCrossing / Time::fixedDeltaTime()));
    SetLabel(PhotoFinishText, "");
    ShowSpeed();
}

bool ReplayViewer::inPhotoFinish() const {
    const std::uint64_t step = Time::stepsSinceLevelLoad();
    return watching() && step >= photoFrom_ && step < photoTo_;
}

float ReplayViewer::timeScale() const {
    if (paused_) return 0;
    // The two factors multiply: x0.25 runs the photo finish at 0.0625, and x4 runs it at 1.
    return kSpeeds[speed_] * (inPhotoFinish() ? kPhotoFinishScale : 1);
}

void ReplayViewer::Update() {
    if (!watching()) return;
    const std::uint64_t step = Time::stepsSinceLevelLoad();
    if (step >= photoFrom_ && !photoStarted_) {
        photoStarted_ = true;
        SetLabel(PhotoFinishText, "PHOTO FINISH");
        SetShown(Dashboard, false);
        // The finish view frames both bikes from here on.
        if (CameraManager::instance) CameraManager::instance->Follow = false;
    }
    // With no crossing `lastCrossing_` is 0, so the second test holds the margin back until the
    // photo finish has begun. It comes after the block above so that the margin replaces "PHOTO
    // FINISH" when both fall in one frame.
    if (!marginShown_ && step >= lastCrossing_ && step >= photoFrom_) PrintMargin();
    // Unscaled time, so the linger lasts as long at every speed and even when paused.
    if (step >= replay_->steps && !endedAt_) endedAt_ = Time::unscaledTime();
    if (endedAt_ && Time::unscaledTime() - *endedAt_ >= kLingerSeconds) {
        Exit();
        // Going on to Apply would put the viewer's scale back over the 1 that Exit has just set.
        return;
    }
    // Repeated every frame because the slow motion begins and ends with the steps, without a call
    // to mark it.
    Apply();
}

void ReplayViewer::Apply() {
    Time::SetTimeScale(timeScale());
    ShowSpeed();
}

void ReplayViewer::PrintMargin() {
    marginShown_ = true;
    const RaceFigures& f = replay_->figures;
    // Without a time for the player the label stays as it is, and the flag set above keeps this
    // from being tried again.
    if (!f.player.elapsed) return;
    // The winner is taken from the recorded result, not from the times; the margin below is
    // therefore printed without a sign.
    const bool won = f.LevelCompleted;
    if (f.opponent.elapsed)
        SetLabel(PhotoFinishText, fmt::format("{} BY {:.3f} s", won ? "WON" : "LOST",
                                              std::abs(*f.opponent.elapsed - *f.player.elapsed)));
    else
        SetLabel(PhotoFinishText, won ? "WON" : "LOST");
}

void ReplayViewer::ShowSpeed() {
    const float speed = kSpeeds[speed_];
    SetLabel(SpeedText,
             paused_ ? std::string("PAUSED")
                     : fmt::format("x{}{}",
                                   speed < 1 ? fmt::format("{:.2f}", speed) : fmt::format("{:.0f}", speed),
                                   inPhotoFinish() ? " SLOW" : ""));
}

void ReplayViewer::SetSpeed(std::size_t index) {
    // An index past the end picks the fastest speed, which lets Faster add one without a check.
    // Choosing a speed also ends a pause.
    speed_ = std::min(index, std::size(kSpeeds) - 1);
    paused_ = false;
    // At once: the frame's steps run before the viewer's next look.
    if (watching()) Apply();
}

void ReplayViewer::Slower() {
    // The index is unsigned: 0 - 1 would wrap, and SetSpeed would then cap it to the fastest
    // speed.
    SetSpeed(speed_ == 0 ? 0 : speed_ - 1);
}

void ReplayViewer::Faster() {
    SetSpeed(speed_ + 1);
}

void ReplayViewer::TogglePause() {
    paused_ = !paused_;
    if (watching()) Apply();
}

void ReplayViewer::Exit() {
    if (!watching()) return;
    replay_ = nullptr;
    Time::SetTimeScale(1);
    // `session` is not null here, since Start sets `replay_` only when there is a session.
    SceneManager::LoadScene(session->afterReplay);
}

void ReplayViewer::Describe(nlohmann::json& fields) const {
    fields["watching"] = watching();
    fields["speed"] = kSpeeds[speed_];
    fields["paused"] = paused_;
    fields["photoFinish"] = inPhotoFinish();
    fields["timeScale"] = timeScale();
}

}  // namespace redline
