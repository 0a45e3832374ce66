#pragma once
// The "Result" scene that follows every race: the result page on a 1280x720 canvas.

namespace redline {

class Scene;
struct RaceSession;

inline constexpr const char* kResultSceneName = "Result";
inline constexpr int kResultSceneBuildIndex = 11;

void BuildResultScene(Scene& scene, RaceSession& session);

}  // namespace redline
