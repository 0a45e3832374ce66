/*
 * Keeps the play state of one source. Play, Pause and Stop only set fields; Advance, which
 * AudioSystem calls each frame unless the listener is paused, moves the positions, wraps loops and
 * ends finished sounds. Enabling registers the source with AudioSystem and disabling takes it out,
 * so a disabled source is not advanced.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace redline {
namespace {
// Shared by all sources, which keeps ids distinct between them too.
std::uint64_t gNextOneShot = 1;

std::uint64_t ThisFrame() {
    return Engine::current().clock().frameCount;
}

double LengthOf(const std::shared_ptr<const AudioClip>& clip) {
    return clip ? clip->length() : 0.0;
}
}  // namespace

// Settings are listed by hand: one added to the class must be added here, or copies get its
// default.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      group(other.group),
      volume_(other.volume_),
      pitch_(other.pitch_),
      pan_(other.pan_) {}

void AudioSource::SetVolume(float volume) {
    volume_ = volume == volume ? Mathf::Clamp01(volume) : 0.0f;
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch == pitch ? Mathf::Clamp(pitch, -3.0f, 3.0f) : 1.0f;
}

void AudioSource::SetPanStereo(float pan) {
    pan_ = pan == pan ? Mathf::Clamp(pan, -1.0f, 1.0f) : 0.0f;
}

float AudioSource::audibleVolume() const {
    return mute ? 0.0f : volume_ * AudioListener::volume() * AudioListener::groupVolume(group);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Debug("AudioSource on \"" + gameObject().name + "\": cannot play while disabled");
        return;
    }
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    // A backwards clip starts at its end and finishes once Advance takes it below 0.
    time_ = pitch_ < 0 ? LengthOf(clip) : 0.0;
    ++playCount_;
    startedInFrame_ = ThisFrame();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

// One-shots do not depend on playing_ or paused_: Pause leaves them running, while Stop clears
// them.
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Debug("AudioSource on \"" + gameObject().name + "\": cannot play a one-shot while disabled");
        return;
    }
    if (!oneShot) return;
    oneShots_.push_back({std::move(oneShot), std::max(0.0f, volumeScale), 0.0, gNextOneShot++, ThisFrame()});
}

void AudioSource::SetTime(float seconds) {
    time_ = std::clamp(double(seconds == seconds ? seconds : 0.0f), 0.0, LengthOf(clip));
}

void AudioSource::Advance(double seconds) {
    std::uint64_t frame = ThisFrame();
    double speed = pitch_;
    // This frame's time passed before a sound started in it, so counting it would skip the sound's
    // beginning.
    if (playing_ && !paused_ && startedInFrame_ != frame) {
        double length = LengthOf(clip);
        time_ += seconds * speed;
        if (time_ >= length || time_ < 0) {
            // A zero length cannot loop, as fmod by 0 gives NaN; such a clip stops instead.
            if (loop && length > 0) {
                // fmod copes with steps longer than the clip and keeps the sign: with length 2,
                // 4.5 becomes 0.5, while -0.5 stays and is lifted to 1.5.
                time_ = std::fmod(time_, length);
                if (time_ < 0) time_ += length;
            } else {
                playing_ = false;
                time_ = 0;
            }
        }
    }
    // One-shots run forwards at the source's speed.
    for (OneShot& s : oneShots_)
        if (s.startedInFrame != frame) s.time += seconds * std::fabs(speed);
    std::erase_if(oneShots_, [](const OneShot& s) { return s.time >= s.clip->length(); });
}

void AudioSource::OnEnable() {
    AudioSystem::Current().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    // Stopping comes first, so a backend told of the removal finds the source already silent.
    Stop();
    if (auto* system = Engine::current().FindSystem<AudioSystem>()) system->Remove(*this);
}

}  // namespace redline
