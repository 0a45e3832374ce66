#pragma once
// The track scenes of content/tracks.json, as the scene builders see them: their names and build
// indices (after "Menu" and "Loading", before "Result"), their setting and time of day, and the
// ground their shoulders are made of.

#include <string_view>
#include <vector>

#include "race_flow/content/track_content.h"

namespace redline {

using TrackTheme = TrackRecord;

class TrackThemes {
  public:
    TrackThemes() = delete;

    [[nodiscard]] static const std::vector<TrackTheme>& All();
    // The theme of this scene name, or nullptr.
    [[nodiscard]] static const TrackTheme* Find(std::string_view scene);
};

}  // namespace redline
