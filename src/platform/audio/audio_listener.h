#pragma once
// The ear of the game: the master volume every source is heard at, a volume per group of sources
// (music, effects), and a pause that holds every sound where it is. They belong to the running
// engine; a new engine starts at volume 1 everywhere, unpaused.

#include "platform/audio/audio_group.h"

namespace redline {

class AudioListener {
  public:
    [[nodiscard]] static float volume();
    static void SetVolume(float volume);  // limited to 0..1
    [[nodiscard]] static float groupVolume(AudioGroup group);
    static void SetGroupVolume(AudioGroup group, float volume);  // limited to 0..1
    [[nodiscard]] static bool pause();
    static void SetPause(bool paused);
};

}  // namespace redline
