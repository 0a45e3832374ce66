/*
 * Draws one frame in layers: the scene first, then the interface over it at full window size.
 * Motion blur or a reduced scale sends the scene through the off-screen target in post_; otherwise
 * it goes straight to the window. Init must succeed before Draw, and both paths leave the window's
 * framebuffer bound for the interface.
 */
#include "app/gl/frame_renderer.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/gl/gl.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/camera.h"
#include "platform/render/motion_blur.h"
#include "platform/ui/screen.h"

namespace redline {

bool FrameRenderer::Init() {
    return scene_.Init() && post_.Init() && ui_.Init();
}

void FrameRenderer::SetRenderScale(float scale) {
    scale_ = Mathf::Clamp(scale, 0.25f, 1);
}

float FrameRenderer::DefaultRenderScale() {
    const char* env = std::getenv("REDLINE_RENDER_SCALE");
    if (!env) return 1;
    char* end = nullptr;
    float v = std::strtof(env, &end);
    // strtof leaves `end` at the start when it reads no number. Accepted values are clamped, so
    // 0.1 becomes 0.25 and 3 becomes 1.
    if (end != env && v > 0) return Mathf::Clamp(v, 0.25f, 1);
    Log::Error(std::string("REDLINE_RENDER_SCALE is not a number: ") + env);
    return 1;
}

void FrameRenderer::Draw(int w, int h) {
    Screen::SetSize(w, h);
    float distance = 0;
    if (Camera* cam = Camera::Current())
        if (auto* blur = cam->gameObject().GetComponent<MotionBlur>()) distance = blur->effectiveDistance();
    if (distance > 0 || scale_ < 1) {
        // At scale 0.5 a 1280 x 720 window gets a 640 x 360 scene. The minimum of 1 keeps a tiny
        // window from asking for a zero-sized target.
        int sw = std::max(1, static_cast<int>(std::lround(w * scale_))),
            sh = std::max(1, static_cast<int>(std::lround(h * scale_)));
        post_.BeginScene(sw, sh);
        stats_ = scene_.Render(sw, sh);
        post_.Present(distance, w, h);
    } else {
        // Straight to the window: a full-screen pass costs a software rasteriser milliseconds.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        stats_ = scene_.Render(w, h);
    }
    ui_.Render(w, h);
}

}  // namespace redline
