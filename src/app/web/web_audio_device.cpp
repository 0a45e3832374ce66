#include "app/web/web_audio_device.h"

#include <emscripten/emscripten.h>

#include "platform/engine/log.h"

namespace {

redline::WebAudioDevice* gDevice = nullptr;

// 2048 frames, about 43 ms at 48 kHz: a frame that runs long on a phone must not starve the sound.
constexpr int kNodeFrames = 2048;

}  // namespace

EM_JS(int, redline_audio_open, (int frames), { return RedlinePage.openAudio(frames); });
EM_JS(void, redline_audio_close, (), { RedlinePage.closeAudio(); });
EM_JS(void, redline_audio_resume, (), { RedlinePage.resumeAudio(); });

extern "C" EMSCRIPTEN_KEEPALIVE float* redline_web_mix(int frames) {
    return gDevice ? gDevice->Mix(frames) : nullptr;
}

namespace redline {

WebAudioDevice::~WebAudioDevice() {
    Close();
}

void WebAudioDevice::Close() {
    if (gDevice == this) {
        redline_audio_close();
        gDevice = nullptr;
    }
}

bool WebAudioDevice::Open() {
    // The mixer is made before the node so the callback always has one.
    const int rate = redline_audio_open(kNodeFrames);
    if (rate <= 0) {
        Log::Error("no sound: this browser has no Web Audio");
        return false;
    }
    mixer_ = std::make_unique<Mixer>(rate);
    gDevice = this;
    return true;
}

void WebAudioDevice::Resume() {
    redline_audio_resume();
}

float* WebAudioDevice::Mix(int frames) {
    if (frames <= 0 || !mixer_) return nullptr;
    if (frames > capacity_) {
        buffer_ = std::make_unique<float[]>(static_cast<std::size_t>(frames) * 2);
        capacity_ = frames;
    }
    mixer_->Mix(buffer_.get(), frames);
    return buffer_.get();
}

}  // namespace redline
