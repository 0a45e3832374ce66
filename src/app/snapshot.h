#pragma once

#include <nlohmann/json.hpp>

namespace redline {
class Engine;

// What the driver's `snapshot` answers: scene, game time, time scale, names of active objects,
// label texts and fill amounts of active widgets by object name, and the fields components describe.
[[nodiscard]] nlohmann::json BuildSnapshot(Engine& engine);
}  // namespace redline
