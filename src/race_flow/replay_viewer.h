#pragma once
// Watching a recorded race: the race runs the replay's controls under the race cameras, at x0.25,
// x1 or x4 and with a pause; the last second before the first bike reaches the line runs as a
// photo finish, in slow motion under the finish view with both bikes in frame, and the margin is
// printed once both are over. When the record is over the viewer goes on to the session's
// `afterReplay` scene. A replay with nowhere to go after it (a verification's) is left alone.
//
// Keys: P pauses and resumes, PageDown and PageUp change the speed, Escape leaves.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace redline {

class GameObject;
class Text;
struct RaceSession;
struct Replay;

class ReplayViewer : public Component {
  public:
    static constexpr float kSpeeds[] = {0.25f, 1, 4};
    static constexpr std::size_t kNormalSpeed = 1;
    static constexpr float kPhotoFinishSeconds = 1;    // of race before the first bike's crossing
    static constexpr float kPhotoFinishScale = 0.25f;  // on top of the chosen speed
    static constexpr float kAfterCrossing = 0.3f;  // s of race the slow motion runs past the last crossing
    static constexpr float kLingerSeconds = 1.5f;  // s of real time after the record is over

    // ---- set up in the scene ----
    RaceSession* session = nullptr;                    // required
    Ref<GameObject> Panel;                             // the viewer's bar, shown while watching
    Ref<Text> SpeedText;                               // "x1", "PAUSED"
    Ref<Text> PhotoFinishText;                         // "PHOTO FINISH", then the margin
    std::vector<Ref<GameObject>> HiddenWhileWatching;  // the player's controls
    Ref<GameObject> Dashboard;                         // hidden for the photo finish: it would cover a bike

    void Start() override;
    void Update() override;
    void Describe(nlohmann::json& fields) const override;

    // Buttons "SetSpeed(0)" .. "SetSpeed(2)", "Slower()", "Faster()", "TogglePause()", "Exit()".
    void SetSpeed(std::size_t index);
    void Slower();
    void Faster();
    void TogglePause();
    void Exit();

    [[nodiscard]] bool watching() const { return replay_ != nullptr; }
    [[nodiscard]] bool inPhotoFinish() const;
    // The time scale the race runs at now.
    [[nodiscard]] float timeScale() const;

  private:
    void Apply();
    void ShowSpeed();
    void PrintMargin();

    const Replay* replay_ = nullptr;
    std::size_t speed_ = kNormalSpeed;
    bool paused_ = false;
    std::uint64_t photoFrom_ = 0;  // steps from the scene load
    std::uint64_t photoTo_ = 0;
    std::uint64_t lastCrossing_ = 0;
    bool photoStarted_ = false;
    bool marginShown_ = false;
    std::optional<double> endedAt_;  // unscaled time the record ran out
};

}  // namespace redline
