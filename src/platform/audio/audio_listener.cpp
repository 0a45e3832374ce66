/*
 * Forwards to the fields of the current AudioSystem and keeps no state of its own.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/math.h"

namespace redline {

float AudioListener::volume() {
    return AudioSystem::Current().masterVolume;
}

void AudioListener::SetVolume(float volume) {
    // NaN is the one value unequal to itself; it becomes 0 instead of spreading into every
    // source's audibleVolume.
    AudioSystem::Current().masterVolume = volume == volume ? Mathf::Clamp01(volume) : 0.0f;
}

float AudioListener::groupVolume(AudioGroup group) {
    return AudioSystem::Current().groupVolumes[static_cast<std::size_t>(group)];
}

void AudioListener::SetGroupVolume(AudioGroup group, float volume) {
    // The group's enum value is its array index, so groups must stay numbered from 0 below
    // kAudioGroupCount.
    AudioSystem::Current().groupVolumes[static_cast<std::size_t>(group)] =
        volume == volume ? Mathf::Clamp01(volume) : 0.0f;
}

bool AudioListener::pause() {
    return AudioSystem::Current().paused;
}

void AudioListener::SetPause(bool paused) {
    AudioSystem::Current().paused = paused;
}

}  // namespace redline
