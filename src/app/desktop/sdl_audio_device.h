#pragma once
// The sound card through SDL2: a stereo float device whose callback runs the mixer. Opening can
// fail (no sound hardware, a server without audio); the game then runs silent with a log line.

#include <memory>

#include "app/audio/mixer.h"

namespace redline {

class SdlAudioDevice {
  public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False with a log line when no device opens.
    bool Open();
    [[nodiscard]] Mixer* mixer() { return mixer_.get(); }

  private:
    static void Callback(void* self, unsigned char* stream, int bytes);
    std::unique_ptr<Mixer> mixer_;
    unsigned device_ = 0;
    bool started_ = false;  // SDL's audio, started by Open
};

}  // namespace redline
