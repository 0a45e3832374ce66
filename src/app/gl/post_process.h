#pragma once
// The scene is drawn into an off-screen picture; this pass puts it on the screen with the motion
// blur (radial smear plus a share of the frames before) and a light vignette.

#include "app/gl/gl.h"
#include "app/gl/shader_program.h"

namespace redline {

class PostProcess {
  public:
    PostProcess() = default;
    ~PostProcess();
    PostProcess(const PostProcess&) = delete;
    PostProcess& operator=(const PostProcess&) = delete;

    bool Init();
    // Binds the off-screen target of this size; draw the scene after this.
    void BeginScene(int width, int height);
    // Draws the picture, stretched, into the window's framebuffer of `outWidth` x `outHeight`.
    // distance 0 means no blur.
    void Present(float blurDistance, float blurAmount, int outWidth, int outHeight);
    // A frame drawn without this pass: the blur starts afresh next time.
    void Skip() { historyValid_ = false; }

  private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
    };
    void Resize(int width, int height);
    static void Make(Target& t, int w, int h, bool withDepth);
    static void Free(Target& t);
    ShaderProgram program_;
    GLuint vao_ = 0;
    Target scene_, history_[2];
    int width_ = 0, height_ = 0;
    int current_ = 0;
    bool historyValid_ = false;
};

}  // namespace redline
