#pragma once
// The scene is drawn into an off-screen picture; this pass puts it on the screen with the motion
// blur (a radial smear within the frame) and a light vignette.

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
    void Present(float blurDistance, int outWidth, int outHeight);

  private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
    };
    void Resize(int width, int height);
    static void Make(Target& t, int w, int h, bool withDepth);
    static void Free(Target& t);
    ShaderProgram program_;
    GLuint vao_ = 0;
    Target scene_;
    int width_ = 0, height_ = 0;
};

}  // namespace redline
