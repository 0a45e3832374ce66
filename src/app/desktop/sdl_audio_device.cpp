/*
 * Plays the game's sound by letting SDL pull stereo 32-bit float samples from the mixer through a
 * static callback. Open makes the mixer first, rebuilds it if the device runs at another rate, and
 * only then unpauses. The destructor closes the device before the mixer member goes, so the
 * callback never meets a dead one.
 */
#include "app/desktop/sdl_audio_device.h"

#include <SDL.h>

#include "platform/engine/log.h"

namespace redline {

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);
    if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Error(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    started_ = true;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for a shift click to feel instant
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // The mixer is made before the device so the callback always has one.
    mixer_ = std::make_unique<Mixer>(want.freq);
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        Log::Error(std::string("no sound device: ") + SDL_GetError());
        return false;
    }
    // Only the frequency is allowed to differ from the request. The lock keeps the callback out
    // during the swap, and a pointer got earlier from mixer() no longer holds.
    if (have.freq != want.freq) {
        SDL_LockAudioDevice(device_);
        mixer_ = std::make_unique<Mixer>(have.freq);
        SDL_UnlockAudioDevice(device_);
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // One stereo frame is two 4-byte floats, so 8192 bytes make 1024 frames.
    device->mixer_->Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace redline
