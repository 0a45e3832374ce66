#pragma once
// One picture of the game: the current camera's view of the scene (with motion blur when its
// camera has it on), then the interface on top, into the window's framebuffer.
//
// The scene may be drawn at a lower resolution and stretched to the window, for slow machines (the
// interface always draws at full resolution, so text stays sharp). It starts at the window's own
// resolution; the session lowers it when frames come late (app/session/adaptive_render_scale.h).

#include "app/gl/post_process.h"
#include "app/gl/scene_renderer.h"
#include "app/gl/ui/ui_renderer.h"

namespace redline {

class FrameRenderer {
  public:
    // After a GL context exists. False with an error line when a shader does not build.
    bool Init();
    void Draw(int width, int height);
    // Share of the window's width and height the scene is drawn at, 0.25..1.
    void SetRenderScale(float scale);
    [[nodiscard]] float renderScale() const { return scale_; }
    [[nodiscard]] const SceneRenderStats& lastStats() const { return stats_; }
    // $REDLINE_RENDER_SCALE when set (0.25..1), else 1.
    [[nodiscard]] static float DefaultRenderScale();

  private:
    SceneRenderer scene_;
    PostProcess post_;
    UiRenderer ui_;
    float scale_ = 1;
    SceneRenderStats stats_;
};

}  // namespace redline
