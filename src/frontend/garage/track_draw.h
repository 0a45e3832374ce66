#pragma once
// Which track scene a race from the garage loads. The level does not choose the scene: a normal race
// draws a row of a nine-row table (the city evening appears twice, so it comes up 2 times in 9),
// a quick race always runs on the city in the morning.

#include <array>
#include <string_view>

namespace redline {

struct TrackChoice {
    std::string_view scene;
    bool evening = false;
};

class TrackDraw {
  public:
    TrackDraw() = delete;

    static constexpr std::array<TrackChoice, 9> kRows{{
        {"City_Evening", true},
        {"City_Morning", false},
        {"City_Evening", true},
        {"ForestMorning", false},
        {"ForestEvening", true},
        {"Dock_Afternoon", false},
        {"Dock_Night", true},
        {"Industrial_Morning", false},
        {"Industrail_Night", true},
    }};
    static constexpr TrackChoice kQuickRace{"City_Morning", false};

    // Row `draw` of the table; a draw outside 0..8 takes the nearest row.
    [[nodiscard]] static TrackChoice ForDraw(int draw);
    // A uniform draw from 0 to 8 through the game's seeded random.
    [[nodiscard]] static TrackChoice Draw();
};

}  // namespace redline
