#pragma once
// The ear of the game: the master volume every source is heard at, and a pause that holds every
// sound where it is. Both belong to the running engine; a new engine starts at volume 1, unpaused.

namespace redline {

class AudioListener {
  public:
    [[nodiscard]] static float volume();
    static void SetVolume(float volume);  // limited to 0..1
    [[nodiscard]] static bool pause();
    static void SetPause(bool paused);
};

}  // namespace redline
