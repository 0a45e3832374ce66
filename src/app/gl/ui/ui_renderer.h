#pragma once
// Draws the interface on top of the scene, canvas by canvas in the interface's draw order: images
// as plain, rounded, round, ring or glow shapes by their sprite's name, with their fills (bars,
// dials, gauges); texts in DejaVu Sans with a soft shadow; buttons dimmed when disabled and
// darkened and shrunk while pressed; the focused text field's caret; masks as scissor boxes.
// An image carrying a downloaded picture draws its pixels, from a texture made once per picture.

#include <map>
#include <memory>
#include <vector>

#include "app/gl/gl.h"
#include "app/gl/shader_program.h"
#include "app/gl/ui/font_atlas.h"

namespace redline {

struct UiNode;
struct Sprite;
class Image;
class Text;

class UiRenderer {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool Init();
    void Render(int width, int height);
    [[nodiscard]] int quadsLastFrame() const { return quads_; }
    // Textures held for downloaded pictures.
    [[nodiscard]] std::size_t pictureTextures() const { return pictures_.size(); }

  private:
    struct Vertex {
        float x, y, u, v;
        float r, g, b, a;
        float lx, ly, w, h;
        float shape[4];
        float fill[4];
    };
    struct Quad {
        Vector2 corners[4];  // screen pixels: bottom-left, top-left, top-right, bottom-right of own space
        Vector2 uv0, uv1;    // uv at bottom-left and top-right
        Color color;
        Vector2 size;  // pixels
        float shape[4];
        float fill[4];
    };
    void DrawImage(const UiNode& node, const Image& image);
    void DrawText(const UiNode& node, const Text& text);
    void Push(const Quad& q);
    void SetClip(const UiNode& node, int height);
    void Flush();
    // The texture of a sprite's picture, made on first use; kept while the picture lives.
    GLuint PictureTexture(const Sprite& sprite);
    void DropGonePictures();

    struct HeldPicture {
        std::weak_ptr<const void> picture;
        GLuint texture = 0;
    };
    std::map<const void*, HeldPicture> pictures_;  // by picture
    ShaderProgram program_;
    FontAtlas font_;
    GLuint texture_ = 0, vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    bool clipping_ = false;
    int clip_[4] = {};
    int quads_ = 0;
    double time_ = 0;
};

}  // namespace redline
