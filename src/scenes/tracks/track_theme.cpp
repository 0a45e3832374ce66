#include "scenes/tracks/track_theme.h"

namespace redline {

const std::array<TrackTheme, 8>& TrackThemes::All() {
    using S = TrackSetting;
    using T = TimeOfDay;
    static const std::array<TrackTheme, 8> themes{{
        {"City_Morning", 3, {S::City, T::Morning}, false, "street"},
        {"City_Evening", 4, {S::City, T::Evening}, true, "street"},
        {"ForestMorning", 5, {S::Forest, T::Morning}, false, "grass"},
        {"ForestEvening", 6, {S::Forest, T::Evening}, true, "grass"},
        {"Dock_Afternoon", 7, {S::Dock, T::Afternoon}, false, "street"},
        {"Dock_Night", 8, {S::Dock, T::Night}, true, "street"},
        {"Industrial_Morning", 9, {S::Industrial, T::Morning}, false, "gravel"},
        {"Industrail_Night", 10, {S::Industrial, T::Night}, true, "gravel"},
    }};
    return themes;
}

const TrackTheme* TrackThemes::Find(std::string_view scene) {
    for (const TrackTheme& t : All())
        if (t.scene == scene) return &t;
    return nullptr;
}

}  // namespace redline
