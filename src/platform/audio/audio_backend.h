#pragma once
// What plays the sounds: the desktop mixer, or nothing (NullAudioBackend, headless and in tests).
// The model keeps every play state; a backend only follows it. Everything is called on the main
// thread, once per frame in the render phase, after the play positions have moved on.

#include <vector>

namespace redline {

class AudioSource;

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // A source was enabled or disabled (a disabled one is silent and stopped).
    virtual void SourceAdded(AudioSource& source) {}
    virtual void SourceRemoved(AudioSource& source) {}
    // The enabled sources and the listener, as they stand this frame. A mixer reads each source's
    // clip, playCount (a new Play), time, audibleVolume, pitch, loop and one-shots.
    virtual void Sync(const std::vector<AudioSource*>& sources, float masterVolume, bool paused) {}
};

// Plays nothing; the play states still run in the model.
class NullAudioBackend : public AudioBackend {};

}  // namespace redline
