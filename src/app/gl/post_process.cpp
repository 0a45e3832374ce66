/*
 * Holds the off-screen target the scene is drawn into and copies it to the window with a
 * full-screen shader pass. After Init, a frame calls BeginScene, draws the scene, then calls
 * Present, which samples the colour texture just filled. The target is rebuilt only when the
 * requested size changes.
 */
#include "app/gl/post_process.h"

#include "app/gl/shader_sources.h"

namespace redline {

PostProcess::~PostProcess() {
    Free(scene_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool PostProcess::Init() {
    // The core profile refuses to draw without a vertex array bound, even one with no attributes,
    // so this empty one exists for Present.
    glGenVertexArrays(1, &vao_);
    return program_.Build("post", ShaderSources::kPostVertex, ShaderSources::kPostFragment);
}

void PostProcess::Make(Target& t, int w, int h, bool withDepth) {
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps and GL's default minifying filter expects them, so without this
    // line it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
}

void PostProcess::Free(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

void PostProcess::Resize(int w, int h) {
    Free(scene_);
    Make(scene_, w, h, true);
    width_ = w;
    height_ = h;
}

void PostProcess::BeginScene(int w, int h) {
    // The stored size starts at 0 x 0, so the first call creates the target.
    if (w != width_ || h != height_) Resize(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glViewport(0, 0, w, h);
}

void PostProcess::Present(float distance, int outWidth, int outHeight) {
    // These stay off after Present returns, so later drawing has to enable what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    program_.Use();
    // Texture unit 0, matching the GL_TEXTURE0 binding below.
    program_.Set("uScene", 0);
    program_.Set("uVignette", 0.35f);
    program_.Set("uDistance", distance > 0.0005f ? distance : 0.0f);
    // Set when the picture is stretched: a 640 x 360 scene in a 1280 x 720 window gives 1, equal
    // sizes give 0.
    program_.Set("uFiltered", outWidth != width_ || outHeight != height_ ? 1 : 0);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, outWidth, outHeight);
    // No vertex buffers are bound, so the vertex shader has to place the three corners from the
    // vertex index.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace redline
