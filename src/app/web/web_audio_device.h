#pragma once
// The game's sound through Web Audio: a stereo script node whose callback runs the mixer on the
// page's thread, between frames. Browsers hold a page's sound back until the player touches,
// clicks or presses a key; Resume, called inside such a handler, starts it.

#include <memory>

#include "app/audio/mixer.h"

namespace redline {

class WebAudioDevice {
  public:
    WebAudioDevice() = default;
    ~WebAudioDevice();
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // False with a log line when the browser has no Web Audio.
    bool Open();
    [[nodiscard]] Mixer* mixer() { return mixer_.get(); }
    static void Resume();
    // The page's sound stops for good (the game has quit); the mixer stays for whoever holds it.
    void Close();

    // The page's callback: `frames` stereo frames mixed into a buffer it reads before the next call.
    [[nodiscard]] float* Mix(int frames);

  private:
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<float[]> buffer_;
    int capacity_ = 0;  // frames
};

}  // namespace redline
