/*
 * Forwards both queries to the shared TrackContent; All returns its own vector, not a copy.
 */
#include "scenes/tracks/track_theme.h"

namespace redline {

const std::vector<TrackTheme>& TrackThemes::All() {
    return TrackContent::Shared().tracks;
}

const TrackTheme* TrackThemes::Find(std::string_view scene) {
    return TrackContent::Shared().Find(scene);
}

}  // namespace redline
