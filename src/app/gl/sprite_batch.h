#pragma once
// Camera-facing soft round sprites (particles, light halos), collected per frame and drawn in one
// call per blend mode.

#include <vector>

#include "app/gl/gl.h"
#include "app/gl/shader_program.h"
#include "platform/render/material.h"

namespace redline {

class SpriteBatch {
  public:
    SpriteBatch() = default;
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    bool Init();
    // Camera axes for the sprites of this frame.
    void Begin(Vector3 cameraRight, Vector3 cameraUp);
    void Add(Vector3 center, float size, Color color, BlendMode blend);
    // Draws alpha sprites, then additive ones; depth tested, not written.
    void Flush(const Matrix4x4& viewProj);
    [[nodiscard]] std::size_t spriteCount() const { return alpha_.size() / 24 + additive_.size() / 24; }

  private:
    void Draw(std::vector<float>& data);
    ShaderProgram program_;
    GLuint vao_ = 0, vbo_ = 0;
    Vector3 right_, up_;
    std::vector<float> alpha_, additive_;  // six vertices per sprite
};

}  // namespace redline
