#include "app/web/web_backend.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "app/web/web_audio_device.h"
#include "app/web/web_events.h"
#include "app/web/web_input.h"
#include "app/web/web_page.h"
#include "platform/device/application.h"
#include "platform/engine/log.h"

// The canvas's box on the page (page.js lays it out): left, top, width, height, turned.
EM_JS(void, redline_page_layout, (float* out), {
    var box = RedlinePage.layout();
    HEAPF32[(out >> 2) + 0] = box.left;
    HEAPF32[(out >> 2) + 1] = box.top;
    HEAPF32[(out >> 2) + 2] = box.width;
    HEAPF32[(out >> 2) + 3] = box.height;
    HEAPF32[(out >> 2) + 4] = box.turned ? 1 : 0;
});

namespace redline {
namespace {

constexpr const char* kCanvas = "#canvas";
WebBackend* gBackend = nullptr;

}  // namespace

// The page's back: the phone's back gesture or key, the browser's back button (page.js).
void WebBack() {
    if (gBackend && gBackend->input_) gBackend->input_->Back();
}

WebBackend::WebBackend() {
    gBackend = this;
}

WebBackend::~WebBackend() {
    if (input_) StopEvents(kCanvas);
    audio_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
    if (gBackend == this) gBackend = nullptr;
}

bool WebBackend::Open(const SurfaceSettings&) {
    EmscriptenWebGLContextAttributes a;
    emscripten_webgl_init_context_attributes(&a);
    a.majorVersion = 2;
    a.minorVersion = 0;
    a.alpha = EM_FALSE;
    a.depth = EM_TRUE;
    a.stencil = EM_FALSE;
    a.antialias = EM_FALSE;  // as the desktop window: the same pictures on both
    a.premultipliedAlpha = EM_FALSE;
    a.preserveDrawingBuffer = EM_FALSE;
    a.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    context_ = emscripten_webgl_create_context(kCanvas, &a);
    if (context_ <= 0) {
        Log::Error("cannot make a WebGL 2 context on the page's canvas");
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    FollowCanvasSize();
    input_ =
        std::make_unique<WebInput>([this] { return placement_; }, [this](bool touch) { Gesture(touch); });
    ListenForEvents(kCanvas, *input_);
    return true;
}

void WebBackend::FollowCanvasSize() {
    std::array<float, 5> box{};
    redline_page_layout(box.data());
    placement_ = {box[0], box[1], std::max(box[2], 1.0f), std::max(box[3], 1.0f), box[4] != 0, 1};
    // Turned, the canvas's width runs down the page.
    const double cssWidth = placement_.turned ? placement_.height : placement_.width,
                 cssHeight = placement_.turned ? placement_.width : placement_.height;
    const double ratio = emscripten_get_device_pixel_ratio();
    const int w = std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
              h = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    if (w != width_ || h != height_) {
        emscripten_set_canvas_element_size(kCanvas, w, h);
        width_ = w;
        height_ = h;
    }
    placement_.pixelRatio = static_cast<float>(w / cssWidth);
}

void WebBackend::Gesture(bool touch) {
    WebAudioDevice::Resume();
    // A phone's game plays landscape and full screen from its first touch.
    if (touch && !touched_) {
        touched_ = true;
        Application::SetFullScreen(true);
        fullScreenPending_ = true;
    }
    if (fullScreenPending_) {
        fullScreenPending_ = false;
        WebPage::GoLandscapeFullScreen();
    }
}

bool WebBackend::PollEvents(Engine& engine) {
    FollowCanvasSize();
    const bool full = WebPage::IsFullScreen();
    // The player left full screen through the browser (its back gesture, Escape): the game's wish
    // follows, so the next frame does not ask for it again.
    if (wasFullScreen_ && !full && !fullScreenPending_) Application::SetFullScreen(false);
    wasFullScreen_ = full;
    input_->Flush(engine);
    return true;
}

void WebBackend::SetFullScreen(bool on) {
    if (on) {
        // Browsers go full screen only inside the handler of something the player did.
        if (!WebPage::IsFullScreen()) fullScreenPending_ = true;
    } else {
        fullScreenPending_ = false;
        WebPage::LeaveFullScreen();
    }
}

bool WebBackend::fullScreen() const {
    return WebPage::IsFullScreen() || fullScreenPending_;
}

void WebBackend::SetNeverSleep(bool on) {
    if (on == neverSleep_) return;
    neverSleep_ = on;
    WebPage::KeepAwake(on);
}

Mixer* WebBackend::OpenAudio() {
    audio_ = std::make_unique<WebAudioDevice>();
    return audio_->Open() ? audio_->mixer() : nullptr;
}

void WebBackend::StopDevices() {
    if (audio_) audio_->Close();
    fullScreenPending_ = false;
    WebPage::LeaveFullScreen();
    SetNeverSleep(false);
}

std::filesystem::path WebBackend::DefaultProfileDir() const {
    return WebPage::kProfileDir;
}

void WebBackend::ShowStartError(const std::string& message) {
    WebPage::ShowMessage(message);
}

void WebBackend::RunFrames(std::function<bool()> tick) {
    tick_ = std::move(tick);
    // 0 frames a second: at the browser's own frame rate (requestAnimationFrame).
    emscripten_set_main_loop_arg(&WebBackend::Frame, this, 0, EM_FALSE);
}

void WebBackend::Frame(void* self) {
    auto& backend = *static_cast<WebBackend*>(self);
    const bool running = backend.tick_ && backend.tick_();
    if (!backend.drawn_) {
        backend.drawn_ = true;
        WebPage::FirstFrameDrawn();
    }
    if (running) return;
    emscripten_cancel_main_loop();
    backend.tick_ = nullptr;
    if (backend.finished_) backend.finished_();
}

}  // namespace redline

extern "C" EMSCRIPTEN_KEEPALIVE void redline_web_back() {
    redline::WebBack();
}
