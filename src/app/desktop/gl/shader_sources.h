#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace redline::ShaderSources {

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
