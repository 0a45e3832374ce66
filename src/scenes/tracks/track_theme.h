#pragma once
// The eight track scenes: their names and build indices (after "Menu" and "Loading", before
// "Result"), their setting and time of day, and the ground their shoulders are made of.

#include <array>
#include <string_view>

#include "race/look/track_look.h"

namespace redline {

struct TrackTheme {
    std::string_view scene;
    int buildIndex = 0;
    TrackLook look;
    bool evening = false;                     // the bikes light their tail lamps
    std::string_view shoulderTag = "street";  // scene tag of the ground beside the asphalt
};

class TrackThemes {
  public:
    TrackThemes() = delete;

    [[nodiscard]] static const std::array<TrackTheme, 8>& All();
    // The theme of this scene name, or nullptr.
    [[nodiscard]] static const TrackTheme* Find(std::string_view scene);
};

}  // namespace redline
