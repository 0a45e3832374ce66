#include "platform/audio/audio_listener.h"

#include "platform/audio/audio_system.h"
#include "platform/engine/math.h"

namespace redline {

float AudioListener::volume() {
    return AudioSystem::Current().masterVolume;
}

void AudioListener::SetVolume(float volume) {
    AudioSystem::Current().masterVolume = volume == volume ? Mathf::Clamp01(volume) : 0.0f;
}

bool AudioListener::pause() {
    return AudioSystem::Current().paused;
}

void AudioListener::SetPause(bool paused) {
    AudioSystem::Current().paused = paused;
}

}  // namespace redline
