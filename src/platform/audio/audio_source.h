#pragma once
// A sound source on an object: plays its clip, once or looping, and one-shot clips on top. The
// model keeps the play position itself, in real time (sounds go on while the game's time scale is
// 0; AudioListener's pause holds them all), so every backend, the null one included, sees the same
// states: a source that does not loop stops by itself after length / pitch seconds.
//
// Disabling the source (or its object) stops it; enabling it plays its clip when playOnAwake is set.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_group.h"
#include "platform/engine/component.h"

namespace redline {

class AudioSource : public Component {
  public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    AudioGroup group = AudioGroup::Effects;  // whose volume setting it follows

    AudioSource() = default;
    // A copy has the settings, not the playing state.
    AudioSource(const AudioSource& other);

    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);  // limited to 0..1
    [[nodiscard]] float pitch() const { return pitch_; }
    // Playback speed, limited to -3..3; below 0 the clip runs backwards.
    void SetPitch(float pitch);
    // Place between the speakers: -1 left, 0 centre, 1 right (limited to that).
    [[nodiscard]] float panStereo() const { return pan_; }
    void SetPanStereo(float pan);

    // Plays the clip from its start (its end when the pitch is below 0).
    void Play();
    // Stops the clip and the one-shots and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever plays; does not change isPlaying.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

    [[nodiscard]] bool isPlaying() const { return playing_ && !paused_; }
    [[nodiscard]] bool isPaused() const { return playing_ && paused_; }
    [[nodiscard]] float time() const { return float(time_); }  // s into the clip
    void SetTime(float seconds);                               // kept inside the clip
    // Counts calls to Play: a mixer restarts its voice when this changes.
    [[nodiscard]] std::uint64_t playCount() const { return playCount_; }
    // What a mixer plays: volume times the master volume and its group's volume, 0 when muted.
    [[nodiscard]] float audibleVolume() const;

    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volumeScale;
        double time;       // s into the clip
        std::uint64_t id;  // distinct for every one-shot of the run
        std::uint64_t startedInFrame;
    };
    [[nodiscard]] const std::vector<OneShot>& oneShots() const { return oneShots_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    // Moves the play position on by `seconds` of real time.
    void Advance(double seconds);

    float volume_ = 1;
    float pitch_ = 1;
    float pan_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;
    std::uint64_t playCount_ = 0;
    std::uint64_t startedInFrame_ = 0;  // a sound started during a frame runs from the next one
    std::vector<OneShot> oneShots_;
};

}  // namespace redline
