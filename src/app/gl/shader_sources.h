#pragma once
// GLSL sources of the renderer's programs, one text for both dialects the game meets: GLSL 3.30 on
// desktop OpenGL 3.3 core, GLSL ES 3.00 on OpenGL ES 3 and WebGL 2. The texts start after the
// version line; ShaderProgram puts the context's prelude in front of each stage.

#include <string_view>

namespace redline::ShaderSources {

enum class GlslDialect { Core330, Es300 };

// The lines before every stage: the version line, and for ES the default precisions.
[[nodiscard]] std::string_view Prelude(GlslDialect dialect);
// The dialect of a context from its GL_VERSION text ("OpenGL ES 3.0 (WebGL 2.0)", "4.5 (Core
// Profile) Mesa ..."). Chosen at run time, so one build serves a GL and a GLES context alike.
[[nodiscard]] GlslDialect DialectOf(std::string_view glVersion);

extern const char* const kLitVertex;
extern const char* const kLitFragment;
// The same vertex stage with all of the shading done there: one interpolated colour per pixel.
extern const char* const kGouraudFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

inline constexpr int kMaxDirectionalLights = 2;
inline constexpr int kMaxPointLights = 8;

}  // namespace redline::ShaderSources
