/*
 * Turns each sprite into two world-space triangles on the CPU and streams them to GL. Init must
 * succeed first; then, for each frame, Begin empties both lists and stores the camera axes, Add
 * appends to the list of its blend mode, and Flush uploads and draws one list after the other.
 * Flush does not empty the lists, so without a new Begin the same sprites are drawn again.
 */
#include "app/gl/sprite_batch.h"

#include "app/gl/shader_sources.h"

namespace redline {
namespace {
constexpr int kFloatsPerVertex = 9;  // position 3, uv 2, colour 4
}  // namespace

SpriteBatch::~SpriteBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SpriteBatch::Init() {
    if (!program_.Build("sprite", ShaderSources::kSpriteVertex, ShaderSources::kSpriteFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array records the attribute layout together with the buffer bound at each
    // glVertexAttribPointer call, so both are bound before the pointers are set.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    // GL takes buffer offsets as pointers.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));  // NOLINT(performance-no-int-to-ptr)
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(5 * sizeof(float)));  // NOLINT(performance-no-int-to-ptr)
    glBindVertexArray(0);
    return true;
}

void SpriteBatch::Begin(Vector3 right, Vector3 up) {
    right_ = right;
    up_ = up;
    alpha_.clear();
    additive_.clear();
}

void SpriteBatch::Add(Vector3 c, float size, Color color, BlendMode blend) {
    if (size <= 0 || color.a <= 0.002f) return;
    std::vector<float>& out = blend == BlendMode::Additive ? additive_ : alpha_;
    Vector3 r = right_ * (size * 0.5f), u = up_ * (size * 0.5f);
    const Vector3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i : {0, 1, 2, 0, 2, 3}) {
        out.insert(out.end(), {corners[i].x, corners[i].y, corners[i].z, uvs[i].x, uvs[i].y, color.r, color.g,
                               color.b, color.a});
    }
}

void SpriteBatch::Draw(std::vector<float>& data) {
    if (data.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(data.size() / kFloatsPerVertex));
}

void SpriteBatch::Flush(const Matrix4x4& viewProj) {
    if (alpha_.empty() && additive_.empty()) return;
    program_.Use();
    program_.Set("uViewProj", viewProj);
    program_.Set("uSoftness", 0.9f);
    glBindVertexArray(vao_);
    // The array buffer binding is not part of the vertex array, and glBufferData in Draw needs it.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnable(GL_BLEND);
    // Without depth writes a sprite's transparent rim cannot hide sprites drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Draw(alpha_);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    Draw(additive_);
    // glClear also obeys the depth mask, so leaving it off would stop a later depth clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace redline
