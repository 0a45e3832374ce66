/*
 * Converts the interface tree into textured quads in screen pixels and draws them in batches.
 * Render sets the GL state, visits the nodes and hands enabled images and texts to DrawImage and
 * DrawText, whose quads Push appends to vertices_. Flush draws what has gathered, and has to run
 * before the scissor box or bound texture that queued quads rely on changes. Shapes, glyphs and
 * the caret share the atlas texture, so only clip changes and downloaded pictures split a batch.
 * Init must succeed before the first Render.
 */
#include "app/gl/ui/ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/gl/shader_sources.h"
#include "app/gl/ui/text_layout.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/net/picture.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tree.h"

namespace redline {
namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

bool Has(const std::string& s, std::initializer_list<const char*> words) {
    std::string lower = s;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* w : words)
        if (lower.find(w) != std::string::npos) return true;
    return false;
}

// The shape a sprite's name asks for: without art, names choose generated shapes.
void ShapeFor(const std::string& sprite, float minSidePx, float scale, float out[4]) {
    // Slot 0 is the shape, 1 the corner radius and 2 the line thickness, both in pixels. Slot 3 is
    // the colour source, which DrawImage and DrawText set themselves: 0 plain, 1 glyph, 2 picture.
    // An empty name keeps all zeros.
    out[0] = out[1] = out[2] = out[3] = 0;
    if (sprite.empty()) return;
    // The first match wins, so "rounded_ring" is a rounded box, not a ring.
    if (sprite == "star") {
        out[0] = 6;
    } else if (Has(sprite, {"arc"})) {
        // A half ring about the middle of the bottom edge, as wide as the rect.
        out[0] = 5;
        out[2] = std::max(2.0f, minSidePx * (Has(sprite, {"arc_thin"}) ? 0.06f : 0.13f));
    } else if (Has(sprite, {"rounded", "panel", "button", "bar", "needle", "frame", "box"})) {
        out[0] = 1;
        // Half the shorter side is the largest radius that fits: at scale 2 a bar 40 pixels high
        // gets min(28, 20) = 20, fully round ends.
        out[1] = std::min(14.0f * scale, minSidePx * 0.5f);
    } else if (Has(sprite, {"glow", "shine", "flare"})) {
        out[0] = 4;
    } else if (Has(sprite, {"ring", "outline", "circleframe"})) {
        out[0] = 3;
        out[2] = std::max(2.0f, minSidePx * 0.1f);
    } else if (Has(sprite, {"circle", "dot", "knob", "dial", "round", "meter", "coin"})) {
        out[0] = 2;
    } else {
        out[0] = 1;
        out[1] = std::min(14.0f * scale, minSidePx * 0.25f);
    }
}

}  // namespace

UiRenderer::~UiRenderer() {
    for (auto& [key, held] : pictures_) glDeleteTextures(1, &held.texture);
    if (texture_) glDeleteTextures(1, &texture_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init() {
    if (!program_.Build("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment)) return false;
    font_.Load(kRegular, kBold);  // without the font, shapes still draw
    std::vector<unsigned char> pixels = font_.pixels();
    // A white atlas lets solid shapes, which sample it at solidU(), draw at full coverage.
    if (pixels.empty()) pixels.assign(static_cast<std::size_t>(FontAtlas::kSize) * FontAtlas::kSize, 255);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Float counts of the Vertex fields in order: position, uv, colour, local position, size,
    // shape, fill. They sum to 20, so the offsets run 0, 8, 16, 32, 40, 48, 64 in a stride of 80
    // bytes; a change to Vertex has to be matched here.
    const int counts[] = {2, 2, 4, 2, 2, 4, 4};
    std::size_t offset = 0;
    for (int i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(
            i, counts[i], GL_FLOAT, GL_FALSE, sizeof(Vertex),
            reinterpret_cast<void*>(offset));  // NOLINT(performance-no-int-to-ptr): a GL offset
        offset += counts[i] * sizeof(float);
    }
    glBindVertexArray(0);
    return true;
}

// The quad's corners and local share one order, bottom-left, top-left, top-right, bottom-right, so
// each corner's uv lies between uv0 and uv1 by its local position.
void UiRenderer::Push(const Quad& q) {
    const Vector2 local[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    auto vertex = [&](int i) {
        Vertex v{};
        v.x = q.corners[i].x, v.y = q.corners[i].y;
        v.u = q.uv0.x + (q.uv1.x - q.uv0.x) * local[i].x;
        v.v = q.uv0.y + (q.uv1.y - q.uv0.y) * local[i].y;
        v.r = q.color.r, v.g = q.color.g, v.b = q.color.b, v.a = q.color.a;
        v.lx = local[i].x, v.ly = local[i].y, v.w = q.size.x, v.h = q.size.y;
        std::copy(q.shape, q.shape + 4, v.shape);
        std::copy(q.fill, q.fill + 4, v.fill);
        return v;
    };
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(vertex(i));
    ++quads_;
}

void UiRenderer::Flush() {
    if (vertices_.empty()) return;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

// The caller must have checked that the picture exists and holds width * height * 4 bytes. A new
// texture is left bound while a cached one is not, so the caller binds the result in both cases.
GLuint UiRenderer::PictureTexture(const Sprite& sprite) {
    const std::shared_ptr<const Picture>& picture = sprite.picture;
    auto it = pictures_.find(picture.get());
    // The same address may be a new picture once the old one has gone.
    if (it != pictures_.end() && it->second.picture.lock() == picture) return it->second.texture;
    if (it != pictures_.end()) {
        glDeleteTextures(1, &it->second.texture);
        pictures_.erase(it);
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pictures_[picture.get()] = {picture, texture};
    return texture;
}

void UiRenderer::DropGonePictures() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.picture.expired()) {
            glDeleteTextures(1, &it->second.texture);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Works out the node's scissor box and touches GL only when it differs from the current one, so
// neighbours under one mask stay in one batch.
void UiRenderer::SetClip(const UiNode& node, int height) {
    int box[4] = {0, 0, 0, 0};
    if (node.clipped) {
        Vector2 a = node.canvas->CanvasToScreen(node.clip.min()),
                b = node.canvas->CanvasToScreen(node.clip.max());
        box[0] = static_cast<int>(std::floor(std::min(a.x, b.x)));
        // Screen y runs down here but glScissor counts from the bottom: with height 720, a clip
        // from y 100 to 300 starts at 720 - 300 = 420 and is 200 high.
        box[1] = height - static_cast<int>(std::ceil(std::max(a.y, b.y)));
        box[2] = static_cast<int>(std::ceil(std::fabs(b.x - a.x)));
        box[3] = static_cast<int>(std::ceil(std::fabs(b.y - a.y)));
    }
    if (node.clipped == clipping_ && (!node.clipped || std::equal(box, box + 4, clip_))) return;
    // Queued quads still belong to the old box.
    Flush();
    clipping_ = node.clipped;
    std::copy(box, box + 4, clip_);
    if (clipping_) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(box[0], box[1], std::max(box[2], 0), std::max(box[3], 0));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void UiRenderer::DrawImage(const UiNode& node, const Image& image) {
    const Rect r = node.placement.rect;
    const Affine2D& m = node.placement.toCanvas;
    Color c = image.color;
    c.a *= node.alpha;
    Vector2 shrink{0, 0};
    if (auto* button = image.gameObject().GetComponent<Button>()) {
        // Either the button or the node can disable the image, and the disabled tint wins over the
        // pressed look.
        if (!button->IsInteractable() || !node.interactable) {
            c = {c.r * button->disabledColor.r, c.g * button->disabledColor.g, c.b * button->disabledColor.b,
                 c.a * button->disabledColor.a};
        } else if (button->isPressed()) {
            c = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, c.a};
            shrink = {r.width * 0.03f, r.height * 0.03f};  // a pressed button sinks a little
        }
    }
    if (c.a <= 0.002f) return;
    Quad q{};
    const Vector2 own[4] = {{r.xMin() + shrink.x, r.yMin() + shrink.y},
                            {r.xMin() + shrink.x, r.yMax() - shrink.y},
                            {r.xMax() - shrink.x, r.yMax() - shrink.y},
                            {r.xMax() - shrink.x, r.yMin() + shrink.y}};
    for (int i = 0; i < 4; ++i) q.corners[i] = node.canvas->CanvasToScreen(m.Apply(own[i]));
    q.uv0 = q.uv1 = {FontAtlas::solidU(), FontAtlas::solidU()};
    q.color = c;
    q.size = {(q.corners[3] - q.corners[0]).x, 0};
    Vector2 across = q.corners[3] - q.corners[0], up = q.corners[1] - q.corners[0];
    // Edge lengths, not the bounding box, so rotation leaves the size alone: an edge of (30, 40)
    // is 50 pixels long.
    q.size = {std::sqrt(across.x * across.x + across.y * across.y), std::sqrt(up.x * up.x + up.y * up.y)};
    float scale = node.canvas->scaleFactor();
    ShapeFor(image.sprite, std::min(q.size.x, q.size.y), scale, q.shape);
    // -1 means no fill cut; filled images replace it with their method and add origin, amount and
    // direction.
    q.fill[0] = -1;
    if (image.type == ImageType::Filled) {
        q.fill[0] = static_cast<float>(image.fillMethod);
        q.fill[1] = static_cast<float>(image.fillOrigin);
        q.fill[2] = image.fillAmount();
        q.fill[3] = image.fillClockwise ? 1 : 0;
        if (image.fillAmount() <= 0) return;
    }
    const Picture* picture = image.picture ? image.picture->picture.get() : nullptr;
    // A picture without size or with too few bytes falls back to the shape, since glTexImage2D
    // would read past the end of a short buffer.
    if (!picture || picture->width <= 0 || picture->height <= 0 ||
        picture->rgba.size() < static_cast<std::size_t>(picture->width) * picture->height * 4) {
        Push(q);
        return;
    }
    // The picture's rows run from its top, so the top edge takes v = 0.
    q.uv0 = {0, 1};
    q.uv1 = {1, 0};
    q.shape[3] = 2;  // colour from the bound texture
    // Quads queued so far sample the atlas, so they are drawn before the texture changes. The
    // picture then goes out alone, and the atlas is bound again for whatever follows.
    Flush();
    glBindTexture(GL_TEXTURE_2D, PictureTexture(*image.picture));
    Push(q);
    Flush();
    glBindTexture(GL_TEXTURE_2D, texture_);
}

void UiRenderer::DrawText(const UiNode& node, const Text& text) {
    auto* field = text.gameObject().GetComponentInParent<InputField>();
    // Shown for the first 0.55 of every second of unscaled time, and only on the text the field
    // names as its textComponent, so other texts under the field get no caret.
    bool caret =
        field && field->isFocused() && field->textComponent.get() == &text && std::fmod(time_, 1.0) < 0.55;
    if (text.text.empty() && !caret) return;
    Color c = text.color;
    c.a *= node.alpha;
    if (c.a <= 0.002f) return;
    float scale = node.canvas->scaleFactor();
    std::vector<PlacedGlyph> glyphs = TextLayout::Lay(font_, text.text, static_cast<float>(text.fontSize),
                                                      text.bold, text.alignment, node.placement.rect, scale);
    const Affine2D& m = node.placement.toCanvas;
    // The offset is added after the transform, in screen pixels, so a rotated label's shadow still
    // falls the same way.
    auto glyphQuad = [&](const PlacedGlyph& g, Vector2 offsetPx, Color color) {
        Quad q{};
        const Vector2 own[4] = {{g.x0, g.y0}, {g.x0, g.y1}, {g.x1, g.y1}, {g.x1, g.y0}};
        for (int i = 0; i < 4; ++i) q.corners[i] = node.canvas->CanvasToScreen(m.Apply(own[i])) + offsetPx;
        q.uv0 = {g.u0, g.v0};
        q.uv1 = {g.u1, g.v1};
        q.color = color;
        q.shape[3] = 1;  // a glyph: coverage from the atlas
        q.fill[0] = -1;
        Push(q);
    };
    // A soft dark shadow keeps light text readable over a bright sky.
    float px = static_cast<float>(text.fontSize) * scale;
    // Only light text of 15 pixels or more gets a shadow: yellow (1, 1, 0) reaches 0.9 and passes,
    // pure red has 0.3 and does not. The offset grows with the size, to 2.4 pixels at 40.
    float luminance = 0.3f * c.r + 0.6f * c.g + 0.1f * c.b;
    if (px >= 15 && luminance > 0.5f) {
        Vector2 off{std::max(1.0f, px * 0.06f), std::max(1.0f, px * 0.06f)};
        // All shadows are queued before the glyphs, or one could fall on top of a neighbouring
        // letter.
        for (const PlacedGlyph& g : glyphs) glyphQuad(g, off, {0, 0, 0, c.a * 0.45f});
    }
    for (const PlacedGlyph& g : glyphs) glyphQuad(g, {0, 0}, c);
    if (caret) {
        Vector2 end =
            TextLayout::EndOf(glyphs, node.placement.rect, text.alignment, static_cast<float>(text.fontSize));
        float h = static_cast<float>(text.fontSize);
        // The bar takes the glyph path with every uv on the solid texel. Dividing by scale keeps
        // thin carets visible: at scale 0.5 and size 20, max(3, 1.4) = 3 units, or 1.5 screen
        // pixels.
        PlacedGlyph bar{end.x,
                        end.y - h * 0.2f,
                        end.x + std::max(1.5f / scale, h * 0.07f),
                        end.y + h * 0.95f,
                        FontAtlas::solidU(),
                        FontAtlas::solidU(),
                        FontAtlas::solidU(),
                        FontAtlas::solidU()};
        glyphQuad(bar, {0, 0}, c);
    }
}

void UiRenderer::Render(int width, int height) {
    quads_ = 0;
    time_ = Time::unscaledTime();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uScreen", Vector2(static_cast<float>(width), static_cast<float>(height)));
    program_.Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The remembered clip state has to match GL at the start, or SetClip could skip a needed
    // change.
    clipping_ = false;
    glDisable(GL_SCISSOR_TEST);
    UiTree::Visit([&](const UiNode& node) {
        if (node.alpha <= 0.002f) return;
        SetClip(node, height);
        for (const auto& comp : node.object->components()) {
            if (!comp->enabled()) continue;
            if (auto* image = dynamic_cast<Image*>(comp.get()))
                DrawImage(node, *image);
            else if (auto* text = dynamic_cast<Text*>(comp.get()))
                DrawText(node, *text);
        }
    });
    // The last batch still needs the last node's scissor box, so it is drawn before the test goes
    // off.
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    DropGonePictures();
}

}  // namespace redline
