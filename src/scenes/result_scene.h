#pragma once
// The "Result" scene that follows every race: the result page on a 1280x720 canvas.

namespace redline {

class Scene;
struct RaceSession;

inline constexpr const char* kResultSceneName = "Result";
// Right after the last track of content/tracks.json.
[[nodiscard]] int ResultSceneBuildIndex();

void BuildResultScene(Scene& scene, RaceSession& session);

}  // namespace redline
